// Música de fondo con un reproductor falso: orden de las órdenes, volumen, última petición,
// fallos. Cada caso corre con un reproductor que acaba en el acto y con otro que tarda
// (reloj virtual), que es cuando las peticiones se solapan.

#include "modelo/musica.h"
#include "plataforma/relojVirtual.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace criaton {
namespace {

// Lo que el reproductor falso ha oído y cómo ha quedado.
struct Registro {
    // Each order is noted on entry, before any wait or failure, so this list shows the order in
    // which calls began, including those that later threw.
    std::vector<std::string> ordenes; // "stop", "loop", "play Musica/Menu.mp3"
    std::vector<double> volumenes;
    // Changes only when a stop or play gets to its end, so a call that is still waiting or that
    // failed leaves the earlier value.
    std::string sonando; // vacío: en silencio
    bool bucle = false;
    // Only stop and play are counted here; "loop" and "volumen" orders do not touch these two
    // counters.
    int enCurso = 0; // stop/play empezados y sin acabar
    int maxEnCurso = 0;
    std::set<std::string> recursosQueFallan;
    int paradasQueFallan = 0;
    int reproductores = 0;
};

class ReproductorFalso final : public ReproductorAudio {
  public:
    ReproductorFalso(Registro& r, RelojVirtual& reloj, std::int64_t latencia)
        : r_(r), reloj_(reloj), latencia_(latencia) {
        ++r_.reproductores;
    }

    Tarea<void> stop() override {
        r_.ordenes.push_back("stop");
        // Lives in the coroutine frame, so the count goes down on a normal end, on a throw and
        // also if the frame is destroyed halfway.
        Ocupado o(r_);
        co_await esperar();
        // The failure comes after the wait and uses up one unit: with a value of 1 the first stop
        // throws and the second one works.
        if (r_.paradasQueFallan > 0) {
            --r_.paradasQueFallan;
            throw std::runtime_error("parada fallida");
        }
        r_.sonando.clear();
    }
    Tarea<void> setReleaseModeLoop() override {
        r_.ordenes.push_back("loop");
        co_await esperar();
        r_.bucle = true;
    }
    Tarea<void> play(std::string recurso, double volumen) override {
        r_.ordenes.push_back("play " + recurso);
        Ocupado o(r_);
        co_await esperar();
        // A play that fails records no volume and leaves the silence set by the stop before it.
        if (r_.recursosQueFallan.count(recurso)) throw std::runtime_error("no existe");
        r_.volumenes.push_back(volumen);
        r_.sonando = recurso;
    }
    Tarea<void> volumen(double v) override {
        r_.ordenes.push_back("volumen");
        co_await esperar();
        // In silence the order is listed but no volume is recorded, so volumenes holds only levels
        // that a track really had.
        if (!r_.sonando.empty()) r_.volumenes.push_back(v);
    }

  private:
    struct Ocupado {
        Registro& r;
        explicit Ocupado(Registro& reg) : r(reg) {
            // The maximum survives after the calls end; a value of 1 at the end of a test proves
            // that no stop or play began inside another.
            if (++r.enCurso > r.maxEnCurso) r.maxEnCurso = r.enCurso;
        }
        ~Ocupado() { --r.enCurso; }
    };
    Tarea<void> esperar() {
        // With latency 0 nothing is suspended and the clock is not needed; otherwise the call goes
        // on only when the test moves the virtual clock.
        if (latencia_ > 0) co_await pausa(reloj_, latencia_);
    }

    Registro& r_;
    RelojVirtual& reloj_;
    std::int64_t latencia_;
};

constexpr const char* lineaError = "Error al reproducir la música\n";

class MusicaTest : public ::testing::TestWithParam<std::int64_t> {
  protected:
    void SetUp() override {
        // Errors have to be handled inside the music's own sequence; one that reaches this general
        // handler fails the test.
        Ambito::fijarInformeError([](std::exception_ptr) {
            ADD_FAILURE() << "un error de la música se escapó de su secuencia";
        });
        // The factory goes in before the reset, so that the instance used by the test is built
        // with the fake player.
        Musica::fijarFabrica(
            [this] { return std::make_unique<ReproductorFalso>(registro, reloj, GetParam()); });
        Musica::reiniciar();
    }
    void TearDown() override {
        // The fake player refers to registro and reloj, which belong to this fixture, so the
        // instance must go first. The factory captures this and is removed for the same reason.
        Musica::reiniciar();
        Musica::fijarFabrica(nullptr);
        Ambito::fijarInformeError(nullptr);
    }

    Musica& musica() { return Musica::instance(); }

    // Deja terminar todo lo pendiente y devuelve lo que se escribió en la consola.
    std::string terminarYLeerConsola() {
        ::testing::internal::CaptureStdout();
        // Capture begins here, after the request. With latency 0 the work is already done by then,
        // so tests that expect an error line use consolaDe instead.
        reloj.agotar();
        return ::testing::internal::GetCapturedStdout();
    }
    // Peticiones hechas con la consola capturada (el fallo puede salir ya al pedir).
    template <class F> std::string consolaDe(F&& peticiones) {
        ::testing::internal::CaptureStdout();
        peticiones();
        reloj.agotar();
        return ::testing::internal::GetCapturedStdout();
    }

    RelojVirtual reloj;
    Registro registro;
};

struct CasoPista {
    void (Musica::*operacion)();
    const char* recurso;
};

TEST_P(MusicaTest, CadaPistaParaPideBucleYSuenaAlVolumenDeUnDecimo) {
    for (const CasoPista& c : {CasoPista{&Musica::activarMusicaMenu, "Musica/Menu.mp3"},
                               CasoPista{&Musica::musicaBatalla, "Musica/Batalla.mp3"},
                               CasoPista{&Musica::musicaVictoria, "Musica/Final.mp3"}}) {
        SCOPED_TRACE(c.recurso);
        // The same instance serves the three rounds, so the traces are cleared each time. The loop
        // flag is lowered too, to prove that each track sets it again.
        registro.ordenes.clear();
        registro.volumenes.clear();
        registro.bucle = false;
        (musica().*c.operacion)();
        EXPECT_EQ(terminarYLeerConsola(), "");
        EXPECT_EQ(registro.ordenes,
                  (std::vector<std::string>{"stop", "loop", std::string("play ") + c.recurso}));
        EXPECT_EQ(registro.volumenes, std::vector<double>{0.1});
        EXPECT_EQ(registro.sonando, c.recurso);
        EXPECT_TRUE(registro.bucle);
    }
    EXPECT_EQ(registro.reproductores, 1);
}

TEST_P(MusicaTest, ElVolumenVaEnDiezPasosLlegaALaPistaQueSuenaYALasSiguientes) {
    EXPECT_EQ(musica().pasoVolumen(), Musica::kPasoVolumenInicial);
    musica().activarMusicaMenu();
    // Pedido mientras la pista aún se está poniendo: le llega después, por orden, y la pista
    // acaba sonando a 0,7 (si aún no había empezado, ya sale a 0,7).
    EXPECT_EQ(musica().fijarPasoVolumen(7), 7);
    reloj.agotar();
    EXPECT_EQ(registro.ordenes,
              (std::vector<std::string>{"stop", "loop", "play Musica/Menu.mp3", "volumen"}));
    // Exact comparison: 7 / 10.0 gives the same double as the literal 0.7, while 7 * 0.1 gives
    // 0.7000000000000001 and would fail here.
    EXPECT_EQ(registro.volumenes.back(), 0.7);
    musica().musicaBatalla();
    reloj.agotar();
    EXPECT_EQ(registro.volumenes.back(), 0.7);
    // Los extremos: mudo y todo; fuera de ellos, el extremo. Repetir el paso no pide nada.
    for (const auto& [pedido, queda, volumen] :
         {std::tuple{-3, 0, 0.0}, {0, 0, 0.0}, {10, 10, 1.0}, {11, 10, 1.0}}) {
        const auto ordenes = registro.ordenes.size();
        // Read before the call changes it. Starting from step 7, the requests -3, 0, 10 and 11
        // leave 0, 0, 10 and 10, so only the first and third add an order.
        const bool cambia = musica().pasoVolumen() != queda;
        EXPECT_EQ(musica().fijarPasoVolumen(pedido), queda);
        reloj.agotar();
        EXPECT_EQ(registro.ordenes.size(), ordenes + (cambia ? 1 : 0)) << pedido;
        EXPECT_EQ(registro.volumenes.back(), volumen) << pedido;
    }
    EXPECT_EQ(registro.maxEnCurso, 1);
}

TEST_P(MusicaTest, QuienPideNoEsperaYLaParadaYaEstaEnCamino) {
    musica().musicaBatalla();
    // The clock has not moved yet, so the stop must have been issued within the request itself.
    EXPECT_EQ(registro.ordenes.front(), "stop");
    // With latency 0 the whole sequence has already finished and the track is playing, so silence
    // can only be checked with the slow player.
    if (GetParam() > 0) {
        EXPECT_EQ(registro.sonando, "");
    }
    reloj.agotar();
    EXPECT_EQ(registro.sonando, "Musica/Batalla.mp3");
}

TEST_P(MusicaTest, UnaParadaPedidaJustoAntesNoSilenciaLaPista) {
    musica().activarMusicaMenu();
    reloj.agotar();
    // With the slow player this stop is still waiting when the track is requested; if it ended
    // after the play, it would clear sonando.
    musica().stop();
    musica().musicaVictoria();
    EXPECT_EQ(terminarYLeerConsola(), "");
    EXPECT_EQ(registro.sonando, "Musica/Final.mp3");
    EXPECT_TRUE(registro.bucle);
    EXPECT_EQ(registro.volumenes.back(), 0.1);
}

TEST_P(MusicaTest, LaUltimaPeticionEsLaQueQuedaYLasOrdenesNoSeSolapan) {
    musica().activarMusicaMenu();
    musica().musicaBatalla();
    musica().stop();
    musica().musicaVictoria();
    musica().activarMusicaMenu();
    reloj.agotar();
    EXPECT_EQ(registro.sonando, "Musica/Menu.mp3");
    EXPECT_EQ(registro.maxEnCurso, 1);
    std::vector<std::string> reproducidas;
    // rfind with position 0 looks only at the start of the text, so it works as a prefix test and
    // drops "stop" and "loop". The tracks in between are also played, none is skipped.
    for (const auto& o : registro.ordenes)
        if (o.rfind("play ", 0) == 0) reproducidas.push_back(o);
    EXPECT_EQ(reproducidas,
              (std::vector<std::string>{"play Musica/Menu.mp3", "play Musica/Batalla.mp3",
                                        "play Musica/Final.mp3", "play Musica/Menu.mp3"}));

    // Y una parada pedida la última deja el reproductor en silencio.
    musica().musicaBatalla();
    musica().stop();
    reloj.agotar();
    EXPECT_EQ(registro.sonando, "");
}

TEST_P(MusicaTest, PedirLaPistaQueSuenaLaEmpiezaDeNuevo) {
    musica().activarMusicaMenu();
    reloj.agotar();
    // Only the second request is left in the list: asking for the track already playing must go
    // through the full sequence again.
    registro.ordenes.clear();
    musica().activarMusicaMenu();
    reloj.agotar();
    EXPECT_EQ(registro.ordenes, (std::vector<std::string>{"stop", "loop", "play Musica/Menu.mp3"}));
    EXPECT_EQ(registro.sonando, "Musica/Menu.mp3");
}

TEST_P(MusicaTest, UnaPistaQueFallaAvisaUnaVezPorPeticionYLaSiguienteSuena) {
    registro.recursosQueFallan = {"Musica/Menu.mp3"};
    EXPECT_EQ(consolaDe([&] { musica().activarMusicaMenu(); }), lineaError);
    EXPECT_EQ(registro.sonando, "");
    // Two requests made together give two lines: the failure of the first neither cancels the
    // second nor merges with it.
    EXPECT_EQ(consolaDe([&] {
                  musica().activarMusicaMenu();
                  musica().activarMusicaMenu();
              }),
              std::string(lineaError) + lineaError);
    EXPECT_EQ(consolaDe([&] { musica().musicaBatalla(); }), "");
    EXPECT_EQ(registro.sonando, "Musica/Batalla.mp3");
}

TEST_P(MusicaTest, SiFallaLaParadaDeUnaPistaSeAvisaYNoSeReproduce) {
    registro.paradasQueFallan = 1;
    EXPECT_EQ(consolaDe([&] { musica().musicaVictoria(); }), lineaError);
    // The exception leaves the sequence at its first step, so neither "loop" nor "play" is issued.
    EXPECT_EQ(registro.ordenes, std::vector<std::string>{"stop"});
    EXPECT_EQ(registro.sonando, "");
    EXPECT_EQ(consolaDe([&] { musica().musicaVictoria(); }), "");
    EXPECT_EQ(registro.sonando, "Musica/Final.mp3");
}

TEST_P(MusicaTest, UnStopQueFallaNoEscribeNadaYLaMusicaSigueAtendiendo) {
    registro.paradasQueFallan = 1;
    EXPECT_EQ(consolaDe([&] {
                  // This stop uses up the only planned failure, silently, unlike a stop that is
                  // part of a track. The one that musicaBatalla issues then works.
                  musica().stop();
                  musica().musicaBatalla();
              }),
              "");
    EXPECT_EQ(registro.sonando, "Musica/Batalla.mp3");
}

TEST_P(MusicaTest, HayUnaSolaInstanciaConUnSoloReproductor) {
    Musica& a = Musica::instance();
    a.activarMusicaMenu();
    Musica& b = Musica::instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(&a.reproductor(), &b.reproductor());
    reloj.agotar();
    EXPECT_EQ(registro.reproductores, 1);
}

TEST_P(MusicaTest, DestruirlaConPeticionesPendientesNoDejaNadaVivo) {
    musica().activarMusicaMenu();
    musica().musicaBatalla();
    // With latency 30 the first stop is still waiting on the clock, so the instance is destroyed
    // with a suspended coroutine and another request behind it.
    Musica::reiniciar();
    EXPECT_EQ(reloj.pendientes(), 0u);
    // Zero shows that the Ocupado of the half-done stop was destroyed along with its coroutine.
    EXPECT_EQ(registro.enCurso, 0);
    reloj.agotar();
    if (GetParam() > 0) {
        EXPECT_EQ(registro.sonando, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Latencias, MusicaTest, ::testing::Values(0, 30), [](const auto& info) {
    return info.param == 0 ? std::string("AlInstante") : std::string("ConEspera");
});

TEST(MusicaSinFabrica, UsaUnReproductorMudoQueNoFalla) {
    Musica::fijarFabrica(nullptr);
    // Drops any earlier instance, so that the next one is created without a factory.
    Musica::reiniciar();
    ::testing::internal::CaptureStdout();
    Musica::instance().musicaBatalla();
    Musica::instance().stop();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    Musica::reiniciar();
}

} // namespace
} // namespace criaton
