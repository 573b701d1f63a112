#pragma once
// Tabla de tipos: multiplicador de un movimiento de un tipo contra un defensor de otro.

#include <string_view>

namespace criaton {

// Multiplicador por ranuras 0..17 (2, 0.5, 0 o 1).
double multiplicadorPorRanuras(int ranuraAtaque, int ranuraDefensor);

// Multiplicador por palabras de tipo; cualquier otra palabra da 1.
double multiplicadorTipos(std::string_view tipoAtaque, std::string_view tipoDefensor);

} // namespace criaton
