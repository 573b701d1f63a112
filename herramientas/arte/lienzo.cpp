/*
 * Rasterises shapes into pixel masks and paints them on an ARGB canvas with shaded colour ramps.
 * Shapes defined by a point test go through rellenar, and the drawing methods return the mask
 * itself so that calls can be chained and accumulate. Lienzo then lays contour, flat colour or
 * simulated volume over what is already painted and exports a QImage. Both classes add ox and oy
 * to drawing coordinates, so masks must share the size and offsets of the canvas and of the masks
 * they are combined with; mascara() creates one that fits.
 */
#include "lienzo.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace arte {

namespace {

// Turns hue h towards destino by at most paso degrees, taking the shorter way round the circle.
// From 350 to 55 with paso 10, d goes from -295 to 65, is limited to 10, and the result 360 wraps
// to 0.
float acercarTono(float h, float destino, float paso) {
    float d = destino - h;
    while (d > 180.0f) d -= 360.0f;
    while (d < -180.0f) d += 360.0f;
    float m = std::clamp(d, -paso, paso);
    float r = h + m;
    while (r < 0.0f) r += 360.0f;
    while (r >= 360.0f) r -= 360.0f;
    return r;
}

// Takes hue in degrees, while Qt expects 0 to 1. Saturation and lightness are clamped because a
// ramp formula with a high contraste can leave the range.
Color desdeHsl(float h, float s, float l) {
    QColor c = QColor::fromHslF(h / 360.0f, std::clamp(s, 0.0f, 1.0f), std::clamp(l, 0.0f, 1.0f));
    return rgb(static_cast<uint32_t>(c.rgb()) & 0xFFFFFFu);
}

}  // namespace

Rampa rampaDe(uint32_t hex, float contraste) {
    QColor c = QColor::fromRgb(static_cast<QRgb>(0xFF000000u | hex));
    // Qt reports hue -1 for greys; they are treated as hue 0.
    float h = std::max(0.0f, c.hslHueF()) * 360.0f;
    float s = c.hslSaturationF();
    float l = c.lightnessF();
    Rampa r{};
    r.base = rgb(hex);
    // Light tones close part of the gap to white, so they cannot pass it at normal contrast: l =
    // 0.5 gives 0.69 here and 0.86 for brillo, which ignores contraste.
    r.luz = desdeHsl(acercarTono(h, 55.0f, 10.0f), s * 0.92f, l + (1.0f - l) * 0.38f * contraste);
    r.brillo = desdeHsl(acercarTono(h, 55.0f, 16.0f), s * 0.7f, l + (1.0f - l) * 0.72f);
    // The added 0.05 tints even pure greys. The shadow scales lightness down, from 0.5 to 0.34 at
    // contrast 1.
    r.sombra = desdeHsl(acercarTono(h, 255.0f, 14.0f), std::min(1.0f, s * 1.05f + 0.05f),
                        l * (1.0f - 0.32f * contraste));
    // The cap keeps contours dark for pale colours too: l = 0.5 gives 0.15, but l = 0.8 would give
    // 0.24 and is held at 0.16.
    r.contorno = desdeHsl(acercarTono(h, 255.0f, 26.0f), std::min(1.0f, s * 0.8f + 0.15f),
                          std::min(0.16f, l * 0.3f));
    return r;
}

// --- Máscara ---

Mascara::Mascara(int ancho, int alto, int ox, int oy)
    : w_(ancho), h_(alto), ox_(ox), oy_(oy), px_(static_cast<size_t>(ancho * alto), 0) {}

// Sets the pixels whose centre passes dentro and never clears one, so successive shapes unite. The
// box is in drawing coordinates and only limits the search; it must enclose the shape or parts are
// cut off. A box wholly off the grid leaves the loops empty.
template <class F>
void Mascara::rellenar(F dentro, float x0, float y0, float x1, float y1) {
    int ax = std::max(0, static_cast<int>(std::floor(x0)) + ox_ - 1);
    int ay = std::max(0, static_cast<int>(std::floor(y0)) + oy_ - 1);
    int bx = std::min(w_ - 1, static_cast<int>(std::ceil(x1)) + ox_ + 1);
    int by = std::min(h_ - 1, static_cast<int>(std::ceil(y1)) + oy_ + 1);
    for (int y = ay; y <= by; ++y)
        for (int x = ax; x <= bx; ++x) {
            // Back from grid column to drawing coordinate, at the pixel centre: column 10 with ox_
            // = 2 tests 8.5.
            float px = static_cast<float>(x - ox_) + 0.5f;
            float py = static_cast<float>(y - oy_) + 0.5f;
            if (dentro(px, py)) px_[static_cast<size_t>(y * w_ + x)] = 1;
        }
}

// A zero radius makes the division yield infinity or NaN, the test fails and nothing is drawn.
Mascara& Mascara::elipse(float cx, float cy, float rx, float ry) {
    rellenar(
        [&](float x, float y) {
            float u = (x - cx) / rx, v = (y - cy) / ry;
            return u * u + v * v <= 1.0f;
        },
        cx - rx, cy - ry, cx + rx, cy + ry);
    return *this;
}

// Uses the even-odd rule: c flips at each edge crossed by a ray going right, so areas that overlap
// twice become holes. The outline closes itself, as j starts at the last point. Fewer than three
// points leave the mask as it was.
Mascara& Mascara::poligono(const std::vector<QPointF>& pts) {
    if (pts.size() < 3) return *this;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& p : pts) {
        x0 = std::min(x0, float(p.x()));
        y0 = std::min(y0, float(p.y()));
        x1 = std::max(x1, float(p.x()));
        y1 = std::max(y1, float(p.y()));
    }
    rellenar(
        [&](float x, float y) {
            bool c = false;
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                float xi = float(pts[i].x()), yi = float(pts[i].y());
                float xj = float(pts[j].x()), yj = float(pts[j].y());
                // The first condition rejects horizontal edges, so yj - yi is not zero when the
                // division runs.
                if (((yi > y) != (yj > y)) && (x < (xj - xi) * (y - yi) / (yj - yi) + xi)) c = !c;
            }
            return c;
        },
        x0, y0, x1, y1);
    return *this;
}

// Measures the distance to the nearest point of the segment, with t clamped to its ends, which
// rounds both tips. When the ends coincide t stays 0 and the result is a disc of radius r.
Mascara& Mascara::capsula(float x0, float y0, float x1, float y1, float r) {
    float dx = x1 - x0, dy = y1 - y0;
    float l2 = dx * dx + dy * dy;
    rellenar(
        [&](float x, float y) {
            float t = l2 > 0.0f ? std::clamp(((x - x0) * dx + (y - y0) * dy) / l2, 0.0f, 1.0f) : 0.0f;
            float ex = x0 + t * dx - x, ey = y0 + t * dy - y;
            return ex * ex + ey * ey <= r * r;
        },
        std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r);
    return *this;
}

// t is the position along the axis, 0 to 1, and d the distance to its line; each profile limits d
// as a function of t. With w = 4, Cuerno allows 3 at t = 0.25. A zero-length axis returns early
// because both values divide by it.
Mascara& Mascara::huso(float x0, float y0, float x1, float y1, float w, Perfil p) {
    float dx = x1 - x0, dy = y1 - y0;
    float l2 = dx * dx + dy * dy;
    if (l2 <= 0.0f) return *this;
    float l = std::sqrt(l2);
    rellenar(
        [&](float x, float y) {
            float t = ((x - x0) * dx + (y - y0) * dy) / l2;
            float d = std::fabs((x - x0) * dy - (y - y0) * dx) / l;
            switch (p) {
            case Perfil::Hoja:
                return t >= 0.0f && t <= 1.0f && d <= w * std::pow(std::sin(3.14159265f * t), 0.8f);
            case Perfil::Cuerno:
                return t >= 0.0f && t <= 1.0f && d <= w * (1.0f - t);
            case Perfil::Gota:
                // Behind the start, a disc of radius w joins the body, whose half-width at t = 0
                // is also w.
                if (t < 0.0f) return (x - x0) * (x - x0) + (y - y0) * (y - y0) <= w * w;
                return t <= 1.0f && d <= w * std::pow(1.0f - t, 0.8f);
            }
            return false;
        },
        std::min(x0, x1) - w, std::min(y0, y1) - w, std::max(x0, x1) + w, std::max(y0, y1) + w);
    return *this;
}

// Right and bottom edges are excluded, so rect(0, 0, 3, 2) sets exactly six pixels and adjoining
// rectangles do not overlap.
Mascara& Mascara::rect(float x, float y, float w, float h) {
    rellenar([&](float px, float py) { return px >= x && px < x + w && py >= y && py < y + h; }, x, y,
             x + w, y + h);
    return *this;
}

Mascara& Mascara::punto(int x, int y) {
    poner(x + ox_, y + oy_, true);
    return *this;
}

// Works by raw index, as do intersecar and unir, so o must have the same dimensions; the offsets
// are not compared.
Mascara& Mascara::restar(const Mascara& o) {
    for (size_t i = 0; i < px_.size(); ++i)
        if (o.px_[i]) px_[i] = 0;
    return *this;
}

Mascara& Mascara::intersecar(const Mascara& o) {
    for (size_t i = 0; i < px_.size(); ++i)
        if (!o.px_[i]) px_[i] = 0;
    return *this;
}

Mascara& Mascara::unir(const Mascara& o) {
    for (size_t i = 0; i < px_.size(); ++i)
        if (o.px_[i]) px_[i] = 1;
    return *this;
}

Mascara& Mascara::espejo(float eje) {
    std::vector<uint8_t> copia = px_;
    int suma = static_cast<int>(std::lround(2.0f * eje)) + 2 * ox_ - 1;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            int xm = suma - x;
            if (xm >= 0 && xm < w_ && copia[static_cast<size_t>(y * w_ + xm)]) px_[static_cast<size_t>(y * w_ + x)] = 1;
        }
    return *this;
}

// Each target pixel fetches its source into a second buffer, since shifting in place would read
// pixels already moved. What leaves the grid is lost, and moving back does not restore it.
Mascara& Mascara::mover(int dx, int dy) {
    std::vector<uint8_t> n(px_.size(), 0);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (en(x - dx, y - dy)) n[static_cast<size_t>(y * w_ + x)] = 1;
    px_.swap(n);
    return *this;
}

// Outside the grid counts as empty, which lets mover and contorno probe beyond the edges.
bool Mascara::en(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return false;
    return px_[static_cast<size_t>(y * w_ + x)] != 0;
}

void Mascara::poner(int x, int y, bool v) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    px_[static_cast<size_t>(y * w_ + x)] = v ? 1 : 0;
}

bool Mascara::vacia() const {
    return std::none_of(px_.begin(), px_.end(), [](uint8_t v) { return v != 0; });
}

// --- Lienzo ---

Lienzo::Lienzo(int ancho, int alto, int ox, int oy)
    : w_(ancho), h_(alto), ox_(ox), oy_(oy), px_(static_cast<size_t>(ancho * alto), 0) {}

// Paints pixels outside the mask that touch it by a side. Diagonal contact does not count, which
// keeps the line thin at corners.
void Lienzo::contorno(const Mascara& m, Color c) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            if (m.en(x, y)) continue;
            if (m.en(x - 1, y) || m.en(x + 1, y) || m.en(x, y - 1) || m.en(x, y + 1))
                px_[static_cast<size_t>(y * w_ + x)] = c;
        }
}

void Lienzo::plano(const Mascara& m, Color c) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (m.en(x, y)) px_[static_cast<size_t>(y * w_ + x)] = c;
}

void Lienzo::pintar(const Mascara& m, const Rampa& r, const Estilo& e) {
    if (e.contorno) contorno(m, e.colorContorno ? e.colorContorno : r.contorno);
    if (e.plano) {
        plano(m, r.base);
        return;
    }
    // Volumen aproximado: la máscara suavizada hace de mapa de alturas.
    const int w = w_, h = h_;
    std::vector<float> a(static_cast<size_t>(w * h)), b(a.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) a[static_cast<size_t>(y * w + x)] = m.en(x, y) ? 1.0f : 0.0f;
    int rad = std::max(1, static_cast<int>(std::lround(e.radio)));
    // Divides by the full window even at the canvas border, so whatever lies outside counts as
    // height zero.
    auto caja = [&](std::vector<float>& src, std::vector<float>& dst, bool horizontal) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float s = 0.0f;
                for (int k = -rad; k <= rad; ++k) {
                    int xx = horizontal ? x + k : x, yy = horizontal ? y : y + k;
                    if (xx >= 0 && yy >= 0 && xx < w && yy < h) s += src[static_cast<size_t>(yy * w + xx)];
                }
                dst[static_cast<size_t>(y * w + x)] = s / float(2 * rad + 1);
            }
    };
    // Two rounds of box blur give a smoother slope than one. Each round ends by writing into a,
    // which the gradient below reads.
    for (int i = 0; i < 2; ++i) {
        caja(a, b, true);
        caja(b, a, false);
    }
    auto A = [&](int x, int y) {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return a[static_cast<size_t>(y * w + x)];
    };
    // Light comes from the upper left and towards the viewer; y grows downwards, hence the
    // negative ly.
    const float lx = -0.55f, ly = -0.75f, lz = 0.9f;
    const float ln = std::sqrt(lx * lx + ly * ly + lz * lz);
    // A wider blur flattens the slopes, so the relief is scaled up with the radius.
    const float k = 2.2f * float(rad);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!m.en(x, y)) continue;
            float gx = (A(x + 1, y) - A(x - 1, y)) * 0.5f;
            float gy = (A(x, y + 1) - A(x, y - 1)) * 0.5f;
            float nx = -gx * k, ny = -gy * k, nz = 1.0f;
            float nn = std::sqrt(nx * nx + ny * ny + nz * nz);
            // Cosine between surface normal and light. Flat areas give 0.9 / 1.294, about 0.70,
            // which falls between the default thresholds and stays at the base colour.
            float d = (nx * lx + ny * ly + nz * lz) / (nn * ln);
            Color c = r.base;
            if (d >= e.brillo) c = r.brillo;
            else if (d >= e.luzAlta) c = r.luz;
            else if (d < e.sombraBaja) c = r.sombra;
            px_[static_cast<size_t>(y * w + x)] = c;
        }
}

// Overwrites without blending, so colour 0 erases. Clipping here lets sello run past the edges.
void Lienzo::pixel(int x, int y, Color c) {
    x += ox_;
    y += oy_;
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    px_[static_cast<size_t>(y * w_ + x)] = c;
}

// Takes drawing coordinates, unlike Mascara::en. Outside the canvas it gives 0, the same as a
// transparent pixel.
Color Lienzo::en(int x, int y) const {
    x += ox_;
    y += oy_;
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
    return px_[static_cast<size_t>(y * w_ + x)];
}

// A character's position in claves picks the colour: with "ab", b uses colores[1]. Mirroring works
// within each row's own length, so a row of 5 at x = 10 starts at 14; rows need equal lengths to
// stay aligned.
void Lienzo::sello(int x, int y, const std::vector<std::string>& filas, const std::string& claves,
                   const std::vector<Color>& colores, bool espejar) {
    for (size_t j = 0; j < filas.size(); ++j) {
        const std::string& f = filas[j];
        for (size_t i = 0; i < f.size(); ++i) {
            auto p = claves.find(f[i]);
            if (p == std::string::npos || p >= colores.size()) continue;
            int xi = espejar ? x + int(f.size()) - 1 - int(i) : x + int(i);
            pixel(xi, y + int(j), colores[p]);
        }
    }
}

void Lienzo::perfilar(Color c) {
    // Neighbours are read from px_ and the contour goes into the copy; otherwise new contour
    // pixels would count as painted and the line would spread.
    std::vector<Color> n = px_;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            if (px_[static_cast<size_t>(y * w_ + x)]) continue;
            auto op = [&](int xx, int yy) {
                return xx >= 0 && yy >= 0 && xx < w_ && yy < h_ && px_[static_cast<size_t>(yy * w_ + xx)] != 0;
            };
            if (op(x - 1, y) || op(x + 1, y) || op(x, y - 1) || op(x, y + 1)) n[static_cast<size_t>(y * w_ + x)] = c;
        }
    px_.swap(n);
}

// Color and ARGB32 share the same layout, so values are copied as they are. For escribirGif,
// painted colours need alpha 0 or 255.
QImage Lienzo::imagen() const {
    QImage img(w_, h_, QImage::Format_ARGB32);
    for (int y = 0; y < h_; ++y) {
        auto* fila = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w_; ++x) fila[x] = px_[static_cast<size_t>(y * w_ + x)];
    }
    return img;
}

// Frames f and f + periodo give the same value, which closes the loop; with periodo 8, frame 2 is
// the peak. periodo must not be zero.
float onda(int f, int periodo, float fase) {
    return std::sin(6.28318530718f * (float(f) / float(periodo) + fase));
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int redondear(float v) { return static_cast<int>(std::lround(v)); }

}  // namespace arte
