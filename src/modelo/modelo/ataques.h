#pragma once
// Los 71 movimientos del juego, una instancia compartida y de sólo lectura por movimiento,
// creadas todas juntas en el primer uso (sin problemas de orden de inicialización estática).
// También el catálogo de 72 entradas que lista la tabla de movimientos.

#include "modelo/ataque.h"
#include "modelo/traducible.h"

#include <string_view>
#include <vector>

namespace criaton {

// Nombres de los dos movimientos que drenan vida: la tabla de movimientos y la regla de
// curación los leen de aquí.
inline constexpr std::string_view kNombreDrenajeMitad = // bicho3, cura 1/2
    CRIATON_TEXTO3("Ataques", "Sorbo Vital", "bicho3");
inline constexpr std::string_view kNombreDrenajeTresCuartos = // hada2, cura 3/4
    CRIATON_TEXTO3("Ataques", "Caricia Vital", "hada2");

const AtaqueElectrico& electrico1();
const AtaqueElectrico& electrico2();
const AtaqueElectrico& electrico3();
const AtaqueNormal& normal1();
const AtaqueAgua& agua1();
const AtaqueAgua& agua2();
const AtaqueAgua& agua3();
const AtaqueAgua& agua4();
const AtaqueFuego& fuego1();
const AtaqueFuego& fuego2();
const AtaqueFuego& fuego3();
const AtaqueHierba& hierba1();
const AtaqueHierba& hierba2();
const AtaqueHierba& hierba3();
const AtaqueHierba& hierba4();
const AtaqueNormal& normal2();
const AtaqueNormal& normal3();
const AtaqueNormal& normal4();
const AtaqueNormal& normal5();
const AtaqueTierra& tierra1();
const AtaqueTierra& tierra2();
const AtaqueTierra& tierra3();
const AtaqueVeneno& veneno1();
const AtaqueRoca& roca1();
const AtaqueRoca& roca2();
const AtaqueRoca& roca3();
const AtaqueRoca& roca4();
const AtaqueAcero& acero1();
const AtaqueAcero& acero2();
const AtaqueAcero& acero3();
const AtaqueAcero& acero4();
const AtaquePsiquico& psiquico1();
const AtaquePsiquico& psiquico2();
const AtaquePsiquico& psiquico3();
const AtaquePsiquico& psiquico4();
const AtaqueDragon& dragon1();
const AtaqueDragon& dragon2();
const AtaqueDragon& dragon3();
const AtaqueDragon& dragon4();
const AtaqueHada& hada1();
const AtaqueHada& hada2();
const AtaqueHada& hada3();
const AtaqueHada& hada4();
const AtaqueSiniestro& siniestro1();
const AtaqueSiniestro& siniestro2();
const AtaqueSiniestro& siniestro3();
const AtaqueSiniestro& siniestro4();
const AtaqueFantasma& fantasma1();
const AtaqueFantasma& fantasma2();
const AtaqueFantasma& fantasma3();
const AtaqueFantasma& fantasma4();
const AtaqueHielo& hielo1();
const AtaqueHielo& hielo2();
const AtaqueHielo& hielo3();
const AtaqueHielo& hielo4();
const AtaqueLucha& lucha1();
const AtaqueLucha& lucha2();
const AtaqueLucha& lucha3();
const AtaqueLucha& lucha4();
const AtaqueVolador& volador1();
const AtaqueVolador& volador2();
const AtaqueVolador& volador3();
const AtaqueVolador& volador4();
const AtaqueBicho& bicho1();
const AtaqueBicho& bicho2();
const AtaqueBicho& bicho3();
const AtaqueBicho& bicho4();
const AtaqueVeneno& veneno2();
const AtaqueVeneno& veneno3();
const AtaqueVeneno& veneno4();
const AtaqueVeneno& veneno5();

// Catálogo de la tabla de movimientos: 72 entradas, `normal1` en las posiciones 4 y 20
// (la misma instancia).
const std::vector<const Ataque*>& todosLosAtaques();

// Los 71 movimientos distintos, en orden de catálogo.
const std::vector<const Ataque*>& ataquesDistintos();

// Movimiento por identificador ("fuego1"); nullptr si no existe.
const Ataque* buscarAtaque(std::string_view id);

} // namespace criaton
