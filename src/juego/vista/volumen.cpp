#include "vista/volumen.h"

#include "adaptadores/ajustesQt.h"
#include "modelo/musica.h"

namespace criaton {

Volumen& Volumen::instancia() {
    static Volumen v;
    return v;
}

int Volumen::paso() const {
    return Musica::instance().pasoVolumen();
}

int Volumen::pasos() const {
    return Musica::kPasosVolumen;
}

void Volumen::fijar(int paso) {
    const int antes = this->paso();
    const int ahora = Musica::instance().fijarPasoVolumen(paso);
    if (ahora == antes) return;
    if (ajustes_) ajustes_->guardarPasoVolumen(ahora);
    emit cambiado(ahora);
}

} // namespace criaton
