#pragma once
// Lectura de la línea de órdenes de las herramientas con QCommandLineParser, antes de crear la
// aplicación: opciones largas ("--segundos 5" o "--segundos=5") y --help. Una opción
// desconocida, un valor que falta o un argumento suelto dicen por qué en errores y salen con 2.

#include <QCommandLineParser>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace criaton::herramientas {

// Lee `argv` con las opciones ya añadidas a `parser`; con --help escribe la ayuda y sale con 0.
inline void leerOrdenes(QCommandLineParser& parser, int argc, char** argv) {
    const QCommandLineOption ayuda(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                   QStringLiteral("Muestra esta ayuda."));
    parser.addOption(ayuda);
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (!parser.parse(args)) {
        if (!parser.unknownOptionNames().isEmpty()) {
            std::fprintf(stderr, "opción desconocida: %s\n",
                         qPrintable(parser.unknownOptionNames().first()));
        } else {
            std::fprintf(stderr, "%s\n", qPrintable(parser.errorText()));
        }
        std::exit(2);
    }
    if (parser.isSet(ayuda)) {
        // Sin aplicación todavía, Qt no sabe el nombre del programa.
        QString texto = parser.helpText();
        texto.replace(QStringLiteral("<executable_name>"), args.first().section(u'/', -1));
        std::fputs(qPrintable(texto), stdout);
        std::exit(0);
    }
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "opción desconocida: %s\n",
                     qPrintable(parser.positionalArguments().first()));
        std::exit(2);
    }
}

} // namespace criaton::herramientas
