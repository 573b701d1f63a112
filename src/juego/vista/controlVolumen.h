#pragma once
// Controles del volumen en el menú, uno por canal: el de la música junto a "Música" y el de
// los efectos junto a "Salir", con su icono. Cada uno: "−", diez barras (las del volumen
// actual, llenas; un clic en una fija ese volumen, arrastrar lo lleva consigo) y "+". Sigue a
// su volumen, también cuando cambia con las teclas. Fuera del menú, las teclas de cada canal
// (− y +, «,» y «.») enseñan sus barras un momento (`IndicadorVolumen`).

#include "vista/volumen.h"

#include <QWidget>

#include <cstdint>

namespace criaton {

class BotonIcono;
class PilaPantallas;
class Reloj;

class ControlVolumen : public QWidget {
    Q_OBJECT
  public:
    // Los dos del mismo ancho: el de los efectos, con su icono delante de las barras, es el que
    // lo pide.
    static constexpr int kAncho = 192;
    static constexpr int kAlto = 48;

    explicit ControlVolumen(CanalVolumen canal = CanalVolumen::musica, QWidget* padre = nullptr);

    CanalVolumen canal() const { return canal_; }
    BotonIcono* menos() const { return menos_; }
    BotonIcono* mas() const { return mas_; }
    QWidget* barras() const { return barras_; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    void reflejar(int paso);

    CanalVolumen canal_;
    BotonIcono* menos_;
    QWidget* barras_;
    BotonIcono* mas_;
};

// Aviso pasajero de un volumen sobre cualquier pantalla sin su control del menú: el icono del
// canal (y, el de los efectos, su nombre) y las diez barras en una pastilla arriba en el
// centro, durante `kDuracionMs` desde el último cambio. Se ve uno solo: el del último canal
// cambiado. No recibe el ratón: nunca tapa un clic.
class IndicadorVolumen : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kDuracionMs = 1500;

    explicit IndicadorVolumen(PilaPantallas& pila, CanalVolumen canal = CanalVolumen::musica);
    ~IndicadorVolumen() override;

    CanalVolumen canal() const { return canal_; }
    QWidget* barras() const { return barras_; }
    // Lo quita ya (otro canal pasa a enseñarse).
    void esconder();
    // `marca` (arriba en el centro de una pantalla, como la del avance rápido) nunca queda bajo
    // un indicador: mientras las dos se ven, el indicador baja hasta dejarla libre.
    static void noTapar(QWidget* marca);
    // Su sitio: arriba en el centro, o bajo una marca que tocaría.
    void colocar();

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    void alCambiar();

    PilaPantallas& pila_;
    CanalVolumen canal_;
    QWidget* barras_;
    // El aviso que lo esconde, en el reloj del juego de cuando se programó.
    Reloj* reloj_ = nullptr;
    std::uint64_t aviso_ = 0;
};

} // namespace criaton
