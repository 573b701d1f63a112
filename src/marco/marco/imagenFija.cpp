/*
 * Shows one still frame: the constructor takes it from a shared table of scaled images or builds
 * it, and painting only centres it.
 */
#include "marco/imagenFija.h"

#include "adaptadores/recursosQt.h"
#include "marco/imagenesQt.h"

#include <QHash>
#include <QPainter>

namespace criaton {

ImagenFija::ImagenFija(std::string_view ruta, int lado, QWidget* padre) : QWidget(padre) {
    setFixedSize(lado, lado);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Una lista enseña la misma criatura muchas veces: cada imagen escalada se hace una vez.
    static QHash<QString, QImage> hechas;
    // The side belongs in the key: one resource at two sizes needs two scaled images.
    const QString clave = QString::fromUtf8(ruta.data(), static_cast<qsizetype>(ruta.size())) +
                          QLatin1Char('@') + QString::number(lado);
    if (const auto it = hechas.constFind(clave); it != hechas.constEnd()) {
        imagen_ = *it;
        return;
    }
    const auto animacion = cargarAnimacion(rutaRecurso(ruta));
    // On failure `imagen_` stays null and nothing is stored, so a later widget tries again.
    if (animacion && animacion->valida()) {
        const QImage& primero = animacion->fotograma(0);
        // For example, a 16×16 frame in a side of 50 gets factor 3: 48×48, drawn at offset 1.
        const QSize t = ImagenAnimada::tamanoEnCaja(primero.size(), size(), Ajuste::Contener);
        imagen_ = primero.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                      .scaled(t, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        hechas.insert(clave, imagen_);
    }
}

void ImagenFija::paintEvent(QPaintEvent*) {
    if (imagen_.isNull()) return;
    QPainter p(this);
    p.drawImage((width() - imagen_.width()) / 2, (height() - imagen_.height()) / 2, imagen_);
}

} // namespace criaton
