#pragma once
// Los tres modos de criaton-sim. Cada uno devuelve el estado de salida: 0 bien, 3 combate
// cortado por el límite de turnos.

#include "sim/opciones.h"

#include <cstdint>
#include <iosfwd>

namespace criaton::sim {

// Un combate como en el juego, en JSON Lines: cada narración, sorteo y elección con su
// instante en el reloj virtual.
int transcripcion(const Opciones& o, std::uint64_t semilla, std::ostream& out, std::ostream& err);
// El mismo combate contado para una persona, al ritmo de la pantalla (o de golpe).
int narrar(const Opciones& o, std::uint64_t semilla, std::ostream& out, std::ostream& err);
// Proporción de victorias de cada pareja de tipos, en CSV.
int matriz(const Opciones& o, std::uint64_t semilla, std::ostream& out, std::ostream& err);

} // namespace criaton::sim
