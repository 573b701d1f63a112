#pragma once
// Las tres pistas sintetizadas e igualadas: misma sonoridad integrada, con el pico más alto
// por debajo del techo para que la codificación no sature.

#include <string>
#include <vector>

namespace musica {

constexpr double sonoridadObjetivo = -14.0; // LUFS, si ningún pico lo impide
constexpr double techoPico = 0.84;           // −1,5 dBFS

struct PistaIgualada {
    std::string nombre;
    int pulsosPorMinuto;
    int compases;
    double segundos;
    std::vector<float> muestras;
    double lufs;
    double picoDbfs;
};

// Menú, batalla y final, en ese orden.
std::vector<PistaIgualada> componerIgualadas();

} // namespace musica
