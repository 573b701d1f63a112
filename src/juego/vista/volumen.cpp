/*
 * Runs both volumes through one fijar, which reaches the music or the effects by the function
 * pointers each object receives when it is first used.
 */
#include "vista/volumen.h"

#include "adaptadores/ajustesQt.h"
#include "modelo/efectosSonoros.h"
#include "modelo/musica.h"

namespace criaton {

Volumen& Volumen::musica() {
    static Volumen v(AjustesQt::kClaveVolumen,
                     {Musica::kPasosVolumen, [] { return Musica::instance().pasoVolumen(); },
                      [](int p) { return Musica::instance().fijarPasoVolumen(p); }, nullptr});
    return v;
}

Volumen& Volumen::efectos() {
    static Volumen v("efectos/volumen",
                     {EfectosSonoros::kPasosVolumen,
                      [] { return EfectosSonoros::instancia().pasoVolumen(); },
                      [](int p) { return EfectosSonoros::instancia().fijarPasoVolumen(p); },
                      [] { EfectosSonoros::instancia().sonar(Efecto::marcar); }});
    return v;
}

Volumen& Volumen::de(CanalVolumen canal) {
    return canal == CanalVolumen::musica ? musica() : efectos();
}

void Volumen::fijar(int paso) {
    const int antes = this->paso();
    const int ahora = sonido_.fijar(paso);
    // Compares with the step that really remains: at the top, subir asks for one more, gets the
    // same step back, and nothing sounds, is saved or is announced.
    if (ahora == antes) return;
    if (sonido_.alCambiar) sonido_.alCambiar();
    if (ajustes_) ajustes_->guardarEntero(clave_, ahora);
    emit cambiado(ahora);
}

} // namespace criaton
