#pragma once
// Sucesos del combate para quien lo acompaña con sonido o animación: el controlador los avisa
// en el mismo instante en que narra cada cosa (el mismo paso síncrono que pone el mensaje), así
// que lo que se oye y se ve va a la par del texto y no añade ni quita tiempo a ningún turno.

#include "modelo/estado.h"

namespace criaton {

class Criaton;

enum class ClaseSuceso {
    ataque,          // `sujeto` usa un movimiento (con el mensaje "… usa …!")
    golpe,           // `sujeto` recibe el daño de un movimiento (con "Causó … de daño.")
    danioEstado,     // `sujeto` pierde vida por quemadura o veneno al cerrar el turno
    estadoInfligido, // `sujeto` queda con `estado`
    estadoImpide,    // la parálisis de `sujeto` le impide moverse
    estadoTermina,   // `sujeto` despierta o se descongela
    objeto,          // se usa un objeto sobre `sujeto`; `curacion` si es una poción de vida
    desmayo,         // `sujeto` cae y el combate acaba
};

// Multiplicador de tipo de un golpe.
enum class Eficacia { normal, superEfectivo, pocoEfectivo, sinEfecto };

struct SucesoCombate {
    ClaseSuceso clase;
    const Criaton* sujeto = nullptr;
    Estado estado = Estado::ninguno;
    Eficacia eficacia = Eficacia::normal;
    bool curacion = false;
};

class OyenteCombate {
  public:
    virtual ~OyenteCombate() = default;
    virtual void suceso(const SucesoCombate& s) = 0;
};

// Eficacia de un multiplicador de la tabla de tipos (2, 1, 0,5 o 0).
constexpr Eficacia eficaciaDe(double multiplicador) noexcept {
    if (multiplicador == 0.0) return Eficacia::sinEfecto;
    if (multiplicador > 1.0) return Eficacia::superEfectivo;
    if (multiplicador < 1.0) return Eficacia::pocoEfectivo;
    return Eficacia::normal;
}

} // namespace criaton
