#pragma once
// Reproductor falso para las pruebas de pantallas: cada operación acaba en el acto y queda
// anotada ("stop", "bucle", "play Musica/Menu.mp3").

#include "modelo/musica.h"
#include "plataforma/reproductorAudio.h"

#include <memory>
#include <string>
#include <vector>

namespace criaton::prueba {

class MusicaGrabada {
  public:
    MusicaGrabada() {
        Musica::reiniciar();
        Musica::fijarFabrica([this] { return std::make_unique<Falso>(*this); });
    }
    ~MusicaGrabada() {
        Musica::reiniciar();
        Musica::fijarFabrica(nullptr);
    }
    MusicaGrabada(const MusicaGrabada&) = delete;
    MusicaGrabada& operator=(const MusicaGrabada&) = delete;

    std::vector<std::string> llamadas;
    std::vector<double> volumenes; // el de cada pista y cada cambio, en orden
    // Sólo las pistas pedidas, en orden.
    std::vector<std::string> pistas() const {
        std::vector<std::string> p;
        for (const auto& l : llamadas)
            if (l.rfind("play ", 0) == 0) p.push_back(l.substr(5));
        return p;
    }

  private:
    class Falso final : public ReproductorAudio {
      public:
        explicit Falso(MusicaGrabada& g) : g_(g) {}
        Tarea<void> stop() override {
            g_.llamadas.push_back("stop");
            co_return;
        }
        Tarea<void> setReleaseModeLoop() override {
            g_.llamadas.push_back("bucle");
            co_return;
        }
        Tarea<void> play(std::string recurso, double volumen) override {
            g_.llamadas.push_back("play " + recurso);
            g_.volumenes.push_back(volumen);
            co_return;
        }
        Tarea<void> volumen(double v) override {
            g_.llamadas.push_back("volumen " + std::to_string(v));
            g_.volumenes.push_back(v);
            co_return;
        }

      private:
        MusicaGrabada& g_;
    };
};

} // namespace criaton::prueba
