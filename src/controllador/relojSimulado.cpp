/*
 * Virtual clock kept as a heap of notices: programar pushes one, and pasoSiguiente pops the
 * earliest, jumps the time to it and runs its action, so time stands still between steps.
 */
#include "controllador/relojSimulado.h"

#include <algorithm>

namespace criaton {

Reloj::Id RelojSimulado::programar(std::int64_t ms, std::function<void()> accion) {
    const Id id = siguienteId_++;
    avisos_.push_back({ahora_ + (ms < 0 ? 0 : ms), id, std::move(accion)});
    std::push_heap(avisos_.begin(), avisos_.end(), despues);
    return id;
}

void RelojSimulado::cancelar(Id id) {
    // Se marca y se salta al salir (cancelar es raro: sólo al destruir una pausa pendiente).
    for (const auto& a : avisos_)
        if (a.id == id) {
            anulados_.push_back(id);
            ++cancelados_;
            return;
        }
}

bool RelojSimulado::pasoSiguiente() {
    while (!avisos_.empty()) {
        std::pop_heap(avisos_.begin(), avisos_.end(), despues);
        Aviso a = std::move(avisos_.back());
        avisos_.pop_back();
        const auto it = std::find(anulados_.begin(), anulados_.end(), a.id);
        if (it != anulados_.end()) {
            anulados_.erase(it);
            --cancelados_;
            continue;
        }
        // The time moves before the action runs, so a pause of 50 programmed from inside an action
        // at 100 falls due at 150.
        ahora_ = a.t;
        a.accion();
        return true;
    }
    return false;
}

void RelojSimulado::reiniciar() {
    avisos_.clear();
    // Ids start again at 1 below, so an old mark left here would silence a new notice with the
    // same id.
    anulados_.clear();
    cancelados_ = 0;
    ahora_ = 0;
    siguienteId_ = 1;
}

} // namespace criaton
