/*
 * Compares the pixels a window currently shows with a fresh full rendering of the same widget, and
 * reports where they differ. compararPintado delivers pending events, takes both captures and, on
 * a mismatch, repaints the window and captures it again before measuring the difference. The
 * captures share one format, RGB32 with a pixel ratio of 1, so they can be compared through their
 * raw rows. mapa, guardar and resumen then work from the stored results and no longer touch the
 * window.
 */
#include "marco/repintadoQt.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstring>

namespace criaton {

void repintarPendiente() {
    // Un diseño pendiente puede pedir otro repintado; unas pocas vueltas bastan.
    for (int i = 0; i < 4; ++i)
        QCoreApplication::sendPostedEvents();
}

QImage imagenMostrada(QWidget& ventana) {
    QScreen* pantalla = ventana.screen() ? ventana.screen() : QGuiApplication::primaryScreen();
    const QPixmap p =
        pantalla->grabWindow(ventana.winId(), 0, 0, ventana.width(), ventana.height());
    QImage img = p.toImage().convertToFormat(QImage::Format_RGB32);
    // With a ratio of 1, painter coordinates equal image pixels; mapa relies on that when it fills
    // m.rect().
    img.setDevicePixelRatio(1);
    return img;
}

namespace {
QImage pintadoNuevo(QWidget& ventana) {
    QImage img = ventana.grab().toImage().convertToFormat(QImage::Format_RGB32);
    img.setDevicePixelRatio(1);
    return img;
}
// Las dos en RGB32 (alfa siempre 0xFF): se comparan fila a fila de golpe.
bool iguales(const QImage& a, const QImage& b) {
    // This must come first: the loop takes height and row width from a, and would read past the
    // end of a smaller b.
    if (a.size() != b.size()) return false;
    const auto bytes = static_cast<std::size_t>(a.width()) * 4;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), bytes) != 0) return false;
    return true;
}
} // namespace

ComparacionPintado compararPintado(QWidget& ventana) {
    repintarPendiente();
    ComparacionPintado c;
    c.mostrada = imagenMostrada(ventana);
    c.nueva = pintadoNuevo(ventana);
    if (iguales(c.mostrada, c.nueva)) return c;
    // repaint() paints at once instead of posting an event, so the next capture already has the
    // result. mostrada had to be taken earlier, or the leftovers would be gone.
    ventana.repaint();
    c.repintada = imagenMostrada(ventana);
    c.repintadaCoincide = iguales(c.repintada, c.nueva);
    if (c.mostrada.size() != c.nueva.size()) {
        // Pixels of different sizes can't be paired, so the whole fresh image counts as different:
        // 300×40 gives 12000.
        c.distintos = c.nueva.width() * c.nueva.height();
        c.zona = c.nueva.rect();
        return c;
    }
    // The box starts inverted, so the first differing pixel sets all four bounds.
    int x0 = c.nueva.width(), y0 = c.nueva.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < c.nueva.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(c.mostrada.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(c.nueva.constScanLine(y));
        for (int x = 0; x < c.nueva.width(); ++x) {
            // The mask ignores the top byte and compares only red, green and blue.
            if (((a[x] ^ b[x]) & 0xFFFFFF) == 0) continue;
            ++c.distintos;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = y;
        }
    }
    // QRect includes both corners: (10,20) and (12,21) give a 3×2 box.
    if (c.distintos > 0) c.zona = QRect(QPoint(x0, y0), QPoint(x1, y1));
    return c;
}

QImage ComparacionPintado::mapa() const {
    QImage m = mostrada.convertToFormat(QImage::Format_RGB32);
    {
        // The inner block ends the painter before scanLine writes to the same image.
        QPainter p(&m);
        p.fillRect(m.rect(), QColor(0, 0, 0, 160));
    }
    if (nueva.size() != mostrada.size()) return m;
    for (int y = 0; y < m.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(mostrada.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(nueva.constScanLine(y));
        auto* d = reinterpret_cast<QRgb*>(m.scanLine(y));
        for (int x = 0; x < m.width(); ++x)
            if (((a[x] ^ b[x]) & 0xFFFFFF) != 0) d[x] = qRgb(255, 0, 255);
    }
    return m;
}

bool ComparacionPintado::guardar(const QString& carpeta, const QString& nombre) const {
    QDir().mkpath(carpeta);
    const QString base = carpeta + QLatin1Char('/') + nombre;
    // The chain stops at the first image that can't be saved, so later ones are not written.
    return mostrada.save(base + QStringLiteral("-mostrada.png")) &&
           nueva.save(base + QStringLiteral("-nueva.png")) &&
           mapa().save(base + QStringLiteral("-diferencia.png")) &&
           (repintadaCoincide || repintada.save(base + QStringLiteral("-repintada.png")));
}

QString ComparacionPintado::resumen() const {
    if (coincide()) return QStringLiteral("iguales");
    return QStringLiteral("%1 píxeles distintos en %2,%3 %4×%5; %6")
        .arg(distintos)
        .arg(zona.x())
        .arg(zona.y())
        .arg(zona.width())
        .arg(zona.height())
        .arg(repintadaCoincide ? QStringLiteral("repintada entera sí coincide (restos)")
                               : QStringLiteral("ni repintada entera coincide"));
}

} // namespace criaton
