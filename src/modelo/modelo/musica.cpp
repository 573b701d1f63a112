#include "modelo/musica.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <exception>
#include <string>

namespace criaton {

namespace {

// Sin fábrica (herramientas, pruebas que no oyen nada): un reproductor que nunca suena.
class ReproductorMudo final : public ReproductorAudio {
  public:
    Tarea<void> stop() override { co_return; }
    Tarea<void> setReleaseModeLoop() override { co_return; }
    Tarea<void> play(std::string, double) override { co_return; }
    Tarea<void> volumen(double) override { co_return; }
};

// La petición de bucle no se espera: si falla, la pista suena igual y no se avisa.
Tarea<void> sinAvisar(Tarea<void> t) {
    try {
        co_await std::move(t);
    } catch (...) {
    }
}

void avisarFallo() {
    std::fputs("Error al reproducir la música\n", stdout);
    std::fflush(stdout);
}

Musica::Fabrica& fabrica() {
    static Musica::Fabrica f;
    return f;
}

std::unique_ptr<Musica>& unica() {
    static std::unique_ptr<Musica> m;
    return m;
}

} // namespace

// Peticiones pendientes, en el orden en que llegaron; `atendiendo` dice si hay una secuencia
// sacándolas de la cola.
struct Musica::Cola {
    std::deque<Tarea<void>> pendientes;
    bool atendiendo = false;
};

Musica::Musica(std::unique_ptr<ReproductorAudio> r)
    : reproductor_(r ? std::move(r) : std::make_unique<ReproductorMudo>()),
      cola_(std::make_unique<Cola>()) {}

Musica::~Musica() = default;

Musica* Musica::internal() {
    return new Musica(fabrica() ? fabrica()() : nullptr);
}

Musica& Musica::instance() {
    if (!unica()) unica().reset(internal());
    return *unica();
}

void Musica::fijarFabrica(Fabrica f) {
    fabrica() = std::move(f);
}
void Musica::reiniciar() {
    unica().reset();
}

void Musica::activarMusicaMenu() {
    encolar(pista("Musica/Menu.mp3"));
}
void Musica::musicaBatalla() {
    encolar(pista("Musica/Batalla.mp3"));
}
void Musica::musicaVictoria() {
    encolar(pista("Musica/Final.mp3"));
}
void Musica::stop() {
    encolar(parar());
}

// Parar, pedir el bucle sin esperarlo y reproducir. Un fallo al parar o al reproducir se
// avisa con una línea y la petición acaba ahí; la siguiente lo intentará con su pista.
Tarea<void> Musica::pista(const char* recurso) {
    try {
        co_await reproductor_->stop();
        ambito_.lanzar(sinAvisar(reproductor_->setReleaseModeLoop()));
        co_await reproductor_->play(recurso, volumen());
    } catch (...) {
        avisarFallo();
    }
}

int Musica::fijarPasoVolumen(int paso) {
    paso = std::clamp(paso, 0, kPasosVolumen);
    if (paso == pasoVolumen_) return paso;
    pasoVolumen_ = paso;
    encolar(cambiarVolumen(volumen()));
    return paso;
}

// Un fallo al cambiar el volumen no se avisa: la pista siguiente ya sale con el nuevo.
Tarea<void> Musica::cambiarVolumen(double v) {
    co_await reproductor_->volumen(v);
}

// El fallo de una parada no se avisa: lo recoge `atender` en silencio.
Tarea<void> Musica::parar() {
    co_await reproductor_->stop();
}

void Musica::encolar(Tarea<void> t) {
    cola_->pendientes.push_back(std::move(t));
    if (cola_->atendiendo) return;
    cola_->atendiendo = true;
    ambito_.lanzar(atender());
}

// Atiende las peticiones de una en una: cada una llega al reproductor cuando la anterior ha
// terminado, así que la última pedida es la que queda sonando.
Tarea<void> Musica::atender() {
    while (!cola_->pendientes.empty()) {
        Tarea<void> siguiente = std::move(cola_->pendientes.front());
        cola_->pendientes.pop_front();
        try {
            co_await std::move(siguiente);
        } catch (...) {
        }
    }
    cola_->atendiendo = false;
}

} // namespace criaton
