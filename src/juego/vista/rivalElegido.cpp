/*
 * Holds the one opponent choice of the process: fijar() stores it and emits cambiado only on a
 * real change, and elegir() does the same and then writes it to the settings.
 */
#include "vista/rivalElegido.h"

#include "adaptadores/ajustesQt.h"

#include <QCoreApplication>

namespace criaton {

RivalElegido& RivalElegido::instancia() {
    static RivalElegido r;
    return r;
}

void RivalElegido::fijar(Rival rival) {
    if (rival == actual_) return;
    actual_ = rival;
    emit cambiado(actual_);
}

void RivalElegido::elegir(Rival rival) {
    fijar(rival);
    // Written even if the value was unchanged; without settings, nothing is saved.
    if (ajustes_) ajustes_->guardarEntero(kClave, static_cast<int>(rival));
}

void RivalElegido::siguiente() {
    elegir(static_cast<Rival>((static_cast<std::size_t>(actual_) + 1) % kRivales));
}

QString RivalElegido::nombre(Rival rival) {
    switch (rival) {
    case Rival::listo:
        return QCoreApplication::translate("RivalElegido", "Listo");
    case Rival::experto:
        return QCoreApplication::translate("RivalElegido", "Experto");
    case Rival::persona:
        return QCoreApplication::translate("RivalElegido", "Otro jugador");
    case Rival::azar:
        break;
    }
    return QCoreApplication::translate("RivalElegido", "Al azar");
}

} // namespace criaton
