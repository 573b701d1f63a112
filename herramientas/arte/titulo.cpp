// Logotipo "CRIATON": letras de píxel gruesas con degradado, contorno y sombra.
#include "arte.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace arte {

namespace {

// Cada letra en celdas de 3 × 3 píxeles.
const std::vector<std::vector<std::string>>& letras() {
    // Built on the first call and shared after that. Each letter needs eight rows of equal length:
    // the drawing loop reads rows 0 to 7, and the first row alone sets the letter's width.
    static const std::vector<std::vector<std::string>> l{
        {"..#####", ".######", "##.....", "##.....", "##.....", "##.....", ".######", "..#####"},  // C
        {"######.", "#######", "##...##", "##...##", "######.", "#####..", "##.###.", "##..###"},  // R
        {"######", "######", "..##..", "..##..", "..##..", "..##..", "######", "######"},          // I
        {"..###..", ".#####.", "##...##", "##...##", "#######", "#######", "##...##", "##...##"},  // A
        {"#######", "#######", "..###..", "..###..", "..###..", "..###..", "..###..", "..###.."},  // T
        {".#####.", "#######", "##...##", "##...##", "##...##", "##...##", "#######", ".#####."},  // O
        {"##...##", "###..##", "####.##", "#######", "##.####", "##..###", "##...##", "##...##"},  // N
    };
    return l;
}

}  // namespace

// Stamps the letters into a mask, then colours in two passes: shadow and outline first, the fill
// over them.
QImage titulo() {
    constexpr int celda = 3, hueco = 4, margen = 4;
    int ancho = 0;
    for (const auto& l : letras()) ancho += int(l[0].size()) * celda + hueco;
    // The last letter has no gap after it: 48 cells × 3 + 6 gaps × 4 = 168.
    ancho -= hueco;
    // The extra 2 and 3 pixels match the shadow's shift right and down, so it isn't cut off.
    const int W = ancho + 2 * margen + 2, H = 8 * celda + 2 * margen + 3;
    std::vector<uint8_t> m(size_t(W * H), 0);
    int x0 = margen;
    for (const auto& l : letras()) {
        for (int fy = 0; fy < 8; ++fy)
            for (int fx = 0; fx < int(l[size_t(fy)].size()); ++fx)
                if (l[size_t(fy)][size_t(fx)] == '#')
                    for (int dy = 0; dy < celda; ++dy)
                        for (int dx = 0; dx < celda; ++dx)
                            m[size_t((margen + fy * celda + dy) * W + x0 + fx * celda + dx)] = 1;
        x0 += int(l[0].size()) * celda + hueco;
    }
    // Neighbour lookups run past the image edges; those points count as empty, and the bounds are
    // tested before the mask is indexed.
    auto en = [&](int x, int y) { return x >= 0 && y >= 0 && x < W && y < H && m[size_t(y * W + x)]; };
    // Relleno: degradado de amarillo a naranja con brillo arriba y borde interior.
    const Color banda[] = {rgb(0xFFF6B0), rgb(0xFFE45C), rgb(0xFFD23F), rgb(0xFFB52E), rgb(0xFF9800), rgb(0xF57C00)};
    const Color interior = rgb(0xC2410C), contorno = rgb(0x1B1440), sombra = rgb(0x0B0820), brillo = rgb(0xFFFFFF);
    QImage img(W, H, QImage::Format_ARGB32);
    // QImage starts with uninitialised pixels; zero makes the background transparent.
    img.fill(0);
    auto p = [&](int x, int y, Color c) { img.setPixel(x, y, c); };
    // Sombra desplazada y contorno de dos píxeles.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            bool cerca = false, sombraP = false;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    // Drops only the four (±2, ±2) corners, which rounds the outline.
                    if (std::abs(dx) + std::abs(dy) > 3) continue;
                    if (en(x + dx, y + dy)) cerca = true;
                    if (en(x + dx - 2, y + dy - 3)) sombraP = true;
                }
            if (sombraP) p(x, y, sombra);
            // Painted after the shadow so the outline wins where they overlap.
            if (cerca) p(x, y, contorno);
        }
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (!en(x, y)) continue;
            // Six bands over 24 rows, four pixels each: y = 4 gives 0, y = 27 gives 5.
            const int fila = (y - margen) * 6 / (8 * celda);
            Color c = banda[std::min(5, std::max(0, fila))];
            // Right and bottom edges are tested first, so a top-right corner pixel comes out dark,
            // not bright.
            if (!en(x + 1, y) || !en(x, y + 1)) c = interior;
            else if (!en(x, y - 1) || !en(x - 1, y)) c = (fila < 3) ? brillo : banda[0];
            p(x, y, c);
        }
    return img;
}

}  // namespace arte
