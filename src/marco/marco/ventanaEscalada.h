#pragma once
// Ventana que enseña una pantalla de tamaño fijo escalada de manera uniforme: más pequeña
// cuando el escritorio no da para ella y su marco, o a pantalla completa, con bandas negras
// donde las proporciones no coinciden. Sin suavizado (el pixel art sigue nítido) y con un
// factor entero cuando cabe al menos el doble. Ratón, rueda y teclado llegan a la pantalla en
// sus coordenadas propias: todo se ve y se pulsa igual, sólo que a otra escala.
//
// La pantalla se pinta a su tamaño propio y sólo donde cambió; esa zona, y nada más, se escala
// luego directamente en la imagen de la ventana: a escala 1 o mayor, píxel a píxel (vecino más
// próximo, nítido); por debajo de 1, cada píxel de la ventana es la media de lo que cubre de la
// pantalla (ninguna fila ni columna de un texto pequeño se pierde entera). Un fotograma de
// animación no repinta ni escala la pantalla entera.

#include <QGraphicsView>
#include <QImage>
#include <QPointer>
#include <QSize>

#include <cstdint>
#include <vector>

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

    // Lo que se vería pintándolo todo de nuevo a la escala de ahora, en píxeles del
    // dispositivo: para compararlo con lo que la ventana muestra.
    QImage pintadoNuevo();

  protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    class Apoderado;

    void ajustar();
    void restaurarFoco();
    // Prepara las tablas de la escala para el tamaño y la posición de ahora; si cambiaron,
    // queda todo por pintar (`todoPendiente_`).
    void prepararEscala();
    // Amplía `origen` (la pantalla a su tamaño) en `destino`, de 32 bits, en la zona `zona` de
    // los píxeles del dispositivo de la vista, con las bandas en negro; el píxel (0, 0) de la
    // vista cae en `desde` de `destino`.
    void escalar(const QImage& origen, QImage& destino, QPoint desde, const QRect& zona) const;
    // Lo mismo por debajo de escala 1: cada píxel, la media de lo que cubre.
    void reducir(const QImage& origen, QImage& destino, QPoint desde, const QRect& zona) const;
    // Pinta la zona (en píxeles de la pantalla) de la escena en el lienzo.
    void aLienzo(const QRegion& zona);
    // La zona de la vista (en sus coordenadas) que enseña esa zona de la pantalla.
    QRegion enVista(const QRegion& zona) const;
    // Lleva al lienzo y a la imagen escalada lo que cambió, y pide repintar sólo eso.
    void traerCambios();

    QWidget* contenido_;
    QPointer<QWidget> foco_; // el widget con el foco al entrar
    Apoderado* proxy_ = nullptr;
    QImage lienzo_;     // la pantalla a su tamaño propio, tal como se ve
    QSize dispositivo_; // la vista en píxeles del dispositivo (vacío: sin escala aún)
    // De cada columna (fila) del dispositivo, la del lienzo que enseña (-1: una banda); y de cada
    // columna (fila) del lienzo, las del dispositivo que dependen de ella: desde la primera hasta
    // la anterior a `hasta`.
    std::vector<int> columna_, fila_, desdeX_, hastaX_, desdeY_, hastaY_;
    // Al reducir (escala < 1), cada columna (fila) del dispositivo es la media de las del lienzo
    // que cubre: sus tramos van de `tramo[i]` a `tramo[i + 1]` en `fuente` (columna del lienzo)
    // y `peso` (de 0 a kPesoTotal); y los mismos, todos de `largo` columnas (rellenos con peso 0),
    // en `fuenteFija` y `pesoFijo`.
    struct Media {
        std::vector<int> tramo, fuente, peso;
        int largo = 1;
        std::vector<int> fuenteFija, pesoFijo;
    };
    Media mediaX_, mediaY_;
    // Espacio de trabajo de `reducir`, de una vez para otra: las filas del lienzo ya reducidas a
    // lo ancho (un anillo, con la fila que guarda cada hueco) y las sumas de una fila; el rojo y
    // el azul juntos, en las dos mitades de 64 bits.
    mutable std::vector<std::uint64_t> filasRojoAzul_, sumasRojoAzul_;
    mutable std::vector<std::uint32_t> filasVerde_, sumasVerde_;
    mutable std::vector<int> filaEnAnillo_;
    bool reduce_ = false;
    QPointF origen_; // esquina del lienzo en el dispositivo
    double escala_ = 0.0;
    bool todoPendiente_ = true; // escala nueva: el lienzo y la ventana, por pintar enteros
    QPoint posicion_;           // la de la ventana antes de entrar, para devolvérsela
    double factor_ = 1.0;
};

} // namespace criaton
