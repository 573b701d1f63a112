/*
 * Runs a combat between two fighters, turn by turn, as coroutines. The player's choice enters
 * `atacarJugador` or `usarObjeto`, which record it, set `ocupado`, resolve both sides and hand
 * over to `cerrarTurno`; that one applies burns and poison, counts down sleep and freezing, and
 * then either frees the flag or starts `finalizarCombate`. The other side answers through a policy
 * or, when it is a person, with a choice left beforehand in `elegirRival`. The default policy and
 * the attack effects draw from the same random source, so the order of the draws is part of the
 * result.
 */
#include "controllador/combate.h"

#include "modelo/ataques.h"
#include "modelo/musica.h"
#include "modelo/pociones.h"
#include "modelo/tablaTipos.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace criaton {

// The parameters hide the members of the same name and are moved from, so the life caps and the
// record read through `this->`. Members are built in the order they are declared, so the fighters
// must come before their caps, and `azar_` before the policy that refers to it. The life each
// fighter brings becomes its cap when draining.
CombateController::CombateController(std::shared_ptr<Criaton> jugador,
                                     std::shared_ptr<Criaton> enemigo, bool musicaActiva,
                                     Narracion& interfaz, Reloj& reloj,
                                     std::unique_ptr<FuenteAzar> azar)
    : interfaz(interfaz), jugador(std::move(jugador)), enemigo(std::move(enemigo)),
      vidaMaximaJugador(this->jugador->vida), vidaMaximaEnemigo(this->enemigo->vida),
      musicaActiva(musicaActiva), reloj_(reloj),
      azar_(azar ? std::move(azar) : std::make_unique<AzarSembrado>()),
      politicaRival_(std::make_unique<MovimientoAlAzar>(*azar_)), origenMs_(reloj.ahoraMs()) {
    registro.jugador = registrarCriatura(*this->jugador);
    registro.enemigo = registrarCriatura(*this->enemigo);
}

// Takes the random source out of `preparado` but only points at its items and at the rival's bag,
// so `preparado` must outlive this object.
CombateController::CombateController(CombatePreparado& preparado, bool musicaActiva,
                                     Narracion& interfaz, Reloj& reloj)
    : CombateController(preparado.jugador, preparado.enemigo, musicaActiva, interfaz, reloj,
                        std::move(preparado.azarCombate)) {
    // Replaces the record just made by the delegated constructor. The choices are emptied because
    // this combat writes its own.
    registro = preparado.registro;
    registro.elecciones.clear();
    registro.eleccionesRival.clear();
    // Needs the record copied above, since the kind of rival and the seed come from it; until here
    // the policy was the random one.
    politicaRival_ = crearPoliticaRival(registro.rival, *azar_, registro.semilla);
    for (const auto& o : preparado.objetos)
        objetos_.push_back(o.get());
    for (const auto& o : preparado.objetosRival)
        objetosRival_.push_back(o.get());
    mochilaRival_ = &preparado.mochilaRival;
}

void CombateController::lanzar(Tarea<void> tarea) {
    ambito_.lanzar(std::move(tarea));
}

void CombateController::fijarPoliticaRival(std::unique_ptr<PoliticaMovimiento> politica) {
    politicaRival_ = std::move(politica);
}

// Told from the rival's side: its own fighter and its own cap go first in each pair.
SituacionCombate CombateController::situacionRival(bool jugadorYaActuo) const {
    return {enemigo.get(),     jugador.get(), vidaMaximaEnemigo,
            vidaMaximaJugador, false,         jugadorYaActuo};
}

const Ataque& CombateController::movimientoRival(bool jugadorYaActuo) {
    // `at` throws if the policy returns an index beyond the rival's attacks.
    return *enemigo->ataques.at(politicaRival_->elegir(situacionRival(jugadorYaActuo)));
}

// --- Elecciones ---------------------------------------------------------------------------------

void CombateController::elegirAtaque(std::size_t indice, NavegacionCombate& navegacion) {
    lanzar(atacarJugador(*jugador->ataques.at(indice), navegacion));
}

void CombateController::elegirObjeto(std::vector<Item*>& mochila, Item& item,
                                     NavegacionCombate& navegacion) {
    // Erases only the first match, so an item drawn twice leaves its other copy in the bag.
    if (auto it = std::find(mochila.begin(), mochila.end(), &item); it != mochila.end())
        mochila.erase(it);
    lanzar(usarObjeto(navegacion, item));
}

// The turn number and `ocupado` are stored as they stand at the call, so a choice made during
// another turn is recorded too, marked as busy. The time counts from the construction of the
// controller.
void CombateController::anotar(ClaseEleccion clase, std::int64_t indice) {
    registro.elecciones.push_back({clase, indice, turno_, ocupado, reloj_.ahoraMs() - origenMs_});
    if (alAnotar) alAnotar(EleccionRegistrada(registro.elecciones.back()), false);
}

bool CombateController::eleccionRivalValida(ClaseEleccion clase, std::int64_t indice) const {
    if (!contraPersona() || indice < 0) return false;
    if (clase == ClaseEleccion::ataque)
        return indice < static_cast<std::int64_t>(enemigo->ataques.size());
    // The index refers to the list of items, not to a position in the bag; the item must also
    // still be in the bag, which is checked by address.
    if (indice >= static_cast<std::int64_t>(objetosRival_.size()) || !mochilaRival_) return false;
    const Item* item = objetosRival_[static_cast<std::size_t>(indice)];
    return std::find(mochilaRival_->begin(), mochilaRival_->end(), item) != mochilaRival_->end();
}

bool CombateController::elegirRival(ClaseEleccion clase, std::int64_t indice) {
    // A choice already waiting blocks a second one until the turn takes it.
    if (ocupado || finalizado_ || eleccionRival_ || !eleccionRivalValida(clase, indice))
        return false;
    eleccionRival_ = EleccionRegistrada{clase, indice, turno_, false, reloj_.ahoraMs() - origenMs_};
    registro.eleccionesRival.push_back(*eleccionRival_);
    if (alAnotar) alAnotar(EleccionRegistrada(*eleccionRival_), true);
    return true;
}

std::optional<EleccionRegistrada> CombateController::tomarEleccionRival() {
    // Emptying the slot lets the person choose again for the next turn.
    auto e = std::exchange(eleccionRival_, std::nullopt);
    if (e && e->clase == ClaseEleccion::objeto) {
        // The item leaves the bag when the turn takes the choice, not when it is made; with
        // repeated items only one copy goes.
        auto& mochila = *mochilaRival_; // la elección se tomó con ella
        if (auto it = std::find(mochila.begin(), mochila.end(), &objetoRival(*e));
            it != mochila.end())
            mochila.erase(it);
    }
    return e;
}

Item& CombateController::objetoRival(const EleccionRegistrada& e) const {
    return *objetosRival_.at(static_cast<std::size_t>(e.indice));
}

// --- Presentación y turnos -------------------------------------------------------------------

Tarea<void> CombateController::iniciarCombate() {
    interfaz.mostrarInformacionCriaton(*jugador);
    co_await pausa(reloj_, kPausaMs);
    interfaz.mostrarInformacionCriaton(*enemigo);
    co_await pausa(reloj_, kPausaMs);
    interfaz.mostrarSiguienteTurno();
    // If the player acted during the presentation, `ocupado` is already set, and `cerrarTurno`
    // gives this notice when it frees the turn.
    if (!ocupado && alQuedarLibre) alQuedarLibre();
}

Tarea<void> CombateController::atacarJugador(const Ataque& ataque, NavegacionCombate& navegacion) {
    {
        const auto& propios = jugador->ataques;
        const auto it = std::find(propios.begin(), propios.end(), &ataque);
        // The attack is located by address, so an equal copy from elsewhere is recorded as -1.
        anotar(ClaseEleccion::ataque, it == propios.end() ? -1 : it - propios.begin());
    }
    // Checked after recording, so that an attempt during another turn stays in the record but does
    // nothing else.
    if (ocupado) co_return;
    ocupado = true;
    // Raised after recording: the choices of both sides for one turn carry the same number, the
    // one before this increase.
    ++turno_;

    const auto deLaPersona = contraPersona() ? tomarEleccionRival() : std::nullopt;
    if (contraPersona() && (!deLaPersona || deLaPersona->clase == ClaseEleccion::objeto)) {
        // La persona usa antes su objeto (o, sin elección, no hace nada) y luego ataca el
        // jugador.
        if (deLaPersona) co_await usarObjetoRival(objetoRival(*deLaPersona));
        co_await ejecutarAtaque(*jugador, *enemigo, ataque);
        cerrarTurno(navegacion);
        co_return;
    }

    // El movimiento del rival se elige siempre, aunque luego no llegue a actuar; sin ver el
    // del jugador. El de una persona es el que dio.
    const Ataque& ataqueEnemigo =
        deLaPersona ? *enemigo->ataques.at(static_cast<std::size_t>(deLaPersona->indice))
                    : movimientoRival(false);

    // Orden: la prioridad manda; si no decide, la velocidad (empate para el jugador).
    const bool p = ataque.prioridad > 0;
    // Only being above zero counts: 1 against 0 goes first whatever the speeds, while 2 against 1
    // decides nothing and leaves it to speed.
    const bool r = ataqueEnemigo.prioridad > 0;
    bool jugadorPrimero;
    if (p && !r)
        jugadorPrimero = true;
    else if (r && !p)
        jugadorPrimero = false;
    else
        jugadorPrimero = jugador->velocidad >= enemigo->velocidad;

    // The order is fixed here for the whole turn; a speed change caused by the first attack counts
    // from the next one.
    Criaton& primero = jugadorPrimero ? *jugador : *enemigo;
    Criaton& segundo = jugadorPrimero ? *enemigo : *jugador;
    const Ataque& ataquePrimero = jugadorPrimero ? ataque : ataqueEnemigo;
    const Ataque& ataqueSegundo = jugadorPrimero ? ataqueEnemigo : ataque;

    co_await ejecutarAtaque(primero, segundo, ataquePrimero);
    // Whoever falls to the first attack does not answer.
    if (segundo.vida > 0) {
        co_await pausa(reloj_, kPausaMs);
        co_await ejecutarAtaque(segundo, primero, ataqueSegundo);
    }
    cerrarTurno(navegacion);
}

Tarea<void> CombateController::usarObjeto(NavegacionCombate& navegacion, Item& item) {
    {
        const auto it = std::find(objetos_.begin(), objetos_.end(), &item);
        anotar(ClaseEleccion::objeto, it == objetos_.end() ? -1 : it - objetos_.begin());
    }
    if (ocupado) co_return;
    ocupado = true;
    ++turno_;
    const auto deLaPersona = contraPersona() ? tomarEleccionRival() : std::nullopt;

    // The item takes effect before the rival answers, so the life it cures is already there to
    // absorb the attack.
    item.usar(*jugador);
    interfaz.mostrarObjetoUsado(item, *jugador);
    avisar({.clase = ClaseSuceso::objeto,
            .sujeto = jugador.get(),
            .curacion = dynamic_cast<const Pocion*>(&item) != nullptr});
    interfaz.mostrarSiguienteTurno();
    co_await pausa(reloj_, kPausaMs);

    // In both branches a frozen or sleeping rival is stopped here and not left to
    // `ejecutarAtaque`, which would apply its speed effect before noticing the state.
    if (contraPersona()) {
        // Su objeto, tras el del jugador; su ataque, como el de cualquier rival.
        if (deLaPersona && deLaPersona->clase == ClaseEleccion::objeto)
            co_await usarObjetoRival(objetoRival(*deLaPersona));
        else if (deLaPersona && enemigo->vida > 0 && !enemigo->congelado && !enemigo->dormido)
            co_await ejecutarAtaque(
                *enemigo, *jugador,
                *enemigo->ataques.at(static_cast<std::size_t>(deLaPersona->indice)));
        cerrarTurno(navegacion);
        co_return;
    }
    // Un rival congelado o dormido no hace nada: ni se elige su movimiento.
    if (enemigo->vida > 0 && !enemigo->congelado && !enemigo->dormido) co_await turnoEnemigo();
    cerrarTurno(navegacion);
}

Tarea<void> CombateController::usarObjetoRival(Item& item) {
    item.usar(*enemigo);
    interfaz.mostrarObjetoUsado(item, *enemigo);
    avisar({.clase = ClaseSuceso::objeto,
            .sujeto = enemigo.get(),
            .curacion = dynamic_cast<const Pocion*>(&item) != nullptr});
    interfaz.mostrarSiguienteTurno();
    co_await pausa(reloj_, kPausaMs);
}

// The `true` tells the policy that the player has already spent the turn, here on an item.
Tarea<void> CombateController::turnoEnemigo() {
    co_await ejecutarAtaque(*enemigo, *jugador, movimientoRival(true));
}

void CombateController::cerrarTurno(NavegacionCombate& navegacion) {
    // If an attack already left someone without life, burns, poison and countdowns are skipped and
    // the combat ends directly.
    if (jugador->vida > 0 && enemigo->vida > 0) {
        // Both sides take their damage before life is looked at again, so both can fall in the
        // same turn.
        aplicarDanioEstados(*jugador);
        aplicarDanioEstados(*enemigo);
        // La cuenta atrás de cada uno pasa ya; sólo su pausa final corre por su cuenta.
        if (estadosFinDeTurno(*jugador)) lanzar(pausaSuelta());
        if (estadosFinDeTurno(*enemigo)) lanzar(pausaSuelta());
        interfaz.mostrarSiguienteTurno();
        // Si la quemadura o el veneno dejaron a alguien sin vida, el combate acaba ya:
        // nadie actúa ni usa objetos a 0 de vida.
        if (jugador->vida > 0 && enemigo->vida > 0) {
            // The flag is cleared before the notice, because whoever receives it may choose at
            // once, and `elegirRival` refuses while it is set.
            ocupado = false;
            if (alQuedarLibre) alQuedarLibre();
            return;
        }
    }
    empezarFin(navegacion);
}

void CombateController::empezarFin(NavegacionCombate& navegacion) {
    // Nadie espera al fin del combate; `ocupado` queda puesto para siempre.
    lanzar(finalizarCombate(navegacion));
}

// `navegacion` is used again after a pause, so it must stay alive until this task ends.
Tarea<void> CombateController::finalizarCombate(NavegacionCombate& navegacion) {
    // Makes the ending happen once, even if it is requested again.
    if (finalizado_) co_return;
    finalizado_ = true;
    ocupado = true;

    if (musicaActiva) {
        Musica::instance().stop();
        Musica::instance().musicaVictoria();
    }
    // Se mira primero al jugador: si caen los dos, es derrota.
    if (jugador->vida <= 0) {
        // A life of 10 hit for 25 stands at -15 until this point; it becomes 0 before the fighter
        // is shown.
        jugador->vida = 0;
        interfaz.mostrarDesmayo(*jugador);
        avisar({.clase = ClaseSuceso::desmayo, .sujeto = jugador.get()});
        co_await pausa(reloj_, kPausaMs);
        navegacion.mostrarFinDeCombate(jugador, musicaActiva, false);
    } else if (enemigo->vida <= 0) {
        enemigo->vida = 0;
        interfaz.mostrarDesmayo(*enemigo);
        avisar({.clase = ClaseSuceso::desmayo, .sujeto = enemigo.get()});
        co_await pausa(reloj_, kPausaMs);
        navegacion.mostrarFinDeCombate(jugador, musicaActiva, true);
    }
}

// --- Una acción --------------------------------------------------------------------------------

Tarea<void> CombateController::ejecutarAtaque(Criaton& atacante, Criaton& defensor,
                                              const Ataque& ataque) {
    // El efecto de velocidad va antes de mirar si puede actuar.
    if (velocidadPorAtaque(atacante, defensor, ataque)) co_await pausa(reloj_, kPausaMs);
    // Leaves without a message or a pause: the action is simply lost.
    if (atacante.congelado || atacante.dormido) co_return;
    // Paralysis is drawn again for each action, so the same fighter may fail one turn and act the
    // next.
    if (!verificarParalisis(atacante)) {
        interfaz.mostrarParalisis();
        avisar({.clase = ClaseSuceso::estadoImpide,
                .sujeto = &atacante,
                .estado = Estado::paralizado});
        co_await pausa(reloj_, kPausaMs);
        co_return;
    }

    interfaz.mostrarAtaque(atacante, ataque);
    avisar({.clase = ClaseSuceso::ataque, .sujeto = &atacante});
    co_await pausa(reloj_, kPausaMs);

    const double m = multiplicadorPorTipo(ataque.tipo, defensor.tipo);
    // Comparing doubles for equality works because the table returns exactly 2.0, 0.5, 0.0 or 1.0.
    // The neutral 1.0 shows no message and adds no pause.
    if (m == 2.0) {
        interfaz.mostrarSuperEfectivo();
        co_await pausa(reloj_, kPausaMs);
    } else if (m == 0.5) {
        interfaz.mostrarPocoEfectivo();
        co_await pausa(reloj_, kPausaMs);
    } else if (m == 0.0) {
        interfaz.mostrarNadaEfectivo();
        co_await pausa(reloj_, kPausaMs);
    }

    const double danio = calcularDanio(ataque, defensor);
    defensor.vida -= danio; // sin tope inferior: el fin del combate lo deja en 0
    interfaz.mostrarDanio(danio);
    avisar({.clase = ClaseSuceso::golpe, .sujeto = &defensor, .eficacia = eficaciaDe(m)});
    // Receives the full damage, not the life really lost: a hit of 25 on a fighter with 10 left
    // gives back 12.5 when half is drained.
    curarPorAtaque(atacante, ataque, danio);
    co_await pausa(reloj_, kPausaMs);

    // A fallen defender receives no state, and no random number is drawn for it.
    if (defensor.vida > 0) {
        // Lo que hace pasa ya; su pausa final corre por su cuenta.
        if (estadoPorAtaque(defensor, ataque)) lanzar(pausaSuelta());
        co_await pausa(reloj_, kPausaMs);
    }
}

// --- Tabla de tipos y daño -----------------------------------------------------------------------

double CombateController::multiplicadorPorTipo(std::string_view tipoAtaque,
                                               std::string_view tipoDefensor) {
    return multiplicadorTipos(tipoAtaque, tipoDefensor);
}

double CombateController::calcularDanio(const Ataque& ataque, const Criaton& defensor) {
    // A power of 40 deals 80, 40, 20 or 0 as the multiplier is 2, 1, 0.5 or 0. Nothing about the
    // attacker takes part.
    return static_cast<double>(ataque.potencia) * multiplicadorPorTipo(ataque.tipo, defensor.tipo);
}

// --- Efectos y estados ---------------------------------------------------------------------------

Tarea<void> CombateController::modificarVelocidadPorAtaque(Criaton& atacante, Criaton& defensor,
                                                           const Ataque& ataque) {
    if (velocidadPorAtaque(atacante, defensor, ataque)) co_await pausa(reloj_, kPausaMs);
}

bool CombateController::velocidadPorAtaque(Criaton& atacante, Criaton& defensor,
                                           const Ataque& ataque) {
    // The return value says whether something changed, and the callers pause only then.
    if (!ataque.efecto) return false;
    if (*ataque.efecto == "velocidadPropia") {
        // Needs no draw and accumulates without a cap: a speed of 50 becomes 55, then 60.5.
        atacante.velocidad *= 1.1;
        interfaz.mostrarCambioVelocidadPropia(atacante);
        return true;
    }
    if (*ataque.efecto == "velocidadEnemigo") {
        // Sin probabilidad no hay efecto (el catálogo siempre la da).
        if (!ataque.probabilidadEfecto) return false;
        const double u = azar_->real();
        // A draw equal to the probability still succeeds: with 0.3, a draw of 0.3 applies the
        // effect and 0.31 does not.
        if (u > *ataque.probabilidadEfecto) return false;
        defensor.velocidad *= 0.9;
        interfaz.mostrarCambioVelocidadEnemigo(defensor);
        return true;
    }
    return false;
}

Tarea<void> CombateController::pausaSuelta() {
    co_await pausa(reloj_, kPausaMs);
}

bool CombateController::verificarParalisis(Criaton& atacante) {
    if (!atacante.paralizado) return true;
    // Returns true when the fighter can act: a draw of 0.15 lets it, one of 0.6 costs it the
    // action. Without paralysis nothing is drawn.
    return azar_->real() <= 0.2;
}

void CombateController::curarPorAtaque(Criaton& atacante, const Ataque& ataque, double danio) {
    // The side is recognised by address, so `atacante` must be the controller's own fighter and
    // not a copy.
    const double tope = &atacante == jugador.get() ? vidaMaximaJugador : vidaMaximaEnemigo;
    double factor;
    // Draining is recognised by the attack's name, not by its effect, so the names in the
    // catalogue must match these constants.
    if (ataque.nombre == kNombreDrenajeMitad)
        factor = 0.5;
    else if (ataque.nombre == kNombreDrenajeTresCuartos)
        factor = 0.75;
    else
        return;
    atacante.vida += danio * factor;
    // Draining three quarters of 40 gives 30; with a life of 80 and a cap of 100, it stays at 100.
    if (atacante.vida > tope) atacante.vida = tope;
}

Tarea<void> CombateController::intentarAplicarEstdadoPorAtaque(Criaton& defensor,
                                                               const Ataque& ataque) {
    if (estadoPorAtaque(defensor, ataque)) co_await pausa(reloj_, kPausaMs);
}

bool CombateController::estadoPorAtaque(Criaton& defensor, const Ataque& ataque) {
    if (!ataque.efecto || !ataque.probabilidadEfecto) return false;
    // Drawn before looking at which effect it is, so an attack that slows the enemy and has a
    // probability uses up a number here too. Moving the draw would shift the later ones and change
    // how the combat unfolds.
    const double u = azar_->real();
    if (u > *ataque.probabilidadEfecto) return false;

    const std::string& efecto = *ataque.efecto;
    if (efecto == "quemadura") {
        defensor.aplicarQuemadura();
        interfaz.mostrarQuemadura(defensor);
    } else if (efecto == "paralisis") {
        defensor.aplicarParalisis();
        // This halving is what `PocionQuitarPar` undoes by doubling the speed.
        defensor.velocidad *= 0.5;
        interfaz.mostrarParalisis();
    } else if (efecto == "congelacion") {
        defensor.aplicarCongelacion();
        // The turn in which it is inflicted already counts: its close leaves 2, the next one 1,
        // and the third reaches 0 and ends the state.
        defensor.turnosEstado = 3;
        interfaz.mostrarCongelamiento(defensor);
    } else if (efecto == "envenenamiento") {
        defensor.aplicarEnvenenamiento();
        interfaz.mostrarVeneno(defensor);
    } else if (efecto == "sueño") {
        defensor.aplicarSuenio();
        interfaz.mostrarSuenio(defensor);
        defensor.turnosEstado = 3;
    } else {
        // Speed effects arrive here, as `velocidadPorAtaque` handles them; no notice is sent.
        return false;
    }
    // The state is read from the fighter, so the notice has to come after applying it.
    avisar(
        {.clase = ClaseSuceso::estadoInfligido, .sujeto = &defensor, .estado = estadoDe(defensor)});
    return true;
}

namespace {
// vida / 16 redondeado (mitades lejos de cero), al menos 1; la vida no baja de 0.
double danioPorEstado(Criaton& c) {
    // Uses the current life, so the damage shrinks as life does: 100 gives 6.25 and takes 6, 40
    // gives 2.5 and takes 3, and 5 rounds to 0 and takes 1.
    double d = std::round(c.vida / 16);
    if (d < 1) d = 1;
    c.vida -= d;
    if (c.vida < 0) c.vida = 0;
    return d;
}
} // namespace

void CombateController::aplicarDanioEstados(Criaton& criaton) {
    if (criaton.quemado) {
        interfaz.mostrarDanio(danioPorEstado(criaton));
        avisar({.clase = ClaseSuceso::danioEstado, .sujeto = &criaton, .estado = Estado::quemado});
    }
    // Added to the burn and worked out on what it left: from 100, the burn takes 6 and the poison
    // another 6 out of 94, leaving 88.
    if (criaton.envenenado) {
        interfaz.mostrarDanio(danioPorEstado(criaton));
        avisar(
            {.clase = ClaseSuceso::danioEstado, .sujeto = &criaton, .estado = Estado::envenenado});
    }
}

Tarea<void> CombateController::actualizarEstadosCriaton(Criaton& criaton) {
    if (estadosFinDeTurno(criaton)) co_await pausa(reloj_, kPausaMs);
}

bool CombateController::estadosFinDeTurno(Criaton& criaton) {
    // Sleep and freezing share `turnosEstado`. Sleep is looked at first and returns in either
    // case, so one call lowers the counter once at most. True means that a state ended and was
    // shown, which is when the callers add a pause.
    if (criaton.dormido) {
        if (--criaton.turnosEstado > 0) return false;
        criaton.dormido = false;
        criaton.turnosEstado = 0;
        interfaz.mostrarDesperto(criaton);
        avisar(
            {.clase = ClaseSuceso::estadoTermina, .sujeto = &criaton, .estado = Estado::dormido});
        return true;
    }
    if (criaton.congelado) {
        if (--criaton.turnosEstado > 0) return false;
        criaton.congelado = false;
        criaton.turnosEstado = 0;
        interfaz.mostrarDescongelo(criaton);
        avisar(
            {.clase = ClaseSuceso::estadoTermina, .sujeto = &criaton, .estado = Estado::congelado});
        return true;
    }
    return false;
}

} // namespace criaton
