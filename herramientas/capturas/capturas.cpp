// Capturas de todas las pantallas en PNG, con semilla fija y sin pausas reales:
//   criaton-capturas [--real] CARPETA
// Sin opciones se ejecuta sin pantalla (QT_QPA_PLATFORM=offscreen) y cada imagen es un pintado
// nuevo de la pantalla. Con --real corre en un servidor X (Xvfb) y juega como un jugador: el
// puntero de X se mueve y pulsa con xdotool, y cada imagen son los píxeles que la ventana
// muestra en el servidor tras sus repintados; si no coinciden con un pintado nuevo del mismo
// estado lo avisa y deja la diferencia en CARPETA/repintado. Lo llama scripts/capturas.

#include "modelo/archivos.h"
#include "controllador/preparacion.h"
#include "modelo/criaton.h"
#include "plataforma/azar.h"
#include "adaptadores/fuentesQt.h"
#include "adaptadores/relojQt.h"
#include "plataforma/relojVirtual.h"
#include "marco/repintadoQt.h"
#include "adaptadores/sistemaArchivosQt.h"
#include "vista/arranque.h"
#include "marco/barraTitulo.h"
#include "marco/componentes.h"
#include "marco/menuEmergente.h"
#include "vista/estadisticas.h"
#include "vista/finDeCombate.h"
#include "vista/interfazDeCombate.h"
#include "vista/menuPrincipal.h"
#include "vista/repeticiones.h"
#include "vista/seleccionarCriaton.h"
#include "vista/flujo.h"
#include "vista/idioma.h"
#include "vista/tablaAtaques.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

// Deja correr el bucle de eventos un rato (animaciones y diseños al día).
void esperar(int ms) {
    QEventLoop bucle;
    QTimer::singleShot(ms, &bucle, &QEventLoop::quit);
    bucle.exec();
}

bool modoReal = false;
QString carpetaSalida;
bool repintadoMal = false;

bool guardar(QWidget& ventana, const QString& carpeta, const QString& nombre,
             bool esperarAntes = true) {
    if (esperarAntes) esperar(250);
    const QString ruta = carpeta + "/" + nombre + ".png";
    bool ok;
    if (modoReal) {
        // Lo que el servidor X tiene en la ventana, y si coincide con un pintado nuevo.
        const auto c = criaton::compararPintado(ventana);
        ok = c.mostrada.save(ruta);
        if (!c.coincide()) {
            repintadoMal = true;
            c.guardar(carpeta + "/repintado", nombre);
            std::printf("AVISO %s: la ventana no muestra lo que pinta de nuevo (%s)\n",
                        qPrintable(nombre), qPrintable(c.resumen()));
        }
    } else {
        ok = ventana.grab().save(ruta);
    }
    std::printf("%s %s\n", ok ? "escrita" : "FALLÓ", qPrintable(ruta));
    return ok;
}

// Una orden de xdotool sobre el servidor X; el juego sigue atendiendo sus eventos mientras.
void xdotool(const QStringList& argumentos) {
    QProcess p;
    QEventLoop bucle;
    bool hecho = false;
    auto acabar = [&] {
        hecho = true;
        bucle.quit();
    };
    QObject::connect(&p, &QProcess::finished, &bucle, acabar);
    QObject::connect(&p, &QProcess::errorOccurred, &bucle, acabar);
    p.start(QStringLiteral("xdotool"), argumentos);
    if (!hecho) bucle.exec();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "xdotool %s falló\n", qPrintable(argumentos.join(' ')));
        std::exit(1);
    }
    esperar(120); // el evento llega por X y la ventana se repinta
}

// El puntero de X a un punto de `w` (su centro por omisión).
void moverA(QWidget& w, QPoint local = QPoint(-1, -1)) {
    const QPoint g = w.mapToGlobal(local == QPoint(-1, -1) ? w.rect().center() : local);
    xdotool({"mousemove", "--sync", QString::number(g.x()), QString::number(g.y())});
}

// Clic de verdad sobre `w`: el puntero va allí, aprieta y suelta.
void clic(QWidget& w) {
    moverA(w);
    xdotool({"click", "1"});
}

void tecla(const char* nombre) { xdotool({"key", QString::fromLatin1(nombre)}); }

// Avanza el reloj del juego a pasos, con el bucle de eventos al día en cada uno.
void avanzar(criaton::RelojVirtual& reloj, int ms) {
    for (int t = 0; t < ms; t += 100) {
        reloj.avanzar(100);
        esperar(10);
    }
}

} // namespace

// Las mismas pantallas, alcanzadas con el puntero y el teclado de X.
int jugarDeVerdad(criaton::PilaPantallas& v, criaton::RelojVirtual& reloj,
                  const QString& carpeta) {
    using namespace criaton;
    // La victoria se guarda de verdad (en la caché temporal que da scripts/capturas).
    prepararNiveles(flujo::guardados(&v));
    niveles.assign(kRanuras, 1);
    niveles[2] = 4;
    if (!QTest::qWaitForWindowExposed(&v)) {
        std::fprintf(stderr, "la ventana no llegó a verse\n");
        return 1;
    }
    v.activateWindow();
    esperar(300);
    // El puntero en la barra de título de las pantallas: no está encima de nada pulsable.
    auto apartar = [&v] { moverA(v, QPoint(640, 35)); };
    apartar();
    bool ok = guardar(v, carpeta, "01-menu");

    auto* menu = qobject_cast<MenuPrincipal*>(v.cima());
    clic(*menu->pieza<Tarjeta>("botonMusica")); // sin música
    clic(*menu->pieza<Tarjeta>("botonJugar"));
    auto* sel = qobject_cast<VentanaSeleccionarCriaton*>(v.cima());
    apartar();
    ok = guardar(v, carpeta, "02-seleccion") && ok;
    clic(*sel->piezas<Tarjeta>("tarjeta")[2]);
    apartar();
    ok = guardar(v, carpeta, "03-seleccion-marcada") && ok;

    clic(*sel->pieza<Tarjeta>("botonAtaques"));
    auto* tabla = qobject_cast<VentanaTablaAtaques*>(v.cima());
    apartar();
    ok = guardar(v, carpeta, "04-tabla") && ok;
    moverA(*tabla->pieza<QScrollArea>("desplazamiento"));
    for (int i = 0; i < 60 && tabla->pieza<QScrollArea>("desplazamiento")->verticalScrollBar()->value() <
                                  tabla->pieza<QScrollArea>("desplazamiento")->verticalScrollBar()->maximum();
         ++i)
        xdotool({"click", "--repeat", "5", "--delay", "20", "5"}); // rueda abajo
    apartar();
    ok = guardar(v, carpeta, "05-tabla-final") && ok;
    clic(*tabla->pieza<BotonIcono>("botonVolver"));

    clic(*sel->pieza<Tarjeta>("botonContinuar"));
    auto* pantallaCombate = qobject_cast<InterfazDeCombate*>(v.cima());
    auto& combate = pantallaCombate->estado();
    apartar();
    ok = guardar(v, carpeta, "06-combate") && ok;
    // Hasta que las elecciones cuentan: tras la presentación o el turno.
    auto hastaTuTurno = [&v, &reloj](InterfazDeCombate* c) {
        avanzar(reloj, 4500); // la presentación no marca el combate como ocupado
        for (int i = 0; i < 300 && v.cima() == c && c->estado().controller->ocupado; ++i)
            avanzar(reloj, 100);
    };
    hastaTuTurno(pantallaCombate);

    // Un estado a cada lado, y un ataque elegido con el puntero.
    auto& jugador = *pantallaCombate->jugador;
    auto& enemigo = *pantallaCombate->enemigo;
    jugador.aplicarQuemadura();
    jugador.vida = combate.vidaMaximaJugador * 0.4;
    enemigo.aplicarSuenio();
    enemigo.turnosEstado = 2;
    enemigo.vida = combate.vidaMaximaEnemigo * 0.6;
    combate.refrescar();
    clic(*pantallaCombate->pieza<BotonAccion>("botonBolsa"));
    apartar();
    ok = guardar(v, carpeta, "09-menu-mochila") && ok;
    tecla("Escape");
    clic(*pantallaCombate->pieza<BotonAccion>("botonLucha"));
    moverA(*combate.menuAbierto()->botones().front());
    ok = guardar(v, carpeta, "08-menu-ataques") && ok;
    tecla("1"); // el primer ataque, con su tecla
    avanzar(reloj, 600); // a mitad del turno
    apartar();
    esperar(700); // las barras terminan su animación de 500 ms
    ok = guardar(v, carpeta, "07-combate-turno") && ok;
    hastaTuTurno(pantallaCombate);

    // El rival cae del siguiente golpe: la victoria llega jugando.
    enemigo.vida = 1;
    if (v.cima() == pantallaCombate) {
        clic(*pantallaCombate->pieza<BotonAccion>("botonLucha"));
        clic(*combate.menuAbierto()->botones().front());
    }
    for (int i = 0; i < 200 && v.cima() == pantallaCombate; ++i) avanzar(reloj, 100);
    apartar();
    ok = guardar(v, carpeta, "10-fin-victoria") && ok;

    // La derrota: otra partida en la que el rival aguanta y el jugador cae del primer golpe.
    auto* fin = qobject_cast<VentanaFinDeCombate*>(v.cima());
    clic(*fin->pieza<Tarjeta>("botonVolverAJugar"));
    auto* sel2 = qobject_cast<VentanaSeleccionarCriaton*>(v.cima());
    clic(*sel2->piezas<Tarjeta>("tarjeta")[2]);
    clic(*sel2->pieza<Tarjeta>("botonContinuar"));
    auto* segundo = qobject_cast<InterfazDeCombate*>(v.cima());
    hastaTuTurno(segundo);
    segundo->jugador->vida = 1;
    segundo->enemigo->vida = 100000;
    for (int turno = 0; turno < 5 && v.cima() == segundo; ++turno) {
        clic(*segundo->pieza<BotonAccion>("botonLucha"));
        if (auto* m = segundo->estado().menuAbierto()) clic(*m->botones().front());
        hastaTuTurno(segundo);
    }
    for (int i = 0; i < 200 && v.cima() == segundo; ++i) avanzar(reloj, 100);
    apartar();
    ok = guardar(v, carpeta, "11-fin-derrota") && ok;

    // Un combate sin tocar nada, jugado a clics hasta el final, y visto otra vez desde la
    // pantalla final y desde la lista de repeticiones (los dos de antes, con la vida cambiada a
    // mano, ya no se repiten igual). Después, las estadísticas de estos tres.
    auto* fin2 = qobject_cast<VentanaFinDeCombate*>(v.cima());
    clic(*fin2->pieza<Tarjeta>("botonVolverAJugar"));
    auto* sel3 = qobject_cast<VentanaSeleccionarCriaton*>(v.cima());
    clic(*sel3->piezas<Tarjeta>("tarjeta")[2]);
    clic(*sel3->pieza<Tarjeta>("botonContinuar"));
    auto* tercero = qobject_cast<InterfazDeCombate*>(v.cima());
    hastaTuTurno(tercero);
    for (int turno = 0; turno < 60 && v.cima() == tercero; ++turno) {
        clic(*tercero->pieza<BotonAccion>("botonLucha"));
        if (auto* m = tercero->estado().menuAbierto()) clic(*m->botones().front());
        hastaTuTurno(tercero);
    }
    for (int i = 0; i < 200 && v.cima() == tercero; ++i) avanzar(reloj, 100);
    auto* fin3 = qobject_cast<VentanaFinDeCombate*>(v.cima());
    if (!fin3 || !fin3->pieza<Tarjeta>("botonRepetir")) {
        std::fprintf(stderr, "el tercer combate no acabó con su botón de verlo otra vez\n");
        return 1;
    }
    moverA(*fin3->pieza<Tarjeta>("botonRepetir"));
    ok = guardar(v, carpeta, "12-fin-ver-otra-vez") && ok;
    clic(*fin3->pieza<Tarjeta>("botonRepetir"));
    auto* repeticion = qobject_cast<InterfazDeCombate*>(v.cima());
    apartar();
    avanzar(reloj, 4000);
    for (int i = 0; i < 40 && repeticion->estado().controller->turno() < 1; ++i)
        avanzar(reloj, 100);
    avanzar(reloj, 600);
    esperar(700);
    ok = guardar(v, carpeta, "13-repeticion") && ok;
    for (int i = 0; i < 3000 && !repeticion->estado().repeticionAcabada; ++i)
        avanzar(reloj, 100);
    tecla("l");
    ok = guardar(v, carpeta, "14-repeticion-registro") && ok;
    tecla("l");
    tecla("Escape");
    clic(*fin3->pieza<Tarjeta>("botonMenu"));
    auto* menu2 = qobject_cast<MenuPrincipal*>(v.cima());
    moverA(*menu2->pieza<Tarjeta>("botonRepeticiones"));
    ok = guardar(v, carpeta, "15-menu-con-repeticiones") && ok;
    clic(*menu2->pieza<Tarjeta>("botonRepeticiones"));
    auto* lista = qobject_cast<VentanaRepeticiones*>(v.cima());
    apartar();
    ok = guardar(v, carpeta, "16-repeticiones") && ok;
    clic(*lista->piezas<BotonIcono>("marcador").front());
    clic(*lista->piezas<Tarjeta>("tarjeta").front());
    avanzar(reloj, 5000);
    apartar();
    ok = guardar(v, carpeta, "17-repeticion-desde-la-lista") && ok;
    tecla("Escape");
    clic(*lista->pieza<BarraTitulo>("barra")->volver());
    clic(*menu2->pieza<Tarjeta>("botonEstadisticas"));
    auto* estadisticas = qobject_cast<VentanaEstadisticas*>(v.cima());
    apartar();
    ok = guardar(v, carpeta, "18-estadisticas") && ok;
    clic(*estadisticas->piezas<Tarjeta>("tarjeta")[2]);
    apartar();
    ok = guardar(v, carpeta, "19-estadisticas-ficha") && ok;
    tecla("Escape");
    clic(*estadisticas->pieza<Tarjeta>("botonReiniciar"));
    ok = guardar(v, carpeta, "20-estadisticas-reiniciar") && ok;
    tecla("Escape");

    if (repintadoMal)
        std::printf("AVISO: alguna pantalla no mostraba lo que pinta de nuevo; la diferencia "
                    "está en %s/repintado\n",
                    qPrintable(carpeta));
    return ok ? 0 : 1;
}

// Generador que sigue la cuenta de otro, compartido.
class AzarCompartido final : public criaton::FuenteAzar {
  public:
    explicit AzarCompartido(std::shared_ptr<criaton::FuenteAzar> base) : base_(std::move(base)) {}
    std::int64_t entero(std::int64_t n) override { return base_->entero(n); }
    double real() override { return base_->real(); }

  private:
    std::shared_ptr<criaton::FuenteAzar> base_;
};

int main(int argc, char** argv) {
    QString carpeta;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--real") modoReal = true;
        else carpeta = QString::fromLocal8Bit(argv[i]);
    }
    if (carpeta.isEmpty()) {
        std::fprintf(stderr, "uso: criaton-capturas [--real] CARPETA\n");
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("criaton"));
    if (modoReal && QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "--real necesita un servidor X (QT_QPA_PLATFORM=xcb)\n");
        return 2;
    }
    QDir().mkpath(carpeta);
    // Sin pausas reales: el combate sólo avanza si se le pide. Semillas fijas.
    criaton::RelojVirtual reloj;
    criaton::fijarRelojJuego(&reloj);
    // Las criaturas de todas las selecciones siguen un solo generador (7); el resto de
    // generadores, en el orden en que se piden (rival, mochila, controlador), 11, 12, 13…
    auto criaturas = std::make_shared<criaton::AzarSembrado>(7);
    // El del controlador queda unido a la semilla del combate: su repetición lo vuelve a pedir
    // con ella y recibe el mismo.
    std::uint64_t semilla = 11;
    std::map<std::uint64_t, std::uint64_t> delCombate;
    criaton::fijarFabricaAzar(
        [criaturas, &semilla, &delCombate](std::uint64_t deCombate, std::uint64_t flujo)
            -> std::unique_ptr<criaton::FuenteAzar> {
            if (flujo == static_cast<std::uint64_t>(criaton::Flujo::criaturas))
                return std::make_unique<AzarCompartido>(criaturas);
            if (flujo == static_cast<std::uint64_t>(criaton::Flujo::combate)) {
                const auto [it, nueva] = delCombate.try_emplace(deCombate, semilla);
                if (nueva) ++semilla;
                return std::make_unique<criaton::AzarSembrado>(it->second);
            }
            return std::make_unique<criaton::AzarSembrado>(semilla++);
        });
    criaton::registrarFuentes();
    // En el idioma de CRIATON_IDIOMA (el español si no lo hay), como el juego.
    criaton::Idioma::instancia().fijar(criaton::Idioma::elegido(app.arguments(), nullptr));
    criaton::SistemaArchivosQt sistema;
    criaton::MyApp raiz(sistema, criaton::consola()); // vive más que la ventana
    auto ventana = criaton::crearVentana();
    criaton::niveles.assign(criaton::kRanuras, 1);
    criaton::niveles[2] = 4;
    raiz.construir(app, *ventana);
    ventana->show();
    auto& v = *ventana;
    if (modoReal) return jugarDeVerdad(v, reloj, carpeta);
    // La victoria se guarda (en la caché temporal que da scripts/capturas).
    criaton::prepararNiveles(raiz.guardados());
    criaton::niveles.assign(criaton::kRanuras, 1);
    criaton::niveles[2] = 4;
    bool ok = guardar(v, carpeta, "01-menu");

    auto* menu = qobject_cast<criaton::MenuPrincipal*>(v.cima());
    menu->estado().musicaActiva = false;
    menu->estado().jugar();
    auto* sel = qobject_cast<criaton::VentanaSeleccionarCriaton*>(v.cima());
    ok = guardar(v, carpeta, "02-seleccion") && ok;
    sel->estado().alternar(2);
    ok = guardar(v, carpeta, "03-seleccion-marcada") && ok;

    sel->estado().abrirTabla();
    auto* tabla = qobject_cast<criaton::VentanaTablaAtaques*>(v.cima());
    ok = guardar(v, carpeta, "04-tabla") && ok;
    tabla->pieza<QScrollArea>("desplazamiento")->verticalScrollBar()->setValue(
        tabla->pieza<QScrollArea>("desplazamiento")->verticalScrollBar()->maximum());
    ok = guardar(v, carpeta, "05-tabla-final") && ok;
    tabla->estado().volver();
    esperar(50);

    sel->estado().continuar();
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
    combate.mostrarMenuAtaques(*combate.sesion);
    ok = guardar(v, carpeta, "08-menu-ataques") && ok;
    combate.menuAbierto()->cerrar();
    combate.mostrarMenuMochila();
    ok = guardar(v, carpeta, "09-menu-mochila") && ok;
    combate.menuAbierto()->cerrar();

    // La victoria se guarda al salir su pantalla y sube el nivel: con una copia, para que la
    // derrota muestre la misma criatura con el nivel del combate.
    criaton::flujo::abrirFin(&v, std::make_shared<criaton::Criaton>(*pantallaCombate->jugador),
                             false, true);
    ok = guardar(v, carpeta, "10-fin-victoria") && ok;
    criaton::flujo::abrirFin(&v, pantallaCombate->jugador, false, false);
    ok = guardar(v, carpeta, "11-fin-derrota") && ok;

    ventana.reset();
    criaton::fijarFabricaAzar(nullptr);
    criaton::fijarRelojJuego(nullptr);
    return ok ? 0 : 1;
}
