#include "vista/opcionesRed.h"

#include "marco/pilaPantallasQt.h"
#include "plataforma/consola.h"
#include "red/direccion.h"
#include "vista/ajustesRed.h"
#include "vista/flujo.h"

namespace criaton {

std::optional<OpcionesRed> leerOpcionesRed(const QStringList& argumentos) {
    OpcionesRed o;
    bool alguna = false;
    for (qsizetype i = 1; i < argumentos.size(); ++i) {
        QString nombre = argumentos[i];
        QString valor;
        bool conIgual = false;
        if (const qsizetype igual = nombre.indexOf(u'='); nombre.startsWith(u"--") && igual > 0) {
            valor = nombre.mid(igual + 1);
            nombre = nombre.left(igual);
            conIgual = true;
        }
        // El valor de una opción que lo lleva: tras "=" o el argumento siguiente.
        auto tomar = [&]() -> std::optional<QString> {
            if (conIgual) return valor;
            if (i + 1 < argumentos.size()) return argumentos[++i];
            o.error = QStringLiteral("%1 necesita un valor").arg(nombre);
            return std::nullopt;
        };
        if (nombre == u"--anfitrion") {
            o.anfitrion = alguna = true;
        } else if (nombre == u"--unirse") {
            alguna = true;
            if (auto v = tomar()) o.unirse = *v;
        } else if (nombre == u"--puerto") {
            if (auto v = tomar()) {
                o.puerto = red::leerPuerto(*v);
                if (!o.puerto)
                    o.error = QStringLiteral("--puerto %1: no es un puerto (1..65535)").arg(*v);
            }
        } else if (nombre == u"--codigo") {
            if (auto v = tomar()) o.codigo = *v;
        }
    }
    if (!alguna) return std::nullopt;
    if (o.error.isEmpty() && o.anfitrion && !o.unirse.isEmpty())
        o.error = QStringLiteral("--anfitrion y --unirse no van juntas");
    if (o.error.isEmpty() && !o.unirse.isEmpty() && !red::leerDireccion(o.unirse))
        o.error = QStringLiteral("--unirse %1: no es una dirección").arg(o.unirse);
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
