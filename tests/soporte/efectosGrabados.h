/*
 * Registers a factory in EfectosSonoros for as long as the object lives; the players it makes
 * write what they are asked to do into the lists of this object, where the test reads them.
 */
#pragma once
// Reproductor de efectos falso: anota cada efecto con su volumen y, si tiene reloj, su instante.

#include "modelo/efectosSonoros.h"
#include "plataforma/reloj.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace criaton::prueba {

class EfectosGrabados {
  public:
    struct Sonado {
        std::int64_t t;
        std::string recurso;
        double volumen;
        bool operator==(const Sonado&) const = default;
    };

    explicit EfectosGrabados(const Reloj* reloj = nullptr) : reloj_(reloj) {
        EfectosSonoros::reiniciar();
        EfectosSonoros::fijarFabrica([this] { return std::make_unique<Falso>(*this); });
    }
    ~EfectosGrabados() {
        EfectosSonoros::reiniciar();
        EfectosSonoros::fijarFabrica(nullptr);
    }
    // The factory captures this and each Falso keeps a reference, so a copy would not receive what
    // they record.
    EfectosGrabados(const EfectosGrabados&) = delete;
    EfectosGrabados& operator=(const EfectosGrabados&) = delete;

    std::vector<Sonado> sonados;
    std::vector<std::string> cargados;

  private:
    class Falso final : public ReproductorEfectos {
      public:
        explicit Falso(EfectosGrabados& g) : g_(g) {}
        void sonar(const std::string& recurso, double volumen) override {
            g_.sonados.push_back({g_.reloj_ ? g_.reloj_->ahoraMs() : 0, recurso, volumen});
        }

        // Replaces the previous list, while sonados accumulates.
        void cargar(const std::vector<std::string>& recursos) override { g_.cargados = recursos; }

      private:
        EfectosGrabados& g_;
    };
    // Not owned: it must outlive the playing of effects. When null, every instant is 0.
    const Reloj* reloj_;
};

} // namespace criaton::prueba
