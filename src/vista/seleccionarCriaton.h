#pragma once
// Selección de criatura (provisional hasta que llegue la pantalla completa).

#include "plataforma/pilaPantallasQt.h"

namespace criaton {

class VentanaSeleccionarCriaton : public Pantalla {
    Q_OBJECT
public:
    explicit VentanaSeleccionarCriaton(bool musicaActiva, QWidget* padre = nullptr)
        : Pantalla(padre), musicaActiva(musicaActiva) {}
    const bool musicaActiva;
};

} // namespace criaton
