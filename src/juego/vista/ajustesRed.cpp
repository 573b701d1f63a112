/*
 * Reads and writes the network port through a borrowed settings pointer; while it is null, reads
 * give the default port and writes do nothing.
 */
#include "vista/ajustesRed.h"

#include "adaptadores/ajustesQt.h"
#include "red/protocolo.h"

namespace criaton {

namespace {
constexpr const char* kClavePuerto = "red/puerto";
const AjustesQt* ajustes_ = nullptr;
} // namespace

void fijarAjustesRed(const AjustesQt* ajustes) {
    ajustes_ = ajustes;
}

std::uint16_t puertoRed() {
    if (ajustes_)
        if (auto p = ajustes_->leerEntero(kClavePuerto, 65535); p && *p > 0)
            return static_cast<std::uint16_t>(*p);
    return red::kPuertoPorOmision;
}

void guardarPuertoRed(std::uint16_t puerto) {
    // Comparing with puertoRed() keeps the default from being written when nothing is stored.
    if (ajustes_ && puerto != puertoRed()) ajustes_->guardarEntero(kClavePuerto, puerto);
}

} // namespace criaton
