#pragma once
// Las dieciocho especies (una por tipo), la plantilla `criatones` que se rehace cada vez que
// se abre la selección, y el sorteo del rival.

#include "modelo/criaton.h"
#include "modelo/traducible.h"
#include "plataforma/azar.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace criaton {

// Palabras de tipo en orden de ranura.
inline constexpr std::array<std::string_view, 18> kTipos = {
    CRIATON_TEXTO("Tipos", "Electrico"), CRIATON_TEXTO("Tipos", "Agua"),
    CRIATON_TEXTO("Tipos", "Fuego"),     CRIATON_TEXTO("Tipos", "Hierba"),
    CRIATON_TEXTO("Tipos", "Normal"),    CRIATON_TEXTO("Tipos", "Tierra"),
    CRIATON_TEXTO("Tipos", "Roca"),      CRIATON_TEXTO("Tipos", "Acero"),
    CRIATON_TEXTO("Tipos", "Psiquico"),  CRIATON_TEXTO("Tipos", "Dragon"),
    CRIATON_TEXTO("Tipos", "Hada"),      CRIATON_TEXTO("Tipos", "Siniestro"),
    CRIATON_TEXTO("Tipos", "Fantasma"),  CRIATON_TEXTO("Tipos", "Hielo"),
    CRIATON_TEXTO("Tipos", "Lucha"),     CRIATON_TEXTO("Tipos", "Volador"),
    CRIATON_TEXTO("Tipos", "Bicho"),     CRIATON_TEXTO("Tipos", "Veneno")};

// Ranura 0..17 de una palabra de tipo (exacta); −1 si no lo es.
int indiceDeTipo(std::string_view tipo);

// Cada especie: sólo con el generador toma el nivel de su ranura en `niveles` (1 si falta);
// la otra forma fija el nivel. Vida y velocidad salen del generador dado.
#define CRIATON_ESPECIE(Clase)                                                                     \
    class Clase : public Criaton {                                                                 \
      public:                                                                                      \
        explicit Clase(FuenteAzar& azar);                                                          \
        Clase(std::int64_t nivel, FuenteAzar& azar);                                               \
    };

CRIATON_ESPECIE(CriatonElectrico)
CRIATON_ESPECIE(CriatonAgua)
CRIATON_ESPECIE(CriatonFuego)
CRIATON_ESPECIE(CriatonHierba)
CRIATON_ESPECIE(CriatonNormal)
CRIATON_ESPECIE(CriatonTierra)
CRIATON_ESPECIE(CriatonRoca)
CRIATON_ESPECIE(CriatonAcero)
CRIATON_ESPECIE(CriatonPsiquico)
CRIATON_ESPECIE(CriatonDragon)
CRIATON_ESPECIE(CriatonHada)
CRIATON_ESPECIE(CriatonSiniestro)
CRIATON_ESPECIE(CriatonFantasma)
CRIATON_ESPECIE(CriatonHielo)
CRIATON_ESPECIE(CriatonLucha)
CRIATON_ESPECIE(CriatonVolador)
CRIATON_ESPECIE(CriatonBicho)
CRIATON_ESPECIE(CriatonVeneno)

#undef CRIATON_ESPECIE

// La especie de una ranura 0..17 con el nivel guardado en esa ranura, como la construye la
// selección.
std::shared_ptr<Criaton> crearCriaton(std::size_t ranura, FuenteAzar& azar);
// La especie de una ranura con nivel y generador dados (no toca nada compartido).
std::shared_ptr<Criaton> crearCriaton(std::size_t ranura, std::int64_t nivel, FuenteAzar& azar);

// Plantilla: las dieciocho especies en orden de ranura, y las elegidas para el combate
// (la del jugador primero, la rival después).
extern std::vector<std::shared_ptr<Criaton>> criatones;
extern std::vector<std::shared_ptr<Criaton>> criatonesElegidos;

// Vacía `criatonesElegidos` y rehace `criatones` con los niveles guardados; vida y velocidad
// salen de `azar`, dos sorteos por especie en orden de ranura.
void inicializarCriatones(FuenteAzar& azar);

// true si `atacante` puede hacer daño alguna vez a `defensor`: un movimiento con potencia y
// multiplicador mayores que 0, o uno que quema o envenena.
bool puedeDaniar(const Criaton& atacante, const Criaton& defensor);
// true si un combate entre los dos puede acabar: al menos uno puede dañar al otro.
bool combatePuedeTerminar(const Criaton& a, const Criaton& b);
// Lo mismo por ranuras (con las especies y sus movimientos).
bool parejaPuedeTerminar(std::size_t ranuraJugador, std::size_t ranuraRival);

// Sorteo del rival al pulsar "Continuar": ranura uniforme (con `azarRanura`) entre las otras
// diecisiete que puedan acabar un combate con la elegida; la añade a `criatonesElegidos` (tras
// la del jugador, que se añade si aún no está) y le aplica `generarNivelRival` con el nivel
// del jugador y `azarNivel`. Devuelve el rival.
std::shared_ptr<Criaton> sortearRival(std::int64_t indiceSeleccionado, FuenteAzar& azarRanura,
                                      FuenteAzar& azarNivel);

} // namespace criaton
