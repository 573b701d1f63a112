#pragma once
// Ventana que enseña una pantalla de tamaño fijo escalada de manera uniforme: más pequeña
// cuando el escritorio no da para ella y su marco, o a pantalla completa, con bandas negras
// donde las proporciones no coinciden. Sin suavizado (el pixel art sigue nítido) y con un
// factor entero cuando cabe al menos el doble. Ratón, rueda y teclado llegan a la pantalla en
// sus coordenadas propias: todo se ve y se pulsa igual, sólo que a otra escala.

#include <QGraphicsView>
#include <QPointer>
#include <QSize>

class QGraphicsProxyWidget;

namespace criaton {

class VentanaEscalada : public QGraphicsView {
  public:
    // Se queda con `contenido` (una ventana sin padre, de tamaño fijo) hasta `soltar`; el
    // teclado sigue en el widget que tenía el foco dentro de ella.
    explicit VentanaEscalada(QWidget* contenido);
    ~VentanaEscalada() override;

    // Devuelve el contenido como ventana propia (oculta); la vista queda vacía.
    QWidget* soltar();
    QWidget* contenido() const { return contenido_; }

    // Factor con que se ve el contenido en un área de `area`.
    static double factorPara(QSize contenido, QSize area, bool completa);
    double factor() const { return factor_; }

  protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    void ajustar();
    void restaurarFoco();

    QWidget* contenido_;
    QPointer<QWidget> foco_; // el widget con el foco al entrar
    QGraphicsProxyWidget* proxy_ = nullptr;
    QPoint posicion_; // la de la ventana antes de entrar, para devolvérsela
    double factor_ = 1.0;
};

} // namespace criaton
