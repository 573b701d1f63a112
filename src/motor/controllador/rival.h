#pragma once
// El rival que elige el jugador: al azar (el de siempre: un movimiento cualquiera con el
// generador del combate), listo (mira un turno por delante con las reglas del juego) o experto
// (juega partidas simuladas con el motor). Es un valor simple del registro de un combate.

#include <cstdint>
#include <optional>
#include <string_view>

namespace criaton {

enum class Rival : std::uint8_t { azar, listo, experto };

// "azar", "listo" o "experto": la palabra de los archivos y del simulador.
std::string_view palabraRival(Rival rival) noexcept;
std::optional<Rival> rivalDePalabra(std::string_view palabra) noexcept;

} // namespace criaton
