/*
 * Paints a vertical scroll bar by hand while QScrollBar keeps the range, the value and the
 * dragging. The style supplies the handle rectangle, so what is drawn follows the bar's own
 * geometry. Mouse events only refresh the state that the next paint reads.
 */
#include "marco/barraDesplazamiento.h"

#include <QPainter>
#include <QStyleOptionSlider>

namespace criaton {

namespace {
const QColor kCarril{0xE6, 0xE6, 0xE6};
const QColor kBordeCarril{0xC8, 0xC8, 0xC8};
const QColor kAsa{0x75, 0x75, 0x75};
const QColor kAsaEncima{0x5A, 0x5A, 0x5A};
const QColor kAsaPulsada{0x30, 0x30, 0x30};
} // namespace

BarraDesplazamiento::BarraDesplazamiento(QWidget* padre) : QScrollBar(Qt::Vertical, padre) {
    // `paintEvent` covers the whole rectangle, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

QRect BarraDesplazamiento::rectAsa() const {
    QStyleOptionSlider opcion;
    initStyleOption(&opcion);
    return style()->subControlRect(QStyle::CC_ScrollBar, &opcion, QStyle::SC_ScrollBarSlider, this);
}

void BarraDesplazamiento::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kCarril);
    p.fillRect(QRect(0, 0, 1, height()), kBordeCarril);
    if (maximum() <= minimum()) return; // nada que desplazar: sólo el carril
    // The extra pixel on the left is the track's border: a handle 16 wide is drawn 11 wide, with 2
    // free pixels on each side.
    const QRect asa = rectAsa().adjusted(3, 2, -2, -2);
    const QColor color = isSliderDown() ? kAsaPulsada : encima_ ? kAsaEncima : kAsa;
    p.fillRect(asa, color);
}

void BarraDesplazamiento::mouseReleaseEvent(QMouseEvent* e) {
    // The base class goes first because it ends the drag; the repaint then no longer sees the
    // handle as held.
    QScrollBar::mouseReleaseEvent(e);
    update();
}

void BarraDesplazamiento::enterEvent(QEnterEvent* e) {
    QScrollBar::enterEvent(e);
    encima_ = true;
    update();
}

void BarraDesplazamiento::leaveEvent(QEvent* e) {
    QScrollBar::leaveEvent(e);
    encima_ = false;
    update();
}

} // namespace criaton
