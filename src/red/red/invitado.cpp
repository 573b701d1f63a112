/*
 * Carries one attempt to join from the TCP connection to the verified welcome. The socket belongs
 * to this object until it connects; conectado then hands it to an Enlace, which sends the greeting
 * and reports back through its signals. A valid welcome ends in unido, and a failure before that
 * ends in fallo. Calling cancelar ends the attempt with neither signal.
 */
#include "red/invitado.h"

#include <QTcpSocket>

namespace criaton::red {

Invitado::Invitado(Tiempos tiempos, Identidad identidad, QObject* padre)
    : QObject(padre), tiempos_(tiempos), identidad_(std::move(identidad)) {
    // Spans connecting and greeting together: it isn't restarted on connection and stops only with
    // a valid welcome, a failure or a cancellation.
    espera_.setSingleShot(true);
    connect(&espera_, &QTimer::timeout, this, [this] {
        fallar(Motivo::sinRespuesta, conexion_ ? conexion_->errorString() : QString());
    });
}

Invitado::~Invitado() {
    if (enlace_) enlace_->disconnect(this);
}

void Invitado::unirse(const Direccion& d, const QString& codigo, std::uint16_t puertoPorOmision) {
    // Drops any earlier attempt or link, so one object can be reused for another try.
    cancelar();
    codigo_ = codigo;
    conexion_ = new QTcpSocket(this);
    connect(conexion_, &QTcpSocket::connected, this, &Invitado::conectado);
    connect(conexion_, &QTcpSocket::errorOccurred, this, [this] {
        if (conexion_) fallar(Motivo::sinRespuesta, conexion_->errorString());
    });
    espera_.start(tiempos_.saludoMs);
    conexion_->connectToHost(d.equipo, d.puerto ? d.puerto : puertoPorOmision);
}

void Invitado::cancelar() {
    espera_.stop();
    if (enlace_) {
        // Disconnected first because cerrar emits cerrado immediately, and enlaceCerrado would
        // report a cancellation as a failure.
        enlace_->disconnect(this);
        enlace_->cerrar(Motivo::salida);
        enlace_->deleteLater();
    }
    enlace_ = nullptr;
    unido_ = false;
    if (conexion_) {
        conexion_->disconnect(this);
        conexion_->abort();
        conexion_->deleteLater();
    }
    conexion_ = nullptr;
}

void Invitado::conectado() {
    QTcpSocket* c = conexion_;
    if (!c) return;
    // From here the Enlace owns the socket. Clearing conexion_ keeps cancelar from aborting and
    // deleting it a second time.
    c->disconnect(this);
    conexion_ = nullptr;
    enlace_ = new Enlace(c, Rol::invitado, tiempos_, this);
    connect(enlace_, &Enlace::mensaje, this, &Invitado::bienvenidaRecibida);
    connect(enlace_, &Enlace::cerrado, this, &Invitado::enlaceCerrado);
    enlace_->enviar(saludo(identidad_.version, identidad_.huella, codigo_.toStdString()));
}

void Invitado::bienvenidaRecibida(const Mensaje& m) {
    if (m.clase != ClaseMensaje::bienvenida || !enlace_) return;
    if (m.versionProtocolo != kVersionProtocolo || m.versionJuego != identidad_.version) {
        enlace_->cerrar(Motivo::version);
        return;
    }
    if (m.huellaReglas != identidad_.huella) {
        enlace_->cerrar(Motivo::reglas);
        return;
    }
    espera_.stop();
    unido_ = true;
    // Later messages are for whoever receives unido, so this check of the welcome steps aside
    // before the link is handed over.
    disconnect(enlace_, &Enlace::mensaje, this, &Invitado::bienvenidaRecibida);
    emit unido(enlace_);
}

void Invitado::enlaceCerrado(Motivo motivo, bool) {
    const bool eraUnido = unido_;
    Enlace* e = enlace_;
    // State is cleared before fallo is emitted, so a slot can call unirse again straight away.
    enlace_ = nullptr;
    unido_ = false;
    espera_.stop();
    if (e) e->deleteLater();
    // Once joined, the closing is announced by the link's own cerrado, not as a failed attempt.
    if (!eraUnido) emit fallo(motivo, {});
}

void Invitado::fallar(Motivo motivo, const QString& detalle) {
    if (unido_) return;
    cancelar();
    emit fallo(motivo, detalle);
}

} // namespace criaton::red
