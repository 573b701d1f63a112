/*
 * Applies each kind of item to a fighter and builds the items and the bag for a combat.
 * `crearObjetosDisponibles` returns the owning vector and `llenarMochila` takes plain pointers
 * from it, so the items must outlive any bag filled from them. Using an item changes the fighter
 * it receives and not the item itself, which can therefore be used again.
 */
#include "modelo/pociones.h"

#include "modelo/criaton.h"

namespace criaton {

Pocion::Pocion(double vidaMaxima, std::int64_t curacion, std::string nombre)
    : Item(std::move(nombre)), vidaMaxima(vidaMaxima), curacion(curacion) {}

void Pocion::usar(Criaton& criaton) {
    // Primero la suma, después el tope.
    criaton.vida = criaton.vida + static_cast<double>(curacion);
    // With a cap of 100 and a cure of 20, a life of 90 rises to 110 and comes back to 100.
    if (criaton.vida > vidaMaxima) criaton.vida = vidaMaxima;
}

PocionQuitarEnven::PocionQuitarEnven(std::string nombre) : Item(std::move(nombre)) {}
void PocionQuitarEnven::usar(Criaton& criaton) {
    if (criaton.envenenado) criaton.envenenado = false;
}

PocionQuitarQuem::PocionQuitarQuem(std::string nombre) : Item(std::move(nombre)) {}
void PocionQuitarQuem::usar(Criaton& criaton) {
    if (criaton.quemado) criaton.quemado = false;
}

PocionQuitarCong::PocionQuitarCong(std::string nombre) : Item(std::move(nombre)) {}
void PocionQuitarCong::usar(Criaton& criaton) {
    if (criaton.congelado) criaton.congelado = false;
}

PocionQuitarPar::PocionQuitarPar(std::string nombre) : Item(std::move(nombre)) {}
void PocionQuitarPar::usar(Criaton& criaton) {
    if (criaton.paralizado) {
        criaton.paralizado = false;
        // The doubling stays inside the check, or a fighter without paralysis would gain speed: 30
        // halved to 15 returns to 30.
        criaton.velocidad *= 2;
    }
}

PocionDespertar::PocionDespertar(std::string nombre) : Item(std::move(nombre)) {}
void PocionDespertar::usar(Criaton& criaton) {
    if (criaton.dormido) criaton.dormido = false;
}

std::vector<std::unique_ptr<Item>> crearObjetosDisponibles(double vidaMaximaJugador) {
    std::vector<std::unique_ptr<Item>> objetos;
    objetos.reserve(6);
    objetos.push_back(std::make_unique<Pocion>(vidaMaximaJugador));
    objetos.push_back(std::make_unique<PocionQuitarEnven>());
    objetos.push_back(std::make_unique<PocionQuitarQuem>());
    objetos.push_back(std::make_unique<PocionQuitarCong>());
    objetos.push_back(std::make_unique<PocionQuitarPar>());
    objetos.push_back(std::make_unique<PocionDespertar>());
    return objetos;
}

std::vector<Item*> llenarMochila(const std::vector<std::unique_ptr<Item>>& objetos,
                                 FuenteAzar& azar) {
    std::vector<Item*> mochila;
    mochila.reserve(3);
    // `objetos` must hold at least six entries. Drawing the same index twice stores the same
    // pointer twice.
    for (int i = 0; i < 3; ++i)
        mochila.push_back(objetos[static_cast<std::size_t>(azar.entero(6))].get());
    return mochila;
}

} // namespace criaton
