#include "controllador/combateAutomatico.h"

namespace criaton {

Eleccion elegirAccion(Politica politica, const Criaton& jugador, std::vector<Item*>& mochila,
                      FuenteAzar& azar) {
    Eleccion e;
    const auto n = static_cast<std::int64_t>(jugador.ataques.size());
    if (politica == Politica::primero) {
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
    FinSinPantalla pila;
    ResultadoCombate resultado;
    CombateController controller(preparado, opciones.musicaActiva, narracion, reloj);
    const Criaton& jugador = *preparado.jugador;
    auto& mochila = preparado.mochila;

    bool presentado = false;
    auto presentacion = [](CombateController& c, bool& hecho) -> Tarea<void> {
        co_await c.iniciarCombate();
        hecho = true;
    };
    controller.lanzar(presentacion(controller, presentado));

    while (!pila.puesta) {
        if (presentado && !controller.ocupado && !controller.finalizado()) {
            if (resultado.turnos >= opciones.limiteTurnos) break;
            const Eleccion e = elegirAccion(opciones.politica, jugador, mochila, azarPolitica);
            if (opciones.alElegir) opciones.alElegir(e);
            ++resultado.turnos;
            if (e.item)
                controller.lanzar(controller.usarObjeto(pila, *e.item));
            else
                controller.lanzar(controller.atacarJugador(*e.ataque, pila));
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
