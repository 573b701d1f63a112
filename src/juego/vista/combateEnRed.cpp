/*
 * Joins a combat screen to a network link by filling the callbacks in the screen's state. On the
 * host, the choices of both players go to the session's turn object, and each one the controller
 * records is sent out. On the guest, a choice is only sent; what the host sends back is appended
 * to the replay held by the guest's session. The destructor clears the callbacks because the
 * session outlives this object.
 */
#include "vista/combateEnRed.h"

#include "controllador/turnoDeDos.h"
#include "vista/interfazDeCombate.h"

#include <algorithm>

namespace criaton {

CombateEnRed* CombateEnRed::acompanar(InterfazDeCombate& pantalla, red::Enlace& enlace,
                                      red::Rol rol) {
    auto* c = new CombateEnRed(pantalla.estado(), enlace, rol);
    // The screen's state owns the object from here on; the pointer returned is only borrowed.
    pantalla.estado().acompanante.reset(c);
    return c;
}

CombateEnRed::CombateEnRed(InterfazDeCombateDinamica& estado, red::Enlace& enlace, red::Rol rol)
    : e_(estado), enlace_(&enlace), rol_(rol) {
    if (rol_ == red::Rol::anfitrion)
        prepararAnfitrion();
    else
        prepararInvitado();
    connect(&enlace, &red::Enlace::mensaje, this, &CombateEnRed::recibido);
    auto& e = e_;
    e.esperandoAlOtro = [this] { return esperandoAlOtro(); };
    e.alAcabar = [this](const FinDeSesion& fin) {
        // El anfitrión cierra el registro: el invitado sabe que no vendrá nada más.
        if (rol_ == red::Rol::anfitrion && enlace_ && enlace_->abierto())
            enlace_->enviar(red::fin(fin.victoria, enviadas_));
        acabar();
    };
    e.redibujar();
}

CombateEnRed::~CombateEnRed() {
    // La sesión sigue viva: nada suyo apunta ya aquí.
    auto& e = e_;
    e.alElegirAtaque = nullptr;
    e.alElegirObjeto = nullptr;
    e.esperandoAlOtro = nullptr;
    e.alAcabar = nullptr;
    if (turno_) turno_->alCambiar = nullptr;
    if (rol_ == red::Rol::anfitrion) e.controller->alAnotar = nullptr;
    // enlace_ is a QPointer, so it reads null if the link was destroyed first.
    if (enlace_) enlace_->eleccionPosible = nullptr;
}

void CombateEnRed::prepararAnfitrion() {
    auto& e = e_;
    auto& sesion = *e.sesion;
    turno_ = sesion.turnoDeDos();
    if (!turno_) return;
    turno_->alCambiar = [&e] { e.redibujar(); };
    e.alElegirAtaque = [this](std::size_t i) { turno_->propiaAtaque(i); };
    e.alElegirObjeto = [this](Item& item) { turno_->propiaObjeto(item); };
    // Cada elección que entra en el registro, de los dos lados, va al invitado en ese orden.
    sesion.controller().alAnotar = [this](const EleccionRegistrada& r, bool delRival) {
        if (!enlace_ || !enlace_->abierto()) return;
        enlace_->enviar(red::entrada(delRival ? red::Lado::invitado : red::Lado::anfitrion, r));
        // Counts only entries handed to an open link; alAcabar puts this total in the closing
        // message.
        ++enviadas_;
    };
}

void CombateEnRed::prepararInvitado() {
    auto& e = e_;
    e.alElegirAtaque = [this](std::size_t i) {
        mandar(ClaseEleccion::ataque, static_cast<std::int64_t>(i));
    };
    e.alElegirObjeto = [this, &e](Item& item) {
        const auto& objetos = e.objetosDisponibles;
        // The item is found by address but travels as its position in the list, since a pointer
        // means nothing to the other side. An item that is not in the list sends nothing.
        const auto it = std::find_if(objetos.begin(), objetos.end(),
                                     [&item](const auto& o) { return o.get() == &item; });
        if (it != objetos.end()) mandar(ClaseEleccion::objeto, it - objetos.begin());
    };
}

void CombateEnRed::recibido(const red::Mensaje& m) {
    auto& e = e_;
    if (rol_ == red::Rol::anfitrion) {
        if (m.clase != red::ClaseMensaje::eleccion || !turno_) return;
        // Un ataque que no tiene o un objeto que ya no está en su mochila cortan el enlace.
        if (!turno_->ajena(m.eleccion.clase, m.eleccion.indice) && enlace_)
            enlace_->cerrar(red::Motivo::imposible);
        return;
    }
    auto* repeticion = e.sesion->repeticion();
    if (!repeticion) return;
    if (m.clase == red::ClaseMensaje::entrada) {
        if (m.lado == red::Lado::invitado)
            repeticion->anadirRival(m.eleccion);
        else
            repeticion->anadir(m.eleccion);
    } else if (m.clase == red::ClaseMensaje::fin) {
        repeticion->terminar();
        acabar();
    }
}

void CombateEnRed::mandar(ClaseEleccion clase, std::int64_t indice) {
    auto& e = e_;
    const auto& c = *e.controller;
    auto* repeticion = e.sesion->repeticion();
    if (!enlace_ || !enlace_->abierto() || !repeticion || c.ocupado) return;
    // With turno() at 3, the first choice stores 3 and a second one stops here; once the
    // controller reaches 4 the values differ and choosing is possible again. Before any choice the
    // optional is empty and equals no turn.
    if (turnoElegido_ == c.turno()) return; // ya eligió para este turno
    turnoElegido_ = c.turno();
    enlace_->enviar(red::eleccion({clase, indice, c.turno(), false, repeticion->ahoraMs()}));
    e.redibujar();
}

bool CombateEnRed::esperandoAlOtro() const {
    // Con las dos hechas (en la presentación), ya no se espera a nadie.
    if (turno_) return turno_->esperandoAlOtro() && !turno_->otroHaElegido();
    // The guest waits from its choice until its controller becomes busy or the turn number moves
    // on.
    const auto& c = *e_.controller;
    return !c.ocupado && turnoElegido_ == c.turno();
}

void CombateEnRed::acabar() {
    // On the guest both alAcabar and the closing message can lead here, and terminado must be
    // emitted only once.
    if (acabado_) return;
    acabado_ = true;
    emit terminado();
}

} // namespace criaton
