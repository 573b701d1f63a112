// Conductor de partidas: juega partidas enteras a través de las pantallas reales (menú,
// selección, combate con ataques y objetos, pantalla final, "Volver a Jugar" o "Menú
// Principal"), con las pausas acortadas por el reloj del juego, e informa de la memoria.
//
//   criaton-partidas [--partidas N] [--escala E] [--semilla S]
//                    [--quedarse menu|seleccion|combate|fin --segundos T] [--sin-musica]
//                    [--victorias V] [--reiniciar] [--pantalla-completa]
//
// Con --victorias, acaba tras V victorias (sale con 3 si las N partidas no dan tantas) y
// escribe tras guardar cada una "victoria ranura=R nivel=L". Con --reiniciar, pulsa antes
// "Reiniciar niveles" en el primer menú. Lo usa scripts/fallos-guardado.
//
// Con --red-anfitrion PUERTO o --red-unirse DIRECCIÓN:PUERTO (y --red-codigo C), juega un solo
// combate de dos jugadores por la red, desde la sala de crear partida o de unirse: elige una
// criatura al azar, juega sus turnos cuando le tocan y, en la pantalla final, escribe
// "fin victoria=0|1 ranura=R nivel=L" y sale (al abrirse el combate escribe "combate"). Lo usa
// scripts/combate-en-red.
//
// Con --quedarse, tras las N partidas (0 vale) lleva el juego a esa pantalla, espera T
// segundos sin tocar nada y mide la parte de un núcleo que el proceso gastó en ese tiempo.
// Lo usan scripts/bench-cpu y scripts/bench-partidas. Con --quedarse fin, tras la victoria V
// (o la partida N) se queda en la pantalla final sin tocar nada, escribe "en la pantalla
// final" y espera a que cierren el juego (scripts/cierre-por-senales). Con --pantalla-completa
// juega (y mide) a pantalla completa, como tras F11.

#include "comun/ordenes.h"
#include "modelo/archivos.h"
#include "modelo/criatones.h"
#include "adaptadores/consolaQt.h"
#include "marco/medicionQt.h"
#include "vista/arranque.h"
#include "marco/barraTitulo.h"
#include "marco/componentes.h"
#include "vista/finDeCombate.h"
#include "vista/interfazDeCombate.h"
#include "vista/flujo.h"
#include "vista/menuPrincipal.h"
#include "vista/sala.h"
#include "vista/seleccionarCriaton.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

using namespace criaton;

struct Opciones {
    int partidas = 100;
    double escala = 0.01;
    unsigned semilla = 1;
    std::string quedarse;
    double segundos = 10;
    bool sinMusica = false;
    int victorias = 0;
    bool reiniciar = false;
    bool pantallaCompleta = false;
    // Un combate de dos jugadores: puerto del anfitrión o dirección del anfitrión, y código.
    QString redAnfitrion;
    QString redUnirse;
    QString redCodigo;
    bool enRed() const { return !redAnfitrion.isEmpty() || !redUnirse.isEmpty(); }
};

double segundosCpu() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void clic(QWidget* w) {
    if (w) QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

class Conductor : public QObject {
public:
    Conductor(PilaPantallas& pila, Opciones o) : pila_(pila), o_(std::move(o)), azar_(o_.semilla) {
        temporizador_.setInterval(1);
        connect(&temporizador_, &QTimer::timeout, this, [this] { paso(); });
    }
    void empezar() {
        reloj_.start();
        cpu0_ = segundosCpu();
        temporizador_.start();
    }
    int codigo = 0;

private:
    int al(int n) { return static_cast<int>(azar_() % static_cast<unsigned>(n)); }

    void paso() {
        Pantalla* cima = pila_.cima();
        if (midiendo_) return;
        if (hechas_ >= o_.partidas && !o_.quedarse.empty() && enDestino(cima)) {
            // Un menú nuevo (el de "Menú Principal") enciende su música: sin música se apaga.
            auto* menu = qobject_cast<MenuPrincipal*>(cima);
            if (menu && o_.sinMusica && menu->estado().musicaActiva)
                clic(menu->pieza<Tarjeta>("botonMusica"));
            medir();
            return;
        }
        if (o_.victorias > 0 && victorias_ >= o_.victorias) {
            terminar(0);
            return;
        }
        if (hechas_ >= o_.partidas && o_.quedarse.empty()) {
            if (victorias_ < o_.victorias)
                std::fprintf(stderr, "sólo %d victorias en %d partidas\n", victorias_, hechas_);
            terminar(victorias_ < o_.victorias ? 3 : 0);
            return;
        }
        if (o_.enRed() && (qobject_cast<VentanaSala*>(cima) || qobject_cast<MenuPrincipal*>(cima)))
            return; // la sala espera al otro; la selección se abre sola
        if (auto* menu = qobject_cast<MenuPrincipal*>(cima)) {
            if (o_.reiniciar && !reiniciado_) {
                reiniciado_ = true;
                clic(menu->pieza<Tarjeta>("botonReiniciar"));
            }
            if (o_.sinMusica && menu->estado().musicaActiva) clic(menu->pieza<Tarjeta>("botonMusica"));
            clic(menu->pieza<Tarjeta>("botonJugar"));
        } else if (auto* sel = qobject_cast<VentanaSeleccionarCriaton*>(cima)) {
            if (o_.quedarse == "seleccion" && hechas_ >= o_.partidas) return;
            auto& e = sel->estado();
            if (!e.seleccionado) clic(sel->piezas<Tarjeta>("tarjeta").at(static_cast<std::size_t>(al(18))));
            clic(sel->pieza<Tarjeta>("botonContinuar"));
        } else if (auto* combate = qobject_cast<InterfazDeCombate*>(cima)) {
            if (o_.enRed() && !combateAnunciado_) {
                combateAnunciado_ = true;
                std::printf("combate\n");
                std::fflush(stdout);
            }
            jugarTurno(*combate);
        } else if (auto* fin = qobject_cast<VentanaFinDeCombate*>(cima)) {
            ++hechas_;
            turnos_ = 0;
            if (hechas_ % 10 == 0 || hechas_ == o_.partidas) {
                std::printf("partidas=%d rss_mb=%.1f segundos=%.1f cpu=%.1f\n", hechas_,
                            static_cast<double>(memoriaResidenteKb()) / 1024.0,
                            static_cast<double>(reloj_.elapsed()) / 1000.0, segundosCpu() - cpu0_);
                std::fflush(stdout);
            }
            // La pantalla final ya guardó la victoria al salir: el nivel subido es el escrito.
            const bool victoria = fin->victoria;
            if (o_.enRed()) {
                std::printf("fin victoria=%d ranura=%d nivel=%lld\n", victoria ? 1 : 0,
                            indiceDeTipo(fin->jugador->tipo),
                            static_cast<long long>(fin->jugador->nivel));
                std::fflush(stdout);
                terminar(0);
                return;
            }
            if (victoria && o_.victorias > 0) {
                ++victorias_;
                std::printf("victoria ranura=%d nivel=%lld\n", indiceDeTipo(fin->jugador->tipo),
                            static_cast<long long>(fin->jugador->nivel));
                std::fflush(stdout);
            }
            // Con --quedarse fin, la última se queda delante sin tocarla hasta que cierren el
            // juego (una señal o la ventana).
            if (o_.quedarse == "fin" &&
                (o_.victorias > 0 ? victorias_ >= o_.victorias : hechas_ >= o_.partidas)) {
                temporizador_.stop();
                std::printf("en la pantalla final\n");
                std::fflush(stdout);
                return;
            }
            // Al acabar, si hay que quedarse en el menú o en la selección, se va hacia allí.
            const bool aMenu = hechas_ >= o_.partidas ? o_.quedarse == "menu" : al(2) == 0;
            clic(aMenu ? fin->pieza<Tarjeta>("botonMenu") : fin->pieza<Tarjeta>("botonVolverAJugar"));
        }
    }

    void jugarTurno(InterfazDeCombate& combate) {
        auto& e = combate.estado();
        if (e.menuAbierto() || !e.controller || e.controller->ocupado) return;
        if (e.esperandoAlOtro && e.esperandoAlOtro()) return;
        if (o_.quedarse == "combate" && hechas_ >= o_.partidas) return;
        if (++turnos_ > 2000) {
            std::fprintf(stderr, "el combate %d no acaba\n", hechas_ + 1);
            terminar(1);
            return;
        }
        const bool objeto = !e.mochila.empty() && al(4) == 0;
        clic(objeto ? static_cast<QWidget*>(combate.pieza<BotonAccion>("botonBolsa")) : static_cast<QWidget*>(combate.pieza<BotonAccion>("botonLucha")));
        if (auto* menu = e.menuAbierto()) {
            const auto& botones = menu->botones();
            if (!botones.empty()) clic(botones[static_cast<std::size_t>(al(static_cast<int>(botones.size())))]);
        }
    }

    bool enDestino(Pantalla* cima) const {
        if (o_.quedarse == "menu") return qobject_cast<MenuPrincipal*>(cima) != nullptr;
        if (o_.quedarse == "seleccion")
            return qobject_cast<VentanaSeleccionarCriaton*>(cima) != nullptr;
        if (o_.quedarse == "combate") {
            auto* c = qobject_cast<InterfazDeCombate*>(cima);
            return c && c->estado().controller && !c->estado().controller->ocupado &&
                   c->estado().mensaje != c->estado().textoInicial();
        }
        return false;
    }

    void medir() {
        midiendo_ = true;
        temporizador_.stop();
        // Un momento para que el primer pintado y las cargas no cuenten.
        QTimer::singleShot(1000, this, [this] {
            const double cpu0 = segundosCpu();
            QElapsedTimer t;
            t.start();
            QTimer::singleShot(static_cast<int>(o_.segundos * 1000), this, [this, cpu0, t] {
                const double cpu = segundosCpu() - cpu0;
                const double pared = static_cast<double>(t.elapsed()) / 1000.0;
                std::printf("pantalla=%s partidas=%d cpu=%.2f%% rss_mb=%.1f pila=%d\n",
                            o_.quedarse.c_str(), hechas_, 100.0 * cpu / pared,
                            static_cast<double>(memoriaResidenteKb()) / 1024.0,
                            pila_.profundidad());
                terminar(0);
            });
        });
    }

    void terminar(int c) {
        codigo = c;
        temporizador_.stop();
        QCoreApplication::exit(c);
    }

    PilaPantallas& pila_;
    Opciones o_;
    std::mt19937 azar_;
    QTimer temporizador_;
    QElapsedTimer reloj_;
    double cpu0_ = 0; // CPU del proceso al empezar la primera partida
    int hechas_ = 0;
    int turnos_ = 0;
    int victorias_ = 0;
    bool reiniciado_ = false;
    bool combateAnunciado_ = false;
    bool midiendo_ = false;
};

} // namespace

int main(int argc, char** argv) {
    Opciones o;
    {
        QCommandLineParser parser;
        parser.setApplicationDescription(
            QStringLiteral("Partidas enteras por las pantallas reales, con su memoria."));
        const criaton::herramientas::OpcionesLargas opcion(parser);
        const auto partidas = opcion("partidas", "N", "Partidas que jugar (100).");
        const auto escala = opcion("escala", "E", "Escala de las pausas del juego (0.01).");
        const auto semilla = opcion("semilla", "S", "Semilla del azar (1).");
        const auto quedarse = opcion("quedarse", "PANTALLA",
                                     "Tras las partidas, espera en menu, seleccion o combate.");
        const auto segundos = opcion("segundos", "T", "Segundos de espera con --quedarse (10).");
        const auto sinMusica = opcion("sin-musica", nullptr, "Apaga la música en el menú.");
        const auto victorias = opcion("victorias", "V", "Acaba tras V victorias.");
        const auto reiniciar = opcion("reiniciar", nullptr, "Reinicia los niveles al empezar.");
        const auto completa =
            opcion("pantalla-completa", nullptr, "A pantalla completa, como tras F11.");
        const auto redAnfitrion =
            opcion("red-anfitrion", "PUERTO", "Crea una partida de dos jugadores en PUERTO.");
        const auto redUnirse =
            opcion("red-unirse", "DIRECCIÓN", "Se une a la partida de DIRECCIÓN:PUERTO.");
        const auto redCodigo = opcion("red-codigo", "C", "Código de la partida de dos.");
        criaton::herramientas::leerOrdenes(parser, argc, argv);
        if (parser.isSet(partidas)) o.partidas = parser.value(partidas).toInt();
        if (parser.isSet(escala)) o.escala = parser.value(escala).toDouble();
        if (parser.isSet(semilla)) o.semilla = parser.value(semilla).toUInt();
        if (parser.isSet(quedarse)) o.quedarse = parser.value(quedarse).toStdString();
        if (parser.isSet(segundos)) o.segundos = parser.value(segundos).toDouble();
        o.sinMusica = parser.isSet(sinMusica);
        if (parser.isSet(victorias)) o.victorias = parser.value(victorias).toInt();
        o.reiniciar = parser.isSet(reiniciar);
        o.pantallaCompleta = parser.isSet(completa);
        o.redAnfitrion = parser.value(redAnfitrion);
        o.redUnirse = parser.value(redUnirse);
        o.redCodigo = parser.value(redCodigo);
        if (o.enRed()) o.partidas = 1;
    }
    prepararConsola(); // la consola del juego, como el ejecutable
    QApplication app(argc, argv);
    Juego juego(app, o.escala);
    if (o.pantallaCompleta) juego.alternarPantallaCompleta();
    if (!o.redAnfitrion.isEmpty())
        flujo::abrirCrearPartida(&juego.ventana(), false,
                                 static_cast<std::uint16_t>(o.redAnfitrion.toUInt()), o.redCodigo);
    else if (!o.redUnirse.isEmpty())
        flujo::abrirUnirse(&juego.ventana(), false, o.redUnirse, o.redCodigo, true);
    Conductor conductor(juego.ventana(), o);
    conductor.empezar();
    return QApplication::exec();
}
