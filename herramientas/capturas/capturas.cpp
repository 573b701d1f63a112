// Capturas de todas las pantallas en PNG, con semilla fija y sin pausas reales:
//   criaton-capturas CARPETA
// Se ejecuta sin pantalla (QT_QPA_PLATFORM=offscreen); lo llama scripts/capturas.

#include "modelo/archivos.h"
#include "modelo/criaton.h"
#include "plataforma/azar.h"
#include "plataforma/fuentesQt.h"
#include "plataforma/relojQt.h"
#include "plataforma/relojVirtual.h"
#include "vista/arranque.h"
#include "vista/finDeCombate.h"
#include "vista/interfazDeCombate.h"
#include "vista/menuPrincipal.h"
#include "vista/seleccionarCriaton.h"
#include "vista/tablaAtaques.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <cstdio>

namespace {

// Deja correr el bucle de eventos un rato (animaciones y diseños al día).
void esperar(int ms) {
    QEventLoop bucle;
    QTimer::singleShot(ms, &bucle, &QEventLoop::quit);
    bucle.exec();
}

bool guardar(QWidget& ventana, const QString& carpeta, const QString& nombre,
             bool esperarAntes = true) {
    if (esperarAntes) esperar(250);
    const QString ruta = carpeta + "/" + nombre + ".png";
    const bool ok = ventana.grab().save(ruta);
    std::printf("%s %s\n", ok ? "escrita" : "FALLÓ", qPrintable(ruta));
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "uso: criaton-capturas CARPETA\n");
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("criaton"));
    const QString carpeta = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(carpeta);
    // Sin pausas reales: el combate sólo avanza si se le pide. Semillas fijas.
    criaton::RelojVirtual reloj;
    criaton::fijarRelojJuego(&reloj);
    criaton::Criaton::fijarRandom(std::make_unique<criaton::AzarSembrado>(7));
    std::uint64_t semilla = 11;
    criaton::fijarFabricaAzar(
        [&semilla] { return std::make_unique<criaton::AzarSembrado>(semilla++); });
    criaton::registrarFuentes();
    auto ventana = criaton::crearVentana();
    criaton::niveles.assign(criaton::kRanuras, 1);
    criaton::niveles[2] = 4;
    criaton::MyApp{}.construir(app, *ventana);
    ventana->show();
    auto& v = *ventana;
    bool ok = guardar(v, carpeta, "01-menu");

    auto* menu = qobject_cast<criaton::MenuPrincipal*>(v.cima());
    menu->estado().musicaActiva = false;
    menu->estado().jugar();
    auto& sel = qobject_cast<criaton::VentanaSeleccionarCriaton*>(v.cima())->estado();
    ok = guardar(v, carpeta, "02-seleccion") && ok;
    sel.alternar(2);
    ok = guardar(v, carpeta, "03-seleccion-marcada") && ok;

    sel.abrirTabla();
    auto& tabla = qobject_cast<criaton::VentanaTablaAtaques*>(v.cima())->estado();
    ok = guardar(v, carpeta, "04-tabla") && ok;
    tabla.desplazamiento->verticalScrollBar()->setValue(
        tabla.desplazamiento->verticalScrollBar()->maximum());
    ok = guardar(v, carpeta, "05-tabla-final") && ok;
    tabla.volver();
    esperar(50);

    sel.continuar();
    auto* pantallaCombate = qobject_cast<criaton::InterfazDeCombate*>(v.cima());
    auto& combate = pantallaCombate->estado();
    // El primer fotograma, antes de que la presentación cambie el mensaje.
    ok = guardar(v, carpeta, "06-combate", false) && ok;
    esperar(250);

    // A mitad de un turno, con un estado a cada lado.
    auto& jugador = *pantallaCombate->jugador;
    auto& enemigo = *pantallaCombate->enemigo;
    reloj.avanzar(4000);
    jugador.aplicarQuemadura();
    jugador.vida = combate.vidaMaximaJugador * 0.4;
    enemigo.aplicarSuenio();
    enemigo.turnosEstado = 2;
    enemigo.vida = combate.vidaMaximaEnemigo * 0.2;
    combate.controller->ocupado = true;
    combate.mostrarAtaque(jugador, *jugador.ataques.front());
    esperar(700); // las barras terminan su animación de 500 ms
    ok = guardar(v, carpeta, "07-combate-turno") && ok;
    combate.controller->ocupado = false;
    combate.mostrarSiguienteTurno();
    combate.mostrarMenuAtaques(combate);
    ok = guardar(v, carpeta, "08-menu-ataques") && ok;
    combate.menuAbierto()->cerrar();
    combate.mostrarMenuMochila();
    ok = guardar(v, carpeta, "09-menu-mochila") && ok;
    combate.menuAbierto()->cerrar();

    v.apilar(new criaton::VentanaFinDeCombate(pantallaCombate->jugador, false, true));
    ok = guardar(v, carpeta, "10-fin-victoria") && ok;
    v.apilar(new criaton::VentanaFinDeCombate(pantallaCombate->jugador, false, false));
    ok = guardar(v, carpeta, "11-fin-derrota") && ok;

    ventana.reset();
    criaton::fijarFabricaAzar(nullptr);
    criaton::fijarRelojJuego(nullptr);
    return ok ? 0 : 1;
}
