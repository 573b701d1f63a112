// Selección de criatura: marcar y desmarcar, "Continuar", la flecha de volver, los niveles de
// las tarjetas, la música y el teclado, sobre una pila real con el menú debajo.

#include "adaptadores/relojQt.h"
#include "adaptadores/sistemaArchivosQt.h"
#include "controllador/preparacion.h"
#include "marco/barraTitulo.h"
#include "marco/componentes.h"
#include "marco/menuEmergente.h"
#include "modelo/archivos.h"
#include "modelo/criatones.h"
#include "plataforma/azar.h"
#include "plataforma/relojVirtual.h"
#include "soporte/azarGuionado.h"
#include "soporte/conPantallas.h"
#include "soporte/efectosGrabados.h"
#include "soporte/entradaReal.h"
#include "soporte/musicaGrabada.h"
#include "soporte/pixeles.h"
#include "vista/atajos.h"
#include "vista/flujo.h"
#include "vista/interfazDeCombate.h"
#include "vista/menuPrincipal.h"
#include "vista/seleccionarCriaton.h"
#include "vista/tablaAtaques.h"
#include "vista/tipos.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace criaton {
namespace {

// Drives the creature selection screen with simulated clicks and key presses on a real screen
// stack, then checks what the player would see and what the game would remember. A mark lives in
// three places that have to agree: the screen's own state, the shared list criatonesElegidos, and
// the colour and elevation of the cards. The fixture's abrir() pushes the screen and keeps it in
// sel, which the checking helpers read, so a test opens the screen before it calls them. From
// there the tests follow control out to the attack table, the combat and the menu underneath,
// while the music calls are recorded for comparison.
const QColor kBlancoRoto(0xEF, 0xF0, 0xED);

// Fixture for the tests below. It adds to its base the selection screen under test and the two
// checks, nothing marked and exactly one marked, that tests repeat after a touch to prove that
// state, list and cards changed together.
class Seleccion : public prueba::ConPantallas {
  protected:
    void SetUp() override {
        ConPantallas::SetUp();
        // Drops whatever the base setup recorded, so a test that expects an empty recording, or an
        // exact list of tracks, counts only the calls made after this point.
        musica.llamadas.clear();
    }

    // Pushes the selection screen and returns a reference to its live state, not a snapshot: a
    // test can take it once, click around, and read the new values through the same reference.
    VentanaSeleccionarCriatonDinamica& abrir(bool musicaActiva = false) {
        sel = flujo::abrirSeleccion(&pila, musicaActiva);
        QCoreApplication::processEvents(); // primer fotograma y su aviso
        return sel->estado();
    }
    // The key goes to whichever widget has the focus, not to sel, so the result depends on the
    // focus left by the previous step. Some widget must have it, because focusWidget() returns
    // null otherwise.
    void tecla(int k) { QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(k)); }

    // A card counts as marked only when it is both red and flat. One that turned red but kept its
    // elevation of 20 is reported as unmarked, and expectSoloMarcada then fails on it.
    bool marcada(std::size_t k) {
        const Tarjeta* t = sel->piezas<Tarjeta>("tarjeta").at(k);
        return t->color() == colores_juego::rojo && t->elevacion() == 0;
    }
    // Ninguna tarjeta marcada, todo vacío y "Continuar" gris, plano y muerto.
    void expectNadaMarcado() {
        // The state is read afresh on each call, because a test may have pointed sel at another
        // screen in between. No selection is index -1 and not 0, since 0 is the slot of the first
        // creature.
        auto& e = sel->estado();
        EXPECT_FALSE(e.seleccionado);
        EXPECT_EQ(e.nombreSeleccionado, "");
        EXPECT_EQ(e.indiceSeleccionado, -1);
        EXPECT_TRUE(criatonesElegidos.empty());
        for (const Tarjeta* t : sel->piezas<Tarjeta>("tarjeta")) {
            EXPECT_EQ(t->color(), kBlancoRoto);
            EXPECT_EQ(t->elevacion(), 20);
        }
        EXPECT_EQ(sel->pieza<Tarjeta>("botonContinuar")->color(), colores_juego::gris);
        EXPECT_EQ(sel->pieza<Tarjeta>("botonContinuar")->elevacion(), 0);
        EXPECT_FALSE(sel->pieza<Tarjeta>("botonContinuar")->activa());
        // Refusing the focus is what makes the tabulator pass over the dead button; being inactive
        // is checked separately, on the line before.
        EXPECT_EQ(sel->pieza<Tarjeta>("botonContinuar")->focusPolicy(), Qt::NoFocus);
    }
    // Checks that card k is the marked one in the state, the shared list and the drawing. It holds
    // only before the combat starts: "Continuar" adds the rival to criatonesElegidos, which then
    // has two entries. A failed ASSERT leaves this helper but not the test that called it.
    void expectSoloMarcada(std::size_t k) {
        auto& e = sel->estado();
        EXPECT_TRUE(e.seleccionado);
        // The stored index is signed because it has to hold -1, hence the cast of k.
        EXPECT_EQ(e.indiceSeleccionado, static_cast<std::int64_t>(k));
        EXPECT_EQ(e.nombreSeleccionado, criatones.at(k)->nombre);
        ASSERT_EQ(criatonesElegidos.size(), 1u);
        EXPECT_EQ(criatonesElegidos[0], criatones.at(k));
        // Walks the whole grid and not just card k, so a card left red from an earlier touch fails
        // too, with its number in the message.
        for (std::size_t i = 0; i < sel->piezas<Tarjeta>("tarjeta").size(); ++i)
            EXPECT_EQ(marcada(i), i == k) << "tarjeta " << i;
        EXPECT_EQ(sel->pieza<Tarjeta>("botonContinuar")->color(), colores_juego::verde);
        EXPECT_EQ(sel->pieza<Tarjeta>("botonContinuar")->elevacion(), 15);
        EXPECT_TRUE(sel->pieza<Tarjeta>("botonContinuar")->activa());
    }

    // The screen opened last by abrir(). It is not updated when a test reaches another selection
    // screen through the menu; such a test has to assign it again from the top of the stack.
    VentanaSeleccionarCriaton* sel = nullptr;
};

TEST_F(Seleccion, MuestraLasDieciochoEspeciesEnOrdenConSuIconoYColor) {
    abrir();
    // Both sizes are fatal checks because the loop below indexes the cards and criatones from 0 to
    // 17.
    ASSERT_EQ(sel->piezas<Tarjeta>("tarjeta").size(), 18u);
    ASSERT_EQ(criatones.size(), 18u);
    // Indexed by slot, so the order of the entries is part of the expectation. Slots 9 and 10
    // share an icon and only their colours tell them apart. A QColor built from a plain number
    // ignores alpha, so these colours are opaque.
    const std::vector<std::pair<QString, QColor>> esperados = {
        {"flash_on", QColor(0xFFEB3B)},
        {"water_drop", QColor(0x2196F3)},
        {"local_fire_department", QColor(0xFF9800)},
        {"grass", QColor(0x4CAF50)},
        {"pets", QColor(0x795548)},
        {"landscape", QColor(0x7D7B7B)},
        {"fitness_center", QColor(0x4D1CAF)},
        {"diamond", QColor(0x2C5395)},
        {"psychology", QColor(0xCA7DEC)},
        {"auto_awesome", QColor(0x3760E5)},
        {"auto_awesome", QColor(0xC76194)},
        {"dark_mode", QColor(0x0E0E0E)},
        {"blur_on", QColor(0xBA951B)},
        {"ac_unit", QColor(0x389CD2)},
        {"sports_mma", QColor(0xAFE0E7)},
        {"air", QColor(0x376F3F)},
        {"bug_report", QColor(0x9AC6DC)},
        {"science", QColor(0x7A2A7E)},
    };
    for (std::size_t k = 0; k < 18; ++k) {
        SCOPED_TRACE(k);
        Tarjeta* t = sel->piezas<Tarjeta>("tarjeta")[k];
        EXPECT_EQ(t->findChild<QLabel*>("nombre")->text().toStdString(), criatones[k]->nombre);
        EXPECT_EQ(criatones[k]->tipo, kTipos[k]);
        // The icon name is converted with its explicit length, so the result does not depend on a
        // terminating null.
        EXPECT_EQ(QString::fromLatin1(aspectoDeRanura(k).icono.data(),
                                      static_cast<int>(aspectoDeRanura(k).icono.size())),
                  esperados[k].first);
        EXPECT_EQ(aspectoDeRanura(k).color(), esperados[k].second);
        // Seis por fila, en orden de ranura, separadas 10 entre cuerpos.
        if (k % 6 > 0) {
            const Tarjeta* izq = sel->piezas<Tarjeta>("tarjeta")[k - 1];
            // topRight() is the last pixel inside the rectangle, so the distance between the two
            // edges is one more than the gap. If the left body ends at 199 and this one starts at
            // 210, then 210 - 199 - 1 = 10.
            EXPECT_EQ(t->mapTo(sel, t->cuerpo().topLeft()).x() -
                          izq->mapTo(sel, izq->cuerpo().topRight()).x() - 1,
                      10);
            EXPECT_EQ(t->y(), izq->y());
        }
    }
    // 0.65 tan ancha como alta, y la primera fila 20 por debajo de la barra.
    const QSize c = sel->piezas<Tarjeta>("tarjeta")[0]->cuerpo().size();
    // The cast to double avoids an integer division, which would give 0. The tolerance absorbs the
    // rounding of both sides to whole pixels.
    EXPECT_NEAR(c.width() / double(c.height()), 0.65, 0.01);
    // Measured from the card's body, not from its widget, and converted to the screen's
    // coordinates, so the 70 of the bar and the gap of 20 add up from the top of sel.
    EXPECT_EQ(sel->piezas<Tarjeta>("tarjeta")[0]
                  ->mapTo(sel, sel->piezas<Tarjeta>("tarjeta")[0]->cuerpo().topLeft())
                  .y(),
              70 + 20);
    expectNadaMarcado();
}

// While one card is marked, a touch on any card only clears the mark. Touching 3, 5, 5, 5
// therefore leaves 3 marked, none, 5 marked, none.
TEST_F(Seleccion, UnToqueConUnaMarcadaDesmarcaTodoYHacenFaltaDosParaCambiar) {
    abrir();
    pulsar(sel->piezas<Tarjeta>("tarjeta")[3]);
    expectSoloMarcada(3);
    // Otra tarjeta: no queda ninguna marcada, ni siquiera la tocada.
    pulsar(sel->piezas<Tarjeta>("tarjeta")[5]);
    expectNadaMarcado();
    // "Continuar" muerto: tocarlo no apila nada.
    pulsar(sel->pieza<Tarjeta>("botonContinuar"));
    // The top is still the selection screen, so the touch on the dead button opened no combat; the
    // check that follows shows it did not alter the mark either.
    EXPECT_EQ(pila.cima(), sel);
    expectNadaMarcado();
    // El segundo toque la marca; tocar la marcada la desmarca.
    pulsar(sel->piezas<Tarjeta>("tarjeta")[5]);
    expectSoloMarcada(5);
    pulsar(sel->piezas<Tarjeta>("tarjeta")[5]);
    expectNadaMarcado();
}

// Cada pulsación suena como lo que hace, con el ratón, el teclado o el mando (que llega como
// teclas): marcar o desmarcar una criatura suena a marcar; un botón, a confirmar; la flecha de
// volver, Escape y un clic fuera de un diálogo, a volver; mover el foco, a mover; un botón muerto,
// a nada.
TEST_F(Seleccion, CadaPulsacionSuenaComoLoQueHace) {
    prueba::EfectosGrabados efectos;
    Atajos atajos;
    qApp->installEventFilter(&atajos);
    // Takes the filter off the application when the test ends. It is declared after atajos, and
    // locals are destroyed in reverse order, so atajos still exists when it is removed.
    struct Quitar {
        Atajos& a;
        ~Quitar() { qApp->removeEventFilter(&a); }
    } quitar{atajos};
    abrir();
    // The click is aimed at a point of the window and not handed to the widget, so it reaches
    // whatever is really there, as a player's click would.
    auto clic = [&](QWidget* w) { prueba::clicEn(pila, prueba::centroEnVentana(*w)); };
    // Hides the fixture's tecla and does not press anything yet: it returns a function for the
    // table of steps. The key is captured by value because that function runs later, when the
    // parameter k no longer exists.
    auto tecla = [&](Qt::Key k) { return [this, k] { prueba::teclaEnVentana(pila, k); }; };
    struct Paso {
        const char* que;
        std::function<void()> hacer;
        std::vector<std::string> suena;
    };
    // The steps are cumulative, so their order matters. The second click removes the mark of the
    // first, which is why "Continuar" is dead in the third; Intro unmarks what Espacio marked; and
    // the steps on the menu need the flecha de volver to have uncovered it.
    const std::vector<Paso> pasos = {
        {"clic en una criatura: la marca",
         [&] { clic(sel->piezas<Tarjeta>("tarjeta")[3]); },
         {"marcar"}},
        {"clic en la marcada: la desmarca",
         [&] { clic(sel->piezas<Tarjeta>("tarjeta")[3]); },
         {"marcar"}},
        {"clic en \"Continuar\" muerto", [&] { clic(sel->pieza<Tarjeta>("botonContinuar")); }, {}},
        {"una flecha lleva el foco a la primera", tecla(Qt::Key_Right), {"mover"}},
        {"Espacio en ella: la marca", tecla(Qt::Key_Space), {"marcar"}},
        {"Intro en ella: la desmarca", tecla(Qt::Key_Return), {"marcar"}},
        {"clic en \"Ataques\"", [&] { clic(sel->pieza<Tarjeta>("botonAtaques")); }, {"confirmar"}},
        {"Escape vuelve de la tabla", tecla(Qt::Key_Escape), {"volver"}},
        {"clic en un diálogo: elige",
         [&] {
             auto* d = new MenuEmergente(
                 QStringLiteral("¿Seguro?"), {QStringLiteral("Sí")}, [](std::size_t) {}, sel);
             d->show();
             clic(d->botones().front());
         },
         {"confirmar"}},
        {"clic fuera de un diálogo: lo cierra",
         [&] {
             // QPointer turns null by itself if the dialog is destroyed on closing. The check
             // after the click can then accept both outcomes, already deleted or still there but
             // closed, without touching a dead object.
             QPointer<MenuEmergente> d = new MenuEmergente(
                 QStringLiteral("¿Seguro?"), {QStringLiteral("Sí")}, [](std::size_t) {}, sel);
             d->show();
             prueba::clicEn(pila, QPoint(20, 700));
             EXPECT_TRUE(!d || d->cerrado());
         },
         {"volver"}},
        {"clic en la flecha de volver",
         [&] { clic(sel->pieza<BotonIcono>("botonVolver")); },
         {"volver"}},
        {"clic en \"Música\" del menú: la apaga",
         [&] { clic(menu->pieza<Tarjeta>("botonMusica")); },
         {"marcar"}},
        {"clic en \"Jugar\"", [&] { clic(menu->pieza<Tarjeta>("botonJugar")); }, {"confirmar"}},
    };
    for (const auto& paso : pasos) {
        SCOPED_TRACE(paso.que);
        // Cleared before each step, so a sound belongs to the step that made it, and an empty
        // expected list means that the step was silent.
        efectos.sonados.clear();
        paso.hacer();
        QCoreApplication::processEvents();
        std::vector<std::string> sonados;
        // Keeps the part of the resource between the first slash and the last dot. With
        // "x/marcar.wav" the slash is at 1 and the dot at 8, so 8 - 1 - 1 = 6 characters are taken
        // from position 2: "marcar".
        for (const auto& s : efectos.sonados)
            sonados.push_back(s.recurso.substr(s.recurso.find('/') + 1,
                                               s.recurso.rfind('.') - s.recurso.find('/') - 1));
        EXPECT_EQ(sonados, paso.suena);
    }
    EXPECT_FALSE(menu->estado().musicaActiva);
    // Only the type of the top screen is checked, because sel still holds the earlier screen and
    // not the one "Jugar" has just opened.
    EXPECT_NE(dynamic_cast<VentanaSeleccionarCriaton*>(pila.cima()), nullptr);
}

TEST_F(Seleccion, ContinuarSorteaOtraEspecieYEmpiezaElCombateSinTocarLaMarca) {
    // El sorteo del rival: sale la propia ranura y se repite.
    fijarFabricaAzar([&](std::uint64_t, std::uint64_t flujo) -> std::unique_ptr<FuenteAzar> {
        // Only the selection stream is scripted. Any other stream gets an ordinary seeded
        // generator, so its draws cannot use up the three scripted numbers.
        if (flujo != static_cast<std::uint64_t>(Flujo::seleccion))
            return std::make_unique<AzarSembrado>(7);
        auto g = std::make_unique<prueba::AzarGuionado>();
        // The player has slot 2, so the first two draws hit the player's own species and are
        // discarded; the third gives 5, the rival expected below.
        g->enteros({2, 2, 5});
        return g;
    });
    auto& e = abrir();
    pulsar(sel->piezas<Tarjeta>("tarjeta")[2]);
    pulsar(sel->pieza<Tarjeta>("botonContinuar"));
    auto* combate = qobject_cast<InterfazDeCombate*>(pila.cima());
    ASSERT_NE(combate, nullptr);
    EXPECT_EQ(combate->jugador, criatones[2]);
    EXPECT_EQ(combate->enemigo, criatones[5]);
    EXPECT_FALSE(combate->musicaActiva);
    // The order of the list carries meaning: the player's creature comes first and the drawn rival
    // second.
    ASSERT_EQ(criatonesElegidos.size(), 2u);
    EXPECT_EQ(criatonesElegidos[0], criatones[2]);
    EXPECT_EQ(criatonesElegidos[1], criatones[5]);
    // Starting the combat does not clear the mark: the selection screen underneath keeps its
    // state.
    EXPECT_TRUE(e.seleccionado);
    EXPECT_EQ(e.indiceSeleccionado, 2);
}

TEST_F(Seleccion, ElRivalNuncaEsLaPropiaEspecieYSalenTodasLasQuePuedenTerminar) {
    abrir();
    // A fixed seed makes the whole sequence of draws the same on every run, so this test cannot
    // fail now and then by chance.
    AzarSembrado azar(2024);
    for (std::size_t k = 0; k < 18; ++k) {
        SCOPED_TRACE(k);
        std::set<std::string> rivales;
        // There are at most 17 rivals for a species, so 600 draws average about 35 or more for
        // each. That leaves ample room for every possible one to turn up.
        for (int i = 0; i < 600; ++i) {
            // The list is put back to just the player before each draw, so all the draws start
            // from the same state.
            criatonesElegidos = {criatones[k]};
            const auto rival = sortearRival(static_cast<std::int64_t>(k), azar, azar);
            ASSERT_NE(rival->tipo, criatones[k]->tipo);
            rivales.insert(rival->tipo);
        }
        // The expected set is worked out separately from parejaPuedeTerminar. Comparing whole sets
        // checks both directions: no rival outside the rule appears, and none that it allows is
        // missing.
        std::set<std::string> posibles;
        for (std::size_t r = 0; r < 18; ++r)
            if (r != k && parejaPuedeTerminar(k, r)) posibles.insert(std::string(kTipos[r]));
        EXPECT_EQ(rivales, posibles);
        // A floor of 14 out of the 17 other species. Without it, a rule that ruled out nearly
        // every pair would still satisfy the comparison above.
        EXPECT_GE(posibles.size(), 14u);
    }
    // The list is shared beyond this test, so the last creature put in it by hand is removed.
    criatonesElegidos.clear();
}

// Runs the same checks for both ways out of the screen: true presses the arrow, false presses
// Escape.
class SeleccionVolver : public Seleccion, public ::testing::WithParamInterface<bool> {};

TEST_P(SeleccionVolver, VaciaLasElegidasYDejaElMenuComoEstaba) {
    pulsar(menu->pieza<Tarjeta>("botonMusica")); // música apagada en el menú de debajo
    // The click that switched the music off may have left calls in the recording. Clearing them
    // makes the final check speak only of opening the screen and going back.
    musica.llamadas.clear();
    auto& e = abrir(false);
    pulsar(sel->piezas<Tarjeta>("tarjeta")[7]);
    ASSERT_EQ(criatonesElegidos.size(), 1u);
    if (GetParam()) {
        pulsar(sel->pieza<BotonIcono>("botonVolver"));
    } else {
        // tecla needs a focused widget inside the screen. Card 0 is not the marked one, so Escape
        // is seen to leave and empty the selection from any focused card, not just from card 7.
        sel->piezas<Tarjeta>("tarjeta")[0]->setFocus();
        tecla(Qt::Key_Escape);
    }
    EXPECT_TRUE(criatonesElegidos.empty());
    EXPECT_FALSE(e.seleccionado);
    EXPECT_EQ(e.indiceSeleccionado, -1);
    EXPECT_EQ(pila.cima(), menu);
    EXPECT_EQ(pila.profundidad(), 1);
    EXPECT_FALSE(menu->estado().musicaActiva);
    EXPECT_EQ(menu->pieza<Tarjeta>("botonMusica")->findChild<QLabel*>("icono")->text(),
              "music_off");
    // Going back must not restart the menu's music when it was switched off there.
    EXPECT_TRUE(musica.llamadas.empty());
}

INSTANTIATE_TEST_SUITE_P(FlechaYEscape, SeleccionVolver, ::testing::Bool(),
                         [](const auto& i) { return i.param ? "Flecha" : "Escape"; });

TEST_F(Seleccion, LasTarjetasLeenElNivelGuardadoYTrasReiniciarTodasDicenNivel1) {
    // Written before the screen opens, so the numbers on the cards must have been read from
    // niveles while opening. Card 0 is checked as well, as a slot whose level was not changed.
    niveles[10] = 7;
    niveles[17] = 23;
    abrir();
    EXPECT_EQ(sel->piezas<Tarjeta>("tarjeta")[10]->findChild<QLabel*>("nivel")->text(), "nivel: 7");
    EXPECT_EQ(sel->piezas<Tarjeta>("tarjeta")[17]->findChild<QLabel*>("nivel")->text(),
              "nivel: 23");
    EXPECT_EQ(sel->piezas<Tarjeta>("tarjeta")[0]->findChild<QLabel*>("nivel")->text(), "nivel: 1");
    pulsar(sel->pieza<BotonIcono>("botonVolver"));
    pulsar(menu->pieza<Tarjeta>("botonReiniciar"));
    pulsar(menu->pieza<Tarjeta>("botonJugar"));
    // "Jugar" pushes a new selection screen, so sel is pointed at it; otherwise the loop would
    // read the cards of the one that was left.
    sel = qobject_cast<VentanaSeleccionarCriaton*>(pila.cima());
    ASSERT_NE(sel, nullptr);
    for (std::size_t k = 0; k < 18; ++k) {
        EXPECT_EQ(sel->piezas<Tarjeta>("tarjeta")[k]->findChild<QLabel*>("nivel")->text(),
                  "nivel: 1")
            << k;
        // The reset has to reach the creatures themselves and not only the text on their cards.
        EXPECT_EQ(criatones[k]->nivel, 1);
    }
}

TEST_F(Seleccion, ConLaMusicaApagadaNoSuenaNadaYElFalseLlegaALaTablaYAlCombate) {
    abrir(false);
    pulsar(sel->pieza<Tarjeta>("botonAtaques"));
    auto* tabla = qobject_cast<VentanaTablaAtaques*>(pila.cima());
    ASSERT_NE(tabla, nullptr);
    EXPECT_FALSE(tabla->musicaActiva);
    pulsar(tabla->pieza<BotonIcono>("botonVolver"));
    // The table has to give back the same screen object, since the next clicks go to cards found
    // through sel.
    ASSERT_EQ(pila.cima(), sel);
    pulsar(sel->piezas<Tarjeta>("tarjeta")[0]);
    pulsar(sel->pieza<Tarjeta>("botonContinuar"));
    auto* combate = qobject_cast<InterfazDeCombate*>(pila.cima());
    ASSERT_NE(combate, nullptr);
    EXPECT_FALSE(combate->musicaActiva);
    // Covers the whole route, selection, table, selection again and combat: not a single music
    // call may have been made.
    EXPECT_TRUE(musica.llamadas.empty());
}

TEST_F(Seleccion, ConLaMusicaEncendidaAlAbrirVuelveAEmpezarLaDelMenu) {
    abrir(true);
    EXPECT_EQ(musica.pistas(), std::vector<std::string>{"Musica/Menu.mp3"});
    pulsar(sel->pieza<Tarjeta>("botonAtaques"));
    auto* tabla = qobject_cast<VentanaTablaAtaques*>(pila.cima());
    ASSERT_NE(tabla, nullptr);
    EXPECT_TRUE(tabla->musicaActiva);
    // The recording accumulates: one start from opening the selection and a second from opening
    // the table. The extra parentheses keep the preprocessor from splitting the list at its comma.
    EXPECT_EQ(musica.pistas(), (std::vector<std::string>{"Musica/Menu.mp3", "Musica/Menu.mp3"}));
}

TEST_F(Seleccion, LasFlechasRecorrenLaRejillaYElTabuladorSaltaContinuarMuerto) {
    abrir();
    // On opening, the screen itself holds the focus, so no card is focused and the first arrow has
    // somewhere to be delivered.
    ASSERT_EQ(QApplication::focusWidget(), sel);
    // Sin nada enfocado, una flecha entra en la rejilla por la primera tarjeta.
    tecla(Qt::Key_Right);
    EXPECT_TRUE(sel->piezas<Tarjeta>("tarjeta")[0]->hasFocus());
    // With six cards per row, right and left move by 1 and down and up by 6, without wrapping.
    // From 0 the path is 1, 7, 6, then 6 again at the left edge, 12, then 12 again in the last
    // row, 13 and back up to 7.
    const std::vector<std::pair<int, std::size_t>> pasos = {
        {Qt::Key_Right, 1}, {Qt::Key_Down, 7},  {Qt::Key_Left, 6},   {Qt::Key_Left, 6},
        {Qt::Key_Down, 12}, {Qt::Key_Down, 12}, {Qt::Key_Right, 13}, {Qt::Key_Up, 7},
    };
    for (const auto& [k, destino] : pasos) {
        tecla(k);
        EXPECT_TRUE(sel->piezas<Tarjeta>("tarjeta")[destino]->hasFocus())
            << "tras la tecla " << k << " se esperaba " << destino;
    }
    // Espacio marca; con "Continuar" muerto el tabulador pasa de "Ataques" a las tarjetas.
    tecla(Qt::Key_Space);
    expectSoloMarcada(7);
    tecla(Qt::Key_Space);
    expectNadaMarcado();
    sel->pieza<Tarjeta>("botonAtaques")->setFocus();
    tecla(Qt::Key_Tab);
    EXPECT_TRUE(sel->piezas<Tarjeta>("tarjeta")[0]->hasFocus());
    // Marcada una, desde la fila de arriba se sube a "Continuar" e Intro empieza el combate.
    tecla(Qt::Key_Return);
    expectSoloMarcada(0);
    tecla(Qt::Key_Up);
    EXPECT_TRUE(sel->pieza<Tarjeta>("botonContinuar")->hasFocus());
    // En la barra, izquierda y derecha recorren sus botones sin salirse.
    tecla(Qt::Key_Right);
    EXPECT_TRUE(sel->pieza<Tarjeta>("botonContinuar")->hasFocus());
    tecla(Qt::Key_Left);
    EXPECT_TRUE(sel->pieza<Tarjeta>("botonAtaques")->hasFocus());
    tecla(Qt::Key_Left);
    EXPECT_TRUE(sel->pieza<Tarjeta>("botonRival")->hasFocus());
    // From left to right the bar holds volver, rival, ataques and continuar. The first of these
    // two presses reaches the arrow and the second stays on it, which is why three presses to the
    // right are enough to return to "Continuar".
    tecla(Qt::Key_Left);
    tecla(Qt::Key_Left);
    EXPECT_TRUE(sel->pieza<BotonIcono>("botonVolver")->hasFocus());
    tecla(Qt::Key_Right);
    tecla(Qt::Key_Right);
    tecla(Qt::Key_Right);
    EXPECT_TRUE(sel->pieza<Tarjeta>("botonContinuar")->hasFocus());
    tecla(Qt::Key_Return);
    EXPECT_NE(qobject_cast<InterfazDeCombate*>(pila.cima()), nullptr);
}

TEST_F(Seleccion, AlVolverDeLaTablaElFocoSigueDondeEstaba) {
    abrir();
    sel->pieza<Tarjeta>("botonAtaques")->setFocus();
    tecla(Qt::Key_Return);
    auto* tabla = qobject_cast<VentanaTablaAtaques*>(pila.cima());
    ASSERT_NE(tabla, nullptr);
    // Lets the table finish opening and take the focus, since the next key goes to whichever
    // widget has it.
    QCoreApplication::processEvents();
    tecla(Qt::Key_Escape);
    ASSERT_EQ(pila.cima(), sel);
    EXPECT_TRUE(sel->pieza<Tarjeta>("botonAtaques")->hasFocus());
}

// Píxeles del anillo de foco (discontinuo, oscuro) en el borde de arriba del cuerpo de una
// tarjeta, tal como se ven en la ventana.
int pixelesDeAnillo(const QImage& img, const Tarjeta& t) {
    // Samples a single row, one pixel below the top edge, and leaves out 16 pixels at each end to
    // avoid the corners. The ring is dashed, so callers ask for more than 20 matching pixels and
    // not for a full row.
    const QRect c = t.cuerpo();
    return prueba::pixelesEnFila(img, t, c.top() + 1, c.left() + 16, c.right() - 16,
                                 colores_juego::textoOscuro, 40);
}

TEST_F(Seleccion, ElAnilloDeFocoSoloSeVeAlNavegarConElTeclado) {
    abrir();
    // Con el ratón: la tarjeta pulsada se marca y no enseña anillo, ni ninguna otra.
    pulsar(sel->piezas<Tarjeta>("tarjeta")[3]);
    expectSoloMarcada(3);
    // Card 3 does have the focus here, so the missing ring cannot be explained by missing focus:
    // it depends on how the focus arrived.
    ASSERT_TRUE(sel->piezas<Tarjeta>("tarjeta")[3]->hasFocus());
    // An image is a snapshot of the window, so it has to be taken again after each action whose
    // drawing is checked.
    QImage img = prueba::pixelesVentana(pila);
    for (std::size_t k = 0; k < sel->piezas<Tarjeta>("tarjeta").size(); ++k)
        EXPECT_EQ(pixelesDeAnillo(img, *sel->piezas<Tarjeta>("tarjeta")[k]), 0) << "tarjeta " << k;
    EXPECT_EQ(pixelesDeAnillo(img, *sel->pieza<Tarjeta>("botonContinuar")), 0);
    // Una flecha mueve el foco y el anillo se ve en la nueva.
    tecla(Qt::Key_Right);
    // The arrow starts from card 3, the one clicked, so a click sets the starting point for the
    // keyboard even though it shows no ring.
    ASSERT_TRUE(sel->piezas<Tarjeta>("tarjeta")[4]->hasFocus());
    img = prueba::pixelesVentana(pila);
    EXPECT_GT(pixelesDeAnillo(img, *sel->piezas<Tarjeta>("tarjeta")[4]), 20);
    EXPECT_EQ(pixelesDeAnillo(img, *sel->piezas<Tarjeta>("tarjeta")[3]), 0);
    // Otro clic, en la que ya tenía el foco: el anillo se va.
    pulsar(sel->piezas<Tarjeta>("tarjeta")[4]);
    expectNadaMarcado();
    img = prueba::pixelesVentana(pila);
    EXPECT_EQ(pixelesDeAnillo(img, *sel->piezas<Tarjeta>("tarjeta")[4]), 0);
    // Tab también lo enseña.
    tecla(Qt::Key_Tab);
    img = prueba::pixelesVentana(pila);
    EXPECT_GT(pixelesDeAnillo(img, *sel->piezas<Tarjeta>("tarjeta")[5]), 20);
}

TEST_F(Seleccion, UnNivelEnormeConservaElPrefijoYSoloRecortaElNumero) {
    // The largest 64-bit value, 9223372036854775807, has 19 digits and has to be shortened; the
    // 123 in the next slot is the control that must appear whole.
    niveles[4] = std::numeric_limits<std::int64_t>::max();
    niveles[5] = 123;
    abrir();
    const QImage img = prueba::pixelesVentana(pila);
    for (std::size_t k : {std::size_t{4}, std::size_t{5}}) {
        SCOPED_TRACE(k);
        const Tarjeta* t = sel->piezas<Tarjeta>("tarjeta")[k];
        const QLabel* etiqueta = t->findChild<QLabel*>("nivel");
        ASSERT_NE(etiqueta, nullptr);
        const QString texto = etiqueta->text();
        EXPECT_TRUE(texto.startsWith("nivel: ")) << texto.toStdString();
        // Lo que se ve cabe en la tarjeta: el texto no toca los bordes de su línea, que es
        // donde Qt lo cortaría.
        const QRect linea = prueba::enVentana(*etiqueta, etiqueta->rect());
        // The limits start crossed, each just past the opposite edge. If no dark pixel is found
        // they stay that way, and the check after the loop fails instead of measuring an empty
        // line.
        int izquierda = linea.right() + 1, derecha = linea.left() - 1;
        for (int y = linea.top(); y <= linea.bottom(); ++y)
            for (int x = linea.left(); x <= linea.right(); ++x)
                if (prueba::parecido(img.pixelColor(x, y), colores_juego::textoOscuro, 40)) {
                    izquierda = std::min(izquierda, x);
                    derecha = std::max(derecha, x);
                }
        ASSERT_LE(izquierda, derecha) << "sin texto a la vista";
        // Strict comparisons: the two outermost columns on each side must be free of text.
        EXPECT_GT(izquierda, linea.left() + 1);
        EXPECT_LT(derecha, linea.right() - 1);
        // Centrado: lo mismo a cada lado.
        EXPECT_NEAR(izquierda - linea.left(), linea.right() - derecha, 3);
    }
    // Lo escrito: el prefijo entero y el principio del número con "…" si no cabe entero.
    const QString enorme = sel->piezas<Tarjeta>("tarjeta")[4]->findChild<QLabel*>("nivel")->text();
    // The number begins with 92, so at least two of its digits must survive the cut, and the
    // ellipsis replaces the end of the number, never the prefix.
    EXPECT_TRUE(enorme.startsWith("nivel: 92")) << enorme.toStdString();
    EXPECT_TRUE(enorme.endsWith(QChar(0x2026))) << enorme.toStdString();
    EXPECT_EQ(sel->piezas<Tarjeta>("tarjeta")[5]->findChild<QLabel*>("nivel")->text(),
              "nivel: 123");
}

} // namespace
} // namespace criaton
