#pragma once
// El rival experto: para cada uno de sus movimientos juega muchas partidas cortas del resto del
// combate con el motor de verdad (un `CombateController` sin pantalla en un reloj virtual),
// desde lo que ve, y elige el que más veces gana. En esas partidas los dos bandos juegan como
// uno listo que a veces se equivoca; el primer movimiento del otro tampoco lo sabe: lo juega así.
//
// Sortea sólo con su generador propio (el del rival sale de la semilla del combate por su
// propio flujo): nunca con el del combate, que ni ve. Las partidas de cada decisión salen de un
// solo sorteo suyo y son las mismas para todos los candidatos, así que la comparación es justa y
// la misma situación con el mismo generador da el mismo movimiento: una repetición lo repite.
// Su coste no depende del reloj: siempre el mismo número de partidas.

#include "controllador/politicaRival.h"
#include "plataforma/relojVirtual.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace criaton {

struct AjustesExperto {
    // Partidas por movimiento candidato.
    int partidas = 48;
    // Turnos de cada partida; si nadie cayó, cuenta la vida que le queda a cada uno.
    int turnos = 12;
    // En las partidas, cada bando elige como el listo con esta probabilidad y, si no, al azar.
    double listo = 0.7;
};

class MovimientoExperto final : public PoliticaMovimiento {
  public:
    // Sortea con `azar`, suyo.
    explicit MovimientoExperto(std::unique_ptr<FuenteAzar> azar, AjustesExperto ajustes = {});
    // Sortea con `azar`, que no es suyo y debe vivir tanto como él (el del jugador automático).
    explicit MovimientoExperto(FuenteAzar& azar, AjustesExperto ajustes = {});
    ~MovimientoExperto() override;

    std::size_t elegir(const SituacionCombate& s) override;

    // Partidas jugadas desde que se creó (para las medidas).
    std::int64_t partidasJugadas() const noexcept { return partidasJugadas_; }

  private:
    // Una partida desde `s` con `candidato` como primer movimiento de quien elige y `suyo` como
    // el del otro: 1 si gana, 0 si cae, y entre medias por la vida que le queda a cada uno si se
    // acaban los turnos.
    double partida(const SituacionCombate& s, std::size_t candidato, std::size_t suyo,
                   std::uint64_t semilla);

    std::unique_ptr<FuenteAzar> propio_;
    FuenteAzar* azar_;
    AjustesExperto ajustes_;
    RelojVirtual reloj_;
    std::int64_t partidasJugadas_ = 0;
};

} // namespace criaton
