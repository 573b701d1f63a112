#pragma once
// Teclas que valen en cualquier pantalla, tenga el foco quien lo tenga: − y + bajan y suben el
// volumen de la música, «,» y «.» el de los efectos, y F11 pone o quita la pantalla completa.
// Además, mover el foco, activar, marcar y volver suenan, con el teclado y con el ratón.

#include <QObject>

#include <functional>

class QKeyEvent;

namespace criaton {

class Atajos : public QObject {
  public:
    // `pantallaCompleta` alterna la pantalla completa (sin ella, F11 no hace nada).
    explicit Atajos(std::function<void()> pantallaCompleta = {}, QObject* padre = nullptr);

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    static void sonidoDeTecla(const QKeyEvent& k);
    std::function<void()> pantallaCompleta_;
};

} // namespace criaton
