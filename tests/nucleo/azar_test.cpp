// Fuente de azar sembrada: rangos, uniformidad y reproducibilidad por semilla.

#include "plataforma/azar.h"

#include <gtest/gtest.h>

#include <array>

namespace criaton {
namespace {

TEST(AzarSembrado, EnterosYRealesEnSusRangosYUniformes) {
    AzarSembrado azar(12345);
    std::array<int, 6> cuentas{};
    constexpr int kSorteos = 60000;
    for (int i = 0; i < kSorteos; ++i) {
        const auto k = azar.entero(6);
        // Fatal assertions, since k indexes cuentas below: a value outside 0..5 ends the test
        // before the write.
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 6);
        ++cuentas[static_cast<std::size_t>(k)];
        const double u = azar.real();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
    // Each value is expected 60000 / 6 = 10000 times; the margin of 600 is over six standard
    // deviations (about 91 each).
    for (int c : cuentas)
        EXPECT_NEAR(c, kSorteos / 6, 600);
    EXPECT_EQ(azar.entero(1), 0);
    EXPECT_THROW(azar.entero(0), std::invalid_argument);
}

TEST(AzarSembrado, LaMismaSemillaDaLosMismosSorteosYSinSemillaCambian) {
    AzarSembrado a(7), b(7), c, d;
    bool distintos = false;
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(a.entero(1000), b.entero(1000));
        EXPECT_EQ(a.real(), b.real());
        // One differing pair in 32 is enough, as a single match can be chance; after it, || stops
        // drawing from c and d.
        distintos = distintos || c.entero(1'000'000) != d.entero(1'000'000);
    }
    EXPECT_TRUE(distintos);
}

} // namespace
} // namespace criaton
