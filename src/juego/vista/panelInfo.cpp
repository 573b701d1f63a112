/*
 * Draws a creature's text line and life bar, and moves the bar smoothly when its values change.
 * New values replace the text at once, while the bar's width and colour travel from what is shown
 * to their new targets under one animation. The painted result is kept in a cache, so code that
 * changes the look must drop the cache and then ask for a repaint. Text fitting first shortens
 * numbers, then shrinks the letters and finally cuts the line.
 */
#include "vista/panelInfo.h"

#include "controllador/narracion.h"
#include "marco/accesible.h"
#include "marco/componentes.h"
#include "marco/paleta.h"

#include <QApplication>
#include <QEasingCurve>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace criaton {

namespace {
constexpr int kBorde = 2;
constexpr int kMargen = 8;
constexpr int kDentro = kBorde + kMargen; // el contenido empieza tras el borde y el margen
constexpr int kHueco = 5;

// Lo que lee un lector de pantalla: «Nombre, nivel 3, vida 45.0 de 90.0».
void nombrarParaLectores(PanelInfo& p) {
    // The accessible name is a snapshot of the fields, so it has to be rebuilt whenever the text
    // changes, as fijar does.
    p.setAccessibleName(
        PanelInfo::tr("%1, nivel %2, vida %3 de %4")
            .arg(p.nombre)
            .arg(p.nivel)
            .arg(QString::fromStdString(formatearCantidad(p.vida < 0 ? 0.0 : p.vida)),
                 QString::fromStdString(formatearCantidad(p.vidaMaxima))));
}

// Blends channel by channel, alpha included: t = 0 gives a, t = 1 gives b, and a channel going
// from 100 to 200 at t = 0.25 gives 125.
QColor mezcla(const QColor& a, const QColor& b, double t) {
    auto canal = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(canal(a.red(), b.red()), canal(a.green(), b.green()), canal(a.blue(), b.blue()),
                  canal(a.alpha(), b.alpha()));
}
} // namespace

QFont fuentePanel() {
    QFont f = QApplication::font();
    f.setPixelSize(16);
    f.setBold(true);
    return f;
}

PanelInfo::PanelInfo(QString nombre, std::int64_t nivel, double vida, double vidaMaxima,
                     QWidget* padre)
    : QWidget(padre), nombre(std::move(nombre)), nivel(nivel), vida(vida), vidaMaxima(vidaMaxima),
      animacion_(new QVariantAnimation(this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    accesible::fijarRol(this, QAccessible::StaticText);
    nombrarParaLectores(*this);
    // La animación da el avance (0 → 1); ancho y color se mezclan a la vez con él.
    animacion_->setStartValue(0.0);
    animacion_->setEndValue(1.0);
    animacion_->setDuration(kDuracionMs);
    animacion_->setEasingCurve(QEasingCurve::Linear);
    connect(animacion_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { pasoAnimacion(v.toDouble()); });
    // Start, end and shown values begin equal, so the bar is at its target from the first paint
    // and a fijar with the same values starts no animation.
    anchoMostrado_ = anchoDesde_ = anchoHasta_ = anchoObjetivo();
    colorMostrado_ = colorDesde_ = colorHasta_ = colorObjetivo();
    resize(sizeHint());
}

void PanelInfo::fijar(QString nuevoNombre, std::int64_t nuevoNivel, double nuevaVida,
                      double nuevaVidaMaxima) {
    // Taken before the fields are overwritten. Comparing formatted lines avoids a resize when the
    // change is too small to show in the text; the bar is checked separately below.
    const QString antes = linea();
    nombre = std::move(nuevoNombre);
    nivel = nuevoNivel;
    vida = nuevaVida;
    vidaMaxima = nuevaVidaMaxima;
    if (linea() != antes) {
        nombrarParaLectores(*this);
        cache_.soltar();
        resize(sizeHint());
        updateGeometry();
        update();
    }
    const double ancho = anchoObjetivo();
    const QColor color = colorObjetivo();
    // The comparison is with the destination, not with the shown width, so repeated calls with the
    // same values during an animation let it run on instead of restarting it.
    if (ancho == anchoHasta_ && color == colorHasta_) return;
    // Desde donde esté ahora la barra, aunque siga a medio camino de otro cambio.
    animacion_->stop();
    // If the bar is going from 300 to 150 and shows 225 when a target of 75 arrives, the new run
    // goes from 225 to 75.
    anchoDesde_ = anchoMostrado_;
    colorDesde_ = colorMostrado_;
    anchoHasta_ = ancho;
    colorHasta_ = color;
    animacion_->start();
}

void PanelInfo::fijarRapidez(int factor) {
    // A factor of 4 gives 125 ms, and zero or a negative factor counts as 1. Above 500 the integer
    // division gives 0, which is why the division by the duration below is guarded.
    const int duracion = kDuracionMs / std::max(1, factor);
    if (duracion == animacion_->duration()) return;
    const bool corre = animacion_->state() == QAbstractAnimation::Running;
    const double avance =
        corre ? static_cast<double>(animacion_->currentTime()) / std::max(1, animacion_->duration())
              : 0.0;
    {
        // Cambiar la duración vuelve a emitir el valor del instante actual sobre la duración
        // nueva (parada, la barra saltaría hacia atrás): el avance lo decide sólo lo de abajo.
        const QSignalBlocker callada(animacion_);
        animacion_->setDuration(duracion);
    }
    // At 200 ms of 500 the progress is 0.4, so with a duration of 250 the clock is set to 100 ms.
    // This runs after the blocker is gone so that valueChanged reaches the bar. A stopped
    // animation just uses the new duration on its next start.
    if (corre) animacion_->setCurrentTime(static_cast<int>(std::lround(avance * duracion)));
}

void PanelInfo::pasoAnimacion(double t) {
    // t runs from 0 to 1, so the last step lands on the target width and colour.
    anchoMostrado_ = anchoDesde_ + (anchoHasta_ - anchoDesde_) * t;
    colorMostrado_ = mezcla(colorDesde_, colorHasta_, t);
    cache_.soltar();
    update();
}

QString PanelInfo::linea() const {
    const double mostrada = vida < 0 ? 0.0 : vida;
    return nombre + tr("  Nv.") + QString::number(nivel) + QStringLiteral("  ") +
           QString::fromStdString(formatearCantidad(mostrada)) + QStringLiteral("/") +
           QString::fromStdString(formatearCantidad(vidaMaxima)) + QStringLiteral(" HP");
}

QString PanelInfo::abreviar(double numero) {
    // The 'g' format with 3 digits turns 123456789012 into "1.23e+11", and removing the plus sign
    // leaves "1.23e11".
    return QString::number(numero, 'g', 3).replace(QStringLiteral("e+"), QStringLiteral("e"));
}

QString PanelInfo::lineaVisible() const {
    return lineaQueCabe(QFontMetrics(fuenteLinea()), true);
}

QFont PanelInfo::fuenteLinea() const {
    // Con los números ya abreviados, un nombre largo (otro idioma) aún puede no caber: antes
    // que recortarlo, la letra baja un punto cada vez, hasta 10.
    QFont f = fuentePanel();
    // With the initial maximum of 540, the text gets 540 - 2 * 10 = 520 pixels; it never gets less
    // than the 300 of the bar.
    const int ancho = std::max(kAnchoBarra, anchoMaximo_ - 2 * kDentro);
    // The line is measured without cutting. A cut line would already fit at 16 pixels and the
    // letters would never shrink.
    while (f.pixelSize() > 10 &&
           QFontMetrics(f).horizontalAdvance(lineaQueCabe(QFontMetrics(f), false)) > ancho)
        f.setPixelSize(f.pixelSize() - 1);
    return f;
}

// Tries the full line, then a short level, then short life values too, and returns the first that
// fits. Passing false for recortar lets the caller measure the real width of the shortest form.
QString PanelInfo::lineaQueCabe(const QFontMetrics& fm, bool recortar) const {
    const int ancho = std::max(kAnchoBarra, anchoMaximo_ - 2 * kDentro);
    const QString entera = linea();
    if (fm.horizontalAdvance(entera) <= ancho) return entera;
    const double mostrada = vida < 0 ? 0.0 : vida;
    auto componer = [&](const QString& nivelVisto, const QString& vidaVista,
                        const QString& maximaVista) {
        return nombre + tr("  Nv.") + nivelVisto + QStringLiteral("  ") + vidaVista +
               QStringLiteral("/") + maximaVista + QStringLiteral(" HP");
    };
    const QString vidaEntera = QString::fromStdString(formatearCantidad(mostrada));
    const QString maximaEntera = QString::fromStdString(formatearCantidad(vidaMaxima));
    // Sólo se abrevian los números de millones en adelante; los demás quedan enteros.
    auto corto = [](const QString& entero, double numero) {
        // 999999 stays as it is, while 1000000 and above are shortened. If the level is below
        // that, the second attempt equals the full line and the search moves on to the life
        // values.
        return std::abs(numero) >= 1e6 ? abreviar(numero) : entero;
    };
    const QString nivelCorto = corto(QString::number(nivel), static_cast<double>(nivel));
    const QString conNivelCorto = componer(nivelCorto, vidaEntera, maximaEntera);
    if (fm.horizontalAdvance(conNivelCorto) <= ancho) return conNivelCorto;
    const QString todoCorto =
        componer(nivelCorto, corto(vidaEntera, mostrada), corto(maximaEntera, vidaMaxima));
    return recortar ? fm.elidedText(todoCorto, Qt::ElideRight, ancho) : todoCorto;
}

void PanelInfo::fijarAnchoMaximo(int ancho) {
    if (ancho == anchoMaximo_) return;
    // Must be read before anchoMaximo_ changes, because the visible line depends on it.
    const QString antes = lineaVisible();
    anchoMaximo_ = ancho;
    if (lineaVisible() == antes) return;
    cache_.soltar();
    resize(sizeHint());
    updateGeometry();
    update();
}

double PanelInfo::fraccion() const {
    // Written as a negation so that a NaN maximum is caught along with zero and negative ones.
    // There is no ratio to compute then, so any positive life shows a full bar.
    if (!(vidaMaxima > 0)) return vida > 0 ? 1.0 : 0.0;
    const double f = vida / vidaMaxima;
    // Infinity divided by infinity gives NaN, which clamp would let through to the bar's width.
    if (std::isnan(f)) return 0.0;
    return std::clamp(f, 0.0, 1.0);
}

QColor PanelInfo::colorObjetivo() const {
    const double f = fraccion();
    // The limits are strict: 45 of 90 is exactly 0.5 and gives yellow, and exactly 0.25 gives red.
    if (f > 0.5) return colores_juego::verde;
    if (f > 0.25) return colores_juego::amarillo;
    return colores_juego::rojo;
}

QSize PanelInfo::sizeHint() const {
    const QFontMetrics fm(fuentePanel());
    const int ancho =
        std::max(kAnchoBarra, QFontMetrics(fuenteLinea()).horizontalAdvance(lineaVisible()));
    // The height comes from the full-size font, so shrinking the letters of a long name does not
    // change how tall the panel is.
    return {ancho + 2 * kDentro, fm.height() + kHueco + kAltoBarra + 2 * kDentro};
}

void PanelInfo::pintarEn(QPainter& p) const {
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the outline, so insetting by half its width keeps the whole 2-pixel
    // border inside the widget.
    const QRectF caja =
        QRectF(rect()).adjusted(kBorde / 2.0, kBorde / 2.0, -kBorde / 2.0, -kBorde / 2.0);
    p.setPen(QPen(Qt::black, kBorde));
    p.setBrush(colores_juego::fondoPanelVida);
    p.drawRoundedRect(caja, 10 - kBorde / 2.0, 10 - kBorde / 2.0);

    const QFont f = fuentePanel();
    // These metrics belong to the full-size font although the text may be drawn smaller: the
    // baseline and the bar stay where sizeHint reserved room for them.
    const QFontMetrics fm(f);
    p.setFont(fuenteLinea());
    p.setPen(colores_juego::textoOscuro);
    p.drawText(QPointF(kDentro, kDentro + fm.ascent()), lineaVisible());

    const double yBarra = kDentro + fm.height() + kHueco;
    p.setPen(QPen(colores_juego::gris, 1));
    p.setBrush(colores_juego::pistaVida);
    // The half-pixel shift and the size reduced by 1 centre the 1-pixel outline on whole pixels.
    p.drawRoundedRect(QRectF(kDentro + 0.5, yBarra + 0.5, kAnchoBarra - 1, kAltoBarra - 1), 5, 5);
    if (anchoMostrado_ > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(colorMostrado_);
        p.drawRoundedRect(QRectF(kDentro, yBarra, anchoMostrado_, kAltoBarra), 5, 5);
    }
}

void PanelInfo::paintEvent(QPaintEvent* e) {
    // Se repinta con cada fotograma del fondo: se guarda el dibujo mientras no cambie.
    cache_.pintar(*this, e->region(), 0, [this](QPainter& p) { pintarEn(p); });
}

void PanelInfo::hideEvent(QHideEvent* e) {
    // Cubierta, la pantalla no retiene el dibujo en caché.
    cache_.soltar();
    QWidget::hideEvent(e);
}

} // namespace criaton
