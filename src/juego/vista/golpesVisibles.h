#pragma once
// Lo que se ve de cada suceso del combate sobre las dos criaturas: el defensor destella y
// tiembla al recibir un golpe (más fuerte si es súper efectivo), el atacante se lanza hacia
// el rival, un estado tiñe a su criatura con su color (y uno recién infligido suelta unas
// partículas de ese color, que suben o, la congelación, caen) y la que cae se hunde y se apaga.
// Todo cabe dentro de la pausa de dos segundos que sigue a su mensaje, corre en el reloj del
// combate (acelera con el avance rápido y es virtual en las pruebas) y se mueve en píxeles
// enteros. Con movimiento reducido no hay temblores, embestidas, partículas ni hundimiento: un
// destello quieto (y el desmayo sólo se apaga).

#include "controllador/sucesosCombate.h"
#include "marco/imagenesQt.h"
#include "plataforma/reloj.h"

#include <QColor>
#include <QPointer>
#include <QRect>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace criaton {

class ParticulasEstado;

class Criaton;

// Oye los sucesos del combate (`CombateController::oyente`): cada uno suena
// (controllador/sonidoCombate) y se ve sobre su criatura.
class GolpesVisibles final : public OyenteCombate {
  public:
    // Cada cuánto se redibuja mientras hay algo en marcha; en reposo, nada.
    static constexpr int kFotogramaMs = 40;

    // `imagen(jugador)` da la imagen de cada criatura (nula mientras la pantalla está cubierta);
    // `jugador` es la criatura del jugador (un suceso de otra es del rival).
    GolpesVisibles(Reloj& reloj, const Criaton& jugador,
                   std::function<ImagenAnimada*(bool jugador)> imagen);
    ~GolpesVisibles() override;
    GolpesVisibles(const GolpesVisibles&) = delete;
    GolpesVisibles& operator=(const GolpesVisibles&) = delete;

    // Empieza lo que toca al suceso sobre la criatura `jugador` (o la rival); `color` es el del
    // estado, si lo hay.
    void suceso(const SucesoCombate& s, bool jugador, QColor color);
    // Lo que suena y lo que se ve de un suceso.
    void suceso(const SucesoCombate& s) override;

    // Retoque de cada criatura en el instante `ms` del reloj.
    ImagenAnimada::Retoque retoqueEn(bool jugador, std::int64_t ms) const;
    // Partículas de cada criatura en el instante `ms` (cuadros en las coordenadas de su imagen),
    // para una criatura dibujada en `sprite`.
    std::vector<QRect> particulasEn(bool jugador, std::int64_t ms, QRect sprite) const;
    // Lleva los retoques y las partículas de ahora a las imágenes (también tras rehacer la
    // pantalla).
    void aplicar();
    bool enMarcha() const;

    // Movimiento reducido para todo el juego (ajustes.ini).
    static void fijarMovimientoReducido(bool reducido);
    static bool movimientoReducido();

  private:
    enum class Clase {
        ninguna,
        golpe,
        golpeFuerte,
        danioEstado,
        embestida,
        tinte,
        estadoNuevo, // el tinte y las partículas
        desmayo
    };
    struct Animacion {
        Clase clase = Clase::ninguna;
        std::int64_t inicio = 0;
        QColor color;
        Estado estado = Estado::ninguno;
    };
    static std::int64_t duracion(Clase c);
    void fotograma();

    Reloj& reloj_;
    const Criaton& jugador_;
    std::function<ImagenAnimada*(bool)> imagen_;
    std::array<Animacion, 2> animaciones_; // [0] rival, [1] jugador
    // La capa de partículas sobre cada imagen, hija suya: se va con ella.
    std::array<QPointer<ParticulasEstado>, 2> capas_;
    Reloj::Id aviso_ = 0;
};

} // namespace criaton
