#include "controllador/repeticion.h"

#include "controllador/preparacion.h"

#include <algorithm>
#include <stdexcept>

namespace criaton {

Repeticion::Repeticion(const RegistroCombate& registro, CombateController& controller,
                       const std::vector<std::unique_ptr<Item>>& objetos,
                       std::vector<Item*>& mochila, NavegacionCombate& navegacion)
    : registro_(registro), controller_(controller), objetos_(objetos), mochila_(mochila),
      navegacion_(navegacion), origenMs_(controller.reloj().ahoraMs()) {}

std::int64_t Repeticion::ahoraMs() const {
    return controller_.reloj().ahoraMs() - origenMs_;
}

bool Repeticion::enSuTurno(const EleccionRegistrada& e) const {
    return controller_.turno() == e.turno && controller_.ocupado == e.ignorada;
}

bool Repeticion::perdida(const EleccionRegistrada& e) const {
    return e.ignorada && (controller_.turno() > e.turno ||
                          (controller_.turno() == e.turno && !controller_.ocupado));
}

std::optional<std::int64_t> Repeticion::esperaMs() const {
    if (acabada()) return std::nullopt;
    const auto& e = registro_.elecciones[siguiente_];
    if (!enSuTurno(e)) return std::nullopt;
    return std::max<std::int64_t>(0, e.instanteMs - ahoraMs());
}

void Repeticion::entregar() {
    while (!acabada()) {
        const auto& e = registro_.elecciones[siguiente_];
        Item* objeto = nullptr;
        if (e.clase == ClaseEleccion::objeto) {
            if (e.indice < 0 || e.indice >= static_cast<std::int64_t>(objetos_.size()))
                throw std::invalid_argument("registro de combate con un objeto que no existe");
            objeto = objetos_[static_cast<std::size_t>(e.indice)].get();
        } else if (e.indice < 0 ||
                   e.indice >= static_cast<std::int64_t>(controller_.jugador->ataques.size())) {
            throw std::invalid_argument("registro de combate con un ataque que no existe");
        }
        if (perdida(e)) {
            ++siguiente_;
            if (objeto)
                if (auto it = std::find(mochila_.begin(), mochila_.end(), objeto);
                    it != mochila_.end())
                    mochila_.erase(it);
            // El combate la ignoró y aquí no hace nada, pero llegó: queda en el registro tal
            // como se anotó, en su sitio entre las demás.
            controller_.registro.elecciones.push_back(e);
            continue;
        }
        if (!enSuTurno(e) || ahoraMs() < e.instanteMs) return;
        ++siguiente_;
        if (objeto)
            controller_.elegirObjeto(mochila_, *objeto, navegacion_);
        else
            controller_.elegirAtaque(static_cast<std::size_t>(e.indice), navegacion_);
    }
}

ResultadoCombate reproducirCombate(const RegistroCombate& registro, Narracion& narracion,
                                   RelojVirtual& reloj,
                                   const std::function<void(const CombateController&)>& alCrear) {
    CombatePreparado p = prepararRepeticion(registro);
    return reproducirCombate(registro, p, narracion, reloj, alCrear);
}

ResultadoCombate reproducirCombate(const RegistroCombate& registro, CombatePreparado& p,
                                   Narracion& narracion, RelojVirtual& reloj,
                                   const std::function<void(const CombateController&)>& alCrear) {
    FinSinPantalla pila;
    CombateController controller(p, false, narracion, reloj);
    if (alCrear) alCrear(controller);
    Repeticion repeticion(registro, controller, p.objetos, p.mochila, pila);

    controller.lanzar(controller.iniciarCombate());
    while (!pila.puesta) {
        const auto ahora = reloj.ahoraMs();
        const auto proximo = reloj.proximoAviso();
        // Las elecciones, cuando ya pasó todo lo de este instante (como al elegir de verdad).
        if (!proximo || *proximo > ahora) {
            repeticion.entregar();
            const auto espera = repeticion.esperaMs();
            const auto siguiente = reloj.proximoAviso();
            if (espera && *espera > 0 && (!siguiente || *siguiente > ahora + *espera)) {
                reloj.avanzar(*espera);
                continue;
            }
        }
        if (!reloj.pasoSiguiente()) break; // sin avisos ni elecciones: se quedó esperando
    }
    repeticion.entregar();
    ResultadoCombate r;
    r.terminado = pila.puesta;
    r.victoria = pila.victoria;
    r.turnos = controller.turno();
    r.registro = std::move(controller.registro);
    return r;
}

} // namespace criaton
