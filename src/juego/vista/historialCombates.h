#pragma once
// Cómo se enseña una criatura de los archivos de estadísticas y de repeticiones, que sólo
// guardan su ranura.

#include <cstddef>

namespace criaton {

class Criaton;

// La especie de una ranura 0..17 (nombre, tipo, imágenes), para enseñarla.
const Criaton& especieDeRanura(std::size_t ranura);

} // namespace criaton
