// Criaton: punto de entrada.

#include "adaptadores/consolaQt.h"
#include "marco/medicionQt.h"
#include "vista/arranque.h"
#include "vista/partidaUnica.h"

#include <QApplication>

int main(int argc, char** argv) {
    criaton::prepararProceso();
    criaton::marcarFase("main");
    criaton::prepararConsola();
    QApplication app(argc, argv);
    criaton::marcarFase("qapplication");
    // Antes de tocar ningún archivo: una segunda copia sobre la misma carpeta sólo avisa.
    criaton::PartidaUnica unica;
    if (!unica.tomar()) return criaton::avisarPartidaAbierta(unica.carpeta());
    criaton::marcarFase("cerrojo");
    criaton::Juego juego(app);
    return QApplication::exec();
}
