/*
 * Plays a whole battle in one synchronous loop by standing in for both the menus and the clock.
 * While the controller is free, the loop picks an action and launches the turn, which runs until
 * its first pause; otherwise it steps the virtual clock to wake whatever is waiting. The end
 * screen is only a flag on a local object, and that flag ends the loop. Policy draws come from
 * their own generator, apart from the controller's.
 */
#include "controllador/combateAutomatico.h"

#include "controllador/movimientoExperto.h"
#include "controllador/movimientoListo.h"

namespace criaton {

std::optional<Politica> politicaDePalabra(std::string_view palabra) noexcept {
    if (palabra == "azar") return Politica::azar;
    if (palabra == "primero") return Politica::primero;
    if (palabra == "listo") return Politica::listo;
    if (palabra == "experto") return Politica::experto;
    return std::nullopt;
}

// The order of draws matters for repeating a run from a seed. An empty backpack skips the draw in
// 0..3, so the same generator then yields a different sequence. With three items, each has a
// chance of 1/4 × 1/3 = 1/12, and each of four moves has 3/4 × 1/4 = 3/16.
Eleccion elegirAccion(Politica politica, const Criaton& jugador, std::vector<Item*>& mochila,
                      FuenteAzar& azar) {
    Eleccion e;
    const auto n = static_cast<std::int64_t>(jugador.ataques.size());
    if (politica != Politica::azar) {
        e.ataque = jugador.ataques.front();
        return e;
    }
    if (!mochila.empty() && azar.entero(4) == 0) {
        const auto i =
            static_cast<std::size_t>(azar.entero(static_cast<std::int64_t>(mochila.size())));
        e.item = mochila[i];
        mochila.erase(mochila.begin() + static_cast<std::ptrdiff_t>(i));
        return e;
    }
    e.ataque = jugador.ataques[static_cast<std::size_t>(azar.entero(n))];
    return e;
}

ResultadoCombate jugarCombate(CombatePreparado preparado, Narracion& narracion, RelojVirtual& reloj,
                              FuenteAzar& azarPolitica, const OpcionesCombate& opciones) {
    // Declared before the controller so that it outlives the turns that hold a reference to it.
    FinSinPantalla pila;
    ResultadoCombate resultado;
    CombateController controller(preparado, opciones.musicaActiva, narracion, reloj);
    const Criaton& jugador = *preparado.jugador;
    auto& mochila = preparado.mochila;
    // El jugador listo o experto elige su movimiento viendo lo mismo que vería en la pantalla.
    std::unique_ptr<PoliticaMovimiento> decide;
    if (opciones.politica == Politica::listo)
        decide = std::make_unique<MovimientoListo>();
    else if (opciones.politica == Politica::experto)
        decide = std::make_unique<MovimientoExperto>(azarPolitica);

    bool presentado = false;
    // Takes its state as parameters instead of captures, since a coroutine's captures live in the
    // lambda object and not in its frame.
    auto presentacion = [](CombateController& c, bool& hecho) -> Tarea<void> {
        co_await c.iniciarCombate();
        hecho = true;
    };
    controller.lanzar(presentacion(controller, presentado));

    while (!pila.puesta) {
        if (presentado && !controller.ocupado && !controller.finalizado()) {
            // Checked only between turns, so the last one is played out; a limit of 0 stops right
            // after the presentation.
            if (resultado.turnos >= opciones.limiteTurnos) break;
            Eleccion e;
            if (decide) {
                const SituacionCombate s{controller.jugador.get(),
                                         controller.enemigo.get(),
                                         controller.vidaMaximaJugador,
                                         controller.vidaMaximaEnemigo,
                                         true,
                                         false};
                e.ataque = jugador.ataques.at(decide->elegir(s));
            } else {
                e = elegirAccion(opciones.politica, jugador, mochila, azarPolitica);
            }
            if (opciones.alElegir) opciones.alElegir(e);
            ++resultado.turnos;
            if (e.item)
                controller.lanzar(controller.usarObjeto(pila, *e.item));
            else
                controller.lanzar(controller.atacarJugador(*e.ataque, pila));
            // Looks at the end flag and `ocupado` again before any time passes, as the turn may
            // already have changed them.
            continue;
        }
        if (opciones.alAcabarPaso) opciones.alAcabarPaso();
        if (!reloj.pasoSiguiente()) break; // nada pendiente: no debería pasar
    }
    resultado.terminado = pila.puesta;
    resultado.victoria = pila.victoria;
    resultado.registro = std::move(controller.registro);
    return resultado;
}

} // namespace criaton
