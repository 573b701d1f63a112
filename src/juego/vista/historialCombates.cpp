/*
 * Keeps what a finished fight leaves behind: its replay, its statistics and an in-memory copy for
 * watching it again. `anotarCombateJugado` fills all three, and the replay is stored and written
 * before the statistics are touched. The other functions that modify a store follow the same
 * pattern: fetch the game's shared object, change it, then pass it to `guardar`.
 */
#include "vista/historialCombates.h"

#include "controllador/repeticionesGuardadas.h"
#include "modelo/archivos.h"
#include "modelo/criaton.h"
#include "modelo/criatones.h"
#include "modelo/estadisticas.h"

#include <QDateTime>

#include <stdexcept>

namespace criaton {

namespace {
// Stays empty until the first fight of this run is recorded; it is not read back from disk.
std::optional<CombateGuardado> ultimo;

// Sin archivo de niveles (sin carpeta de caché) ni sistema de archivos, todo queda en memoria,
// sin avisos.
template <class A> void guardar(A& a) {
    // An empty path means there is nowhere to write: the change stays in memory and no error is
    // raised.
    if (a.ruta().empty()) return;
    try {
        a.guardar(sistemaArchivos(), consola());
    } catch (const std::logic_error&) {
    }
}
} // namespace

const Criaton& especieDeRanura(std::size_t ranura) {
    // Built once, on the first call, and kept until the program ends, so the returned references
    // stay valid. The fixed seed 1 gives the same creatures on each run.
    static const std::vector<std::shared_ptr<Criaton>> especies = [] {
        std::vector<std::shared_ptr<Criaton>> v;
        AzarSembrado azar(1); // sólo cuentan nombre, tipo e imágenes
        for (std::size_t r = 0; r < kTipos.size(); ++r)
            v.push_back(crearCriaton(r, 1, azar));
        return v;
    }();
    // `at` throws `std::out_of_range` for a slot beyond the last type.
    return *especies.at(ranura);
}

void anotarCombateJugado(const RegistroCombate& registro, bool victoria, std::int64_t turnos,
                         std::int64_t nivelJugador) {
    CombateGuardado c;
    c.registro = registro;
    c.victoria = victoria;
    c.turnos = turnos;
    c.fecha = QDateTime::currentSecsSinceEpoch();
    ultimo = c;
    // Copied before `c` is moved into the list below, and passed through `registroParaGuardar` by
    // itself.
    ultimo->registro = registroParaGuardar(ultimo->registro);
    auto& repeticiones = repeticionesDelJuego();
    repeticiones.anadir(std::move(c));
    guardar(repeticiones);

    // A negative species has no slot: cast to `std::size_t`, -1 would become a huge index. The
    // replay is already stored by this point; only the statistics are skipped.
    if (registro.jugador.especie < 0 || registro.enemigo.especie < 0) return;
    auto& estadisticas = estadisticasDelJuego();
    // A win is recorded with the level after the rise, `subirNivel(nivelJugador)`; a defeat with
    // the level unchanged.
    estadisticas.anotar(static_cast<std::size_t>(registro.jugador.especie),
                        static_cast<std::size_t>(registro.enemigo.especie), victoria,
                        victoria ? subirNivel(nivelJugador) : nivelJugador);
    guardar(estadisticas);
}

const std::optional<CombateGuardado>& ultimoCombate() {
    return ultimo;
}

void marcarRepeticionGuardada(std::size_t i, bool guardada) {
    auto& repeticiones = repeticionesDelJuego();
    repeticiones.marcar(i, guardada);
    guardar(repeticiones);
}

void soltarRepeticionesDesmarcadas() {
    auto& repeticiones = repeticionesDelJuego();
    // The file is rewritten only if something was dropped.
    if (repeticiones.soltarDesmarcadas()) guardar(repeticiones);
}

void reiniciarEstadisticas() {
    auto& estadisticas = estadisticasDelJuego();
    estadisticas.reiniciar();
    guardar(estadisticas);
}

} // namespace criaton
