#include "marco/textoContorno.h"

#include "marco/accesible.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace criaton {

TextoContorno::TextoContorno(const QFont& fuente, int grosorContorno, Qt::Alignment alineacion,
                             QWidget* padre)
    : QWidget(padre), fuente_(fuente), grosor_(grosorContorno), alineacion_(alineacion) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    accesible::fijarRol(this, QAccessible::StaticText);
}

void TextoContorno::fijarTramos(std::vector<Tramo> tramos, const QString& nombreAccesible) {
    if (tramos == tramos_ && nombreAccesible.isEmpty()) return;
    const bool iguales = tramos == tramos_;
    tramos_ = std::move(tramos);
    // Un lector lo lee en una línea, o con el nombre dado si el texto no basta; el cambio se le
    // avisa sólo si se ve.
    accesible::nombrar(this, nombreAccesible.isEmpty()
                                 ? texto().replace(QLatin1Char('\n'), QLatin1Char(' '))
                                 : nombreAccesible);
    if (iguales) return;
    cache_.soltar();
    updateGeometry();
    update();
}

QString TextoContorno::texto() const {
    QString t;
    for (const auto& tr : tramos_)
        t += tr.texto;
    return t;
}

std::vector<std::vector<TextoContorno::Tramo>> TextoContorno::lineas() const {
    std::vector<std::vector<Tramo>> ls(1);
    for (const auto& tr : tramos_) {
        const QStringList partes = tr.texto.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < partes.size(); ++i) {
            if (i > 0) ls.emplace_back();
            if (!partes[i].isEmpty()) ls.back().push_back({partes[i], tr.color});
        }
    }
    return ls;
}

int TextoContorno::pasoLinea(const QFontMetrics& fm) const {
    // La fuente pixelada no deja aire entre líneas: sin más, el trazo de abajo de una línea
    // pisaría el de arriba de la siguiente. Se separan los dos trazos y, entre ellos, otro
    // tanto de fondo.
    return fm.lineSpacing() + 2 * grosor_;
}

QSize TextoContorno::sizeHint() const {
    const QFontMetrics fm(fuente_);
    int ancho = 0;
    const auto ls = lineas();
    for (const auto& l : ls) {
        int a = 0;
        for (const auto& tr : l)
            a += fm.horizontalAdvance(tr.texto);
        ancho = std::max(ancho, a);
    }
    const int alto = fm.height() + static_cast<int>(ls.size() - 1) * pasoLinea(fm);
    return {ancho + 2 * margen(), alto + 2 * margen()};
}

void TextoContorno::resizeEvent(QResizeEvent*) {
    cache_.soltar();
}

void TextoContorno::pintarEn(QPainter& p) const {
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm(fuente_);
    const auto ls = lineas();
    // Trazado de cada tramo en su sitio.
    std::vector<std::pair<QPainterPath, QColor>> trazos;
    double y = margen() + fm.ascent();
    for (const auto& l : ls) {
        int anchoLinea = 0;
        for (const auto& tr : l)
            anchoLinea += fm.horizontalAdvance(tr.texto);
        double x = margen();
        if (alineacion_ & Qt::AlignHCenter)
            x = (width() - anchoLinea) / 2.0;
        else if (alineacion_ & Qt::AlignRight)
            x = width() - margen() - anchoLinea;
        for (const auto& tr : l) {
            QPainterPath camino;
            camino.addText(x, y, fuente_, tr.texto);
            trazos.emplace_back(std::move(camino), tr.color);
            x += fm.horizontalAdvance(tr.texto);
        }
        y += pasoLinea(fm);
    }
    // Todo el contorno primero, para que ningún trazo tape el relleno de su vecino.
    const QPen contorno(Qt::white, grosor_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    for (const auto& [camino, color] : trazos)
        p.strokePath(camino, contorno);
    for (const auto& [camino, color] : trazos)
        p.fillPath(camino, color);
}

void TextoContorno::paintEvent(QPaintEvent* e) {
    // El fondo animado de debajo obliga a repintar en cada fotograma: se pinta una vez en
    // una imagen y luego sólo se copia.
    cache_.pintar(*this, e->region(), 0, [this](QPainter& p) { pintarEn(p); });
}

void TextoContorno::hideEvent(QHideEvent* e) {
    // Cubierta, la pantalla no retiene el dibujo en caché.
    cache_.soltar();
    QWidget::hideEvent(e);
}

} // namespace criaton
