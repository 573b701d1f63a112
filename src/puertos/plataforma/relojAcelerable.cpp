#include "plataforma/relojAcelerable.h"

#include <algorithm>
#include <utility>

namespace criaton {

RelojAcelerable::RelojAcelerable(Reloj& base)
    : base_(base), origenBase_(base.ahoraMs()), origenPropio_(origenBase_) {}

RelojAcelerable::~RelojAcelerable() {
    for (auto& [id, a] : avisos_)
        base_.cancelar(a.enBase);
}

std::int64_t RelojAcelerable::ahoraMs() const {
    return origenPropio_ + (base_.ahoraMs() - origenBase_) * factor_;
}

void RelojAcelerable::programarEnBase(Id id, Aviso& aviso) {
    const std::int64_t falta = std::max<std::int64_t>(0, aviso.vence - ahoraMs());
    // Redondeo hacia arriba: el aviso nunca llega antes de su instante.
    const std::int64_t espera = (falta + factor_ - 1) / factor_;
    aviso.enBase = base_.programar(espera, [this, id] { disparar(id); });
}

Reloj::Id RelojAcelerable::programar(std::int64_t ms, std::function<void()> accion) {
    const Id id = siguienteId_++;
    auto& a = avisos_[id];
    a.vence = ahoraMs() + std::max<std::int64_t>(0, ms);
    a.accion = std::move(accion);
    programarEnBase(id, a);
    return id;
}

void RelojAcelerable::cancelar(Id id) {
    const auto it = avisos_.find(id);
    if (it == avisos_.end()) return;
    base_.cancelar(it->second.enBase);
    avisos_.erase(it);
}

void RelojAcelerable::disparar(Id id) {
    const auto it = avisos_.find(id);
    if (it == avisos_.end()) return;
    // La acción puede programar otros avisos o destruir a quien espera: se saca antes.
    auto accion = std::move(it->second.accion);
    avisos_.erase(it);
    accion();
}

void RelojAcelerable::fijarFactor(int factor) {
    factor = std::max(1, factor);
    if (factor == factor_) return;
    origenPropio_ = ahoraMs();
    origenBase_ = base_.ahoraMs();
    factor_ = factor;
    // Lo pendiente se reparte al ritmo nuevo, en el mismo orden en que se programó.
    for (auto& [id, a] : avisos_) {
        base_.cancelar(a.enBase);
        programarEnBase(id, a);
    }
}

} // namespace criaton
