/*
 * Implements the title bar, its round icon button and the text card used as a button beside the
 * title. The bar lays out a row of optional arrow, title and stretch, and widgets added later go
 * after the stretch, which pushes them to the right edge. The icon button reads its hover, press
 * and focus state when painting, so changes of state only need a repaint.
 */
#include "marco/barraTitulo.h"

#include "adaptadores/fuentesQt.h"
#include "marco/focoTeclado.h"
#include "marco/paleta.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>

namespace criaton {

BotonIcono::BotonIcono(const QString& nombreIcono, int tamano, const QColor& color, QWidget* padre)
    : QAbstractButton(padre), tamano_(tamano), color_(color) {
    // The button's text is the icon's name; the icon font turns it into the drawing through a
    // ligature, so both must be set together.
    setText(nombreIcono);
    setFont(fuenteIconos(tamano));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFixedSize(sizeHint());
}

QSize BotonIcono::sizeHint() const {
    // Leaves 12 around the icon on each side: an icon of 24 gives a square of 48.
    return {tamano_ + 24, tamano_ + 24};
}

void BotonIcono::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
    int alfa = 0;
    // Pressing outweighs hovering and focus, which share the lighter shade.
    if (isDown())
        alfa = 46;
    else if (underMouse() || FocoTeclado::conAnillo(*this))
        alfa = 22;
    if (alfa > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, alfa));
        p.drawEllipse(r);
    }
    if (FocoTeclado::conAnillo(*this)) {
        QPen anillo(colores_juego::textoOscuro, 2);
        anillo.setStyle(Qt::DashLine);
        p.setPen(anillo);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(r.adjusted(1, 1, -1, -1));
    }
    p.setPen(color_);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
}

void BotonIcono::keyPressEvent(QKeyEvent* e) {
    // Intro is handled here; Espacio reaches QAbstractButton at the end of the method.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        click();
        return;
    }
    // Las flechas las decide la pantalla (QAbstractButton movería el foco por su cuenta).
    if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right || e->key() == Qt::Key_Up ||
        e->key() == Qt::Key_Down) {
        // An ignored key event goes on to the parent widget, which is how the screen receives it.
        e->ignore();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void BotonIcono::enterEvent(QEnterEvent* e) {
    update();
    QAbstractButton::enterEvent(e);
}

void BotonIcono::leaveEvent(QEvent* e) {
    update();
    QAbstractButton::leaveEvent(e);
}

BarraTitulo::BarraTitulo(const QString& titulo, bool negrita, bool conVolver, QWidget* padre)
    : QWidget(padre) {
    setFixedSize(1280, kAlto);
    fila_ = new QHBoxLayout(this);
    // With the arrow, the title starts at 8 + 48 + 16 = 72; without it, at 24, and `volver`
    // returns null.
    fila_->setContentsMargins(conVolver ? 8 : 24, 0, 16, 0);
    fila_->setSpacing(0);
    if (conVolver) {
        volver_ = new BotonIcono(QStringLiteral("arrow_back"), 24, Qt::black);
        volver_->setAccessibleName(tr("Volver"));
        fila_->addWidget(volver_);
        fila_->addSpacing(16);
    }
    titulo_ = textoPixel(titulo, 18, negrita, Qt::black);
    titulo_->setObjectName(QStringLiteral("titulo"));
    fila_->addWidget(titulo_);
    fila_->addStretch();
}

// Call order is screen order, from left to right. The layout takes the widget as a child of the
// bar.
void BarraTitulo::anadirDerecha(QWidget* w, int separacion) {
    if (separacion > 0) fila_->addSpacing(separacion);
    fila_->addWidget(w, 0, Qt::AlignVCenter);
}

void BarraTitulo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), colores_juego::fondoTarjeta);
    // Borde inferior con una sombra corta sobre el cuerpo de la pantalla.
    p.fillRect(QRect(0, height() - 1, width(), 1), QColor(0, 0, 0, 40));
}

// Returns a card without a parent, so the caller must place it in a layout or give it one.
Tarjeta* tarjetaTexto(const QString& texto, const QColor& color, int elevacion,
                      std::function<void()> accion) {
    auto* t = new Tarjeta;
    t->fijarRadio(15);
    t->fijarColor(color);
    t->fijarElevacion(elevacion);
    t->alPulsar(std::move(accion));
    // A card with an action hides its inner label from screen readers, so the text has to be its
    // own name as well.
    t->setAccessibleName(texto);
    auto* fila = new QHBoxLayout(t);
    fila->setContentsMargins(27, 14, 27, 14);
    fila->setSpacing(0);
    auto* etiqueta = textoPixel(texto, 15, true);
    etiqueta->setObjectName(QStringLiteral("texto"));
    fila->addWidget(etiqueta);
    // Fixed last, once the label counts towards the size. The card's shadow margins are added to
    // the padding: a label of 100 × 20 gives 100 + 54 + 10 = 164 by 20 + 28 + 10 = 58.
    t->setFixedSize(t->sizeHint());
    return t;
}

} // namespace criaton
