#pragma once
// Lo que vale en toda la pantalla de combate, tenga quien tenga el foco: F y el botón derecho,
// mantenidos, aceleran el combate (y al soltarlos, o al perder la ventana, vuelve el ritmo
// normal); L abre o cierra el registro; Escape sale de una repetición si no hay un diálogo.
// Mira los eventos de toda la aplicación mientras la pantalla está a la vista.

#include <QObject>

namespace criaton {

class InterfazDeCombate;

class TeclasCombate final : public QObject {
  public:
    explicit TeclasCombate(InterfazDeCombate& pantalla) : pantalla_(pantalla) {}

    // Al verse la pantalla y al dejar de verse.
    void activar();
    void desactivar();

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    InterfazDeCombate& pantalla_;
};

} // namespace criaton
