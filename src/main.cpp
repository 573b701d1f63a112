// Criaton: punto de entrada.

#include "adaptadores/consolaQt.h"
#include "marco/medicionQt.h"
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
