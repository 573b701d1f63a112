// Criaton: punto de entrada.

#include "modelo/musica.h"
#include "plataforma/fuentesQt.h"
#include "plataforma/medicionQt.h"
#include "plataforma/relojQt.h"
#include "plataforma/reproductorSdl.h"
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
    criaton::instalarReproductorSdl();

    auto ventana = criaton::crearVentana();
    criaton::SistemaArchivosQt sistema;
    criaton::prepararNiveles(sistema);
    criaton::MyApp{}.construir(app, *ventana);
    criaton::medirPrimerFotograma(ventana.get());
    ventana->show();
    const int estado = QApplication::exec();
    ventana.reset();
    // La música (y con ella SDL) se cierra antes que el reloj en el que espera.
    criaton::Musica::reiniciar();
    criaton::fijarRelojJuego(nullptr);
    return estado;
}
