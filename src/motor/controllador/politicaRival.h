#pragma once
// Quién elige el movimiento de una criatura en cada turno: una política detrás de una sola
// operación. El controlador la usa para el rival; el simulador, también para el jugador.
// Una política ve lo que se ve en la pantalla (las dos criaturas, sus vidas, estados y
// velocidades): nunca el generador del combate, lo que aún va a sortear, ni lo que el jugador
// eligió en este turno. Sólo la de siempre, al azar, sortea con el generador del combate.

#include "modelo/criaton.h"
#include "modelo/rival.h"
#include "plataforma/azar.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace criaton {

// Lo que ve quien decide al elegir.
struct SituacionCombate {
    const Criaton* propio = nullptr; // quien elige
    const Criaton* otro = nullptr;
    double vidaMaximaPropia = 0;
    double vidaMaximaOtro = 0;
    // Quien elige es el jugador: gana los empates de velocidad y es quien usa objetos.
    bool propioEsJugador = false;
    // El jugador ya gastó este turno en un objeto: sólo actúa quien elige.
    bool otroYaActuo = false;
};

class PoliticaMovimiento {
  public:
    virtual ~PoliticaMovimiento() = default;
    // Índice del movimiento de `s.propio` (0..3).
    virtual std::size_t elegir(const SituacionCombate& s) = 0;
};

// La de siempre: uno de los movimientos, todos igual de probables, con un sorteo entero del
// generador que se le da (el del combate).
class MovimientoAlAzar final : public PoliticaMovimiento {
  public:
    explicit MovimientoAlAzar(FuenteAzar& azar) : azar_(azar) {}
    std::size_t elegir(const SituacionCombate& s) override;

  private:
    FuenteAzar& azar_;
};

// La política del rival elegido. Al azar sortea con `azarCombate` (el generador del
// controlador, que debe vivir tanto como ella); listo no sortea nada; experto sortea sólo con
// un generador propio sacado de `semilla` por su propio flujo.
std::unique_ptr<PoliticaMovimiento> crearPoliticaRival(Rival rival, FuenteAzar& azarCombate,
                                                       std::uint64_t semilla);

} // namespace criaton
