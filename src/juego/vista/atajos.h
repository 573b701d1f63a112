#pragma once
// Teclas que valen en cualquier pantalla, tenga el foco quien lo tenga: − y + bajan y suben el
// volumen de la música, «,» y «.» el de los efectos, y F11 pone o quita la pantalla completa.
// Además, mover el foco, activar, marcar y volver suenan, con el teclado y con el ratón. Una
// pulsación de F11 es un cambio, lleguen como lleguen la pulsación, la suelta y la ventana nueva.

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
    // F11 apretada de verdad: ni la repetición del teclado que Qt reconoce ni la que no (una
    // suelta y una pulsación con el mismo instante, que X manda mientras la tecla sigue abajo
    // y que, con la ventana cambiando, a veces llegan por separado).
    bool pulsacionNuevaDeF11(const QKeyEvent& k) const;

    std::function<void()> pantallaCompleta_;
    unsigned long sueltaF11_ = 0; // instante de la última suelta de F11 (0: ninguna)
};

} // namespace criaton
