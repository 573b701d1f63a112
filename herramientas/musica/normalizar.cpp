/*
 * Synthesises the three pieces and brings them to one shared loudness in two passes, since the
 * gain of any track depends on the measurements of all three.
 */
#include "normalizar.h"

#include "sintesis.h"

#include <algorithm>
#include <cmath>

namespace musica {

std::vector<PistaIgualada> componerIgualadas() {
    std::vector<PistaIgualada> pistas;
    for (const Pieza& p : {piezaMenu(), piezaBatalla(), piezaFinal()}) {
        auto m = sintetizar(p);
        pistas.push_back({p.nombre, p.pulsosPorMinuto, p.compases, p.segundos(), std::move(m),
                          0.0, 0.0});
    }
    // Objetivo común: el deseado, salvo que alguna pista no pueda llegar sin pasar del techo.
    double objetivo = sonoridadObjetivo;
    std::vector<double> medidas;
    for (const auto& p : pistas) {
        const double l = sonoridadLufs(p.muestras);
        medidas.push_back(l);
        // Loudness this track would have with its peak exactly at the ceiling. At -16 LUFS and
        // peak 0.9 it is -16 - 0.6 = -16.6, which then lowers the target for all.
        objetivo = std::min(objetivo, l + 20.0 * std::log10(techoPico / pico(p.muestras)));
    }
    for (std::size_t i = 0; i < pistas.size(); ++i) {
        auto& p = pistas[i];
        const double ganancia = std::pow(10.0, (objetivo - medidas[i]) / 20.0);
        for (float& v : p.muestras) v = static_cast<float>(v * ganancia);
        p.lufs = sonoridadLufs(p.muestras);
        p.picoDbfs = 20.0 * std::log10(pico(p.muestras));
    }
    return pistas;
}

} // namespace musica
