/*
 * Runs scheduled callbacks against a counter that moves only when a caller asks. The heap keeps
 * the earliest notice in front; cancelling only records the id, so whatever fires or peeks calls
 * limpiarCima first to drop cancelled entries from the front.
 */
#include "plataforma/relojVirtual.h"

#include <algorithm>

namespace criaton {

Reloj::Id RelojVirtual::programar(std::int64_t ms, std::function<void()> accion) {
    const Id id = siguienteId_++;
    avisos_.push_back({ahora_ + (ms < 0 ? 0 : ms), id, std::move(accion)});
    std::push_heap(avisos_.begin(), avisos_.end(), despues);
    return id;
}

void RelojVirtual::cancelar(Id id) {
    // Se marca y se descarta al llegar a la cima (cancelar es raro: sólo al destruir una pausa
    // pendiente).
    if (std::find(anulados_.begin(), anulados_.end(), id) != anulados_.end()) return;
    // Only ids still in the heap are recorded, once each, which lets pendientes() subtract the two
    // sizes.
    for (const auto& a : avisos_)
        if (a.id == id) {
            anulados_.push_back(id);
            return;
        }
}

bool RelojVirtual::limpiarCima() {
    while (!avisos_.empty()) {
        const auto it = std::find(anulados_.begin(), anulados_.end(), avisos_.front().id);
        if (it == anulados_.end()) return true;
        anulados_.erase(it);
        std::pop_heap(avisos_.begin(), avisos_.end(), despues);
        avisos_.pop_back();
    }
    return false;
}

bool RelojVirtual::pasoSiguiente() {
    if (!limpiarCima()) return false;
    std::pop_heap(avisos_.begin(), avisos_.end(), despues);
    Aviso a = std::move(avisos_.back());
    // The notice leaves the heap before it runs, because its action may schedule others and
    // reallocate the vector.
    avisos_.pop_back();
    ahora_ = a.t;
    a.accion();
    return true;
}

std::optional<std::int64_t> RelojVirtual::proximoAviso() {
    if (!limpiarCima()) return std::nullopt;
    return avisos_.front().t;
}

void RelojVirtual::avanzar(std::int64_t ms) {
    const std::int64_t fin = ahora_ + ms;
    // Notices added by an action count too: from 0, avanzar(100) fires one at 40, and if that
    // schedules 50 more, fires it at 90 before stopping at 100.
    while (limpiarCima() && avisos_.front().t <= fin)
        pasoSiguiente();
    ahora_ = fin;
}

void RelojVirtual::agotar(std::size_t limite) {
    for (std::size_t i = 0; i < limite && pasoSiguiente(); ++i) {
    }
}

void RelojVirtual::reiniciar() {
    avisos_.clear();
    anulados_.clear();
    ahora_ = 0;
    siguienteId_ = 1;
}

} // namespace criaton
