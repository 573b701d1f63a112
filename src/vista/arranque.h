#pragma once
// Arranque del juego: la ventana, el archivo de niveles y la raíz de la aplicación.

#include "plataforma/pilaPantallasQt.h"

#include <memory>

class QApplication;

namespace criaton {

class SistemaArchivos;

// Raíz de la aplicación: tema rojo, título y pantalla de inicio (el menú principal).
class MyApp {
public:
    // Aplica el tema a la aplicación y apila el menú principal en `ventana`.
    void construir(QApplication& app, PilaPantallas& ventana) const;
};

// Ventana con título "CRIATON", tamaño fijo 1280 × 720, en (100, 100).
std::unique_ptr<PilaPantallas> crearVentana();

// Crea y lee el archivo de niveles; si no hay carpeta de caché, lo dice en la consola y sigue
// con dieciocho niveles 1 en memoria.
void prepararNiveles(SistemaArchivos& sistema);

} // namespace criaton
