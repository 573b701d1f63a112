#pragma once
// Lo que enseña de verdad una ventana: su backing store (el mismo que se vuelca a la pantalla)
// y medidas sobre esos píxeles: contraste de un texto con lo que lo rodea, anillos de foco.

#include <QColor>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace criaton::prueba {

// Píxeles de la ventana de `w` tras pintar lo pendiente.
inline QImage pixelesVentana(QWidget& w) {
    QCoreApplication::processEvents();
    QWidget* ventana = w.window();
    return QGuiApplication::primaryScreen()
        ->grabWindow(ventana->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Rectángulo de `w` en coordenadas de su ventana.
inline QRect enVentana(const QWidget& w, QRect r) {
    return r.translated(w.mapTo(w.window(), QPoint()));
}

inline bool parecido(QColor a, QColor b, int tolerancia) {
    return std::abs(a.red() - b.red()) <= tolerancia &&
           std::abs(a.green() - b.green()) <= tolerancia &&
           std::abs(a.blue() - b.blue()) <= tolerancia;
}

// Luminancia relativa y razón de contraste como las definen las pautas de accesibilidad.
inline double luminancia(QColor c) {
    auto canal = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal(c.red()) + 0.7152 * canal(c.green()) + 0.0722 * canal(c.blue());
}
inline double contraste(QColor a, QColor b) {
    const double la = luminancia(a), lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Contraste de un texto de color `relleno` con lo que lo rodea, dentro de `zona`: los píxeles
// del relleno son los de ese color; el entorno, los que están a `distancia` píxeles de alguno
// (lo primero que ve el ojo junto al trazo de la letra, sin los bordes suavizados). Da la
// mediana del contraste de cada píxel del entorno con el relleno; 0 si no hay texto.
inline double contrasteTexto(const QImage& img, QRect zona, QColor relleno, int distancia = 2) {
    zona &= img.rect();
    const int an = zona.width(), al = zona.height();
    std::vector<char> letra(static_cast<std::size_t>(an * al), 0);
    auto idx = [an](int x, int y) { return static_cast<std::size_t>(y * an + x); };
    for (int y = 0; y < al; ++y)
        for (int x = 0; x < an; ++x)
            letra[idx(x, y)] = parecido(img.pixelColor(zona.x() + x, zona.y() + y), relleno, 6);
    std::vector<double> valores;
    for (int y = 0; y < al; ++y)
        for (int x = 0; x < an; ++x) {
            if (letra[idx(x, y)]) continue;
            // ¿Hay relleno a exactamente `distancia` (y nada más cerca)?
            bool cerca = false, junto = false;
            for (int dy = -distancia; dy <= distancia && !junto; ++dy)
                for (int dx = -distancia; dx <= distancia; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= an || ny >= al || !letra[idx(nx, ny)]) continue;
                    if (std::max(std::abs(dx), std::abs(dy)) < distancia) {
                        junto = true;
                        break;
                    }
                    cerca = true;
                }
            if (cerca && !junto)
                valores.push_back(contraste(img.pixelColor(zona.x() + x, zona.y() + y), relleno));
        }
    if (valores.empty()) return 0;
    std::nth_element(valores.begin(),
                     valores.begin() + static_cast<std::ptrdiff_t>(valores.size() / 2),
                     valores.end());
    return valores[valores.size() / 2];
}

// Filas de `zona` con algún píxel de color `c`.
inline std::vector<int> filasConColor(const QImage& img, QRect zona, QColor c, int tolerancia = 6) {
    std::vector<int> filas;
    zona &= img.rect();
    for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x)
            if (parecido(img.pixelColor(x, y), c, tolerancia)) {
                filas.push_back(y);
                break;
            }
    return filas;
}

// Píxeles de color `c` en una fila horizontal de `w` (coordenadas de `w`), de `x0` a `x1`.
inline int pixelesEnFila(const QImage& img, const QWidget& w, int y, int x0, int x1, QColor c,
                         int tolerancia) {
    const QPoint o = w.mapTo(w.window(), QPoint());
    int n = 0;
    for (int x = x0; x <= x1; ++x)
        if (parecido(img.pixelColor(o.x() + x, o.y() + y), c, tolerancia)) ++n;
    return n;
}

} // namespace criaton::prueba
