/*
 * Turns an effect value into a resource path and hands it, with the current volume, to a player
 * held by one instance built on first use. The factory is consulted only while that instance is
 * being built, so one set later has no effect until reiniciar has run.
 */
#include "modelo/efectosSonoros.h"

#include <algorithm>
#include <string>
#include <vector>

namespace criaton {

namespace {

class ReproductorMudo final : public ReproductorEfectos {
  public:
    void sonar(const std::string&, double) override {}
    void cargar(const std::vector<std::string>&) override {}
};

EfectosSonoros::Fabrica& fabrica() {
    static EfectosSonoros::Fabrica f;
    return f;
}

} // namespace

std::string recursoEfecto(Efecto e) {
    return "Efectos/" + std::string(kNombresEfectos.at(static_cast<std::size_t>(e))) + ".wav";
}

EfectosSonoros::EfectosSonoros(std::unique_ptr<ReproductorEfectos> r)
    : reproductor_(r ? std::move(r) : std::make_unique<ReproductorMudo>()) {}

namespace {
std::unique_ptr<EfectosSonoros>& unicos() {
    static std::unique_ptr<EfectosSonoros> e;
    return e;
}
} // namespace

EfectosSonoros& EfectosSonoros::instancia() {
    if (!unicos()) unicos().reset(new EfectosSonoros(fabrica() ? fabrica()() : nullptr));
    return *unicos();
}

void EfectosSonoros::fijarFabrica(Fabrica f) {
    fabrica() = std::move(f);
}

// References obtained earlier from instancia() dangle after this. The next call builds a new
// instance, with the volume step back at its initial value.
void EfectosSonoros::reiniciar() {
    unicos().reset();
}

void EfectosSonoros::sonar(Efecto e) {
    if (pasoVolumen_ == 0) return;
    reproductor_->sonar(recursoEfecto(e), volumen());
}

void EfectosSonoros::cargar() {
    std::vector<std::string> recursos;
    for (std::size_t i = 0; i < kNombresEfectos.size(); ++i)
        recursos.push_back(recursoEfecto(static_cast<Efecto>(i)));
    reproductor_->cargar(recursos);
}

// Returns the step actually stored: 12 becomes 10.
int EfectosSonoros::fijarPasoVolumen(int paso) {
    pasoVolumen_ = std::clamp(paso, 0, kPasosVolumen);
    return pasoVolumen_;
}

} // namespace criaton
