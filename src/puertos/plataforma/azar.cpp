#include "plataforma/azar.h"

#include <chrono>
#include <limits>
#include <stdexcept>

namespace criaton {

std::uint64_t semillaNueva() {
    std::random_device dispositivo;
    const auto tiempo = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    static std::uint64_t contador = 0;
    // Mezcla: dos generadores creados en el mismo instante no comparten semilla.
    return (static_cast<std::uint64_t>(dispositivo()) << 32) ^ dispositivo() ^ tiempo ^
           (++contador * 0x9E3779B97F4A7C15ULL);
}

std::uint64_t mezclarSemilla(std::uint64_t semilla, std::uint64_t flujo) noexcept {
    std::uint64_t z = semilla + 0x9E3779B97F4A7C15ULL * (flujo + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

AzarSembrado::AzarSembrado() : motor_(semillaNueva()) {}

std::int64_t AzarSembrado::entero(std::int64_t n) {
    if (n < 1) throw std::invalid_argument("entero(n) necesita n >= 1");
    // Rechazo sobre 64 bits: uniforme y reproducible en cualquier biblioteca estándar
    // (uniform_int_distribution cambia de algoritmo entre implementaciones).
    const auto rango = static_cast<std::uint64_t>(n);
    const std::uint64_t limite = std::numeric_limits<std::uint64_t>::max() -
                                 std::numeric_limits<std::uint64_t>::max() % rango;
    std::uint64_t x;
    do {
        x = motor_();
    } while (x >= limite);
    return static_cast<std::int64_t>(x % rango);
}

double AzarSembrado::real() {
    // 53 bits altos: múltiplos exactos de 2^-53 en [0, 1); nunca 1.0, a diferencia de
    // generate_canonical en algunas bibliotecas.
    return static_cast<double>(motor_() >> 11) * 0x1.0p-53;
}

namespace {
FabricaAzar& fabricaAzar() {
    static FabricaAzar f;
    return f;
}
} // namespace

std::unique_ptr<FuenteAzar> azarDeFlujo(std::uint64_t semilla, std::uint64_t flujo) {
    if (auto& f = fabricaAzar()) return f(semilla, flujo);
    return std::make_unique<AzarSembrado>(mezclarSemilla(semilla, flujo));
}

void fijarFabricaAzar(FabricaAzar fabrica) {
    fabricaAzar() = std::move(fabrica);
}

} // namespace criaton
