// Juega con un mando: el juego real en su ventana, y un mando virtual de SDL que se conecta
// con el juego ya en marcha (el juego lo ve como uno de verdad) y recorre el menú, la
// selección y el combate con la cruceta, el stick, A y B (abre "LUCHA" y lo cierra). Tras
// cada paso guarda lo que la ventana muestra en CARPETA/NN-paso.png y escribe qué widget
// tiene el foco.
//
//   criaton-mando CARPETA
//   criaton-mando --medir SEGUNDOS
//
// Con --medir no juega: apaga la música con el mando y mide la parte de un núcleo que gasta
// el juego quieto en el menú, SEGUNDOS con el mando conectado y SEGUNDOS tras desconectarlo.
//
// Sale con 77 si no hay SDL o no admite mandos virtuales. Lo usa scripts/jugar-con-mando.

#include "adaptadores/mandoSdl.h"
#include "adaptadores/mandoVirtualSdl.h"
#include "vista/arranque.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using namespace criaton;

struct Jugada {
    QWidget& ventana;
    MandoVirtualSdl& mando;
    QDir carpeta;
    int numero = 0;

    void captura(const char* paso) {
        QTest::qWait(250); // que el repintado llegue a la pantalla
        const QPixmap p = ventana.screen()->grabWindow(ventana.winId());
        const QString nombre =
            QStringLiteral("%1-%2.png").arg(++numero, 2, 10, QChar('0')).arg(paso);
        p.save(carpeta.filePath(nombre));
        const QWidget* foco = QApplication::focusWidget();
        std::printf("%s: foco en %s \"%s\"\n", qPrintable(nombre),
                    foco ? foco->metaObject()->className() : "(nadie)",
                    foco ? qPrintable(foco->accessibleName().isEmpty() ? foco->objectName()
                                                                       : foco->accessibleName())
                         : "");
        std::fflush(stdout);
    }
    void pulsar(BotonMando b, const char* paso) {
        mando.boton(b, true);
        QTest::qWait(120);
        mando.boton(b, false);
        captura(paso);
    }
    void stick(EjeMando e, std::int16_t valor, int ms, const char* paso) {
        mando.eje(e, valor);
        QTest::qWait(ms);
        mando.eje(e, 0);
        captura(paso);
    }
};

double segundosCpu() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Parte de un núcleo gastada en `segundos` de bucle de eventos sin tocar nada (sin el
// despertar cada 10 ms de QTest::qWait).
double cpuQuieto(double segundos) {
    QEventLoop bucle;
    QTimer::singleShot(static_cast<int>(segundos * 1000), &bucle, &QEventLoop::quit);
    QElapsedTimer reloj;
    reloj.start();
    const double antes = segundosCpu();
    bucle.exec();
    return (segundosCpu() - antes) / (static_cast<double>(reloj.nsecsElapsed()) / 1e9);
}

} // namespace

int main(int argc, char** argv) {
    const bool medir = argc == 3 && std::strcmp(argv[1], "--medir") == 0;
    if (argc != 2 && !medir) {
        std::fprintf(stderr, "uso: criaton-mando CARPETA | --medir SEGUNDOS\n");
        return 2;
    }
    QApplication app(argc, argv);
    QDir carpeta(QString::fromLocal8Bit(medir ? "." : argv[1]));
    if (!medir) carpeta.mkpath(QStringLiteral("."));
    auto juego = std::make_unique<Juego>(app);
    QWidget& ventana = juego->ventana();
    ventana.activateWindow();
    if (!QTest::qWaitForWindowActive(&ventana) ||
        !QTest::qWaitFor([&] { return juego->mando().conSdl(); }, 5000)) {
        std::fprintf(stderr, "sin ventana activa o sin SDL: %s\n",
                     MandoSdl::motivoSinSdl().c_str());
        return 77;
    }
    std::printf("sondeo sin mando: %d ms\n", juego->mando().intervaloSondeo());
    auto mando = std::make_unique<MandoVirtualSdl>();
    if (!mando->conectado()) {
        std::fprintf(stderr, "sin mando virtual: %s\n", mando->motivo().c_str());
        return 77;
    }
    if (!QTest::qWaitFor([&] { return juego->mando().conectados() == 1; }, 3000)) {
        std::fprintf(stderr, "el juego no vio el mando conectado\n");
        return 1;
    }
    std::printf("mando conectado; sondeo: %d ms\n", juego->mando().intervaloSondeo());

    Jugada j{ventana, *mando, carpeta};
    if (medir) {
        const double segundos = std::atof(argv[2]);
        // "Jugar", "Música" y A: la música calla, y sólo queda el juego quieto.
        for (BotonMando b : {BotonMando::Abajo, BotonMando::Abajo, BotonMando::A}) {
            mando->boton(b, true);
            QTest::qWait(100);
            mando->boton(b, false);
            QTest::qWait(300);
        }
        QTest::qWait(1000);
        std::printf("cpu en el menú con el mando conectado: %.2f %% de un núcleo\n",
                    100 * cpuQuieto(segundos));
        mando.reset();
        if (!QTest::qWaitFor([&] { return juego->mando().conectados() == 0; }, 3000)) {
            std::fprintf(stderr, "el juego no vio el mando desconectado\n");
            return 1;
        }
        QTest::qWait(1000);
        std::printf("cpu en el menú sin mando: %.2f %% de un núcleo\n", 100 * cpuQuieto(segundos));
        juego.reset();
        return 0;
    }
    j.captura("menu");
    j.pulsar(BotonMando::Abajo, "cruceta-abajo");
    j.pulsar(BotonMando::Abajo, "cruceta-abajo");
    j.stick(EjeMando::Y, 30000, 700, "stick-abajo-mantenido");
    j.stick(EjeMando::Y, -30000, 60, "stick-arriba");
    j.pulsar(BotonMando::Arriba, "cruceta-arriba");
    j.pulsar(BotonMando::Arriba, "cruceta-arriba");
    j.pulsar(BotonMando::A, "a-jugar");
    j.pulsar(BotonMando::Derecha, "cruceta-derecha");
    j.stick(EjeMando::X, 30000, 60, "stick-derecha");
    j.pulsar(BotonMando::A, "a-marca");
    j.pulsar(BotonMando::Arriba, "cruceta-arriba-continuar");
    j.pulsar(BotonMando::A, "a-combate");
    QTest::qWait(1500);
    j.pulsar(BotonMando::Izquierda, "cruceta-izquierda");
    j.pulsar(BotonMando::Izquierda, "cruceta-izquierda");
    j.pulsar(BotonMando::A, "a-lucha");
    j.pulsar(BotonMando::Abajo, "cruceta-abajo-dialogo");
    j.pulsar(BotonMando::Abajo, "cruceta-abajo-dialogo");
    j.pulsar(BotonMando::B, "b-cierra");

    mando.reset();
    const bool desconectado =
        QTest::qWaitFor([&] { return juego->mando().conectados() == 0; }, 3000);
    std::printf("mando desconectado: %s; sondeo: %d ms\n", desconectado ? "sí" : "no",
                juego->mando().intervaloSondeo());
    juego.reset();
    return desconectado ? 0 : 1;
}
