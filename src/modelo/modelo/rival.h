#pragma once
// El rival que elige el jugador: al azar (el de siempre: un movimiento cualquiera con el
// generador del combate), listo (mira un turno por delante con las reglas del juego) o experto
// (juega partidas simuladas con el motor). Un valor simple: lo guardan el registro de un combate
// (y con él las repeticiones), las estadísticas y los ajustes; las políticas que lo juegan están
// en el motor (`controllador/politicaRival.h`).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace criaton {

enum class Rival : std::uint8_t { azar, listo, experto };

inline constexpr std::size_t kRivales = 3;

// "azar", "listo" o "experto": la palabra de los archivos y del simulador.
std::string_view palabraRival(Rival rival) noexcept;
std::optional<Rival> rivalDePalabra(std::string_view palabra) noexcept;

} // namespace criaton
