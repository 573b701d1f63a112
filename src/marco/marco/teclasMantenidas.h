#pragma once
// Teclas que el jugador tiene pulsadas ahora mismo, en toda la aplicación y desde que arranca.
// Qt sólo sabe de los modificadores; una pantalla que aparece con una tecla ya mantenida (F al
// entrar en combate) la pregunta aquí. El vigilante se pone solo al crear la aplicación.

#include <Qt>

namespace criaton {

bool teclaMantenida(Qt::Key tecla);

} // namespace criaton
