/*
 * Parses the arguments, deals with help and replays, settles the seed and hands over to the chosen
 * mode, whose exit status it returns.
 */
#include "sim/simulador.h"

#include "sim/modos.h"
#include "sim/opciones.h"

#include <ostream>
#include <random>

namespace criaton::sim {

int ejecutar(const std::vector<std::string>& argumentos, std::ostream& salida,
             std::ostream& errores, const Entorno& entorno) {
    Opciones o;
    try {
        o = leerOpciones(argumentos);
    } catch (const ErrorArgumentos& e) {
        errores << "criaton-sim: " << e.mensaje << "\n(criaton-sim --help para ver el uso)\n";
        return 2;
    }
    if (o.modo == Modo::ayuda) {
        if (!(salida << kUso << std::flush)) return salidaFallida(errores);
        return 0;
    }
    // Handled before the seed, because a saved fight needs none and no seed should be announced.
    if (o.modo == Modo::repeticion) return repeticion(o, salida, errores);
    const std::uint64_t semilla = o.semilla ? *o.semilla : std::random_device{}();
    // A drawn seed is told on errores, so the run can be repeated without mixing text into the
    // JSON or CSV.
    if (!o.semilla) errores << "criaton-sim: semilla " << semilla << "\n";
    switch (o.modo) {
    case Modo::transcripcion:
        return transcripcion(o, semilla, salida, errores);
    case Modo::narrar:
        return narrar(o, semilla, salida, errores);
    case Modo::matriz:
        return matriz(o, semilla, salida, errores, entorno);
    // leerOpciones doesn't return without a mode, and the other modes left above.
    default:
        return 2;
    }
}

} // namespace criaton::sim
