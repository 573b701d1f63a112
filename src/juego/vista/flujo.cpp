#include "vista/flujo.h"

#include "controllador/repeticionesGuardadas.h"
#include "marco/pilaPantallasQt.h"
#include "vista/estadisticas.h"
#include "vista/finDeCombate.h"
#include "vista/interfazDeCombate.h"
#include "vista/menuPrincipal.h"
#include "vista/repeticiones.h"
#include "vista/sala.h"
#include "vista/seleccionarCriaton.h"
#include "vista/tablaAtaques.h"

namespace criaton::flujo {

namespace {
template <class P> P* apilar(PilaPantallas* pila, P* pantalla) {
    pila->apilar(pantalla);
    return pantalla;
}
} // namespace

MenuPrincipal* abrirMenu(PilaPantallas* pila) {
    return pila ? apilar(pila, new MenuPrincipal) : nullptr;
}

VentanaSeleccionarCriaton* abrirSeleccion(PilaPantallas* pila, bool musicaActiva) {
    return pila ? apilar(pila, new VentanaSeleccionarCriaton(musicaActiva)) : nullptr;
}

VentanaTablaAtaques* abrirTabla(PilaPantallas* pila, bool musicaActiva) {
    return pila ? apilar(pila, new VentanaTablaAtaques(musicaActiva)) : nullptr;
}

InterfazDeCombate* abrirCombate(PilaPantallas* pila, std::shared_ptr<Criaton> jugador,
                                std::shared_ptr<Criaton> enemigo, bool musicaActiva) {
    return pila ? apilar(pila, new InterfazDeCombate(std::move(jugador), std::move(enemigo),
                                                     musicaActiva))
                : nullptr;
}

InterfazDeCombate* abrirCombate(PilaPantallas* pila, CombatePreparado combate, bool musicaActiva) {
    return pila ? apilar(pila, new InterfazDeCombate(std::move(combate), musicaActiva)) : nullptr;
}

VentanaFinDeCombate* abrirFin(PilaPantallas* pila, std::shared_ptr<Criaton> jugador,
                              bool musicaActiva, bool victoria) {
    return pila ? apilar(pila, new VentanaFinDeCombate(std::move(jugador), musicaActiva, victoria))
                : nullptr;
}

VentanaRepeticiones* abrirRepeticiones(PilaPantallas* pila) {
    return pila ? apilar(pila, new VentanaRepeticiones) : nullptr;
}

InterfazDeCombate* abrirRepeticion(PilaPantallas* pila, const CombateGuardado& combate) {
    if (!pila) return nullptr;
    // Sin música propia: sigue la que sonaba, y el interruptor no cambia.
    auto* p = new InterfazDeCombate(prepararRepeticion(combate.registro), false);
    p->estado().registroRepetido = combate.registro;
    return apilar(pila, p);
}

VentanaEstadisticas* abrirEstadisticas(PilaPantallas* pila) {
    return pila ? apilar(pila, new VentanaEstadisticas) : nullptr;
}

VentanaSala* abrirCrearPartida(PilaPantallas* pila, bool musicaActiva, std::uint16_t puerto,
                               const QString& codigo) {
    return pila ? apilar(pila, new VentanaSala(red::Rol::anfitrion, musicaActiva, puerto, {},
                                               codigo, false))
                : nullptr;
}

VentanaSala* abrirUnirse(PilaPantallas* pila, bool musicaActiva, const QString& direccion,
                         const QString& codigo, bool unirseYa) {
    return pila ? apilar(pila, new VentanaSala(red::Rol::invitado, musicaActiva, 0, direccion,
                                               codigo, unirseYa))
                : nullptr;
}

void volver(PilaPantallas* pila) {
    if (pila) pila->desapilar();
}

} // namespace criaton::flujo
