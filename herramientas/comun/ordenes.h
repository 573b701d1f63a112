#pragma once
// Lectura de la línea de órdenes de las herramientas con QCommandLineParser, antes de crear la
// aplicación: opciones largas ("--segundos 5" o "--segundos=5") y --help. Una opción
// desconocida, un valor que falta o un argumento suelto dicen por qué en errores y salen con 2.

#include <QCommandLineParser>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace criaton::herramientas {

// Añade opciones largas a `parser`: `opcion("segundos", "T", "Segundos (60).")` añade
// `--segundos T` con su ayuda (sin valor si `valor` es nullptr) y la devuelve para preguntar
// después por ella.
class OpcionesLargas {
  public:
    explicit OpcionesLargas(QCommandLineParser& parser) : parser_(parser) {}

    QCommandLineOption operator()(const char* nombre, const char* valor, const char* ayuda) const {
        QCommandLineOption op(QString::fromLatin1(nombre), QString::fromUtf8(ayuda));
        if (valor) op.setValueName(QString::fromLatin1(valor));
        parser_.addOption(op);
        return op;
    }

  private:
    QCommandLineParser& parser_;
};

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
