#pragma once
// Las seis clases de objeto: la poción y las cinco curas de estado.

#include "modelo/item.h"
#include "modelo/traducible.h"
#include "plataforma/azar.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace criaton {

// Cura `curacion` puntos sin pasar de `vidaMaxima`.
class Pocion : public Item {
  public:
    double vidaMaxima;
    std::int64_t curacion;
    explicit Pocion(double vidaMaxima, std::int64_t curacion = 20,
                    std::string nombre = CRIATON_TEXTO("Objetos", "Poción"));
    void usar(Criaton& criaton) override;
};

class PocionQuitarEnven : public Item {
  public:
    explicit PocionQuitarEnven(std::string nombre = CRIATON_TEXTO("Objetos",
                                                                  "Anti Envenenamiento"));
    void usar(Criaton& criaton) override;
};

class PocionQuitarQuem : public Item {
  public:
    explicit PocionQuitarQuem(std::string nombre = CRIATON_TEXTO("Objetos", "Anti Quemadura"));
    void usar(Criaton& criaton) override;
};

class PocionQuitarCong : public Item {
  public:
    explicit PocionQuitarCong(std::string nombre = CRIATON_TEXTO("Objetos", "Anti Congelación"));
    void usar(Criaton& criaton) override;
};

// Además de quitar la parálisis, devuelve la velocidad que ésta quitó (la dobla).
class PocionQuitarPar : public Item {
  public:
    explicit PocionQuitarPar(std::string nombre = CRIATON_TEXTO("Objetos", "Anti Paralisis"));
    void usar(Criaton& criaton) override;
};

class PocionDespertar : public Item {
  public:
    explicit PocionDespertar(std::string nombre = CRIATON_TEXTO("Objetos", "Despertar"));
    void usar(Criaton& criaton) override;
};

// Los seis objetos de un combate, en orden: Pocion (tope = vida del jugador al empezar),
// PocionQuitarEnven, PocionQuitarQuem, PocionQuitarCong, PocionQuitarPar, PocionDespertar.
std::vector<std::unique_ptr<Item>> crearObjetosDisponibles(double vidaMaximaJugador);

// Mochila: tres sorteos uniformes en 0..5, repeticiones permitidas. Apunta a `objetos`.
std::vector<Item*> llenarMochila(const std::vector<std::unique_ptr<Item>>& objetos,
                                 FuenteAzar& azar);

} // namespace criaton
