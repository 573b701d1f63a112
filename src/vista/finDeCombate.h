#pragma once
// Pantalla de fin de combate (provisional hasta que llegue la completa).

#include "modelo/criaton.h"
#include "plataforma/pilaPantallasQt.h"

#include <memory>

namespace criaton {

class VentanaFinDeCombate : public Pantalla {
    Q_OBJECT
public:
    VentanaFinDeCombate(std::shared_ptr<Criaton> jugador, bool musicaActiva, bool victoria,
                        QWidget* padre = nullptr)
        : Pantalla(padre), jugador(std::move(jugador)), musicaActiva(musicaActiva),
          victoria(victoria) {}
    const std::shared_ptr<Criaton> jugador;
    const bool musicaActiva;
    const bool victoria;
};

} // namespace criaton
