#pragma once
// Piezas comunes de las pantallas: tarjetas pulsables con esquinas redondeadas y sombra,
// textos en la fuente pixelada e iconos de Material Icons.

#include "marco/dibujoEnCache.h"

#include <QColor>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

#include <QPixmap>

class QPainter;

namespace criaton {

// Tarjeta con esquinas redondeadas, color y sombra según su elevación (0 = plana). Si está
// activa, reacciona en toda su superficie al ratón y, con el foco, a Intro y Espacio.
// La sombra se dibuja dentro de un margen propio (`margenSombra`), así que el cuerpo visible
// es el widget menos ese margen: dos tarjetas pegadas dejan entre sus cuerpos el doble del
// margen lateral.
class Tarjeta : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kMargenLado = 5;
    static constexpr int kMargenArriba = 3;
    static constexpr int kMargenAbajo = 7;

    explicit Tarjeta(QWidget* padre = nullptr);

    void fijarColor(const QColor& c);
    void fijarElevacion(int e);
    void fijarRadio(int r);
    // Una tarjeta inactiva no reacciona a nada ni toma el foco.
    void fijarActiva(bool activa);
    bool activa() const { return activa_; }
    QColor color() const { return color_; }
    // Color con que se ve ahora el cuerpo (más oscuro al pasar el ratón o al apretar).
    QColor colorVisible() const;
    int elevacion() const { return elevacion_; }

    // Tamaño del widget para un cuerpo visible de `cuerpo`.
    static QSize conSombra(QSize cuerpo);
    QRect cuerpo() const;
    // Parte del widget que su cuerpo cubre por completo (sin las esquinas redondeadas); vacía
    // si el color del cuerpo no es opaco.
    QRegion zonaOpaca() const;

    // Acción al pulsar (además de la señal).
    void alPulsar(std::function<void()> accion) { accion_ = std::move(accion); }

  signals:
    void pulsada();

  protected:
    bool event(QEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;
    void hideEvent(QHideEvent*) override;

  private:
    void activar();
    void pintarFondo(QPainter& p, const QColor& relleno) const;
    // Repinta la tarjeta entera. Qt no repinta los hijos opacos de un widget que se repinta
    // (da por hecho que se pintan solos), y los que se pintan sobre el color de la tarjeta (las
    // criaturas) deben rehacerse cuando ese color cambia.
    void repintar();

    QColor color_{0xFA, 0xFA, 0xFA};
    int elevacion_ = 0;
    int radio_ = 15;
    bool activa_ = true;
    bool apretada_ = false;
    std::function<void()> accion_;
    DibujoEnCache cacheFondo_{"tarjeta"};
};

// Etiqueta en la fuente pixelada.
QLabel* textoPixel(const QString& texto, int tamano, bool negrita = false,
                   const QColor& color = QColor(0x21, 0x21, 0x21), QWidget* padre = nullptr);

// `prefijo` seguido de `numero` en decimal. Si no cabe en `ancho` píxeles con `fuente`, el
// prefijo queda entero y sólo se recorta el número, por la derecha y con "…".
QString prefijoYNumero(const QString& prefijo, std::int64_t numero, const QFont& fuente, int ancho);

// Icono de Material Icons por su nombre ("flash_on"), del tamaño y color dados.
QLabel* icono(const QString& nombre, int tamano, const QColor& color, QWidget* padre = nullptr);

// Color con nombre de la paleta del juego.
namespace colores_juego {
inline const QColor rojo{0xF4, 0x43, 0x36};
inline const QColor verde{0x4C, 0xAF, 0x50};
inline const QColor amarillo{0xFF, 0xEB, 0x3B};
inline const QColor azul{0x21, 0x96, 0xF3};
inline const QColor naranja{0xFF, 0x98, 0x00};
inline const QColor marron{0x79, 0x55, 0x48};
inline const QColor gris{0x9E, 0x9E, 0x9E};
inline const QColor azulClaro{0x03, 0xA9, 0xF4};
inline const QColor naranjaIntenso{0xFF, 0x57, 0x22};
inline const QColor morado{0x9C, 0x27, 0xB0};
inline const QColor moradoIntenso{0x67, 0x3A, 0xB7};
inline const QColor ambar{0xFF, 0xC1, 0x07};
inline const QColor textoOscuro{0x21, 0x21, 0x21};
inline const QColor fondoTarjeta{0xFA, 0xFA, 0xFA};
} // namespace colores_juego

} // namespace criaton

// ---------------------------------------------------------------------------------------------
// Barras de título de las pantallas con flecha de volver.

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
