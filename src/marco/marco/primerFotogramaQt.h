#pragma once
// Aviso del primer fotograma de una ventana: `accion` se llama una vez, en el bucle de
// eventos, cuando el primer pintado de la ventana (o de cualquiera de sus widgets) ha
// acabado y se ha volcado a la pantalla.

#include <functional>

class QWidget;

namespace criaton {

void alPrimerFotograma(QWidget* ventana, std::function<void()> accion);

} // namespace criaton
