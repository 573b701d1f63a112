// Pantalla de combate y sus dos menús, con reloj virtual, sorteos fijos y música grabada.

#include "adaptadores/relojQt.h"
#include "controllador/guardados.h"
#include "controllador/preparacion.h"
#include "controllador/repeticion.h"
#include "marco/barraTitulo.h"
#include "marco/componentes.h"
#include "marco/paleta.h"
#include "marco/repintadoQt.h"
#include "marco/textoContorno.h"
#include "modelo/ataque.h"
#include "modelo/criatones.h"
#include "modelo/pociones.h"
#include "plataforma/azar.h"
#include "plataforma/relojVirtual.h"
#include "soporte/azarGuionado.h"
#include "soporte/entradaReal.h"
#include "soporte/musicaGrabada.h"
#include "soporte/pixeles.h"
#include "soporte/sistemaEnMemoria.h"
#include "vista/finDeCombate.h"
#include "vista/flujo.h"
#include "vista/interfazDeCombate.h"
#include "vista/panelInfo.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <limits>

namespace criaton {
namespace {

using Tramos = std::vector<TextoContorno::Tramo>;

// Cuatro golpes sin efectos ni prioridad: sabemos qué se eligió por el mensaje.
const AtaqueNormal kGolpeA("pruebaA", "Golpe A", 30, 0, "Fisico");
// The four moves differ only in id and name, so a turn costs the same damage whichever is picked,
// and the assertions that read 30.0 per hit rely on the 30 given here. Tests store their addresses
// in `ataques`, which is why they live at namespace scope and outlast the creatures.
const AtaqueNormal kGolpeB("pruebaB", "Golpe B", 30, 0, "Fisico");
const AtaqueNormal kGolpeC("pruebaC", "Golpe C", 30, 0, "Fisico");
const AtaqueNormal kGolpeD("pruebaD", "Golpe D", 30, 0, "Fisico");

// Fixture that opens a real combat screen on a pile of screens and drives it with clicks and a
// clock that moves only when told. Tests adjust the creatures first, call `abrir()`, then
// alternate `atacar`, `usar` and `avanzar`. Changes to life made before `abrir()` also change the
// recorded maximum; changes made after it do not.
class Combate : public ::testing::Test {
  protected:
    void SetUp() override {
        // The virtual clock and the random factory go in before the creatures, the pile and any
        // combat exist, so that whatever asks for them later gets these and not the real ones.
        fijarRelojJuego(&reloj);
        // La mochila sigue el guion que haya; lo demás (el controlador), semilla fija.
        fijarFabricaAzar([this](std::uint64_t, std::uint64_t flujo) -> std::unique_ptr<FuenteAzar> {
            // The stream is checked before the queue is used, so a request for another stream
            // cannot eat a script meant for the bag. A bag request with no script left falls back
            // to the fixed seed 1234, and a test that does not care about the bag need not queue
            // anything.
            if (flujo != static_cast<std::uint64_t>(Flujo::mochila) || azares.empty())
                return std::make_unique<AzarSembrado>(1234);
            // Moving out of the front leaves a null pointer in the queue, so the pop has to follow
            // at once. One script serves one request, in the order in which they were queued.
            auto a = std::move(azares.front());
            azares.pop_front();
            return a;
        });
        AzarSembrado azar(99);
        jugador = crearCriaton(2, 5, azar); // Fogarín, fuego
        enemigo = crearCriaton(3, 5, azar); // Brotalia, hierba
        // Life and speed are overwritten after the seeded creation so that tests can state exact
        // figures. The preparation takes these lives as the maxima: 30 damage to the enemy leaves
        // 110/140.
        jugador->vida = 150;
        enemigo->vida = 140;
        jugador->velocidad = 20;
        enemigo->velocidad = 10;
        flujo::fijarGuardados(pila, guardados);
        pila.resize(1280, 720);
        pila.show();
        pila.activateWindow();
        // The keyboard tests need an active window for focus to exist. A fatal failure inside
        // SetUp makes GoogleTest skip the test body, while TearDown still runs.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&pila));
    }
    void TearDown() override {
        // The factory lambda captures `this` and the installed clock is a member, so both globals
        // must be cleared here, before the fixture is destroyed, or they would point at dead
        // objects.
        fijarFabricaAzar(nullptr);
        fijarRelojJuego(nullptr);
    }

    // Queues the draws for one combat and must be called before the `abrir()` that is to use them.
    // The numbers are positions in `objetosDisponibles`: {0, 0, 2} gives two Poción and one Anti
    // Quemadura.
    void mochilaSorteada(std::initializer_list<std::int64_t> indices) {
        auto g = std::make_unique<prueba::AzarGuionado>();
        g->enteros(indices);
        azares.push_back(std::move(g));
    }

    // Apila la pantalla; vuelve justo después del primer fotograma, antes del aviso de después.
    InterfazDeCombateDinamica& abrir(bool musica = false) {
        SorteosCombate sorteos;
        // `pantalla` is replaced on each call, so after a second `abrir()` the helpers act on the
        // new combat only. A reference kept from an earlier call still names the earlier state,
        // which is why tests that loop take a fresh one each time.
        pantalla = flujo::abrirCombate(&pila, prepararCombate(sorteos, jugador, enemigo), musica);
        return pantalla->estado();
    }
    InterfazDeCombateDinamica& estado() { return pantalla->estado(); }

    // Lo que espera en el bucle de eventos (primer aviso, redibujados pendientes).
    void eventos() {
        // Handling one event can post another, such as a notice that asks for a redraw, so a
        // single pass might stop halfway. Three passes cover such chains without moving the
        // virtual clock.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    void avanzar(std::int64_t ms) {
        // The clock goes first because the notices it fires may leave redraws in Qt's queue. Only
        // after `eventos()` can a test compare the text of the labels with the state.
        reloj.avanzar(ms);
        eventos();
    }
    // The click is delivered straight to the widget at its own centre, so it arrives even if
    // something is drawn on top. Tests that care about real routing use `prueba::clicEn`, which
    // takes a position in the window.
    static void pulsar(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
    static std::vector<std::string> nombres(const std::vector<Item*>& items) {
        std::vector<std::string> v;
        for (auto* i : items)
            v.push_back(i->nombre);
        return v;
    }
    static std::vector<QString> rotulos(const MenuEmergente* m) {
        std::vector<QString> v;
        for (auto* b : m->botones())
            v.push_back(b->text());
        return v;
    }
    // Abre el menú de ataques con "LUCHA" y elige el movimiento `i`.
    void atacar(std::size_t i) {
        pulsar(pantalla->pieza<BotonAccion>("botonLucha"));
        auto* m = estado().menuAbierto();
        // A fatal assertion in a helper returns from the helper only; the calling test carries on.
        // Callers therefore check `ocupado` or the message afterwards when the choice must have
        // taken effect. An index past the last button makes `at` throw.
        ASSERT_NE(m, nullptr);
        pulsar(m->botones().at(i));
        eventos();
    }
    // The index is a position in what is left of the bag, not an object number, and it shifts
    // after each use. With {Poción, Despertar, Anti Quemadura}, two calls to `usar(0)` take Poción
    // and then Despertar.
    void usar(std::size_t i) {
        pulsar(pantalla->pieza<BotonAccion>("botonBolsa"));
        auto* m = estado().menuAbierto();
        ASSERT_NE(m, nullptr);
        pulsar(m->botones().at(i));
        eventos();
    }

    // Members are destroyed in reverse order, so the clock, declared first, outlives all the
    // others. Keep it above anything that may still hold a scheduled notice.
    RelojVirtual reloj;
    prueba::MusicaGrabada musica;
    std::deque<std::unique_ptr<FuenteAzar>> azares;
    std::shared_ptr<Criaton> jugador;
    std::shared_ptr<Criaton> enemigo;
    // Sin carpeta de caché: lo que deja cada combate queda en memoria.
    prueba::SistemaEnMemoria fs;
    prueba::ConsolaEnMemoria consola;
    // Built from `fs` and `consola`, so it has to stay declared below both of them.
    Guardados guardados{fs, consola};
    PilaPantallas pila; // la última: se destruye antes que el reloj y las criaturas
    // Does not own the screen. It is null until the first `abrir()`, so `estado()` and the click
    // helpers cannot be used before that.
    InterfazDeCombate* pantalla = nullptr;
};

TEST_F(Combate, TrasElPrimerFotogramaComienzaConTuTurnoYLasBarrasLlenasYVerdes) {
    auto& e = abrir();
    EXPECT_EQ(e.mensaje, "¡El combate comienza!");
    EXPECT_EQ(pantalla->pieza<QLabel>("lineaMensaje")->text(), "¡El combate comienza!");
    EXPECT_EQ(pantalla->pieza<TextoContorno>("indicadorTurno")->texto(), "Tu turno");
    // The bars must already be full when they first appear: width and colour are compared without
    // waiting, and the animation must not be running, so growing from zero would fail here.
    for (PanelInfo* p :
         {pantalla->pieza<PanelInfo>("panelJugador"), pantalla->pieza<PanelInfo>("panelEnemigo")}) {
        EXPECT_DOUBLE_EQ(p->anchoMostrado(), PanelInfo::kAnchoBarra);
        EXPECT_EQ(p->colorMostrado(), colores_juego::verde);
        EXPECT_NE(p->animacion()->state(), QAbstractAnimation::Running);
    }
    EXPECT_EQ(pantalla->pieza<PanelInfo>("panelJugador")->linea(), "Fogarín  Nv.5  150.0/150.0 HP");
    EXPECT_EQ(pantalla->pieza<PanelInfo>("panelEnemigo")->linea(),
              "Brotalia  Nv.5  140.0/140.0 HP");
    EXPECT_TRUE(pantalla->pieza<BotonAccion>("botonLucha")->isEnabled());
    EXPECT_TRUE(pantalla->pieza<BotonAccion>("botonBolsa")->isEnabled());

    // Justo después, el controlador presenta a las dos criaturas.
    eventos();
    // The presentation is two messages with 2000 ms after each one: the first comes with the
    // pending events, the second at 2000, and nothing new at 4000. That total is the
    // `avanzar(4000)` with which other tests skip it.
    EXPECT_EQ(pantalla->pieza<QLabel>("lineaMensaje")->text(), "Fogarín entra en batalla");
    avanzar(2000);
    EXPECT_EQ(pantalla->pieza<QLabel>("lineaMensaje")->text(), "Brotalia entra en batalla");
    avanzar(2000);
    EXPECT_EQ(pantalla->pieza<QLabel>("lineaMensaje")->text(), "Brotalia entra en batalla");
    EXPECT_EQ(pantalla->pieza<TextoContorno>("indicadorTurno")->texto(), "Tu turno");
}

TEST_F(Combate, LaPreparacionGuardaMaximosCreaLosSeisObjetosYElControlador) {
    mochilaSorteada({0, 0, 2});
    auto& e = abrir();
    // The maxima are whatever life the creatures had on opening, 150 and 140 from SetUp, and not a
    // figure worked out from their level.
    EXPECT_DOUBLE_EQ(e.vidaMaximaJugador, 150);
    EXPECT_DOUBLE_EQ(e.vidaMaximaEnemigo, 140);
    std::vector<std::string> seis;
    for (const auto& o : e.objetosDisponibles)
        seis.push_back(o->nombre);
    EXPECT_EQ(seis, (std::vector<std::string>{"Poción", "Anti Envenenamiento", "Anti Quemadura",
                                              "Anti Congelación", "Anti Paralisis", "Despertar"}));
    // The list holds objects through their base type, so the cast is needed to reach the potion's
    // own fields. Its limit must be the player's maximum, 150, since it heals the player.
    auto* pocion = dynamic_cast<Pocion*>(e.objetosDisponibles[0].get());
    ASSERT_NE(pocion, nullptr);
    EXPECT_DOUBLE_EQ(pocion->vidaMaxima, 150);
    EXPECT_EQ(pocion->curacion, 20);
    ASSERT_NE(e.controller, nullptr);
    EXPECT_EQ(e.controller->jugador, jugador);
    EXPECT_EQ(e.controller->enemigo, enemigo);
    EXPECT_FALSE(e.controller->ocupado);
    // Un segundo intento de preparar es un error.
    EXPECT_THROW(e.preparar(), std::logic_error);
}

TEST_F(Combate, LaMusicaSeCambiaALaDeBatallaSoloSiEstaActiva) {
    {
        // This block has to come first: the recording is not cleared between the two combats, so
        // the exact list checked further down also proves that the silent one added nothing.
        abrir(false);
        EXPECT_TRUE(musica.llamadas.empty());
    }
    abrir(true);
    EXPECT_EQ(musica.llamadas,
              (std::vector<std::string>{"stop", "stop", "bucle", "play Musica/Batalla.mp3"}));
}

// `indices` are the scripted draws, read as positions in `objetosDisponibles`, and `esperado`
// holds the resulting names in the same order.
struct CasoSorteo {
    std::vector<std::int64_t> indices;
    std::vector<std::string> esperado;
};

TEST_F(Combate, LaMochilaGuardaLosTresSorteosEnOrdenYRepetidosSonElMismoObjeto) {
    const std::vector<CasoSorteo> casos = {
        {{0, 1, 2}, {"Poción", "Anti Envenenamiento", "Anti Quemadura"}},
        {{3, 4, 5}, {"Anti Congelación", "Anti Paralisis", "Despertar"}},
        {{5, 0, 5}, {"Despertar", "Poción", "Despertar"}},
        {{2, 2, 2}, {"Anti Quemadura", "Anti Quemadura", "Anti Quemadura"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.esperado[0] + "…");
        // The script is built by hand because `mochilaSorteada` takes an initializer list, while
        // the case stores a vector.
        auto g = std::make_unique<prueba::AzarGuionado>();
        for (auto i : c.indices)
            g->enteros({i});
        azares.push_back(std::move(g));
        auto& e = abrir();
        EXPECT_EQ(nombres(e.mochila), c.esperado);
        // Pointers are compared, not names. With {5, 0, 5} the first and third entries must be the
        // very same Despertar, so the bag refers to the six objects and holds no copies of them.
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_EQ(e.mochila[k],
                      e.objetosDisponibles[static_cast<std::size_t>(c.indices[k])].get());
        e.mostrarMenuMochila();
        ASSERT_NE(e.menuAbierto(), nullptr);
        std::vector<QString> esperados;
        for (const auto& n : c.esperado)
            esperados.push_back(QString::fromStdString(n));
        EXPECT_EQ(rotulos(e.menuAbierto()), esperados);
        e.menuAbierto()->cerrar();
    }
}

TEST_F(Combate, ElegirUnaDeDosPocionesQuitaSoloUnaYUsaElObjeto) {
    // Both potions are the same object, so removing by object could empty the two entries at once.
    // Whether the first or the second is clicked, exactly one Poción must stay, ahead of Anti
    // Quemadura.
    for (std::size_t elegido : {0u, 1u}) {
        SCOPED_TRACE(elegido);
        // The previous pass left the player with another life, and opening a combat takes the
        // current one as the maximum. Without this reset the second pass would start from a
        // different limit.
        jugador->vida = 150;
        mochilaSorteada({0, 0, 2});
        auto& e = abrir();
        eventos();
        jugador->vida = 100; // para que la poción se note
        pulsar(pantalla->pieza<BotonAccion>("botonBolsa"));
        auto* m = e.menuAbierto();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->titulo(), "Selecciona un item a utilizar: ");
        EXPECT_EQ(rotulos(m), (std::vector<QString>{"Poción", "Poción", "Anti Quemadura"}));
        // The choice does its work inside the click: the menu closes, one entry goes, life rises
        // from 100 to 120 and the turn starts, all before `eventos()`. Only the label and the turn
        // notice wait for the redraw.
        pulsar(m->botones()[elegido]);
        EXPECT_EQ(e.menuAbierto(), nullptr);
        EXPECT_EQ(nombres(e.mochila), (std::vector<std::string>{"Poción", "Anti Quemadura"}));
        EXPECT_EQ(e.mochila[0], e.objetosDisponibles[0].get());
        EXPECT_DOUBLE_EQ(jugador->vida, 120);
        EXPECT_TRUE(e.controller->ocupado);
        eventos();
        EXPECT_EQ(pantalla->pieza<QLabel>("lineaMensaje")->text(), "Fogarín recuperó salud.");
        EXPECT_EQ(pantalla->pieza<TextoContorno>("indicadorTurno")->texto(), "Esperando\nataque");
    }
}

TEST_F(Combate, VaciarLaMochilaDejaElMenuSoloConSuTitulo) {
    mochilaSorteada({1, 3, 4});
    auto& e = abrir();
    eventos();
    // One object per turn, and each turn must end before the next use, because an object chosen
    // while the controller is busy leaves the bag without effect.
    for (int vez = 0; vez < 3; ++vez) {
        ASSERT_FALSE(e.controller->ocupado);
        usar(0);
        ASSERT_TRUE(e.controller->ocupado);
        // The limit of 30 steps keeps a turn that never ends from hanging the test; the assertion
        // at the top of the next pass then reports it.
        for (int i = 0; i < 30 && e.controller->ocupado; ++i)
            avanzar(2000);
    }
    EXPECT_TRUE(e.mochila.empty());
    pulsar(pantalla->pieza<BotonAccion>("botonBolsa"));
    auto* m = e.menuAbierto();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->titulo(), "Selecciona un item a utilizar: ");
    EXPECT_TRUE(m->botones().empty());
    // An empty menu has no entry to choose, so the click outside the card is what shows that it
    // can still be closed.
    QTest::mouseClick(m, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(e.menuAbierto(), nullptr);
}

TEST_F(Combate, UnObjetoElegidoEnMitadDeUnTurnoSaleDeLaMochilaSinEfecto) {
    mochilaSorteada({0, 5, 2});
    auto& e = abrir();
    eventos();
    jugador->ataques = {&kGolpeA, &kGolpeB, &kGolpeC, &kGolpeD};
    jugador->vida = 100;
    // Sleep is applied so that the Despertar below would have something to cure. If the mid-turn
    // use took effect, `dormido` would change and the test would notice.
    jugador->aplicarSuenio();
    atacar(0);
    ASSERT_TRUE(e.controller->ocupado);
    const std::string mensaje = e.mensaje;
    // The number of scheduled notices is part of the check: an ignored object that still queued a
    // message or a second turn would leave life and text untouched for now, but not this count.
    const auto pendientes = reloj.pendientes();
    usar(0); // poción, que curaría 20
    EXPECT_EQ(nombres(e.mochila), (std::vector<std::string>{"Despertar", "Anti Quemadura"}));
    EXPECT_DOUBLE_EQ(jugador->vida, 100);
    usar(0); // despertar, que quitaría el sueño
    EXPECT_TRUE(jugador->dormido);
    EXPECT_EQ(nombres(e.mochila), std::vector<std::string>{"Anti Quemadura"});
    EXPECT_EQ(e.mensaje, mensaje);
    EXPECT_EQ(reloj.pendientes(), pendientes);
}

TEST_F(Combate, UnAtaqueElegidoEnMitadDeUnTurnoSoloCierraElMenu) {
    auto& e = abrir();
    eventos();
    jugador->ataques = {&kGolpeA, &kGolpeB, &kGolpeC, &kGolpeD};
    atacar(0);
    ASSERT_TRUE(e.controller->ocupado);
    const std::string mensaje = e.mensaje;
    // Both lives, the message and the pending notices are noted before the second choice, since
    // together they show whether a click in the middle of a turn started anything.
    const double vidaJ = jugador->vida, vidaE = enemigo->vida;
    const auto pendientes = reloj.pendientes();
    pulsar(pantalla->pieza<BotonAccion>("botonLucha"));
    auto* m = e.menuAbierto();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->titulo(), "Selecciona un ataque: ");
    pulsar(m->botones()[3]);
    eventos();
    EXPECT_EQ(e.menuAbierto(), nullptr);
    EXPECT_EQ(e.mensaje, mensaje);
    EXPECT_DOUBLE_EQ(jugador->vida, vidaJ);
    EXPECT_DOUBLE_EQ(enemigo->vida, vidaE);
    EXPECT_EQ(reloj.pendientes(), pendientes);
}

TEST_F(Combate, UnClicFueraDeCualquierMenuLoCierraSinCambiarNada) {
    mochilaSorteada({0, 1, 2});
    auto& e = abrir();
    eventos();
    for (bool ataques : {true, false}) {
        SCOPED_TRACE(ataques ? "ataques" : "mochila");
        // Taken again in each pass, right before opening the menu, so the comparison covers just
        // opening and closing it and not what the combat had scheduled earlier.
        const auto pendientes = reloj.pendientes();
        pulsar(ataques ? pantalla->pieza<BotonAccion>("botonLucha")
                       : pantalla->pieza<BotonAccion>("botonBolsa"));
        auto* m = e.menuAbierto();
        ASSERT_NE(m, nullptr);
        // Dentro de la tarjeta pero fuera de los botones no cierra; fuera, sí.
        QTest::mouseClick(m, Qt::LeftButton, {}, m->tarjeta()->geometry().topLeft() + QPoint(3, 3));
        EXPECT_EQ(e.menuAbierto(), m);
        QTest::mouseClick(m, Qt::LeftButton, {}, QPoint(1200, 100));
        eventos();
        EXPECT_EQ(e.menuAbierto(), nullptr);
        EXPECT_EQ(e.mochila.size(), 3u);
        EXPECT_FALSE(e.controller->ocupado);
        // Still the first line of the presentation, because no virtual time has passed: neither
        // opening nor closing a menu may write a message or move the combat on.
        EXPECT_EQ(e.mensaje, "Fogarín entra en batalla");
        EXPECT_EQ(reloj.pendientes(), pendientes);
    }
}

// Una ráfaga de clics (un ratón que rebota, un mando de turbo) llega en un solo lote de eventos,
// sin volver al bucle entre uno y otro: cada menú abierto y cerrado en el lote no puede quedar
// vivo hasta el final, o la memoria crece cientos de MB y no se devuelve.
TEST_F(Combate, UnaRafagaDeClicsEnLuchaYMochilaNoAcumulaMenusCerrados) {
    mochilaSorteada({0, 1, 2});
    auto& e = abrir();
    eventos();
    jugador->ataques = {&kGolpeA, &kGolpeB, &kGolpeC, &kGolpeD};
    atacar(0);
    ASSERT_TRUE(e.controller->ocupado);
    // Odd and even passes alternate the two buttons, and `eventos()` is deliberately not called
    // inside the loop: returning to the event loop could free the closed menus and hide a pile-up.
    for (int i = 0; i < 300; ++i) {
        pulsar(i % 2 ? pantalla->pieza<BotonAccion>("botonBolsa")
                     : pantalla->pieza<BotonAccion>("botonLucha"));
        auto* m = e.menuAbierto();
        ASSERT_NE(m, nullptr);
        QTest::mouseClick(m, Qt::LeftButton, {}, QPoint(1200, 100));
    }
    EXPECT_EQ(e.menuAbierto(), nullptr);
    // Closed menus may wait for deletion, but their number must stay small and not follow the 300
    // clicks. Two is the most that is allowed to remain here.
    EXPECT_LE(pantalla->findChildren<MenuEmergente*>().size(), 2);
    EXPECT_EQ(e.mochila.size(), 3u);
    // Objects released with `deleteLater` wait for a deferred-delete event, so these are sent by
    // hand. After that not a single menu may still hang from the screen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pantalla->findChildren<MenuEmergente*>().isEmpty());
}

struct CasoTeclas {
    const char* nombre;
    std::vector<Qt::Key> teclas;
    const char* elegido; // nullptr: se cierra sin elegir
};

TEST_F(Combate, ElTecladoEligeEnElMenuDeAtaques) {
    const std::vector<CasoTeclas> casos = {
        {"uno", {Qt::Key_1}, "Golpe A"},
        {"cuatro", {Qt::Key_4}, "Golpe D"},
        {"abajo e intro", {Qt::Key_Down, Qt::Key_Return}, "Golpe B"},
        {"arriba da la vuelta, espacio", {Qt::Key_Up, Qt::Key_Space}, "Golpe D"},
        {"tabulador", {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Enter}, "Golpe C"},
        {"escape", {Qt::Key_Escape}, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto& e = abrir();
        eventos();
        jugador->ataques = {&kGolpeA, &kGolpeB, &kGolpeC, &kGolpeD};
        // Without an active window `focusWidget()` returns null and the keys below would not
        // follow the focus.
        pila.activateWindow();
        pantalla->pieza<BotonAccion>("botonLucha")->setFocus();
        QTest::keyClick(pantalla->pieza<BotonAccion>("botonLucha"), Qt::Key_Enter);
        auto* m = e.menuAbierto();
        ASSERT_NE(m, nullptr);
        for (Qt::Key k : c.teclas) {
            // The focus is looked up before each key because the previous key may have moved it.
            // Tab, Tab, Enter goes from the first entry to the second and the third and picks
            // Golpe C; Up from the first wraps to the fourth, Golpe D. With no focus the menu gets
            // the key.
            QWidget* foco = QApplication::focusWidget();
            QTest::keyClick(foco ? foco : m, k);
        }
        eventos();
        EXPECT_EQ(e.menuAbierto(), nullptr);
        if (c.elegido) {
            EXPECT_EQ(e.mensaje, std::string("Fogarín usa ") + c.elegido + "!");
        } else {
            EXPECT_FALSE(e.controller->ocupado);
            // Escape must give the focus back to the button that opened the menu, so the keyboard
            // can go on from there.
            EXPECT_EQ(QApplication::focusWidget(), pantalla->pieza<BotonAccion>("botonLucha"));
        }
    }
}

TEST_F(Combate, ElTecladoPasaDeLuchaAMochilaYLaAbre) {
    mochilaSorteada({4, 4, 1});
    auto& e = abrir();
    eventos();
    pila.activateWindow();
    pantalla->pieza<BotonAccion>("botonLucha")->setFocus();
    // Right goes from fight to bag, Tab from the bag wraps back to fight, and Left from fight
    // wraps to the bag, so with two buttons each key always reaches the other one.
    QTest::keyClick(pantalla->pieza<BotonAccion>("botonLucha"), Qt::Key_Right);
    EXPECT_TRUE(pantalla->pieza<BotonAccion>("botonBolsa")->hasFocus());
    QTest::keyClick(pantalla->pieza<BotonAccion>("botonBolsa"), Qt::Key_Tab);
    EXPECT_TRUE(pantalla->pieza<BotonAccion>("botonLucha")->hasFocus());
    QTest::keyClick(pantalla->pieza<BotonAccion>("botonLucha"), Qt::Key_Left);
    ASSERT_TRUE(pantalla->pieza<BotonAccion>("botonBolsa")->hasFocus());
    QTest::keyClick(pantalla->pieza<BotonAccion>("botonBolsa"), Qt::Key_Space);
    auto* m = e.menuAbierto();
    ASSERT_NE(m, nullptr);
    // The digit counts from one: key 3 takes the third entry, Anti Envenenamiento from {4, 4, 1},
    // and the two Anti Paralisis remain.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_3);
    EXPECT_EQ(nombres(e.mochila), (std::vector<std::string>{"Anti Paralisis", "Anti Paralisis"}));
}

// Entradas del menú que se ven marcadas en la ventana: su relleno, junto al borde izquierdo,
// ya no es el blanco de la tarjeta.
std::vector<std::size_t> entradasMarcadas(PilaPantallas& pila, const MenuEmergente& m) {
    const QImage img = prueba::pixelesVentana(pila);
    std::vector<std::size_t> marcadas;
    for (std::size_t i = 0; i < m.botones().size(); ++i) {
        const QPushButton& b = *m.botones()[i];
        // The point is converted to window coordinates because the image is of the whole window.
        // Three pixels in from the left edge, at half height, it falls on the button's fill and
        // avoids its text.
        const QPoint p = b.mapTo(b.window(), QPoint(3, b.height() / 2));
        if (!prueba::parecido(img.pixelColor(p), colores_juego::fondoTarjeta, 2))
            marcadas.push_back(i);
    }
    return marcadas;
}

TEST_F(Combate, EnLosMenusSoloSeVeUnaEntradaMarcadaYElRatonLlevaElFoco) {
    mochilaSorteada({0, 1, 2});
    auto& e = abrir();
    eventos();
    using V = std::vector<std::size_t>;
    for (BotonAccion* boton :
         {pantalla->pieza<BotonAccion>("botonLucha"), pantalla->pieza<BotonAccion>("botonBolsa")}) {
        SCOPED_TRACE(boton->accessibleName().toStdString());
        prueba::clicEn(pila, prueba::centroEnVentana(*boton));
        MenuEmergente* m = e.menuAbierto();
        ASSERT_NE(m, nullptr);
        // The click that opened the menu left the pointer over the button, where an entry could
        // now be. Moving it over the veil first makes sure that the initial mark comes from the
        // focus alone.
        prueba::moverRaton(pila, QPoint(640, 200)); // sobre el velo, fuera de la tarjeta
        EXPECT_TRUE(m->botones()[0]->hasFocus());
        // `V{0}` is a list with the single index 0, not an empty vector. Comparing the whole list
        // also fails if a second entry looks marked.
        EXPECT_EQ(entradasMarcadas(pila, *m), V{0});

        // Pasar por la tercera le da el foco: una sola marcada, y el teclado sigue desde ahí.
        prueba::moverRaton(pila, prueba::centroEnVentana(*m->botones()[2]));
        EXPECT_TRUE(m->botones()[2]->hasFocus());
        EXPECT_EQ(entradasMarcadas(pila, *m), V{2});
        EXPECT_TRUE(compararPintado(pila).coincide());
        prueba::teclaEnVentana(pila, Qt::Key_Up);
        EXPECT_TRUE(m->botones()[1]->hasFocus());
        EXPECT_EQ(entradasMarcadas(pila, *m), V{1});
        // Salir de la tarjeta no quita la marca: Intro elige lo que se ve marcado.
        prueba::moverRaton(pila, QPoint(640, 200));
        EXPECT_EQ(entradasMarcadas(pila, *m), V{1});
        EXPECT_TRUE(compararPintado(pila).coincide());
        prueba::teclaEnVentana(pila, Qt::Key_Escape);
        eventos();
    }
}

TEST_F(Combate, LaFilaActualDelRegistroNoLlevaMarcoDeFoco) {
    auto& e = abrir();
    eventos();
    prueba::teclaEnVentana(pila, Qt::Key_L);
    QListWidget* lista = e.listaRegistro();
    ASSERT_NE(lista, nullptr);
    ASSERT_TRUE(lista->hasFocus());
    // A current row is needed before measuring: with an invalid index there would be no row to
    // photograph, and two pictures of the wrong place could match for no reason.
    ASSERT_TRUE(lista->currentIndex().isValid());
    // La fila actual se ve igual con el foco en la lista que sin él.
    const QRect fila = prueba::enVentana(
        *lista->viewport(), lista->visualRect(lista->currentIndex()).adjusted(-3, -3, 3, 3));
    const QImage conFoco = prueba::pixelesVentana(pila).copy(fila);
    // The focus moves to the menu that holds the list, so the current row stays the same and the
    // only difference between the two pictures is the focus. The cut takes 3 pixels more on each
    // side to catch a frame drawn at the edge.
    e.menuAbierto()->setFocus();
    const QImage sinFoco = prueba::pixelesVentana(pila).copy(fila);
    EXPECT_EQ(conFoco, sinFoco);
}

// Con F o el botón derecho ya mantenidos (desde la selección) el combate empieza a ×4: la
// primera pausa de la presentación dura medio segundo, y soltar vuelve al ritmo normal.
TEST_F(Combate, FOElBotonDerechoYaMantenidosAlAbrirElCombateCuentanDesdeLaPrimeraPausa) {
    // Input goes to the window and not to a widget, because the press happens before the combat
    // screen exists. The new screen has to find out by itself that the key or button is already
    // down.
    QWindow* w = prueba::ventanaDe(pila);
    const QPoint punto(640, 300);
    struct Forma {
        const char* nombre;
        std::function<void()> apretar, soltar;
    };
    const std::vector<Forma> formas = {
        {"tecla F", [w] { QTest::keyPress(w, Qt::Key_F); },
         [w] { QTest::keyRelease(w, Qt::Key_F); }},
        {"botón derecho", [&] { QTest::mousePress(w, Qt::RightButton, {}, punto); },
         [&] { QTest::mouseRelease(w, Qt::RightButton, {}, punto); }},
    };
    for (const auto& f : formas) {
        SCOPED_TRACE(f.nombre);
        f.apretar();
        auto& e = abrir();
        EXPECT_TRUE(e.avanceRapido());
        EXPECT_TRUE(pantalla->pieza<TextoContorno>("marcaRapido")->isVisible());
        eventos();
        ASSERT_EQ(pantalla->pieza<QLabel>("lineaMensaje")->text(), "Fogarín entra en batalla");
        // The pause of 2000 ms at ×4 lasts 500: at 499 the first line must still be there, and one
        // millisecond later the second.
        avanzar(499);
        EXPECT_EQ(pantalla->pieza<QLabel>("lineaMensaje")->text(), "Fogarín entra en batalla");
        avanzar(1);
        EXPECT_EQ(pantalla->pieza<QLabel>("lineaMensaje")->text(), "Brotalia entra en batalla");
        f.soltar();
        eventos();
        EXPECT_FALSE(e.avanceRapido());
        EXPECT_FALSE(pantalla->pieza<TextoContorno>("marcaRapido")->isVisible());
    }
    // Sin nada mantenido, el ritmo de siempre.
    auto& e = abrir();
    EXPECT_FALSE(e.avanceRapido());
}

TEST_F(Combate, DuranteElTurnoSeEsperaYAlAcabarVuelveTuTurnoConLaVidaBajando) {
    auto& e = abrir();
    eventos();
    avanzar(4000); // fin de la presentación
    jugador->ataques = {&kGolpeA, &kGolpeB, &kGolpeC, &kGolpeD};
    enemigo->ataques = {&kGolpeA, &kGolpeA, &kGolpeA, &kGolpeA};
    atacar(1);
    EXPECT_EQ(pantalla->pieza<QLabel>("lineaMensaje")->text(), "Fogarín usa Golpe B!");
    EXPECT_EQ(pantalla->pieza<TextoContorno>("indicadorTurno")->texto(), "Esperando\nataque");
    avanzar(2000);
    EXPECT_EQ(pantalla->pieza<QLabel>("lineaMensaje")->text(), " Causó 30.0 de daño.");
    EXPECT_EQ(pantalla->pieza<PanelInfo>("panelEnemigo")->linea(),
              "Brotalia  Nv.5  110.0/140.0 HP");
    // The target width is checked, not the visible one: the bar is a Qt animation that runs in
    // real time, not on the virtual clock, so what it shows now depends on the machine. The target
    // is 300 × 110/140, about 235.7.
    EXPECT_DOUBLE_EQ(pantalla->pieza<PanelInfo>("panelEnemigo")->anchoObjetivo(),
                     300.0 * 110 / 140);
    EXPECT_EQ(pantalla->pieza<PanelInfo>("panelEnemigo")->animacion()->state(),
              QAbstractAnimation::Running);
    // The number of pauses in a turn is not assumed: it advances until the controller is free, ten
    // steps at most, and the assertion below fails if that was not enough.
    for (int i = 0; i < 10 && e.controller->ocupado; ++i)
        avanzar(2000);
    ASSERT_FALSE(e.controller->ocupado);
    EXPECT_EQ(pantalla->pieza<TextoContorno>("indicadorTurno")->texto(), "Tu turno");
    EXPECT_EQ(pantalla->pieza<PanelInfo>("panelJugador")->linea(), "Fogarín  Nv.5  120.0/150.0 HP");
}

// Juega el turno en marcha aviso a aviso; devuelve cuánto duró en el reloj del juego.
static std::int64_t jugarTurno(RelojVirtual& reloj, InterfazDeCombateDinamica& e,
                               std::int64_t desde) {
    // `ocupado` is looked at before stepping, so the clock stops at the notice that ends the turn
    // and the measure is exact. Steps of 2000 would overshoot. It also ends if the clock has no
    // step left to take.
    while (e.controller->ocupado && reloj.pasoSiguiente())
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    return reloj.ahoraMs() - desde;
}

TEST_F(Combate, MantenerFOElBotonDerechoJuegaElTurnoACuatroVecesYSoltarVuelveAlInstante) {
    // Set before `abrir()` so that 1000 is also the maximum. The five turns are one at normal pace
    // and two for each way of holding, and 5 × 30 leaves the enemy at 850.
    jugador->vida = enemigo->vida = 1000; // cinco turnos sin que nadie caiga
    auto& e = abrir();
    eventos();
    avanzar(4000);
    jugador->ataques = {&kGolpeA, &kGolpeB, &kGolpeC, &kGolpeD};
    enemigo->ataques = {&kGolpeA, &kGolpeA, &kGolpeA, &kGolpeA};
    QWindow* w = prueba::ventanaDe(pila);
    const QPoint sobreElFondo(640, 300);
    struct Forma {
        const char* nombre;
        std::function<void()> apretar, soltar;
    };
    const std::vector<Forma> formas = {
        {"tecla F", [w] { QTest::keyPress(w, Qt::Key_F); },
         [w] { QTest::keyRelease(w, Qt::Key_F); }},
        {"botón derecho", [&] { QTest::mousePress(w, Qt::RightButton, {}, sobreElFondo); },
         [&] { QTest::mouseRelease(w, Qt::RightButton, {}, sobreElFondo); }},
    };

    std::int64_t t = reloj.ahoraMs();
    atacar(1);
    // Reference duration for the rest of the test. It is measured and not written as a number, so
    // a change in the pauses does not break the comparisons.
    const std::int64_t normal = jugarTurno(reloj, e, t);
    ASSERT_GT(normal, 0);
    EXPECT_FALSE(pantalla->pieza<TextoContorno>("marcaRapido")->isVisible());

    for (const auto& f : formas) {
        SCOPED_TRACE(f.nombre);
        // Todo el turno mantenido: un cuarto exacto, con la marca y la barra a ×4.
        f.apretar();
        EXPECT_TRUE(pantalla->pieza<TextoContorno>("marcaRapido")->isVisible());
        EXPECT_EQ(pantalla->pieza<TextoContorno>("marcaRapido")->texto(), "» ×4");
        EXPECT_EQ(pantalla->pieza<PanelInfo>("panelEnemigo")->animacion()->duration(),
                  PanelInfo::kDuracionMs / 4);
        t = reloj.ahoraMs();
        atacar(1);
        // The fast time is multiplied by four instead of dividing the normal one, so that a
        // rounded division cannot hide a lost millisecond.
        EXPECT_EQ(jugarTurno(reloj, e, t) * 4, normal);
        f.soltar();
        EXPECT_FALSE(pantalla->pieza<TextoContorno>("marcaRapido")->isVisible());
        EXPECT_EQ(pantalla->pieza<PanelInfo>("panelEnemigo")->animacion()->duration(),
                  PanelInfo::kDuracionMs);

        // Soltar a mitad de la primera pausa: 1 s de verdad a ×4 (4 s) y el resto a ritmo normal.
        f.apretar();
        t = reloj.ahoraMs();
        atacar(1);
        avanzar(1000);
        f.soltar();
        // The fast second uses up 4000 ms of the turn and the remainder runs at normal pace. A
        // turn of 10000, for example, would take 1000 + 6000 = 7000.
        EXPECT_EQ(jugarTurno(reloj, e, t), 1000 + (normal - 4000));
    }
    // Cinco turnos de 30 de daño: lo mismo que sin avance rápido.
    EXPECT_EQ(pantalla->pieza<PanelInfo>("panelEnemigo")->linea(),
              "Brotalia  Nv.5  850.0/1000.0 HP");
}

TEST(PanelInfoRapidez, CambiarElRitmoAMitadDeLaAnimacionLaLlevaHastaElFinal) {
    // The sequences include repeated factors as well as real changes: setting the pace it already
    // has must not restart or cut the animation either.
    for (const std::vector<int>& factores :
         {std::vector<int>{4}, {4, 1}, {1, 4, 1, 4}, {4, 4, 1, 1}}) {
        PanelInfo p(QStringLiteral("Lumo"), 1, 100, 100);
        p.show();
        p.fijarRapidez(factores.front()); // el ritmo de antes de empezar cuenta también
        p.fijar(QStringLiteral("Lumo"), 1, 30, 100);
        ASSERT_EQ(p.animacion()->state(), QAbstractAnimation::Running);
        for (int f : factores) {
            // The wait is in real time, since Qt drives this animation. Thirty milliseconds are
            // far fewer than the 500 of a full animation, so the changes come while the bar is
            // still moving.
            QTest::qWait(30);
            p.fijarRapidez(f);
        }
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return p.animacion()->state() != QAbstractAnimation::Running; }, 3000));
        EXPECT_DOUBLE_EQ(p.anchoMostrado(), p.anchoObjetivo());
        EXPECT_EQ(p.colorMostrado(), p.colorObjetivo());
        // Acabada, cambiar el ritmo (la tecla se suelta después) no la mueve.
        p.fijarRapidez(1);
        p.fijarRapidez(4);
        p.fijarRapidez(1);
        EXPECT_DOUBLE_EQ(p.anchoMostrado(), p.anchoObjetivo());
        EXPECT_EQ(p.colorMostrado(), p.colorObjetivo());
    }
}

TEST_F(Combate, ElRegistroListaCadaMensajeConSuTurnoYSigueCreciendoAbierto) {
    auto& e = abrir();
    eventos();
    avanzar(4000);
    jugador->ataques = {&kGolpeA, &kGolpeB, &kGolpeC, &kGolpeD};
    enemigo->ataques = {&kGolpeA, &kGolpeA, &kGolpeA, &kGolpeA};
    atacar(1);

    // Con L, a mitad del turno: lo mostrado hasta ahora, bajado hasta el último.
    prueba::teclaEnVentana(pila, Qt::Key_L);
    QListWidget* lista = e.listaRegistro();
    ASSERT_NE(lista, nullptr);
    ASSERT_NE(e.menuAbierto(), nullptr);
    EXPECT_EQ(e.menuAbierto()->titulo(), "Registro del combate");
    std::vector<QString> lineas;
    for (int i = 0; i < lista->count(); ++i)
        lineas.push_back(lista->item(i)->text());
    // Messages before the first choice carry "Inicio" and those after it the number of the turn.
    // Opening the list halfway shows the four messages so far, with nothing in advance.
    EXPECT_EQ(lineas, (std::vector<QString>{
                          "Inicio: ¡El combate comienza!", "Inicio: Fogarín entra en batalla",
                          "Inicio: Brotalia entra en batalla", "Turno 1: Fogarín usa Golpe B!"}));

    // El combate sigue debajo y la lista crece con él, siempre con lo último a la vista.
    jugarTurno(reloj, e, 0);
    // It must be the same widget as before the turn: the open list receives new rows and is not
    // rebuilt, so the pointer taken earlier is still good below.
    ASSERT_EQ(e.listaRegistro(), lista);
    EXPECT_EQ(static_cast<std::size_t>(lista->count()), e.sesion->mensajes().size());
    // The combat message starts with a space, " Causó 30.0 de daño.", and the register shows it
    // without it. That is also why the last message is trimmed before it is compared.
    EXPECT_EQ(lista->item(4)->text(), "Turno 1: Causó 30.0 de daño.");
    EXPECT_EQ(lista->item(lista->count() - 1)->text(),
              "Turno 1: " + QString::fromStdString(e.mensaje).trimmed());
    EXPECT_EQ(lista->verticalScrollBar()->value(), lista->verticalScrollBar()->maximum());

    // Escape lo cierra; el icono lo vuelve a abrir y un clic fuera de la tarjeta lo cierra.
    prueba::teclaEnVentana(pila, Qt::Key_Escape);
    EXPECT_EQ(e.menuAbierto(), nullptr);
    prueba::clicEn(pila, prueba::centroEnVentana(*pantalla->pieza<BotonIcono>("botonRegistro")));
    ASSERT_NE(e.menuAbierto(), nullptr);
    EXPECT_NE(e.listaRegistro(), nullptr);
    prueba::clicEn(pila, QPoint(20, 20));
    EXPECT_EQ(e.menuAbierto(), nullptr);
    // L también lo cierra.
    prueba::teclaEnVentana(pila, Qt::Key_L);
    EXPECT_NE(e.menuAbierto(), nullptr);
    prueba::teclaEnVentana(pila, Qt::Key_L);
    EXPECT_EQ(e.menuAbierto(), nullptr);

    // Cada combate empieza su registro de cero.
    auto& otro = abrir();
    ASSERT_EQ(otro.sesion->mensajes().size(), 1u);
    EXPECT_EQ(otro.lineaAnotada(otro.sesion->mensajes()[0]), "Inicio: ¡El combate comienza!");
}

TEST_F(Combate, LasDosLineasDeEsperandoAtaqueSeVenSeparadas) {
    abrir();
    eventos();
    avanzar(4000);
    jugador->ataques = {&kGolpeA, &kGolpeB, &kGolpeC, &kGolpeD};
    enemigo->ataques = {&kGolpeA, &kGolpeA, &kGolpeA, &kGolpeA};
    atacar(0);
    ASSERT_EQ(pantalla->pieza<TextoContorno>("indicadorTurno")->texto(), "Esperando\nataque");
    const QImage img = prueba::pixelesVentana(pila);
    // Filas con el relleno rojo en el centro del aviso (sin las criaturas a los lados).
    const QRect aviso = prueba::enVentana(*pantalla->pieza<TextoContorno>("indicadorTurno"),
                                          pantalla->pieza<TextoContorno>("indicadorTurno")->rect());
    // A strip 260 pixels wide centred in the 1280 of the window, as tall as the notice, so that
    // red in the creatures at the sides is not counted as letters.
    const QRect zona(640 - 130, aviso.top(), 260, aviso.height());
    const auto filas = prueba::filasConColor(img, zona, colores_juego::rojo);
    ASSERT_FALSE(filas.empty());
    int hueco = 0;
    // Keeps the longest run of rows without red between two rows that have it. Rows 10 and 25
    // leave 25 − 10 − 1 = 14 free ones. The gap between the two lines must reach 10.
    for (std::size_t i = 1; i < filas.size(); ++i)
        hueco = std::max(hueco, filas[i] - filas[i - 1] - 1);
    // Entre las letras de las dos líneas caben los dos contornos blancos (3 por fuera de cada
    // letra) y aún se ve el fondo entre ellos.
    EXPECT_GE(hueco, 2 * 3 + 4);
}

// Con el nivel y la vida más grandes, los paneles abrevian sus números: no se juntan ni pisan
// el aviso de turno, con sus dos textos, y su línea cabe entera dentro. Se mira en los píxeles
// de la ventana: las columnas donde está el rojo del aviso, a la altura de los paneles.
TEST_F(Combate, LosNumerosEnormesSeAbrevianSinPisarElAvisoNiJuntarLosPaneles) {
    jugador->nivel = std::numeric_limits<std::int64_t>::max();
    enemigo->nivel = std::numeric_limits<std::int64_t>::max();
    // Ten times 2^63, so it does not fit in a signed 64-bit integer and the panel has to handle it
    // as a decimal. Set before opening, it is also the maximum, and the text ends in
    // 9.22e19/9.22e19.
    jugador->vida = enemigo->vida = 92233720368547758080.0;
    auto& e = abrir();
    eventos();
    for (bool ocupado : {false, true}) {
        SCOPED_TRACE(ocupado ? "Esperando ataque" : "Tu turno");
        // The flag is changed by hand and the screen refreshed, without playing a turn: the notice
        // switches to its other text while both lives stay at their maximum.
        e.controller->ocupado = ocupado;
        e.refrescar();
        eventos();
        const QImage img = prueba::pixelesVentana(pila);
        if (qEnvironmentVariableIsSet("CRIATON_CAPTURAS"))
            img.save(qEnvironmentVariable("CRIATON_CAPTURAS") +
                     (ocupado ? "/paneles-esperando.png" : "/paneles-tu-turno.png"));
        const QRect jug = pantalla->pieza<PanelInfo>("panelJugador")->geometry();
        const QRect ene = pantalla->pieza<PanelInfo>("panelEnemigo")->geometry();
        for (PanelInfo* p : {pantalla->pieza<PanelInfo>("panelJugador"),
                             pantalla->pieza<PanelInfo>("panelEnemigo")}) {
            EXPECT_TRUE(p->lineaVisible().contains("Nv.9.22e18"))
                << p->lineaVisible().toStdString();
            EXPECT_TRUE(p->lineaVisible().endsWith("9.22e19/9.22e19 HP"))
                << p->lineaVisible().toStdString();
            EXPECT_LE(QFontMetrics(fuentePanel()).horizontalAdvance(p->lineaVisible()),
                      p->width() - 20);
        }
        EXPECT_LT(jug.right() + 10, ene.left());
        const QRect aviso =
            prueba::enVentana(*pantalla->pieza<TextoContorno>("indicadorTurno"),
                              pantalla->pieza<TextoContorno>("indicadorTurno")->rect());
        // Only the rows shared by the notice and the panels matter, since elsewhere they cannot
        // overlap. The bars are full and therefore green; a low one would be red and would be
        // taken for the notice.
        const int arriba = std::max(aviso.top(), jug.top());
        const int abajo = std::min(aviso.bottom(), std::max(jug.bottom(), ene.bottom()));
        ASSERT_LT(arriba, abajo);
        // The limits start inverted, so the first red pixel sets both. If there is none, `derecha`
        // stays at −1 and the assertion after the loop fails, instead of the comparisons passing
        // with nothing found.
        int izquierda = img.width();
        int derecha = -1;
        for (int y = arriba; y <= abajo; ++y)
            for (int x = 0; x < img.width(); ++x)
                if (prueba::parecido(img.pixelColor(x, y), colores_juego::rojo, 6)) {
                    izquierda = std::min(izquierda, x);
                    derecha = std::max(derecha, x);
                }
        ASSERT_GE(derecha, 0) << "no se ve el aviso a la altura de los paneles";
        EXPECT_LT(jug.right(), izquierda);
        EXPECT_GT(ene.left(), derecha);
    }
}

TEST_F(Combate, UnCombateEnteroAClicsAcabaEnLaPantallaFinal) {
    for (bool gana : {true, false}) {
        SCOPED_TRACE(gana ? "victoria" : "derrota");
        // The previous pass ended with one creature at zero life, so both are created again from
        // the same seed. They lose the lives and speeds of SetUp, and the side that must lose gets
        // 60 against 3000.
        AzarSembrado azar(7);
        jugador = crearCriaton(2, 5, azar);
        enemigo = crearCriaton(3, 5, azar);
        (gana ? enemigo : jugador)->vida = 60;
        (gana ? jugador : enemigo)->vida = 3000;
        auto& e = abrir(true);
        eventos();
        int turnos = 0;
        // The cast gives null while another screen is on top, so the loop lasts until the final
        // one appears. The turn count changes only when an attack is chosen, and time advances in
        // both cases.
        while (!qobject_cast<VentanaFinDeCombate*>(pila.cima()) && turnos < 100) {
            if (!e.controller->ocupado) {
                atacar(static_cast<std::size_t>(turnos % 4));
                ++turnos;
            }
            avanzar(2000);
        }
        auto* fin = qobject_cast<VentanaFinDeCombate*>(pila.cima());
        ASSERT_NE(fin, nullptr);
        EXPECT_EQ(fin->victoria, gana);
        EXPECT_EQ(fin->jugador, jugador);
        EXPECT_TRUE(fin->musicaActiva);
        // The last blow usually takes more than what is left, so exactly zero shows that life is
        // not left negative.
        EXPECT_DOUBLE_EQ((gana ? enemigo : jugador)->vida, 0);
        EXPECT_EQ(e.mensaje, (gana ? enemigo : jugador)->nombre + " se ha debilitado.");
        EXPECT_EQ(musica.pistas().back(), "Musica/Final.mp3");
    }
}

// Lo que se elige en los menús (también en la presentación y a mitad de un turno) queda en
// el registro del controlador, y con ese registro el combate se juega otra vez sin pantalla
// hasta el mismo final, mensaje a mensaje.
TEST_F(Combate, LasEleccionesDeLosMenusQuedanEnElRegistroYElCombateSeRepiteIgual) {
    mochilaSorteada({0, 5, 0});
    enemigo->vida = 90;
    auto& e = abrir();
    eventos(); // la presentación
    avanzar(1000);
    atacar(1); // en la presentación: empieza el turno 1
    avanzar(300);
    // Position 1 of the bag {0, 5, 0} is Despertar. The controller is already busy with turn 1, so
    // the object leaves the bag and the choice is still recorded, as checked further down.
    usar(1);   // a mitad del turno: "Despertar" sale de la mochila sin efecto
    atacar(3); // ignorado
    for (int vuelta = 0; !qobject_cast<VentanaFinDeCombate*>(pila.cima()) && vuelta < 300;
         ++vuelta) {
        if (!e.controller->ocupado) {
            if (vuelta % 3 == 0 && !e.mochila.empty())
                usar(0);
            else
                atacar(static_cast<std::size_t>(vuelta % 4));
        }
        // Steps of 700 ms do not match the pauses of 2000, so later choices fall at uneven moments
        // and the replay has to respect the recorded times, not just the order.
        avanzar(700);
    }
    auto* fin = qobject_cast<VentanaFinDeCombate*>(pila.cima());
    ASSERT_NE(fin, nullptr);

    const RegistroCombate registro = e.controller->registro;
    using C = ClaseEleccion;
    ASSERT_GE(registro.elecciones.size(), 4u);
    // The first attack is chosen at 1000 ms, before any turn, so it carries turn 0 and is not
    // marked as ignored. The two that follow come 300 ms later, already in turn 1, and are marked.
    EXPECT_EQ(registro.elecciones[0], (EleccionRegistrada{C::ataque, 1, 0, false, 1000}));
    // The record keeps 5, the object's place among the six available, and not the position 1 that
    // was clicked. Positions shift as the bag empties; this number does not.
    EXPECT_EQ(registro.elecciones[1], (EleccionRegistrada{C::objeto, 5, 1, true, 1300}));
    EXPECT_EQ(registro.elecciones[2], (EleccionRegistrada{C::ataque, 3, 1, true, 1300}));
    EXPECT_EQ(registro.mochila, (std::vector<std::int64_t>{0, 5, 0}));
    EXPECT_EQ(registro.jugador, (CriaturaRegistrada{2, 5, 150, 20}));
    EXPECT_EQ(registro.enemigo, (CriaturaRegistrada{3, 5, 90, 10}));

    std::vector<std::string> enPantalla;
    // Starts at 1 because the first message belongs to the screen, which shows it before the
    // controller speaks, and a replay without a screen does not produce it.
    for (std::size_t i = 1; i < e.sesion->mensajes().size(); ++i) // sin "¡El combate comienza!"
        enPantalla.push_back(e.sesion->mensajes()[i].texto);
    // The replay needs a clock of its own: the one of the fixture has already reached the end of
    // the combat, while the recorded times count from the start.
    RelojVirtual otroReloj;
    NarracionRegistrada repetida(&otroReloj);
    const auto r = reproducirCombate(registro, repetida, otroReloj);
    std::vector<std::string> repetidos;
    // Turn changes are also noted by the narrator but are not messages, so they are left out
    // before comparing with what the screen listed.
    for (const auto& entrada : repetida.entradas)
        if (entrada.operacion != "mostrarSiguienteTurno") repetidos.push_back(entrada.texto);
    EXPECT_EQ(repetidos, enPantalla);
    EXPECT_TRUE(r.terminado);
    EXPECT_EQ(r.victoria, fin->victoria);
    // The replay writes its own record while it plays. If it equals the original, the choices were
    // taken at the same moments and the ignored ones were ignored again.
    EXPECT_EQ(r.registro, registro);
}

struct CasoEstado {
    const char* nombre;
    std::function<void(Criaton&)> poner;
    QString palabra;
    QColor color;
};

TEST_F(Combate, LaFilaDeEstadoMuestraElPrimerEstadoEnSuColor) {
    const std::vector<CasoEstado> casos = {
        {"dormido y envenenado", [](Criaton& c) { c.dormido = c.envenenado = true; }, "dormido",
         colores_juego::gris},
        {"congelado y quemado", [](Criaton& c) { c.congelado = c.quemado = true; }, "congelado",
         colores_juego::azulClaro},
        {"quemado", [](Criaton& c) { c.aplicarQuemadura(); }, "quemado",
         colores_juego::naranjaIntenso},
        {"envenenado y paralizado", [](Criaton& c) { c.envenenado = c.paralizado = true; },
         "envenenado", colores_juego::morado},
        {"paralizado", [](Criaton& c) { c.aplicarParalisis(); }, "paralizado",
         colores_juego::ambar},
        {"nada", [](Criaton&) {}, "sin efectos", Qt::black},
    };
    auto& e = abrir();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (Criaton* cr : {jugador.get(), enemigo.get()}) {
            // All five states are cleared first, so a case starts from a creature without effects
            // and does not inherit the previous one. The cases with two states check which one
            // wins: asleep over poisoned, frozen over burnt, poisoned over paralysed.
            cr->dormido = cr->congelado = cr->quemado = cr->envenenado = cr->paralizado = false;
            c.poner(*cr);
        }
        // The flags were written straight into the creatures, so the screen is asked to redraw
        // before its texts are read.
        e.redibujar();
        eventos();
        const Tramos esperado{{"Estado: ", Qt::black}, {c.palabra, c.color}};
        EXPECT_EQ(pantalla->pieza<TextoContorno>("estadoJugador")->tramos(), esperado);
        EXPECT_EQ(pantalla->pieza<TextoContorno>("estadoEnemigo")->tramos(), esperado);
        // El del rival sigue pegado a 80 del borde derecho, sea cual sea su largo.
        const int m = pantalla->pieza<TextoContorno>("estadoEnemigo")->margen();
        // `right()` is the last pixel inside, hence the + 1, and the margin around the text is
        // taken off. The visible text must end at 1280 − 80 = 1200, be it "dormido" or "sin
        // efectos".
        EXPECT_EQ(pantalla->pieza<TextoContorno>("estadoEnemigo")->geometry().right() + 1 - m,
                  1280 - 80);
    }
}

struct CasoPanel {
    double vida;
    double maxima;
    const char* texto;
    double ancho;
    QColor color;
};

TEST(PanelInfoBarra, TextoAnchoYColorSegunLaFraccion) {
    // The bar is 300 wide times the fraction of life, kept between 0 and 1: 75.5/150 gives 151.
    // The limits fall on the lower colour: exactly half is yellow and exactly a quarter is red.
    // The text shows negative life as 0.0 but does not cut life above the maximum, so 200.0/150.0
    // has a full bar.
    const std::vector<CasoPanel> casos = {
        {150, 150, "150.0/150.0", 300, colores_juego::verde},
        {-12.5, 150, "0.0/150.0", 0, colores_juego::rojo},
        {0, 150, "0.0/150.0", 0, colores_juego::rojo},
        {200, 150, "200.0/150.0", 300, colores_juego::verde},
        {75.5, 150, "75.5/150.0", 151, colores_juego::verde},
        {75, 150, "75.0/150.0", 150, colores_juego::amarillo},
        {38, 100, "38.0/100.0", 114, colores_juego::amarillo},
        {25, 100, "25.0/100.0", 75, colores_juego::rojo},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        PanelInfo p(QStringLiteral("Toxilo"), 7, c.vida, c.maxima);
        EXPECT_EQ(p.linea(), QStringLiteral("Toxilo  Nv.7  ") + c.texto + " HP");
        EXPECT_NEAR(p.anchoMostrado(), c.ancho, 1e-9);
        EXPECT_EQ(p.colorMostrado(), c.color);
        EXPECT_GE(p.sizeHint().width(), PanelInfo::kAnchoBarra + 20);
    }
}

TEST(PanelInfoBarra, ElCambioSeAnimaLinealEnMedioSegundoDesdeLoQueSeVe) {
    PanelInfo p(QStringLiteral("Marejo"), 3, 100, 100);
    p.fijar(QStringLiteral("Marejo"), 3, 40, 100); // verde → amarillo, 300 → 120
    auto* a = p.animacion();
    EXPECT_EQ(a->state(), QAbstractAnimation::Running);
    EXPECT_EQ(a->duration(), 500);
    EXPECT_EQ(a->easingCurve().type(), QEasingCurve::Linear);
    // The animation is moved by hand to fixed times, so the widths are exact and do not depend on
    // how fast the test runs. At 250 of 500 ms the bar has done half of the way from 300 to 120,
    // which is 210.
    a->setCurrentTime(0);
    EXPECT_DOUBLE_EQ(p.anchoMostrado(), 300);
    a->setCurrentTime(250);
    EXPECT_DOUBLE_EQ(p.anchoMostrado(), 210);
    const QColor medio = p.colorMostrado();
    // The midpoint of the two colours, channel by channel; the + 1 rounds halves up. The red
    // channel is (76 + 255 + 1) / 2 = 166, and the whole colour is 166, 205, 70.
    EXPECT_EQ(medio, QColor((0x4C + 0xFF + 1) / 2, (0xAF + 0xEB + 1) / 2, (0x50 + 0x3B + 1) / 2));
    // Un cambio a medio camino parte de lo que se ve ahora, no del final previsto.
    p.fijar(QStringLiteral("Marejo"), 3, 10, 100);
    a->setCurrentTime(0);
    EXPECT_DOUBLE_EQ(p.anchoMostrado(), 210);
    EXPECT_EQ(p.colorMostrado(), medio);
    a->setCurrentTime(500);
    EXPECT_DOUBLE_EQ(p.anchoMostrado(), 30);
    EXPECT_EQ(p.colorMostrado(), colores_juego::rojo);
    // Los mismos valores otra vez no animan nada.
    a->stop();
    p.fijar(QStringLiteral("Marejo"), 3, 10, 100);
    EXPECT_NE(a->state(), QAbstractAnimation::Running);
}

TEST_F(Combate, UnaImagenQueNoCargaDejaUnRecuadroGrisDelMismoTamano) {
    // Changed before opening, since the screen takes the path of the image when it is built.
    enemigo->gifFrente = "assets/Gifs/NoExisteA.gif";
    abrir();
    EXPECT_FALSE(pantalla->pieza<ImagenAnimada>("imagenEnemigo")->cargada());
    EXPECT_EQ(pantalla->pieza<ImagenAnimada>("imagenEnemigo")->geometry(),
              QRect(1280 - 250 - 250, 120, 250, 250));
    EXPECT_EQ(pantalla->pieza<ImagenAnimada>("imagenJugador")->geometry(),
              QRect(250, 720 - 55 - 350, 350, 350));
    const QImage img = pila.grab().toImage();
    // One point in the middle and another 4 pixels from the lower right corner. The box covers x
    // 780 to 1029 and y 120 to 369, so grey at both shows that it fills its full size.
    EXPECT_EQ(img.pixelColor(1280 - 250 - 125, 250), colores_juego::gris);
    EXPECT_EQ(img.pixelColor(1280 - 250 - 5, 365), colores_juego::gris);
}

// Con las pausas acortadas (las herramientas que juegan partidas deprisa), la hora del juego
// corre al ritmo de sus esperas: una espera de 2 s llega con 2 s de juego pasados, y una
// animación de 1,2 s a fotogramas de 40 ms da 30 fotogramas, no miles de esperas vacías.
TEST(RelojDelJuego, ConLasPausasAcortadasLaHoraCorreAlRitmoDeLasEsperas) {
    // With factor 0.01 a wait of 2000 ms takes about 20 real ones, while `ahoraMs()` must still
    // show that the 2000 have passed. The 10000 of `qWaitFor` are real time and only limit a
    // failure.
    RelojQt reloj(0.01);
    const std::int64_t inicio = reloj.ahoraMs();
    std::int64_t alLlegar = -1;
    reloj.programar(2000, [&] { alLlegar = reloj.ahoraMs(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return alLlegar >= 0; }, 10000));
    EXPECT_GE(alLlegar - inicio, 2000);

    const std::int64_t desde = reloj.ahoraMs();
    int fotogramas = 0;
    bool acabada = false;
    std::function<void()> fotograma = [&] {
        ++fotogramas;
        // The comparison includes 1200, so the thirtieth frame, at exactly that time, still asks
        // for one more. The thirty-first, at 1240, ends the animation, and hence the limit of 31.
        // A later notice can only reduce the count.
        if (reloj.ahoraMs() - desde <= 1200)
            reloj.programar(40, fotograma);
        else
            acabada = true;
    };
    reloj.programar(40, fotograma);
    ASSERT_TRUE(QTest::qWaitFor([&] { return acabada; }, 10000));
    EXPECT_LE(fotogramas, 31);
}

} // namespace
} // namespace criaton
