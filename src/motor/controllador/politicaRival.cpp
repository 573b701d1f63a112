/*
 * Builds the policy that picks a rival's moves and implements the random one, which spends one
 * draw of the generator it was given on each choice.
 */
#include "controllador/politicaRival.h"

#include "controllador/movimientoExperto.h"
#include "controllador/movimientoListo.h"
#include "controllador/preparacion.h"

namespace criaton {

std::size_t MovimientoAlAzar::elegir(const SituacionCombate& s) {
    return static_cast<std::size_t>(
        azar_.entero(static_cast<std::int64_t>(s.propio->ataques.size())));
}

std::unique_ptr<PoliticaMovimiento> crearPoliticaRival(Rival rival, FuenteAzar& azarCombate,
                                                       std::uint64_t semilla) {
    switch (rival) {
    case Rival::listo:
        return std::make_unique<MovimientoListo>();
    case Rival::experto:
        return std::make_unique<MovimientoExperto>(azarDeFlujo(semilla, Flujo::rival));
    case Rival::azar:
    case Rival::persona: // sus movimientos los da ella (`CombateController::elegirRival`)
        break;
    }
    // Both `azar` and `persona` end here, so the caller gets a working policy and never null.
    return std::make_unique<MovimientoAlAzar>(azarCombate);
}

} // namespace criaton
