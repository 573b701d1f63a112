/*
 * Gathers the creatures, items, bags, generator and record of a combat into a `CombatePreparado`.
 * New combats take their seed from `SorteosCombate` first, derive separate flows from it and meet
 * in the overload that receives the generators. A combat of two then adds the rival's bag, while a
 * replay rebuilds the same pieces from a record. Creatures are recorded as they stand at that
 * moment, before any fighting.
 */
#include "controllador/preparacion.h"

#include "modelo/criatones.h"
#include "modelo/pociones.h"

#include <algorithm>
#include <stdexcept>

namespace criaton {

std::unique_ptr<FuenteAzar> azarDeFlujo(std::uint64_t semilla, Flujo flujo) {
    // The enum's number goes into the derivation, so renumbering `combate`, say, would give the
    // replay of an old record different draws.
    return azarDeFlujo(semilla, static_cast<std::uint64_t>(flujo));
}

SorteosCombate::SorteosCombate(std::uint64_t semilla) : semilla_(semilla) {}

FuenteAzar& SorteosCombate::criaturas() {
    if (!criaturas_) criaturas_ = azarDeFlujo(semilla_, Flujo::criaturas);
    return *criaturas_;
}

std::uint64_t SorteosCombate::semillaParaCombate() {
    // The first call returns the seed given at construction and keeps its generator, so the
    // rival's level continues after the template's draws. A second call takes a new seed and drops
    // the generator, which invalidates references got earlier; `criaturas()` then builds another
    // from the new seed.
    if (usada_) {
        semilla_ = semillaNueva();
        criaturas_.reset();
    }
    usada_ = true;
    return semilla_;
}

void prepararPlantilla(SorteosCombate& sorteos) {
    inicializarCriatones(sorteos.criaturas());
}

CombatePreparado prepararCombate(SorteosCombate& sorteos, std::size_t ranuraJugador,
                                 std::optional<std::size_t> rivalObligado) {
    // Must come before `sorteos.criaturas()` is used below, since it may replace both the seed and
    // that generator.
    const std::uint64_t semilla = sorteos.semillaParaCombate();
    std::shared_ptr<Criaton> enemigo;
    if (rivalObligado) {
        const auto jugador = criatones.at(ranuraJugador);
        enemigo = criatones.at(*rivalObligado);
        criatonesElegidos = {jugador, enemigo};
        enemigo->generarNivelRival(jugador->nivel, sorteos.criaturas());
    } else {
        criatonesElegidos = {criatones.at(ranuraJugador)};
        // The slot has its own flow, so drawing it doesn't shift the creature generator that gives
        // the rival's level.
        const auto azarRanura = azarDeFlujo(semilla, Flujo::seleccion);
        enemigo = sortearRival(static_cast<std::int64_t>(ranuraJugador), *azarRanura,
                               sorteos.criaturas());
    }
    const auto jugador = criatonesElegidos.front();
    const auto azarMochila = azarDeFlujo(semilla, Flujo::mochila);
    return prepararCombate(jugador, std::move(enemigo), *azarMochila,
                           azarDeFlujo(semilla, Flujo::combate), semilla);
}

CombatePreparado prepararCombate(SorteosCombate& sorteos, std::shared_ptr<Criaton> jugador,
                                 std::shared_ptr<Criaton> enemigo) {
    const std::uint64_t semilla = sorteos.semillaParaCombate();
    const auto azarMochila = azarDeFlujo(semilla, Flujo::mochila);
    return prepararCombate(std::move(jugador), std::move(enemigo), *azarMochila,
                           azarDeFlujo(semilla, Flujo::combate), semilla);
}

namespace {
// Los índices (0..5) de los objetos de `mochila` entre `objetos`.
std::vector<std::int64_t> indicesMochila(const std::vector<std::unique_ptr<Item>>& objetos,
                                         const std::vector<Item*>& mochila) {
    std::vector<std::int64_t> r;
    for (const Item* item : mochila) {
        // Compares addresses, not contents: a bag pointing at objects 4 and 1 gives {4, 1}, in the
        // bag's order.
        const auto it = std::find_if(objetos.begin(), objetos.end(),
                                     [item](const auto& o) { return o.get() == item; });
        r.push_back(it - objetos.begin());
    }
    return r;
}

// La mochila de los índices de un registro.
std::vector<Item*> mochilaDe(const std::vector<std::unique_ptr<Item>>& objetos,
                             const std::vector<std::int64_t>& indices) {
    std::vector<Item*> r;
    for (const auto i : indices) {
        // Checked while still signed: a negative index cast to `size_t` would become a huge one.
        if (i < 0 || i >= static_cast<std::int64_t>(objetos.size()))
            throw std::invalid_argument("registro de combate con un objeto que no existe");
        r.push_back(objetos[static_cast<std::size_t>(i)].get());
    }
    return r;
}
} // namespace

CombatePreparado prepararCombateDeDos(SorteosCombate& sorteos, std::shared_ptr<Criaton> jugador,
                                      std::shared_ptr<Criaton> enemigo) {
    CombatePreparado p = prepararCombate(sorteos, std::move(jugador), std::move(enemigo));
    p.registro.rival = Rival::persona;
    // `enemigo` was moved from above and is null by now, so its life is read through `p`.
    p.objetosRival = crearObjetosDisponibles(p.enemigo->vida);
    const auto azarMochila = azarDeFlujo(p.registro.semilla, Flujo::mochilaRival);
    p.mochilaRival = llenarMochila(p.objetosRival, *azarMochila);
    p.registro.mochilaRival = indicesMochila(p.objetosRival, p.mochilaRival);
    return p;
}

CriaturaRegistrada registrarCriatura(const Criaton& c) {
    // The species is stored as the index of its type, which `criaturaDe` later passes to
    // `crearCriaton`.
    return {indiceDeTipo(c.tipo), c.nivel, c.vida, c.velocidad};
}

CombatePreparado prepararCombate(std::shared_ptr<Criaton> jugador, std::shared_ptr<Criaton> enemigo,
                                 FuenteAzar& azarMochila, std::unique_ptr<FuenteAzar> azarCombate,
                                 std::uint64_t semilla) {
    CombatePreparado p;
    p.jugador = std::move(jugador);
    p.enemigo = std::move(enemigo);
    p.objetos = crearObjetosDisponibles(p.jugador->vida);
    // The bag holds plain pointers to the items in `p.objetos`. They stay valid when `p` is moved,
    // because the items themselves don't change address.
    p.mochila = llenarMochila(p.objetos, azarMochila);
    p.azarCombate = std::move(azarCombate);
    p.registro.semilla = semilla;
    p.registro.jugador = registrarCriatura(*p.jugador);
    p.registro.enemigo = registrarCriatura(*p.enemigo);
    p.registro.mochila = indicesMochila(p.objetos, p.mochila);
    return p;
}

namespace {
std::shared_ptr<Criaton> criaturaDe(const CriaturaRegistrada& r) {
    if (r.especie < 0 || r.especie >= static_cast<std::int64_t>(kTipos.size()))
        throw std::invalid_argument("registro de combate con una especie que no existe");
    // Vida y velocidad vienen del registro: el sorteo de la construcción no cuenta.
    AzarSembrado sinUso(0);
    auto c = crearCriaton(static_cast<std::size_t>(r.especie), r.nivel, sinUso);
    c->vida = r.vida;
    c->velocidad = r.velocidad;
    return c;
}
} // namespace

CombatePreparado prepararRepeticion(const RegistroCombate& registro) {
    CombatePreparado p;
    p.jugador = criaturaDe(registro.jugador);
    p.enemigo = criaturaDe(registro.enemigo);
    // The recorded life has to be in place before this call, as it sets the potion's cap.
    p.objetos = crearObjetosDisponibles(p.jugador->vida);
    p.mochila = mochilaDe(p.objetos, registro.mochila);
    if (registro.rival == Rival::persona) {
        p.objetosRival = crearObjetosDisponibles(p.enemigo->vida);
        p.mochilaRival = mochilaDe(p.objetosRival, registro.mochilaRival);
    }
    p.azarCombate = azarDeFlujo(registro.semilla, Flujo::combate);
    p.registro = registro;
    // The copy's choices are emptied so that the replay notes its own from the start; the caller's
    // record keeps the originals.
    p.registro.elecciones.clear();
    p.registro.eleccionesRival.clear();
    return p;
}

} // namespace criaton
