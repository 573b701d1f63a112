#include "vista/particulasEstado.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

namespace criaton {

ParticulasEstado::ParticulasEstado(QWidget* imagen) : QWidget(imagen) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(imagen->rect());
    show();
}

void ParticulasEstado::fijar(std::vector<QRect> cuadros, const QColor& color) {
    if (cuadros == cuadros_ && (cuadros.empty() || color == color_)) return;
    // La imagen pudo cambiar de tamaño al rehacerse la pantalla.
    if (parentWidget() && geometry() != parentWidget()->rect()) setGeometry(parentWidget()->rect());
    QRegion cambio;
    for (const QRect& r : cuadros_)
        cambio += r;
    for (const QRect& r : cuadros)
        cambio += r;
    cuadros_ = std::move(cuadros);
    color_ = color;
    if (!cambio.isEmpty()) update(cambio);
}

void ParticulasEstado::paintEvent(QPaintEvent* e) {
    if (cuadros_.empty()) return;
    QPainter p(this);
    p.setClipRegion(e->region());
    // Con un borde más oscuro: se leen también sobre una criatura del mismo color.
    const QColor borde = color_.darker(170);
    for (const QRect& r : cuadros_) {
        p.fillRect(r, borde);
        p.fillRect(r.adjusted(1, 1, -1, -1), color_);
    }
}

} // namespace criaton
