#pragma once
// Partículas de un estado recién infligido sobre la imagen de una criatura: cuadros de píxeles
// enteros del color del estado, con un borde más oscuro. Es una capa transparente del tamaño de la
// imagen, hija suya: no recibe el ratón, y al moverse los cuadros se repinta sólo donde estaban y
// donde están (con la imagen y el fondo de debajo), así que no deja restos. Dónde va cada cuadro lo
// decide `GolpesVisibles`.

#include <QColor>
#include <QRect>
#include <QWidget>

#include <vector>

namespace criaton {

class ParticulasEstado : public QWidget {
  public:
    explicit ParticulasEstado(QWidget* imagen);

    // Los cuadros de ahora (en coordenadas de la imagen) y su color; vacío, ninguno.
    void fijar(std::vector<QRect> cuadros, const QColor& color);
    const std::vector<QRect>& cuadros() const { return cuadros_; }
    QColor color() const { return color_; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    std::vector<QRect> cuadros_;
    QColor color_;
};

} // namespace criaton
