#pragma once
// Un mando virtual de SDL (SDL 2.0.14 o posterior), para las pruebas y herramientas: el juego
// lo ve como uno real que se conecta y se desconecta.

#include "adaptadores/entradaMando.h"

#include <cstdint>
#include <string>

namespace criaton {

// Se conecta al construirse y se desconecta al destruirse. Inicia su propia parte de SDL.
class MandoVirtualSdl {
  public:
    MandoVirtualSdl();
    ~MandoVirtualSdl();
    MandoVirtualSdl(const MandoVirtualSdl&) = delete;
    MandoVirtualSdl& operator=(const MandoVirtualSdl&) = delete;

    // Si no se pudo conectar, por qué.
    bool conectado() const noexcept { return joystick_ != nullptr; }
    const std::string& motivo() const noexcept { return motivo_; }

    void boton(BotonMando b, bool pulsado);
    void eje(EjeMando e, std::int16_t valor);

  private:
    void* joystick_ = nullptr;
    std::int32_t instancia_ = -1;
    bool iniciado_ = false;
    std::string motivo_;
};

} // namespace criaton
