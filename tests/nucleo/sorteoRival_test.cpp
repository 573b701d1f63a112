// Sorteo del rival al empezar un combate: nunca la misma especie, todas las demás con las
// que el combate puede acabar, y nunca una pareja sin final.

#include "modelo/archivos.h"
#include "modelo/ataque.h"
#include "modelo/criatones.h"
#include "soporte/azarGuionado.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace criaton {
namespace {

// The draw reads and writes shared globals, so each test runs between a saved copy of niveles,
// taken when the fixture is built, and TearDown, which puts it back and empties both creature
// lists. Without that, a test that flattens the levels would change the next one.
class SorteoRival : public ::testing::Test {
  protected:
    std::vector<std::int64_t> nivelesAntes = niveles;
    AzarSembrado criaturas{11}; // plantilla y nivel del rival
    void TearDown() override {
        niveles = nivelesAntes;
        criatones.clear();
        criatonesElegidos.clear();
    }
    // Rebuilds the roster first, then appends slot k as the player's pick. The order matters: the
    // pick has to point at the new roster, and sortearRival later adds the rival behind it, at
    // index 1.
    void marcar(std::size_t k) {
        inicializarCriatones(criaturas);
        criatonesElegidos.push_back(criatones[k]);
    }
};

TEST_F(SorteoRival, SoloNormalYFantasmaNoPuedenAcabar) {
    AzarSembrado azar(1);
    std::vector<std::pair<std::string, std::string>> sinFinal;
    for (std::size_t i = 0; i < 18; ++i)
        for (std::size_t j = 0; j < 18; ++j) {
            const auto a = crearCriaton(i, 1, azar);
            const auto b = crearCriaton(j, 1, azar);
            // All 324 ordered pairs are tried, so the check on built creatures has to agree with
            // the one on species numbers in both directions.
            EXPECT_EQ(combatePuedeTerminar(*a, *b), parejaPuedeTerminar(i, j));
            if (!combatePuedeTerminar(*a, *b)) sinFinal.emplace_back(a->tipo, b->tipo);
        }
    EXPECT_EQ(sinFinal, (std::vector<std::pair<std::string, std::string>>{{"Normal", "Fantasma"},
                                                                          {"Fantasma", "Normal"}}));
}

TEST_F(SorteoRival, QuemarOEnvenenarBastaParaPoderAcabar) {
    AzarSembrado azar(1);
    auto normal = crearCriaton(4, 1, azar);
    auto fantasma = crearCriaton(12, 1, azar);
    EXPECT_FALSE(puedeDaniar(*normal, *fantasma));
    Ataque quema("q", "Ascua", "Normal", 0, 0, "Estado", "quemadura", 0.1);
    // The slot keeps the address of a local, so quema must stay alive while normal is asked about.
    // With power 0, only its burn can do the harm.
    normal->ataques[3] = &quema;
    EXPECT_TRUE(puedeDaniar(*normal, *fantasma));
    // The arguments are swapped here: one side able to do harm is enough, whichever place it
    // takes.
    EXPECT_TRUE(combatePuedeTerminar(*fantasma, *normal));
}

TEST_F(SorteoRival, ElRivalSeAnadeTrasElJugadorConNivelSorteadoAlrededor) {
    // Every species starts from level 4, so the expected level 7 does not depend on which slot is
    // drawn.
    niveles = std::vector<std::int64_t>(18, 4);
    marcar(2);
    prueba::AzarGuionado azar;
    // The player's own slot 2 comes up twice and is thrown away, then 9 is accepted: three draws
    // in all.
    azar.enteros({2, 2, 9});
    prueba::AzarGuionado nivel;
    nivel.enteros({5, 0}).reales({0.0}); // generarNivelRival: d = 5, k = 0
    const auto rival = sortearRival(2, azar, nivel);
    EXPECT_TRUE(nivel.agotado());
    EXPECT_EQ(azar.historial.size(), 3u); // repite mientras salga la propia ranura
    for (const auto& s : azar.historial)
        EXPECT_EQ(s.n, 18);
    ASSERT_EQ(criatonesElegidos.size(), 2u);
    EXPECT_EQ(criatonesElegidos[0], criatones[2]);
    EXPECT_EQ(criatonesElegidos[1], criatones[9]);
    EXPECT_EQ(rival, criatones[9]);
    EXPECT_EQ(rival->nivel, 7);
    EXPECT_DOUBLE_EQ(rival->vida, 190);
    EXPECT_EQ(criatones[2]->nivel, 4);
}

TEST_F(SorteoRival, ConNormalSeSaltaAFantasmaYSeSigueSorteando) {
    marcar(4);
    prueba::AzarGuionado azar;
    // 12 cannot finish a fight against 4, 4 is the player itself, 12 fails again and 0 is taken.
    // An exhausted script proves that none of the four was skipped.
    azar.enteros({12, 4, 12, 0});
    sortearRival(4, azar, criaturas);
    EXPECT_EQ(criatonesElegidos[1]->tipo, "Electrico");
    EXPECT_TRUE(azar.agotado());
}

class SorteoRivalPorEspecie : public SorteoRival,
                              public ::testing::WithParamInterface<std::size_t> {};

TEST_P(SorteoRivalPorEspecie, NuncaLaPropiaNiSinFinalYSalenTodasLasDemasPorIgual) {
    const std::size_t k = GetParam();
    AzarSembrado azar(100 + k);
    std::map<std::string, int> veces;
    constexpr int kCombates = 3400;
    for (int i = 0; i < kCombates; ++i) {
        marcar(k);
        const auto rival = sortearRival(static_cast<std::int64_t>(k), azar, criaturas);
        ASSERT_NE(rival->tipo, kTipos[k]);
        ASSERT_TRUE(combatePuedeTerminar(*criatones[k], *rival));
        ++veces[rival->tipo];
    }
    const int posibles = (k == 4 || k == 12) ? 16 : 17;
    ASSERT_EQ(static_cast<int>(veces.size()), posibles);
    // Integer division sets the bounds: 3400 / 17 = 200 with a margin of 66, and 3400 / 16 = 212
    // with a margin of 70.
    for (const auto& [tipo, n] : veces)
        EXPECT_NEAR(n, kCombates / posibles, kCombates / posibles / 3) << tipo;
}

// Range leaves out its end, so k runs from 0 to 17.
INSTANTIATE_TEST_SUITE_P(TodasLasEspecies, SorteoRivalPorEspecie,
                         ::testing::Range<std::size_t>(0, 18),
                         [](const auto& info) { return std::string(kTipos[info.param]); });

} // namespace
} // namespace criaton
