// criaton-sim --repeticion: los mensajes de un combate guardado.

#include "controllador/narracion.h"
#include "controllador/repeticionesGuardadas.h"
#include "controllador/textos.h"
#include "sim/modos.h"

#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>

namespace criaton::sim {

int repeticion(const Opciones& o, std::ostream& out, std::ostream& err) {
    std::ifstream archivo(o.archivoRepeticiones, std::ios::binary);
    std::ostringstream bytes;
    if (!archivo || !(bytes << archivo.rdbuf())) {
        // Un archivo vacío no deja nada en `bytes`, y eso no es un error de lectura.
        if (!archivo.is_open() || archivo.bad()) {
            err << "criaton-sim: no se puede leer " << o.archivoRepeticiones << "\n";
            return kArchivoMalo;
        }
    }
    std::vector<CombateGuardado> lista;
    const bool entero = interpretarRepeticiones(bytes.str(), lista);
    if (!entero)
        err << "criaton-sim: " << o.archivoRepeticiones
            << " tiene líneas que no se entienden; se leen las demás\n";
    if (o.indice < 0 || static_cast<std::uint64_t>(o.indice) >= lista.size()) {
        err << "criaton-sim: " << o.archivoRepeticiones << " tiene " << lista.size()
            << " combates; no hay el " << o.indice << "\n";
        return kArchivoMalo;
    }
    bool igual = false;
    for (const auto& m : mensajesDeRepeticion(lista[static_cast<std::size_t>(o.indice)], &igual))
        out << Narracion::lineaAnotada(m, textosEspanol()) << '\n';
    if (!(out << std::flush)) return salidaFallida(err);
    if (!igual) {
        err << "criaton-sim: este combate ya no llega a su final guardado (de otra versión del "
               "juego o tocado a mano)\n";
        return kDistinta;
    }
    return 0;
}

} // namespace criaton::sim
