/*
 * Paints the small pieces that the creature drawings share straight onto the Lienzo they receive,
 * so a later call goes over an earlier one. parpadeo turns the frame number into the closing stage
 * that ojos passes to ojo for both eyes, and rayo builds its broken path from linea strokes.
 * Nothing is kept between calls: the result depends on the arguments and on what the canvas
 * already holds.
 */
#include "comun.h"

#include <cstdlib>
#include <utility>

namespace arte {

int parpadeo(int f) {
    // Frames 17, 18 and 19 give 1, 2, 1: one blink per 24-frame loop. There is no wrap here, so f
    // must already lie within the loop.
    if (f == 18) return 2;
    if (f == 17 || f == 19) return 1;
    return 0;
}

void ojo(Lienzo& L, int x, int y, Ojo tipo, int cierre, Color iris, bool derecho) {
    const std::string k = "kwi";
    const std::vector<Color> c{kTinta, kBlanco, iris};
    switch (tipo) {
    case Ojo::Grande:
        // The empty upper rows keep y fixed while the lid line falls to the lower part of the eye.
        // The open stamp passes false so both eyes carry the highlight on the same side.
        if (cierre == 2) L.sello(x, y, {".....", ".....", ".....", "k...k", ".kkk."}, k, c, derecho);
        else if (cierre == 1) L.sello(x, y, {".....", ".....", "kkkkk", "kwkkk", ".kik."}, k, c, derecho);
        else L.sello(x, y, {".kkk.", "kwwkk", "kwkkk", "kkkkk", "kkiik", ".kkk."}, k, c, false);
        break;
    case Ojo::Pequeno:
        if (cierre == 2) L.sello(x, y, {"...", "...", "kkk"}, k, c, derecho);
        else if (cierre == 1) L.sello(x, y, {"...", "kkk", "kik"}, k, c, derecho);
        else L.sello(x, y, {".k.", "kwk", "kik", ".k."}, k, c, false);
        break;
    case Ojo::Feroz:
        // Ceja inclinada hacia el centro.
        if (cierre == 2) L.sello(x, y, {"kk...", "..kkk", ".....", "kkkkk"}, k, c, derecho);
        else if (cierre == 1) L.sello(x, y, {"kk...", "..kkk", "kkkkk", "kwkik"}, k, c, derecho);
        else L.sello(x, y, {"kk...", "..kkk", "kwwkk", "kwkkk", "kkiik", ".kkk."}, k, c, derecho);
        break;
    case Ojo::Brillante:
        // Ojo luminoso sin pupila: 'i' es el color del brillo.
        if (cierre == 2) L.sello(x, y, {"....", "....", "kkkk"}, k, c, derecho);
        else if (cierre == 1) L.sello(x, y, {"....", "kkkk", "kiik", ".kk."}, k, c, derecho);
        else L.sello(x, y, {"kk..", "kiik", "kwik", ".kk."}, k, c, derecho);
        break;
    case Ojo::Sereno:
        // Ojos en arco, tranquilos.
        L.sello(x, y, {".....", ".kkk.", "k...k", "....."}, k, c, derecho);
        break;
    }
}

void ojos(Lienzo& L, int x, int y, Ojo tipo, int cierre, Color iris) {
    // Must match the stamp widths in ojo or the pair loses its symmetry. Grande at x = 22 fills
    // columns 22..26, and the right eye starts at 64 - 22 - 5 = 37, filling 37..41.
    int ancho = (tipo == Ojo::Pequeno) ? 3 : (tipo == Ojo::Brillante ? 4 : 5);
    ojo(L, x, y, tipo, cierre, iris, false);
    ojo(L, 64 - x - ancho, y, tipo, cierre, iris, true);
}

void boca(Lienzo& L, int x, int y, Color c, bool abierta, Color lengua) {
    if (abierta) {
        L.sello(x - 2, y, {"kkkkk", "kllk.", ".kk.."}, "kl", {c, lengua});
    } else {
        L.sello(x - 2, y, {"k...k", ".kkk."}, "k", {c});
    }
}

void linea(Lienzo& L, int x0, int y0, int x1, int y1, Color c) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        L.pixel(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        // Both tests use the same e2, so one pass may step in x and y together, giving a diagonal
        // move.
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void rayo(Lienzo& L, int x0, int y0, int x1, int y1, int semilla, Color c, Color borde) {
    const int tramos = 4;
    std::vector<std::pair<int, int>> pts{{x0, y0}};
    for (int i = 1; i < tramos; ++i) {
        int desv = ((semilla * 7 + i * 5) % 5) - 2;
        int x = x0 + (x1 - x0) * i / tramos + (y1 != y0 ? desv : 0);
        int y = y0 + (y1 - y0) * i / tramos + (x1 != x0 ? desv : 0);
        pts.emplace_back(x, y);
    }
    pts.emplace_back(x1, y1);
    if (borde) {
        // The edge goes one row above and below the path, before the centre line, which then stays
        // whole at the joints. A zero borde skips it.
        for (size_t i = 1; i < pts.size(); ++i) {
            linea(L, pts[i - 1].first, pts[i - 1].second + 1, pts[i].first, pts[i].second + 1, borde);
            linea(L, pts[i - 1].first, pts[i - 1].second - 1, pts[i].first, pts[i].second - 1, borde);
        }
    }
    for (size_t i = 1; i < pts.size(); ++i) linea(L, pts[i - 1].first, pts[i - 1].second, pts[i].first, pts[i].second, c);
}

void burbuja(Lienzo& L, int x, int y, int r, Color borde, Color brillo) {
    Mascara m = L.mascara();
    m.circulo(float(x) + 0.5f, float(y) + 0.5f, float(r) + 0.5f);
    Mascara d = L.mascara();
    d.circulo(float(x) + 0.5f, float(y) + 0.5f, float(r) - 0.5f);
    // Subtracting the smaller disc leaves a ring about one pixel wide, so the background shows
    // through the bubble.
    m.restar(d);
    L.plano(m, borde);
    if (r >= 2) L.pixel(x - r / 2, y - r / 2, brillo);
}

void destello(Lienzo& L, int x, int y, int tam, Color c, Color centro) {
    for (int i = 1; i <= tam; ++i) {
        L.pixel(x + i, y, c);
        L.pixel(x - i, y, c);
        L.pixel(x, y + i, c);
        L.pixel(x, y - i, c);
    }
    L.pixel(x, y, centro);
}

}  // namespace arte
