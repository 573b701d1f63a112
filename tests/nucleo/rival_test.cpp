// Los tres rivales: el listo elige lo evidente, el experto nunca sortea con el generador del
// combate, los combates contra cualquiera de ellos se repiten igual (también desde el archivo de
// repeticiones) y el de siempre sortea lo mismo que siempre.

#include "controllador/combate.h"
#include "controllador/combateAutomatico.h"
#include "controllador/movimientoExperto.h"
#include "controllador/movimientoListo.h"
#include "controllador/preparacion.h"
#include "controllador/repeticion.h"
#include "controllador/repeticionesGuardadas.h"
#include "modelo/archivos.h"
#include "modelo/ataque.h"
#include "modelo/criatones.h"
#include "modelo/estado.h"
#include "plataforma/relojVirtual.h"
#include "soporte/azarGuionado.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace criaton {
namespace {

// --- El listo ------------------------------------------------------------------------------------

struct Posicion {
    const char* nombre;
    std::size_t rival;   // ranura de quien elige
    std::size_t jugador; // ranura del otro
    double vidaJugador;
    bool rivalMasRapido;
    Estado estadoJugador;
    const char* esperado; // id del movimiento que debe elegir
    // También el experto: sus partidas llegan a lo mismo (rematar, el súper eficaz).
    bool tambienExperto = false;
};

void ponerEstado(Criaton& c, Estado e) {
    switch (e) {
    case Estado::quemado:
        c.aplicarQuemadura();
        break;
    case Estado::envenenado:
        c.aplicarEnvenenamiento();
        break;
    case Estado::paralizado:
        c.aplicarParalisis();
        break;
    case Estado::dormido:
        c.aplicarSuenio();
        c.turnosEstado = 2;
        break;
    case Estado::congelado:
        c.aplicarCongelacion();
        c.turnosEstado = 2;
        break;
    case Estado::ninguno:
        break;
    }
}

class Listo : public ::testing::TestWithParam<Posicion> {};

TEST_P(Listo, EligeElMovimientoEvidente) {
    const Posicion& p = GetParam();
    AzarSembrado azar(1);
    auto rival = crearCriaton(p.rival, 10, azar);
    auto jugador = crearCriaton(p.jugador, 10, azar);
    rival->vida = 225;
    jugador->vida = p.vidaJugador;
    rival->velocidad = p.rivalMasRapido ? 12 : 10;
    jugador->velocidad = 11;
    ponerEstado(*jugador, p.estadoJugador);
    const SituacionCombate s{rival.get(), jugador.get(), 225, 225, false, false};

    MovimientoListo listo;
    const std::size_t i = listo.elegir(s);
    ASSERT_LT(i, rival->ataques.size());
    EXPECT_EQ(rival->ataques[i]->id, p.esperado);
    // No sortea nada: la misma situación da siempre lo mismo.
    EXPECT_EQ(listo.elegir(s), i);

    if (p.tambienExperto) {
        MovimientoExperto experto(std::make_unique<AzarSembrado>(5));
        EXPECT_EQ(rival->ataques[experto.elegir(s)]->id, p.esperado) << "experto";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rival, Listo,
    ::testing::Values(
        // Veneno ×2 (130) antes que Tierra ×½ (50), aunque tenga menos potencia.
        Posicion{"SuperEficazAntesQueResistido", 5, 3, 225, true, Estado::ninguno, "veneno1", true},
        Posicion{"SuperEficazContraElAcero", 6, 7, 225, true, Estado::ninguno, "tierra1", true},
        // Nada eléctrico hace daño a Tierra, y ya está paralizado: el golpe normal.
        Posicion{"SinEfectoNiEstadoRepetido", 0, 5, 225, true, Estado::paralizado, "normal1"},
        // Dormir vale mucho contra quien está despierto; contra quien ya duerme, nada.
        Posicion{"DuermeAlDespierto", 8, 4, 225, true, Estado::ninguno, "psiquico3"},
        Posicion{"NoDuermeAlDormido", 8, 4, 225, true, Estado::dormido, "psiquico1"},
        Posicion{"NoEnvenenaAlEnvenenado", 17, 4, 225, true, Estado::envenenado, "veneno2"},
        Posicion{"NoParalizaAlParalizado", 0, 4, 225, true, Estado::paralizado, "electrico1"},
        // Más lento, remata con el de prioridad antes de que el otro actúe.
        Posicion{"RemataConPrioridadSiEsMasLento", 0, 4, 30, false, Estado::ninguno, "normal1",
                 true},
        Posicion{"RemataConPrioridadSuperEficaz", 1, 2, 70, false, Estado::ninguno, "agua3", true},
        // Uno débil se remata en vez de envenenarlo.
        Posicion{"RemataEnVezDeEnvenenar", 17, 4, 60, true, Estado::ninguno, "veneno2"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// --- Nadie más que el de siempre toca el generador del combate -----------------------------------

// Generador que falla la prueba si alguien sortea con él mientras `prohibido` está puesto.
class AzarVigilado final : public FuenteAzar {
  public:
    explicit AzarVigilado(std::uint64_t semilla) : base_(semilla) {}
    bool prohibido = false;
    int sorteosProhibidos = 0;
    std::int64_t entero(std::int64_t n) override {
        if (prohibido) ++sorteosProhibidos;
        return base_.entero(n);
    }
    double real() override {
        if (prohibido) ++sorteosProhibidos;
        return base_.real();
    }

  private:
    AzarSembrado base_;
};

// La política del rival, con el generador del combate prohibido mientras decide.
class Vigilante final : public PoliticaMovimiento {
  public:
    Vigilante(std::unique_ptr<PoliticaMovimiento> p, AzarVigilado& azar)
        : politica_(std::move(p)), azar_(azar) {}
    int decisiones = 0;
    std::size_t elegir(const SituacionCombate& s) override {
        ++decisiones;
        azar_.prohibido = true;
        const auto i = politica_->elegir(s);
        azar_.prohibido = false;
        return i;
    }

  private:
    std::unique_ptr<PoliticaMovimiento> politica_;
    AzarVigilado& azar_;
};

// Combates enteros con el controlador de siempre: el experto (y el listo) reciben el generador
// del combate, como en el juego, y nunca sortean con él; el combate sigue sorteando con él todo
// lo suyo (efectos, parálisis).
TEST(Rival, ElListoYElExpertoNuncaSorteanConElGeneradorDelCombate) {
    for (const Rival clase : {Rival::listo, Rival::experto}) {
        for (std::uint64_t semilla = 1; semilla <= 4; ++semilla) {
            AzarSembrado azarCriaturas(semilla);
            const auto j = static_cast<std::size_t>(semilla % 18);
            auto jugador = crearCriaton(j, 10, azarCriaturas);
            auto enemigo = crearCriaton((j + 5) % 18, 10, azarCriaturas);
            auto azar = std::make_unique<AzarVigilado>(semilla);
            AzarVigilado& vigilado = *azar;
            NarracionRegistrada narracion;
            RelojVirtual reloj;
            FinSinPantalla fin;
            CombateController c(enemigo, jugador, false, narracion, reloj, std::move(azar));
            auto vigilante =
                std::make_unique<Vigilante>(crearPoliticaRival(clase, vigilado, semilla), vigilado);
            Vigilante& v = *vigilante;
            c.fijarPoliticaRival(std::move(vigilante));

            AzarSembrado azarJugador(semilla + 100);
            for (int turno = 0; turno < 60 && !c.finalizado(); ++turno) {
                c.lanzar(c.atacarJugador(
                    *jugador->ataques[static_cast<std::size_t>(azarJugador.entero(4))], fin));
                while (c.ocupado && !c.finalizado() && reloj.pasoSiguiente()) {
                }
            }
            EXPECT_TRUE(c.finalizado()) << palabraRival(clase) << " " << semilla;
            EXPECT_GT(v.decisiones, 0);
            EXPECT_EQ(vigilado.sorteosProhibidos, 0) << palabraRival(clase) << " " << semilla;
        }
    }
}

// Fuera del combate, con un generador que no da ningún sorteo: el listo y el experto deciden
// igual en cientos de situaciones; el de siempre hace exactamente un sorteo entero en 0..3.
TEST(Rival, SoloElDeSiempreSorteaYHaceUnSorteoPorDecision) {
    AzarSembrado azar(3);
    for (int k = 0; k < 40; ++k) {
        auto rival = crearCriaton(static_cast<std::size_t>(k % 18), 1 + k % 12, azar);
        auto jugador = crearCriaton(static_cast<std::size_t>((k * 7 + 3) % 18), 1 + k % 9, azar);
        jugador->vida *= 0.25 + 0.05 * (k % 16);
        ponerEstado(*jugador, static_cast<Estado>(k % 6));
        ponerEstado(*rival, static_cast<Estado>((k / 6) % 6));
        const SituacionCombate s{rival.get(), jugador.get(), rival->vida, 300, false, k % 5 == 0};

        prueba::AzarGuionado ninguno; // cualquier sorteo lanza
        for (const Rival clase : {Rival::listo, Rival::experto})
            EXPECT_NO_THROW(crearPoliticaRival(clase, ninguno, 11)->elegir(s))
                << palabraRival(clase) << " " << k;

        prueba::AzarGuionado uno;
        uno.enteros({k % 4});
        EXPECT_EQ(crearPoliticaRival(Rival::azar, uno, 11)->elegir(s),
                  static_cast<std::size_t>(k % 4));
        ASSERT_EQ(uno.historial.size(), 1u);
        EXPECT_EQ(uno.historial[0].n, 4);
    }
}

// El experto sólo depende de lo que ve y de su propio generador: la misma situación con el mismo
// generador elige lo mismo.
TEST(Rival, ElExpertoConSuGeneradorDecideSiempreIgual) {
    AzarSembrado azar(8);
    for (int k = 0; k < 6; ++k) {
        auto rival = crearCriaton(static_cast<std::size_t>(k * 3 % 18), 10, azar);
        auto jugador = crearCriaton(static_cast<std::size_t>((k * 3 + 4) % 18), 10, azar);
        const SituacionCombate s{rival.get(),   jugador.get(), rival->vida,
                                 jugador->vida, false,         false};
        MovimientoExperto a(std::make_unique<AzarSembrado>(k));
        MovimientoExperto b(std::make_unique<AzarSembrado>(k));
        EXPECT_EQ(a.elegir(s), b.elegir(s));
        EXPECT_GT(a.partidasJugadas(), 0);
    }
}

// --- Repeticiones
// ---------------------------------------------------------------------------------

class RepeticionContraRival : public ::testing::TestWithParam<Rival> {
  protected:
    std::vector<std::int64_t> nivelesAntes = niveles;
    void TearDown() override {
        niveles = nivelesAntes;
        criatones.clear();
        criatonesElegidos.clear();
    }
};

// Combates del juego contra el rival elegido, con objetos y todo: su registro lo dice, se juega
// otra vez hasta el mismo final mensaje a mensaje, y pasa igual por una línea del archivo de
// repeticiones. Con otro rival en el registro, algún combate deja de llegar a su final.
TEST_P(RepeticionContraRival, SeRepiteMensajeAMensajeTambienDesdeElArchivo) {
    const Rival clase = GetParam();
    niveles.assign(kRanuras, 10);
    bool algunoCambia = false;
    for (std::uint64_t semilla = 20; semilla < 26; ++semilla) {
        SorteosCombate sorteos(semilla);
        prepararPlantilla(sorteos);
        CombatePreparado p = prepararCombate(sorteos, static_cast<std::size_t>(semilla % 18));
        p.registro.rival = clase;
        RelojVirtual reloj;
        NarracionRegistrada narracion(&reloj);
        AzarSembrado politica(semilla);
        const auto jugado = jugarCombate(std::move(p), narracion, reloj, politica);
        ASSERT_TRUE(jugado.terminado);
        EXPECT_EQ(jugado.registro.rival, clase);

        RelojVirtual reloj2;
        NarracionRegistrada otraVez(&reloj2);
        const auto repetido = reproducirCombate(jugado.registro, otraVez, reloj2);
        EXPECT_TRUE(repetido.terminado);
        EXPECT_EQ(repetido.victoria, jugado.victoria);
        EXPECT_EQ(repetido.registro, jugado.registro);
        EXPECT_EQ(otraVez.textos(), narracion.textos()) << semilla;
        EXPECT_EQ(reloj2.ahoraMs(), reloj.ahoraMs());

        CombateGuardado guardado{registroParaGuardar(jugado.registro), jugado.victoria,
                                 jugado.turnos, 1'700'000'000, false};
        const std::string linea = lineaRepeticion(guardado);
        EXPECT_NE(linea.find(" rival " + std::string(palabraRival(clase))), std::string::npos);
        CombateGuardado leido;
        ASSERT_TRUE(interpretarLineaRepeticion(linea, leido)) << linea;
        EXPECT_EQ(leido, guardado);
        EXPECT_TRUE(repiteIgual(leido)) << linea;

        leido.registro.rival = Rival::azar;
        algunoCambia = algunoCambia || !repiteIgual(leido);
    }
    EXPECT_TRUE(algunoCambia);
}

INSTANTIATE_TEST_SUITE_P(Rival, RepeticionContraRival,
                         ::testing::Values(Rival::listo, Rival::experto),
                         [](const auto& info) { return std::string(palabraRival(info.param)); });

// Una línea sin rival (las de antes) es un combate al azar, y se escribe otra vez igual.
TEST(Rival, UnaLineaSinRivalEsUnCombateAlAzar) {
    const std::string antigua = "combate 1700000000 0 1 2 77 3 10 230 10.5 9 11 231 12.25 3 0 5 "
                                "2 2 a0,0,4000 a3,1,18000";
    CombateGuardado c;
    ASSERT_TRUE(interpretarLineaRepeticion(antigua, c));
    EXPECT_EQ(c.registro.rival, Rival::azar);
    EXPECT_EQ(lineaRepeticion(c), antigua);
    for (const char* rival : {"listo", "experto"}) {
        ASSERT_TRUE(interpretarLineaRepeticion(antigua + " rival " + rival, c));
        EXPECT_EQ(palabraRival(c.registro.rival), rival);
    }
    for (const char* mala : {" rival", " rival sabio", " rival listo x", " otro listo"})
        EXPECT_FALSE(interpretarLineaRepeticion(antigua + mala, c)) << mala;
}

} // namespace
} // namespace criaton
