/*
 * Builds the menu by just passing the parent to Pantalla.
 */
#include "vista/menuPrincipal.h"

namespace criaton {

MenuPrincipal::MenuPrincipal(QWidget* padre) : Pantalla(padre) {}

} // namespace criaton
