/*
 * Parses the command line from a single table whose rows say how an option is written and which
 * field of OpcionesJuego receives it. The strict reader answers help, version and errors itself
 * and returns an exit status, while the lenient one returns whatever it could recognise. Both
 * register the same rows and share the step that copies parsed values into the struct, so they
 * agree on what an option means.
 */
#include "vista/opciones.h"

#include <QCommandLineParser>

#include <cstdio>
#include <variant>

namespace criaton {

namespace {

// Una opción del juego: nombres, nombre de su valor (vacío si no lleva) y dónde queda.
struct Opcion {
    QStringList nombres;
    const char* valor;
    const char* ayuda;
    // The alternative held here decides how the row is filled in: a QString member receives the
    // option's value, a bool member receives whether it was present.
    std::variant<QString OpcionesJuego::*, bool OpcionesJuego::*> destino;
};

// La tabla de opciones: una opción nueva es una fila aquí (y su línea en las páginas de manual).
const Opcion kOpciones[] = {
    {{QStringLiteral("idioma")},
     "es|en",
     "Juega en ese idioma esta vez (no se guarda). Sin la opción, manda CRIATON_IDIOMA, y sin "
     "ésta, lo guardado en ajustes.ini.",
     &OpcionesJuego::idioma},
#ifdef CRIATON_CON_RED
    {{QStringLiteral("anfitrion")},
     "",
     "Abre «Crear partida» de dos jugadores y espera a otro jugador en la red local.",
     &OpcionesJuego::anfitrion},
    {{QStringLiteral("puerto")},
     "P",
     "El puerto en que escucha el anfitrión (o al que se une el invitado, si la dirección no lo "
     "lleva). Sin la opción, el de ajustes.ini.",
     &OpcionesJuego::puerto},
    {{QStringLiteral("codigo")},
     "C",
     "El código de la partida de dos jugadores.",
     &OpcionesJuego::codigo},
    {{QStringLiteral("unirse")},
     "DIRECCIÓN[:P]",
     "Se une a la partida de dos jugadores de ese anfitrión (IPv4, IPv6 o nombre).",
     &OpcionesJuego::unirse},
#endif
};

// Qt treats an option with an empty value name as a plain switch, so rows with a bool target leave
// valor empty and rows with a text target must name their value.
QCommandLineOption aOpcionQt(const Opcion& o) {
    return QCommandLineOption(o.nombres, QString::fromUtf8(o.ayuda), QString::fromUtf8(o.valor));
}

// Text fields keep what they had when their option is absent, but bool fields are overwritten
// either way, even back to false.
void llenar(const QCommandLineParser& parser, OpcionesJuego& opciones) {
    for (const Opcion& o : kOpciones) {
        const QString& nombre = o.nombres.first();
        if (const auto* texto = std::get_if<QString OpcionesJuego::*>(&o.destino)) {
            if (parser.isSet(nombre)) opciones.*(*texto) = parser.value(nombre);
        } else {
            opciones.*std::get<bool OpcionesJuego::*>(o.destino) = parser.isSet(nombre);
        }
    }
}

void escribir(std::FILE* f, const QString& texto) {
    std::fputs(texto.toLocal8Bit().constData(), f);
    std::fflush(f);
}

} // namespace

QStringList argumentosDe(int argc, char** argv) {
    QStringList r;
    // The program name at index 0 is kept because the Qt parser skips the first element of the
    // list.
    for (int i = 0; i < argc; ++i)
        r << QString::fromLocal8Bit(argv[i]);
    return r;
}

std::optional<int> leerOpciones(const QStringList& argumentos, OpcionesJuego& opciones) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Criaton: combates por turnos entre dieciocho criaturas elementales."));
    const QCommandLineOption ayuda({QStringLiteral("h"), QStringLiteral("help")},
                                   QStringLiteral("Muestra esta ayuda y sale."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Muestra la versión y sale."));
    // parse() merely records these two options; the branches below do the answering.
    parser.addOption(ayuda);
    parser.addOption(version);
    for (const Opcion& o : kOpciones)
        parser.addOption(aOpcionQt(o));
    // Sin aplicación todavía, Qt no sabe el nombre del programa.
    const QString programa = argumentos.value(0, QStringLiteral("criaton")).section(u'/', -1);
    const auto uso = [&] {
        QString texto = parser.helpText();
        texto.replace(QStringLiteral("<executable_name>"), programa);
        return texto;
    };
    // Unlike process(), parse() never exits by itself. It returns false for an unknown option or a
    // missing value, and errorText() then holds the reason.
    const bool entendido = parser.parse(argumentos);
    // Help is tested before version and before stray arguments, so "--help foo" prints the help
    // and returns 0.
    if (entendido && parser.isSet(ayuda)) {
        escribir(stdout, uso());
        return 0;
    }
    if (entendido && parser.isSet(version)) {
        escribir(stdout, QStringLiteral("%1 %2\n").arg(programa, QStringLiteral(CRIATON_VERSION)));
        return 0;
    }
    // "criaton foo" parses without error, yet foo is a positional argument, so it ends here with
    // the usage on stderr and status 2.
    if (!entendido || !parser.positionalArguments().isEmpty()) {
        const QString error =
            entendido
                ? QStringLiteral("Argumento de más: %1").arg(parser.positionalArguments().first())
                : parser.errorText();
        escribir(stderr, QStringLiteral("%1: %2\n\n%3").arg(programa, error, uso()));
        return 2;
    }
    // Reached just when the game should start; the earlier returns leave opciones as it came in.
    llenar(parser, opciones);
    return std::nullopt;
}

// Help and version are not registered here, so this reader takes them for unknown options too.
OpcionesJuego opcionesDe(const QStringList& argumentos) {
    QCommandLineParser parser;
    for (const Opcion& o : kOpciones)
        parser.addOption(aOpcionQt(o));
    parser.parse(argumentos); // lo desconocido (de las herramientas) se ignora
    OpcionesJuego r;
    llenar(parser, r);
    return r;
}

} // namespace criaton
