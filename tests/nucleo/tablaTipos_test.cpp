// Tabla de tipos y daño.

#include "controllador/combate.h"
#include "modelo/criatones.h"

#include <gtest/gtest.h>

#include <string>

namespace criaton {
namespace {

// The four counts add up to 324, which is 18 by 18. A multiplier other than 0, 0.5, 1 or 2 would
// be counted nowhere and leave one of the totals short.
TEST(TablaDeTipos, CincuentaYUnDoblesSesentaYUnaMitadesYOchoCeros) {
    int dobles = 0, mitades = 0, ceros = 0, neutros = 0;
    for (auto a : kTipos)
        for (auto d : kTipos) {
            const double m = CombateController::multiplicadorPorTipo(a, d);
            // Each comparison adds 1 or 0. Exact equality works because these four values have an
            // exact binary form.
            dobles += m == 2.0;
            mitades += m == 0.5;
            ceros += m == 0.0;
            neutros += m == 1.0;
        }
    EXPECT_EQ(dobles, 51);
    EXPECT_EQ(mitades, 61);
    EXPECT_EQ(ceros, 8);
    EXPECT_EQ(neutros, 204);
}

struct Celda {
    const char* ataque;
    const char* defensor;
    double multiplicador;
};

class CeldaDeLaTabla : public ::testing::TestWithParam<Celda> {};

TEST_P(CeldaDeLaTabla, DaSuMultiplicador) {
    EXPECT_EQ(CombateController::multiplicadorPorTipo(GetParam().ataque, GetParam().defensor),
              GetParam().multiplicador);
}

// The pairs are ordered, attacker first: Fuego against Hierba gives 2 and the reverse gives 0.5.
// The rows near the end fix the fallback: a name that is not matched exactly, case included,
// counts as neutral. Normalx against Fantasma gives 1, where a prefix match would have given 0.
INSTANTIATE_TEST_SUITE_P(
    Muestras, CeldaDeLaTabla,
    ::testing::Values(Celda{"Fuego", "Hierba", 2}, Celda{"Hierba", "Fuego", 0.5},
                      Celda{"Fuego", "Fuego", 0.5}, Celda{"Agua", "Agua", 0.5},
                      Celda{"Hielo", "Hielo", 0.5}, Celda{"Acero", "Acero", 0.5},
                      Celda{"Veneno", "Veneno", 0.5}, Celda{"Dragon", "Dragon", 2},
                      Celda{"Fantasma", "Fantasma", 2}, Celda{"Normal", "Normal", 1},
                      Celda{"Volador", "Hierba", 2}, Celda{"Hierba", "Volador", 0.5},
                      Celda{"Electrico", "Tierra", 0}, Celda{"Normal", "Fantasma", 0},
                      Celda{"Tierra", "Volador", 0}, Celda{"Psiquico", "Siniestro", 0},
                      Celda{"Dragon", "Hada", 0}, Celda{"Fantasma", "Normal", 0},
                      Celda{"Lucha", "Fantasma", 0}, Celda{"Veneno", "Acero", 0},
                      Celda{"Lucha", "Hielo", 2}, Celda{"Bicho", "Veneno", 0.5},
                      Celda{"Electrico", "Volador", 2}, Celda{"Siniestro", "Psiquico", 2},
                      Celda{"Fuego", "fuego", 1}, Celda{"Fuego", "Fire", 1},
                      Celda{"Normalx", "Fantasma", 1}, Celda{"", "Agua", 1}),
    [](const auto& info) {
        // The index at the end keeps names unique even if a pair is repeated, as GoogleTest
        // requires; the first row becomes Fuego_Hierba_0.
        return std::string(info.param.ataque) + "_" + info.param.defensor + "_" +
               std::to_string(info.index);
    });

// Damage here is power times multiplier, kept as a double: 65 * 0.5 = 32.5 would show any
// rounding, and 90 * 2 = 180 the doubling. A zero on either side gives 0, be it the power (p0) or
// the multiplier (Normal against Fantasma).
TEST(Danio, PotenciaPorMultiplicadorSinRedondeo) {
    AzarSembrado azar(1);
    const auto agua = crearCriaton(1, 1, azar);
    const auto fuego = crearCriaton(2, 1, azar);
    const auto fantasma = crearCriaton(12, 1, azar);
    const auto hielo = crearCriaton(13, 1, azar);
    Ataque p65("x", "x", "Fuego", 65, 0, "Fisico", std::nullopt, std::nullopt);
    Ataque p90("x", "x", "Agua", 90, 0, "Especial", std::nullopt, std::nullopt);
    Ataque p0("x", "x", "Agua", 0, 0, "Estado", std::nullopt, std::nullopt);
    Ataque p80("x", "x", "Normal", 80, 0, "Fisico", std::nullopt, std::nullopt);
    // The attack's own type meets the defender's type; no attacker is passed in, so nothing about
    // one can change the result.
    EXPECT_EQ(CombateController::calcularDanio(p65, *agua), 32.5);
    EXPECT_EQ(CombateController::calcularDanio(p90, *fuego), 180.0);
    EXPECT_EQ(CombateController::calcularDanio(p0, *fuego), 0.0);
    EXPECT_EQ(CombateController::calcularDanio(p80, *fantasma), 0.0);
    EXPECT_EQ(CombateController::calcularDanio(p65, *hielo), 130.0);
}

} // namespace
} // namespace criaton
