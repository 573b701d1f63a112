/*
 * Defines the 18 species and keeps the roster and the creatures chosen for combat. A slot number
 * ties everything together: it indexes kTipos, the factories, the saved levels and criatones.
 * inicializarCriatones fills the roster first; sortearRival then places the player at the front of
 * criatonesElegidos and appends a rival against which the combat can end, as judged by
 * puedeDaniar.
 */
#include "modelo/criatones.h"

#include "modelo/archivos.h"
#include "modelo/ataques.h"
#include "modelo/tablaTipos.h"

#include <string>

namespace criaton {

std::vector<std::shared_ptr<Criaton>> criatones;
// The front is the player and the rivals follow in the order drawn. The entries share their
// objects with criatones, so a change made through one list shows in the other.
std::vector<std::shared_ptr<Criaton>> criatonesElegidos;

// Exact match against kTipos; −1 means the text is not a known type, so check it before using it
// as an index.
int indiceDeTipo(std::string_view tipo) {
    for (std::size_t i = 0; i < kTipos.size(); ++i)
        if (kTipos[i] == tipo) return static_cast<int>(i);
    return -1;
}

namespace {

// Joins root and side: "Metal" and "A" give "assets/Gifs/MetalA.gif".
std::string gif(const char* raiz, const char* lado) {
    return std::string("assets/Gifs/") + raiz + lado + ".gif";
}

} // namespace

// Cada especie: nombre, raíz de sus imágenes y sus cuatro movimientos en orden.
#define CRIATON_DEFINIR_ESPECIE(Clase, ranura, nombreEspecie, raiz, a1, a2, a3, a4)                \
    Clase::Clase(FuenteAzar& azar) : Clase(nivelDeRanura(ranura), azar) {}                         \
    Clase::Clase(std::int64_t nivel, FuenteAzar& azar)                                             \
        : Criaton({&a1(), &a2(), &a3(), &a4()}, nivel, nombreEspecie, gif(raiz, "A"),              \
                  gif(raiz, "B"), std::string(kTipos[ranura]), azar) {}

// The slot picks both the level and the type text, so it must agree with the order of kTipos. The
// last four names are accessors that the macro calls, and their order is the creature's move
// order: CriatonAgua has agua4 second and agua2 last.
CRIATON_DEFINIR_ESPECIE(CriatonElectrico, 0, CRIATON_TEXTO("Criaturas", "Voltirón"), "Electrico",
                        electrico1, electrico2, electrico3, normal1)
CRIATON_DEFINIR_ESPECIE(CriatonAgua, 1, CRIATON_TEXTO("Criaturas", "Marejo"), "Agua", agua1, agua4,
                        agua3, agua2)
CRIATON_DEFINIR_ESPECIE(CriatonFuego, 2, CRIATON_TEXTO("Criaturas", "Fogarín"), "Fuego", fuego1,
                        fuego3, fuego2, normal5)
CRIATON_DEFINIR_ESPECIE(CriatonHierba, 3, CRIATON_TEXTO("Criaturas", "Brotalia"), "Hierba", hierba1,
                        hierba2, hierba3, hierba4)
CRIATON_DEFINIR_ESPECIE(CriatonNormal, 4, CRIATON_TEXTO("Criaturas", "Pelusón"), "Normal", normal2,
                        normal3, normal4, normal5)
CRIATON_DEFINIR_ESPECIE(CriatonTierra, 5, CRIATON_TEXTO("Criaturas", "Terrozo"), "Tierra", tierra1,
                        tierra2, tierra3, veneno1)
CRIATON_DEFINIR_ESPECIE(CriatonRoca, 6, CRIATON_TEXTO("Criaturas", "Peñolo"), "Roca", roca4, roca1,
                        tierra1, roca2)
CRIATON_DEFINIR_ESPECIE(CriatonAcero, 7, CRIATON_TEXTO("Criaturas", "Ferrolo"), "Metal", acero3,
                        acero1, acero4, acero2)
CRIATON_DEFINIR_ESPECIE(CriatonPsiquico, 8, CRIATON_TEXTO("Criaturas", "Menteón"), "Psiquico",
                        psiquico4, psiquico1, psiquico2, psiquico3)
CRIATON_DEFINIR_ESPECIE(CriatonDragon, 9, CRIATON_TEXTO("Criaturas", "Escamón"), "Dragon", dragon4,
                        dragon3, roca2, dragon1)
CRIATON_DEFINIR_ESPECIE(CriatonHada, 10, CRIATON_TEXTO("Criaturas", "Hadelia"), "Hada", hada1,
                        hada2, hada3, hada4)
CRIATON_DEFINIR_ESPECIE(CriatonSiniestro, 11, CRIATON_TEXTO("Criaturas", "Umbrajo"), "Siniestro",
                        siniestro1, siniestro2, siniestro3, siniestro4)
CRIATON_DEFINIR_ESPECIE(CriatonFantasma, 12, CRIATON_TEXTO("Criaturas", "Brumón"), "Fantasma",
                        fantasma1, fantasma2, fantasma3, fantasma4)
CRIATON_DEFINIR_ESPECIE(CriatonHielo, 13, CRIATON_TEXTO("Criaturas", "Escarchín"), "Hielo", hielo1,
                        hielo3, hielo4, hielo2)
CRIATON_DEFINIR_ESPECIE(CriatonLucha, 14, CRIATON_TEXTO("Criaturas", "Puñetón"), "Lucha", lucha1,
                        lucha2, lucha3, lucha4)
CRIATON_DEFINIR_ESPECIE(CriatonVolador, 15, CRIATON_TEXTO("Criaturas", "Alisco"), "Volador",
                        volador2, volador1, volador4, volador3)
CRIATON_DEFINIR_ESPECIE(CriatonBicho, 16, CRIATON_TEXTO("Criaturas", "Zumbajo"), "Bicho", bicho1,
                        bicho2, bicho3, bicho4)
CRIATON_DEFINIR_ESPECIE(CriatonVeneno, 17, CRIATON_TEXTO("Criaturas", "Toxilo"), "Veneno", veneno2,
                        veneno5, veneno3, veneno4)

#undef CRIATON_DEFINIR_ESPECIE

namespace {

template <class Especie> std::shared_ptr<Criaton> fabricar(std::int64_t nivel, FuenteAzar& azar) {
    return std::make_shared<Especie>(nivel, azar);
}

using Fabrica = std::shared_ptr<Criaton> (*)(std::int64_t, FuenteAzar&);

// The position is the slot, so this order must match the slot numbers given to the species above.
constexpr std::array<Fabrica, 18> kFabricas = {
    &fabricar<CriatonElectrico>, &fabricar<CriatonAgua>,   &fabricar<CriatonFuego>,
    &fabricar<CriatonHierba>,    &fabricar<CriatonNormal>, &fabricar<CriatonTierra>,
    &fabricar<CriatonRoca>,      &fabricar<CriatonAcero>,  &fabricar<CriatonPsiquico>,
    &fabricar<CriatonDragon>,    &fabricar<CriatonHada>,   &fabricar<CriatonSiniestro>,
    &fabricar<CriatonFantasma>,  &fabricar<CriatonHielo>,  &fabricar<CriatonLucha>,
    &fabricar<CriatonVolador>,   &fabricar<CriatonBicho>,  &fabricar<CriatonVeneno>,
};

} // namespace

std::shared_ptr<Criaton> crearCriaton(std::size_t ranura, FuenteAzar& azar) {
    return crearCriaton(ranura, nivelDeRanura(ranura), azar);
}

// at() throws std::out_of_range for a slot of 18 or more.
std::shared_ptr<Criaton> crearCriaton(std::size_t ranura, std::int64_t nivel, FuenteAzar& azar) {
    return kFabricas.at(ranura)(nivel, azar);
}

void inicializarCriatones(FuenteAzar& azar) {
    if (!criatonesElegidos.empty()) criatonesElegidos.clear();
    // The roster stays empty if building a species throws, because the new list is only moved in
    // once it is complete.
    criatones.clear();
    // Se construyen todas (en orden de ranura: los sorteos siguen ese orden) y se añaden
    // juntas al final.
    std::vector<std::shared_ptr<Criaton>> nuevas;
    nuevas.reserve(kTipos.size());
    for (std::size_t i = 0; i < kTipos.size(); ++i)
        nuevas.push_back(crearCriaton(i, azar));
    criatones = std::move(nuevas);
}

// True if at least one move can take life from the defender. Paralysis, sleep, freezing and speed
// changes do not count, and a creature without moves gives false.
bool puedeDaniar(const Criaton& atacante, const Criaton& defensor) {
    for (const Ataque* a : atacante.ataques) {
        // Both factors are needed: 90 of power against a multiplier of 0 does no harm, while a
        // multiplier of 0.5 is enough.
        if (a->potencia > 0 && multiplicadorTipos(a->tipo, defensor.tipo) > 0) return true;
        // Quemadura y veneno restan vida al final de cada turno, sea cual sea el tipo.
        if (a->efecto && (*a->efecto == "quemadura" || *a->efecto == "envenenamiento") &&
            a->probabilidadEfecto.value_or(0.0) > 0)
            return true;
    }
    return false;
}

// One side able to do harm is enough, so the order of the arguments does not matter.
bool combatePuedeTerminar(const Criaton& a, const Criaton& b) {
    return puedeDaniar(a, b) || puedeDaniar(b, a);
}

// Answers by slot without needing the roster; a slot of 18 or more throws.
bool parejaPuedeTerminar(std::size_t ranuraJugador, std::size_t ranuraRival) {
    // Tabla calculada una vez con las especies (el nivel no cuenta).
    static const auto tabla = [] {
        std::array<std::array<bool, 18>, 18> t{};
        // The fixed seed has no influence on the table: it only feeds life and speed, which
        // puedeDaniar does not read. Passing level 1 also avoids asking for the saved level.
        AzarSembrado azar(0);
        std::vector<std::shared_ptr<Criaton>> especies;
        for (std::size_t i = 0; i < 18; ++i)
            especies.push_back(crearCriaton(i, 1, azar));
        for (std::size_t i = 0; i < 18; ++i)
            for (std::size_t j = 0; j < 18; ++j)
                t[i][j] = combatePuedeTerminar(*especies[i], *especies[j]);
        return t;
    }();
    return tabla.at(ranuraJugador).at(ranuraRival);
}

// Needs the roster already filled, and the selected index must be a slot from 0 to 17. The slot
// and the level draw from separate generators, so the number of repeated slot draws does not alter
// the rival's level.
std::shared_ptr<Criaton> sortearRival(std::int64_t indiceSeleccionado, FuenteAzar& azarRanura,
                                      FuenteAzar& azarNivel) {
    const auto elegida = static_cast<std::size_t>(indiceSeleccionado);
    // Only the first call adds the player; later calls keep the one at the front and just append a
    // rival.
    if (criatonesElegidos.empty()) criatonesElegidos.push_back(criatones.at(elegida));
    const auto jugador = criatonesElegidos.front(); // copia: el push_back de abajo mueve la lista

    // Sólo cuentan las rivales con las que el combate puede acabar; si no hubiera ninguna,
    // cualquier otra especie.
    bool hayValida = false;
    // Without this check the loop below would never end if no rival met the condition.
    for (std::size_t r = 0; r < criatones.size(); ++r)
        if (r != elegida && combatePuedeTerminar(*jugador, *criatones[r])) hayValida = true;

    std::size_t r;
    do {
        // Draws again until the slot is not the player's and, when a valid rival exists, the
        // combat can end.
        r = static_cast<std::size_t>(azarRanura.entero(18));
    } while (r == elegida || (hayValida && !combatePuedeTerminar(*jugador, *criatones.at(r))));

    auto enemigo = criatones.at(r);
    criatonesElegidos.push_back(enemigo);
    // Changes the roster's own object: its level, life and speed are replaced, not those of a
    // copy.
    enemigo->generarNivelRival(jugador->nivel, azarNivel);
    return enemigo;
}

} // namespace criaton
