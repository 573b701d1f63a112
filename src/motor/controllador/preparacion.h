#pragma once
// Preparación de un combate, la misma para la selección, la pantalla de combate, el
// simulador y las repeticiones. De una sola semilla salen todos los sorteos del combate, cada
// clase en su flujo: la plantilla y el nivel del rival, la ranura del rival, la mochila, el
// jugador automático del simulador, el generador del controlador y el del rival experto. La
// misma semilla, la misma elegida y los mismos niveles dan el mismo combate.

#include "controllador/registroCombate.h"
#include "modelo/criaton.h"
#include "modelo/item.h"
#include "plataforma/azar.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace criaton {

enum class Flujo : std::uint64_t {
    criaturas = 1, // vida y velocidad de la plantilla y, tras ellas, el nivel del rival
    seleccion = 2, // la ranura del rival
    mochila = 3,
    politica = 4,     // el jugador automático del simulador
    combate = 5,      // el controlador: movimiento del rival al azar, efectos, parálisis
    rival = 6,        // el rival experto, para sus partidas simuladas (nunca los del combate)
    mochilaRival = 7, // la mochila del otro jugador de un combate de dos
};

std::unique_ptr<FuenteAzar> azarDeFlujo(std::uint64_t semilla, Flujo flujo);

// Los sorteos de un combate. El generador de criaturas es uno solo y sigue su cuenta: la
// plantilla sortea primero y el nivel del rival después, como en el juego.
class SorteosCombate {
  public:
    explicit SorteosCombate(std::uint64_t semilla = semillaNueva());

    std::uint64_t semilla() const noexcept { return semilla_; }
    // Se crea al pedirlo por primera vez (una pareja ya hecha no lo usa).
    FuenteAzar& criaturas();
    // Semilla del combate que se prepara ahora. Cada semilla sirve para un solo combate: si
    // con estos sorteos ya se preparó uno, antes se toma una semilla nueva (y con ella un
    // generador de criaturas nuevo).
    std::uint64_t semillaParaCombate();

  private:
    std::uint64_t semilla_;
    std::unique_ptr<FuenteAzar> criaturas_;
    bool usada_ = false;
};

// Todo lo que necesita un combate, listo para la pantalla o el combate sin pantalla.
struct CombatePreparado {
    std::shared_ptr<Criaton> jugador;
    std::shared_ptr<Criaton> enemigo;
    // Los seis objetos, en el orden de `crearObjetosDisponibles`; la mochila apunta a ellos.
    std::vector<std::unique_ptr<Item>> objetos;
    std::vector<Item*> mochila;
    // Sólo contra una persona: sus seis objetos (la poción con su vida de tope) y su mochila,
    // que apunta a ellos. Vacíos si no.
    std::vector<std::unique_ptr<Item>> objetosRival;
    std::vector<Item*> mochilaRival;
    // El generador del controlador.
    std::unique_ptr<FuenteAzar> azarCombate;
    // Semilla, criaturas y mochila; las elecciones las anota el controlador.
    RegistroCombate registro;
};

// La plantilla de la selección (`inicializarCriatones`) con el generador de criaturas.
void prepararPlantilla(SorteosCombate& sorteos);

// "Continuar": la criatura de la ranura `ranuraJugador` de `criatones` contra un rival
// sorteado entre las otras (o `rivalObligado`), con su nivel sorteado alrededor del del
// jugador; los dos quedan en `criatonesElegidos`. Después, lo de la pareja dada.
CombatePreparado prepararCombate(SorteosCombate& sorteos, std::size_t ranuraJugador,
                                 std::optional<std::size_t> rivalObligado = std::nullopt);

// Pareja ya hecha: los seis objetos (la poción con la vida actual del jugador de tope), la
// mochila y el generador del controlador, de la semilla de `sorteos`.
CombatePreparado prepararCombate(SorteosCombate& sorteos, std::shared_ptr<Criaton> jugador,
                                 std::shared_ptr<Criaton> enemigo);

// Un combate de dos: `jugador` (el anfitrión) contra `enemigo` (el invitado, rival `persona`),
// cada uno con sus seis objetos y su mochila (la del invitado, de su propio flujo), de la
// semilla de `sorteos`.
CombatePreparado prepararCombateDeDos(SorteosCombate& sorteos, std::shared_ptr<Criaton> jugador,
                                      std::shared_ptr<Criaton> enemigo);

// Lo mismo con los generadores dados: la mochila sortea con `azarMochila`. `semilla` es la que
// se anota en el registro, de la que sale `azarCombate`.
CombatePreparado prepararCombate(std::shared_ptr<Criaton> jugador, std::shared_ptr<Criaton> enemigo,
                                 FuenteAzar& azarMochila, std::unique_ptr<FuenteAzar> azarCombate,
                                 std::uint64_t semilla);

// El combate de un registro, tal como empezó: sus criaturas (especie, nivel, vida y
// velocidad), sus objetos, su mochila (contra una persona, también los objetos y la mochila de
// ella) y el generador de su semilla. Sin sorteos.
CombatePreparado prepararRepeticion(const RegistroCombate& registro);

// Cómo queda una criatura en el registro.
CriaturaRegistrada registrarCriatura(const Criaton& criaton);

} // namespace criaton
