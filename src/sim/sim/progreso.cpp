/*
 * Formats a progress bar with rate and remaining time, and redraws it in place on a terminal. The
 * text functions are pure and can be used alone; Progreso adds only the length of the last line,
 * which it needs to cover or erase it.
 */
#include "sim/progreso.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace criaton::sim {

namespace {

// Un entero con los miles separados por un espacio: "12 345 678".
std::string miles(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", std::max(0.0, v));
    std::string cifras = buf, s;
    for (std::size_t i = 0; i < cifras.size(); ++i) {
        // A space goes in when the digits still to come are a multiple of three: "12345" gets it
        // at i = 2, giving "12 345".
        if (i && (cifras.size() - i) % 3 == 0) s += ' ';
        s += cifras[i];
    }
    return s;
}

std::string dos(std::int64_t v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(v));
    return buf;
}

} // namespace

std::string textoDuracion(double segundos) {
    // Written as a negation so that NaN, for which every comparison is false, also becomes 0.
    if (!(segundos >= 0)) segundos = 0;
    constexpr double kMinuto = 60, kHora = 3600, kDia = 86400, kAnio = 365.25 * kDia;
    // Years are handled as doubles before the conversion below, since a huge or infinite duration
    // wouldn't fit in an int64.
    if (segundos >= 1e6 * kAnio) return "más de 1 000 000 años";
    if (segundos >= kAnio) return miles(std::floor(segundos / kAnio)) + " años";
    const auto s = static_cast<std::int64_t>(segundos);
    if (segundos >= kDia) {
        // 273600 s gives 3 days, and the remaining 14400 s give 4 h.
        const auto d = s / 86400;
        return std::to_string(d) + (d == 1 ? " día " : " días ") +
               std::to_string(s % 86400 / 3600) + " h";
    }
    if (segundos >= kHora) return std::to_string(s / 3600) + " h " + dos(s % 3600 / 60) + " min";
    if (segundos >= kMinuto) return std::to_string(s / 60) + " min " + dos(s % 60) + " s";
    return std::to_string(s) + " s";
}

std::string textoProgreso(std::int64_t hechos, std::int64_t total, double segundos) {
    constexpr int kAncho = 20;
    // A total of zero counts as finished, which also avoids dividing by it.
    const double fraccion =
        total > 0 ? std::clamp(static_cast<double>(hechos) / static_cast<double>(total), 0.0, 1.0)
                  : 1.0;
    // Truncated, so the bar looks full only at the very end: 99 % gives 19 of 20 marks.
    const int llenas = static_cast<int>(fraccion * kAncho);
    std::string s = "[";
    s.append(static_cast<std::size_t>(llenas), '#');
    s.append(static_cast<std::size_t>(kAncho - llenas), '-');
    s += "] ";
    char porcentaje[16];
    std::snprintf(porcentaje, sizeof porcentaje, "%5.1f %%", fraccion * 100);
    s += porcentaje;
    // Without this exit the rate would be zero or undefined, and the division below meaningless.
    if (hechos <= 0 || segundos <= 0) return s + "  quedan ?";
    const double ritmo = static_cast<double>(hechos) / segundos;
    s += "  " + miles(ritmo) + " combates/s";
    // With 300 of 1000 done in 10 s the rate is 30 per second, and the 700 left show as "23 s".
    s += "  quedan " + textoDuracion(static_cast<double>(total - hechos) / ritmo);
    return s;
}

void Progreso::mostrar(std::int64_t hechos, std::int64_t total, double segundos) {
    const std::string linea = textoProgreso(hechos, total, segundos);
    // Lo que sobre de una línea anterior más larga se tapa con blancos.
    terminal_ << '\r' << linea
              << std::string(largo_ > linea.size() ? largo_ - linea.size() : 0, ' ') << std::flush;
    largo_ = linea.size();
}

void Progreso::borrar() {
    if (largo_ == 0) return;
    // The second return leaves the cursor at the start of the blanked line.
    terminal_ << '\r' << std::string(largo_, ' ') << '\r' << std::flush;
    largo_ = 0;
}

} // namespace criaton::sim
