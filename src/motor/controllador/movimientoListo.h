#pragma once
// El rival listo: mira un turno por delante con las reglas del juego. Valora cada movimiento
// por el daño que se espera que haga (potencia, multiplicador de tipo, si llega a actuar con su
// propio estado) y lo que vale su efecto según el estado del otro; prefiere así el súper eficaz,
// no gasta un movimiento de estado en quien ya lo tiene y remata a quien puede dejar fuera,
// mejor aún si golpea antes. No sortea nada: la misma situación da siempre el mismo movimiento.

#include "controllador/politicaRival.h"
#include "modelo/ataque.h"

#include <cstddef>

namespace criaton {

// Lo que vale `ataque` de `s.propio` este turno, en puntos de vida del otro (un golpe que lo
// deja fuera vale mucho más que cualquier otro).
double valorarMovimiento(const SituacionCombate& s, const Ataque& ataque);
// El movimiento que más vale; a igual valor, el primero.
std::size_t mejorMovimiento(const SituacionCombate& s);

class MovimientoListo final : public PoliticaMovimiento {
  public:
    std::size_t elegir(const SituacionCombate& s) override { return mejorMovimiento(s); }
};

} // namespace criaton
