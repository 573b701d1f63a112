#pragma once
// El primer fotograma de una imagen del juego, quieto, escalado por un entero sin suavizar y
// centrado: para listas largas, donde decenas de animaciones sólo gastarían.

#include <QImage>
#include <QWidget>

#include <string_view>

namespace criaton {

class ImagenFija : public QWidget {
    Q_OBJECT
  public:
    // `ruta` es la del recurso ("assets/Gifs/FuegoA.gif"); `lado`, el del cuadrado que ocupa.
    ImagenFija(std::string_view ruta, int lado, QWidget* padre = nullptr);
    bool cargada() const { return !imagen_.isNull(); }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QImage imagen_;
};

} // namespace criaton
