#pragma once
// Frontera con el reproductor de efectos de sonido: hace sonar ya, sobre la música y sin
// esperar nada, un sonido corto ya cargado. Nunca lanza: un efecto que no puede sonar (sin
// dispositivo, aún sin cargar) se pierde en silencio.

#include <string>
#include <vector>

namespace criaton {

class ReproductorEfectos {
  public:
    virtual ~ReproductorEfectos() = default;
    // `recurso` es relativo a la carpeta assets/ ("Efectos/golpe.wav"); volumen en 0 … 1.
    virtual void sonar(const std::string& recurso, double volumen) = 0;
    // Deja listos los efectos (abre el dispositivo y los lee); lo que falle, no sonará.
    virtual void cargar(const std::vector<std::string>& recursos) = 0;
};

} // namespace criaton
