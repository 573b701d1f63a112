#pragma once
// Repetición de un combate registrado con el mismo controlador y el mismo código: cada
// elección entra otra vez en su turno y en su instante, por el mismo camino que las de los
// menús. Una aceptada entra con el controlador libre en su turno (en la presentación, el
// instante decide cómo se mezclan sus mensajes con los del turno); una ignorada, con su turno
// aún en marcha, y las reglas la vuelven a ignorar (un objeto sale igualmente de la mochila).
//
// En el reloj virtual cada pausa dura exactamente 2 s; jugado en el reloj de verdad, un aviso
// puede llegar unos milisegundos tarde. Por eso una aceptada que encuentra el turno ya acabado
// antes de su instante espera a ese instante, y una ignorada cuyo turno ya acabó al llegar su
// instante sólo saca su objeto de la mochila, sin pasar por el controlador, y queda en su
// registro tal como llegó. Así pasa con la elegida en los últimos milisegundos de un turno de
// verdad y con la elegida en el mismo milisegundo en que acaba su turno, antes del aviso que
// lo acaba: la repetición entrega las elecciones cuando ya pasó todo lo de su instante.

#include "controllador/combate.h"
#include "controllador/combateAutomatico.h"
#include "controllador/registroCombate.h"
#include "plataforma/relojVirtual.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace criaton {

class Repeticion {
  public:
    // `objetos` y `mochila` son los del combate que lleva `controller` (de
    // `prepararRepeticion`); todo debe vivir tanto como la repetición.
    Repeticion(const RegistroCombate& registro, CombateController& controller,
               const std::vector<std::unique_ptr<Item>>& objetos, std::vector<Item*>& mochila,
               NavegacionCombate& navegacion);

    // Entrega todas las elecciones que ya tocan. Llamarla al empezar y tras cada aviso del
    // reloj del combate.
    void entregar();
    // Milisegundos que faltan para la siguiente elección si sólo espera a su instante; nada si
    // espera a que cambie el combate (o no quedan).
    std::optional<std::int64_t> esperaMs() const;
    bool acabada() const noexcept { return siguiente_ >= registro_.elecciones.size(); }
    // Milisegundos del combate desde que empezó la repetición, y adelantar ese reloj `ms`:
    // las elecciones que faltan llegan antes (la pantalla acorta así las esperas largas del
    // jugador ante un turno libre; sus mensajes no cambian).
    std::int64_t ahoraMs() const;
    void adelantar(std::int64_t ms) noexcept { origenMs_ -= ms; }

  private:
    // El controlador está donde estaba al llegar la elección (su turno, ocupado o libre).
    bool enSuTurno(const EleccionRegistrada& e) const;
    // Una ignorada cuyo turno ya pasó.
    bool perdida(const EleccionRegistrada& e) const;

    const RegistroCombate& registro_;
    CombateController& controller_;
    const std::vector<std::unique_ptr<Item>>& objetos_;
    std::vector<Item*>& mochila_;
    NavegacionCombate& navegacion_;
    std::int64_t origenMs_;
    std::size_t siguiente_ = 0;
};

// Juega un registro entero sobre un reloj virtual, desde la presentación hasta el instante en
// que se pondría la pantalla final; narra en `narracion`. `preparado` es el combate del
// registro (`prepararRepeticion`): sus criaturas quedan como acaba el combate. El resultado
// trae el registro que anotó el controlador al repetirlo, que debe ser igual al de partida.
// `alCrear` recibe el controlador en cuanto existe (la narración puede querer su turno).
ResultadoCombate
reproducirCombate(const RegistroCombate& registro, CombatePreparado& preparado,
                  Narracion& narracion, RelojVirtual& reloj,
                  const std::function<void(const CombateController&)>& alCrear = {});
ResultadoCombate
reproducirCombate(const RegistroCombate& registro, Narracion& narracion, RelojVirtual& reloj,
                  const std::function<void(const CombateController&)>& alCrear = {});

} // namespace criaton
