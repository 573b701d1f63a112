#pragma once
// Huella de las reglas: un número de 64 bits sacado de las tablas que deciden un combate (las
// dieciocho especies con sus movimientos y sus sorteos, los movimientos, la tabla de tipos y
// los seis objetos). Dos juegos con la misma huella juegan el mismo combate con la misma
// semilla; el saludo la compara para que un cambio de reglas sin cambio de versión no deje
// jugar a los dos con reglas distintas.

#include <cstdint>

namespace criaton::red {

std::uint64_t huellaReglas();

} // namespace criaton::red
