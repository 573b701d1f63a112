#pragma once
// El rival que elige el jugador: al azar (el de siempre: un movimiento cualquiera con el
// generador del combate), listo (mira un turno por delante con las reglas del juego) o experto
// (juega partidas simuladas con el motor). Un valor simple: lo guardan el registro de un combate
// (y con él las repeticiones), las estadísticas y los ajustes; las políticas que lo juegan están
// en el motor (`controllador/politicaRival.h`). Una persona (`persona`: el otro jugador de un
// combate de dos) no es uno de los que se eligen: sus movimientos no los elige ninguna política,
// los da ella.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace criaton {

enum class Rival : std::uint8_t { azar, listo, experto, persona };

// Los rivales del ordenador, los que se eligen: `persona` queda fuera.
inline constexpr std::size_t kRivales = 3;
// Todos, con `persona`: las estadísticas llevan aparte lo jugado contra personas.
inline constexpr std::size_t kRivalesConPersona = kRivales + 1;

// "azar", "listo", "experto" o "persona": la palabra de los archivos y del simulador.
std::string_view palabraRival(Rival rival) noexcept;
std::optional<Rival> rivalDePalabra(std::string_view palabra) noexcept;

} // namespace criaton
