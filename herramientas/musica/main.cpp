// criaton-musica: compone las tres pistas del juego, las iguala en sonoridad y las escribe
// como WAV en la carpeta dada (scripts/generar-musica las pasa a MP3); los efectos, igualados
// contra ellas, como WAV en su subcarpeta Efectos/, que ya es su forma final.

#include "efectos.h"
#include "normalizar.h"
#include "sintesis.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s CARPETA_DE_SALIDA\n", argv[0]);
        return 2;
    }
    try {
        const std::string salida = argv[1];
        auto pistas = musica::componerIgualadas();
        for (const auto& p : pistas) {
            musica::escribirWav(salida + "/" + p.nombre + ".wav", p.muestras);
            std::printf("%-8s %3d ppm  %2d compases  %6.2f s  %8zu muestras (%zu tramas)  "
                        "%6.2f LUFS  pico %6.2f dBFS\n",
                        p.nombre.c_str(), p.pulsosPorMinuto, p.compases, p.segundos,
                        p.muestras.size(), p.muestras.size() / musica::muestrasPorTrama,
                        p.lufs, p.picoDbfs);
        }
        for (const auto& e : musica::componerEfectos(pistas)) {
            musica::escribirWav(salida + "/Efectos/" + e.nombre + ".wav", e.muestras);
            std::printf("%-14s %6.3f s  %6.2f LUFS (400 ms)  pico %6.2f dBFS\n", e.nombre.c_str(),
                        static_cast<double>(e.muestras.size()) / musica::frecuenciaMuestreo,
                        e.sonoridadMaxima, e.picoDbfs);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "criaton-musica: %s\n", e.what());
        return 1;
    }
    return 0;
}
