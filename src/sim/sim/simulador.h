#pragma once
// Simulador de combates por terminal: transcripción JSON Lines de un combate, narración para
// una persona, o matriz de victorias entre todos los tipos.

#include "sim/modos.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace criaton::sim {

// Ejecuta la orden con sus argumentos (sin el nombre del programa). Devuelve el estado de
// salida: 0 bien, 1 la salida no se pudo escribir, 2 argumentos no válidos, 3 combate cortado
// por el límite de turnos, 130 matriz interrumpida con Ctrl+C (la salida, parcial).
int ejecutar(const std::vector<std::string>& argumentos, std::ostream& salida,
             std::ostream& errores, const Entorno& entorno = {});

} // namespace criaton::sim
