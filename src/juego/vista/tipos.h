#pragma once
// Cómo se ve cada tipo, en un solo sitio: su icono y el color del icono en las tarjetas de la
// selección, el color de su franja en la tabla de ataques y, sobre otro fondo (la ficha de las
// estadísticas), el color del icono que se distingue de él. Una fila por tipo, con su palabra
// de tipo, en el orden de las ranuras: un tipo que falte, sobre o vaya fuera de su sitio no
// compila.

#include "modelo/criatones.h"

#include <QColor>
#include <QRgb>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>

namespace criaton {

// Luminancia relativa y razón de contraste de dos colores, como las definen las pautas de
// accesibilidad para la web (WCAG 2).
inline double luminanciaRelativa(const QColor& c) {
    const auto canal = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}
inline double razonDeContraste(const QColor& a, const QColor& b) {
    const double la = luminanciaRelativa(a), lb = luminanciaRelativa(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Lo que piden esas pautas a un gráfico que hay que distinguir, como un icono.
inline constexpr double kContrasteIcono = 3.0;

struct AspectoTipo {
    std::string_view tipo;
    std::string_view icono; // nombre del glifo en la fuente de iconos
    QRgb colorIcono;
    QRgb colorFranja;

    QColor color() const { return QColor::fromRgb(colorIcono); }
    QColor franja() const { return QColor::fromRgb(colorFranja); }
    // El color del icono sobre `fondo` con al menos kContrasteIcono: el suyo si ya llega; si
    // no, el mismo tono mezclado con negro (o, sobre un fondo oscuro, con blanco) lo justo.
    QColor colorSobre(const QColor& fondo) const {
        const QColor propio = color();
        if (razonDeContraste(propio, fondo) >= kContrasteIcono) return propio;
        const QColor extremo = luminanciaRelativa(fondo) > 0.18 ? Qt::black : Qt::white;
        for (int paso = 1; paso <= 20; ++paso) {
            const double t = paso / 20.0;
            const QColor mezcla = QColor::fromRgbF(
                static_cast<float>(propio.redF() + (extremo.redF() - propio.redF()) * t),
                static_cast<float>(propio.greenF() + (extremo.greenF() - propio.greenF()) * t),
                static_cast<float>(propio.blueF() + (extremo.blueF() - propio.blueF()) * t));
            if (razonDeContraste(mezcla, fondo) >= kContrasteIcono) return mezcla;
        }
        return extremo;
    }
};

inline constexpr std::array<AspectoTipo, kTipos.size()> kAspectosTipo = {{
    {"Electrico", "flash_on", qRgb(0xFF, 0xEB, 0x3B), qRgb(0xFF, 0xEB, 0x3B)},
    {"Agua", "water_drop", qRgb(0x21, 0x96, 0xF3), qRgb(0x21, 0x96, 0xF3)},
    {"Fuego", "local_fire_department", qRgb(0xFF, 0x98, 0x00), qRgb(0xFF, 0x98, 0x00)},
    {"Hierba", "grass", qRgb(0x4C, 0xAF, 0x50), qRgb(0x4C, 0xAF, 0x50)},
    {"Normal", "pets", qRgb(0x79, 0x55, 0x48), qRgb(0x79, 0x55, 0x48)},
    {"Tierra", "landscape", qRgb(0x7D, 0x7B, 0x7B), qRgb(0x9E, 0x9E, 0x9E)},
    {"Roca", "fitness_center", qRgb(0x4D, 0x1C, 0xAF), qRgb(0x67, 0x3A, 0xB7)},
    {"Acero", "diamond", qRgb(0x2C, 0x53, 0x95), qRgb(0x44, 0x8A, 0xFF)},
    {"Psiquico", "psychology", qRgb(0xCA, 0x7D, 0xEC), qRgb(0x9C, 0x27, 0xB0)},
    {"Dragon", "auto_awesome", qRgb(0x37, 0x60, 0xE5), qRgb(0x03, 0xA9, 0xF4)},
    {"Hada", "auto_awesome", qRgb(0xC7, 0x61, 0x94), qRgb(0xFF, 0x40, 0x81)},
    {"Siniestro", "dark_mode", qRgb(0x0E, 0x0E, 0x0E), qRgb(0x00, 0x00, 0x00)},
    {"Fantasma", "blur_on", qRgb(0xBA, 0x95, 0x1B), qRgb(0x4C, 0xAF, 0x50)},
    {"Hielo", "ac_unit", qRgb(0x38, 0x9C, 0xD2), qRgb(0x44, 0x8A, 0xFF)},
    {"Lucha", "sports_mma", qRgb(0xAF, 0xE0, 0xE7), qRgb(0x40, 0xC4, 0xFF)},
    {"Volador", "air", qRgb(0x37, 0x6F, 0x3F), qRgb(0x69, 0xF0, 0xAE)},
    {"Bicho", "bug_report", qRgb(0x9A, 0xC6, 0xDC), qRgb(0x18, 0xFF, 0xFF)},
    {"Veneno", "science", qRgb(0x7A, 0x2A, 0x7E), qRgb(0x67, 0x3A, 0xB7)},
}};

// Cada fila es la de su ranura: una que falte deja su palabra vacía y no coincide.
constexpr bool aspectosEnOrdenDeRanura() {
    for (std::size_t k = 0; k < kTipos.size(); ++k)
        if (kAspectosTipo[k].tipo != kTipos[k] || kAspectosTipo[k].icono.empty()) return false;
    return true;
}
static_assert(aspectosEnOrdenDeRanura(),
              "kAspectosTipo: una fila por tipo, en el orden de las ranuras (kTipos)");

// El aspecto de la ranura 0..17.
inline const AspectoTipo& aspectoDeRanura(std::size_t ranura) {
    return kAspectosTipo.at(ranura);
}

} // namespace criaton
