#pragma once
// Las dos fuentes del juego, compiladas en el binario: la pixelada `PressStart2P` y los
// iconos de Material Icons que usan las pantallas, con la familia propia "Criaton Iconos"
// (se escriben por su nombre: "flash_on", "backpack" …).

#include <QFont>
#include <QString>

namespace criaton {

// Registra las fuentes en QFontDatabase. Se llama una vez al arrancar; repetir no hace nada.
void registrarFuentes();

// Familia pixelada (tal como la registró Qt) y fuente a un tamaño en píxeles lógicos.
QString familiaPixel();
QFont fuentePixel(int tamano, bool negrita = false);

// Fuente de iconos a un tamaño; el texto a dibujar es el nombre del icono.
QString familiaIconos();
QFont fuenteIconos(int tamano);

} // namespace criaton
