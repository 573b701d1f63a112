/*
 * Turns the two-player command line options into a request and opens the matching screen from it.
 * Reading checks the port, the address and the combination of options, keeping the first problem
 * as text. Opening then does nothing, writes that text to the console, or starts the host or guest
 * flow.
 */
#include "vista/opcionesRed.h"

#include "marco/pilaPantallasQt.h"
#include "plataforma/consola.h"
#include "red/direccion.h"
#include "vista/ajustesRed.h"
#include "vista/flujo.h"
#include "vista/opciones.h"

#include <algorithm>

namespace criaton {

std::optional<OpcionesRed> leerOpcionesRed(const QStringList& argumentos) {
    // Las mismas opciones que lee el arranque, de su única tabla.
    const OpcionesJuego leidas = opcionesDe(argumentos);
    OpcionesRed o;
    // «--unirse» sin dirección no deja valor, pero se pidió.
    const bool pideUnirse = std::any_of(argumentos.begin(), argumentos.end(), [](const QString& a) {
        return a == QLatin1String("--unirse") || a.startsWith(QLatin1String("--unirse="));
    });
    // A port or code alone does not count as a request: "--puerto 5000" by itself ends in nullopt
    // below.
    const bool alguna = leidas.anfitrion || !leidas.unirse.isEmpty() || pideUnirse;
    o.anfitrion = leidas.anfitrion;
    o.unirse = leidas.unirse;
    o.codigo = leidas.codigo;
    if (!leidas.puerto.isEmpty()) {
        // A rejected port leaves this optional empty and sets the error, which is dropped if
        // neither mode was requested.
        o.puerto = red::leerPuerto(leidas.puerto);
        if (!o.puerto)
            o.error = QStringLiteral("--puerto %1: no es un puerto (1..65535)").arg(leidas.puerto);
    }
    if (!alguna) return std::nullopt;
    // The checks run in order and each requires an empty error, so a bad port is reported ahead of
    // a conflict between modes.
    if (o.error.isEmpty() && o.anfitrion && !o.unirse.isEmpty())
        o.error = QStringLiteral("--anfitrion y --unirse no van juntas");
    if (o.error.isEmpty() && !o.unirse.isEmpty() && !red::leerDireccion(o.unirse))
        o.error = QStringLiteral("--unirse %1: no es una dirección").arg(o.unirse);
    // As one of the modes was requested, this is the case of "--unirse" or "--unirse=" with no
    // address.
    if (o.error.isEmpty() && !o.anfitrion && o.unirse.isEmpty())
        o.error = QStringLiteral("--unirse necesita la dirección del anfitrión");
    return o;
}

void abrirSalaDeLaLineaDeOrdenes(PilaPantallas& pila, const QStringList& argumentos) {
    const auto o = leerOpcionesRed(argumentos);
    if (!o) return;
    if (!o->error.isEmpty()) {
        consola().escribir(o->error.toStdString());
        return;
    }
    if (o->anfitrion)
        flujo::abrirCrearPartida(&pila, true, o->puerto.value_or(puertoRed()), o->codigo);
    else {
        // `--puerto` con una dirección sin puerto: el puerto va con ella.
        QString direccion = o->unirse.trimmed();
        // With "--puerto 5000", "host" becomes "host:5000" and "fe80::1" becomes "[fe80::1]:5000",
        // the brackets keeping the port apart from the address's own colons. An address that
        // already carries a port keeps it.
        const auto d = red::leerDireccion(direccion);
        if (o->puerto && d && d->puerto == 0)
            direccion =
                (d->equipo.contains(u':') ? QStringLiteral("[%1]:%2") : QStringLiteral("%1:%2"))
                    .arg(d->equipo)
                    .arg(*o->puerto);
        flujo::abrirUnirse(&pila, true, direccion, o->codigo, true);
    }
}

} // namespace criaton
