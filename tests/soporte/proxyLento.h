#pragma once
// Un proxy que retrasa cada sentido de una conexión TCP en la interfaz de bucle: lo que entra
// por un lado sale por el otro `retrasoMs` después, en el mismo orden, y un cierre también
// llega con retraso. Para probar dos jugadores con un enlace lento.

#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace criaton::prueba {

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

} // namespace criaton::prueba
