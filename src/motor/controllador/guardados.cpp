/*
 * Ties the statistics and replay files to the folder of the levels file and settles a finished
 * battle across all three. The two side files are opened lazily, so they depend on the levels file
 * having a path by then. Closing a battle first fixes whose result it is, then writes replay,
 * statistics and level in that order.
 */
#include "controllador/guardados.h"

#include "modelo/criaton.h"

#include <chrono>

namespace criaton {

std::int64_t fechaActual() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

Guardados::Guardados(SistemaArchivos& fs, Consola& consola, std::function<std::int64_t()> fecha)
    : fecha_(std::move(fecha)), niveles_(fs, consola), estadisticas_(fs, consola),
      repeticiones_(fs, consola) {}

ArchivoEstadisticas& Guardados::estadisticas() {
    // The flag is set only once a path exists: a call made too early leaves the file unopened, and
    // a later one tries again.
    if (!estadisticasAbiertas_ && !niveles_.ruta().empty()) {
        estadisticasAbiertas_ = true;
        estadisticas_.abrir(rutaJunto(niveles_.ruta(), "estadisticas.txt"));
    }
    return estadisticas_;
}

ArchivoRepeticiones& Guardados::repeticiones() {
    if (!repeticionesAbiertas_ && !niveles_.ruta().empty()) {
        repeticionesAbiertas_ = true;
        repeticiones_.abrir(rutaJunto(niveles_.ruta(), "repeticiones.txt"));
    }
    return repeticiones_;
}

void Guardados::cerrarCombate(const CombateAcabado& combate, Criaton& jugador) {
    const auto& reg = combate.registro;
    const bool desdeEnemigo = reg.vistoDesdeElEnemigo;
    // The controller's result belongs to its `jugador`. If the local player was the enemy, a
    // stored false becomes a win here, and `propia` below is `reg.enemigo`.
    const bool victoria = desdeEnemigo ? !combate.victoria : combate.victoria;
    const std::int64_t nivel = jugador.nivel;
    CombateGuardado c{registroParaGuardar(reg), victoria, combate.turnos, fecha_(), false};
    // Copied before `c` is moved into the replay list.
    ultimo_ = c;
    auto& r = repeticiones();
    r.anadir(std::move(c));
    r.guardar();

    const auto& propia = desdeEnemigo ? reg.enemigo : reg.jugador;
    const auto& otra = desdeEnemigo ? reg.jugador : reg.enemigo;
    // A negative species would turn into a huge index when cast to `size_t`, so such battles skip
    // the statistics but still keep their replay and level.
    if (propia.especie >= 0 && otra.especie >= 0) {
        auto& e = estadisticas();
        e.anotar(static_cast<std::size_t>(propia.especie), static_cast<std::size_t>(otra.especie),
                 victoria, victoria ? subirNivel(nivel) : nivel, reg.rival);
        e.guardar();
    }
    // El archivo de niveles nunca espera: su tarea acaba sin suspenderse.
    if (victoria) niveles_.guardarVictoria(jugador).ejecutarSincrona();
}

} // namespace criaton
