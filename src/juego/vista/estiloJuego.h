#pragma once
// El estilo del juego: Fusion con la paleta derivada del rojo como paleta de base.

#include <QProxyStyle>

namespace criaton {

// Fusion guarda en la caché de imágenes de Qt lo que dibuja (las flechas de una barra de
// desplazamiento) con la clave de la paleta del widget. Con una paleta puesta con
// `QApplication::setPalette`, cada widget nuevo recibe una copia con clave propia y cada
// pantalla nueva añadía sus dibujos a la caché: una sesión larga no dejaba de crecer. Como
// paleta de base del estilo (la que Qt pule con `polish`), la de la aplicación no lleva
// colores «puestos» y los widgets la comparten con su clave.
class EstiloJuego : public QProxyStyle {
  public:
    EstiloJuego();

    using QProxyStyle::polish;
    void polish(QPalette& paleta) override;
};

} // namespace criaton
