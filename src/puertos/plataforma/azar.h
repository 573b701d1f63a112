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

// Generadores nuevos del juego (mochila, controlador de combate, sorteo del rival): cada uno
// sembrado distinto. Las pruebas y las herramientas pueden fijar la fábrica.
std::unique_ptr<FuenteAzar> nuevoAzar();
void fijarFabricaAzar(std::function<std::unique_ptr<FuenteAzar>()> fabrica);

} // namespace criaton
