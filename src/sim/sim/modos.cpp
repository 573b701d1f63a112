/*
 * Runs simulated fights in three ways: transcripcion writes the events of one fight as records,
 * narrar tells one fight in readable lines, and matriz plays many fights per pair and prints a
 * table of win rates. Each fight goes to jugarCombate with a narration, a virtual clock and a
 * separate generator for the policy. The first two modes observe it through callbacks, while the
 * third discards the narration and shares the pairs between at most two threads. A failed output
 * stream takes precedence over the other exit codes.
 */
#include "sim/modos.h"

#include "controllador/combateAutomatico.h"
#include "controllador/narracion.h"
#include "controllador/preparacion.h"
#include "controllador/textos.h"
#include "modelo/archivos.h"
#include "modelo/ataque.h"
#include "modelo/criatones.h"
#include "sim/progreso.h"
#include "sim/salidaJson.h"
#include "sim/textosIngles.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <thread>

namespace criaton::sim {

namespace {

// Passed to jugarCombate so that a fight in which nobody falls still ends; callers recognise that
// case by terminado being false.
constexpr std::int64_t kLimiteTurnos = 10'000;

// Any language other than "en" gets the Spanish texts.
const Textos& textosDe(const Opciones& o) {
    return o.idioma == "en" ? textosIngles() : textosEspanol();
}

// --- Azar anotado ------------------------------------------------------------------------------

// Envuelve el generador del controlador y avisa de cada sorteo en el momento en que se hace.
class AzarAnotado final : public FuenteAzar {
  public:
    using Aviso = std::function<void(bool esEntero, std::int64_t n, double valor)>;
    // Takes ownership of the base generator and passes its values on unchanged, so recording the
    // draws doesn't alter the fight.
    AzarAnotado(std::unique_ptr<FuenteAzar> base, Aviso aviso)
        : base_(std::move(base)), aviso_(std::move(aviso)) {}
    std::int64_t entero(std::int64_t n) override {
        const auto k = base_->entero(n);
        // Integers travel as double to share one callback signature; the conversion is exact up to
        // 2^53, and the receiver casts back.
        aviso_(true, n, static_cast<double>(k));
        return k;
    }
    double real() override {
        const double u = base_->real();
        aviso_(false, 0, u);
        return u;
    }

  private:
    std::unique_ptr<FuenteAzar> base_;
    Aviso aviso_;
};

// Narración que sólo reenvía cada operación con el mensaje resultante.
class NarracionReenviada final : public Narracion {
  public:
    explicit NarracionReenviada(const Textos& t) {
        fijarTextos(t);
        // aviso is still empty here, so the initial text is stored without a notice.
        mensaje = textoInicial();
    }

    std::string mensaje;
    std::function<void(const char* operacion)> aviso;

  protected:
    void fijarMensaje(std::string texto, const char* operacion) override {
        // The text is replaced before the notice, because the callbacks read mensaje.
        mensaje = std::move(texto);
        if (aviso) aviso(operacion);
    }
    void redibujar(const char* operacion) override {
        if (aviso) aviso(operacion);
    }
};

// Narración que no guarda nada (la matriz sólo quiere el resultado).
class NarracionMuda final : public Narracion {
  protected:
    void fijarMensaje(std::string, const char*) override {}
    void redibujar(const char*) override {}
};

// --- Un combate como en el juego -----------------------------------------------------------------

// La plantilla con todos los niveles a N, la elegida del jugador y el rival (sorteado u
// obligado): la misma preparación que la selección y la pantalla de combate.
CombatePreparado preparar(const Opciones& o, std::uint64_t semilla) {
    // niveles is not local: this overwrites the levels before the squad is prepared. jugarPareja
    // doesn't use this function and passes its level straight to crearCriaton.
    niveles.assign(kRanuras, o.nivel);
    SorteosCombate sorteos(semilla);
    prepararPlantilla(sorteos);
    std::optional<std::size_t> rival;
    // A negative o.rival leaves the optional empty, and the rival is then drawn.
    if (o.rival >= 0) rival = static_cast<std::size_t>(o.rival);
    return prepararCombate(sorteos, static_cast<std::size_t>(o.jugador), rival);
}

} // namespace

// Writes the start record, lets the callbacks write theirs while jugarCombate runs, and closes
// with the end record. Each is stamped with virtual time, so nothing here waits for real.
int transcripcion(const Opciones& o, std::uint64_t semilla, std::ostream& out, std::ostream& err) {
    CombatePreparado p = preparar(o, semilla);
    RelojVirtual reloj;
    // Las criaturas siguen vivas tras el combate, que se lleva la preparación.
    const auto criaturaJugador = p.jugador, criaturaEnemigo = p.enemigo;
    const auto& jugador = *criaturaJugador;
    const auto& enemigo = *criaturaEnemigo;

    // This record reads p.mochila, so it must be written before p is moved into the fight.
    suceso(out, 0, "inicio", [&](std::string& s) {
        s += ",\"jugador\":";
        completa(s, jugador);
        s += ",\"enemigo\":";
        completa(s, enemigo);
        s += ",\"mochila\":[";
        for (std::size_t i = 0; i < p.mochila.size(); ++i) {
            if (i) s += ',';
            cadena(s, p.mochila[i]->nombre);
        }
        s += ']';
    });

    NarracionReenviada narracion(textosDe(o));
    // The creatures are captured by reference, so each record shows their state at that moment,
    // not at the start.
    narracion.aviso = [&](const char* op) {
        suceso(out, reloj.ahoraMs(), "narracion", [&](std::string& s) {
            s += ",\"op\":";
            cadena(s, op);
            s += ",\"texto\":";
            cadena(s, narracion.mensaje);
            s += ",\"jugador\":";
            resumen(s, jugador);
            s += ",\"enemigo\":";
            resumen(s, enemigo);
        });
    };
    // The fight's own generator is moved into the wrapper, which takes its place in p. The fight
    // keeps the same sequence, and each draw is written as it happens.
    p.azarCombate = std::make_unique<AzarAnotado>(
        std::move(p.azarCombate), [&](bool esEntero, std::int64_t n, double v) {
            suceso(out, reloj.ahoraMs(), "azar", [&](std::string& s) {
                if (esEntero) {
                    s += ",\"clase\":\"entero\",\"n\":";
                    entero(s, n);
                    s += ",\"valor\":";
                    entero(s, static_cast<std::int64_t>(v));
                } else {
                    s += ",\"clase\":\"real\",\"valor\":";
                    real(s, v);
                }
            });
        });

    OpcionesCombate oc;
    oc.politica = o.politica;
    oc.limiteTurnos = kLimiteTurnos;
    oc.alElegir = [&](const Eleccion& e) {
        suceso(out, reloj.ahoraMs(), "eleccion", [&](std::string& s) {
            // A choice without an attack is taken as an item, so item must be set whenever ataque
            // is not.
            if (e.ataque) {
                s += ",\"accion\":\"ataque\",\"id\":";
                cadena(s, e.ataque->id);
            } else {
                s += ",\"accion\":\"objeto\",\"nombre\":";
                cadena(s, e.item->nombre);
            }
        });
    };
    // The policy has its own stream and is not wrapped: its draws don't appear among the "azar"
    // records.
    const auto azarPolitica = azarDeFlujo(semilla, Flujo::politica);
    const auto r = jugarCombate(std::move(p), narracion, reloj, *azarPolitica, oc);
    if (!r.terminado) {
        // A fight cut by the limit gets no "fin" record; its message goes to err, with kCortado as
        // the exit code.
        if (!out.flush()) return salidaFallida(err);
        err << "criaton-sim: combate detenido tras " << kLimiteTurnos
            << " turnos sin que caiga nadie (" << jugador.tipo << " contra " << enemigo.tipo
            << ")\n";
        return kCortado;
    }
    suceso(out, reloj.ahoraMs(), "fin", [&](std::string& s) {
        s += ",\"victoria\":";
        s += r.victoria ? "true" : "false";
        s += ",\"jugador\":";
        resumen(s, jugador);
        s += ",\"enemigo\":";
        resumen(s, enemigo);
    });
    // Flushing before returning 0 brings out write errors that were still hidden in the buffer.
    if (!out.flush()) return salidaFallida(err);
    return 0;
}

// --- Narración para una persona ------------------------------------------------------------------

namespace {

std::string vida(const Criaton& c, double maxima, const Textos& t) {
    // Health can end below zero; -3 is shown as 0.
    return t.nombre(c) + " " + formatearCantidad(std::max(0.0, c.vida)) + "/" +
           formatearCantidad(maxima) + " HP";
}
} // namespace

// Text is written from two callbacks, at the end of a step and at each choice. Unless o.rapido is
// set, real pauses reproduce the gaps of the virtual clock.
int narrar(const Opciones& o, std::uint64_t semilla, std::ostream& out, std::ostream& err) {
    CombatePreparado p = preparar(o, semilla);
    RelojVirtual reloj;
    // Las criaturas siguen vivas tras el combate, que se lleva la preparación.
    const auto criaturaJugador = p.jugador, criaturaEnemigo = p.enemigo;
    const auto& jugador = *criaturaJugador;
    const auto& enemigo = *criaturaEnemigo;
    // The starting health serves as the maximum in each line, so it is read before the fight
    // changes it.
    const double maxJ = jugador.vida, maxE = enemigo.vida;

    const Textos& t = textosDe(o);
    out << componer(t.traducir("criaton::sim", "%1 (%2, nivel %3) contra %4 (%5, nivel %6)"),
                    {t.nombre(jugador), t.tipo(jugador.tipo), std::to_string(jugador.nivel),
                     t.nombre(enemigo), t.tipo(enemigo.tipo), std::to_string(enemigo.nivel)})
        << "\n";
    out << t.traducir("criaton::sim", "Mochila:");
    for (const Item* i : p.mochila)
        out << " [" << t.nombre(*i) << "]";
    out << "\n" << std::flush;

    // La línea de mensaje muestra el último texto de cada paso, con la vida de ese momento:
    // se escribe al acabar el paso (cuando la pantalla redibuja), tras esperar lo mismo que
    // la pantalla, y no se repite si nada cambió.
    bool cambio = false;
    std::string ultima;
    std::int64_t tEscrito = 0;
    NarracionReenviada narracion(t);
    auto escribir = [&] {
        // Con la salida perdida, el combate acaba sin esperar a nadie.
        if (!cambio || !out) return;
        cambio = false;
        std::string linea =
            narracion.mensaje + "   | " + vida(jugador, maxJ, t) + " · " + vida(enemigo, maxE, t);
        // A repeated line leaves tEscrito as it was, so the time it would have waited is added to
        // the next pause.
        if (linea == ultima) return;
        // From here t is virtual time and hides the texts, which linea has already used. With the
        // last line written at 1200 ms and t at 2000, the pause lasts 800 ms.
        const auto t = reloj.ahoraMs();
        if (!o.rapido && t > tEscrito)
            std::this_thread::sleep_for(std::chrono::milliseconds(t - tEscrito));
        tEscrito = t;
        out << linea << "\n" << std::flush;
        ultima = std::move(linea);
    };
    narracion.aviso = [&](const char*) { cambio = true; };

    OpcionesCombate oc;
    oc.politica = o.politica;
    oc.limiteTurnos = kLimiteTurnos;
    oc.alAcabarPaso = escribir;
    oc.alElegir = [&](const Eleccion& e) {
        // Any pending line goes out first, so the choice appears below the message that preceded
        // it.
        escribir();
        out << "  > " << (e.ataque ? t.nombre(*e.ataque) : t.nombre(*e.item)) << "\n" << std::flush;
    };
    const auto azarPolitica = azarDeFlujo(semilla, Flujo::politica);
    const auto r = jugarCombate(std::move(p), narracion, reloj, *azarPolitica, oc);
    // Writes a change left after the last callback; if there is none, it does nothing.
    escribir();
    if (!out) return salidaFallida(err);
    if (!r.terminado) {
        err << "criaton-sim: combate detenido tras " << kLimiteTurnos
            << " turnos sin que caiga nadie\n";
        return kCortado;
    }
    // Waits out the virtual time left since the last line before giving the result.
    if (!o.rapido && reloj.ahoraMs() > tEscrito)
        std::this_thread::sleep_for(std::chrono::milliseconds(reloj.ahoraMs() - tEscrito));
    out << componer(r.victoria ? t.traducir("criaton::sim", "¡Victoria! %1 turnos, %2 s.")
                               : t.traducir("criaton::sim", "Derrota. %1 turnos, %2 s."),
                    {std::to_string(r.turnos),
                     formatearCantidad(static_cast<double>(reloj.ahoraMs()) / 1000)})
        << "\n";
    if (!out.flush()) return salidaFallida(err);
    return 0;
}

// --- Matriz --------------------------------------------------------------------------------------

namespace {

// One cell of the matrix with its tallies. Only one worker handles each pair and matriz reads the
// tallies after joining the threads, so they need no atomics.
struct Pareja {
    std::size_t jugador, rival;
    std::int64_t jugados = 0, victorias = 0, cortados = 0, turnos = 0;
};

// Juega los combates de la pareja hasta `combates` o hasta que `detener` se ponga; cada uno
// suma uno a `hechos`.
void jugarPareja(Pareja& par, std::int64_t nivel, std::int64_t combates, std::uint64_t semilla,
                 std::uint64_t indice, const std::atomic<bool>* detener,
                 std::atomic<std::int64_t>& hechos) {
    NarracionMuda narracion;
    RelojVirtual reloj;
    for (std::int64_t b = 0; b < combates; ++b) {
        // The stop flag is checked between fights, so an interrupted pair contains only whole
        // fights.
        if (detener && detener->load(std::memory_order_relaxed)) return;
        // Las dos al mismo nivel, sin sorteo de rival: criaturas y mochila de un generador,
        // y el controlador y la política de sus flujos.
        const std::uint64_t s =
            mezclarSemilla(semilla, indice * static_cast<std::uint64_t>(combates) +
                                        static_cast<std::uint64_t>(b) + 16);
        // The index mixed into s differs for each fight: with 100 fights per pair, fight 5 of pair
        // 2 uses 2·100+5+16 = 221, and pair 3 starts at 316. It doesn't depend on which thread
        // plays the pair.
        AzarSembrado azar(s);
        // Both creatures and then the bag use this one generator, so changing the order can change
        // what a seed gives.
        auto jugador = crearCriaton(par.jugador, nivel, azar);
        auto enemigo = crearCriaton(par.rival, nivel, azar);
        auto preparado = prepararCombate(std::move(jugador), std::move(enemigo), azar,
                                         azarDeFlujo(s, Flujo::combate), s);
        const auto azarPolitica = azarDeFlujo(s, Flujo::politica);
        reloj.reiniciar();
        OpcionesCombate oc;
        oc.limiteTurnos = kLimiteTurnos;
        const auto r = jugarCombate(std::move(preparado), narracion, reloj, *azarPolitica, oc);
        ++par.jugados;
        par.victorias += r.victoria ? 1 : 0;
        // A cut fight also counts in jugados, so it stays in the divisor of the win rate.
        par.cortados += r.terminado ? 0 : 1;
        par.turnos += r.turnos;
        // Relaxed order is enough for a plain count; the tallies themselves become visible to
        // matriz through join.
        hechos.fetch_add(1, std::memory_order_relaxed);
    }
}

// La barra aparece si la matriz dura más que esto, y se redibuja con este paso.
constexpr auto kAntesDeLaBarra = std::chrono::milliseconds(500);
constexpr auto kPasoBarra = std::chrono::milliseconds(250);

} // namespace

int matriz(const Opciones& o, std::uint64_t semilla, std::ostream& out, std::ostream& err,
           const Entorno& entorno) {
    const auto inicio = std::chrono::steady_clock::now();
    std::vector<Pareja> parejas;
    // Excluded pairs, the diagonal among them, end as empty cells. The order of this list also
    // matters: the position of a pair enters its seeds.
    for (std::size_t j = 0; j < kTipos.size(); ++j)
        for (std::size_t r = 0; r < kTipos.size(); ++r)
            if (j != r && parejaPuedeTerminar(j, r)) parejas.push_back({j, r});
    const std::int64_t total = static_cast<std::int64_t>(parejas.size()) * o.combates;
    // Without a function to trap Ctrl+C the pointer stays null, and the workers play every fight.
    const std::atomic<bool>* detener = entorno.atraparCtrlC ? entorno.atraparCtrlC() : nullptr;

    // Dos hilos que se reparten las parejas, cada uno con sus criaturas y generadores; éste
    // espera y, en una terminal, enseña el progreso.
    std::atomic<std::size_t> siguiente{0};
    std::atomic<std::int64_t> hechos{0};
    std::atomic<unsigned> trabajando{0};
    auto trabajar = [&] {
        // fetch_add returns the previous value, so no two threads get the same pair. After a stop,
        // the remaining pairs are still taken but return at once.
        for (std::size_t i; (i = siguiente.fetch_add(1)) < parejas.size();)
            jugarPareja(parejas[i], o.nivel, o.combates, semilla, i, detener, hechos);
        trabajando.fetch_sub(1);
    };
    // hardware_concurrency may return 0 when the number is unknown; the clamp turns 0 into 1 and 8
    // into 2.
    const unsigned hilos = std::clamp(std::thread::hardware_concurrency(), 1u, 2u);
    // Set before any thread starts: a worker that finished early would otherwise subtract from 0,
    // and the count would be wrong.
    trabajando = hilos;
    std::vector<std::thread> trabajadores;
    for (unsigned h = 0; h < hilos; ++h)
        trabajadores.emplace_back(trabajar);
    if (entorno.erroresEnTerminal) {
        Progreso barra(err);
        auto proxima = inicio + kAntesDeLaBarra;
        while (trabajando.load() > 0) {
            // The short sleep lets the loop notice the end soon, while the bar is redrawn at its
            // own slower pace.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            const auto ahora = std::chrono::steady_clock::now();
            if (ahora < proxima) continue;
            barra.mostrar(hechos.load(), total,
                          std::chrono::duration<double>(ahora - inicio).count());
            proxima = ahora + kPasoBarra;
        }
        // The bar is erased before the summary is written to the same stream.
        barra.borrar();
    }
    for (auto& t : trabajadores)
        t.join();
    // Only valid after the joins, when the count is final. A Ctrl+C that arrives after the last
    // fight doesn't make the matrix partial.
    const bool parcial = hechos.load() < total;

    // An empty optional means no fights played, which is not the same as a rate of 0.
    std::array<std::array<std::optional<double>, 18>, 18> tasa{};
    std::int64_t cortados = 0, turnos = 0;
    for (const auto& p : parejas) {
        // Pairs left unplayed by an interruption are skipped, which avoids dividing by zero; 3
        // wins in 4 fights give 0.75.
        if (p.jugados > 0)
            tasa[p.jugador][p.rival] =
                static_cast<double>(p.victorias) / static_cast<double>(p.jugados);
        cortados += p.cortados;
        turnos += p.turnos;
    }
    std::string s = parcial ? "jugador\\rival (parcial)" : "jugador\\rival";
    for (auto t : kTipos)
        (s += ',') += t;
    s += '\n';
    for (std::size_t j = 0; j < kTipos.size(); ++j) {
        s += kTipos[j];
        for (std::size_t r = 0; r < kTipos.size(); ++r) {
            s += ',';
            if (tasa[j][r]) {
                char buf[32];
                // to_chars gives the shortest text that reads back as the same double, with a
                // point in any locale. It adds no final null, so the end pointer sets the length.
                const auto fin = std::to_chars(buf, buf + sizeof buf, *tasa[j][r]).ptr;
                s.append(buf, fin);
            }
        }
        s += '\n';
    }
    out << s << std::flush;

    const double segundos =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    if (parcial)
        err << "criaton-sim: interrumpida: matriz parcial con " << hechos.load() << " de " << total
            << " combates";
    else
        err << "criaton-sim: " << total << " combates";
    err << " (" << turnos << " turnos) en " << segundos << " s con " << hilos << " hilo(s)";
    if (cortados) err << "; " << cortados << " cortados a los " << kLimiteTurnos << " turnos";
    err << "\n";
    // Tested before the partial result, so a lost table is reported as such even after an
    // interruption.
    if (!out) return salidaFallida(err);
    return parcial ? kInterrumpido : 0;
}

// Common ending of the three modes when out fails; the message goes to err, and callers return its
// code directly.
int salidaFallida(std::ostream& err) {
    err << "criaton-sim: no se pudo escribir la salida\n";
    return kSalidaFallida;
}

} // namespace criaton::sim
