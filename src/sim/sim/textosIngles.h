#pragma once
// Las frases del combate en inglés para el simulador: las mismas traducciones que el juego,
// tomadas al compilar del archivo de traducciones (traducciones/criaton_en.ts).

#include "controllador/textos.h"

namespace criaton::sim {

const Textos& textosIngles();

} // namespace criaton::sim
