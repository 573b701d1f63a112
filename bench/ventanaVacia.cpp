// Ventana de Qt Widgets vacía de 1280 × 720: la referencia de scripts/bench-arranque.

#include "marco/medicionQt.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    criaton::marcarFase("main");
    QApplication app(argc, argv);
    criaton::marcarFase("qapplication");
    QWidget ventana;
    ventana.setWindowTitle(QStringLiteral("vacía"));
    ventana.setFixedSize(1280, 720);
    criaton::medirPrimerFotograma(&ventana);
    ventana.show();
    criaton::marcarFase("show");
    return QApplication::exec();
}
