// Un invitado mínimo en su propio proceso, para las pruebas de la red: se une, elige una
// criatura y, al empezar el combate, elige un ataque. Las pruebas lo matan o lo paran con
// señales de verdad.
//   criaton-red-par --unirse DIRECCIÓN[:P] --codigo C [--latido-ms N]

#include "red/invitado.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

using namespace criaton::red;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser opciones;
    opciones.addOption({QStringLiteral("unirse"), QStringLiteral("Anfitrión."),
                        QStringLiteral("DIRECCIÓN")});
    opciones.addOption({QStringLiteral("codigo"), QStringLiteral("Código."), QStringLiteral("C")});
    opciones.addOption({QStringLiteral("latido-ms"), QStringLiteral("Latido."), QStringLiteral("N"),
                        QStringLiteral("5000")});
    opciones.process(app);
    const auto d = leerDireccion(opciones.value(QStringLiteral("unirse")));
    if (!d) return 2;
    Tiempos t;
    t.latidoMs = opciones.value(QStringLiteral("latido-ms")).toInt();
    Invitado invitado(t);
    QObject::connect(&invitado, &Invitado::fallo, [](Motivo m, const QString& detalle) {
        std::fprintf(stderr, "fallo %d %s\n", static_cast<int>(m), qPrintable(detalle));
        QCoreApplication::exit(1);
    });
    QObject::connect(&invitado, &Invitado::unido, [](Enlace* e) {
        QObject::connect(e, &Enlace::mensaje, [e](const Mensaje& m) {
            if (m.clase == ClaseMensaje::comienzo)
                e->enviar(eleccion({criaton::ClaseEleccion::ataque, 0, 0, false, 10}));
        });
        QObject::connect(e, &Enlace::cerrado, [](Motivo, bool) { QCoreApplication::exit(0); });
        e->enviar(criaturaElegida({5, 1}));
    });
    invitado.unirse(*d, opciones.value(QStringLiteral("codigo")));
    return app.exec();
}
