#include "adaptadores/entradaMando.h"

#include <algorithm>
#include <cstdlib>

namespace criaton {

namespace {

std::optional<AccionMando> direccionDeBoton(BotonMando b) {
    switch (b) {
    case BotonMando::Arriba:
        return AccionMando::Arriba;
    case BotonMando::Abajo:
        return AccionMando::Abajo;
    case BotonMando::Izquierda:
        return AccionMando::Izquierda;
    case BotonMando::Derecha:
        return AccionMando::Derecha;
    default:
        return std::nullopt;
    }
}

bool esHorizontal(AccionMando d) {
    return d == AccionMando::Izquierda || d == AccionMando::Derecha;
}

AccionMando haciaX(int x) {
    return x < 0 ? AccionMando::Izquierda : AccionMando::Derecha;
}

AccionMando haciaY(int y) {
    return y < 0 ? AccionMando::Arriba : AccionMando::Abajo;
}

} // namespace

void EntradaMando::boton(BotonMando b, bool pulsado, Instante t, std::vector<AccionMando>& salida) {
    if (const auto d = direccionDeBoton(b)) {
        std::erase(cruceta_, *d);
        if (pulsado) cruceta_.push_back(*d);
        cambiar(pulsado, t, salida);
        return;
    }
    // Los botones no se repiten: mantener A no activa dos veces.
    if (!pulsado) return;
    if (b == BotonMando::A || b == BotonMando::Start)
        salida.push_back(AccionMando::Aceptar);
    else if (b == BotonMando::B)
        salida.push_back(AccionMando::Atras);
}

void EntradaMando::eje(EjeMando e, std::int16_t valor, Instante t,
                       std::vector<AccionMando>& salida) {
    (e == EjeMando::X ? x_ : y_) = valor;
    const bool entra = actualizarStick(e);
    cambiar(entra, t, salida);
}

bool EntradaMando::actualizarStick(EjeMando movido) {
    const int ax = std::abs(x_);
    const int ay = std::abs(y_);
    const auto hacia = [&](bool horizontal) { return horizontal ? haciaX(x_) : haciaY(y_); };
    if (stick_) {
        // Sigue mientras su eje no baje del umbral de salida hacia el mismo lado; el otro eje
        // sólo la cambia si entra y la supera.
        const bool horizontal = esHorizontal(*stick_);
        const int v = horizontal ? x_ : y_;
        const int otro = horizontal ? ay : ax;
        if (std::abs(v) >= umbralSalir && hacia(horizontal) == *stick_) {
            if (otro < umbralEntrar || otro <= std::abs(v)) return false;
            stick_ = hacia(!horizontal);
            return true;
        }
        stick_.reset();
    }
    if (std::max(ax, ay) < umbralEntrar) return false;
    const bool horizontal = ax >= ay;
    stick_ = hacia(horizontal);
    // Pulsa el eje que se acaba de mover (también si cruzó de un lado al otro entre dos
    // lecturas); el otro, que ya estaba fuera, sólo queda sostenido.
    return horizontal == (movido == EjeMando::X);
}

std::optional<AccionMando> EntradaMando::direccion() const {
    if (!cruceta_.empty()) return cruceta_.back();
    return stick_;
}

void EntradaMando::cambiar(bool entra, Instante t, std::vector<AccionMando>& salida) {
    const auto nueva = direccion();
    if (nueva == actual_) return;
    actual_ = nueva;
    if (!actual_) return;
    proxima_ = t + retardo;
    if (entra) salida.push_back(*actual_);
}

void EntradaMando::avanzar(Instante t, std::vector<AccionMando>& salida) {
    if (!actual_ || t < proxima_) return;
    salida.push_back(*actual_);
    // Desde ahora, no desde cuando tocaba: tras un bloqueo no salen ráfagas.
    proxima_ = t + intervalo;
}

} // namespace criaton
