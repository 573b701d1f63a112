/*
 * Brings host and guest to the same combat header. According to the role it builds either an
 * Anfitrion or an Invitado, and both lead to enlazar once a link exists. The guest sends its
 * choice; the host keeps both choices, prepares the combat when the second one is known and sends
 * the header. Both sides announce listos once they hold that header.
 */
#include "red/partidaEnRed.h"

#include "modelo/criatones.h"

namespace criaton::red {

PartidaEnRed::PartidaEnRed(Rol rol, Tiempos tiempos, QObject* padre)
    : QObject(padre), rol_(rol), tiempos_(tiempos) {
    if (rol_ == Rol::anfitrion) {
        anfitrion_ = std::make_unique<Anfitrion>(tiempos_);
        connect(anfitrion_.get(), &Anfitrion::unido, this, &PartidaEnRed::enlazar);
        connect(anfitrion_.get(), &Anfitrion::rechazado, this,
                [this](Motivo m) { emit aviso(m, {}); });
    } else {
        invitado_ = std::make_unique<Invitado>(tiempos_);
        connect(invitado_.get(), &Invitado::unido, this, &PartidaEnRed::enlazar);
        connect(invitado_.get(), &Invitado::fallo, this, &PartidaEnRed::aviso);
    }
}

PartidaEnRed::~PartidaEnRed() {
    // Runs while anfitrion_ and invitado_ still exist, since the link belongs to one of them.
    salir();
}

Escucha PartidaEnRed::escuchar(std::uint16_t puerto, const QString& codigo) {
    return anfitrion_ ? anfitrion_->escuchar(puerto, codigo) : Escucha::otroFallo;
}

void PartidaEnRed::unirse(const Direccion& d, const QString& codigo,
                          std::uint16_t puertoPorOmision) {
    if (invitado_) invitado_->unirse(d, codigo, puertoPorOmision);
}

void PartidaEnRed::enlazar(Enlace* e) {
    enlace_ = e;
    // The host can receive another guest after one leaves, so choices and header start empty with
    // each link.
    propia_.reset();
    ajena_.reset();
    cabecera_.reset();
    connect(e, &Enlace::mensaje, this, &PartidaEnRed::recibido);
    connect(e, &Enlace::cerrado, this, [this](Motivo m, bool porElOtro) {
        enlace_ = nullptr;
        emit cerrado(m, porElOtro);
    });
    emit unido();
}

void PartidaEnRed::elegir(CriaturaElegida propia) {
    // One choice per link: without an open link, or with a choice already made, the call is
    // ignored.
    if (!unida() || propia_) return;
    propia_ = propia;
    if (rol_ == Rol::invitado)
        enlace_->enviar(criaturaElegida(propia));
    else
        prepararSiListos();
}

void PartidaEnRed::recibido(const Mensaje& m) {
    if (m.clase == ClaseMensaje::criatura && rol_ == Rol::anfitrion) {
        ajena_ = m.criatura;
        emit ajenaElegida();
        prepararSiListos();
    } else if (m.clase == ClaseMensaje::comienzo && rol_ == Rol::invitado) {
        cabecera_ = m.cabecera;
        // In the header jugador is the host, so for the guest it is the other player's creature.
        ajena_ = CriaturaElegida{m.cabecera.jugador.especie, m.cabecera.jugador.nivel};
        emit listos();
    }
}

void PartidaEnRed::prepararSiListos() {
    // Reached from elegir and from recibido, whichever choice comes last. The test on cabecera_
    // makes the preparation happen once per link.
    if (!propia_ || !ajena_ || cabecera_ || !unida()) return;
    // Cada criatura a su nivel, sin nivel de rival sorteado; vida, velocidad, mochila y el
    // generador del combate salen de una semilla nueva, como en un combate de uno.
    SorteosCombate sorteos;
    // Two separate statements fix the order of the draws: the host's creature first, then the
    // guest's, both from the same generator.
    auto jugador = crearCriaton(static_cast<std::size_t>(propia_->especie), propia_->nivel,
                                sorteos.criaturas());
    auto enemigo =
        crearCriaton(static_cast<std::size_t>(ajena_->especie), ajena_->nivel, sorteos.criaturas());
    cabecera_ = prepararCombateDeDos(sorteos, std::move(jugador), std::move(enemigo)).registro;
    enlace_->enviar(comienzo(*cabecera_));
    emit listos();
}

void PartidaEnRed::salir() {
    if (enlace_) {
        // Leaving by choice must not come back as cerrado, which cerrar would otherwise trigger at
        // once through the lambda in enlazar.
        enlace_->disconnect(this);
        enlace_->cerrar(Motivo::salida);
    }
    enlace_ = nullptr;
    if (anfitrion_) anfitrion_->cerrarPuerto();
    if (invitado_) invitado_->cancelar();
}

CombatePreparado combateDeCabecera(const RegistroCombate& cabecera) {
    return prepararRepeticion(cabecera);
}

} // namespace criaton::red
