/*
 * Turns a combat event into at most one sound effect: efectoDe picks it from the event's class
 * and, where needed, its effectiveness, status or healing flag, and suceso plays it if there is
 * one.
 */
#include "controllador/sonidoCombate.h"

namespace criaton {

namespace {
std::optional<Efecto> efectoDeEstado(Estado e) {
    switch (e) {
    case Estado::quemado:
        return Efecto::quemadura;
    case Estado::congelado:
        return Efecto::congelacion;
    case Estado::paralizado:
        return Efecto::paralisis;
    case Estado::envenenado:
        return Efecto::veneno;
    case Estado::dormido:
        return Efecto::suenio;
    // An event that carries no status stays silent.
    case Estado::ninguno:
        break;
    }
    return std::nullopt;
}
} // namespace

std::optional<Efecto> efectoDe(const SucesoCombate& s) {
    switch (s.clase) {
    case ClaseSuceso::ataque:
        return std::nullopt;
    case ClaseSuceso::golpe:
        switch (s.eficacia) {
        case Eficacia::superEfectivo:
            return Efecto::golpeSuperEfectivo;
        case Eficacia::pocoEfectivo:
            return Efecto::golpePocoEfectivo;
        case Eficacia::sinEfecto:
            return Efecto::sinEfecto;
        // A normal hit leaves the inner switch for the plain blow below; a 0.5 multiplier,
        // pocoEfectivo in eficaciaDe, has already returned golpePocoEfectivo.
        case Eficacia::normal:
            break;
        }
        return Efecto::golpe;
    // These three share one sound per status: a burn sounds the same when inflicted and when it
    // hurts.
    case ClaseSuceso::danioEstado:
    case ClaseSuceso::estadoInfligido:
    case ClaseSuceso::estadoImpide:
        return efectoDeEstado(s.estado);
    case ClaseSuceso::estadoTermina:
        return Efecto::estadoTermina;
    case ClaseSuceso::objeto:
        return s.curacion ? Efecto::curacion : Efecto::objeto;
    case ClaseSuceso::desmayo:
        return Efecto::desmayo;
    }
    return std::nullopt;
}

void SonidoCombate::suceso(const SucesoCombate& s) {
    if (const auto e = efectoDe(s)) efectos_.sonar(*e);
}

} // namespace criaton
