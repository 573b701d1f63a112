/*
 * Runs one TCP conversation as a small state machine. Bytes enter through leer, which rebuilds
 * frames and decodes them; recibir checks each message against the role, phase and counters, and
 * only then emits it. Sending and receiving both go through cambiarFase, so the two ends advance
 * on the same message. Closing, whether started here, by the other side or by a dropped socket,
 * clears abierto_ first and releases the socket before cerrado is emitted, so that signal comes at
 * most once.
 */
#include "red/enlace.h"

#include "red/huellaReglas.h"

#include <QTcpSocket>

namespace criaton::red {

namespace {
// Lo más que la conexión guarda sin leer: con el enlace ocupado, el otro lado espera.
constexpr qint64 kBufferLectura = 16 * 1024;
} // namespace

Identidad identidadPropia() {
    // Static, so the rules are hashed on the first call only; huellaReglas builds creatures and
    // objects each time it runs.
    static const std::uint64_t huella = huellaReglas();
    return {versionJuego(), huella};
}

Enlace::Enlace(QTcpSocket* conexion, Rol rol, Tiempos tiempos, QObject* padre)
    : QObject(padre), conexion_(conexion), rol_(rol), tiempos_(tiempos) {
    conexion->setParent(this);
    conexion->setReadBufferSize(kBufferLectura);
    conexion->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(conexion, &QTcpSocket::readyRead, this, &Enlace::leer);
    connect(conexion, &QTcpSocket::disconnected, this, &Enlace::desconectado);
    connect(conexion, &QTcpSocket::errorOccurred, this, [this] {
        // Un fallo de la conexión (cortada, reiniciada) acaba como una desconexión.
        if (conexion_ && conexion_->state() != QAbstractSocket::ConnectedState) desconectado();
    });
    // One timer with two uses: it limits the greeting to saludoMs, then cambiarFase switches it to
    // silencioMs.
    silencio_.setSingleShot(true);
    silencio_.setInterval(tiempos_.saludoMs);
    connect(&silencio_, &QTimer::timeout, this, [this] { cerrar(Motivo::silencio); });
    silencio_.start();
    latido_.setInterval(tiempos_.latidoMs);
    connect(&latido_, &QTimer::timeout, this, [this] { enviar(latido()); });
    // Lo que llegó antes de existir el enlace.
    QMetaObject::invokeMethod(this, &Enlace::leer, Qt::QueuedConnection);
}

Enlace::~Enlace() {
    soltarConexion();
}

QString Enlace::direccionDelOtro() const {
    return conexion_ ? conexion_->peerAddress().toString() : QString();
}

void Enlace::enviar(const Mensaje& m) {
    if (!abierto_ || !conexion_) return;
    const std::string trama = codificar(m);
    conexion_->write(trama.data(), static_cast<qint64>(trama.size()));
    // The sender moves too: the host enters preparando by sending bienvenida, the guest by
    // receiving it.
    cambiarFase(m.clase);
}

// Each step is accepted only from the phase just before it; a class that doesn't fit leaves the
// phase as it was.
void Enlace::cambiarFase(ClaseMensaje clase) {
    const Fase antes = fase_;
    if (clase == ClaseMensaje::bienvenida && fase_ == Fase::saludo)
        fase_ = Fase::preparando;
    else if (clase == ClaseMensaje::comienzo && fase_ == Fase::preparando)
        fase_ = Fase::combate;
    else if (clase == ClaseMensaje::fin && fase_ == Fase::combate)
        fase_ = Fase::acabado;
    // The heartbeat waits until here because permitido refuses latido during the greeting, and the
    // other end would close with fueraDeOrden.
    if (antes == Fase::saludo && fase_ != Fase::saludo) {
        silencio_.setInterval(tiempos_.silencioMs);
        silencio_.start();
        latido_.start();
    }
    if (fase_ == Fase::combate && antes != Fase::combate) {
        ultimoTurno_ = 0;
        ultimoInstanteMs_ = 0;
    }
}

// Tells what this side may receive, not what it may send. rechazo and adios don't reach it, since
// recibir handles them earlier in any phase.
bool Enlace::permitido(ClaseMensaje clase) const {
    using C = ClaseMensaje;
    if (clase == C::latido) return fase_ != Fase::saludo;
    if (rol_ == Rol::anfitrion) {
        switch (fase_) {
        case Fase::saludo:
            return clase == C::saludo;
        case Fase::preparando:
            return clase == C::criatura && !criaturaRecibida_;
        case Fase::combate:
            return clase == C::eleccion;
        case Fase::acabado:
            return false;
        }
    } else {
        switch (fase_) {
        case Fase::saludo:
            return clase == C::bienvenida;
        case Fase::preparando:
            return clase == C::comienzo;
        case Fase::combate:
            return clase == C::entrada || clase == C::fin;
        case Fase::acabado:
            return false;
        }
    }
    return false;
}

// One readyRead can bring half a frame or several, so the loop goes on while whole frames are
// available, and largo_ and trama_ keep the partial one between calls.
void Enlace::leer() {
    while (abierto_ && conexion_) {
        if (!largo_) {
            if (conexion_->bytesAvailable() < 4) return;
            char cabecera[4];
            conexion_->read(cabecera, 4);
            const std::uint32_t largo = leerLargo(cabecera);
            // Checked before any of the body is stored, so a declared length can't make trama_
            // grow past kTramaMaxima.
            if (largo == 0 || largo > kTramaMaxima) {
                cerrar(Motivo::malformado);
                return;
            }
            largo_ = largo;
            trama_.clear();
        }
        // With a length of 10 and 6 bytes arrived, trama_ keeps those 6 and the next call asks for
        // 4. Bytes of the following frame stay in the socket.
        const qint64 falta = static_cast<qint64>(*largo_) - static_cast<qint64>(trama_.size());
        const QByteArray trozo = conexion_->read(falta);
        trama_.append(trozo.constData(), static_cast<std::size_t>(trozo.size()));
        if (trama_.size() < *largo_) return;
        largo_.reset();
        const auto m = decodificar(trama_);
        if (!m) {
            cerrar(Motivo::malformado);
            return;
        }
        if (!recibir(*m)) return;
    }
}

bool Enlace::recibir(const Mensaje& m) {
    if (m.clase == ClaseMensaje::rechazo || m.clase == ClaseMensaje::adios) {
        // Closed before emitting, so a slot that calls cerrar does nothing, and no answer goes
        // back to a goodbye.
        abierto_ = false;
        soltarConexion();
        emit cerrado(m.clase == ClaseMensaje::adios ? Motivo::salida : m.motivo, true);
        return false;
    }
    if (!permitido(m.clase)) {
        cerrar(Motivo::fueraDeOrden);
        return false;
    }
    // Every permitted message restarts the silence timer, heartbeats included.
    silencio_.start();
    switch (m.clase) {
    case ClaseMensaje::criatura:
        criaturaRecibida_ = true;
        break;
    case ClaseMensaje::eleccion:
    case ClaseMensaje::entrada:
        // El turno y el instante no vuelven atrás.
        if (m.eleccion.turno < ultimoTurno_ || m.eleccion.instanteMs < ultimoInstanteMs_) {
            cerrar(Motivo::fueraDeOrden);
            return false;
        }
        ultimoTurno_ = m.eleccion.turno;
        ultimoInstanteMs_ = m.eleccion.instanteMs;
        if (m.clase == ClaseMensaje::entrada)
            ++entradasRecibidas_;
        else if (eleccionPosible && !eleccionPosible(m.eleccion)) {
            cerrar(Motivo::imposible);
            return false;
        }
        break;
    case ClaseMensaje::fin:
        // The host states how many entries it sent; a different count here means the guest's
        // record of the combat doesn't match.
        if (m.entradas != entradasRecibidas_) {
            cerrar(Motivo::fueraDeOrden);
            return false;
        }
        break;
    default:
        break;
    }
    cambiarFase(m.clase);
    // A slot may close or destroy this link while handling the message. The guarded pointer is
    // tested before abierto_ so that leer stops without touching a dead object.
    QPointer<Enlace> vivo(this);
    emit mensaje(m);
    return vivo && abierto_;
}

void Enlace::cerrar(Motivo motivo) {
    if (!abierto_) return;
    // The farewell has to go out while abierto_ is still true, because enviar ignores a closed
    // link.
    if (motivo == Motivo::salida)
        enviar(adios());
    else if (motivo != Motivo::ninguno && motivo != Motivo::caido)
        enviar(rechazo(motivo));
    abierto_ = false;
    soltarConexion();
    emit cerrado(motivo, false);
}

void Enlace::desconectado() {
    if (!abierto_) return;
    abierto_ = false;
    soltarConexion();
    // After fin a disconnection is the normal ending, so it carries ninguno instead of caido.
    emit cerrado(fase_ == Fase::acabado ? Motivo::ninguno : Motivo::caido, true);
}

void Enlace::soltarConexion() {
    silencio_.stop();
    latido_.stop();
    if (!conexion_) return;
    // Lo escrito sale ya (son tramas pequeñas) y la conexión se cierra sin esperar a nadie.
    QTcpSocket* c = conexion_;
    // Forgotten and disconnected first: the calls below can emit disconnected or errorOccurred at
    // once, which would re-enter desconectado.
    conexion_ = nullptr;
    c->disconnect(this);
    c->flush();
    c->disconnectFromHost();
    if (c->state() != QAbstractSocket::UnconnectedState) c->abort();
    // Deferred because this can run inside one of the socket's own signals.
    c->deleteLater();
}

} // namespace criaton::red
