#pragma once
// Frontera con el reproductor de audio: parar, pedir bucle, reproducir un recurso a un volumen
// y cambiar el volumen de lo que suena. Cada operación acaba de forma asíncrona y puede fallar
// lanzando una excepción.

#include "plataforma/tarea.h"

#include <string>

namespace criaton {

class ReproductorAudio {
  public:
    virtual ~ReproductorAudio() = default;
    virtual Tarea<void> stop() = 0;
    virtual Tarea<void> setReleaseModeLoop() = 0;
    // `recurso` es relativo a la carpeta assets/ ("Musica/Menu.mp3"); volumen en 0 … 1.
    virtual Tarea<void> play(std::string recurso, double volumen) = 0;
    // Cambia el volumen (0 … 1) de la pista que suena; sin pista, no hace nada.
    virtual Tarea<void> volumen(double volumen) = 0;
};

} // namespace criaton
