#pragma once
// Fuente de números al azar inyectable: el juego usa un generador sembrado distinto en cada
// ejecución; las pruebas dictan la secuencia exacta de sorteos.

#include <cstdint>
#include <functional>
#include <memory>
#include <random>

namespace criaton {

class FuenteAzar {
  public:
    virtual ~FuenteAzar() = default;
    // Entero uniforme en 0 … n − 1, sin sesgo. n debe ser al menos 1.
    virtual std::int64_t entero(std::int64_t n) = 0;
    // Real uniforme en [0, 1); nunca devuelve 1.0.
    virtual double real() = 0;
};

class AzarSembrado final : public FuenteAzar {
  public:
    // Semilla distinta en cada ejecución.
    AzarSembrado();
    explicit AzarSembrado(std::uint64_t semilla) : motor_(semilla) {}

    std::int64_t entero(std::int64_t n) override;
    double real() override;

  private:
    std::mt19937_64 motor_;
};

// Semilla distinta en cada llamada: la de cada combate nuevo del juego.
std::uint64_t semillaNueva();

// Mezcla splitmix64: de una sola semilla, una semilla independiente por flujo.
std::uint64_t mezclarSemilla(std::uint64_t semilla, std::uint64_t flujo) noexcept;

// Generador nuevo del flujo `flujo` de una semilla: AzarSembrado(mezclarSemilla(semilla,
// flujo)). La misma semilla y el mismo flujo dan siempre los mismos sorteos. Las pruebas y las
// herramientas pueden fijar la fábrica (nula: la de siempre).
using FabricaAzar =
    std::function<std::unique_ptr<FuenteAzar>(std::uint64_t semilla, std::uint64_t flujo)>;
std::unique_ptr<FuenteAzar> azarDeFlujo(std::uint64_t semilla, std::uint64_t flujo);
void fijarFabricaAzar(FabricaAzar fabrica);

} // namespace criaton
