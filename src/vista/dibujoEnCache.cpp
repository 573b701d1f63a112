/*
 * Keeps the last drawing in a pixmap measured in device pixels and calls dibujar again only when
 * the pixmap is missing or its size or clave changes; at ratio 1.5, 100 × 50 becomes 150 × 75.
 */
#include "vista/dibujoEnCache.h"

#include <QPainter>
#include <QWidget>

namespace criaton {

void DibujoEnCache::pintar(QWidget& w, std::size_t clave,
                           const std::function<void(QPainter&)>& dibujar) {
    const qreal dpr = w.devicePixelRatioF();
    const QSize tam = (QSizeF(w.size()) * dpr).toSize();
    if (imagen_.isNull() || imagen_.size() != tam || clave != clave_) {
        imagen_ = QPixmap(tam);
        imagen_.setDevicePixelRatio(dpr);
        imagen_.fill(Qt::transparent);
        QPainter p(&imagen_);
        dibujar(p);
        clave_ = clave;
    }
    QPainter(&w).drawPixmap(0, 0, imagen_);
}

} // namespace criaton
