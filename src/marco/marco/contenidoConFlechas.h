#pragma once
// Contenido de un área de desplazamiento cuyas teclas (las flechas) pasan antes por una
// función: así mueven el foco entre piezas antes de que el área las use para desplazarse.

#include <QWidget>

#include <functional>

namespace criaton {

class ContenidoConFlechas : public QWidget {
  public:
    // `mover(tecla)` devuelve si la tecla se usó; si no, sigue su camino normal.
    explicit ContenidoConFlechas(std::function<bool(int)> mover) : mover_(std::move(mover)) {}

  protected:
    void keyPressEvent(QKeyEvent* e) override;

  private:
    std::function<bool(int)> mover_;
};

} // namespace criaton
