/*
 * Draws a raised button with icon and label, and adapts its keyboard, cursor and repainting to its
 * state. `sizeHint` and `paintEvent` share the same measures, so a change to padding, icon or gap
 * must be made in both. Each paint derives shadow, fill and border from the enabled, pressed,
 * hover and focus states, and the event handlers request a repaint when these change.
 */
#include "marco/botonAccion.h"

#include "adaptadores/fuentesQt.h"
#include "marco/focoTeclado.h"
#include "marco/paleta.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace criaton {

namespace {
constexpr int kElevacion = 5;
} // namespace

BotonAccion::BotonAccion(const QString& nombreIcono, const QString& rotulo, const QColor& fondo,
                         QWidget* padre)
    : QAbstractButton(padre), icono_(nombreIcono), fondo_(fondo) {
    setText(rotulo);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setAccessibleName(rotulo);
    // The fixed policy makes a layout respect `sizeHint` exactly; extra width would stretch the
    // body, which is painted from the widget's rectangle.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize BotonAccion::sizeHint() const {
    // Margen interior 20 × 12, icono 24, hueco 8 y el rótulo.
    const QFontMetrics fm(fuentePixel(12, true));
    // A label 60 wide gives a body of 132 × 48 and, with the shadow margins, a widget of 144 × 60.
    const QSize cuerpo(20 + 24 + 8 + fm.horizontalAdvance(text()) + 20, 12 + 24 + 12);
    return cuerpo + QSize(2 * kSombraLado, kSombraArriba + kSombraAbajo);
}

QColor BotonAccion::rellenoApagado() const {
    // Su color casi sin saturación y aclarado: se sigue reconociendo cuál es.
    const QColor c = fondo_.toHsv();
    // Hue stays, saturation drops to a fifth and value to nine tenths: saturation 200 and value
    // 240 become 40 and 216.
    return QColor::fromHsv(c.hsvHue(), c.hsvSaturation() / 5, std::min(255, c.value() * 9 / 10));
}

void BotonAccion::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool activo = isEnabled();
    const bool abajo = activo && isDown();
    // When pressed, top and bottom both move down 1, so the body sinks without changing size.
    const QRectF cuerpo = QRectF(rect()).adjusted(kSombraLado, kSombraArriba + (abajo ? 1 : 0),
                                                  -kSombraLado, -kSombraAbajo + (abajo ? 1 : 0));
    constexpr double radio = 12;
    // Sombra: capas translúcidas, más cortas si está pulsado. Apagado, queda plano, sin sombra
    // (como una tarjeta que no se abre), en el mismo sitio.
    const int elevacion = abajo ? kElevacion / 2 : kElevacion;
    p.setPen(Qt::NoPen);
    // From the widest layer to the narrowest, so that they add up darker near the body. At rest
    // the alphas are 13, 15, 17 and 25. The widest reaches 3.2 + 2.5 = 5.7 below, within the 8
    // reserved by `kSombraAbajo`.
    for (int i = 4; activo && i >= 1; --i) {
        const double e = i * 0.8;
        p.setBrush(QColor(0, 0, 0, 10 + 3 * elevacion / i));
        p.drawRoundedRect(cuerpo.adjusted(-e * 0.5, 0, e * 0.5, e + elevacion * 0.5), radio + e,
                          radio + e);
    }
    QColor relleno = activo ? fondo_ : rellenoApagado();
    if (abajo)
        relleno = relleno.darker(115);
    else if (activo && underMouse())
        relleno = relleno.lighter(108);
    p.setBrush(relleno);
    p.setPen(QPen(activo ? QColor(Qt::black) : colores_juego::gris, 2));
    // The pen is 2 wide and centred on its path; insetting by 1 puts its outer edge on the body's
    // edge.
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
    p.setPen(activo ? QColor(Qt::white) : colores_juego::blancoRoto);
    p.setFont(fuenteIconos(24));
    p.drawText(QRectF(dentro.left(), dentro.top(), 24, 24), Qt::AlignCenter, icono_);
    p.setFont(fuentePixel(12, true));
    p.drawText(QRectF(dentro.left() + 32, dentro.top(), dentro.width() - 32, 24),
               Qt::AlignVCenter | Qt::AlignLeft, text());
}

// Unlike `BotonIcono`, the arrows are consumed here and move the focus along the tab order: left
// and up go back, right and down go forward. Espacio is left to the base class.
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

void BotonAccion::changeEvent(QEvent* e) {
    QAbstractButton::changeEvent(e);
    // Other changes, such as font or style, are left to the base class.
    if (e->type() == QEvent::EnabledChange) {
        // Apagado no invita a pulsarlo.
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
}

// The focus ring is decided while painting, so gaining or losing focus has to request a repaint.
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

} // namespace criaton
