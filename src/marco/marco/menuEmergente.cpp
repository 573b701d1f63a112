/*
 * Builds and runs a modal menu drawn as a child widget that covers its screen, and manages which
 * menu is open. Clicks and digit keys end in elegir(), which closes the menu and then runs the
 * caller's action; Escape and a click outside the card go straight to cerrar(). cerrar() emits
 * alCerrar, and AnfitrionMenus listens to it to forget the menu and give the focus back. Deletion
 * is deferred, so the host also keeps the closed menus until the next abrir().
 */
#include "marco/menuEmergente.h"

#include "marco/accesible.h"
#include "marco/componentes.h"
#include "marco/paleta.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace criaton {

namespace {

// Botón plano del tema para los menús: texto rojo, sin fondo, tan ancho como su rótulo.
QPushButton* botonPlano(const QString& texto) {
    auto* b = new QPushButton(texto);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    QFont f = QApplication::font();
    f.setPixelSize(15);
    f.setWeight(QFont::Medium);
    b->setFont(f);
    // Texto rojo de la paleta; con foco (también el que da el ratón al pasar) y apretado, el
    // mismo rojo cada vez más opaco.
    const QColor& r = colores_juego::rojo;
    // rgba() takes the channels as numbers: rojo gives "244, 67, 54", so the focus background
    // becomes rgba(244, 67, 54, 36), about 14 % opaque.
    const QString rgb = QStringLiteral("%1, %2, %3").arg(r.red()).arg(r.green()).arg(r.blue());
    b->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                       " border-radius: 4px; padding: 9px 16px; min-height: 18px; }"
                       "QPushButton:focus { background: rgba(%2, 36); }"
                       "QPushButton:pressed { background: rgba(%2, 60); }")
            .arg(r.name(), rgb));
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return b;
}

} // namespace

MenuEmergente::MenuEmergente(const QString& titulo, const std::vector<QString>& opciones,
                             std::function<void(std::size_t)> alElegir, QWidget* pantalla)
    : QWidget(pantalla), tarjeta_(new QWidget(this)), alElegir_(std::move(alElegir)) {
    setFocusPolicy(Qt::StrongFocus);
    accesible::fijarRol(this, QAccessible::Dialog);
    setAccessibleName(titulo);
    auto* col = new QVBoxLayout(tarjeta_);
    col->setContentsMargins(24, 24, 24, 16);
    col->setSpacing(0);
    titulo_ = textoPixel(titulo, 10, true, colores_juego::textoOscuro);
    titulo_->setAlignment(Qt::AlignCenter);
    col->addWidget(titulo_, 0, Qt::AlignHCenter);
    if (!opciones.empty()) col->addSpacing(16);
    for (std::size_t i = 0; i < opciones.size(); ++i) {
        auto* b = botonPlano(opciones[i]);
        connect(b, &QPushButton::clicked, this, [this, i] { elegir(i); });
        // Lets eventFilter() see the mouse entering the button, which is what moves the focus
        // there.
        b->installEventFilter(this);
        col->addWidget(b, 0, Qt::AlignHCenter);
        botones_.push_back(b);
    }
    tarjeta_->setMinimumWidth(280);
    tarjeta_->adjustSize();
    // Covers the whole screen from the start, so `pantalla` must not be null.
    setGeometry(pantalla->rect());
}

void MenuEmergente::anadirContenido(QWidget* w) {
    // The cast relies on the constructor having given the card a QVBoxLayout.
    auto* col = static_cast<QVBoxLayout*>(tarjeta_->layout());
    col->addSpacing(16);
    col->addWidget(w);
    tarjeta_->adjustSize();
    // The card has grown but the menu has not, so Qt would send no resize event: the centring is
    // run by hand. The handler never looks at its argument, so null will do.
    resizeEvent(nullptr);
}

QString MenuEmergente::titulo() const {
    return titulo_->text();
}

void MenuEmergente::resizeEvent(QResizeEvent*) {
    // The layout's hint ignores the 280 minimum set on the card. With a hint 200 wide in a menu
    // 800 wide, the card takes 280 and starts at x = 260.
    const QSize t = tarjeta_->sizeHint().expandedTo(tarjeta_->minimumSize());
    tarjeta_->setGeometry(QRect(QPoint((width() - t.width()) / 2, (height() - t.height()) / 2), t));
}

void MenuEmergente::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0, 0, 0, 138));
    const QRectF c = tarjeta_->geometry();
    p.setPen(Qt::NoPen);
    // The shadow is six faint layers, the largest first, that add up to a darker tone near the
    // card. They are shifted 3 px down: with i = 6 the layer sticks out 6 px at the sides, 3 above
    // and 9 + 3 = 12 below.
    for (int i = 6; i >= 1; --i) {
        p.setBrush(QColor(0, 0, 0, 12));
        p.drawRoundedRect(c.adjusted(-i, -i + 3, i, i + 6), 12 + i, 12 + i);
    }
    p.setBrush(colores_juego::fondoTarjeta);
    p.drawRoundedRect(c, 12, 12);
}

void MenuEmergente::mousePressEvent(QMouseEvent* e) {
    // Remembered until the release: the menu closes only if both ends of the click fall outside,
    // so dragging out of the card does not close it.
    pulsadoFuera_ = !tarjeta_->geometry().contains(e->position().toPoint());
    e->accept();
}

void MenuEmergente::mouseReleaseEvent(QMouseEvent* e) {
    const bool fuera = !tarjeta_->geometry().contains(e->position().toPoint());
    e->accept();
    if (pulsadoFuera_ && fuera && e->button() == Qt::LeftButton) cerrar();
    pulsadoFuera_ = false;
}

void MenuEmergente::keyPressEvent(QKeyEvent* e) {
    const int k = e->key();
    if (k == Qt::Key_Escape) {
        cerrar();
    } else if (k >= Qt::Key_1 && k <= Qt::Key_9) {
        // Key 1 is entry 0 and key 9 is entry 8. A digit beyond the last entry chooses nothing,
        // but is still accepted.
        const auto i = static_cast<std::size_t>(k - Qt::Key_1);
        if (i < botones_.size()) elegir(i);
    } else if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        for (auto* b : botones_)
            if (b->hasFocus()) b->click();
    } else if (k == Qt::Key_Up || k == Qt::Key_Left) {
        focusNextPrevChild(false);
    } else if (k == Qt::Key_Down || k == Qt::Key_Right) {
        focusNextPrevChild(true);
    } else {
        // The base class ignores the key, and returning here skips the accept() below, so it can
        // go on to the parent.
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
}

bool MenuEmergente::eventFilter(QObject* objeto, QEvent* evento) {
    // El ratón lleva el foco: la entrada por la que pasa es la marcada, y nunca se ven dos.
    if (evento->type() == QEvent::Enter)
        if (auto* b = qobject_cast<QPushButton*>(objeto); b && !cerrado_)
            b->setFocus(Qt::MouseFocusReason);
    return QWidget::eventFilter(objeto, evento);
}

bool MenuEmergente::focusNextPrevChild(bool siguiente) {
    // El foco da la vuelta dentro del menú: nunca pasa a la pantalla de debajo.
    if (botones_.empty()) return true;
    const auto n = static_cast<std::ptrdiff_t>(botones_.size());
    std::ptrdiff_t actual = -1;
    for (std::ptrdiff_t i = 0; i < n; ++i)
        if (botones_[static_cast<std::size_t>(i)]->hasFocus()) actual = i;
    std::ptrdiff_t nuevo = siguiente ? actual + 1 : (actual < 0 ? n - 1 : actual - 1);
    // Adding n before the second % keeps the index positive, as % keeps the sign in C++. With 3
    // buttons, going back from 0 gives -1, then 2; going forward from 2 gives 3, then 0.
    nuevo = (nuevo % n + n) % n;
    botones_[static_cast<std::size_t>(nuevo)]->setFocus(siguiente ? Qt::TabFocusReason
                                                                  : Qt::BacktabFocusReason);
    return true;
}

void MenuEmergente::elegir(std::size_t i) {
    if (cerrado_) return;
    // Copied to a local so that the call below does not depend on the menu's own member once it
    // has closed.
    auto accion = alElegir_;
    cerrar();
    if (accion) accion(i);
}

void MenuEmergente::cerrar() {
    if (cerrado_) return;
    // Set before hide() and the signal, so a nested call returns at once and alCerrar is emitted a
    // single time.
    cerrado_ = true;
    hide();
    emit alCerrar();
    deleteLater();
}

// --- Anfitrión ----------------------------------------------------------------------------------

void AnfitrionMenus::abrir(MenuEmergente* menu) {
    // Los cerrados antes ya no tienen nada suyo en curso y se pueden borrar en el acto.
    for (const auto& cerrado : cerrados_)
        delete cerrado.data();
    cerrados_.clear();
    if (menu_) {
        menu_->cerrar();
    } else {
        // Taken only when no menu is open. When one menu replaces another, the focused widget may
        // be a button of the old one, so the earlier value is kept.
        focoPrevio_ = QApplication::focusWidget();
    }
    menu_ = menu;
    QObject::connect(menu, &MenuEmergente::alCerrar, &pantalla_, [this, menu] {
        // If deleteLater() acts first, the QPointer turns null and the delete in the next abrir()
        // does nothing.
        cerrados_.emplace_back(menu);
        if (menu_ == menu) menu_ = nullptr;
        // El foco vuelve a quien abrió el menú.
        if (!menu_ && focoPrevio_ && focoPrevio_->isVisible())
            focoPrevio_->setFocus(Qt::PopupFocusReason);
    });
    menu->setGeometry(pantalla_.rect());
    menu->raise();
    menu->show();
    if (QPushButton* b = menu->botonPorDefecto())
        b->setFocus(Qt::OtherFocusReason);
    else
        menu->setFocus(Qt::OtherFocusReason);
}

MenuEmergente* AnfitrionMenus::abierto() const {
    // cerrar() marks and hides the menu before its signal clears menu_, so a closed menu can still
    // be here for a moment.
    return menu_ && !menu_->cerrado() ? menu_.data() : nullptr;
}

void AnfitrionMenus::cerrar() {
    if (menu_) menu_->cerrar();
}

void AnfitrionMenus::colocar() {
    if (menu_) menu_->setGeometry(pantalla_.rect());
}

} // namespace criaton
