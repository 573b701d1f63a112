// Criaton: punto de entrada.

#include "plataforma/medicionQt.h"
#include "vista/arranque.h"

#include <QApplication>

int main(int argc, char** argv) {
    criaton::marcarFase("main");
    QApplication app(argc, argv);
    criaton::marcarFase("qapplication");
    criaton::Juego juego(app);
    return QApplication::exec();
}
