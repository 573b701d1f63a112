// Mensajes al azar contra un anfitrión que escucha: bytes sueltos, tramas válidas con bits
// cambiados, cortadas, con el largo equivocado, repetidas o en otro orden, antes y después del
// saludo y en pleno combate. El anfitrión no puede caerse, colgarse ni crecer en memoria, y al
// final un invitado bueno se une como el primer día.
//   criaton-red-fuzz [--segundos N] [--semilla S]
// Sale con 0 si todo fue bien; escribe conexiones, mensajes y la memoria al empezar y al acabar.

#include "red/anfitrion.h"
#include "red/invitado.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>
#include <QThread>

#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace criaton;
using namespace criaton::red;

namespace {

bool esperar(const std::function<bool()>& hecho, int ms) {
    QDeadlineTimer limite(ms);
    while (!hecho() && !limite.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return hecho();
}

// Memoria residente del proceso en KiB (Linux); 0 si no se sabe.
long memoriaKiB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& linea : f.readAll().split('\n'))
        if (linea.startsWith("VmRSS:")) return linea.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// El anfitrión como en una partida: al recibir la criatura empieza el combate, y a cada
// elección responde con su entrada en el registro.
struct Partida {
    explicit Partida(Tiempos t) : anfitrion(t) {
        QObject::connect(&anfitrion, &Anfitrion::unido, [this](Enlace* e) {
            ++unidos;
            e->eleccionPosible = [](const EleccionRegistrada& x) {
                return x.clase == ClaseEleccion::ataque || x.indice < 3;
            };
            QObject::connect(e, &Enlace::mensaje, [e](const Mensaje& m) {
                if (m.clase == ClaseMensaje::criatura) {
                    RegistroCombate r;
                    r.semilla = 7;
                    r.jugador = {2, 3, 80, 50};
                    r.enemigo = {m.criatura.especie, m.criatura.nivel, 85, 55};
                    r.mochila = {0, 1, 2};
                    e->enviar(comienzo(r));
                } else if (m.clase == ClaseMensaje::eleccion) {
                    e->enviar(entrada(Lado::invitado, m.eleccion));
                }
            });
        });
    }
    Anfitrion anfitrion;
    int unidos = 0;
};

class Generador {
  public:
    explicit Generador(std::uint64_t semilla) : azar_(semilla) {}

    int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar_); }

    // Una trama válida cualquiera (o casi: los campos dentro de su rango).
    std::string tramaValida(const Identidad& id) {
        switch (entre(0, 6)) {
        case 0: return codificar(saludo(id.version, id.huella, "K7QX2M"));
        case 1: return codificar(criaturaElegida({entre(0, 17), entre(1, 500)}));
        case 2:
            return codificar(eleccion({entre(0, 1) ? ClaseEleccion::ataque : ClaseEleccion::objeto,
                                       entre(0, 3), entre(0, 40), false, entre(0, 600'000)}));
        case 3: return codificar(latido());
        case 4: return codificar(adios());
        case 5: return codificar(rechazo(static_cast<Motivo>(entre(1, kUltimoMotivo))));
        default: return codificar(fin(entre(0, 1), static_cast<std::uint64_t>(entre(0, 5))));
        }
    }

    std::string mutar(std::string t) {
        if (t.empty()) return t;
        switch (entre(0, 6)) {
        case 0: // bits cambiados
            for (int i = entre(1, 4); i > 0; --i)
                t[static_cast<std::size_t>(entre(0, static_cast<int>(t.size()) - 1))] ^=
                    static_cast<char>(1 << entre(0, 7));
            break;
        case 1: // cortada
            t.resize(static_cast<std::size_t>(entre(0, static_cast<int>(t.size()) - 1)));
            break;
        case 2: { // largo equivocado
            const std::uint32_t n = static_cast<std::uint32_t>(
                entre(0, 3) == 0 ? entre(0, 0x7fffffff) : entre(0, 2 * kTramaMaxima));
            for (int i = 0; i < 4; ++i)
                t[static_cast<std::size_t>(i)] = static_cast<char>(n >> (8 * (3 - i)));
            break;
        }
        case 3: // bytes de más
            t += bytes(entre(1, 16));
            break;
        case 4: // repetida
            t += t;
            break;
        default: // tal cual
            break;
        }
        return t;
    }

    std::string bytes(int n) {
        std::string s(static_cast<std::size_t>(n), '\0');
        for (char& c : s)
            c = static_cast<char>(entre(0, 255));
        return s;
    }

  private:
    std::mt19937_64 azar_;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser opciones;
    opciones.addOption({QStringLiteral("segundos"), QStringLiteral("Duración."),
                        QStringLiteral("N"), QStringLiteral("60")});
    opciones.addOption({QStringLiteral("semilla"), QStringLiteral("Semilla."), QStringLiteral("S"),
                        QStringLiteral("1")});
    opciones.process(app);
    const int segundos = opciones.value(QStringLiteral("segundos")).toInt();
    Generador g(opciones.value(QStringLiteral("semilla")).toULongLong());

    Partida partida(Tiempos{800, 800, 100});
    if (partida.anfitrion.escuchar(0, QStringLiteral("K7QX2M")) != Escucha::bien) {
        std::fprintf(stderr, "no se pudo escuchar\n");
        return 1;
    }
    const std::uint16_t puerto = partida.anfitrion.puerto();
    const Identidad propia = identidadPropia();
    long memoriaInicial = 0;
    long conexiones = 0, mensajes = 0;
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < segundos * 1000LL) {
        QTcpSocket c;
        c.connectToHost(QStringLiteral("127.0.0.1"), puerto);
        if (!esperar([&] { return c.state() == QAbstractSocket::ConnectedState; }, 2000)) {
            std::fprintf(stderr, "el anfitrión dejó de aceptar conexiones (%ld, %s)\n", conexiones,
                         qPrintable(c.errorString()));
            return 1;
        }
        ++conexiones;
        // La mitad de las veces, un saludo bueno y la criatura primero: así se llega al combate.
        if (g.entre(0, 1)) {
            std::string inicio = codificar(saludo(propia.version, propia.huella, "K7QX2M"));
            if (g.entre(0, 1)) inicio += codificar(criaturaElegida({g.entre(0, 17), 1}));
            c.write(inicio.data(), static_cast<qint64>(inicio.size()));
        }
        for (int i = g.entre(1, 12); i > 0 && c.state() == QAbstractSocket::ConnectedState; --i) {
            std::string t;
            switch (g.entre(0, 3)) {
            case 0: t = g.bytes(g.entre(1, 64)); break;
            case 1: t = g.tramaValida(propia); break;
            default: t = g.mutar(g.tramaValida(propia)); break;
            }
            c.write(t.data(), static_cast<qint64>(t.size()));
            ++mensajes;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        // Se va de golpe o espera a que el anfitrión lo eche.
        if (g.entre(0, 1)) esperar([&] { return c.state() != QAbstractSocket::ConnectedState; }, 50);
        c.abort();
        // El anfitrión suelta al que se fue y sigue escuchando.
        if (!esperar([&] { return !partida.anfitrion.ocupado(); }, 2000) ||
            !partida.anfitrion.escuchando()) {
            std::fprintf(stderr, "el anfitrión se quedó con un invitado que ya no está\n");
            return 1;
        }
        if (conexiones == 200) memoriaInicial = memoriaKiB();
    }
    esperar([] { return false; }, 200);
    const long memoriaFinal = memoriaKiB();

    // Y al final, una partida de verdad se une.
    Invitado invitado(Tiempos{2000, 2000, 100});
    bool unido = false;
    QObject::connect(&invitado, &Invitado::unido, [&](Enlace*) { unido = true; });
    invitado.unirse({QStringLiteral("127.0.0.1"), puerto}, QStringLiteral("k7qx2m"));
    if (!esperar([&] { return unido; }, 5000)) {
        std::fprintf(stderr, "tras el fuzz ya no se une nadie\n");
        return 1;
    }
    std::printf("conexiones %ld, mensajes %ld, unidos %d, memoria %ld KiB tras 200 conexiones "
                "y %ld KiB al acabar\n",
                conexiones, mensajes, partida.unidos, memoriaInicial, memoriaFinal);
    // Memoria plana: lo que crece entre la conexión 200 y el final no es de las conexiones.
    if (memoriaInicial > 0 && memoriaFinal - memoriaInicial > 16 * 1024) {
        std::fprintf(stderr, "la memoria creció %ld KiB\n", memoriaFinal - memoriaInicial);
        return 1;
    }
    return 0;
}
