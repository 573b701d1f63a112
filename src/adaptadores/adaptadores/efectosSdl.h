#pragma once
// Efectos de sonido sobre el reproductor de música de SDL: comparten su dispositivo y se
// mezclan en sus canales. Sin SDL o sin dispositivo no suena ninguno y no se dice nada más
// (la música ya avisa de que no hay sonido).

#include "adaptadores/reproductorSdl.h"
#include "plataforma/reproductorEfectos.h"

namespace criaton {

class EfectosSdl final : public ReproductorEfectos {
  public:
    explicit EfectosSdl(ReproductorSdl& sdl) : sdl_(sdl) {}
    void sonar(const std::string& recurso, double volumen) override;
    void cargar(const std::vector<std::string>& recursos) override;

  private:
    ReproductorSdl& sdl_;
};

} // namespace criaton
