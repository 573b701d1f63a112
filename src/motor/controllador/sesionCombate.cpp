/*
 * Runs one combat from setup to its end: it takes over the prepared objects, builds the controller
 * and, on top of it, either a replay or the joint turn of two people when the combat needs one.
 * The end comes back through mostrarFinDeCombate, which reports it to the screen's callbacks.
 * Teardown goes the other way, helpers before controller.
 */
#include "controllador/sesionCombate.h"

#include "controllador/guardados.h"

namespace criaton {

// enVivo_ tests the member repetido_, which is declared earlier and so is already filled; without
// a record to repeat, montaje.enVivo has no effect.
SesionCombate::SesionCombate(MontajeCombate montaje, Reloj& reloj, Narracion& narracion,
                             std::string inicio)
    : musicaActiva_(montaje.musicaActiva), guardados_(montaje.guardados),
      repetido_(std::move(montaje.repetido)), reloj_(std::make_unique<RelojAcelerable>(reloj)),
      enVivo_(montaje.enVivo && repetido_) {
    auto& p = montaje.preparado;
    mensajes_.push_back({0, std::move(inicio)});
    controller_ = std::make_unique<CombateController>(p, musicaActiva_, narracion, *reloj_);
    // Moving the vectors leaves each Item where it was, so the pointers in mochila_ stay valid.
    objetos_ = std::move(p.objetos);
    mochila_ = std::move(p.mochila);
    objetosRival_ = std::move(p.objetosRival);
    mochilaRival_ = std::move(p.mochilaRival);
    controller_->fijarMochilaRival(mochilaRival_);
    if (repetido_) {
        controller_->registro.vistoDesdeElEnemigo = repetido_->vistoDesdeElEnemigo;
        repeticion_ = std::make_unique<Repeticion>(*repetido_, *controller_, objetos_, mochila_,
                                                   *this, montaje.registroRepetido);
    } else if (controller_->contraPersona()) {
        turnoDeDos_ = std::make_unique<TurnoDeDos>(*controller_, mochila_, *this);
    }
}

SesionCombate::~SesionCombate() {
    parar();
}

void SesionCombate::parar() {
    // Las secuencias del controlador y de la repetición apuntan a los objetos y a la
    // narración: se van antes.
    repeticion_.reset();
    // Its destructor writes the earlier alQuedarLibre back into the controller, which must
    // therefore still exist.
    turnoDeDos_.reset();
    controller_.reset();
}

void SesionCombate::empezar() {
    if (!controller_) return;
    controller_->lanzar(controller_->iniciarCombate());
    if (repeticion_) repeticion_->arrancar(*reloj_, Repeticion::Ritmo::acortado);
}

const MensajeCombate& SesionCombate::anotar(std::string texto) {
    mensajes_.push_back({controller_ ? controller_->turno() : 0, std::move(texto)});
    // The reference lasts only until the next message, since the vector may reallocate.
    return mensajes_.back();
}

void SesionCombate::mostrarFinDeCombate(std::shared_ptr<Criaton> jugador, bool musicaActiva,
                                        bool victoria) {
    if (repeticion_ && !enVivo_) {
        repeticionAcabada_ = true;
        if (alAcabarRepeticion) alAcabarRepeticion();
        return;
    }
    // `victoria` es la del jugador; visto desde el enemigo, el final es el del enemigo.
    const bool desdeEnemigo = controller_->registro.vistoDesdeElEnemigo;
    const auto propia = desdeEnemigo ? controller_->enemigo : std::move(jugador);
    // Seen from the enemy, victoria = false becomes a win here. The level is copied before
    // cerrarCombate runs, so it is the one from before the victory.
    FinDeSesion fin{propia, musicaActiva, desdeEnemigo ? !victoria : victoria,
                    propia ? propia->nivel : 1};
    if (guardados_ && propia)
        guardados_->cerrarCombate({controller_->registro, victoria, controller_->turno()}, *propia);
    if (alCerrar) alCerrar(fin);
}

} // namespace criaton
