#pragma once
// Piezas comunes de las pantallas: tarjetas pulsables con esquinas redondeadas y sombra,
// textos en la fuente pixelada e iconos de Material Icons.

#include "marco/dibujoEnCache.h"
#include "marco/paleta.h"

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
    // Si tiene acción: una tarjeta sin ella sólo muestra lo que lleva dentro.
    bool pulsable() const { return static_cast<bool>(accion_); }
    // Pulsa como un clic, si está activa (lo pide un lector de pantalla).
    void pulsar() {
        if (activa_) activar();
    }

    // Repinta la tarjeta entera. Qt no repinta los hijos opacos de un widget que se repinta
    // (da por hecho que se pintan solos), y los que se pintan sobre el color de la tarjeta (las
    // criaturas) deben rehacerse cuando ese color cambia.
    void repintar();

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
                   const QColor& color = colores_juego::textoOscuro, QWidget* padre = nullptr);

// `prefijo` seguido de `numero` en decimal. Si no cabe en `ancho` píxeles con `fuente`, el
// prefijo queda entero y sólo se recorta el número, por la derecha y con "…".
QString prefijoYNumero(const QString& prefijo, std::int64_t numero, const QFont& fuente, int ancho);

// Icono de Material Icons por su nombre ("flash_on"), del tamaño y color dados.
QLabel* icono(const QString& nombre, int tamano, const QColor& color, QWidget* padre = nullptr);

} // namespace criaton
