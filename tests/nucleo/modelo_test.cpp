// Modelo de combate: sorteos de la criatura, estados, especies y plantilla, movimientos y
// catálogo, objetos de la mochila.

#include "modelo/archivos.h"
#include "modelo/ataques.h"
#include "modelo/criatones.h"
#include "modelo/estado.h"
#include "modelo/pociones.h"
#include "soporte/azarGuionado.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>

namespace criaton {
namespace {

// Sorteos dictados; deja los niveles y la plantilla como estaban.
class ConAzarGuionado : public ::testing::Test {
  protected:
    // Holds the numbers a test queues with enteros and reales, and historial records each request
    // so the test can check order and bounds.
    prueba::AzarGuionado azar;
    // Copied when the fixture is built, before the test body runs, because niveles is global and a
    // test may overwrite it.
    std::vector<std::int64_t> nivelesAntes = niveles;

    // GoogleTest calls this even when an ASSERT cuts the body short, so a failed test cannot leak
    // its levels or template into the next one.
    void TearDown() override {
        niveles = nivelesAntes;
        criatones.clear();
        criatonesElegidos.clear();
    }
};

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// One row: the level, the two dictated draws (k integer, u real) and the expected results. With n
// as the level raised to at least 1, vida is 120 + 10n + k and velocidad is (u * 0.2 + 1.0) * n.
// Level 10 with k = 5 and u = 0.5 gives 225 and 11.0.
struct Sorteo {
    const char* nombre;
    std::int64_t nivel, k;
    double u;
    double vida, velocidad;
};

class VidaYVelocidad : public ConAzarGuionado, public ::testing::WithParamInterface<Sorteo> {};

// The constructor must ask for the integer first and the real second. Swapping them, or adding a
// third draw, breaks the check on historial.
TEST_P(VidaYVelocidad, SeSorteanDelNivelEnEseOrden) {
    const auto& p = GetParam();
    azar.enteros({p.k}).reales({p.u});
    CriatonAgua c(p.nivel, azar);
    EXPECT_EQ(c.nivel, p.nivel); // el nivel queda como vino, aunque cuente como 1
    EXPECT_DOUBLE_EQ(c.vida, p.vida);
    EXPECT_DOUBLE_EQ(c.velocidad, p.velocidad);
    // An ASSERT rather than an EXPECT, since the next two lines index historial and would read out
    // of range if fewer draws had been made.
    ASSERT_EQ(azar.historial.size(), 2u);
    // A bound of 11 yields k from 0 to 10, so a level 1 creature has between 130 and 140 life.
    EXPECT_EQ(azar.historial[0].n, 11);
    EXPECT_FALSE(azar.historial[1].esEntero);
}

// The int64 rows need the product taken in double: 922337203685477581 * 10 is 9223372036854775810,
// three above the int64 maximum. At that size neighbouring doubles are 2048 apart, so the added
// 127 is rounded away, and the maximum level itself converts to 2^63.
INSTANTIATE_TEST_SUITE_P(
    Criaton, VidaYVelocidad,
    ::testing::Values(Sorteo{"Nivel1Minimo", 1, 0, 0.0, 130, 1.0},
                      Sorteo{"Nivel1Maximo", 1, 10, 0.999999, 140, (0.999999 * 0.2 + 1.0)},
                      Sorteo{"Nivel10", 10, 5, 0.5, 225, 11.0},
                      Sorteo{"Nivel10Maximo", 10, 10, 0.75, 230, 11.5},
                      // Un nivel por debajo de 1 cuenta como 1: nunca vida negativa (un -99
                      // daba -870 y el combate empezaba con la criatura caída).
                      Sorteo{"Nivel0", 0, 4, 0.5, 134, 1.1},
                      Sorteo{"NivelNegativo", -2, 0, 0.5, 130, 1.1},
                      Sorteo{"NivelMenos99", -99, 10, 0.0, 140, 1.0},
                      // Cualquier int64 vale: la cuenta no desborda.
                      Sorteo{"Nivel10PorNivelPasaDeInt64", 922337203685477581, 7, 0.0,
                             9223372036854775810.0 + 127, 922337203685477581.0},
                      Sorteo{"NivelMaximo", kMax, 10, 0.0, 10 * 0x1p63 + 130, 0x1p63},
                      Sorteo{"NivelMinimo", kMin, 0, 0.5, 130, 1.1}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The expected level for draw d is jugador + d - 2, raised to at least 1 and capped at the int64
// maximum. Player 7 therefore gives 5 to 10, and player 0 gives 1, 1, 1, 1, 2, 3.
struct Rival {
    std::int64_t jugador;
    std::vector<std::int64_t> esperados; // por sorteo 0..5
};

class NivelRival : public ConAzarGuionado, public ::testing::WithParamInterface<Rival> {};

// Regenerating the rival replaces level, life and speed together, so all three are checked for
// each of the six possible draws.
TEST_P(NivelRival, EntreDosMenosYTresMasNuncaPorDebajoDeUno) {
    for (std::int64_t d = 0; d < 6; ++d) {
        // These two draws are used up by the constructor; the ones for the rival are queued
        // separately below.
        azar.enteros({0}).reales({0.0});
        CriatonFuego c(1, azar);
        // Burned beforehand so that a regeneration that wiped the state flags would be noticed.
        c.aplicarQuemadura();
        // The first integer picks the level and the second is the life bonus: 120 + 3 is the 123
        // expected below, and 0.5 gives the speed factor 1.1.
        azar.enteros({d, 3}).reales({0.5});
        c.generarNivelRival(GetParam().jugador, azar);
        EXPECT_EQ(c.nivel, GetParam().esperados[static_cast<std::size_t>(d)]) << "sorteo " << d;
        EXPECT_DOUBLE_EQ(c.vida, 123.0 + 10.0 * static_cast<double>(c.nivel));
        EXPECT_DOUBLE_EQ(c.velocidad, 1.1 * static_cast<double>(c.nivel));
        EXPECT_TRUE(c.quemado); // los estados no cambian
    }
}

// The rows near the limits cover both directions: kMin - 2 must not wrap round to a huge level,
// and kMax + 3 must stay at kMax. For kMax - 1, draw 3 reaches the maximum exactly and draws 4 and
// 5 are capped.
INSTANTIATE_TEST_SUITE_P(
    Criaton, NivelRival,
    ::testing::Values(Rival{1, {1, 1, 1, 2, 3, 4}}, Rival{2, {1, 1, 2, 3, 4, 5}},
                      Rival{7, {5, 6, 7, 8, 9, 10}}, Rival{0, {1, 1, 1, 1, 2, 3}},
                      Rival{-3, {1, 1, 1, 1, 1, 1}}, Rival{kMin, {1, 1, 1, 1, 1, 1}},
                      Rival{kMax - 1, {kMax - 3, kMax - 2, kMax - 1, kMax, kMax, kMax}},
                      Rival{kMax, {kMax - 2, kMax - 1, kMax, kMax, kMax, kMax}}),
    [](const auto& info) {
        const auto j = info.param.jugador;
        if (j == kMax) return std::string("JugadorMaximo");
        if (j == kMax - 1) return std::string("JugadorMaximoMenos1");
        // This case has to return before the general one, because negating kMin does not fit in
        // int64. The minus sign is spelled out since GoogleTest does not accept it in a test name.
        if (j == kMin) return std::string("JugadorMinimo");
        return (j < 0 ? "JugadorMenos" : "Jugador") + std::to_string(j < 0 ? -j : j);
    });

// Suma de niveles: saturada en los extremos de int64 (la victoria en el máximo lo conserva).
TEST(Criaton, LaSumaDeNivelesSeQuedaEnLosExtremosEnVezDeDesbordar) {
    struct Caso {
        std::int64_t a, b, suma;
    };
    // Saturation applies only when the true sum leaves the range: kMax + kMin is -1 although both
    // operands are extremes, and kMax - 2 comes down from the top normally.
    const Caso casos[] = {{1, 1, 2},           {-3, 5, 2},           {kMax, 1, kMax},
                          {kMax - 1, 1, kMax}, {kMax - 1, 3, kMax},  {kMax, -2, kMax - 2},
                          {kMin, -2, kMin},    {kMin + 1, -2, kMin}, {kMin, 3, kMin + 3},
                          {kMax, kMin, -1},    {kMax, kMax, kMax},   {kMin, kMin, kMin}};
    for (const auto& c : casos) {
        // Each pair is added in both orders, so a limit check that looks at only one operand's
        // sign would show up.
        EXPECT_EQ(sumarNiveles(c.a, c.b), c.suma) << c.a << " + " << c.b;
        EXPECT_EQ(sumarNiveles(c.b, c.a), c.suma) << c.b << " + " << c.a;
    }
    // Raising a level adds one and nothing else: -1 becomes 0, with no floor at 1, and kMax stays
    // put.
    const std::pair<std::int64_t, std::int64_t> subidas[] = {
        {1, 2}, {-1, 0}, {0, 1}, {kMax - 1, kMax}, {kMax, kMax}, {kMin, kMin + 1}};
    for (const auto& [antes, despues] : subidas)
        EXPECT_EQ(subirNivel(antes), despues) << antes;
}

TEST(Criaton, CadaEstadoApagaLosOtrosCuatroSinTocarContadorVidaNiVelocidad) {
    AzarSembrado azar(1);
    CriatonHada c(3, azar);
    // A non-zero value, so that a setter resetting the counter would be caught at the end.
    c.turnosEstado = 2;
    const double vida = c.vida, velocidad = c.velocidad;
    using Setter = void (Criaton::*)();
    // The creature is not reset between rows, so from the second one on each setter meets the flag
    // left by the previous row. The repeated sleep shows that the setter turns the flag on rather
    // than toggling it.
    const std::vector<std::pair<Setter, bool Criaton::*>> casos = {
        {&Criaton::aplicarQuemadura, &Criaton::quemado},
        {&Criaton::aplicarParalisis, &Criaton::paralizado},
        {&Criaton::aplicarCongelacion, &Criaton::congelado},
        {&Criaton::aplicarEnvenenamiento, &Criaton::envenenado},
        {&Criaton::aplicarSuenio, &Criaton::dormido},
        {&Criaton::aplicarSuenio, &Criaton::dormido}, // dos veces seguidas
        {&Criaton::aplicarQuemadura, &Criaton::quemado}};
    for (const auto& [setter, bandera] : casos) {
        (c.*setter)();
        // Each bool counts as 0 or 1, so a sum of 1 means no other flag survived.
        const int encendidos = c.quemado + c.paralizado + c.congelado + c.envenenado + c.dormido;
        EXPECT_EQ(encendidos, 1);
        EXPECT_TRUE(c.*bandera);
    }
    EXPECT_EQ(c.turnosEstado, 2);
    EXPECT_EQ(c.vida, vida);
    EXPECT_EQ(c.velocidad, velocidad);
}

TEST(Criaton, LaPalabraDeEstadoEsLaDelPrimerIndicadorEncendidoEnElOrdenDePantalla) {
    AzarSembrado azar(1);
    CriatonHada c(3, azar);
    // The second argument is the text returned when no flag is on.
    EXPECT_STREQ(palabraEstado(estadoDe(c), "sin efectos"), "sin efectos");
    // Encendidos a mano de atrás adelante: cada uno nuevo gana a los que ya estaban.
    const std::vector<std::pair<bool Criaton::*, const char*>> casos = {
        {&Criaton::paralizado, "paralizado"},
        {&Criaton::envenenado, "envenenado"},
        {&Criaton::quemado, "quemado"},
        {&Criaton::congelado, "congelado"},
        {&Criaton::dormido, "dormido"}};
    // Flags pile up here because they are written directly; the setters would clear the earlier
    // ones. By the last pass all five are on and "dormido" wins, which fixes the priority as
    // asleep, frozen, burned, poisoned, paralysed.
    for (const auto& [bandera, palabra] : casos) {
        c.*bandera = true;
        EXPECT_STREQ(palabraEstado(estadoDe(c), "sin efectos"), palabra);
    }
}

// --- Especies y plantilla ------------------------------------------------------------------

TEST(Especies, UnaPalabraQueNoEsExactamenteUnTipoNoTieneRanura) {
    // The match is exact in case and spacing. "Metal" is the root of the Acero image names, but it
    // is not a type.
    for (const char* otro : {"", "hada", "Metal", "Fuego ", "ELECTRICO"})
        EXPECT_EQ(indiceDeTipo(otro), -1) << otro;
}

TEST_F(ConAzarGuionado, LaPlantillaTieneLasDieciochoEspeciesEnOrdenConSusNivelesGuardados) {
    // Only eight levels for eighteen slots, so slots 8 to 17 exercise the default.
    niveles = {1, 2, 1, 1, 1, 1, 1, 9};
    // Two generators with the same seed: plantilla is consumed by the initialisation, and sembrado
    // replays the same sequence in the loop to predict each creature's values.
    AzarSembrado sembrado(3);
    AzarSembrado plantilla(3);
    // A leftover entry, so that the emptiness check proves the initialisation clears the earlier
    // selection.
    criatonesElegidos.push_back(nullptr);
    inicializarCriatones(plantilla);
    EXPECT_TRUE(criatonesElegidos.empty());
    ASSERT_EQ(criatones.size(), 18u);
    std::set<std::string> nombres;
    for (std::size_t i = 0; i < 18; ++i) {
        const Criaton& c = *criatones[i];
        EXPECT_EQ(c.tipo, kTipos[i]);
        EXPECT_EQ(indiceDeTipo(c.tipo), static_cast<int>(i));
        EXPECT_EQ(c.nivel, i == 1 ? 2 : i == 7 ? 9 : 1) << c.tipo; // ranuras que faltan: 1
        EXPECT_EQ(c.ataques.size(), 4u);
        EXPECT_EQ(c.nombre.find(' '), std::string::npos) << c.nombre;
        nombres.insert(c.nombre);
        const std::string raiz = c.tipo == "Acero" ? "Metal" : c.tipo;
        EXPECT_EQ(c.gifFrente, "assets/Gifs/" + raiz + "A.gif");
        EXPECT_EQ(c.gifEspalda, "assets/Gifs/" + raiz + "B.gif");
        EXPECT_FALSE(c.quemado || c.paralizado || c.congelado || c.envenenado || c.dormido);
        EXPECT_EQ(c.turnosEstado, 0);
        // Los sorteos siguen el orden de ranura: reproducirlos con la misma semilla.
        const std::int64_t k = sembrado.entero(11);
        const double u = sembrado.real();
        EXPECT_DOUBLE_EQ(c.vida, static_cast<double>(120 + 10 * c.nivel + k));
        EXPECT_DOUBLE_EQ(c.velocidad, (u * 0.2 + 1.0) * static_cast<double>(c.nivel));
    }
    EXPECT_EQ(nombres.size(), 18u);
    // Slot 1 has level 2, so its life is 120 + 20 plus a bonus of 0 to 10.
    EXPECT_EQ(criatones[1]->vida >= 140 && criatones[1]->vida <= 150, true);

    const auto antes = criatones[0];
    // The generator continues from where the first call left it, so life and speed may differ;
    // only identity and level are compared.
    inicializarCriatones(plantilla);
    EXPECT_NE(criatones[0], antes); // instancias nuevas
    EXPECT_EQ(criatones[0]->nivel, antes->nivel);
}

TEST(Especies, CadaUnaLlevaSusCuatroMovimientosEnOrden) {
    AzarSembrado azar(2);
    // The order within a row is part of the contract and does not follow the id numbers: slot 1
    // goes 1, 4, 3, 2. A species may also carry movements of another type.
    const std::vector<std::pair<std::size_t, std::vector<const char*>>> casos = {
        {0, {"electrico1", "electrico2", "electrico3", "normal1"}},
        {1, {"agua1", "agua4", "agua3", "agua2"}},
        {2, {"fuego1", "fuego3", "fuego2", "normal5"}},
        {6, {"roca4", "roca1", "tierra1", "roca2"}},
        {7, {"acero3", "acero1", "acero4", "acero2"}},
        {9, {"dragon4", "dragon3", "roca2", "dragon1"}},
        {13, {"hielo1", "hielo3", "hielo4", "hielo2"}},
        {15, {"volador2", "volador1", "volador4", "volador3"}},
        {17, {"veneno2", "veneno5", "veneno3", "veneno4"}}};
    for (const auto& [ranura, ids] : casos) {
        const auto c = crearCriaton(ranura, 1, azar);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(c->ataques[i], buscarAtaque(ids[i]));
    }
    // Compartidos entre especies: la misma instancia.
    EXPECT_EQ(crearCriaton(5, 1, azar)->ataques[0], crearCriaton(6, 1, azar)->ataques[2]);
}

// --- Movimientos y catálogo ------------------------------------------------------------------

TEST(Catalogo, SetentaYDosEntradasSetentaYUnMovimientosNormal1DosVeces) {
    const auto& cat = todosLosAtaques();
    ASSERT_EQ(cat.size(), 72u);
    // The set compares addresses, so the two entries for normal1 collapse into one and 72 becomes
    // 71.
    EXPECT_EQ(std::set<const Ataque*>(cat.begin(), cat.end()).size(), 71u);
    EXPECT_EQ(cat[3], &normal1());
    EXPECT_EQ(cat[19], &normal1());
    EXPECT_EQ(cat[18], &normal5());
    EXPECT_EQ(cat[20], &tierra1());
    EXPECT_EQ(cat.front(), &electrico1());
    EXPECT_EQ(cat.back(), &veneno5());

    std::set<std::string> nombres, ids;
    int prioritarios = 0;
    for (const Ataque* a : ataquesDistintos()) {
        nombres.insert(a->nombre);
        ids.insert(a->id);
        EXPECT_NE(indiceDeTipo(a->tipo), -1) << a->id;
        // Effect and probability come as a pair: both present or both absent.
        EXPECT_EQ(a->efecto.has_value(), a->probabilidadEfecto.has_value()) << a->id;
        // Clase y efecto de las listas que leen las reglas y las traducciones.
        EXPECT_NE(std::find(kCategorias.begin(), kCategorias.end(), a->categoria),
                  kCategorias.end())
            << a->id;
        if (a->efecto) {
            EXPECT_NE(std::find(kEfectos.begin(), kEfectos.end(), *a->efecto), kEfectos.end())
                << a->id;
        }
        // Looking up an id must return this very instance, not an equal copy.
        EXPECT_EQ(buscarAtaque(a->id), a);
        // Words are counted as spaces plus one, so a name may have at most two spaces.
        const auto palabras = 1 + std::count(a->nombre.begin(), a->nombre.end(), ' ');
        EXPECT_TRUE(palabras >= 1 && palabras <= 3) << a->nombre;
        prioritarios += a->prioridad > 0;
    }
    // Two movements sharing a name or an id would leave its set short of 71.
    EXPECT_EQ(nombres.size(), 71u);
    EXPECT_EQ(ids.size(), 71u);
    EXPECT_EQ(prioritarios, 5);
    EXPECT_EQ(buscarAtaque("fuego9"), nullptr);
}

TEST(Catalogo, FilasSueltasDeLaTabla) {
    // The category cannot be inferred from the power: this "Estado" movement has 100, while
    // volador3 has 0 and no effect either.
    EXPECT_EQ(hada3().categoria, "Estado");
    EXPECT_EQ(hada3().potencia, 100);
    EXPECT_EQ(volador3().potencia, 0);
    EXPECT_FALSE(volador3().efecto.has_value());
    EXPECT_EQ(*electrico3().efecto, "paralisis");
    EXPECT_DOUBLE_EQ(*electrico3().probabilidadEfecto, 0.5);
    EXPECT_EQ(*psiquico3().efecto, "sueño");
    EXPECT_EQ(veneno1().tipo, "Veneno");
    EXPECT_EQ(hada4().prioridad, 1);
    EXPECT_EQ(bicho3().nombre, kNombreDrenajeMitad);
    EXPECT_EQ(hada2().nombre, kNombreDrenajeTresCuartos);
    // Un movimiento es de la subclase de su tipo, que fija la palabra de tipo.
    static_assert(std::is_same_v<decltype(agua4()), const AtaqueAgua&>);
    // The constructor takes no type argument; the subclass supplies the word itself.
    EXPECT_EQ(AtaqueFantasma("f", "Niebla", 10, 0, "Especial").tipo, "Fantasma");
}

// --- Objetos -----------------------------------------------------------------------------

TEST(Objetos, SeisEnOrdenConSusNombresYMochilaDeTresSorteos) {
    // The 160 is the maximum life handed to the potion, which uses it as its ceiling.
    const auto objetos = crearObjetosDisponibles(160);
    std::vector<std::string> nombres;
    for (const auto& o : objetos)
        nombres.push_back(o->nombre);
    EXPECT_EQ(nombres,
              (std::vector<std::string>{"Poción", "Anti Envenenamiento", "Anti Quemadura",
                                        "Anti Congelación", "Anti Paralisis", "Despertar"}));
    // Casting to a reference throws if the first object is not a Pocion, so a wrong order fails
    // the test here.
    EXPECT_DOUBLE_EQ(dynamic_cast<Pocion&>(*objetos[0]).vidaMaxima, 160);
    EXPECT_EQ(dynamic_cast<Pocion&>(*objetos[0]).curacion, 20);

    prueba::AzarGuionado azar;
    // Index 5 is dictated twice because draws are made with replacement: the bag may hold the same
    // object more than once.
    azar.enteros({5, 0, 5});
    const auto mochila = llenarMochila(objetos, azar);
    // The bag stores plain pointers to objects owned by objetos, so objetos has to outlive it.
    EXPECT_EQ(mochila, (std::vector<Item*>{objetos[5].get(), objetos[0].get(), objetos[5].get()}));
    for (const auto& s : azar.historial)
        EXPECT_EQ(s.n, 6);
}

TEST(Objetos, LaPocionSumaYDespuesTopa) {
    AzarSembrado azar(4);
    CriatonLucha c(1, azar);
    Pocion p(160);
    // With a cure of 20, 150 would reach 170 and is cut to 160. Negative life is not raised to 0
    // first: -5 ends at 15.
    for (const auto& [antes, despues] :
         std::vector<std::pair<double, double>>{{150, 160}, {155, 160}, {100, 120}, {-5, 15}}) {
        c.vida = antes;
        p.usar(c);
        EXPECT_DOUBLE_EQ(c.vida, despues) << antes;
    }
}

TEST(Objetos, CadaCuraQuitaSoloSuEstadoYLaDeParalisisDevuelveLaVelocidad) {
    AzarSembrado azar(5);
    CriatonLucha c(1, azar);
    PocionQuitarEnven enven;
    PocionQuitarQuem quem;
    PocionQuitarCong cong;
    PocionQuitarPar par;
    PocionDespertar desp;
    // Crossed with itself below, this list gives 25 combinations of cure and state, five of them
    // matching.
    const std::vector<std::pair<Item*, void (Criaton::*)()>> casos = {
        {&enven, &Criaton::aplicarEnvenenamiento},
        {&quem, &Criaton::aplicarQuemadura},
        {&cong, &Criaton::aplicarCongelacion},
        {&par, &Criaton::aplicarParalisis},
        {&desp, &Criaton::aplicarSuenio}};
    for (const auto& [cura, aplicar] : casos) {
        for (const auto& [otra, aplicarOtro] : casos) {
            // Restored on each pass because the matching paralysis cure doubles it from 3.0 to
            // 6.0.
            c.velocidad = 3.0;
            c.turnosEstado = 2;
            (c.*aplicarOtro)();
            cura->usar(c);
            const bool quedaAlgo =
                c.quemado || c.paralizado || c.congelado || c.envenenado || c.dormido;
            // Some state must remain exactly when the cure is not the one for the applied state.
            EXPECT_EQ(quedaAlgo, cura != otra) << cura->nombre << " / " << otra->nombre;
            EXPECT_DOUBLE_EQ(c.velocidad, (cura == &par && otra == &par) ? 6.0 : 3.0);
            EXPECT_EQ(c.turnosEstado, 2);
            c.quemado = c.paralizado = c.congelado = c.envenenado = c.dormido = false;
        }
    }
    // Paralizado y después quemado: la cura de parálisis ya no hace nada.
    c.velocidad = 4.0;
    c.aplicarParalisis();
    // Halved by hand because aplicarParalisis only sets the flag and leaves the speed alone.
    c.velocidad *= 0.5;
    // Burning switches paralizado off, so the cure finds nothing to undo and the speed stays at
    // 2.0 instead of returning to 4.0.
    c.aplicarQuemadura();
    par.usar(c);
    EXPECT_DOUBLE_EQ(c.velocidad, 2.0);
    EXPECT_TRUE(c.quemado);
}

} // namespace
} // namespace criaton
