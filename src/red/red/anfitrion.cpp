/*
 * Listens on a TCP port and admits one guest at a time. A new connection takes the single slot,
 * enlace_, and must send a greeting that matches version, rules and code; unido_ tells a guest
 * already welcomed from one still being checked. Further connections are turned away as busy until
 * the link closes and enlaceCerrado frees the slot.
 */
#include "red/anfitrion.h"

#include "red/direccion.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace criaton::red {

Anfitrion::Anfitrion(Tiempos tiempos, Identidad identidad, QObject* padre)
    : QObject(padre), tiempos_(tiempos), identidad_(std::move(identidad)),
      servidor_(new QTcpServer(this)) {
    // Las conexiones que esperan a ser atendidas: una sola más allá del invitado.
    servidor_->setMaxPendingConnections(4);
    connect(servidor_, &QTcpServer::newConnection, this, &Anfitrion::conexionNueva);
}

Anfitrion::~Anfitrion() {
    if (enlace_) enlace_->disconnect(this);
}

Escucha Anfitrion::escuchar(std::uint16_t puerto, const QString& codigo) {
    // QTcpServer refuses to listen twice, so closing first lets the port or code be changed by
    // calling again. An existing link is left alone.
    cerrarPuerto();
    codigo_ = codigo;
    if (servidor_->listen(QHostAddress::Any, puerto)) return Escucha::bien;
    return servidor_->serverError() == QAbstractSocket::AddressInUseError ? Escucha::puertoEnUso
                                                                          : Escucha::otroFallo;
}

bool Anfitrion::escuchando() const {
    return servidor_->isListening();
}

std::uint16_t Anfitrion::puerto() const {
    return servidor_->serverPort();
}

QString Anfitrion::falloEscucha() const {
    return servidor_->errorString();
}

void Anfitrion::cerrarPuerto() {
    servidor_->close();
}

void Anfitrion::conexionNueva() {
    // One pass may take several sockets: with two waiting and the slot free, the first becomes
    // enlace_ and the second is rejected as busy.
    while (QTcpSocket* c = servidor_->nextPendingConnection()) {
        if (enlace_) {
            // Ya hay alguien: éste se entera de por qué y se va.
            const std::string trama = codificar(rechazo(Motivo::ocupado));
            c->write(trama.data(), static_cast<qint64>(trama.size()));
            c->flush();
            c->disconnectFromHost();
            // disconnectFromHost waits while bytes remain unsent; abort discards them, so a slow
            // peer cannot keep the extra socket open.
            if (c->state() != QAbstractSocket::UnconnectedState) c->abort();
            c->deleteLater();
            emit rechazado(Motivo::ocupado);
            continue;
        }
        unido_ = false;
        enlace_ = new Enlace(c, Rol::anfitrion, tiempos_, this);
        connect(enlace_, &Enlace::mensaje, this, &Anfitrion::saludoRecibido);
        connect(enlace_, &Enlace::cerrado, this, &Anfitrion::enlaceCerrado);
    }
}

void Anfitrion::saludoRecibido(const Mensaje& m) {
    // Any other message before the greeting is ignored and the link keeps waiting.
    if (m.clase != ClaseMensaje::saludo || !enlace_) return;
    Motivo motivo = Motivo::ninguno;
    // The first mismatch decides the reason: a guest with both an old version and a wrong code is
    // told only about the version.
    if (m.versionProtocolo != kVersionProtocolo || m.versionJuego != identidad_.version)
        motivo = Motivo::version;
    else if (m.huellaReglas != identidad_.huella)
        motivo = Motivo::reglas;
    else if (normalizarCodigo(QString::fromStdString(m.codigo)) != normalizarCodigo(codigo_))
        motivo = Motivo::codigo;
    if (motivo != Motivo::ninguno) {
        enlace_->cerrar(motivo);
        return;
    }
    // The welcome is sent before unido is emitted, so it goes ahead of anything the new holder of
    // the link sends.
    enlace_->enviar(bienvenida(identidad_.version, identidad_.huella));
    unido_ = true;
    // A partir de aquí los mensajes del enlace son de quien lo lleve.
    disconnect(enlace_, &Enlace::mensaje, this, &Anfitrion::saludoRecibido);
    emit unido(enlace_);
}

void Anfitrion::enlaceCerrado(Motivo motivo, bool) {
    Enlace* e = enlace_;
    // Saved before the reset, because only a connection that closes without having been welcomed
    // is announced as rejected.
    const bool eraInvitado = unido_;
    enlace_ = nullptr;
    unido_ = false;
    // Deletion is deferred because this slot runs from a signal of that same link.
    if (e) e->deleteLater();
    if (!eraInvitado) emit rechazado(motivo);
}

} // namespace criaton::red
