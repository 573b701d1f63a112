#pragma once
// Una ventana de tamaño fijo puesta en el escritorio: tal cual si cabe con su marco (arrimada
// lo justo para no salirse), reducida en una VentanaEscalada hasta caber si no, y a pantalla
// completa, escalada hasta llenarla, cuando se pide.

#include "marco/ventanaEscalada.h"

#include <memory>

class QMargins;
class QWidget;

namespace criaton {

class VentanaAjustada {
  public:
    // `ventana` (sin padre, de tamaño fijo) sigue siendo de quien la creó y debe vivir más que
    // esto; al destruirse, esto la suelta si la tenía escalada.
    explicit VentanaAjustada(QWidget& ventana);
    ~VentanaAjustada();
    VentanaAjustada(const VentanaAjustada&) = delete;
    VentanaAjustada& operator=(const VentanaAjustada&) = delete;

    // La enseña: tal cual si cabe, o reducida.
    void mostrar();
    // Con el marco ya puesto por el gestor de ventanas (tras el primer fotograma) se sabe de
    // verdad si cabe: si no, la reduce.
    void comprobar();
    // A pantalla completa, escalada hasta llenarla; otra vez, de vuelta a como cabe.
    void alternarPantallaCompleta();
    // La ventana escalada que la muestra ahora (reducida o a pantalla completa), si la hay.
    VentanaEscalada* escalada() const { return escalada_.get(); }

  private:
    bool cabeEnEscritorio() const;
    void colocarEnEscritorio();
    void reducir();
    QMargins marco() const;

    QWidget& ventana_;
    std::unique_ptr<VentanaEscalada> escalada_;
};

} // namespace criaton
