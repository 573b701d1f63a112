// Criaton: punto de entrada.

#include "adaptadores/consolaQt.h"
#include "marco/medicionQt.h"
#include "vista/arranque.h"
#include "vista/opciones.h"
#include "vista/partidaUnica.h"

#include <QApplication>

int main(int argc, char** argv) {
    criaton::prepararProceso();
    criaton::marcarFase("main");
    // --help, --version o una opción desconocida: antes de abrir pantalla o tocar archivo alguno.
    criaton::OpcionesJuego opciones;
    if (auto salida = criaton::leerOpciones(criaton::argumentosDe(argc, argv), opciones))
        return *salida;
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
