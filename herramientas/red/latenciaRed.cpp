// Latencia de una elección del invitado en un combate de dos jugadores, por las pantallas
// reales y conexiones de verdad en la interfaz de bucle de este equipo (anfitrión e invitado en
// dos pilas de un mismo proceso, con el reloj del juego de verdad): tras el primer turno de cada
// combate (que espera al final de la presentación), el anfitrión elige primero
// y espera; el invitado pulsa su ataque y se mide cuánto tarda el primer mensaje del turno en
// salir en la pantalla del anfitrión y en la del invitado. Al lado, lo mismo en un combate de
// uno contra el ordenador: del clic a su mensaje. Mediana y peor de N turnos (en varios
// combates seguidos).
//   criaton-bench-red [N]

#include "adaptadores/relojQt.h"
#include "adaptadores/sistemaArchivosQt.h"
#include "controllador/guardados.h"
#include "marco/pilaPantallasQt.h"
#include "modelo/archivos.h"
#include "modelo/criatones.h"
#include "plataforma/consola.h"
#include "vista/finDeCombate.h"
#include "vista/flujo.h"
#include "vista/interfazDeCombate.h"
#include "vista/sala.h"
#include "vista/seleccionarCriaton.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace criaton;

namespace {

bool esperar(const std::function<bool()>& hecho, int ms = 20000) {
    QDeadlineTimer limite(ms);
    while (!hecho() && !limite.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return hecho();
}

void informar(const char* que, std::vector<double> us) {
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    std::printf("%s: mediana %.2f ms, peor %.2f ms (%zu)\n", que, us[us.size() / 2] / 1000.0,
                us.back() / 1000.0, us.size());
}

InterfazDeCombate* combateArriba(PilaPantallas& p) {
    return dynamic_cast<InterfazDeCombate*>(p.cima());
}

// Libre para elegir, tras la presentación y sin menús abiertos.
bool libre(InterfazDeCombate* c) {
    auto& e = c->estado();
    return !e.controller->ocupado && !e.controller->finalizado() && e.controller->turno() >= 0 &&
           e.sesion->mensajes().size() >= 3 && !e.menuAbierto();
}

// Mensajes dichos hasta ahora en una pantalla de combate.
std::size_t dichos(InterfazDeCombate* c) {
    return c->estado().sesion->mensajes().size();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 60;
    QTemporaryDir tmp;
    qputenv("XDG_CACHE_HOME", tmp.path().toUtf8());
    RelojQt reloj;
    fijarRelojJuego(&reloj);
    SistemaArchivosQt fs;
    Guardados guardados(fs, consola());
    guardados.archivoNiveles().crearArchivo().ejecutarSincrona();
    guardados.archivoNiveles().leerArchivo().ejecutarSincrona();
    // Niveles altos y parejos: combates de varios turnos.
    niveles.assign(kTipos.size(), 30);
    PilaPantallas a, b;
    for (auto* p : {&a, &b}) {
        flujo::fijarGuardados(*p, guardados);
        p->resize(1280, 720);
        p->show();
        flujo::abrirMenu(p);
    }

    std::vector<double> anfitrion, invitado, solo;
    QElapsedTimer t;
    t.start();
    for (int combate = 0; static_cast<int>(invitado.size()) < n && combate < 50; ++combate) {
        auto* sala = flujo::abrirCrearPartida(&a, false, 0, QStringLiteral("K7QX2M"));
        const auto puerto = sala->estado().partida->anfitrion()->puerto();
        flujo::abrirUnirse(&b, false, QStringLiteral("127.0.0.1:%1").arg(puerto),
                           QStringLiteral("K7QX2M"), true);
        for (auto* p : {&b, &a}) {
            if (!esperar([&] { return dynamic_cast<VentanaSeleccionarCriaton*>(p->cima()); }))
                return 1;
            auto* sel = static_cast<VentanaSeleccionarCriaton*>(p->cima());
            sel->alElegir(p == &a ? 4 : static_cast<std::size_t>(1 + combate % 3));
        }
        if (!esperar([&] { return combateArriba(a) && combateArriba(b); })) return 1;
        auto* ca = combateArriba(a);
        auto* cb = combateArriba(b);
        while (static_cast<int>(invitado.size()) < n) {
            if (!esperar([&] {
                    return ca->estado().controller->finalizado() || (libre(ca) && libre(cb));
                }))
                return 1;
            if (ca->estado().controller->finalizado()) break;
            if (ca->estado().controller->turno() == 0) {
                // El primer turno espera a que acabe la presentación: no se mide.
                ca->estado().alElegirAtaque(0);
                cb->estado().alElegirAtaque(0);
                if (!esperar([&] { return cb->estado().controller->turno() >= 1; })) return 1;
                continue;
            }
            ca->estado().alElegirAtaque(0);
            const std::size_t antesA = dichos(ca);
            const std::size_t antesB = dichos(cb);
            const qint64 t0 = t.nsecsElapsed();
            cb->estado().alElegirAtaque(0); // el clic del invitado
            qint64 ta = 0, tb = 0;
            esperar([&] {
                const qint64 ahora = t.nsecsElapsed();
                if (!ta && dichos(ca) != antesA) ta = ahora;
                if (!tb && dichos(cb) != antesB) tb = ahora;
                return ta && tb;
            });
            if (!ta || !tb) return 1;
            anfitrion.push_back(static_cast<double>(ta - t0) / 1000.0);
            invitado.push_back(static_cast<double>(tb - t0) / 1000.0);
        }
        // Los dos hasta su pantalla final, y de vuelta al menú.
        esperar([&] {
            return dynamic_cast<VentanaFinDeCombate*>(a.cima()) &&
                   dynamic_cast<VentanaFinDeCombate*>(b.cima());
        });
        flujo::abrirMenu(&a);
        flujo::abrirMenu(&b);
    }

    // Lo mismo contra el ordenador: del clic al mensaje del turno.
    for (int combate = 0; static_cast<int>(solo.size()) < n && combate < 50; ++combate) {
        auto* sel = flujo::abrirSeleccion(&a, false);
        sel->estado().alternar(4);
        sel->estado().continuar();
        if (!esperar([&] { return combateArriba(a); })) return 1;
        auto* c = combateArriba(a);
        while (static_cast<int>(solo.size()) < n) {
            if (!esperar([&] { return c->estado().controller->finalizado() || libre(c); }))
                return 1;
            if (c->estado().controller->finalizado()) break;
            const std::size_t antes = dichos(c);
            const qint64 t0 = t.nsecsElapsed();
            c->estado().controller->elegirAtaque(0, *c->estado().sesion);
            esperar([&] { return dichos(c) != antes; });
            solo.push_back(static_cast<double>(t.nsecsElapsed() - t0) / 1000.0);
        }
        esperar([&] { return dynamic_cast<VentanaFinDeCombate*>(a.cima()); });
        flujo::abrirMenu(&a);
    }

    std::printf("%zu turnos de dos jugadores en la interfaz de bucle, %zu contra el ordenador\n",
                invitado.size(), solo.size());
    informar("clic del invitado -> mensaje en la pantalla del anfitrión", anfitrion);
    informar("clic del invitado -> mensaje en su propia pantalla", invitado);
    informar("clic contra el ordenador -> su mensaje", solo);
    fijarRelojJuego(nullptr);
    return 0;
}
