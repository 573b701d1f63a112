// Textos de la narración y forma de las cantidades.

#include "controllador/narracion.h"
#include "modelo/ataque.h"
#include "modelo/criatones.h"
#include "modelo/pociones.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace criaton {
namespace {

// One number and the exact text it must produce.
struct Cantidad {
    double valor;
    const char* texto;
};

class FormaDeCantidad : public ::testing::TestWithParam<Cantidad> {};

TEST_P(FormaDeCantidad, ConPuntoYLaFormaMasCorta) {
    // Whole values keep one decimal, so 180 gives "180.0", and negative zero loses its sign.
    EXPECT_EQ(formatearCantidad(GetParam().valor), GetParam().texto);
}

// The last two rows mark the limits: 1e21 is written in full, without an exponent, and
// 3.3000000000000003 keeps its 17 digits because a shorter text would read back as a different
// double. Tests are named by index, since points and minus signs are not valid in a test name.
INSTANTIATE_TEST_SUITE_P(Narracion, FormaDeCantidad,
                         ::testing::Values(Cantidad{32.5, "32.5"}, Cantidad{180, "180.0"},
                                           Cantidad{0, "0.0"}, Cantidad{-0.0, "0.0"},
                                           Cantidad{5, "5.0"}, Cantidad{82.5, "82.5"},
                                           Cantidad{0.1, "0.1"}, Cantidad{-12.5, "-12.5"},
                                           Cantidad{1.1, "1.1"},
                                           Cantidad{1e21, "1000000000000000000000.0"},
                                           Cantidad{3.3000000000000003, "3.3000000000000003"}),
                         [](const auto& info) { return "caso" + std::to_string(info.index); });

struct Texto {
    const char* nombre;
    // The call is stored and runs inside the test, so bicho() and the potions are not created
    // while the table is being built.
    std::function<void(Narracion&)> llamar;
    // Name under which the narration records the call; several rows share mostrarObjetoUsado and
    // differ only in the text.
    const char* operacion;
    const char* texto;
};

class TextosDeNarracion : public ::testing::TestWithParam<Texto> {};

// Built once, on the first call, and shared by the rows as const. The fixed seed makes it the same
// on each run.
const Criaton& bicho() {
    static AzarSembrado azar(1);
    static const auto c = [] {
        auto cr = crearCriaton(16, 1, azar);
        // The name is overwritten so that the expected texts do not depend on the one crearCriaton
        // gives.
        cr->nombre = "Zumbajo";
        return cr;
    }();
    return *c;
}

// An item that is none of the potions in the table, so it gets the general sentence built with its
// own name: "Baya ha sido usado en Zumbajo."
class ObjetoRaro final : public Item {
  public:
    ObjetoRaro() : Item("Baya") {}
    void usar(Criaton&) override {}
};

TEST_P(TextosDeNarracion, CadaOperacionPoneSuTextoExacto) {
    NarracionRegistrada n;
    // Checked before the call, because the SiguienteTurno row expects this same opening text to
    // remain afterwards.
    EXPECT_EQ(n.mensaje, "¡El combate comienza!");
    GetParam().llamar(n);
    // The opening message is not an entry, so one call leaves exactly one. ASSERT stops the test
    // here, since the next line reads entradas[0].
    ASSERT_EQ(n.entradas.size(), 1u);
    EXPECT_EQ(n.entradas[0].operacion, GetParam().operacion);
    EXPECT_EQ(n.mensaje, GetParam().texto);
}

// Of all these values only the name "Golpe Terco" reaches the expected text.
const Ataque kGolpe("x", "Golpe Terco", "Normal", 80, 0, "Fisico", std::nullopt, std::nullopt);

// Texts are compared character by character, so leading spaces, a trailing space and missing full
// stops are part of what is expected. The first field of each row becomes the test name and must
// be unique and made of plain ASCII letters or digits, hence "Danio" and "Suenio".
INSTANTIATE_TEST_SUITE_P(
    Narracion, TextosDeNarracion,
    ::testing::Values(
        Texto{"Informacion", [](Narracion& n) { n.mostrarInformacionCriaton(bicho()); },
              "mostrarInformacionCriaton", "Zumbajo entra en batalla"},
        Texto{"Ataque", [](Narracion& n) { n.mostrarAtaque(bicho(), kGolpe); }, "mostrarAtaque",
              "Zumbajo usa Golpe Terco!"},
        Texto{"SuperEfectivo", [](Narracion& n) { n.mostrarSuperEfectivo(); },
              "mostrarSuperEfectivo", " ¡Es súper efectivo!"},
        Texto{"PocoEfectivo", [](Narracion& n) { n.mostrarPocoEfectivo(); }, "mostrarPocoEfectivo",
              " No es muy efectivo..."},
        Texto{"NadaEfectivo", [](Narracion& n) { n.mostrarNadaEfectivo(); }, "mostrarNadaEfectivo",
              " No afecta al enemigo."},
        Texto{"Danio", [](Narracion& n) { n.mostrarDanio(32.5); }, "mostrarDanio",
              " Causó 32.5 de daño."},
        Texto{"DanioEntero", [](Narracion& n) { n.mostrarDanio(5); }, "mostrarDanio",
              " Causó 5.0 de daño."},
        Texto{"Paralisis", [](Narracion& n) { n.mostrarParalisis(); }, "mostrarParalisis",
              "El Criatón ha sido paralizado "},
        Texto{"Quemadura", [](Narracion& n) { n.mostrarQuemadura(bicho()); }, "mostrarQuemadura",
              "Zumbajo ha sido quemado"},
        Texto{"Veneno", [](Narracion& n) { n.mostrarVeneno(bicho()); }, "mostrarVeneno",
              "Zumbajo ha sido envenenado."},
        Texto{"Congelamiento", [](Narracion& n) { n.mostrarCongelamiento(bicho()); },
              "mostrarCongelamiento", "Zumbajo se ha sido congelado."},
        Texto{"Suenio", [](Narracion& n) { n.mostrarSuenio(bicho()); }, "mostrarSuenio",
              "Zumbajo se ha dormido."},
        Texto{"Desperto", [](Narracion& n) { n.mostrarDesperto(bicho()); }, "mostrarDesperto",
              "Zumbajo despertó."},
        Texto{"Descongelo", [](Narracion& n) { n.mostrarDescongelo(bicho()); }, "mostrarDescongelo",
              "Zumbajo se descongeló."},
        Texto{"Desmayo", [](Narracion& n) { n.mostrarDesmayo(bicho()); }, "mostrarDesmayo",
              "Zumbajo se ha debilitado."},
        Texto{"VelocidadPropia", [](Narracion& n) { n.mostrarCambioVelocidadPropia(bicho()); },
              "mostrarCambioVelocidadPropia", "La velocidad de Zumbajo aumento un 10%."},
        Texto{"VelocidadEnemigo", [](Narracion& n) { n.mostrarCambioVelocidadEnemigo(bicho()); },
              "mostrarCambioVelocidadEnemigo",
              "La velocidad de Zumbajo enemigo ha disminuido 10%."},
        Texto{"Pocion", [](Narracion& n) { n.mostrarObjetoUsado(Pocion(100), bicho()); },
              "mostrarObjetoUsado", "Zumbajo recuperó salud."},
        Texto{"AntiQuemadura",
              [](Narracion& n) { n.mostrarObjetoUsado(PocionQuitarQuem(), bicho()); },
              "mostrarObjetoUsado", "Zumbajo se curó de la quemadura."},
        Texto{"AntiVeneno",
              [](Narracion& n) { n.mostrarObjetoUsado(PocionQuitarEnven(), bicho()); },
              "mostrarObjetoUsado", "Zumbajo se curó del envenenamiento."},
        Texto{"AntiCongelacion",
              [](Narracion& n) { n.mostrarObjetoUsado(PocionQuitarCong(), bicho()); },
              "mostrarObjetoUsado", "Zumbajo se descongeló."},
        Texto{"AntiParalisis",
              [](Narracion& n) { n.mostrarObjetoUsado(PocionQuitarPar(), bicho()); },
              "mostrarObjetoUsado", "Zumbajo ya no está paralizado."},
        Texto{"DespertarObjeto",
              [](Narracion& n) { n.mostrarObjetoUsado(PocionDespertar(), bicho()); },
              "mostrarObjetoUsado", "Zumbajo despertó."},
        Texto{"OtroObjeto", [](Narracion& n) { n.mostrarObjetoUsado(ObjetoRaro(), bicho()); },
              "mostrarObjetoUsado", "Baya ha sido usado en Zumbajo."},
        Texto{"SiguienteTurnoNoCambiaElTexto", [](Narracion& n) { n.mostrarSiguienteTurno(); },
              "mostrarSiguienteTurno", "¡El combate comienza!"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(Narracion, DosOperacionesSeguidasDejanLaSegunda) {
    NarracionRegistrada n;
    n.mostrarDanio(1);
    n.mostrarDesperto(bicho());
    // Sets no text of its own, but it still adds an entry.
    n.mostrarSiguienteTurno();
    EXPECT_EQ(n.mensaje, "Zumbajo despertó.");
    // Three calls give three entries: the damage of 1 as "1.0", the awakening, and the same text
    // again, because the last call records the message that was still showing.
    EXPECT_EQ(n.textos(), (std::vector<std::string>{" Causó 1.0 de daño.", "Zumbajo despertó.",
                                                    "Zumbajo despertó."}));
}

} // namespace
} // namespace criaton
