#pragma once
// Barras de título de las pantallas con flecha de volver.

#include "marco/componentes.h"

#include <QAbstractButton>

class QHBoxLayout;

namespace criaton {

// Botón redondo con un icono de Material Icons (la flecha de volver). Sombrea un círculo al
// pasar el ratón, dibuja el anillo de foco y se activa con Intro o Espacio.
class BotonIcono : public QAbstractButton {
    Q_OBJECT
  public:
    BotonIcono(const QString& nombreIcono, int tamano, const QColor& color,
               QWidget* padre = nullptr);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

  private:
    int tamano_;
    QColor color_;
};

// Barra de título de 70 de alto y 1280 de ancho: flecha de volver opcional, el título en la
// fuente pixelada (18, negro) y, pegados a la derecha, los widgets que se añadan en orden.
class BarraTitulo : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kAlto = 70;

    BarraTitulo(const QString& titulo, bool negrita, bool conVolver, QWidget* padre = nullptr);

    BotonIcono* volver() const { return volver_; }
    QLabel* titulo() const { return titulo_; }
    // Añade un widget al final del grupo de la derecha, con `separacion` antes de él.
    void anadirDerecha(QWidget* w, int separacion = 0);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    BotonIcono* volver_ = nullptr;
    QLabel* titulo_ = nullptr;
    QHBoxLayout* fila_ = nullptr;
};

// Tarjeta-botón con un texto en la fuente pixelada (15, negrita) y 27 × 14 de relleno
// alrededor: los botones de las barras de título ("Continuar", "Ataques", "Menú Principal"…).
Tarjeta* tarjetaTexto(const QString& texto, const QColor& color, int elevacion,
                      std::function<void()> accion);

} // namespace criaton
