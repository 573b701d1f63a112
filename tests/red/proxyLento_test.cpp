// Un enlace lento: un proxy que retrasa 300 ms cada sentido entre invitado y anfitrión. La
// partida entera (saludo, criaturas, cabecera, elecciones y registro) sigue en orden, y los
// latidos, retrasados igual, no dejan que el silencio la corte.

#include "red/partidaEnRed.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace criaton::red {
namespace {

bool esperar(const std::function<bool()>& hecho, int ms) {
    QDeadlineTimer limite(ms);
    while (!hecho() && !limite.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return hecho();
}

// Un sentido del proxy: lo que entra por `desde` sale por `hacia` `retrasoMs` después, en el
// mismo orden; un cierre también llega con retraso.
class SentidoLento : public QObject {
  public:
    SentidoLento(QTcpSocket* desde, QTcpSocket* hacia, int retrasoMs)
        : desde_(desde), hacia_(hacia), retrasoMs_(retrasoMs) {
        reloj_.start();
        temporizador_.setSingleShot(true);
        connect(&temporizador_, &QTimer::timeout, this, [this] { soltar(); });
        connect(desde, &QTcpSocket::readyRead, this, [this] { poner(desde_->readAll()); });
        connect(desde, &QTcpSocket::disconnected, this, [this] { poner({}, true); });
    }

  private:
    struct Trozo {
        qint64 salida;
        QByteArray datos;
        bool cierre;
    };
    void poner(const QByteArray& datos, bool cierre = false) {
        cola_.push_back({reloj_.elapsed() + retrasoMs_, datos, cierre});
        if (!temporizador_.isActive()) programar();
    }
    void programar() {
        if (!cola_.empty())
            temporizador_.start(
                static_cast<int>(std::max<qint64>(0, cola_.front().salida - reloj_.elapsed())));
    }
    void soltar() {
        while (!cola_.empty() && cola_.front().salida <= reloj_.elapsed()) {
            Trozo t = std::move(cola_.front());
            cola_.pop_front();
            if (!hacia_) return;
            if (t.cierre)
                hacia_->disconnectFromHost();
            else
                hacia_->write(t.datos);
        }
        programar();
    }
    QPointer<QTcpSocket> desde_;
    QPointer<QTcpSocket> hacia_;
    int retrasoMs_;
    QElapsedTimer reloj_;
    QTimer temporizador_;
    std::deque<Trozo> cola_;
};

class ProxyLento : public QObject {
  public:
    ProxyLento(std::uint16_t destino, int retrasoMs) {
        EXPECT_TRUE(servidor_.listen(QHostAddress::LocalHost, 0));
        connect(&servidor_, &QTcpServer::newConnection, this, [this, destino, retrasoMs] {
            while (QTcpSocket* entrada = servidor_.nextPendingConnection()) {
                entrada->setParent(this);
                auto* salida = new QTcpSocket(this);
                salida->connectToHost(QHostAddress::LocalHost, destino);
                sentidos_.push_back(std::make_unique<SentidoLento>(entrada, salida, retrasoMs));
                sentidos_.push_back(std::make_unique<SentidoLento>(salida, entrada, retrasoMs));
            }
        });
    }
    std::uint16_t puerto() const { return servidor_.serverPort(); }

  private:
    QTcpServer servidor_;
    std::vector<std::unique_ptr<SentidoLento>> sentidos_;
};

TEST(EnlaceLento, Con300MsEnCadaSentidoLaPartidaSigueEnOrdenYElSilencioNoLaCorta) {
    const Tiempos tiempos{3000, 1500, 500};
    PartidaEnRed anfitrion(Rol::anfitrion, tiempos);
    ASSERT_EQ(anfitrion.escuchar(0, QStringLiteral("K7QX2M")), Escucha::bien);
    ProxyLento proxy(anfitrion.anfitrion()->puerto(), 300);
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
