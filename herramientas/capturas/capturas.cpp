// Capturas de todas las pantallas en PNG, con semilla fija y sin pausas reales:
//   criaton-capturas CARPETA
// Se ejecuta sin pantalla (QT_QPA_PLATFORM=offscreen); lo llama scripts/capturas.

#include "modelo/archivos.h"
#include "plataforma/fuentesQt.h"
#include "plataforma/relojQt.h"
#include "plataforma/sistemaArchivosQt.h"
#include "vista/arranque.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

namespace {

// Deja correr el bucle de eventos un rato (animaciones y diseños al día).
void esperar(int ms) {
    QEventLoop bucle;
    QTimer::singleShot(ms, &bucle, &QEventLoop::quit);
    bucle.exec();
}

bool guardar(QWidget& ventana, const QString& carpeta, const QString& nombre) {
    esperar(150);
    const QString ruta = carpeta + "/" + nombre + ".png";
    const bool ok = ventana.grab().save(ruta);
    std::printf("%s %s\n", ok ? "escrita" : "FALLÓ", qPrintable(ruta));
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "uso: criaton-capturas CARPETA\n");
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("criaton"));
    const QString carpeta = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(carpeta);
    criaton::RelojQt reloj(0.0);
    criaton::fijarRelojJuego(&reloj);
    criaton::registrarFuentes();
    auto ventana = criaton::crearVentana();
    criaton::niveles.assign(criaton::kRanuras, 1);
    criaton::MyApp{}.construir(app, *ventana);
    ventana->show();

    bool ok = guardar(*ventana, carpeta, "01-menu");
    ventana.reset();
    criaton::fijarRelojJuego(nullptr);
    return ok ? 0 : 1;
}
