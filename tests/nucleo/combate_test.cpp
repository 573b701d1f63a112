// Motor de combate sobre reloj virtual y sorteos dictados: orden de turno, tiempos exactos de
// cada mensaje, estados y su duración, curación, guardia de turno y fin del combate.

#include "controllador/combate.h"
#include "modelo/ataques.h"
#include "modelo/pociones.h"
#include "plataforma/relojAcelerable.h"
#include "plataforma/relojVirtual.h"
#include "soporte/azarGuionado.h"
#include "soporte/musicaGrabada.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace criaton {
namespace {

using Ops = std::vector<std::pair<std::int64_t, std::string>>; // (instante, operación)

// Builds a move for these tests. At multiplier 1 the power is the damage dealt: 40 takes a life of
// 200 to 160. With no effect or probability given, a turn with two such moves takes one integer
// from the script and no reals.
Ataque mov(std::string nombre, std::string tipo, std::int64_t potencia, std::int64_t prioridad = 0,
           std::optional<std::string> efecto = std::nullopt,
           std::optional<double> prob = std::nullopt) {
    return Ataque("prueba", std::move(nombre), std::move(tipo), potencia, prioridad, "Fisico",
                  std::move(efecto), prob);
}

// Stands in for the navigation and records each final screen together with the instant at which it
// was requested, so a test can check both the outcome and the delay before it.
class PilaFalsa final : public NavegacionCombate {
  public:
    struct Puesta {
        std::shared_ptr<Criaton> jugador;
        bool musicaActiva;
        bool victoria;
        std::int64_t t;
    };
    // Keeps a reference, so the clock must outlive this object. The fixture declares reloj before
    // pila for that reason.
    explicit PilaFalsa(const Reloj& r) : reloj_(r) {}
    std::vector<Puesta> puestas;
    void mostrarFinDeCombate(std::shared_ptr<Criaton> j, bool m, bool v) override {
        puestas.push_back({std::move(j), m, v, reloj_.ahoraMs()});
    }

  private:
    const Reloj& reloj_;
};

// Shared setup: tests change lives, types, speeds or moves first, then call controlador(), script
// the draws, launch a turn and drain the clock. Members are declared so that the clock exists
// before the narration and the navigation that point to it.
class Combate : public ::testing::Test {
  protected:
    // "Normal" contra "Agua" y al revés: multiplicador 1.
    Ataque golpe = mov("Golpe", "Normal", 40);
    Ataque golpeRival = mov("Zarpazo", "Normal", 30);

    RelojVirtual reloj;
    NarracionRegistrada narracion{&reloj};
    PilaFalsa pila{reloj};
    // Not owned: it points into the generator held by the controller, so it is valid only while
    // that controller lives. Each new controller needs its script filled again through this
    // pointer.
    prueba::AzarGuionado* azar = nullptr;
    std::shared_ptr<Criaton> jugador;
    std::shared_ptr<Criaton> enemigo;
    std::unique_ptr<CombateController> c;
    // Messages of exceptions that escape launched sequences. They do not reach the test body, so
    // they are gathered here and make the test fail in TearDown; this is how an unscripted draw
    // shows up.
    std::vector<std::string> errores;

    void SetUp() override {
        Ambito::fijarInformeError([this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                errores.push_back(ex.what());
            }
        });
        // Speeds 10 and 5 with equal priority make the player act first unless a test changes
        // them. The four slots hold the same move, so the drawn index does not alter the result in
        // tests that keep these moves.
        jugador = criatura("Lumo", "Normal", 200, 10, {&golpe, &golpe, &golpe, &golpe});
        enemigo =
            criatura("Rano", "Agua", 200, 5, {&golpeRival, &golpeRival, &golpeRival, &golpeRival});
    }
    void TearDown() override {
        // The controller goes first, so that its sequences end while the error handler is still
        // installed. The handler captures this fixture and has to be removed before the fixture
        // dies.
        c.reset();
        Ambito::fijarInformeError(nullptr);
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty vector.
        EXPECT_TRUE(errores.empty()) << errores.front();
    }

    static std::shared_ptr<Criaton> criatura(std::string nombre, std::string tipo, double vida,
                                             double velocidad, std::vector<const Ataque*> ataques) {
        prueba::AzarGuionado a;
        // Draws handed to the constructor. Life and speed are overwritten below, so those two
        // figures do not depend on what it drew.
        a.enteros({0}).reales({0.0});
        auto cr = std::make_shared<Criaton>(std::move(ataques), 1, std::move(nombre), "", "",
                                            std::move(tipo), a);
        cr->vida = vida;
        cr->velocidad = velocidad;
        return cr;
    }

    // Crea el controlador (con las vidas de ese momento como máximos).
    CombateController& controlador(bool musica = false) {
        auto a = std::make_unique<prueba::AzarGuionado>();
        // The raw pointer must be taken before the move below, which leaves the local unique_ptr
        // empty.
        azar = a.get();
        c = std::make_unique<CombateController>(jugador, enemigo, musica, narracion, reloj,
                                                std::move(a));
        return *c;
    }

    // Launching runs the turn at once up to its first pause: the guard is already set and the
    // first message already narrated when this returns, without moving the clock. What follows
    // needs the clock to advance.
    void atacar(const Ataque& a) { c->lanzar(c->atacarJugador(a, pila)); }
    // Same path for an item. Its effect lands before the first pause, so a test can read the new
    // life right after the call.
    void usar(Item& item) { c->lanzar(c->usarObjeto(pila, item)); }

    // Passing the number of entries seen so far gives just the operations of a later turn. Times
    // remain absolute; they are not made relative to that turn.
    Ops ops(std::size_t desde = 0) const {
        Ops v;
        for (std::size_t i = desde; i < narracion.entradas.size(); ++i)
            v.emplace_back(narracion.entradas[i].t, narracion.entradas[i].operacion);
        return v;
    }
    // Counts announced attacks by the start of the text, since rfind with position 0 matches only
    // a prefix. An action lost to sleep or paralysis announces no attack and so does not count.
    int ataquesDe(const Criaton& cr, std::size_t desde) const {
        int n = 0;
        const std::string prefijo = cr.nombre + " usa ";
        for (std::size_t i = desde; i < narracion.entradas.size(); ++i)
            if (narracion.entradas[i].texto.rfind(prefijo, 0) == 0) ++n;
        return n;
    }
};

TEST_F(Combate, LaPresentacionNombraAAmbosConPausasDeDosSegundos) {
    controlador();
    // The presentation is launched without any scripted draw, so it must not ask for one.
    c->lanzar(c->iniciarCombate());
    reloj.agotar();
    EXPECT_EQ(ops(), (Ops{{0, "mostrarInformacionCriaton"},
                          {2000, "mostrarInformacionCriaton"},
                          {4000, "mostrarSiguienteTurno"}}));
    EXPECT_EQ(narracion.entradas[0].texto, "Lumo entra en batalla");
    EXPECT_EQ(narracion.entradas[1].texto, "Rano entra en batalla");
    EXPECT_FALSE(c->ocupado); // la presentación no toca la guardia
}

TEST_F(Combate, UnTurnoNeutroDuraCatorceSegundosConCadaMensajeEnSuInstante) {
    controlador();
    // The single draw of a plain turn: the index of the rival's move. The final check that the
    // script is used up proves that it was taken.
    azar->enteros({2});
    atacar(golpe);
    EXPECT_TRUE(c->ocupado);
    // Stops one millisecond short of the end, so the guard is shown to drop at exactly 14000. Each
    // action takes 2 s from announcement to damage and 4 s after it, with 2 s more between
    // actions: 6 + 2 + 6 = 14.
    reloj.avanzar(13'999);
    EXPECT_TRUE(c->ocupado);
    reloj.avanzar(1);
    EXPECT_FALSE(c->ocupado);
    EXPECT_EQ(ops(), (Ops{{0, "mostrarAtaque"},
                          {2000, "mostrarDanio"},
                          {8000, "mostrarAtaque"},
                          {10000, "mostrarDanio"},
                          {14000, "mostrarSiguienteTurno"}}));
    EXPECT_EQ(narracion.entradas[0].texto, "Lumo usa Golpe!");
    EXPECT_EQ(narracion.entradas[1].texto, " Causó 40.0 de daño.");
    EXPECT_EQ(narracion.entradas[2].texto, "Rano usa Zarpazo!");
    EXPECT_DOUBLE_EQ(enemigo->vida, 160);
    EXPECT_DOUBLE_EQ(jugador->vida, 170);
    EXPECT_TRUE(azar->agotado());
    // Nothing may stay scheduled after the turn, or it would fire in the middle of a later one.
    EXPECT_EQ(reloj.pendientes(), 0u);
}

// Avance rápido: el controlador corre sobre un reloj acelerable y la narración se fecha con el
// reloj de debajo, el tiempo de verdad. Cada caso cambia el factor en instantes de verdad.
TEST_F(Combate, ElAvanceRapidoAcortaCadaPausaACuartoYSoltarloVuelveAlRitmoAlInstante) {
    struct Caso {
        const char* nombre;
        // Must be in ascending order: the loop advances the clock by the difference from the
        // current instant, which would otherwise be negative.
        std::vector<std::pair<std::int64_t, int>> cambios; // (instante de verdad, factor)
        Ops esperado;
    };
    // Expected times follow from the combat time still left at each change. Released at 1000: 4000
    // ms of combat have passed, the second attack is due at 8000, so 4000 remain at normal pace
    // and it falls at 5000. Pressed at 1000: the 1000 left of the first pause take 250, giving
    // 1250; the next 6000 take 1500, giving 2750.
    const std::vector<Caso> casos = {
        {"sin tocar",
         {},
         {{0, "mostrarAtaque"},
          {2000, "mostrarDanio"},
          {8000, "mostrarAtaque"},
          {10000, "mostrarDanio"},
          {14000, "mostrarSiguienteTurno"}}},
        {"todo el turno ×4",
         {{0, 4}},
         {{0, "mostrarAtaque"},
          {500, "mostrarDanio"},
          {2000, "mostrarAtaque"},
          {2500, "mostrarDanio"},
          {3500, "mostrarSiguienteTurno"}}},
        // ×4 hasta el segundo 1 de verdad (4 s del combate); lo que falta, a ritmo normal.
        {"se suelta a mitad de pausa",
         {{0, 4}, {1000, 1}},
         {{0, "mostrarAtaque"},
          {500, "mostrarDanio"},
          {5000, "mostrarAtaque"},
          {7000, "mostrarDanio"},
          {11000, "mostrarSiguienteTurno"}}},
        // Normal hasta el segundo 1; después ×4 lo que queda de la primera pausa y el resto.
        {"se aprieta a mitad de pausa",
         {{1000, 4}},
         {{0, "mostrarAtaque"},
          {1250, "mostrarDanio"},
          {2750, "mostrarAtaque"},
          {3250, "mostrarDanio"},
          {4250, "mostrarSiguienteTurno"}}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The fixture is shared by all the cases of the loop, so clock, narration and lives return
        // to their starting point. Lives are restored before the controller is built because it
        // takes them as healing limits.
        reloj.reiniciar();
        narracion.entradas.clear();
        enemigo->vida = jugador->vida = 200;
        // Lives for one iteration only, and the controller runs on it. That is why the controller
        // is destroyed explicitly at the end of the loop body, before this clock goes away.
        RelojAcelerable rapido(reloj);
        auto a = std::make_unique<prueba::AzarGuionado>();
        a->enteros({2});
        azar = a.get();
        c = std::make_unique<CombateController>(jugador, enemigo, false, narracion, rapido,
                                                std::move(a));
        // The turn starts before any factor is applied, even in the case that changes it at
        // instant 0. The first pause is therefore already pending and must shrink from 2000 to
        // 500, which shows that a change also affects pauses under way.
        atacar(golpe);
        for (const auto& [t, factor] : caso.cambios) {
            reloj.avanzar(t - reloj.ahoraMs());
            rapido.fijarFactor(factor);
        }
        reloj.agotar();
        EXPECT_EQ(ops(), caso.esperado);
        // Los mismos mensajes y los mismos sorteos que a ritmo normal.
        EXPECT_EQ(narracion.entradas[1].texto, " Causó 40.0 de daño.");
        EXPECT_DOUBLE_EQ(jugador->vida, 170);
        EXPECT_TRUE(azar->agotado());
        EXPECT_FALSE(c->ocupado);
        c.reset();
    }
}

TEST_F(Combate, UnKoEnLaPrimeraAccionAcabaALosCuatroSegundosYLaPantallaFinalDosDespues) {
    // 250 against a life of 200 would leave −50, which lets the test check that life is held at
    // zero.
    Ataque fuerte = mov("Mazazo", "Normal", 250);
    controlador();
    // The rival's move is scripted although it will not act: turn order depends on its priority,
    // so it is chosen before the first action.
    azar->enteros({0});
    atacar(fuerte);
    reloj.agotar();
    EXPECT_EQ(ops(), (Ops{{0, "mostrarAtaque"}, {2000, "mostrarDanio"}, {4000, "mostrarDesmayo"}}));
    EXPECT_EQ(narracion.entradas.back().texto, "Rano se ha debilitado.");
    ASSERT_EQ(pila.puestas.size(), 1u);
    // The faint is narrated at 4000 and the screen follows after 2000 more.
    EXPECT_EQ(pila.puestas[0].t, 6000);
    EXPECT_TRUE(pila.puestas[0].victoria);
    EXPECT_EQ(pila.puestas[0].jugador, jugador);
    EXPECT_EQ(enemigo->vida, 0.0); // no −50
    // The guard stays set after the end, unlike after a normal turn, and this keeps later choices
    // from starting anything.
    EXPECT_TRUE(c->ocupado);
    EXPECT_TRUE(c->finalizado());
}

TEST_F(Combate, LasEfectividadesAnadenSuMensajeYDosSegundos) {
    Ataque doble = mov("Chorro", "Agua", 20);   // Agua contra Fuego: 2
    Ataque mitad = mov("Brasa", "Fuego", 30);   // Fuego contra Agua: 0.5
    Ataque nulo = mov("Arrullo", "Normal", 50); // Normal contra Fantasma: 0
    // Types are crossed so that one turn covers both cases: Agua on Fuego gives 20 × 2 = 40, and
    // Fuego on Agua gives 30 × 0.5 = 15. Each extra message adds 2 s, so the turn lasts 14 + 2 + 2
    // = 18 s.
    enemigo->tipo = "Fuego";
    jugador->tipo = "Agua";
    enemigo->ataques = {&mitad, &mitad, &mitad, &mitad};
    controlador();
    azar->enteros({0});
    atacar(doble);
    reloj.agotar();
    EXPECT_EQ(ops(), (Ops{{0, "mostrarAtaque"},
                          {2000, "mostrarSuperEfectivo"},
                          {4000, "mostrarDanio"},
                          {10000, "mostrarAtaque"},
                          {12000, "mostrarPocoEfectivo"},
                          {14000, "mostrarDanio"},
                          {18000, "mostrarSiguienteTurno"}}));
    EXPECT_EQ(narracion.entradas[5].texto, " Causó 15.0 de daño.");
    EXPECT_DOUBLE_EQ(jugador->vida, 185);

    // Marks where the second turn begins: n is its announcement, n + 1 the effectiveness and n + 2
    // the damage. Multiplier zero still narrates a damage of 0.0 and does not skip the message.
    const auto n = narracion.entradas.size();
    enemigo->tipo = "Fantasma";
    azar->enteros({0});
    atacar(nulo);
    reloj.agotar();
    EXPECT_EQ(narracion.entradas[n + 1].operacion, "mostrarNadaEfectivo");
    EXPECT_EQ(narracion.entradas[n + 2].texto, " Causó 0.0 de daño.");
}

// One ordering case: priorities decide first, and speeds matter only when the priorities are
// equal.
struct Orden {
    const char* nombre;
    std::int64_t prioridadJugador, prioridadRival;
    double velocidadJugador, velocidadRival;
    bool jugadorPrimero;
};

class OrdenDeTurno : public Combate, public ::testing::WithParamInterface<Orden> {};

TEST_P(OrdenDeTurno, PrioridadYDespuesVelocidadConEmpateParaElJugador) {
    const auto& o = GetParam();
    Ataque delJugador = mov("Golpe", "Normal", 10, o.prioridadJugador);
    Ataque delRival = mov("Zarpazo", "Normal", 10, o.prioridadRival);
    // The prioritised move sits in slot 2 alone and the script draws 2. A wrong index would pick a
    // move of priority 0 and break the case in which the rival wins by priority.
    enemigo->ataques = {&golpeRival, &golpeRival, &delRival, &golpeRival};
    jugador->velocidad = o.velocidadJugador;
    enemigo->velocidad = o.velocidadRival;
    controlador();
    azar->enteros({2});
    atacar(delJugador);
    reloj.agotar();
    ASSERT_GE(narracion.entradas.size(), 1u);
    // The first narrated text is enough to know who opened the turn, since these moves have no
    // effect that would narrate something before the attack.
    EXPECT_EQ(narracion.entradas[0].texto,
              o.jugadorPrimero ? "Lumo usa Golpe!" : "Rano usa Zarpazo!");
}

// The table covers a speed tie, a difference of half a point, priority against a much higher speed
// on both sides, and equal non-zero priorities, which fall back to speed with the tie again going
// to the player.
INSTANTIATE_TEST_SUITE_P(
    Combate, OrdenDeTurno,
    ::testing::Values(Orden{"EmpateDeVelocidad", 0, 0, 7, 7, true},
                      Orden{"RivalMasRapido", 0, 0, 7, 7.5, false},
                      Orden{"JugadorMasRapido", 0, 0, 8, 7, true},
                      Orden{"PrioridadDelJugadorAunqueMasLento", 1, 0, 1, 9, true},
                      Orden{"PrioridadDelRivalAunqueMasLento", 0, 1, 9, 1, false},
                      Orden{"AmbosConPrioridadGanaElRapido", 1, 1, 1, 9, false},
                      Orden{"AmbosConPrioridadEmpate", 1, 1, 4, 4, true}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Combate, LaVelocidadSeComparaUnaVezAunqueCambieEnLaPrimeraAccion) {
    // El jugador, más rápido, baja la velocidad del rival… y la suya no cambia; el rival
    // sube la suya por encima durante su acción: el turno no se reordena.
    Ataque lento = mov("Lodo", "Normal", 10, 0, "velocidadEnemigo", 1.0);
    // A rise in own speed takes no real before the attack, whereas lowering the rival's does.
    // Three reals are therefore used: 0.99 for the reduction, which passes because it does not
    // exceed 1.0, and one after the damage of each action.
    Ataque acelera = mov("Carrera", "Normal", 10, 0, "velocidadPropia", 1.0);
    enemigo->ataques = {&acelera, &acelera, &acelera, &acelera};
    jugador->velocidad = 5;
    enemigo->velocidad = 4.9;
    controlador();
    // Los efectos de velocidad con probabilidad sortean otra vez tras el daño, sin efecto.
    azar->enteros({1}).reales({0.99, 0.5, 0.5});
    atacar(lento);
    reloj.agotar();
    EXPECT_EQ(ops(), (Ops{{0, "mostrarCambioVelocidadEnemigo"},
                          {2000, "mostrarAtaque"},
                          {4000, "mostrarDanio"},
                          {10000, "mostrarCambioVelocidadPropia"},
                          {12000, "mostrarAtaque"},
                          {14000, "mostrarDanio"},
                          {18000, "mostrarSiguienteTurno"}}));
    EXPECT_TRUE(azar->agotado());
    EXPECT_EQ(narracion.entradas[0].texto, "La velocidad de Rano enemigo ha disminuido 10%.");
    // The changes multiply in order: 4.9 drops to 4.41 and then rises to 4.851. Adding the
    // percentages would give 4.9 again.
    EXPECT_DOUBLE_EQ(enemigo->velocidad, 4.9 * 0.9 * 1.1);
}

TEST_F(Combate, UnaEleccionDuranteUnTurnoSeIgnora) {
    PocionQuitarQuem cura;
    controlador();
    // One draw for two attack attempts. If the second were accepted, it would ask for another
    // integer and the error would surface in TearDown.
    azar->enteros({0});
    atacar(golpe);
    // At 3000 the first action is in the pause after its damage, so the guard is set. Both the
    // attack and the item have to be dropped, not queued: the last entry stays at 14000.
    reloj.avanzar(3000);
    atacar(golpe); // sin sorteo: el guion no tiene más
    usar(cura);
    reloj.agotar();
    EXPECT_EQ(ataquesDe(*jugador, 0), 1);
    EXPECT_EQ(narracion.entradas.back().t, 14000);
    EXPECT_FALSE(c->ocupado);
}

TEST_F(Combate, UnaEleccionDuranteLaPresentacionEmpiezaElTurnoEnElActo) {
    controlador();
    // The presentation does not take the guard, so the attack launched at 1000 runs alongside it.
    // The two sequences interleave: the turn keeps its own rhythm shifted by 1000, and the
    // next-turn notice at 4000 belongs to the presentation.
    c->lanzar(c->iniciarCombate());
    azar->enteros({0});
    reloj.avanzar(1000);
    atacar(golpe);
    reloj.agotar();
    EXPECT_EQ(ops(), (Ops{{0, "mostrarInformacionCriaton"},
                          {1000, "mostrarAtaque"},
                          {2000, "mostrarInformacionCriaton"},
                          {3000, "mostrarDanio"},
                          {4000, "mostrarSiguienteTurno"},
                          {9000, "mostrarAtaque"},
                          {11000, "mostrarDanio"},
                          {15000, "mostrarSiguienteTurno"}}));
}

// --- Turnos de objeto ---------------------------------------------------------------------

struct EstadoRival {
    const char* nombre;
    // Each case sets exactly one of the two, to show that both states immobilise the rival in the
    // same way.
    bool congelado, dormido;
};

class ObjetoContraRivalInmovil : public Combate,
                                 public ::testing::WithParamInterface<EstadoRival> {};

TEST_P(ObjetoContraRivalInmovil, ElRivalNoSorteaNiActuaYElTurnoDuraDosSegundos) {
    Ataque acelera = mov("Carrera", "Normal", 10, 0, "velocidadPropia", 1.0);
    enemigo->ataques = {&acelera, &acelera, &acelera, &acelera};
    // The flags are written directly, without the methods that apply a state, so the turn counter
    // also has to be set by hand.
    enemigo->congelado = GetParam().congelado;
    enemigo->dormido = GetParam().dormido;
    enemigo->turnosEstado = 3;
    jugador->vida = 150;
    controlador();
    Pocion pocion(160);
    usar(pocion); // el guion está vacío: cualquier sorteo fallaría
    // Checked before the clock moves: healing is immediate. Life goes from 150 to 160, the figure
    // given to the potion, and not to the sum of both.
    EXPECT_DOUBLE_EQ(jugador->vida, 160);
    reloj.agotar();
    EXPECT_EQ(ops(), (Ops{{0, "mostrarObjetoUsado"},
                          {0, "mostrarSiguienteTurno"},
                          {2000, "mostrarSiguienteTurno"}}));
    EXPECT_EQ(narracion.entradas[0].texto, "Lumo recuperó salud.");
    EXPECT_DOUBLE_EQ(enemigo->velocidad, 5); // ni el efecto de velocidad
    // An item turn also uses up one turn of the state, 3 to 2, even though the rival did nothing.
    EXPECT_EQ(enemigo->turnosEstado, 2);
    EXPECT_FALSE(c->ocupado);
}

INSTANTIATE_TEST_SUITE_P(Combate, ObjetoContraRivalInmovil,
                         ::testing::Values(EstadoRival{"Congelado", true, false},
                                           EstadoRival{"Dormido", false, true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Contrast with the item turn: here the move is drawn and its own-speed effect is applied although
// the rival is frozen, raising 5 to 5.5. Only the attack is lost, so the turn ends 2 s after the
// speed message, at 10000.
TEST_F(Combate, EnUnTurnoDeMovimientoElRivalCongeladoSubeSuVelocidadYNoActua) {
    Ataque acelera = mov("Carrera", "Normal", 10, 0, "velocidadPropia", 1.0);
    enemigo->ataques = {&acelera, &acelera, &acelera, &acelera};
    enemigo->aplicarCongelacion();
    enemigo->turnosEstado = 3;
    controlador();
    azar->enteros({3});
    atacar(golpe);
    reloj.agotar();
    EXPECT_EQ(ops(), (Ops{{0, "mostrarAtaque"},
                          {2000, "mostrarDanio"},
                          {8000, "mostrarCambioVelocidadPropia"},
                          {10000, "mostrarSiguienteTurno"}}));
    EXPECT_DOUBLE_EQ(enemigo->velocidad, 5.5);
    EXPECT_DOUBLE_EQ(jugador->vida, 200);
}

TEST_F(Combate, UnTurnoDeObjetoConRivalActivoSorteaSuMovimientoTrasLaPausa) {
    controlador();
    // The player is not asleep, and the item is still accepted and narrates its usual message.
    PocionDespertar despertar;
    // One integer for the rival's move. The rival then plays a normal 6 s action after the 2 s
    // item pause, which ends the turn at 8000.
    azar->enteros({1});
    usar(despertar);
    reloj.agotar();
    EXPECT_EQ(ops(), (Ops{{0, "mostrarObjetoUsado"},
                          {0, "mostrarSiguienteTurno"},
                          {2000, "mostrarAtaque"},
                          {4000, "mostrarDanio"},
                          {8000, "mostrarSiguienteTurno"}}));
    EXPECT_EQ(narracion.entradas[0].texto, "Lumo despertó.");
}

// --- Estados ----------------------------------------------------------------------------

struct Duracion {
    const char* nombre;
    bool jugadorMasRapido;
    // Attacks announced by the rival in each of the four turns, the first being the one in which
    // it falls asleep.
    std::vector<int> accionesDelDormido; // por turno, desde el turno T
};

// Sleep starts with a counter of 3 and loses one at the end of each turn, including the one in
// which it was applied: 2, 1, 0. The rival can act again in the fourth turn, whether or not it had
// already acted in the first.
class DuracionDelSuenio : public Combate, public ::testing::WithParamInterface<Duracion> {};

TEST_P(DuracionDelSuenio, DormidoEnElTurnoTVuelveAActuarDesdeTMasTres) {
    Ataque nana = mov("Nana", "Normal", 0, 0, "sueño", 1.0);
    // Against the rival's speed of 5, 10 puts it to sleep before it acts and 1 after it has acted.
    jugador->velocidad = GetParam().jugadorMasRapido ? 10 : 1;
    controlador();
    const std::vector<const Ataque*> eleccion = {&nana, &golpe, &golpe, &golpe};
    std::vector<int> acciones;
    for (const Ataque* a : eleccion) {
        const auto desde = narracion.entradas.size();
        // One integer per turn, also while the rival sleeps: in move turns its choice is drawn
        // anyway. The final check on the script would fail if the sleeping turns skipped it.
        azar->enteros({0});
        if (a == &nana) azar->reales({0.999}); // 0.999 ≤ 1.0: siempre duerme
        atacar(*a);
        reloj.agotar();
        acciones.push_back(ataquesDe(*enemigo, desde));
        if (a == &nana) {
            EXPECT_TRUE(enemigo->dormido);
            EXPECT_EQ(enemigo->turnosEstado, 2); // 3, menos el final de este turno
        }
    }
    EXPECT_EQ(acciones, GetParam().accionesDelDormido);
    EXPECT_FALSE(enemigo->dormido);
    EXPECT_EQ(enemigo->turnosEstado, 0);
    EXPECT_TRUE(azar->agotado());
}

INSTANTIATE_TEST_SUITE_P(Combate, DuracionDelSuenio,
                         ::testing::Values(Duracion{"AntesDeQueActue", true, {0, 0, 0, 1}},
                                           Duracion{"DespuesDeActuar", false, {1, 0, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Combate, AlDespertarSeAvisaAlFinalDelTurnoTrasElDanioDeQuemadura) {
    jugador->aplicarQuemadura();
    enemigo->aplicarSuenio();
    // With one turn left, the end of this turn brings the counter to zero and wakes the rival.
    enemigo->turnosEstado = 1;
    controlador();
    azar->enteros({0});
    atacar(golpe);
    reloj.agotar();
    const auto o = ops();
    ASSERT_GE(o.size(), 3u);
    // El rival dormido no actúa: el turno acaba a los 8 s.
    EXPECT_EQ(o[o.size() - 3], (std::pair<std::int64_t, std::string>{8000, "mostrarDanio"}));
    // Same instant as the burn damage and directly after it: states hurt first and counters expire
    // afterwards, with no pause between the two messages.
    EXPECT_EQ(o[o.size() - 2], (std::pair<std::int64_t, std::string>{8000, "mostrarDesperto"}));
    EXPECT_EQ(narracion.mensaje, "Rano despertó.");
    // The turn itself is over at 8000. The remaining 2000 belong to a separate wait that does not
    // hold the guard.
    EXPECT_EQ(reloj.ahoraMs(), 10000); // la pausa del despertar corre sola
    EXPECT_FALSE(c->ocupado);
}

// Life before the damage, damage narrated, and life left.
struct Quemadura {
    const char* nombre;
    double vida, danio, queda;
};

class DanioPorEstado : public Combate, public ::testing::WithParamInterface<Quemadura> {};

TEST_P(DanioPorEstado, UnDieciseisavoRedondeadoAlMenosUnoSinBajarDeCero) {
    controlador();
    // Burn and poison must do the same damage. On the second pass the poison replaces the burn
    // left by the first, so a single message is expected and not two.
    for (const bool quemado : {true, false}) {
        const auto n = narracion.entradas.size();
        jugador->vida = GetParam().vida;
        if (quemado)
            jugador->aplicarQuemadura();
        else
            jugador->aplicarEnvenenamiento();
        // Called directly and without launching: it applies the damage and narrates it before
        // returning, so no clock is needed.
        c->aplicarDanioEstados(*jugador);
        EXPECT_EQ(jugador->vida, GetParam().queda);
        ASSERT_EQ(narracion.entradas.size(), n + 1);
        EXPECT_EQ(narracion.entradas[n].texto,
                  " Causó " + formatearCantidad(GetParam().danio) + " de daño.");
    }
}

// The share is taken from current life and halves round away from zero: 8/16 = 0.5 gives 1, 24/16
// = 1.5 gives 2, 200/16 = 12.5 gives 13. 87.5/16 is about 5.47 and gives 5. 7/16 would round to 0
// and is raised to 1, and with half a point of life that 1 leaves 0.
INSTANTIATE_TEST_SUITE_P(Combate, DanioPorEstado,
                         ::testing::Values(Quemadura{"Ocho", 8, 1, 7}, Quemadura{"Siete", 7, 1, 6},
                                           Quemadura{"Veinticuatro", 24, 2, 22},
                                           Quemadura{"OchentaYSieteYMedio", 87.5, 5, 82.5},
                                           Quemadura{"MedioPunto", 0.5, 1, 0},
                                           Quemadura{"Doscientos", 200, 13, 187}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Combate, SinEstadoNoHayDanioNiMensaje) {
    controlador();
    // Paralysis is a state but does no damage at the end of a turn, so it must leave neither a
    // loss of life nor a message.
    jugador->aplicarParalisis();
    c->aplicarDanioEstados(*jugador);
    EXPECT_DOUBLE_EQ(jugador->vida, 200);
    EXPECT_TRUE(narracion.entradas.empty());
}

struct Infligir {
    const char* nombre;
    const char* efecto;
    double probabilidad;
    // The real number drawn. The state is applied when it is less than or equal to the
    // probability.
    double sorteo;
    bool ocurre;
    const char* operacion;
};

class EstadoPorAtaque : public Combate, public ::testing::WithParamInterface<Infligir> {};

TEST_P(EstadoPorAtaque, OcurreSiElSorteoNoSuperaLaProbabilidad) {
    const auto& p = GetParam();
    Ataque a = mov("Efecto", "Normal", 0, 0, p.efecto, p.probabilidad);
    // It also works as a witness: if nothing happens, the burn must still be there; if another
    // state is applied, it must be gone, since two states do not coexist.
    enemigo->aplicarQuemadura(); // el nuevo estado sustituye al anterior
    controlador();
    azar->reales({p.sorteo});
    c->lanzar(c->intentarAplicarEstdadoPorAtaque(*enemigo, a));
    // The draw is used up even when the effect turns out not to be a state, as with
    // velocidadPropia or an unknown word. Skipping it would shift every later draw of a script.
    EXPECT_TRUE(azar->agotado());
    if (!p.ocurre) {
        EXPECT_TRUE(narracion.entradas.empty());
        // A failed attempt leaves no pause, so it does not lengthen the turn.
        EXPECT_EQ(reloj.pendientes(), 0u);
        EXPECT_TRUE(enemigo->quemado);
        return;
    }
    ASSERT_EQ(narracion.entradas.size(), 1u);
    EXPECT_EQ(narracion.entradas[0].operacion, p.operacion);
    EXPECT_EQ(reloj.pendientes(), 1u); // su pausa final
    const std::string e = p.efecto;
    EXPECT_EQ(enemigo->quemado, e == "quemadura");
    EXPECT_EQ(enemigo->paralizado, e == "paralisis");
    EXPECT_EQ(enemigo->congelado, e == "congelacion");
    EXPECT_EQ(enemigo->envenenado, e == "envenenamiento");
    EXPECT_EQ(enemigo->dormido, e == "sueño");
    // Freezing and sleep alone carry a turn count. The other states leave it at zero.
    EXPECT_EQ(enemigo->turnosEstado, (e == "congelacion" || e == "sueño") ? 3 : 0);
    // Paralysis halves speed at the moment it is applied, 5 to 2.5. Replacing the burn with
    // another state leaves speed alone.
    EXPECT_DOUBLE_EQ(enemigo->velocidad, e == "paralisis" ? 2.5 : 5);
}

INSTANTIATE_TEST_SUITE_P(
    Combate, EstadoPorAtaque,
    ::testing::Values(
        Infligir{"QuemaduraJustoEnElLimite", "quemadura", 0.1, 0.1, true, "mostrarQuemadura"},
        Infligir{"QuemaduraPorEncima", "quemadura", 0.1, 0.1000001, false, ""},
        Infligir{"ParalisisSegura", "paralisis", 1.0, 0.9999999, true, "mostrarParalisis"},
        Infligir{"Congelacion", "congelacion", 0.5, 0.25, true, "mostrarCongelamiento"},
        Infligir{"Veneno", "envenenamiento", 0.3, 0.3, true, "mostrarVeneno"},
        Infligir{"Suenio", "sueño", 1.0, 0.0, true, "mostrarSuenio"},
        Infligir{"VelocidadPropiaSorteaPeroNoHaceNada", "velocidadPropia", 1.0, 0.0, false, ""},
        Infligir{"PalabraDesconocida", "niebla", 1.0, 0.0, false, ""}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Combate, LaParalisisRetieneCuatroVecesDeCadaCinco) {
    controlador();
    EXPECT_TRUE(c->verificarParalisis(*jugador)); // sin parálisis no sortea
    jugador->aplicarParalisis();
    // True means the creature can act, which needs a draw of at most 0.2. The values straddle that
    // limit: 0.2 itself acts and 0.2000001 is held back.
    azar->reales({0.0, 0.2, 0.2000001, 0.5, 0.9999});
    std::vector<bool> actua;
    for (int i = 0; i < 5; ++i)
        actua.push_back(c->verificarParalisis(*jugador));
    EXPECT_EQ(actua, (std::vector<bool>{true, true, false, false, false}));

    // Con un generador de verdad, cerca del 80 % de retenciones.
    CombateController real(jugador, enemigo, false, narracion, reloj,
                           std::make_unique<AzarSembrado>(7));
    int retenido = 0;
    for (int i = 0; i < 10000; ++i)
        retenido += real.verificarParalisis(*jugador) ? 0 : 1;
    // With 10000 draws at 0.8 the standard deviation is √(10000 × 0.8 × 0.2) = 40, so the margin
    // is five deviations. The fixed seed makes the count repeatable.
    EXPECT_NEAR(retenido, 8000, 200);
}

TEST_F(Combate, UnParalizadoRetenidoSoloMuestraLaParalisis) {
    jugador->aplicarParalisis();
    controlador();
    // Two draws of different kinds: the integer chooses the rival's move and the real 0.5, above
    // 0.2, holds the player back.
    azar->enteros({0}).reales({0.5});
    atacar(golpe);
    reloj.agotar();
    // A lost action takes 4 s up to the rival's attack instead of 8, so the turn ends at 10000.
    EXPECT_EQ(ops(), (Ops{{0, "mostrarParalisis"},
                          {4000, "mostrarAtaque"},
                          {6000, "mostrarDanio"},
                          {10000, "mostrarSiguienteTurno"}}));
    EXPECT_EQ(narracion.entradas[0].texto, "El Criatón ha sido paralizado ");
    EXPECT_DOUBLE_EQ(enemigo->vida, 200);
}

struct Drenaje {
    const char* nombre;
    bool atacaJugador;
    bool tresCuartos;
    // Damage dealt, and the attacker's life before and after the healing.
    double danio, vidaAntes, vidaDespues;
};

class Curacion : public Combate, public ::testing::WithParamInterface<Drenaje> {};

TEST_P(Curacion, CuraUnaParteDelDanioSinPasarDeLaVidaInicial) {
    const auto& p = GetParam();
    controlador(); // topes: 200 ambos
    Criaton& atacante = p.atacaJugador ? *jugador : *enemigo;
    // Lowered after the controller is built, so the limit stays at 200 and there is room to heal.
    atacante.vida = p.vidaAntes;
    // The damage is passed in directly, so the fraction is tested apart from any attack. The cast
    // gives both branches of the conditional a common type.
    c->curarPorAtaque(atacante, p.tresCuartos ? hada2() : static_cast<const Ataque&>(bicho3()),
                      p.danio);
    EXPECT_DOUBLE_EQ(atacante.vida, p.vidaDespues);
}

// Half of 160 is 80: from 50 to 130, and from 150 to 230, cut to 200. Three quarters of 100 is 75:
// from 20 to 95, and from 190 to 265, cut to 200.
INSTANTIATE_TEST_SUITE_P(Combate, Curacion,
                         ::testing::Values(Drenaje{"MitadDe160", true, false, 160, 50, 130},
                                           Drenaje{"MitadConTope", true, false, 160, 150, 200},
                                           Drenaje{"TresCuartos", false, true, 100, 20, 95},
                                           Drenaje{"TresCuartosConTopeDelRival", false, true, 100,
                                                   190, 200},
                                           Drenaje{"DanioCeroNoCura", true, false, 0, 50, 50}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Combate, LosTopesDeCuracionSonLasVidasAlCrearElControlador) {
    enemigo->vida = 120;
    controlador();
    enemigo->vida = 100;
    // 100 + 75 would be 175, but the limit is the 120 the rival had when the controller was
    // created, and not the 200 it was given in SetUp.
    c->curarPorAtaque(*enemigo, hada2(), 100);
    EXPECT_DOUBLE_EQ(enemigo->vida, 120);
    jugador->vida = 10;
    c->curarPorAtaque(*jugador, golpe, 100); // movimiento sin drenaje
    EXPECT_DOUBLE_EQ(jugador->vida, 10);
}

TEST_F(Combate, ElDrenajeEnUnaAccionCuraTrasElDanio) {
    jugador->tipo = "Bicho";
    enemigo->tipo = "Hierba"; // Bicho contra Hierba: 2
    // Set before the controller is created, so the healing limit is 250 and does not interfere
    // with the result.
    jugador->vida = 250;
    controlador();
    jugador->vida = 100;
    azar->enteros({0});
    atacar(bicho3());
    reloj.agotar();
    // The doubled move does 160, from 200 to 40. Half of that, 80, goes to the player, and the
    // rival's answer then takes 30: 100 + 80 − 30 = 150.
    EXPECT_DOUBLE_EQ(enemigo->vida, 40);
    EXPECT_DOUBLE_EQ(jugador->vida, 100 + 80 - 30);
}

// --- Fin del combate ------------------------------------------------------------------------

TEST_F(Combate, SiCaenLosDosEsDerrota) {
    controlador();
    // A life below zero must be narrated as a faint and end at exactly zero. With both creatures
    // down, just the player's faint is shown.
    jugador->vida = -3;
    enemigo->vida = 0;
    c->lanzar(c->finalizarCombate(pila));
    reloj.agotar();
    EXPECT_EQ(ops(), (Ops{{0, "mostrarDesmayo"}}));
    EXPECT_EQ(narracion.mensaje, "Lumo se ha debilitado.");
    ASSERT_EQ(pila.puestas.size(), 1u);
    EXPECT_FALSE(pila.puestas[0].victoria);
    EXPECT_EQ(jugador->vida, 0.0);
}

TEST_F(Combate, LaQuemaduraQueDejaACeroAcabaElCombateEnElActo) {
    // Neither move does damage, so the burn is the only thing that can end this combat.
    Ataque nada = mov("Mirada", "Normal", 0);
    enemigo->ataques = {&nada, &nada, &nada, &nada};
    // A sixteenth of 1 rounds to 0 and is raised to 1, which is just enough to bring the life to
    // zero at the end of the turn.
    jugador->vida = 1;
    controlador();
    jugador->aplicarQuemadura();
    azar->enteros({0});
    atacar(nada);
    reloj.agotar();
    const auto o = ops();
    EXPECT_EQ(o[o.size() - 3], (std::pair<std::int64_t, std::string>{14000, "mostrarDanio"}));
    // The next-turn notice is still narrated before the faint, at the same instant. The order of
    // these last three entries is fixed by the test.
    EXPECT_EQ(o[o.size() - 2],
              (std::pair<std::int64_t, std::string>{14000, "mostrarSiguienteTurno"}));
    EXPECT_EQ(o.back(), (std::pair<std::int64_t, std::string>{14000, "mostrarDesmayo"}));
    ASSERT_EQ(pila.puestas.size(), 1u);
    EXPECT_EQ(pila.puestas[0].t, 16000);
    EXPECT_FALSE(pila.puestas[0].victoria);
    EXPECT_TRUE(c->ocupado);

    // Nada más puede empezar: ni un turno ni un segundo fin.
    const auto n = narracion.entradas.size();
    Pocion pocion(50);
    // The potion must not bring back a defeated creature: life is checked to be still zero. The
    // attack that follows has no scripted draw, so starting a turn would also leave an error.
    usar(pocion);
    atacar(golpe);
    c->lanzar(c->finalizarCombate(pila));
    reloj.agotar();
    EXPECT_EQ(narracion.entradas.size(), n);
    EXPECT_EQ(pila.puestas.size(), 1u);
    EXPECT_EQ(jugador->vida, 0.0);
}

TEST_F(Combate, ElObjetoQueNoEvitaLaDerrotaAcabaElCombate) {
    // 300 exceeds the full life of 200, so the rival's reply ends the combat whatever the item
    // does.
    Ataque fuerte = mov("Mazazo", "Normal", 300);
    enemigo->ataques = {&fuerte, &fuerte, &fuerte, &fuerte};
    controlador();
    PocionQuitarPar cura;
    azar->enteros({0});
    usar(cura);
    reloj.agotar();
    EXPECT_EQ(ops(), (Ops{{0, "mostrarObjetoUsado"},
                          {0, "mostrarSiguienteTurno"},
                          {2000, "mostrarAtaque"},
                          {4000, "mostrarDanio"},
                          {6000, "mostrarDesmayo"}}));
    ASSERT_EQ(pila.puestas.size(), 1u);
    EXPECT_EQ(pila.puestas[0].t, 8000);
    EXPECT_FALSE(pila.puestas[0].victoria);
}

TEST_F(Combate, ConMusicaElFinPidePararYLaPistaDeVictoriaAunqueSeaDerrota) {
    // It is not handed to the controller, yet it records the music calls made at the end of the
    // combat.
    prueba::MusicaGrabada musica;
    jugador->vida = 10;
    Ataque fuerte = mov("Mazazo", "Normal", 300);
    enemigo->ataques = {&fuerte, &fuerte, &fuerte, &fuerte};
    // Above the player's 10, so the rival strikes first and the player falls without attacking.
    enemigo->velocidad = 50;
    controlador(true);
    azar->enteros({0});
    atacar(golpe);
    reloj.agotar();
    ASSERT_EQ(pila.puestas.size(), 1u);
    EXPECT_FALSE(pila.puestas[0].victoria);
    EXPECT_TRUE(pila.puestas[0].musicaActiva);
    ASSERT_FALSE(musica.llamadas.empty());
    // The stop has to come before the new track is requested. The same track is used here although
    // the player has lost.
    EXPECT_EQ(musica.llamadas.front(), "stop");
    EXPECT_EQ(musica.pistas(), (std::vector<std::string>{"Musica/Final.mp3"}));
    // Destroys the controller while the recorder and the local move still exist; TearDown would do
    // it after both are gone.
    c.reset();
}

TEST_F(Combate, DestruirElControladorCancelaLasSecuenciasPendientes) {
    controlador();
    azar->enteros({0});
    // Two independent sequences are left waiting, the presentation and the turn, so the test shows
    // that destruction cancels both and not just the one holding the guard. No pause may later
    // resume on a controller that no longer exists.
    c->lanzar(c->iniciarCombate());
    atacar(golpe);
    EXPECT_GT(reloj.pendientes(), 0u);
    c.reset();
    EXPECT_EQ(reloj.pendientes(), 0u);
}

} // namespace
} // namespace criaton
