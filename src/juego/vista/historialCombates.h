#pragma once
// Lo que queda de cada combate jugado: su repetición (controllador/repeticionesGuardadas) y las
// estadísticas de la criatura (modelo/estadisticas), en sus archivos junto a "niveles.txt".
// Una repetición no deja nada.

#include "controllador/registroCombate.h"
#include "controllador/repeticionesGuardadas.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace criaton {

class Criaton;

// La especie de una ranura 0..17 (nombre, tipo, imágenes), para enseñarla.
const Criaton& especieDeRanura(std::size_t ranura);

// Al acabar un combate: `nivelJugador` es el de la criatura antes de subir por la victoria.
// Guarda los dos archivos; un fallo es una línea en la consola y el juego sigue.
void anotarCombateJugado(const RegistroCombate& registro, bool victoria, std::int64_t turnos,
                         std::int64_t nivelJugador);
// El último combate jugado en esta partida, para verlo otra vez desde la pantalla final
// (aunque no se pudiera guardar).
const std::optional<CombateGuardado>& ultimoCombate();
// Marca o desmarca como guardada la repetición `i` de la lista, y lo guarda. Una desmarcada
// sigue en la lista hasta `soltarRepeticionesDesmarcadas`.
void marcarRepeticionGuardada(std::size_t i, bool guardada);
// Quita de la lista (y del archivo) las desmarcadas que ya no están entre las 50 más nuevas.
void soltarRepeticionesDesmarcadas();
// Las estadísticas a cero, y lo guarda.
void reiniciarEstadisticas();

} // namespace criaton
