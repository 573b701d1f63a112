#include "marco/dibujoEnCache.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QRegion>
#include <QWidget>

namespace criaton {

void DibujoEnCache::pintar(QWidget& w, const QRegion& zona, std::size_t clave,
                           const std::function<void(QPainter&)>& dibujar) {
    // Sólo se guarda lo que va a píxeles: un dispositivo que no es una imagen (un PDF, una
    // QPicture, el que anota los textos en las pruebas) recibe el dibujo mismo.
    QPainter enWidget(&w);
    if (enWidget.paintEngine() && enWidget.paintEngine()->type() != QPaintEngine::Raster) {
        dibujar(enWidget);
        return;
    }
    const qreal dpr = w.devicePixelRatioF();
    const QSize tam = (QSizeF(w.size()) * dpr).toSize();
    if (imagen_.isNull() || imagen_.size() != tam || clave != clave_) {
        clave_ = clave;
        const QString nombre = compartido_ ? QStringLiteral("%1/%2/%3x%4@%5")
                                                 .arg(QLatin1String(compartido_))
                                                 .arg(clave)
                                                 .arg(tam.width())
                                                 .arg(tam.height())
                                                 .arg(dpr)
                                           : QString();
        if (nombre.isEmpty() || !QPixmapCache::find(nombre, &imagen_)) {
            imagen_ = QPixmap(tam);
            imagen_.setDevicePixelRatio(dpr);
            imagen_.fill(Qt::transparent);
            {
                QPainter p(&imagen_);
                dibujar(p);
            }
            if (!nombre.isEmpty()) QPixmapCache::insert(nombre, imagen_);
        }
    }
    // Rectángulo a rectángulo de la zona: con un recorte rectangular Qt copia por su camino
    // rápido; con la zona entera de recorte, línea a línea y repartido entre hilos.
    for (const QRect& r : zona) {
        enWidget.setClipRect(r);
        enWidget.drawPixmap(0, 0, imagen_);
    }
}

} // namespace criaton
