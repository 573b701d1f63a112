/*
 * Passes changes of the effects volume to EfectosSonoros, which holds the step, and then makes
 * them heard, saved and announced.
 */
#include "vista/volumenEfectos.h"

#include "adaptadores/ajustesQt.h"
#include "modelo/efectosSonoros.h"

namespace criaton {

VolumenEfectos& VolumenEfectos::instancia() {
    static VolumenEfectos v;
    return v;
}

int VolumenEfectos::paso() const {
    return EfectosSonoros::instancia().pasoVolumen();
}

int VolumenEfectos::pasos() const {
    return EfectosSonoros::kPasosVolumen;
}

void VolumenEfectos::fijar(int paso) {
    auto& efectos = EfectosSonoros::instancia();
    const int antes = efectos.pasoVolumen();
    const int ahora = efectos.fijarPasoVolumen(paso);
    // If the step stays as it was, there is no sound, no saving and no signal.
    if (ahora == antes) return;
    efectos.sonar(Efecto::marcar);
    if (ajustes_) ajustes_->guardarEntero(kClave, ahora);
    emit cambiado(ahora);
}

} // namespace criaton
