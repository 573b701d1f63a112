// Criaton: punto de entrada.

#include "vista/arranque.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    criaton::Juego juego(app);
    return QApplication::exec();
}
