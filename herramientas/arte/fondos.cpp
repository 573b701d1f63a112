// Fondos animados: menú principal (atardecer) y campo de batalla (día).
#include "arte.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace arte {

namespace {

constexpr int W = 320, H = 180;
// Clouds advance one pixel per frame across W, and the shorter cycles of 32, 64 and 80 frames
// divide this number exactly. Change it alone and the animation jumps when it restarts.
constexpr int kCuadros = 320;  // las nubes dan la vuelta completa en 320 cuadros
constexpr int kRetardo = 15;

struct Img {
    std::vector<Color> px = std::vector<Color>(size_t(W * H), rgb(0));
    void p(int x, int y, Color c) {
        if (x >= 0 && y >= 0 && x < W && y < H) px[size_t(y * W + x)] = c;
    }
    Color en(int x, int y) const { return px[size_t(y * W + x)]; }
    QImage imagen() const {
        QImage img(W, H, QImage::Format_ARGB32);
        for (int y = 0; y < H; ++y) {
            auto* f = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < W; ++x) f[x] = px[size_t(y * W + x)];
        }
        return img;
    }
};

// Generador pseudoaleatorio fijo, para que todo salga igual cada vez.
struct Azar {
    uint32_t s;
    uint32_t sig() {
        // The sum wraps modulo 2^32, as the recurrence needs. The lowest bits of such a generator
        // repeat after a few steps, so the shift drops them.
        s = s * 1664525u + 1013904223u;
        return s >> 8;
    }
    // Both ends are included, and b must not be below a: entre(2, 4) takes the remainder by 3 and
    // gives 2, 3 or 4.
    int entre(int a, int b) { return a + int(sig() % uint32_t(b - a + 1)); }
};

// Degradado por bandas con una franja tramada entre cada par de colores.
void degradado(Img& im, int y0, int y1, const std::vector<Color>& cols) {
    const int n = int(cols.size());
    for (int y = y0; y < y1; ++y) {
        // Five colours over 76 rows make four bands of 19 rows, so row 38 gives t = 2 and starts
        // the third colour. As y stays below y1, the last colour appears only in the dithering. At
        // least two colours are needed.
        const float t = float(y - y0) / float(y1 - y0) * float(n - 1);
        int i = std::min(n - 2, int(t));
        float fr = t - float(i);
        for (int x = 0; x < W; ++x) {
            Color c;
            // A 19-row band gets 15 solid rows, 2 in a checkerboard and 2 where at most one pixel
            // in four keeps the upper colour.
            if (fr < 0.75f) c = cols[size_t(i)];
            else if (fr < 0.88f) c = ((x + y) % 2) ? cols[size_t(i)] : cols[size_t(i + 1)];
            else c = ((x % 2) == 0 && (y % 2) == 0) ? cols[size_t(i)] : cols[size_t(i + 1)];
            im.p(x, y, c);
        }
    }
}

// Perfil de colinas: suma de senos, periódica en el ancho.
float perfil(int x, float base, float a1, int k1, float a2, int k2, float fase) {
    const float t = 6.28318530718f * float(x) / float(W);
    // y grows downwards and the crest stays within a1 + a2 of base: 66 with 5 and 3 gives rows 58
    // to 74. k1 and k2 count whole waves, which is why both ends of the canvas match.
    return base + a1 * std::sin(float(k1) * t + fase) + a2 * std::sin(float(k2) * t + fase * 2.3f);
}

// Fills from the crest to the bottom of the canvas, covering what was painted there, so layers
// must go from far to near.
void colinas(Img& im, float base, float a1, int k1, float a2, int k2, float fase, Color c, Color borde) {
    for (int x = 0; x < W; ++x) {
        const int top = int(std::lround(perfil(x, base, a1, k1, a2, k2, fase)));
        for (int y = std::max(0, top); y < H; ++y) im.p(x, y, y == top ? borde : c);
    }
}

// Nube de píxeles: bolas con base plana y sombra inferior.
void nube(Img& im, float cx, float cy, int ancho, int semilla, Color luz, Color base, Color sombra, int ymax) {
    // The seed comes from semilla and not from the frame, so a cloud keeps its outline while it
    // moves.
    Azar a{uint32_t(semilla) * 2654435761u + 7u};
    struct B { float x, y, r; };
    std::vector<B> bolas;
    const int n = 3 + ancho / 12;
    for (int i = 0; i < n; ++i) {
        float t = float(i) / float(n - 1);
        float r = 4.0f + float(a.entre(0, 4)) + 4.0f * std::sin(3.14159f * t);
        // Radii run from 4 to 8 at the ends and up to 12 in the middle. With its centre half a
        // radius above cy, a ball rises 18 rows at most, inside the 20 scanned below; what hangs
        // under cy is cut to leave the flat base.
        bolas.push_back({cx - float(ancho) / 2.0f + t * float(ancho), cy - r * 0.5f, r});
    }
    const int x0 = int(cx) - ancho / 2 - 14, x1 = int(cx) + ancho / 2 + 14;
    for (int y = int(cy) - 20; y <= int(cy) + 2; ++y)
        for (int x = x0; x <= x1; ++x) {
            if (y > int(cy) || y > ymax) continue;
            bool dentro = false;
            float mejor = 1e9f;
            for (const B& b : bolas) {
                float dx = float(x) + 0.5f - b.x, dy = float(y) + 0.5f - b.y;
                float d = dx * dx + dy * dy - b.r * b.r;
                if (d <= 0.0f) dentro = true;
                // Takes the highest relative position over all the balls, even those that do not
                // contain the pixel; more than 0.55 radii above some centre counts as lit.
                mejor = std::min(mejor, dy / b.r);
            }
            if (!dentro) continue;
            Color c = base;
            if (y >= int(cy) - 2) c = sombra;
            else if (mejor < -0.55f) c = luz;
            // The remainder of a negative number is negative, hence the added W: x = -5 gives 315,
            // so what leaves one side enters by the other.
            const int xx = ((x % W) + W) % W;
            im.p(xx, y, c);
        }
}

}  // namespace

// Random values are drawn once, before the frame loop; inside it everything depends on f alone, so
// nothing flickers. Each frame starts from a new canvas and is painted from back to front.
Animacion fondoBatalla() {
    Animacion a;
    a.opaca = true;
    a.retardo = kRetardo;
    // Paleta del día.
    const std::vector<Color> cielo{rgb(0x4E9BE0), rgb(0x6AB0EA), rgb(0x8CC6F1), rgb(0xB3DDF6), rgb(0xD6EEF8)};
    const Color montLejos = rgb(0xA3C7D6), montLejosB = rgb(0xC2DCE4);
    const Color montCerca = rgb(0x7FB39A), montCercaB = rgb(0x9BC7A8);
    const std::vector<Color> pasto{rgb(0x8FCB62), rgb(0x7DBD55), rgb(0x6DAE4B), rgb(0x61A244), rgb(0x5A9840)};
    const Color brizna = rgb(0x4E8A38), briznaLuz = rgb(0xA8DA78);
    const Color tapa = rgb(0xB5E08A), tapaLuz = rgb(0xCDEBA3), tapaBorde = rgb(0x5E9A44);
    const Color tierra = rgb(0xA47A4C), tierraOsc = rgb(0x7A5634), tierraBorde = rgb(0x4A321E);
    const Color nubeLuz = rgb(0xFFFFFF), nubeBase = rgb(0xF1F7FB), nubeSombra = rgb(0xCFE2EE);

    // Hierbas fijas del campo (solo en la zona media, la franja baja queda en calma).
    struct Mata { int x, y, alto; };
    std::vector<Mata> matas;
    Azar az{12345u};
    for (int i = 0; i < 70; ++i) {
        Mata m{az.entre(0, W - 1), az.entre(84, 132), az.entre(2, 4)};
        // Fuera de las plataformas.
        float dx1 = float(m.x - 226) / 40.0f, dy1 = float(m.y - 92) / 14.0f;
        // Both ellipses are the platforms painted below with 6 pixels more in each radius, 52 × 16
        // against 46 × 10. Move or resize them together.
        float dx2 = float(m.x - 106) / 52.0f, dy2 = float(m.y - 164) / 16.0f;
        // A tuft on a platform is dropped, not retried, so fewer than 70 may remain. Its three
        // numbers are already drawn, so the test does not shift the sequence.
        if (dx1 * dx1 + dy1 * dy1 < 1.0f || dx2 * dx2 + dy2 * dy2 < 1.0f) continue;
        matas.push_back(m);
    }
    struct Nube { float x, y; int ancho, semilla; int vel; };
    const Nube nubes[] = {{40, 26, 44, 1, 1}, {150, 16, 30, 2, 1}, {250, 34, 52, 3, 1}, {95, 44, 24, 4, 1}, {205, 50, 20, 5, 1}};

    // Joins two ellipses of equal size: the grass top and, 5 rows lower, the earth side, of which
    // only the part from cy down counts. The scan goes 6 rows past the top ellipse to reach it.
    auto plataforma = [&](Img& im, float cx, float cy, float rx, float ry) {
        // Lado de tierra.
        for (int y = int(cy - ry) - 1; y <= int(cy + ry) + 6; ++y)
            for (int x = int(cx - rx) - 1; x <= int(cx + rx) + 1; ++x) {
                float u = (float(x) + 0.5f - cx) / rx;
                float v1 = (float(y) + 0.5f - cy) / ry;
                float v2 = (float(y) + 0.5f - cy - 5.0f) / ry;
                bool arriba = u * u + v1 * v1 <= 1.0f;
                bool abajo = u * u + v2 * v2 <= 1.0f && float(y) + 0.5f >= cy;
                if (!arriba && !abajo) continue;
                Color c;
                if (arriba) {
                    float uu = (float(x) + 0.5f - cx) / (rx - 1.5f), vv = (float(y) + 0.5f - cy) / (ry - 1.0f);
                    bool borde = uu * uu + vv * vv > 1.0f;
                    float hl = (float(x) + 0.5f - (cx - rx * 0.3f)) / (rx * 0.45f);
                    float hv = (float(y) + 0.5f - (cy - ry * 0.35f)) / (ry * 0.4f);
                    c = borde ? tapaBorde : (hl * hl + hv * hv < 1.0f ? tapaLuz : tapa);
                } else {
                    float uu = (float(x) + 0.5f - cx) / (rx - 1.0f), vv = (float(y) + 0.5f - cy - 5.0f) / (ry - 1.0f);
                    bool borde = uu * uu + vv * vv > 1.0f;
                    c = borde ? tierraBorde : (u > 0.35f ? tierraOsc : tierra);
                }
                im.p(x, y, c);
            }
    };

    for (int f = 0; f < kCuadros; ++f) {
        Img im;
        degradado(im, 0, 76, cielo);
        for (const Nube& n : nubes) {
            // The cloud that starts at 250 reaches x = 0 in frame 70 and 249 in the last one, a
            // single step before its starting point.
            float x = std::fmod(n.x + float(f * n.vel), float(W));
            nube(im, x, n.y, n.ancho, n.semilla, nubeLuz, nubeBase, nubeSombra, 74);
            nube(im, x - float(W), n.y, n.ancho, n.semilla, nubeLuz, nubeBase, nubeSombra, 74);
        }
        // Crests fall on rows 58 to 74 here and 69 to 79 in the near layer, so no gap shows
        // between the sky, painted up to row 75, and the meadow, which starts at 80.
        colinas(im, 66.0f, 5.0f, 2, 3.0f, 5, 0.7f, montLejos, montLejosB);
        colinas(im, 74.0f, 3.0f, 3, 2.0f, 7, 2.1f, montCerca, montCercaB);
        degradado(im, 80, 180, pasto);
        // Borde del prado.
        for (int x = 0; x < W; ++x) im.p(x, 80, pasto[0]);
        // Matas que ondean con el viento (ola que recorre el campo).
        for (const Mata& m : matas) {
            // Each tuft swings ten times in 320 frames, which closes the loop. The m.x term delays
            // it by its position, so the wave runs right at 5 pixels per frame.
            const float ola = std::sin(6.28318530718f * (float(f) / 32.0f - float(m.x) / 160.0f));
            const int lado = ola > 0.45f ? 1 : (ola < -0.45f ? -1 : 0);
            for (int k = 0; k < m.alto; ++k)
                im.p(m.x + (k == m.alto - 1 ? lado : 0), m.y - k, k == m.alto - 1 ? briznaLuz : brizna);
            im.p(m.x - 1, m.y, brizna);
            im.p(m.x - 2 + lado, m.y - 1, brizna);
            im.p(m.x + 1, m.y, brizna);
            im.p(m.x + 2 + lado, m.y - 1, brizna);
        }
        // Plataformas: la del rival y la del jugador.
        plataforma(im, 226.0f, 89.0f, 34.0f, 8.0f);
        plataforma(im, 106.0f, 162.0f, 46.0f, 10.0f);
        a.cuadros.push_back(im.imagen());
    }
    return a;
}

Animacion fondoPrincipal() {
    Animacion a;
    a.opaca = true;
    a.retardo = kRetardo;
    const std::vector<Color> cielo{rgb(0x1B1846), rgb(0x2A2060), rgb(0x43307A), rgb(0x6E3C88), rgb(0xA24E8C),
                                   rgb(0xD46A84), rgb(0xF0956E)};
    const Color m1 = rgb(0x6B4A8C), m1b = rgb(0x8A5E9E);
    const Color m2 = rgb(0x47336E), m2b = rgb(0x5C4284);
    const Color m3 = rgb(0x2C2250), m3b = rgb(0x3B2D63);
    const Color m4 = rgb(0x1A1535), m4b = rgb(0x262048);
    const Color estrella = rgb(0xFFF6D8), estrellaTenue = rgb(0x9C8FD0);
    const Color luciernaga = rgb(0xFFE98A), luciernagaHalo = rgb(0xB0894A);
    const Color nubeLuz = rgb(0xF7B1A0), nubeBase = rgb(0xD98A98), nubeSombra = rgb(0xA8628E);
    const Color luna = rgb(0xFFF1C8), lunaSombra = rgb(0xE8CFA0);

    struct Estrella { int x, y, fase, periodo; };
    std::vector<Estrella> estrellas;
    Azar az{777u};
    // Phases from 0 to 63 spread out the twinkling, and periods of 32 and 64 both fit a whole
    // number of times in the loop.
    for (int i = 0; i < 60; ++i)
        estrellas.push_back({az.entre(0, W - 1), az.entre(2, 74), az.entre(0, 63), az.entre(0, 1) ? 32 : 64});
    struct Luz { int x, y, fase; };
    std::vector<Luz> luces;
    for (int i = 0; i < 14; ++i) luces.push_back({az.entre(8, W - 8), az.entre(130, 172), az.entre(0, 79)});
    struct Nube { float x, y; int ancho, semilla; };
    const Nube nubes[] = {{30, 92, 56, 11}, {190, 84, 40, 12}, {120, 100, 34, 13}, {270, 98, 48, 14}};

    for (int f = 0; f < kCuadros; ++f) {
        Img im;
        degradado(im, 0, 124, cielo);
        // Estrellas que titilan (más arriba, más estrellas).
        for (const Estrella& e : estrellas) {
            const int t = (f + e.fase) % e.periodo;
            // Bright for an eighth of the cycle, 4 frames of 32 or 8 of 64; the cross of rays
            // lasts only the frame where t is 1.
            const bool fuerte = t < e.periodo / 8;
            im.p(e.x, e.y, fuerte ? estrella : estrellaTenue);
            if (fuerte && t == 1) {
                im.p(e.x - 1, e.y, estrellaTenue);
                im.p(e.x + 1, e.y, estrellaTenue);
                im.p(e.x, e.y - 1, estrellaTenue);
                im.p(e.x, e.y + 1, estrellaTenue);
            }
        }
        // Luna grande a la izquierda.
        for (int y = 14; y <= 46; ++y)
            for (int x = 24; x <= 58; ++x) {
                float dx = float(x) + 0.5f - 40.0f, dy = float(y) + 0.5f - 30.0f;
                if (dx * dx + dy * dy > 14.0f * 14.0f) continue;
                float dx2 = dx + 5.0f, dy2 = dy - 3.0f;
                bool mancha = (dx2 * dx2 + dy2 * dy2 < 9.0f) || ((dx - 5) * (dx - 5) + (dy + 5) * (dy + 5) < 5.0f);
                im.p(x, y, mancha || dx + dy > 14.0f ? lunaSombra : luna);
            }
        for (const Nube& n : nubes) {
            float x = std::fmod(n.x + float(f), float(W));
            nube(im, x, n.y, n.ancho, n.semilla, nubeLuz, nubeBase, nubeSombra, 120);
            nube(im, x - float(W), n.y, n.ancho, n.semilla, nubeLuz, nubeBase, nubeSombra, 120);
        }
        // This layer's crest goes no lower than row 119, and the sky reaches row 123, so no black
        // shows between them. The layers that follow sit lower and darker.
        colinas(im, 104.0f, 10.0f, 2, 5.0f, 5, 0.4f, m1, m1b);
        colinas(im, 118.0f, 8.0f, 3, 4.0f, 7, 1.9f, m2, m2b);
        colinas(im, 134.0f, 6.0f, 2, 3.0f, 9, 3.3f, m3, m3b);
        colinas(im, 152.0f, 5.0f, 3, 2.0f, 11, 5.1f, m4, m4b);
        // Luciérnagas que suben despacio y se apagan.
        for (const Luz& l : luces) {
            // Visible for 64 frames and hidden for 16. The firefly climbs 15 rows, and its jump
            // back to l.y happens while it is hidden.
            const int t = (f + l.fase) % 80;
            if (t >= 64) continue;
            const int y = l.y - t / 4;
            const int x = l.x + int(std::lround(2.0f * std::sin(6.28318530718f * float(t) / 32.0f)));
            im.p(x, y, luciernaga);
            if (t % 16 < 8) {
                im.p(x - 1, y, luciernagaHalo);
                im.p(x + 1, y, luciernagaHalo);
                im.p(x, y - 1, luciernagaHalo);
                im.p(x, y + 1, luciernagaHalo);
            }
        }
        a.cuadros.push_back(im.imagen());
    }
    return a;
}

}  // namespace arte
