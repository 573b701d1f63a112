#pragma once
// Imágenes del juego con recuadro gris de reserva. Los GIF son pixel art: cada animación se
// decodifica una vez, cada tamaño se escala una vez sin suavizado (vecino más próximo) y se
// comparte entre pantallas; un único temporizador avanza todas las animaciones visibles. Una
// imagen oculta (pantalla cubierta) no hace ningún trabajo.

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <memory>
#include <string_view>
#include <vector>

namespace criaton {

enum class Ajuste {
    Cubrir,   // llena el área, conserva proporciones y recorta lo que sobra
    Contener, // cabe entera en el área, conserva proporciones
};

// Fotogramas de un recurso ya decodificados; vacío si no se pudo cargar.
struct Animacion {
    std::vector<QImage> fotogramas;
    std::vector<int> retardosMs; // uno por fotograma
    int duracionMs = 0;          // suma de retardos
    bool valida() const { return !fotogramas.empty(); }
    bool animada() const { return fotogramas.size() > 1 && duracionMs > 0; }
    // Fotograma que toca en el instante `ms` de un reloj común.
    int fotogramaEn(qint64 ms) const;
    // Milisegundos desde `ms` hasta el próximo cambio de fotograma.
    int hastaSiguiente(qint64 ms) const;
};

// Caché de animaciones por ruta absoluta (se decodifican una sola vez por proceso).
std::shared_ptr<const Animacion> cargarAnimacion(const QString& ruta);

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

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    QRect destino() const;
    const std::vector<QPixmap>& escalados(QSize tam);

    std::shared_ptr<const Animacion> animacion_;
    Ajuste ajuste_;
    int fotograma_ = 0;
    std::shared_ptr<const std::vector<QPixmap>> escalados_;
    QSize tamEscalado_;
};

// Reloj común de las animaciones (milisegundos desde que arrancó el juego).
qint64 instanteAnimacion();
// Número de imágenes animadas visibles ahora mismo (para pruebas y medidas).
int animacionesActivas();

} // namespace criaton
