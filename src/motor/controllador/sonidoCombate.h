#pragma once
// Sonido de cada suceso del combate: un golpe según su eficacia, cada estado al infligirse (y
// al hacer daño o impedir moverse), el fin de un estado, los objetos y el desmayo. El
// movimiento en sí no suena: suena su golpe.

#include "controllador/sucesosCombate.h"
#include "modelo/efectosSonoros.h"

#include <optional>

namespace criaton {

std::optional<Efecto> efectoDe(const SucesoCombate& s);

class SonidoCombate final : public OyenteCombate {
  public:
    explicit SonidoCombate(EfectosSonoros& efectos) : efectos_(efectos) {}
    void suceso(const SucesoCombate& s) override;

  private:
    EfectosSonoros& efectos_;
};

} // namespace criaton
