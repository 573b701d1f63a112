#pragma once
// El turno de un combate de dos en el lado que lo juega (el anfitrión): junta la elección del
// jugador de aquí (sus menús) y la del otro (de la red) y empieza el turno cuando están las dos
// con el controlador libre: primero la del otro (`elegirRival`) y luego la propia, por el mismo
// camino que en un combate de uno. Con un turno en marcha, la propia va directa al controlador,
// que la ignora y la anota como siempre; la del otro espera a que quede libre.
//
// Ningún turno empieza durante la presentación: las dos elecciones esperan a que acabe. Así
// cada turno empieza con el controlador libre, y la pantalla del invitado, que recibe el
// registro un poco después de su instante, dice los mismos mensajes en el mismo orden (en un
// combate de uno, una elección en la presentación mezcla sus mensajes según su instante).

#include "controllador/combate.h"
#include "controllador/registroCombate.h"
#include "modelo/item.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace criaton {

class TurnoDeDos {
  public:
    // `mochila` es la del jugador de aquí. Todo debe vivir tanto como esto, y esto morir antes
    // que el controlador: al morir le devuelve el aviso `alQuedarLibre` que tenía.
    TurnoDeDos(CombateController& controller, std::vector<Item*>& mochila,
               NavegacionCombate& navegacion);
    ~TurnoDeDos();
    TurnoDeDos(const TurnoDeDos&) = delete;
    TurnoDeDos& operator=(const TurnoDeDos&) = delete;

    // Las elecciones de los menús de aquí. Con el controlador libre y sin la del otro, queda en
    // espera (una nueva sustituye a la que esperaba: aún no la vio nadie; un objeto sigue en la
    // mochila hasta que el turno empiece).
    void propiaAtaque(std::size_t indice);
    void propiaObjeto(Item& item);
    // La elección del otro, de la red: un ataque (0..3) de su criatura o uno de sus seis
    // objetos (0..5) que siga en su mochila. false, sin cambiar nada, si no puede ser (ya eligió
    // para este turno, el combate acabó o no es suya).
    bool ajena(ClaseEleccion clase, std::int64_t indice);

    // La propia está hecha y espera a la del otro.
    bool esperandoAlOtro() const noexcept { return propia_.has_value(); }
    // El otro ya eligió para el turno siguiente.
    bool otroHaElegido() const noexcept {
        return ajena_.has_value() || controller_.tieneEleccionRival();
    }
    // Cambió alguna de las dos esperas (la pantalla se redibuja). Nulo: nadie.
    std::function<void()> alCambiar;

  private:
    struct Propia {
        ClaseEleccion clase;
        std::size_t indice; // ataque
        Item* item;         // objeto
    };
    // Entrega la propia al controlador.
    void entregarPropia(const Propia& p);
    // Con el controlador libre: la del otro que esperaba y, si están las dos, el turno.
    void alQuedarLibre();
    void propia(const Propia& p);
    void avisar() {
        if (alCambiar) alCambiar();
    }

    CombateController& controller_;
    std::vector<Item*>& mochila_;
    NavegacionCombate& navegacion_;
    std::function<void()> anterior_; // el aviso que tenía el controlador
    std::optional<Propia> propia_;
    std::optional<EleccionRegistrada> ajena_; // llegó con un turno en marcha
    bool presentado_ = false; // acabó la presentación (el controlador quedó libre una vez)
};

} // namespace criaton
