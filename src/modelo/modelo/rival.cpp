/*
 * Converts rivals to their words and back; the way back compares against `palabraRival`, so each
 * word is spelled once, and an unknown word gives an empty result.
 */
#include "modelo/rival.h"

namespace criaton {

std::string_view palabraRival(Rival rival) noexcept {
    switch (rival) {
    case Rival::listo:
        return "listo";
    case Rival::experto:
        return "experto";
    case Rival::persona:
        return "persona";
    case Rival::azar:
        break;
    }
    return "azar";
}

std::optional<Rival> rivalDePalabra(std::string_view palabra) noexcept {
    for (const Rival r : {Rival::azar, Rival::listo, Rival::experto, Rival::persona})
        if (palabraRival(r) == palabra) return r;
    return std::nullopt;
}

} // namespace criaton
