#pragma once
// Imágenes del juego con recuadro gris de reserva. Son pixel art: se guardan a su tamaño propio
// y se amplían al pintar por un factor entero (cada píxel del recurso, un cuadrado igual en
// pantalla), sin suavizado, y sólo en la zona que cambió de un fotograma al siguiente. Cada
// animación se decodifica una sola vez por proceso: el primer fotograma en el acto y el resto
// poco a poco en el bucle de eventos, sin bloquearlo. De cada fotograma sólo se guarda lo que
// cambia respecto al anterior; el que se ve se rehace sobre una única imagen en 32 bits. Un
// único temporizador avanza todas las animaciones visibles; una imagen oculta (pantalla
// cubierta) no hace ningún trabajo.

#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QPoint>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace criaton {

enum class Ajuste {
    Cubrir,   // llena el área, conserva proporciones y recorta lo que sobra
    Contener, // cabe entera en el área, conserva proporciones
};

// Fotogramas de un recurso; vacío si no se pudo cargar.
class Animacion {
  public:
    explicit Animacion(const QString& ruta);

    bool valida() const { return !parches_.empty(); }
    // Ya están todos los fotogramas (hasta entonces se muestra el primero).
    bool completa() const { return completa_; }
    bool animada() const { return completa_ && parches_.size() > 1 && duracionMs_ > 0; }
    int cuenta() const { return static_cast<int>(parches_.size()); }
    QSize tamano() const { return actual_.size(); }
    // Si algún píxel es transparente o translúcido (entonces los fotogramas van en
    // ARGB32_Premultiplied; si no, en RGB32).
    bool tieneAlfa() const { return actual_.hasAlphaChannel(); }
    // Si cada píxel es opaco o transparente del todo (nunca a medias, como en un GIF).
    bool alfaTodoONada() const { return !alfaParcial_; }
    // El fotograma `i` en 32 bits. Es la única imagen de la animación, rehecha desde la que se
    // vio por última vez: la referencia vale hasta la próxima llamada.
    const QImage& fotograma(int i) const;
    // Zona (en píxeles nativos) que cambia al pasar del fotograma anterior al `i`.
    const QRegion& cambio(int i) const { return parches_.at(static_cast<std::size_t>(i)).zona; }
    // Bytes que ocupan los fotogramas guardados (sin la imagen que se ve).
    std::size_t bytesGuardados() const;

    // Fotograma que toca en el instante `ms` de un reloj común.
    int fotogramaEn(qint64 ms) const;
    // Milisegundos desde `ms` hasta el próximo cambio de fotograma.
    int hastaSiguiente(qint64 ms) const;

    // Decodifica hasta `n` fotogramas más; devuelve si ya está completa.
    bool decodificarMas(int n);
    // Si ya se pidió decodificar el resto (se pide al pintarla por primera vez).
    bool pedida() const { return pedida_; }
    void marcarPedida() { pedida_ = true; }

  private:
    // Lo que cambia al llegar a un fotograma desde el anterior (el primero, desde el último):
    // las casillas distintas y sus píxeles, rectángulo a rectángulo y fila a fila. Con 256
    // colores o menos, un byte por píxel y su tabla; si no, los 32 bits de cada píxel.
    struct Parche {
        QRegion zona;
        std::vector<QRgb> tabla;
        std::vector<uchar> datos;
    };
    static Parche parche(const QImage& color, const QRegion& zona);
    void aplicar(const Parche& p) const;
    void anadir(QImage img, int retardo);
    void terminar();

    std::unique_ptr<QImageReader> lector_;
    QImage primero32_, anterior32_; // mientras se decodifica (para medir cambios)
    std::vector<Parche> parches_;
    std::vector<int> retardosMs_;
    mutable QImage actual_; // el fotograma que se vio por última vez
    mutable int indiceActual_ = 0;
    int duracionMs_ = 0;
    bool completa_ = false;
    bool pedida_ = false;
    bool alfaParcial_ = false;
};

// Caché de animaciones por ruta absoluta.
std::shared_ptr<Animacion> cargarAnimacion(const QString& ruta);

class ImagenAnimada : public QWidget {
    Q_OBJECT
  public:
    // `ruta` es la del recurso ("assets/Gifs/FuegoA.gif").
    ImagenAnimada(std::string_view ruta, Ajuste ajuste, QWidget* padre = nullptr);
    ~ImagenAnimada() override;

    bool cargada() const { return animacion_ && animacion_->valida(); }
    Ajuste ajuste() const { return ajuste_; }
    // Tamaño natural del recurso (para la pista de tamaño de los diseños).
    QSize sizeHint() const override;

    // Para el temporizador común.
    void avanzar(qint64 ahoraMs);
    const Animacion* animacion() const { return animacion_.get(); }
    int fotogramaActual() const { return fotograma_; }
    // Se llama cuando la animación acaba de decodificarse.
    void animacionCompleta();

    // Color liso sobre el que se dibuja la imagen (por ejemplo, el de la tarjeta que la
    // contiene), leído en cada pintado. Con él, la imagen es opaca y Qt no repinta lo que queda
    // debajo cuando anima.
    void fijarFondo(std::function<QColor()> fondo);

    // Zona de la imagen (en sus coordenadas) que tapan ahora piezas opacas de encima: lo que
    // cambia debajo de ellas no se ve, así que no se pide repintarlo.
    void fijarTapas(std::function<QRegion()> tapas) { tapas_ = std::move(tapas); }

    // Retoque pasajero del dibujo (un golpe, un desmayo): desplazamiento en píxeles enteros de
    // pantalla, un tinte de color sobre los píxeles de la imagen (sólo donde hay imagen) y la
    // opacidad. El de reposo no cambia nada.
    struct Retoque {
        QPoint desplazamiento;
        QColor tinte; // con su alfa; sin color o con alfa 0, sin tinte
        int opacidad = 255;
        bool operator==(const Retoque&) const = default;
    };
    void fijarRetoque(const Retoque& r);
    const Retoque& retoque() const { return retoque_; }

    // Tamaño con que se dibuja un recurso de tamaño `natural` en `caja`: multiplicado por el
    // mayor entero con que cabe (contener) o por el menor con que la llena (cubrir).
    static QSize tamanoEnCaja(QSize natural, QSize caja, Ajuste ajuste);
    // Rectángulo (en coordenadas del widget) donde se dibuja ahora, centrado.
    QRect destino() const;

  protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

  private:
    QRegion zonaEnPantalla(const QRegion& nativa) const;

    std::shared_ptr<Animacion> animacion_;
    Ajuste ajuste_;
    int fotograma_ = 0;
    std::function<QColor()> fondo_;
    std::function<QRegion()> tapas_;
    Retoque retoque_;
};

class Reloj;

// Reloj común de las animaciones (milisegundos desde que arrancó el juego).
qint64 instanteAnimacion();
// Con un reloj propio (el virtual de las pruebas), las animaciones toman de él la hora y sus
// avisos: sólo avanzan cuando avanza él. Nulo: el tiempo real del bucle de eventos.
void fijarRelojAnimaciones(Reloj* reloj);
// Número de imágenes animadas visibles ahora mismo (para pruebas y medidas).
int animacionesActivas();

} // namespace criaton
