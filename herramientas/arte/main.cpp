// criaton-arte: genera las imágenes del juego a partir del código de este directorio.
//   criaton-arte RAIZ                   escribe assets/Gifs y assets/Imagenes bajo RAIZ
//   criaton-arte --hoja RAIZ HOJA.png   compone la hoja de contactos
//   criaton-arte --tiras RAIZ TIRAS.png todos los cuadros de cada criatura
#include "arte.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    const bool componer = argc == 4;
    if (componer && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app;
    if (componer) app = std::make_unique<QGuiApplication>(argc, argv);
    else app = std::make_unique<QCoreApplication>(argc, argv);
    const QStringList a = app->arguments();
    if (a.size() == 4 && (a[1] == QLatin1String("--hoja") || a[1] == QLatin1String("--tiras"))) {
        QString e = a[1] == QLatin1String("--hoja") ? arte::hojaContactos(a[2], a[3]) : arte::tirasCuadros(a[2], a[3], 3);
        if (!e.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(e));
            return 1;
        }
        return 0;
    }
    if (a.size() != 2) {
        std::fprintf(stderr, "uso: criaton-arte RAIZ | --hoja RAIZ HOJA.png | --tiras RAIZ TIRAS.png\n");
        return 2;
    }
    const QStringList errores = arte::generarTodo(a[1]);
    for (const QString& e : errores) std::fprintf(stderr, "%s\n", qPrintable(e));
    return errores.isEmpty() ? 0 : 1;
}
