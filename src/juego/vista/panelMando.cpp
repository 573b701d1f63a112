/*
 * Fills one closed outline that goes up the left side, around both top corners and down the right
 * side to the bottom edge.
 */
#include "vista/panelMando.h"

#include <QPainter>
#include <QPainterPath>

namespace criaton {

void PanelMando::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    constexpr double r = 30;
    const QRectF c = rect();
    QPainterPath camino;
    camino.moveTo(c.left(), c.bottom() + 1);
    camino.lineTo(c.left(), c.top() + r);
    // Starts at the leftmost point of the circle, 180 degrees, and sweeps -90, which is clockwise,
    // to its top.
    camino.arcTo(QRectF(c.left(), c.top(), 2 * r, 2 * r), 180, -90);
    camino.lineTo(c.right() + 1 - r, c.top());
    camino.arcTo(QRectF(c.right() + 1 - 2 * r, c.top(), 2 * r, 2 * r), 90, -90);
    camino.lineTo(c.right() + 1, c.bottom() + 1);
    camino.closeSubpath();
    // An alpha of 179 is 70 % of 255, rounded.
    p.fillPath(camino, QColor(255, 255, 255, 179));
}

} // namespace criaton
