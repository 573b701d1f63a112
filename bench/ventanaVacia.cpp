// Ventana de Qt Widgets vacía de 1280 × 720: la referencia de scripts/bench-arranque.

#include "plataforma/medicionQt.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget ventana;
    ventana.setWindowTitle(QStringLiteral("vacía"));
    ventana.setFixedSize(1280, 720);
    criaton::medirPrimerFotograma(&ventana);
    ventana.show();
    return QApplication::exec();
}
