/*
 * Runs pending callbacks in map order, moving the clock to each one's instant before calling it,
 * so a callback that schedules another counts from its own due time.
 */
#include "plataforma/relojVirtual.h"

namespace criaton {

Reloj::Id RelojVirtual::programar(std::int64_t ms, std::function<void()> accion) {
    const Id id = siguienteId_++;
    avisos_.emplace(std::pair{ahora_ + (ms < 0 ? 0 : ms), id}, std::move(accion));
    return id;
}

void RelojVirtual::cancelar(Id id) {
    for (auto it = avisos_.begin(); it != avisos_.end(); ++it) {
        if (it->first.second == id) {
            avisos_.erase(it);
            return;
        }
    }
}

bool RelojVirtual::pasoSiguiente() {
    if (avisos_.empty()) return false;
    // Taken out before it runs, so the callback can freely schedule or cancel others.
    auto nodo = avisos_.extract(avisos_.begin());
    ahora_ = nodo.key().first;
    nodo.mapped()();
    return true;
}

void RelojVirtual::avanzar(std::int64_t ms) {
    const std::int64_t fin = ahora_ + ms;
    while (!avisos_.empty() && avisos_.begin()->first.first <= fin) pasoSiguiente();
    ahora_ = fin;
}

void RelojVirtual::agotar(std::size_t limite) {
    for (std::size_t i = 0; i < limite && pasoSiguiente(); ++i) {
    }
}

} // namespace criaton
