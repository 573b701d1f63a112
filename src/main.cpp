// Criaton: punto de entrada.

#include "plataforma/fuentesQt.h"
#include "plataforma/relojQt.h"
#include "plataforma/sistemaArchivosQt.h"
#include "vista/arranque.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("criaton"));
    QApplication::setOrganizationName(QString());
    criaton::RelojQt reloj;
    criaton::fijarRelojJuego(&reloj);
    criaton::registrarFuentes();

    auto ventana = criaton::crearVentana();
    criaton::SistemaArchivosQt sistema;
    criaton::prepararNiveles(sistema);
    criaton::MyApp{}.construir(app, *ventana);
    ventana->show();
    const int estado = QApplication::exec();
    ventana.reset();
    criaton::fijarRelojJuego(nullptr);
    return estado;
}
