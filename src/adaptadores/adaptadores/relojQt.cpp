#include "adaptadores/relojQt.h"

#include <QTimer>

#include <cmath>
#include <stdexcept>

namespace criaton {

RelojQt::RelojQt(double escala, QObject* padre) : QObject(padre), escala_(escala) {
    desde_.start();
}

RelojQt::~RelojQt() {
    for (auto& [id, t] : temporizadores_)
        delete t;
}

std::int64_t RelojQt::ahoraMs() const {
    // La hora del juego corre al ritmo de sus esperas: con las pausas acortadas, una animación
    // de un segundo dura lo mismo que una pausa de un segundo, no un segundo de verdad.
    const double real = static_cast<double>(desde_.nsecsElapsed() - origenReal_) / 1e6;
    return origenJuego_ + static_cast<std::int64_t>(real / escala_);
}

void RelojQt::fijarEscala(double escala) noexcept {
    origenJuego_ = ahoraMs();
    origenReal_ = desde_.nsecsElapsed();
    escala_ = escala;
}

Reloj::Id RelojQt::programar(std::int64_t ms, std::function<void()> accion) {
    const Id id = siguienteId_++;
    auto* t = new QTimer(this);
    t->setSingleShot(true);
    t->setTimerType(Qt::PreciseTimer);
    const double espera = std::max(0.0, std::round(static_cast<double>(ms) * escala_));
    t->setInterval(static_cast<int>(std::min(espera, 2.0e9)));
    connect(t, &QTimer::timeout, this, [this, id, accion = std::move(accion)] {
        auto it = temporizadores_.find(id);
        if (it == temporizadores_.end()) return;
        it->second->deleteLater();
        temporizadores_.erase(it);
        // La acción puede programar otros avisos o destruir secuencias: se llama la última.
        auto copia = accion;
        copia();
    });
    temporizadores_.emplace(id, t);
    t->start();
    return id;
}

void RelojQt::cancelar(Id id) {
    auto it = temporizadores_.find(id);
    if (it == temporizadores_.end()) return;
    it->second->stop();
    it->second->deleteLater();
    temporizadores_.erase(it);
}

namespace {
Reloj* relojActual = nullptr;
}

Reloj& relojJuego() {
    if (!relojActual) throw std::logic_error("No hay reloj del juego");
    return *relojActual;
}

void fijarRelojJuego(Reloj* reloj) {
    relojActual = reloj;
}

} // namespace criaton
