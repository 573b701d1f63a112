// Lo que tarda cada decisión de los rivales listo y experto: combates de nivel 10 de todas las
// parejas contra un jugador al azar, con la política de verdad (la que el controlador crea para
// el rival elegido) medida en cada llamada. Tiempo de CPU del proceso, que es de un solo hilo:
// lo que cuesta en un núcleo aunque la máquina esté cargada; y el de reloj, aparte.
//
//   criaton-bench-rival [COMBATES_POR_PAREJA] [SEMILLA]

#include "controllador/combate.h"
#include "controllador/combateAutomatico.h"
#include "controllador/preparacion.h"
#include "modelo/criatones.h"
#include "plataforma/relojVirtual.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace criaton {
namespace {

// La política del rival, con el tiempo de cada decisión anotado.
class Cronometrada final : public PoliticaMovimiento {
  public:
    Cronometrada(std::unique_ptr<PoliticaMovimiento> p, std::vector<double>& cpu,
                 std::vector<double>& reloj)
        : politica_(std::move(p)), cpu_(cpu), reloj_(reloj) {}
    std::size_t elegir(const SituacionCombate& s) override {
        const std::clock_t c0 = std::clock();
        const auto t0 = std::chrono::steady_clock::now();
        const auto i = politica_->elegir(s);
        const auto t1 = std::chrono::steady_clock::now();
        const std::clock_t c1 = std::clock();
        cpu_.push_back(1000.0 * static_cast<double>(c1 - c0) / CLOCKS_PER_SEC);
        reloj_.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        return i;
    }

  private:
    std::unique_ptr<PoliticaMovimiento> politica_;
    std::vector<double>& cpu_;
    std::vector<double>& reloj_;
};

double percentil(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

void medir(Rival rival, std::int64_t combates, std::uint64_t semilla) {
    std::vector<double> cpu, reloj;
    NarracionMuda narracion;
    RelojVirtual tiempo;
    std::int64_t jugados = 0;
    for (std::size_t j = 0; j < kTipos.size(); ++j)
        for (std::size_t r = 0; r < kTipos.size(); ++r) {
            if (j == r || !parejaPuedeTerminar(j, r)) continue;
            for (std::int64_t b = 0; b < combates; ++b) {
                const std::uint64_t s = mezclarSemilla(semilla, j * 1000 + r * 10 + static_cast<std::uint64_t>(b));
                AzarSembrado azar(s);
                auto preparado = prepararCombate(crearCriaton(j, 10, azar), crearCriaton(r, 10, azar),
                                                 azar, azarDeFlujo(s, Flujo::combate), s);
                preparado.registro.rival = rival;
                tiempo.reiniciar();
                FinSinPantalla fin;
                CombateController c(preparado, false, narracion, tiempo);
                c.fijarPoliticaRival(std::make_unique<Cronometrada>(
                    crearPoliticaRival(rival, c.azar(), s), cpu, reloj));
                const auto azarJugador = azarDeFlujo(s, Flujo::politica);
                for (int turno = 0; turno < 500 && !c.finalizado(); ++turno) {
                    const Eleccion e =
                        elegirAccion(Politica::azar, *preparado.jugador, preparado.mochila, *azarJugador);
                    if (e.item)
                        c.lanzar(c.usarObjeto(fin, *e.item));
                    else
                        c.lanzar(c.atacarJugador(*e.ataque, fin));
                    while (c.ocupado && !c.finalizado() && tiempo.pasoSiguiente()) {
                    }
                }
                ++jugados;
            }
        }
    std::printf("%-8s %6lld combates %7zu decisiones  CPU ms: mediana %.3f  p99 %.3f  peor %.3f"
                "  |  reloj ms: mediana %.3f  peor %.3f\n",
                std::string(palabraRival(rival)).c_str(), static_cast<long long>(jugados), cpu.size(),
                percentil(cpu, 0.5), percentil(cpu, 0.99), percentil(cpu, 1.0), percentil(reloj, 0.5),
                percentil(reloj, 1.0));
}

} // namespace
} // namespace criaton

int main(int argc, char** argv) {
    const std::int64_t combates = argc > 1 ? std::stoll(argv[1]) : 2;
    const std::uint64_t semilla = argc > 2 ? std::stoull(argv[2]) : 1;
    for (const auto r : {criaton::Rival::listo, criaton::Rival::experto})
        criaton::medir(r, combates, semilla);
    return 0;
}
