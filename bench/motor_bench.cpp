// Combates completos en reloj virtual: turnos por segundo en un núcleo y reservas de memoria
// por turno (operator new sustituido en este ejecutable).

#include "controllador/combateAutomatico.h"
#include "controllador/preparacion.h"
#include "modelo/criatones.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> reservas{0};
} // namespace

void* operator new(std::size_t n) {
    reservas.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace criaton {
namespace {

std::vector<std::pair<std::size_t, std::size_t>> parejas() {
    std::vector<std::pair<std::size_t, std::size_t>> v;
    for (std::size_t j = 0; j < 18; ++j)
        for (std::size_t r = 0; r < 18; ++r)
            if (j != r && parejaPuedeTerminar(j, r)) v.emplace_back(j, r);
    return v;
}

// Un combate entero por iteración, con la pareja, las criaturas, la mochila y los
// generadores que prepararía el simulador. Argumento: nivel de las dos criaturas.
void CombateCompleto(benchmark::State& state) {
    const auto todas = parejas();
    const std::int64_t nivel = state.range(0);
    NarracionMuda narracion;
    AzarSembrado azar(42);
    std::int64_t turnos = 0;
    std::size_t i = 0;
    RelojVirtual reloj;
    const auto reservasAntes = reservas.load();
    for (auto _ : state) {
        const auto [j, r] = todas[i++ % todas.size()];
        auto jugador = crearCriaton(j, nivel, azar);
        auto enemigo = crearCriaton(r, nivel, azar);
        const auto semilla = static_cast<std::uint64_t>(azar.entero(1 << 30));
        auto preparado = prepararCombate(std::move(jugador), std::move(enemigo), azar,
                                         std::make_unique<AzarSembrado>(semilla), semilla);
        reloj.reiniciar();
        const auto res = jugarCombate(std::move(preparado), narracion, reloj, azar);
        turnos += res.turnos;
        benchmark::DoNotOptimize(res.victoria);
    }
    const auto usadas = static_cast<double>(reservas.load() - reservasAntes);
    state.counters["turnos/s"] =
        benchmark::Counter(static_cast<double>(turnos), benchmark::Counter::kIsRate);
    state.counters["turnos/combate"] =
        static_cast<double>(turnos) / static_cast<double>(state.iterations());
    state.counters["reservas/turno"] = usadas / static_cast<double>(turnos);
}
BENCHMARK(CombateCompleto)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace criaton

BENCHMARK_MAIN();
