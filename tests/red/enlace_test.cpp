// Los dos lados sobre conexiones de verdad en la interfaz de bucle: el saludo y sus rechazos,
// un segundo invitado, un par que calla, que manda basura o que muere a mitad del combate.
// Tras cada uno, el anfitrión sigue listo para otra partida.

#include "red/anfitrion.h"
#include "red/invitado.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpSocket>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <vector>

#ifndef _WIN32
#include <signal.h>
#include <sys/types.h>
#endif

namespace criaton::red {
namespace {

// Atiende eventos hasta que `hecho` o pasan `ms`; devuelve `hecho()`.
bool esperar(const std::function<bool()>& hecho, int ms = 5000) {
    // Both ends of a connection can live in this one thread, so nothing moves unless events are
    // processed here. A plain blocking wait would stall the side it is waiting for.
    QDeadlineTimer limite(ms);
    while (!hecho() && !limite.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    // Asks once more after the loop, so a condition met during the last round of events still
    // counts when the time has run out.
    return hecho();
}

// Tiempos cortos para que las pruebas no esperen 30 s.
constexpr Tiempos kRapido{1500, 1500, 200};

// Un anfitrión escuchando en un puerto libre, con lo que le pasa apuntado.
struct AnfitrionDePrueba {
    // The signals are connected before listening starts, so no guest can arrive unnoticed. Port 0
    // lets the system choose a free one, which puerto() then gives to the guests.
    explicit AnfitrionDePrueba(Tiempos t = kRapido, Identidad id = identidadPropia())
        : anfitrion(t, id) {
        QObject::connect(&anfitrion, &Anfitrion::unido, [this](Enlace* e) {
            enlace = e;
            // Connected inside the unido handler, so messages that follow the greeting are
            // recorded from the first one on.
            QObject::connect(e, &Enlace::mensaje,
                             [this](const Mensaje& m) { recibidos.push_back(m); });
            QObject::connect(e, &Enlace::cerrado, [this](Motivo m, bool otro) {
                cierre = m;
                cerradoPorElOtro = otro;
            });
        });
        QObject::connect(&anfitrion, &Anfitrion::rechazado,
                         [this](Motivo m) { rechazos.push_back(m); });
        EXPECT_EQ(anfitrion.escuchar(0, QStringLiteral("K7QX2M")), Escucha::bien);
    }
    std::uint16_t puerto() const { return anfitrion.puerto(); }

    Anfitrion anfitrion;
    // A QPointer turns null by itself when the link is destroyed, so tests can use it as a
    // condition without holding a dangling pointer.
    QPointer<Enlace> enlace;
    std::vector<Mensaje> recibidos;
    std::vector<Motivo> rechazos;
    // Empty until the link closes; cerradoPorElOtro means something only once this has a value.
    std::optional<Motivo> cierre;
    bool cerradoPorElOtro = false;
};

struct InvitadoDePrueba {
    // Mirrors the host's recorder, with one difference: fallo records an attempt that never became
    // a link, while cierre records the end of one that did.
    explicit InvitadoDePrueba(Tiempos t = kRapido, Identidad id = identidadPropia())
        : invitado(t, id) {
        QObject::connect(&invitado, &Invitado::unido, [this](Enlace* e) {
            enlace = e;
            QObject::connect(e, &Enlace::mensaje,
                             [this](const Mensaje& m) { recibidos.push_back(m); });
            QObject::connect(e, &Enlace::cerrado, [this](Motivo m, bool otro) {
                cierre = m;
                cerradoPorElOtro = otro;
            });
        });
        QObject::connect(&invitado, &Invitado::fallo,
                         [this](Motivo m, const QString&) { fallo = m; });
    }
    // The default code is written in lower case with a hyphen, while the host was given K7QX2M.
    // Every test that joins with it also checks that both spellings are taken as the same code.
    void unirse(std::uint16_t puerto, const QString& codigo = QStringLiteral("k7q-x2m")) {
        invitado.unirse({QStringLiteral("127.0.0.1"), puerto}, codigo);
    }

    Invitado invitado;
    QPointer<Enlace> enlace;
    std::vector<Mensaje> recibidos;
    std::optional<Motivo> fallo;
    std::optional<Motivo> cierre;
    bool cerradoPorElOtro = false;
};

// Un invitado bueno se une: el anfitrión no quedó tocado por lo anterior.
void unoBuenoSeUne(AnfitrionDePrueba& a) {
    // Clears what an earlier link left behind; otherwise the wait for the closing below would be
    // satisfied at once by an old reason.
    a.cierre.reset();
    InvitadoDePrueba i;
    i.unirse(a.puerto());
    // A failed ASSERT returns from this helper only, not from the test that called it, though the
    // failure is still recorded.
    ASSERT_TRUE(esperar([&] { return i.enlace && a.enlace; }));
    i.invitado.cancelar();
    ASSERT_TRUE(esperar([&] { return a.cierre.has_value(); }));
    EXPECT_EQ(*a.cierre, Motivo::salida);
    a.cierre.reset();
    // Dropped by hand, because the old link may not be destroyed yet and a later wait on a.enlace
    // would take it for a new guest.
    a.enlace = nullptr;
}

// Every group of fields gets different values, so the comparison after the trip would notice two
// of them swapped, such as the two bags.
RegistroCombate cabecera() {
    RegistroCombate r;
    r.semilla = 99;
    r.jugador = {2, 3, 80, 50};
    r.enemigo = {1, 4, 85, 55};
    r.mochila = {0, 1, 2};
    // Contra otra persona, con su propia mochila.
    r.rival = Rival::persona;
    r.mochilaRival = {3, 4, 5};
    return r;
}

// Follows the order of a whole game: greeting, creature from the guest, start from the host,
// choices, end. Each send waits for its arrival before the next side speaks, until the host's
// final burst.
TEST(Enlace, UnaPartidaEnteraViajaEnOrdenYAlAcabarSeCierraSinQueja) {
    AnfitrionDePrueba a;
    InvitadoDePrueba i;
    i.unirse(a.puerto());
    ASSERT_TRUE(esperar([&] { return i.enlace && a.enlace; }));
    EXPECT_EQ(a.enlace->fase(), Fase::preparando);

    i.enlace->enviar(criaturaElegida({1, 4}));
    ASSERT_TRUE(esperar([&] { return a.recibidos.size() == 1; }));
    EXPECT_EQ(a.recibidos[0].criatura, (CriaturaElegida{1, 4}));

    a.enlace->enviar(comienzo(cabecera()));
    ASSERT_TRUE(esperar([&] { return i.recibidos.size() == 1; }));
    EXPECT_EQ(i.recibidos[0].cabecera, cabecera());
    // Receiving the start is what moves the guest from preparando to combate; it makes no call of
    // its own.
    EXPECT_EQ(i.enlace->fase(), Fase::combate);

    const EleccionRegistrada e{ClaseEleccion::ataque, 2, 0, false, 4100};
    i.enlace->enviar(eleccion(e));
    ASSERT_TRUE(esperar([&] { return a.recibidos.size() == 2; }));
    EXPECT_EQ(a.recibidos[1].eleccion, e);

    a.enlace->enviar(entrada(Lado::anfitrion, {ClaseEleccion::objeto, 1, 0, false, 3900}));
    a.enlace->enviar(entrada(Lado::invitado, e));
    a.enlace->enviar(fin(true, 2));
    // Closes straight after three sends, without waiting. The guest must still get all of them
    // before the closing: with the start, that makes the four messages checked below.
    a.enlace->cerrar(Motivo::ninguno);
    ASSERT_TRUE(esperar([&] { return i.cierre.has_value(); }));
    ASSERT_EQ(i.recibidos.size(), 4u);
    EXPECT_EQ(i.recibidos[3].clase, ClaseMensaje::fin);
    EXPECT_EQ(*i.cierre, Motivo::ninguno);
    EXPECT_TRUE(i.cerradoPorElOtro);
}

TEST(Enlace, LosLatidosMantienenVivoUnEnlaceQuietoMasAllaDelSilencio) {
    AnfitrionDePrueba a;
    InvitadoDePrueba i;
    i.unirse(a.puerto());
    ASSERT_TRUE(esperar([&] { return i.enlace && a.enlace; }));
    // Tres veces el silencio permitido, sin que nadie elija nada.
    esperar([] { return false; }, 3 * kRapido.silencioMs);
    // The condition of the wait above is never true, so it only pumps events for 3 * 1500 = 4500
    // ms. With no game messages travelling, only heartbeats can have kept both ends from running
    // into the silence limit.
    EXPECT_FALSE(a.cierre);
    EXPECT_FALSE(i.cierre);
}

TEST(Enlace, UnSaludoEquivocadoSeRechazaEnLosDosLadosYElAnfitrionSigueListo) {
    struct Caso {
        const char* nombre;
        Identidad identidad;
        const char* codigo;
        Motivo motivo;
    };
    const Identidad propia = identidadPropia();
    // Each case spoils a single thing and leaves the rest right, so the reason can come from
    // nowhere else. The xor with 1 flips one bit of the fingerprint, and the wrong code differs in
    // its last letter.
    const Caso casos[] = {
        {"otra versión", {"0.9.0", propia.huella}, "K7QX2M", Motivo::version},
        {"otras reglas", {propia.version, propia.huella ^ 1}, "K7QX2M", Motivo::reglas},
        {"otro código", propia, "K7QX2N", Motivo::codigo},
        {"sin código", propia, "", Motivo::codigo},
    };
    AnfitrionDePrueba a;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        InvitadoDePrueba i(kRapido, c.identidad);
        i.unirse(a.puerto(), QString::fromUtf8(c.codigo));
        // Waits for both records, since the two sides learn of the rejection at different moments.
        ASSERT_TRUE(esperar([&] { return i.fallo && !a.rechazos.empty(); }));
        EXPECT_EQ(*i.fallo, c.motivo);
        EXPECT_EQ(a.rechazos.back(), c.motivo);
        // The same host serves all the cases; an old rejection left here would satisfy the next
        // wait too early.
        a.rechazos.clear();
        // A rejected guest never becomes a link: unido was not emitted.
        EXPECT_FALSE(a.enlace);
    }
    unoBuenoSeUne(a);
}

TEST(Enlace, UnInvitadoNoSeUneAUnAnfitrionDeOtraVersion) {
    const Identidad propia = identidadPropia();
    // The odd version is now on the host's side, and the guest still ends with the same reason as
    // when it was its own.
    AnfitrionDePrueba a(kRapido, {"2.0.0", propia.huella});
    InvitadoDePrueba i;
    i.unirse(a.puerto());
    ASSERT_TRUE(esperar([&] { return i.fallo.has_value(); }));
    EXPECT_EQ(*i.fallo, Motivo::version);
}

TEST(Enlace, UnSegundoInvitadoOyeQueLaPartidaEstaOcupadaYElPrimeroSigue) {
    AnfitrionDePrueba a;
    InvitadoDePrueba primero;
    primero.unirse(a.puerto());
    ASSERT_TRUE(esperar([&] { return primero.enlace && a.enlace; }));
    InvitadoDePrueba segundo;
    segundo.unirse(a.puerto());
    ASSERT_TRUE(esperar([&] { return segundo.fallo.has_value(); }));
    EXPECT_EQ(*segundo.fallo, Motivo::ocupado);
    // The refusal is noted as a rejection and not as a closing, so the first guest's link has no
    // part in it. The message sent next proves that it still carries data.
    ASSERT_EQ(a.rechazos, std::vector<Motivo>{Motivo::ocupado});
    primero.enlace->enviar(criaturaElegida({3, 2}));
    ASSERT_TRUE(esperar([&] { return a.recibidos.size() == 1; }));
    EXPECT_FALSE(a.cierre);
}

TEST(Enlace, QuienConectaYCallaOMandaBasuraSeVaConSuMotivo) {
    struct Caso {
        const char* nombre;
        QByteArray bytes;
        Motivo motivo;
    };
    // These peers write raw bytes, without the guest's code. A frame is a four-byte prefix
    // followed by the body, so the cases cover no bytes at all, text where a prefix should be, a
    // huge prefix with just 64 bytes behind it, an all-zero prefix, and finally a well-formed
    // message that comes before its turn.
    const Caso casos[] = {
        {"calla", {}, Motivo::silencio},
        {"basura", QByteArray("GET / HTTP/1.1\r\nHost: x\r\n\r\n"), Motivo::malformado},
        {"trama enorme", QByteArray("\x7f\xff\xff\xff", 4) + QByteArray(64, 'x'),
         Motivo::malformado},
        {"trama vacía", QByteArray(4, '\0'), Motivo::malformado},
        {"latido antes del saludo", QByteArray::fromStdString(codificar(latido())),
         Motivo::fueraDeOrden},
    };
    AnfitrionDePrueba a;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QTcpSocket crudo;
        crudo.connectToHost(QStringLiteral("127.0.0.1"), a.puerto());
        ASSERT_TRUE(esperar([&] { return crudo.state() == QAbstractSocket::ConnectedState; }));
        if (!c.bytes.isEmpty()) crudo.write(c.bytes);
        // The silent peer is only dropped when the greeting time runs out, so the limit has to
        // exceed it: 2 * 1500 + 1000 = 4000 ms.
        ASSERT_TRUE(esperar([&] { return !a.rechazos.empty(); }, 2 * kRapido.saludoMs + 1000));
        EXPECT_EQ(a.rechazos.back(), c.motivo);
        a.rechazos.clear();
        // Al que no calla se le dice por qué antes de cortar.
        ASSERT_TRUE(esperar([&] { return crudo.state() == QAbstractSocket::UnconnectedState; }));
        // Read only once the socket is disconnected: by then the whole answer is in the buffer,
        // whereas an earlier read could return half a frame.
        const QByteArray resto = crudo.readAll();
        // Four bytes of prefix and at least two of body. The check also keeps the subtraction
        // below from going negative.
        ASSERT_GE(resto.size(), 6) << resto.toHex().toStdString();
        // Takes the body alone, and all that is left of it, so the host's answer has to be exactly
        // one frame.
        const auto m = decodificar(
            std::string_view(resto.constData() + 4, static_cast<std::size_t>(resto.size() - 4)));
        ASSERT_TRUE(m);
        // Holds for the silent case as well: that peer also receives a frame with its reason
        // before the cut.
        EXPECT_EQ(m->motivo, c.motivo);
    }
    unoBuenoSeUne(a);
}

TEST(Enlace, EnElCombateLoQueNoTocaOEsImposibleCortaElEnlaceEnLosDosLados) {
    struct Caso {
        const char* nombre;
        std::vector<Mensaje> mensajes;
        Motivo motivo;
    };
    // The pairs isolate one rule each. From e5 to e4 the turn falls from 5 to 4 while the instant
    // grows from 20'000 to 21'000; from e5 to antes the turn stays at 5 and the instant falls to
    // 19'000.
    const EleccionRegistrada e5{ClaseEleccion::ataque, 1, 5, false, 20'000};
    const EleccionRegistrada e4{ClaseEleccion::ataque, 1, 4, false, 21'000};
    const EleccionRegistrada antes{ClaseEleccion::ataque, 1, 5, false, 19'000};
    const EleccionRegistrada objeto{ClaseEleccion::objeto, 4, 6, false, 30'000};
    const Caso casos[] = {
        {"otra criatura", {criaturaElegida({1, 1})}, Motivo::fueraDeOrden},
        {"turno que vuelve atrás", {eleccion(e5), eleccion(e4)}, Motivo::fueraDeOrden},
        {"instante que vuelve atrás", {eleccion(e5), eleccion(antes)}, Motivo::fueraDeOrden},
        {"objeto que no tiene", {eleccion(objeto)}, Motivo::imposible},
        {"un fin del invitado", {fin(false, 0)}, Motivo::fueraDeOrden},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new host for each case, since each one ends with its link cut; the good guest at the
        // end then joins that same host.
        AnfitrionDePrueba a;
        InvitadoDePrueba i;
        i.unirse(a.puerto());
        ASSERT_TRUE(esperar([&] { return i.enlace && a.enlace; }));
        // The link asks this function whether a choice can be made. Here it accepts every attack
        // and the objects 0 to 2, so object 4 is refused as imposible although its turn and
        // instant are in order.
        a.enlace->eleccionPosible = [](const EleccionRegistrada& x) {
            return x.clase == ClaseEleccion::ataque || x.indice < 3;
        };
        i.enlace->enviar(criaturaElegida({1, 4}));
        // Both waits are needed to reach combat the regular way. A choice sent before the guest
        // has the start could be rejected for its phase, and the case would prove something else.
        ASSERT_TRUE(esperar([&] { return !a.recibidos.empty(); }));
        a.enlace->enviar(comienzo(cabecera()));
        ASSERT_TRUE(esperar([&] { return !i.recibidos.empty(); }));
        for (const Mensaje& m : c.mensajes)
            i.enlace->enviar(m);
        ASSERT_TRUE(esperar([&] { return a.cierre && i.cierre; }));
        EXPECT_EQ(*a.cierre, c.motivo);
        // The host is the one that cuts; the guest hears the same reason from it, hence the
        // opposite flags.
        EXPECT_FALSE(a.cerradoPorElOtro);
        EXPECT_EQ(*i.cierre, c.motivo);
        EXPECT_TRUE(i.cerradoPorElOtro);
        // El anfitrión no tiene invitado y admite otro.
        EXPECT_FALSE(a.anfitrion.invitado());
        unoBuenoSeUne(a);
    }
}

#ifndef _WIN32
// Un invitado de verdad en otro proceso (`criaton-red-par`).
struct ParEnProceso {
    // The peer program comes from a macro that must be a string literal, as QStringLiteral
    // requires. It is told to beat every 200 ms, well within the host's 1500 ms of silence, so a
    // healthy peer is not taken for a lost one.
    explicit ParEnProceso(std::uint16_t puerto) {
        proceso.setProgram(QStringLiteral(CRIATON_RED_PAR));
        proceso.setArguments({QStringLiteral("--unirse"),
                              QStringLiteral("127.0.0.1:%1").arg(puerto),
                              QStringLiteral("--codigo"), QStringLiteral("K7QX2M"),
                              QStringLiteral("--latido-ms"), QStringLiteral("200")});
        // Sends the peer's error output to that of the test, where a failure in the other process
        // can be read.
        proceso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proceso.start();
        EXPECT_TRUE(proceso.waitForStarted());
    }
    ~ParEnProceso() {
        // Killed first and continued after, so a peer stopped by the test does not get to run
        // again. Waiting then collects the process before the next case starts.
        senal(SIGKILL);
        senal(SIGCONT);
        proceso.waitForFinished();
    }
    // Sólo a él: sin proceso (pid 0) no se manda nada, que sería a todo el grupo.
    void senal(int s) {
        const auto pid = static_cast<pid_t>(proceso.processId());
        if (pid > 0) ::kill(pid, s);
    }
    QProcess proceso;
};

TEST(Enlace, UnInvitadoMuertoAMitadDelCombateOParadoDejaSuMotivoYElAnfitrionListo) {
    struct Caso {
        const char* nombre;
        int senal;
        Motivo motivo;
    };
    // The two signals look different from the host. When a process is killed the system closes its
    // socket, and the host sees the drop; a stopped one keeps its socket open and says nothing, so
    // only the silence limit can give it away.
    const Caso casos[] = {
        {"SIGKILL", SIGKILL, Motivo::caido},
        {"SIGSTOP", SIGSTOP, Motivo::silencio},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        AnfitrionDePrueba a;
        ParEnProceso par(a.puerto());
        // El par elige su criatura en cuanto se une: entonces empieza el combate.
        ASSERT_TRUE(esperar([&] { return a.recibidos.size() == 1; }, 10'000));
        a.enlace->enviar(comienzo(cabecera()));
        // A second message means the peer has already acted after the start, so the signal finds
        // it in the middle of the combat.
        ASSERT_TRUE(esperar([&] { return a.recibidos.size() >= 2; }));
        QElapsedTimer reloj;
        reloj.start();
        // Without a process, senal does nothing and says nothing, and the wait below would fail
        // with no hint of the cause.
        ASSERT_GT(par.proceso.processId(), 0);
        par.senal(c.senal);
        ASSERT_TRUE(esperar([&] { return a.cierre.has_value(); }, 3 * kRapido.silencioMs));
        EXPECT_EQ(*a.cierre, c.motivo);
        if (c.motivo == Motivo::silencio) {
            // Silence counts from the last thing heard, which may be a heartbeat sent up to about
            // 200 ms before the signal. The elapsed time can thus fall short of 1500, and the
            // bound is 1200.
            EXPECT_GE(reloj.elapsed(), kRapido.silencioMs - 300);
        }
        unoBuenoSeUne(a);
    }
}
#endif

TEST(Enlace, UnPuertoOcupadoSeDiceComoTal) {
    Anfitrion uno;
    ASSERT_EQ(uno.escuchar(0, QStringLiteral("A")), Escucha::bien);
    Anfitrion otro;
    // A failed attempt leaves the host not listening but still usable: the same object succeeds
    // next on another port.
    EXPECT_EQ(otro.escuchar(uno.puerto(), QStringLiteral("B")), Escucha::puertoEnUso);
    EXPECT_FALSE(otro.escuchando());
    // Otro puerto sí.
    EXPECT_EQ(otro.escuchar(0, QStringLiteral("B")), Escucha::bien);
    // Read while the host is still listening, because the port is needed after it has closed.
    const std::uint16_t puerto = uno.puerto();
    uno.cerrarPuerto();
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), puerto);
    // connectToHost leaves the unconnected state at once, so finding the socket there again means
    // that nobody accepted the connection.
    ASSERT_TRUE(esperar([&] { return s.state() == QAbstractSocket::UnconnectedState; }));
}

TEST(Enlace, NadieEscuchandoEsSinRespuesta) {
    // A host is opened only to obtain a valid port number and is destroyed with the block, so the
    // guest then calls at a port where nobody answers.
    quint16 puerto;
    {
        Anfitrion a;
        ASSERT_EQ(a.escuchar(0, QStringLiteral("A")), Escucha::bien);
        puerto = a.puerto();
    }
    InvitadoDePrueba i;
    i.unirse(puerto);
    ASSERT_TRUE(esperar([&] { return i.fallo.has_value(); }));
    EXPECT_EQ(*i.fallo, Motivo::sinRespuesta);
}

} // namespace
} // namespace criaton::red
