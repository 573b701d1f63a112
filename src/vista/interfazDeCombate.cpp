/*
 * Runs the combat screen: it builds the widgets, opens the attack and bag menus and hands the
 * player's choices to the controller. InterfazDeCombate is the widget in the screen stack and owns
 * an InterfazDeCombateDinamica, which holds the controller, the message, the bag and plain
 * pointers to the child widgets. Changes go through redibujar(), which queues one refrescar() that
 * copies the model into the widgets and places them again. preparar() must run once before the
 * rest. The view can later be dropped and rebuilt while the combat state stays alive.
 */
#include "vista/interfazDeCombate.h"

#include "adaptadores/fuentesQt.h"
#include "adaptadores/relojQt.h"
#include "marco/componentes.h"
#include "marco/focoTeclado.h"
#include "marco/textoContorno.h"
#include "modelo/estado.h"
#include "modelo/musica.h"
#include "modelo/pociones.h"
#include "plataforma/azar.h"
#include "vista/finDeCombate.h"
#include "vista/panelInfo.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace criaton {

namespace {

// Distancias de cada capa a los bordes de la pantalla.
constexpr int kAltoMando = 180;
constexpr int kContorno = 6;

// Margen alrededor del cuerpo de un botón de acción, para su sombra.
constexpr int kSombraLado = 6;
constexpr int kSombraArriba = 4;
// Larger than the other sides because the shadow falls downwards: at rest the widest layer reaches
// 3.2 + 2.5 = 5.7 below the body, which fits in 8.
constexpr int kSombraAbajo = 8;
constexpr int kElevacion = 5;

const QColor kNaranjaMochila(0xFC, 0x9D, 0x22);

// Panel de mando: blanco al 70 % con las dos esquinas de arriba redondeadas.
class PanelMando : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        constexpr double r = 30;
        const QRectF c = rect();
        QPainterPath camino;
        camino.moveTo(c.left(), c.bottom() + 1);
        camino.lineTo(c.left(), c.top() + r);
        // Qt measures arc angles anticlockwise from three o'clock, so starting at 180 and sweeping
        // -90 climbs from the left edge to the top edge. The other corner goes from 90 down to 0.
        camino.arcTo(QRectF(c.left(), c.top(), 2 * r, 2 * r), 180, -90);
        camino.lineTo(c.right() + 1 - r, c.top());
        camino.arcTo(QRectF(c.right() + 1 - 2 * r, c.top(), 2 * r, 2 * r), 90, -90);
        camino.lineTo(c.right() + 1, c.bottom() + 1);
        camino.closeSubpath();
        p.fillPath(camino, QColor(255, 255, 255, 179));
    }
};

// Botón plano del tema para los menús: texto rojo, sin fondo, tan ancho como su rótulo.
QPushButton* botonPlano(const QString& texto) {
    auto* b = new QPushButton(texto);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    QFont f = QApplication::font();
    f.setPixelSize(15);
    f.setWeight(QFont::Medium);
    b->setFont(f);
    b->setStyleSheet(
        QStringLiteral("QPushButton { color: #F44336; background: transparent; border: none;"
                       " border-radius: 4px; padding: 9px 16px; min-height: 18px; }"
                       "QPushButton:hover { background: rgba(244, 67, 54, 20); }"
                       "QPushButton:focus { background: rgba(244, 67, 54, 36); }"
                       "QPushButton:pressed { background: rgba(244, 67, 54, 60); }"));
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return b;
}

} // namespace

// --- Botón de acción ---------------------------------------------------------------------------

BotonAccion::BotonAccion(const QString& nombreIcono, const QString& rotulo, const QColor& fondo,
                         QWidget* padre)
    : QAbstractButton(padre), icono_(nombreIcono), fondo_(fondo) {
    // The label is stored in the base class; sizeHint() and paintEvent() both read it back through
    // text(), so the measured width and the painted text agree.
    setText(rotulo);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setAccessibleName(rotulo);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize BotonAccion::sizeHint() const {
    // Margen interior 20 × 12, icono 24, hueco 8 y el rótulo.
    const QFontMetrics fm(fuentePixel(12, true));
    // With a label w wide the body is 72 + w by 48, and the whole widget, shadow included, is 84 +
    // w by 60. paintEvent() takes off the same margins, so both places must change together.
    const QSize cuerpo(20 + 24 + 8 + fm.horizontalAdvance(text()) + 20, 12 + 24 + 12);
    return cuerpo + QSize(2 * kSombraLado, kSombraArriba + kSombraAbajo);
}

void BotonAccion::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool abajo = isDown();
    // When pressed, the top and bottom edges both move down by 1, so the body sinks without
    // changing size.
    const QRectF cuerpo = QRectF(rect()).adjusted(kSombraLado, kSombraArriba + (abajo ? 1 : 0),
                                                  -kSombraLado, -kSombraAbajo + (abajo ? 1 : 0));
    constexpr double radio = 12;
    // Sombra: capas translúcidas, más cortas si está pulsado.
    const int elevacion = abajo ? kElevacion / 2 : kElevacion;
    p.setPen(Qt::NoPen);
    // Painted from the widest layer to the narrowest so the darkness builds up towards the body.
    // At rest alpha goes from 10 + 15 / 4 = 13 outside to 25 inside; pressed, from 11 to 16.
    for (int i = 4; i >= 1; --i) {
        const double e = i * 0.8;
        p.setBrush(QColor(0, 0, 0, 10 + 3 * elevacion / i));
        p.drawRoundedRect(cuerpo.adjusted(-e * 0.5, 0, e * 0.5, e + elevacion * 0.5), radio + e,
                          radio + e);
    }
    QColor relleno = fondo_;
    if (abajo)
        relleno = relleno.darker(115);
    else if (underMouse())
        relleno = relleno.lighter(108);
    p.setBrush(relleno);
    p.setPen(QPen(Qt::black, 2));
    // The 2 pixel pen is centred on the outline, so the rectangle shrinks by 1 on each side to
    // keep the stroke within the body.
    p.drawRoundedRect(cuerpo.adjusted(1, 1, -1, -1), radio - 1, radio - 1);
    if (FocoTeclado::conAnillo(*this)) {
        QPen anillo(Qt::white, 2);
        anillo.setStyle(Qt::DashLine);
        p.setPen(anillo);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(cuerpo.adjusted(4, 4, -4, -4), radio - 4, radio - 4);
    }
    // Icono blanco de 24, hueco de 8 y el rótulo.
    const QRectF dentro = cuerpo.adjusted(20, 12, -20, -12);
    p.setPen(Qt::white);
    p.setFont(fuenteIconos(24));
    p.drawText(QRectF(dentro.left(), dentro.top(), 24, 24), Qt::AlignCenter, icono_);
    p.setFont(fuentePixel(12, true));
    p.drawText(QRectF(dentro.left() + 32, dentro.top(), dentro.width() - 32, 24),
               Qt::AlignVCenter | Qt::AlignLeft, text());
}

// Adds Enter as a click and the arrows as focus moves, which lets the player go between the two
// actions without Tab. The remaining keys go to the base class, which handles Space itself.
void BotonAccion::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        e->accept();
        click();
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        e->accept();
        focusNextPrevChild(false);
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        e->accept();
        focusNextPrevChild(true);
        return;
    default:
        QAbstractButton::keyPressEvent(e);
    }
}

void BotonAccion::focusInEvent(QFocusEvent* e) {
    QAbstractButton::focusInEvent(e);
    update();
}

void BotonAccion::focusOutEvent(QFocusEvent* e) {
    QAbstractButton::focusOutEvent(e);
    update();
}

void BotonAccion::enterEvent(QEnterEvent* e) {
    QAbstractButton::enterEvent(e);
    update();
}

void BotonAccion::leaveEvent(QEvent* e) {
    QAbstractButton::leaveEvent(e);
    update();
}

// --- Menú emergente ----------------------------------------------------------------------------

MenuEmergente::MenuEmergente(const QString& titulo, const std::vector<QString>& opciones,
                             std::function<void(std::size_t)> alElegir, QWidget* pantalla)
    : QWidget(pantalla), tarjeta_(new QWidget(this)), alElegir_(std::move(alElegir)) {
    // The overlay itself can take focus, so a menu without options still receives Escape.
    setFocusPolicy(Qt::StrongFocus);
    auto* col = new QVBoxLayout(tarjeta_);
    col->setContentsMargins(24, 24, 24, 16);
    col->setSpacing(0);
    titulo_ = textoPixel(titulo, 10, true, colores_juego::textoOscuro);
    titulo_->setAlignment(Qt::AlignCenter);
    col->addWidget(titulo_, 0, Qt::AlignHCenter);
    if (!opciones.empty()) col->addSpacing(16);
    for (std::size_t i = 0; i < opciones.size(); ++i) {
        auto* b = botonPlano(opciones[i]);
        // The index is captured by value and matches the position in opciones, so the caller can
        // use it directly on a list built in the same order.
        connect(b, &QPushButton::clicked, this, [this, i] { elegir(i); });
        col->addWidget(b, 0, Qt::AlignHCenter);
        botones_.push_back(b);
    }
    tarjeta_->setMinimumWidth(280);
    tarjeta_->adjustSize();
    // Covers the whole screen, not just the card: the veil catches clicks meant for the widgets
    // below. The card itself is placed in resizeEvent().
    setGeometry(pantalla->rect());
}

QString MenuEmergente::titulo() const {
    return titulo_->text();
}

void MenuEmergente::resizeEvent(QResizeEvent*) {
    // Centres the card at its natural size, but no narrower than the minimum of 280. On a 1280 ×
    // 720 screen a card of 280 × 200 lands at (500, 260).
    const QSize t = tarjeta_->sizeHint().expandedTo(tarjeta_->minimumSize());
    tarjeta_->setGeometry(QRect(QPoint((width() - t.width()) / 2, (height() - t.height()) / 2), t));
}

void MenuEmergente::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0, 0, 0, 138));
    const QRectF c = tarjeta_->geometry();
    p.setPen(Qt::NoPen);
    for (int i = 6; i >= 1; --i) {
        // All the layers have the same faint alpha; the shadow darkens towards the card because
        // there more of them overlap.
        p.setBrush(QColor(0, 0, 0, 12));
        p.drawRoundedRect(c.adjusted(-i, -i + 3, i, i + 6), 12 + i, 12 + i);
    }
    p.setBrush(colores_juego::fondoTarjeta);
    p.drawRoundedRect(c, 12, 12);
}

void MenuEmergente::mousePressEvent(QMouseEvent* e) {
    // Remembers where the press began. The menu closes only if press and release both fall outside
    // the card, so dragging out of it, or into it, leaves the menu open. Accepting the event keeps
    // it from reaching the screen below.
    pulsadoFuera_ = !tarjeta_->geometry().contains(e->position().toPoint());
    e->accept();
}

void MenuEmergente::mouseReleaseEvent(QMouseEvent* e) {
    const bool fuera = !tarjeta_->geometry().contains(e->position().toPoint());
    e->accept();
    if (pulsadoFuera_ && fuera && e->button() == Qt::LeftButton) cerrar();
    // Still valid after cerrar(), which only schedules the deletion.
    pulsadoFuera_ = false;
}

void MenuEmergente::keyPressEvent(QKeyEvent* e) {
    const int k = e->key();
    if (k == Qt::Key_Escape) {
        cerrar();
    } else if (k >= Qt::Key_1 && k <= Qt::Key_9) {
        // Keys 1 to 9 choose by position: key 3 gives index 2. A digit beyond the last option does
        // nothing, but it is still consumed below.
        const auto i = static_cast<std::size_t>(k - Qt::Key_1);
        if (i < botones_.size()) elegir(i);
    } else if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        // Goes through click() so that the keyboard follows the same path as the mouse, ending in
        // elegir(), where cerrado_ stops a second choice.
        for (auto* b : botones_)
            if (b->hasFocus()) b->click();
    } else if (k == Qt::Key_Up || k == Qt::Key_Left) {
        focusNextPrevChild(false);
    } else if (k == Qt::Key_Down || k == Qt::Key_Right) {
        focusNextPrevChild(true);
    } else {
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
}

// QWidget passes a child's request to move focus up to its parent, so Tab pressed on a menu button
// also ends here. Returning true tells Qt that the move is handled, even with no buttons.
bool MenuEmergente::focusNextPrevChild(bool siguiente) {
    // El foco da la vuelta dentro del menú: nunca pasa a la pantalla de debajo.
    if (botones_.empty()) return true;
    // Signed on purpose: -1 stands for no button focused and the step back from the first button
    // also gives -1, which an unsigned type would turn into a huge number.
    const auto n = static_cast<std::ptrdiff_t>(botones_.size());
    std::ptrdiff_t actual = -1;
    for (std::ptrdiff_t i = 0; i < n; ++i)
        if (botones_[static_cast<std::size_t>(i)]->hasFocus()) actual = i;
    std::ptrdiff_t nuevo = siguiente ? actual + 1 : (actual < 0 ? n - 1 : actual - 1);
    // Brings the index back into 0 to n - 1. With three buttons, forward from 2 gives 3 and wraps
    // to 0; back from 0 gives -1 and wraps to 2. With none focused, forward starts at 0 and back
    // at 2.
    nuevo = (nuevo % n + n) % n;
    botones_[static_cast<std::size_t>(nuevo)]->setFocus(siguiente ? Qt::TabFocusReason
                                                                  : Qt::BacktabFocusReason);
    return true;
}

// Closes first and acts afterwards, so by the time the action runs the alCerrar listeners have
// been told and the action may open another menu or screen. The local copy keeps the action alive
// whatever happens to the menu meanwhile.
void MenuEmergente::elegir(std::size_t i) {
    if (cerrado_) return;
    auto accion = alElegir_;
    cerrar();
    if (accion) accion(i);
}

// Can be called repeatedly: only the first call has effect. The flag is set before the signal so
// that listeners already see the menu as closed. Deletion is deferred because the call often comes
// from one of the menu's own event handlers or from a button's clicked signal.
void MenuEmergente::cerrar() {
    if (cerrado_) return;
    cerrado_ = true;
    hide();
    emit alCerrar();
    deleteLater();
}

// --- Estado de la pantalla -------------------------------------------------------------------

InterfazDeCombateDinamica::InterfazDeCombateDinamica(InterfazDeCombate& pantalla)
    : pantalla_(pantalla) {}

InterfazDeCombateDinamica::~InterfazDeCombateDinamica() {
    // Las secuencias del controlador apuntan a los objetos y a este estado: se van antes.
    controller.reset();
}

// Sets up the combat once; a second call throws instead of starting over with a new bag and
// controller. The order matters: the maximum lives feed the items and the panels, and the
// controller must exist before the buttons that use it.
void InterfazDeCombateDinamica::preparar() {
    if (preparado_) throw std::logic_error("la pantalla de combate ya estaba preparada");
    preparado_ = true;
    auto& p = pantalla_;
    // The life each creature brings into the combat becomes the full value of its bar, so it has
    // to be read before any attack lowers it.
    vidaMaximaJugador = p.jugador->vida;
    vidaMaximaEnemigo = p.enemigo->vida;
    objetosDisponibles = crearObjetosDisponibles(vidaMaximaJugador);
    {
        auto azar = nuevoAzar();
        mochila = llenarMochila(objetosDisponibles, *azar);
    }
    controller = std::make_unique<CombateController>(p.enemigo, p.jugador, p.musicaActiva, *this,
                                                     relojJuego(), nuevoAzar());
    if (p.musicaActiva) {
        Musica::instance().stop();
        Musica::instance().musicaBatalla();
    }
    construir();
    refrescar();
}

// Separate from preparar() so that the combat starts once the screen has been painted. Focus is
// set only if no widget has it, so it is not taken from another one.
void InterfazDeCombateDinamica::trasPrimerFrame() {
    // Con el foco en "LUCHA", Intro ya abre los ataques sin tocar el ratón.
    if (botonLucha && !QApplication::focusWidget()) botonLucha->setFocus(Qt::OtherFocusReason);
    if (controller) controller->lanzar(controller->iniciarCombate());
}

// Returns the image without a parent; the caller has to give it one, as construir() does straight
// away.
ImagenAnimada* InterfazDeCombateDinamica::imagenExcepcion(std::string_view ruta, Ajuste ajuste) {
    return new ImagenAnimada(ruta, ajuste);
}

BotonAccion* InterfazDeCombateDinamica::botonBatalla(std::function<void()> accion) {
    auto* b =
        new BotonAccion(QStringLiteral("flash_on"), QStringLiteral("LUCHA"), colores_juego::rojo);
    // The button is also the context object of the connection, so the connection and the stored
    // action disappear with it.
    QObject::connect(b, &QAbstractButton::clicked, b, [accion = std::move(accion)] { accion(); });
    return b;
}

BotonAccion* InterfazDeCombateDinamica::botonMochila(std::function<void()> accion) {
    auto* b =
        new BotonAccion(QStringLiteral("backpack"), QStringLiteral("MOCHILA"), kNaranjaMochila);
    QObject::connect(b, &QAbstractButton::clicked, b, [accion = std::move(accion)] { accion(); });
    return b;
}

// Creates the child widgets from the current state rather than from initial values, because
// rehacerPiezas() also calls it in the middle of a combat. Only widgets are made here; the
// controller, the bag and the message are left alone.
void InterfazDeCombateDinamica::construir() {
    auto& p = pantalla_;
    const auto& jugador = *p.jugador;
    const auto& enemigo = *p.enemigo;

    // Capas de abajo arriba: cada hermano nuevo queda encima de los anteriores.
    fondo = imagenExcepcion("assets/Gifs/fondoBatalla.gif", Ajuste::Cubrir);
    fondo->setParent(&p);
    imagenEnemigo = imagenExcepcion(enemigo.gifFrente, Ajuste::Contener);
    imagenEnemigo->setParent(&p);
    panelEnemigo = new PanelInfo(QString::fromStdString(enemigo.nombre), enemigo.nivel,
                                 enemigo.vida, vidaMaximaEnemigo, &p);
    imagenJugador = imagenExcepcion(jugador.gifEspalda, Ajuste::Contener);
    imagenJugador->setParent(&p);
    panelJugador = new PanelInfo(QString::fromStdString(jugador.nombre), jugador.nivel,
                                 jugador.vida, vidaMaximaJugador, &p);

    const QFont fuenteEstado = fuentePixel(18, true);
    estadoJugador = new TextoContorno(fuenteEstado, kContorno, Qt::AlignLeft, &p);
    estadoEnemigo = new TextoContorno(fuenteEstado, kContorno, Qt::AlignLeft, &p);
    indicadorTurno = new TextoContorno(fuentePixel(32, true), kContorno, Qt::AlignHCenter, &p);

    // Created after the images so that it lies over them. At 720 high the player's image spans 315
    // to 665 and the panel starts at 540, so the panel veils its lowest 125 pixels.
    panelMando = new PanelMando(&p);
    auto* col = new QVBoxLayout(panelMando);
    col->setContentsMargins(20, 20, 20, 20);
    col->setSpacing(20);
    lineaMensaje =
        textoPixel(QString::fromStdString(mensaje), 18, true, colores_juego::textoOscuro);
    lineaMensaje->setWordWrap(true);
    lineaMensaje->setAlignment(Qt::AlignCenter);
    // Ignoring the width hint stops a long message from setting the panel's width; the label takes
    // the width it is given and wraps.
    lineaMensaje->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    col->addWidget(lineaMensaje, 1);

    // Los dos botones repartidos a partes iguales: el mismo hueco a cada lado de cada uno.
    auto* fila = new QHBoxLayout;
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(0);
    botonLucha = botonBatalla([this] { mostrarMenuAtaques(*this); });
    botonBolsa = botonMochila([this] { mostrarMenuMochila(); });
    fila->addStretch(1);
    fila->addWidget(botonLucha);
    fila->addStretch(1);
    fila->addWidget(botonBolsa);
    fila->addStretch(1);
    // The row has no widget of its own yet; adding it to the column is what makes panelMando the
    // parent of both buttons. setTabOrder() needs them in the same window, so it has to come after
    // this.
    col->addLayout(fila);
    // Ajuste fino: el cuerpo del botón queda a 20 del borde de abajo, sin contar su sombra.
    col->setContentsMargins(20, 20, 20, 20 - kSombraAbajo);
    QWidget::setTabOrder(botonLucha, botonBolsa);
    colocar();
}

void InterfazDeCombateDinamica::colocar() {
    // Without widgets there is nothing to place. Resize events can arrive before construir() or
    // after soltarPiezas(), and a null fondo marks both cases.
    if (!fondo) return;
    const int an = pantalla_.width();
    const int al = pantalla_.height();
    fondo->setGeometry(0, 0, an, al);
    // Positions hang from the right and bottom edges. At 1280 × 720 the enemy's image starts at x
    // = 780 and ends 250 short of the right edge.
    imagenEnemigo->setGeometry(an - 250 - 250, 120, 250, 250);
    panelEnemigo->resize(panelEnemigo->sizeHint());
    panelEnemigo->move(an - 80 - panelEnemigo->width(), 40);
    imagenJugador->setGeometry(250, al - 55 - 350, 350, 350);
    panelJugador->resize(panelJugador->sizeHint());
    panelJugador->move(80, 40);
    // Los textos con contorno: la caja del texto en su sitio, el trazo sobresale.
    for (auto* t : {estadoJugador, estadoEnemigo, indicadorTurno})
        t->resize(t->sizeHint());
    // The label is larger than its text by this margin on each side. Subtracting it puts the text,
    // not the box, at (80, 110); for the enemy it is added, so that the text ends 80 from the
    // right edge.
    const int m = estadoJugador->margen();
    estadoJugador->move(80 - m, 110 - m);
    estadoEnemigo->move(an - 80 - estadoEnemigo->width() + m, 110 - m);
    indicadorTurno->setGeometry(0, 80 - m, an, indicadorTurno->height());
    panelMando->setGeometry(0, al - kAltoMando, an, kAltoMando);
    // An open menu has to follow the screen size; its own resizeEvent() then centres the card
    // again.
    if (menu_) menu_->setGeometry(pantalla_.rect());
}

void InterfazDeCombateDinamica::refrescar() {
    if (!fondo) return;
    const auto& j = *pantalla_.jugador;
    const auto& e = *pantalla_.enemigo;
    panelJugador->fijar(QString::fromStdString(j.nombre), j.nivel, j.vida, vidaMaximaJugador);
    panelEnemigo->fijar(QString::fromStdString(e.nombre), e.nivel, e.vida, vidaMaximaEnemigo);
    auto filaEstado = [](const Criaton& c) {
        auto [palabra, color] = palabraEstado(c);
        return std::vector<TextoContorno::Tramo>{{QStringLiteral("Estado: "), Qt::black},
                                                 {palabra, color}};
    };
    estadoJugador->fijarTramos(filaEstado(j));
    estadoEnemigo->fijarTramos(filaEstado(e));
    indicadorTurno->fijarTramos(
        {{textoTurno(controller && controller->ocupado), colores_juego::rojo}});
    const QString texto = QString::fromStdString(mensaje);
    if (lineaMensaje->text() != texto) lineaMensaje->setText(texto);
    // Needed at the end because the new names, states and turn text may change the size hints that
    // colocar() relies on.
    colocar();
}

// Joins requests: three calls within one event leave a single refrescar() in the queue. Waiting
// for the event loop also lets the caller finish all its changes before they are shown.
void InterfazDeCombateDinamica::redibujar() {
    if (redibujoPendiente_) return;
    redibujoPendiente_ = true;
    QMetaObject::invokeMethod(
        &pantalla_,
        [this] {
            // Cleared before refreshing, so that a request made during refrescar() is queued
            // instead of lost.
            redibujoPendiente_ = false;
            refrescar();
        },
        Qt::QueuedConnection);
}

void InterfazDeCombateDinamica::redibujar(const char*) {
    redibujar();
}

void InterfazDeCombateDinamica::fijarMensaje(std::string texto, const char*) {
    mensaje = std::move(texto);
    redibujar();
}

std::pair<QString, QColor> InterfazDeCombateDinamica::palabraEstado(const Criaton& c) {
    const Estado e = estadoDe(c);
    // The namespace is written out because this method has the same name and would hide the free
    // function.
    const QString palabra = QString::fromUtf8(criaton::palabraEstado(e, "sin efectos"));
    switch (e) {
    case Estado::dormido:
        return {palabra, colores_juego::gris};
    case Estado::congelado:
        return {palabra, colores_juego::azulClaro};
    case Estado::quemado:
        return {palabra, colores_juego::naranjaIntenso};
    case Estado::envenenado:
        return {palabra, colores_juego::morado};
    case Estado::paralizado:
        return {palabra, colores_juego::ambar};
    case Estado::ninguno:
        break;
    }
    return {palabra, Qt::black};
}

QString InterfazDeCombateDinamica::textoTurno(bool ocupado) {
    return ocupado ? QStringLiteral("Esperando\nataque") : QStringLiteral("Tu turno");
}

// --- Menús -----------------------------------------------------------------------------------

void InterfazDeCombateDinamica::abrirMenu(MenuEmergente* menu) {
    // Only one menu is current. Replacing an open one keeps the original focoPrevio_; reading the
    // focus again could store a button of the menu that is about to be deleted.
    if (menu_) {
        menu_->cerrar();
    } else {
        focoPrevio_ = QApplication::focusWidget();
    }
    menu_ = menu;
    QObject::connect(menu, &MenuEmergente::alCerrar, &pantalla_, [this, menu] {
        // Compares before clearing, so that a menu already replaced cannot wipe the pointer to its
        // successor.
        if (menu_ == menu) menu_ = nullptr;
        // El foco vuelve al botón que abrió el menú.
        if (!menu_ && focoPrevio_ && focoPrevio_->isVisible())
            focoPrevio_->setFocus(Qt::PopupFocusReason);
    });
    menu->raise();
    menu->show();
    if (!menu->botones().empty())
        menu->botones().front()->setFocus(Qt::OtherFocusReason);
    else
        menu->setFocus(Qt::OtherFocusReason);
}

MenuEmergente* InterfazDeCombateDinamica::menuAbierto() const {
    // A closed menu stays in memory until the event loop deletes it, so the pointer alone does not
    // prove that it is open.
    return menu_ && !menu_->cerrado() ? menu_.data() : nullptr;
}

// navegacion is captured by reference and used when an attack is chosen, so it must outlive the
// menu; the LUCHA button passes this same object.
void InterfazDeCombateDinamica::mostrarMenuAtaques(NavegacionCombate& navegacion) {
    if (!controller) return;
    // Copia de los movimientos: los botones no cambian mientras el menú esté abierto.
    std::vector<const Ataque*> ataques = controller->jugador->ataques;
    std::vector<QString> nombres;
    for (const Ataque* a : ataques)
        nombres.push_back(QString::fromStdString(a->nombre));
    auto* menu = new MenuEmergente(
        QStringLiteral("Selecciona un ataque: "), nombres,
        [this, ataques, &navegacion](std::size_t i) {
            controller->lanzar(controller->atacarJugador(*ataques[i], navegacion));
        },
        &pantalla_);
    abrirMenu(menu);
}

void InterfazDeCombateDinamica::mostrarMenuMochila() {
    if (!controller) return;
    // A snapshot for the menu, whose index refers to this list and not to the live bag. An empty
    // bag still opens a menu with just its title, closed with Escape or a click outside.
    std::vector<Item*> entradas = mochila;
    std::vector<QString> nombres;
    for (const Item* it : entradas)
        nombres.push_back(QString::fromStdString(it->nombre));
    auto* menu = new MenuEmergente(
        QStringLiteral("Selecciona un item a utilizar: "), nombres,
        [this, entradas](std::size_t i) {
            Item* item = entradas[i];
            // Sale de la mochila la primera entrada que es este mismo objeto, aunque el
            // controlador luego ignore su uso por estar en mitad de un turno.
            if (auto it = std::find(mochila.begin(), mochila.end(), item); it != mochila.end())
                mochila.erase(it);
            redibujar();
            controller->lanzar(controller->usarObjeto(*this, *item));
        },
        &pantalla_);
    abrirMenu(menu);
}

void InterfazDeCombateDinamica::mostrarFinDeCombate(std::shared_ptr<Criaton> jugador,
                                                    bool musicaActiva, bool victoria) {
    // A screen that is not in a stack has nowhere to put the next one, so the call then does
    // nothing.
    if (auto* pila = pantalla_.pila())
        pila->apilar(new VentanaFinDeCombate(std::move(jugador), musicaActiva, victoria));
}

// --- Pantalla ----------------------------------------------------------------------------------

InterfazDeCombate::InterfazDeCombate(std::shared_ptr<Criaton> jugador,
                                     std::shared_ptr<Criaton> enemigo, bool musicaActiva,
                                     QWidget* padre)
    : Pantalla(padre), jugador(std::move(jugador)), enemigo(std::move(enemigo)),
      musicaActiva(musicaActiva), estado_(std::make_unique<InterfazDeCombateDinamica>(*this)) {}

// Member estado_ is destroyed before the QWidget base deletes the child widgets, so the controller
// goes while the widgets it may reach still exist.
InterfazDeCombate::~InterfazDeCombate() = default;

// The heavy work waits until the screen enters the stack; the constructor only stores the
// creatures and the music flag.
void InterfazDeCombate::alInsertar() {
    estado_->preparar();
}

void InterfazDeCombate::trasPrimerFrame() {
    estado_->trasPrimerFrame();
}

void InterfazDeCombate::resizeEvent(QResizeEvent*) {
    estado_->colocar();
}

// Forgets the widgets without deleting them. It must run before they are destroyed: with fondo
// null, a queued refrescar() or a late resize returns at once instead of touching dead pointers.
// The menu is closed first so that its handler clears menu_.
void InterfazDeCombateDinamica::soltarPiezas() {
    if (menu_) menu_->cerrar();
    fondo = nullptr;
    imagenEnemigo = nullptr;
    panelEnemigo = nullptr;
    imagenJugador = nullptr;
    panelJugador = nullptr;
    estadoJugador = nullptr;
    estadoEnemigo = nullptr;
    indicadorTurno = nullptr;
    panelMando = nullptr;
    lineaMensaje = nullptr;
    botonLucha = nullptr;
    botonBolsa = nullptr;
}

// Builds the widgets again around the surviving combat. preparar() would not do: it throws the
// second time, and its work would refill the bag and take the current life as the maximum.
void InterfazDeCombateDinamica::rehacerPiezas() {
    construir();
    refrescar();
}

void InterfazDeCombate::liberarVista() {
    // El fin del combate la cubre para siempre: sólo queda su estado (controlador y mochila).
    estado_->soltarPiezas();
    // Comes after soltarPiezas(), once the state no longer holds pointers to these children.
    borrarHijos();
}

void InterfazDeCombate::reconstruirVista() {
    estado_->rehacerPiezas();
}

} // namespace criaton
