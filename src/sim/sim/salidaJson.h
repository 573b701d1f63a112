#pragma once
// Escritura de la transcripción en JSON Lines: valores sueltos, criaturas y sucesos.

#include "modelo/criaton.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace criaton::sim {

// Añaden a `s` un valor JSON: cadena con escapes (UTF-8 tal cual), número (null si no es
// finito) y entero.
void cadena(std::string& s, std::string_view t);
void real(std::string& s, double v);
void entero(std::string& s, std::int64_t v);

// Criatura con lo que cambia en combate: vida, velocidad, estado y turnosEstado.
void resumen(std::string& s, const Criaton& c);
// Criatura entera: nombre, tipo, nivel, lo que cambia en combate y sus ataques.
void completa(std::string& s, const Criaton& c);

// Una línea de suceso: {"t":…,"ev":"…" y lo que añada `resto`}.
void suceso(std::ostream& out, std::int64_t t, const char* ev,
            const std::function<void(std::string&)>& resto);

} // namespace criaton::sim
