#pragma once
// Los efectos de sonido del juego, con el mismo sintetizador que la música: golpes, estados,
// objetos, desmayo, subida de nivel y los de la interfaz. Igualados contra las pistas: ninguno
// pasa del pico más bajo de la música ni de su sonoridad (en bloques de 400 ms), y todos
// empiezan y acaban en silencio.

#include "normalizar.h"

#include <string>
#include <vector>

namespace musica {

struct EfectoIgualado {
    std::string nombre; // el del archivo: "golpe", "golpe-super"…
    std::vector<float> muestras;
    double picoDbfs;
    double sonoridadMaxima; // LUFS del bloque de 400 ms más fuerte
};

// Sonoridad del bloque de 400 ms más fuerte (ponderación K, cada 10 ms), con silencio
// alrededor: la de un sonido suelto, más corto que el bloque o no.
double sonoridadMaximaLufs(const std::vector<float>& muestras);

// Los nombres de los efectos que se componen, en su orden: el de los archivos del juego.
std::vector<std::string> nombresEfectos();

// Los efectos, en el orden de los archivos del juego, igualados contra `pistas`.
std::vector<EfectoIgualado> componerEfectos(const std::vector<PistaIgualada>& pistas);

} // namespace musica
