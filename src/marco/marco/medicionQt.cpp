/*
 * Prints startup timings and memory on standard output, driven by environment variables.
 * medirPrimerFotograma() hands a callback to alPrimerFotograma(); that callback marks the last
 * phase, prints memory and CPU time, and ends the event loop with code 0. Each line is flushed at
 * once, so a reader on a pipe gets it without waiting for exit.
 */
#include "marco/medicionQt.h"

#include "marco/primerFotogramaQt.h"

#include <QCoreApplication>
#include <QFile>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace criaton {

long memoriaResidenteKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray datos = f.readAll();
    const int i = datos.indexOf("VmRSS:");
    if (i < 0) return 0;
    const int fin = datos.indexOf('\n', i);
    // Skips the 6 characters of "VmRSS:" and drops the unit: "VmRSS:   5120 kB" gives 5120. Text
    // that is not a number gives 0.
    return datos.mid(i + 6, fin - i - 6).replace("kB", "").trimmed().toLong();
}

void marcarFase(const char* nombre) {
    // Read once, on the first call, and kept: changing the environment later has no effect.
    // Without both variables it stays null and every call returns at once.
    static const char* const lanzamiento = [] {
        const char* medir = std::getenv("CRIATON_MEDIR_ARRANQUE");
        return medir && *medir ? std::getenv("CRIATON_ARRANQUE_NS") : nullptr;
    }();
    if (!lanzamiento) return;
    const auto ahora = std::chrono::steady_clock::now().time_since_epoch();
    const double ms =
        static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(ahora).count() -
                            std::strtoll(lanzamiento, nullptr, 10)) /
        1e6;
    std::printf("fase %s %.2f\n", nombre, ms);
    std::fflush(stdout);
}

void medirPrimerFotograma(QWidget* ventana) {
    if (qEnvironmentVariableIsEmpty("CRIATON_MEDIR_ARRANQUE")) return;
    alPrimerFotograma(ventana, [] {
        marcarFase("fotograma");
        // La CPU del proceso hasta aquí, de su propio reloj (al microsegundo): no la de lo que
        // el juego haga después, mientras el script la lee.
        const double cpuMs = 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
        std::printf("primer-fotograma rss_kb=%ld cpu_ms=%.2f\n", memoriaResidenteKb(), cpuMs);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

} // namespace criaton
