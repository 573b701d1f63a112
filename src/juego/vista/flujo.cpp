/*
 * Builds screens and pushes them onto a pila, returning the new screen, or null when there is no
 * pila. The saved data hangs from the pila as a child QObject: fijarGuardados attaches it and
 * guardados looks it up for the combat, end, replay list and statistics screens, so it must be
 * attached before those are opened. The combat openers share one screen class and differ in which
 * MontajeCombate fields they fill.
 */
#include "vista/flujo.h"

#include "controllador/guardados.h"
#include "controllador/repeticionesGuardadas.h"
#include "marco/pilaPantallasQt.h"
#include "vista/estadisticas.h"
#include "vista/finDeCombate.h"
#include "vista/interfazDeCombate.h"
#include "vista/menuPrincipal.h"
#include "vista/repeticiones.h"
#ifdef CRIATON_CON_RED
#include "vista/sala.h"
#endif
#include "vista/seleccionarCriaton.h"
#include "vista/tablaAtaques.h"

#include <stdexcept>

namespace criaton::flujo {

namespace {
template <class P> P* apilar(PilaPantallas* pila, P* pantalla) {
    pila->apilar(pantalla);
    return pantalla;
}

// Hija de la pila que le da sus guardados.
class EnlaceGuardados final : public QObject {
  public:
    // Being a child of the pila, the link is deleted along with it; the Guardados is only
    // referenced, not owned.
    EnlaceGuardados(PilaPantallas& pila, Guardados& g) : QObject(&pila), guardados(g) {}
    Guardados& guardados;
};

EnlaceGuardados* enlaceDe(PilaPantallas& pila) {
    // EnlaceGuardados has no Q_OBJECT, so qobject_cast cannot recognise it; dynamic_cast over the
    // direct children does.
    for (QObject* hija : pila.children())
        if (auto* e = dynamic_cast<EnlaceGuardados*>(hija)) return e;
    return nullptr;
}
} // namespace

void fijarGuardados(PilaPantallas& pila, Guardados& guardados) {
    // The old link goes first so that a pila holds at most one: the search returns the first
    // match, and a leftover link would hide the new one. Deleting null is harmless.
    delete enlaceDe(pila);
    new EnlaceGuardados(pila, guardados);
}

Guardados& guardados(PilaPantallas* pila) {
    auto* enlace = pila ? enlaceDe(*pila) : nullptr;
    // A null pila ends in this same exception, which is why the openers test the pila before
    // asking for its guardados.
    if (!enlace) throw std::logic_error("la pila de pantallas no tiene guardados");
    return enlace->guardados;
}

MenuPrincipal* abrirMenu(PilaPantallas* pila) {
    return pila ? apilar(pila, new MenuPrincipal) : nullptr;
}

VentanaSeleccionarCriaton* abrirSeleccion(PilaPantallas* pila, bool musicaActiva) {
    return pila ? apilar(pila, new VentanaSeleccionarCriaton(musicaActiva)) : nullptr;
}

VentanaTablaAtaques* abrirTabla(PilaPantallas* pila, bool musicaActiva) {
    return pila ? apilar(pila, new VentanaTablaAtaques(musicaActiva)) : nullptr;
}

InterfazDeCombate* abrirCombate(PilaPantallas* pila, CombatePreparado combate, bool musicaActiva) {
    if (!pila) return nullptr;
    MontajeCombate m;
    m.preparado = std::move(combate);
    m.musicaActiva = musicaActiva;
    m.guardados = &guardados(pila);
    return apilar(pila, new InterfazDeCombate(std::move(m)));
}

VentanaFinDeCombate* abrirFin(PilaPantallas* pila, std::shared_ptr<Criaton> jugador,
                              bool musicaActiva, bool victoria,
                              std::optional<std::int64_t> nivelAntes) {
    return pila ? apilar(pila, new VentanaFinDeCombate(std::move(jugador), musicaActiva, victoria,
                                                       guardados(pila).ultimo(), nivelAntes))
                : nullptr;
}

VentanaRepeticiones* abrirRepeticiones(PilaPantallas* pila) {
    return pila ? apilar(pila, new VentanaRepeticiones(guardados(pila).repeticiones())) : nullptr;
}

InterfazDeCombate* abrirRepeticion(PilaPantallas* pila, const CombateGuardado& combate) {
    if (!pila) return nullptr;
    // Sin música propia: sigue la que sonaba, y el interruptor no cambia; no se cierra.
    MontajeCombate m;
    // The registro serves twice: the starting combat is prepared from it, and repetido carries the
    // record to replay. The guardados field is left unset here.
    m.preparado = prepararRepeticion(combate.registro);
    m.repetido = combate.registro;
    return apilar(pila, new InterfazDeCombate(std::move(m)));
}

VentanaEstadisticas* abrirEstadisticas(PilaPantallas* pila) {
    return pila ? apilar(pila, new VentanaEstadisticas(guardados(pila).estadisticas())) : nullptr;
}

InterfazDeCombate* abrirCombateDeDos(PilaPantallas* pila, const RegistroCombate& cabecera,
                                     bool vistoDesdeElEnemigo, bool musicaActiva) {
    if (!pila) return nullptr;
    MontajeCombate m;
    // A copy, because cabecera is const and the point of view must be set before preparing the
    // combat.
    RegistroCombate registro = cabecera;
    registro.vistoDesdeElEnemigo = vistoDesdeElEnemigo;
    m.preparado = prepararRepeticion(registro);
    // Set again on the prepared registro, so both agree whatever prepararRepeticion does with the
    // flag.
    m.preparado.registro.vistoDesdeElEnemigo = vistoDesdeElEnemigo;
    m.musicaActiva = musicaActiva;
    m.guardados = &guardados(pila);
    // Only the guest's side replays a record, left open so that it can grow; the host's setup
    // keeps repetido unset. Both sides get guardados.
    if (vistoDesdeElEnemigo) {
        // Las elecciones llegan del anfitrión mientras se juega.
        m.repetido = registro;
        m.registroRepetido = Repeticion::Registro::abierto;
        m.enVivo = true;
    }
    return apilar(pila, new InterfazDeCombate(std::move(m)));
}

#ifdef CRIATON_CON_RED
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
#endif

void volver(PilaPantallas* pila) {
    if (pila) pila->desapilar();
}

} // namespace criaton::flujo
