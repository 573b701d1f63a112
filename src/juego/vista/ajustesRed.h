#pragma once
// El puerto de las partidas de dos jugadores, en `ajustes.ini` ("red/puerto"): el último con
// el que se abrió una partida, o el de siempre. Lo fija el arranque.

#include <cstdint>

namespace criaton {

class AjustesQt;

void fijarAjustesRed(const AjustesQt* ajustes);
std::uint16_t puertoRed();
void guardarPuertoRed(std::uint16_t puerto);

} // namespace criaton
