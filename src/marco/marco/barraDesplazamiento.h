#pragma once
// Barra de desplazamiento con el aspecto del juego: un asa oscura que se ve sobre cualquier
// lista y un carril callado. Mientras se arrastra, el asa se oscurece; al soltar vuelve a su
// color en el acto, sin esperar a que el puntero se mueva.

#include <QScrollBar>

namespace criaton {

class BarraDesplazamiento : public QScrollBar {
  public:
    explicit BarraDesplazamiento(QWidget* padre = nullptr);

    // El rectángulo del asa, en coordenadas de la barra.
    QRect rectAsa() const;

  protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

  private:
    bool encima_ = false;
};

} // namespace criaton
