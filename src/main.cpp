// Criaton: punto de entrada.

#include "plataforma/consolaQt.h"
#include "plataforma/medicionQt.h"
#include "vista/arranque.h"

#include <QApplication>

int main(int argc, char** argv) {
    criaton::marcarFase("main");
    criaton::prepararConsola();
    QApplication app(argc, argv);
    criaton::marcarFase("qapplication");
    criaton::Juego juego(app);
    return QApplication::exec();
}
