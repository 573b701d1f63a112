#include "controllador/turnoDeDos.h"

#include <utility>

namespace criaton {

TurnoDeDos::TurnoDeDos(CombateController& controller, std::vector<Item*>& mochila,
                       NavegacionCombate& navegacion)
    : controller_(controller), mochila_(mochila), navegacion_(navegacion),
      anterior_(std::move(controller.alQuedarLibre)) {
    controller_.alQuedarLibre = [this] {
        alQuedarLibre();
        if (anterior_) anterior_();
    };
}

TurnoDeDos::~TurnoDeDos() {
    controller_.alQuedarLibre = std::move(anterior_);
}

void TurnoDeDos::entregarPropia(const Propia& p) {
    if (p.clase == ClaseEleccion::ataque)
        controller_.elegirAtaque(p.indice, navegacion_);
    else
        controller_.elegirObjeto(mochila_, *p.item, navegacion_);
}

void TurnoDeDos::propia(const Propia& p) {
    // Con un turno en marcha o el combate acabado, el controlador la ignora y la anota.
    // Con la del otro ya dada, empieza el turno.
    if (controller_.ocupado || controller_.tieneEleccionRival()) {
        propia_.reset();
        entregarPropia(p);
        avisar();
        return;
    }
    propia_ = p;
    avisar();
}

void TurnoDeDos::propiaAtaque(std::size_t indice) {
    propia({ClaseEleccion::ataque, indice, nullptr});
}

void TurnoDeDos::propiaObjeto(Item& item) {
    propia({ClaseEleccion::objeto, 0, &item});
}

bool TurnoDeDos::ajena(ClaseEleccion clase, std::int64_t indice) {
    if (controller_.finalizado() || otroHaElegido() ||
        !controller_.eleccionRivalValida(clase, indice))
        return false;
    if (controller_.ocupado || !presentado_) {
        // Espera al final del turno en marcha (o de la presentación).
        ajena_ = EleccionRegistrada{clase, indice, 0, false, 0};
        avisar();
        return true;
    }
    if (!controller_.elegirRival(clase, indice)) return false;
    if (propia_) entregarPropia(*std::exchange(propia_, std::nullopt));
    avisar();
    return true;
}

void TurnoDeDos::alQuedarLibre() {
    presentado_ = true;
    if (!ajena_) return;
    const auto e = *std::exchange(ajena_, std::nullopt);
    // Se comprobó al llegar y el turno no toca la mochila del otro: la toma.
    controller_.elegirRival(e.clase, e.indice);
    // Las dos esperaban a que acabara la presentación: empieza el turno.
    if (propia_ && controller_.tieneEleccionRival())
        entregarPropia(*std::exchange(propia_, std::nullopt));
    avisar();
}

} // namespace criaton
