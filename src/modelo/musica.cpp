/*
 * Keeps the one shared `Musica` and its factory, created on first use, while the requests to
 * change track or stop do nothing.
 */
#include "modelo/musica.h"

// Versión provisional sin sonido: la definitiva llega con el reproductor real.

namespace criaton {

// Even empty, it has to be defined before the destructor, because `unique_ptr<Cola>` needs a
// complete type to delete.
struct Musica::Cola {};

namespace {
Musica::Fabrica& fabrica() {
    static Musica::Fabrica f;
    return f;
}
std::unique_ptr<Musica>& unica() {
    static std::unique_ptr<Musica> m;
    return m;
}
} // namespace

Musica::Musica(std::unique_ptr<ReproductorAudio> r) : reproductor_(std::move(r)) {}
Musica::~Musica() = default;

Musica* Musica::internal() { return new Musica(fabrica() ? fabrica()() : nullptr); }

Musica& Musica::instance() {
    if (!unica()) unica().reset(internal());
    return *unica();
}

void Musica::fijarFabrica(Fabrica f) { fabrica() = std::move(f); }
void Musica::reiniciar() { unica().reset(); }

void Musica::activarMusicaMenu() {}
void Musica::musicaBatalla() {}
void Musica::musicaVictoria() {}
void Musica::stop() {}

} // namespace criaton
