#pragma once
// Combate sin pantalla: un jugador automático elige movimientos u objetos y el controlador
// juega en un reloj virtual hasta que se pondría la pantalla final. Lo usan el simulador,
// las pruebas y las mediciones de rendimiento.

#include "controllador/combate.h"
#include "plataforma/relojVirtual.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace criaton {

enum class Politica {
    azar,    // uno de los cuatro movimientos, o con 1/4 un objeto de la mochila
    primero, // siempre el primer movimiento
    listo,   // el movimiento que elegiría el rival listo en su lugar (sin objetos)
    experto, // el que elegiría el rival experto, con el generador del jugador automático
};

// "azar", "primero", "listo" o "experto".
std::optional<Politica> politicaDePalabra(std::string_view palabra) noexcept;

struct Eleccion {
    const Ataque* ataque = nullptr; // o bien un movimiento…
    Item* item = nullptr;           // …o bien un objeto
};

// Elección del jugador automático. Con `azar` y la mochila no vacía: un sorteo en 0..3
// (0 = objeto) y después el objeto, uniforme entre las entradas, que sale de la mochila;
// si no, un movimiento uniforme entre los cuatro. Con `primero` no sortea nada. Con `listo` y
// `experto` elige `jugarCombate`, que ve las dos criaturas; aquí, el primer movimiento.
Eleccion elegirAccion(Politica politica, const Criaton& jugador, std::vector<Item*>& mochila,
                      FuenteAzar& azar);

struct OpcionesCombate {
    Politica politica = Politica::azar;
    std::int64_t limiteTurnos = 10'000;
    bool musicaActiva = false;
    // Aviso justo antes de entregar cada elección al controlador.
    std::function<void(const Eleccion&)> alElegir;
    // Aviso al acabar cada paso, antes de avanzar el reloj: cuando la pantalla redibujaría.
    std::function<void()> alAcabarPaso;
};

struct ResultadoCombate {
    bool terminado = false; // false si se alcanzó el límite de turnos
    bool victoria = false;
    std::int64_t turnos = 0;
    RegistroCombate registro; // el del controlador al acabar
};

// Juega un combate preparado: presentación, primera elección al acabar ésta y cada siguiente
// en el instante en que el controlador apaga `ocupado`, hasta la pantalla final. El reloj
// queda en el instante en que se pondría esa pantalla. El rival juega como diga
// `preparado.registro.rival`; el jugador automático sortea sólo con `azarPolitica`.
ResultadoCombate jugarCombate(CombatePreparado preparado, Narracion& narracion, RelojVirtual& reloj,
                              FuenteAzar& azarPolitica, const OpcionesCombate& opciones = {});

} // namespace criaton
