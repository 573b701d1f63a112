/*
 * Carries a fight's two creatures and its music flag as members fixed at construction.
 */
#pragma once
// Pantalla de combate (provisional hasta que llegue la completa).

#include "modelo/criaton.h"
#include "plataforma/pilaPantallasQt.h"

#include <memory>

namespace criaton {

class InterfazDeCombate : public Pantalla {
    Q_OBJECT
public:
    InterfazDeCombate(std::shared_ptr<Criaton> jugador, std::shared_ptr<Criaton> enemigo,
                      bool musicaActiva, QWidget* padre = nullptr)
        : Pantalla(padre), jugador(std::move(jugador)), enemigo(std::move(enemigo)),
          musicaActiva(musicaActiva) {}
    // Shared ownership keeps the creature alive as long as this screen; const locks the pointer,
    // not the creature's state.
    const std::shared_ptr<Criaton> jugador;
    const std::shared_ptr<Criaton> enemigo;
    const bool musicaActiva;
};

} // namespace criaton
