#pragma once
// Menú principal: pantalla de inicio del juego.

#include "plataforma/pilaPantallasQt.h"

namespace criaton {

class MenuPrincipal : public Pantalla {
    Q_OBJECT
public:
    explicit MenuPrincipal(QWidget* padre = nullptr);
};

} // namespace criaton
