// Secuencias asíncronas sobre el reloj virtual: tiempos exactos, errores informados y
// cancelación al destruir el dueño.

#include "plataforma/relojVirtual.h"
#include "plataforma/suceso.h"
#include "plataforma/tarea.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace criaton {
namespace {

// Couples the clock with the log, so that every step carries the virtual instant at which it ran,
// as in fin@2500. The coroutines below hold it by reference, so it has to outlive them.
struct Registro {
    RelojVirtual reloj;
    std::vector<std::string> pasos;
    void anotar(const std::string& p) {
        pasos.push_back(p + "@" + std::to_string(reloj.ahoraMs()));
    }
};

Tarea<int> doble(Registro& r, int x) {
    co_await pausa(r.reloj, 2000);
    r.anotar("doble");
    co_return 2 * x;
}

Tarea<void> secuencia(Registro& r) {
    r.anotar("inicio");
    // The child returns its value at 2000 and the parent goes on in that same instant, which is
    // why y=42 is also stamped 2000.
    const int y = co_await doble(r, 21);
    r.anotar("y=" + std::to_string(y));
    co_await pausa(r.reloj, 500);
    r.anotar("fin");
}

TEST(Tarea, LasPausasAnidadasCorrenEnElRelojVirtualConSuTiempoExacto) {
    Registro r;
    Ambito ambito;
    ambito.lanzar(secuencia(r));
    // Lanzar corre en el acto hasta la primera pausa.
    EXPECT_EQ(r.pasos, (std::vector<std::string>{"inicio@0"}));
    EXPECT_EQ(ambito.vivas(), 1u);
    // Fires one pause after another, including the 500 ms one that is only scheduled once the
    // first has ended. No real time is waited.
    r.reloj.agotar();
    EXPECT_EQ(r.pasos,
              (std::vector<std::string>{"inicio@0", "doble@2000", "y=42@2000", "fin@2500"}));
    EXPECT_EQ(ambito.vivas(), 0u);
}

TEST(Tarea, UnaTareaSinPausasAcabaSincrona) {
    int hecho = 0;
    // The lambda takes the counter as a parameter and captures nothing: parameters are kept in the
    // coroutine frame, while captures would live in a closure that is gone after this statement.
    auto t = [](int& h) -> Tarea<void> {
        ++h;
        co_return;
    }(hecho);
    EXPECT_TRUE(t.ejecutarSincrona());
    EXPECT_EQ(hecho, 1);
}

Tarea<void> fallaTrasPausa(RelojVirtual& reloj) {
    co_await pausa(reloj, 100);
    throw std::runtime_error("pum");
}

TEST(Tarea, ElErrorDeUnaSecuenciaQueNadieEsperaSeInforma) {
    RelojVirtual reloj;
    std::vector<std::string> informes;
    // The handler is static, shared by all scopes, and refers to a local vector. It has to be
    // removed before that vector dies, hence the nullptr further down.
    Ambito::fijarInformeError([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            informes.emplace_back(ex.what());
        }
    });
    {
        Ambito ambito;
        ambito.lanzar(fallaTrasPausa(reloj));
        // The throw happens at 100 ms, inside this call, yet it goes to the handler instead of
        // coming out here. The failed task also stops counting as alive.
        reloj.agotar();
        EXPECT_EQ(ambito.vivas(), 0u);
    }
    Ambito::fijarInformeError(nullptr);
    EXPECT_EQ(informes, (std::vector<std::string>{"pum"}));
}

TEST(Tarea, ElErrorSePropagaAQuienLaEspera) {
    RelojVirtual reloj;
    std::string capturado;
    Ambito ambito;
    ambito.lanzar([](RelojVirtual& rl, std::string& c) -> Tarea<void> {
        try {
            // The exception of the awaited task is thrown again at this co_await, so an ordinary
            // catch around it works and nothing reaches the scope.
            co_await fallaTrasPausa(rl);
        } catch (const std::runtime_error& e) {
            c = e.what();
        }
    }(reloj, capturado));
    reloj.agotar();
    EXPECT_EQ(capturado, "pum");
}

struct Dueno {
    explicit Dueno(Registro& reg) : r(reg) {}
    Registro& r;
    // A member coroutine keeps using this after it is suspended, so its frame must not outlive the
    // owner. Having ambito inside the owner ties the two lifetimes together.
    Tarea<void> larga() {
        co_await pausa(r.reloj, 2000);
        r.anotar("nunca");
    }
    Ambito ambito; // el último miembro: se destruye el primero
};

TEST(Tarea, DestruirAlDuenoCancelaSusSecuenciasYSusPausas) {
    Registro r;
    {
        Dueno d(r);
        d.ambito.lanzar(d.larga());
        d.ambito.lanzar(d.larga());
        EXPECT_EQ(r.reloj.pendientes(), 2u);
    }
    // Las pausas pendientes se cancelaron: avanzar el reloj no reanuda nada.
    EXPECT_EQ(r.reloj.pendientes(), 0u);
    r.reloj.agotar();
    EXPECT_TRUE(r.pasos.empty());
}

TEST(RelojVirtual, AIgualInstanteLosAvisosSalenEnOrdenDeProgramacion) {
    RelojVirtual reloj;
    std::string orden;
    reloj.programar(10, [&] { orden += "a"; });
    reloj.programar(5, [&] { orden += "b"; });
    const auto id = reloj.programar(10, [&] { orden += "x"; });
    reloj.programar(10, [&] { orden += "c"; });
    reloj.cancelar(id);
    // The clock ends at 9 although the last notice fired at 5: advancing moves the time by the
    // full amount. The next step of 1 reaches 10 exactly, and notices due at that very instant are
    // included.
    reloj.avanzar(9);
    EXPECT_EQ(orden, "b");
    EXPECT_EQ(reloj.ahoraMs(), 9);
    reloj.avanzar(1);
    EXPECT_EQ(orden, "bac");
}

TEST(RelojVirtual, LoProgramadoAlDispararEntraEnOrdenYReiniciarVuelveACero) {
    RelojVirtual reloj;
    std::vector<std::string> orden;
    reloj.programar(2000, [&] { orden.push_back("b@" + std::to_string(reloj.ahoraMs())); });
    const auto c = reloj.programar(1000, [&] { orden.push_back("cancelado"); });
    reloj.programar(1000, [&] {
        orden.push_back("a@" + std::to_string(reloj.ahoraMs()));
        // The delay counts from the moment of firing: 1000 + 1000 = 2000. It joins b and c at that
        // instant but was scheduled after them, so it comes last.
        reloj.programar(1000, [&] { orden.push_back("d@" + std::to_string(reloj.ahoraMs())); });
    });
    reloj.programar(2000, [&] { orden.push_back("c@" + std::to_string(reloj.ahoraMs())); });
    reloj.cancelar(c);
    // Four were scheduled and one was cancelled; d does not exist yet.
    EXPECT_EQ(reloj.pendientes(), 3u);
    while (reloj.pasoSiguiente()) {
    }
    EXPECT_EQ(orden, (std::vector<std::string>{"a@1000", "b@2000", "c@2000", "d@2000"}));
    reloj.reiniciar();
    EXPECT_EQ(reloj.ahoraMs(), 0);
    EXPECT_FALSE(reloj.pasoSiguiente());
}

} // namespace
} // namespace criaton

namespace criaton {
namespace {

// nombre is taken by value so that the frame owns its copy: the string built from the literal at
// the call is destroyed while the coroutine is still waiting.
Tarea<void> esperarYAnotar(Suceso& s, std::vector<std::string>& pasos, std::string nombre) {
    co_await s.esperar();
    pasos.push_back(nombre);
}

TEST(Suceso, QuienesEsperanSiguenAlOcurrirEnOrdenYLosQueLleganDespuesNoSeDetienen) {
    Suceso s;
    std::vector<std::string> pasos;
    Ambito ambito;
    ambito.lanzar(esperarYAnotar(s, pasos, "a"));
    ambito.lanzar(esperarYAnotar(s, pasos, "b"));
    EXPECT_TRUE(pasos.empty());
    s.ocurrir();
    s.ocurrir(); // una sola vez
    ambito.lanzar(esperarYAnotar(s, pasos, "c"));
    EXPECT_EQ(pasos, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(ambito.vivas(), 0u);
}

TEST(Suceso, UnaEsperaDestruidaSaleDeLaListaYUnSucesoDestruidoNoReanudaANadie) {
    std::vector<std::string> pasos;
    Suceso s;
    {
        // The scope ends with its task still waiting. If the wait stayed in the list, the later
        // ocurrir would resume a destroyed frame.
        Ambito ambito;
        ambito.lanzar(esperarYAnotar(s, pasos, "cancelada"));
    }
    // Quien al seguir destruye a otra que esperaba: la otra ya no se reanuda.
    auto otra = std::make_unique<Ambito>();
    Ambito primero;
    // This one must be launched before the other: waiters resume in order of arrival, so its reset
    // destroys the second while ocurrir is still working through them. The other way round,
    // "destruida" would already have been noted.
    primero.lanzar([](Suceso& s, std::unique_ptr<Ambito>& otra,
                      std::vector<std::string>& pasos) -> Tarea<void> {
        co_await s.esperar();
        pasos.push_back("primera");
        otra.reset();
    }(s, otra, pasos));
    otra->lanzar(esperarYAnotar(s, pasos, "destruida"));
    s.ocurrir();
    EXPECT_EQ(pasos, (std::vector<std::string>{"primera"}));

    auto efimero = std::make_unique<Suceso>();
    Ambito huerfana;
    huerfana.lanzar(esperarYAnotar(*efimero, pasos, "huérfana"));
    // The waiter stays suspended, alive but never resumed. Its scope is destroyed after the event,
    // so dropping that wait must not touch an event that is gone.
    efimero.reset();
    EXPECT_EQ(huerfana.vivas(), 1u);
    EXPECT_EQ(pasos.size(), 1u);
}

} // namespace
} // namespace criaton
