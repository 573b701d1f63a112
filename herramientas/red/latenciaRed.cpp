// Latencia de la red en un mismo equipo: el invitado manda una elección, el anfitrión la
// recibe y devuelve su entrada del registro, y el invitado la recibe; el tiempo de ida es lo
// que tarda un clic del invitado en llegar al motor del anfitrión, y el de ida y vuelta lo que
// tarda en volver a la pantalla del invitado. Mediana y peor de N elecciones.
//   criaton-bench-red [N]

#include "red/partidaEnRed.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace criaton;
using namespace criaton::red;

namespace {
bool esperar(const std::function<bool()>& hecho, int ms) {
    QDeadlineTimer limite(ms);
    while (!hecho() && !limite.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return hecho();
}

void informar(const char* que, std::vector<double> us) {
    std::sort(us.begin(), us.end());
    std::printf("%s: mediana %.3f ms, peor %.3f ms\n", que, us[us.size() / 2] / 1000.0,
                us.back() / 1000.0);
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 500;
    PartidaEnRed anfitrion(Rol::anfitrion);
    if (anfitrion.escuchar(0, QStringLiteral("K7QX2M")) != Escucha::bien) return 1;
    PartidaEnRed invitado(Rol::invitado);
    invitado.unirse({QStringLiteral("127.0.0.1"), anfitrion.anfitrion()->puerto()},
                    QStringLiteral("K7QX2M"));
    if (!esperar([&] { return anfitrion.unida() && invitado.unida(); }, 5000)) return 1;
    invitado.elegir({13, 4});
    anfitrion.elegir({2, 7});
    if (!esperar([&] { return invitado.cabecera().has_value(); }, 5000)) return 1;

    QElapsedTimer reloj;
    reloj.start();
    qint64 salida = 0, llegada = 0, vuelta = 0;
    QObject::connect(anfitrion.enlace(), &Enlace::mensaje, [&](const Mensaje& m) {
        if (m.clase != ClaseMensaje::eleccion) return;
        llegada = reloj.nsecsElapsed();
        anfitrion.enlace()->enviar(entrada(Lado::invitado, m.eleccion));
    });
    QObject::connect(invitado.enlace(), &Enlace::mensaje, [&](const Mensaje& m) {
        if (m.clase == ClaseMensaje::entrada) vuelta = reloj.nsecsElapsed();
    });
    std::vector<double> ida, idaYVuelta;
    for (int i = 0; i < n; ++i) {
        vuelta = 0;
        salida = reloj.nsecsElapsed();
        invitado.enlace()->enviar(eleccion({ClaseEleccion::ataque, i % 4, i, false, 10 * i}));
        if (!esperar([&] { return vuelta != 0; }, 5000)) return 1;
        ida.push_back(static_cast<double>(llegada - salida) / 1000.0);
        idaYVuelta.push_back(static_cast<double>(vuelta - salida) / 1000.0);
    }
    std::printf("%d elecciones en la interfaz de bucle\n", n);
    informar("clic del invitado -> motor del anfitrión", ida);
    informar("clic del invitado -> de vuelta en su pantalla", idaYVuelta);
    return 0;
}
