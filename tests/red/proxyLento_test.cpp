// Un enlace lento: un proxy que retrasa 300 ms cada sentido entre invitado y anfitrión. La
// partida entera (saludo, criaturas, cabecera, elecciones y registro) sigue en orden, y los
// latidos, retrasados igual, no dejan que el silencio la corte.

#include "red/partidaEnRed.h"
#include "soporte/proxyLento.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace criaton::red {
namespace {

bool esperar(const std::function<bool()>& hecho, int ms) {
    QDeadlineTimer limite(ms);
    while (!hecho() && !limite.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return hecho();
}

TEST(EnlaceLento, Con300MsEnCadaSentidoLaPartidaSigueEnOrdenYElSilencioNoLaCorta) {
    const Tiempos tiempos{3000, 1500, 500};
    PartidaEnRed anfitrion(Rol::anfitrion, tiempos);
    ASSERT_EQ(anfitrion.escuchar(0, QStringLiteral("K7QX2M")), Escucha::bien);
    prueba::ProxyLento proxy(anfitrion.anfitrion()->puerto(), 300);
    PartidaEnRed invitado(Rol::invitado, tiempos);
    bool cortado = false;
    for (auto* p : {&anfitrion, &invitado})
        QObject::connect(p, &PartidaEnRed::cerrado, [&](Motivo, bool) { cortado = true; });
    invitado.unirse({QStringLiteral("127.0.0.1"), proxy.puerto()}, QStringLiteral("K7QX2M"));
    ASSERT_TRUE(esperar([&] { return anfitrion.unida() && invitado.unida(); }, 5000));

    invitado.elegir({13, 4});
    anfitrion.elegir({2, 7});
    ASSERT_TRUE(esperar([&] { return invitado.cabecera().has_value(); }, 5000));
    EXPECT_EQ(*invitado.cabecera(), *anfitrion.cabecera());

    // Elecciones del invitado a ráfagas; el anfitrión devuelve cada una como entrada del
    // registro. Todo llega en el orden en que salió.
    std::vector<EleccionRegistrada> vistasPorElAnfitrion, vistasPorElInvitado;
    QObject::connect(anfitrion.enlace(), &Enlace::mensaje, [&](const Mensaje& m) {
        if (m.clase != ClaseMensaje::eleccion) return;
        vistasPorElAnfitrion.push_back(m.eleccion);
        anfitrion.enlace()->enviar(entrada(Lado::invitado, m.eleccion));
    });
    QObject::connect(invitado.enlace(), &Enlace::mensaje, [&](const Mensaje& m) {
        if (m.clase == ClaseMensaje::entrada) vistasPorElInvitado.push_back(m.eleccion);
    });
    std::vector<EleccionRegistrada> enviadas;
    for (int i = 0; i < 12; ++i) {
        enviadas.push_back({ClaseEleccion::ataque, i % 4, i / 3, false, 1000 * i});
        invitado.enlace()->enviar(eleccion(enviadas.back()));
        esperar([] { return false; }, 150);
    }
    ASSERT_TRUE(esperar([&] { return vistasPorElInvitado.size() == enviadas.size(); }, 5000));
    EXPECT_EQ(vistasPorElAnfitrion, enviadas);
    EXPECT_EQ(vistasPorElInvitado, enviadas);
    // Quietos más del silencio permitido: los latidos, retrasados, siguen llegando.
    esperar([] { return false; }, 2 * tiempos.silencioMs);
    EXPECT_FALSE(cortado);
}

} // namespace
} // namespace criaton::red
