// Fin de combate: lo que muestra, el guardado de una victoria al cerrarse el combate, antes de
// la pantalla (una sola vez, leyendo antes el archivo si hace falta, sin atascarse si falla, y
// sin perderse si la ventana se cierra ahí) y los dos caminos de vuelta.

#include "adaptadores/relojQt.h"
#include "adaptadores/sistemaArchivosQt.h"
#include "controllador/preparacion.h"
#include "marco/barraTitulo.h"
#include "marco/componentes.h"
#include "marco/textoContorno.h"
#include "modelo/archivos.h"
#include "modelo/criatones.h"
#include "plataforma/relojVirtual.h"
#include "soporte/conPantallas.h"
#include "soporte/musicaGrabada.h"
#include "soporte/pixeles.h"
#include "vista/finDeCombate.h"
#include "vista/flujo.h"
#include "vista/menuPrincipal.h"
#include "vista/seleccionarCriaton.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace criaton {
namespace {

// Sistema de archivos real que, si se le pide, falla al reescribir (disco lleno).
class SistemaQueFalla final : public SistemaArchivos {
  public:
    bool fallar = false;
    std::string directorioCache() override { return real.directorioCache(); }
    void limpiarTemporales(const std::string& r) override { real.limpiarTemporales(r); }
    bool crearExclusivo(const std::string& r) override { return real.crearExclusivo(r); }
    bool anexar(const std::string& r, std::string_view b) override { return real.anexar(r, b); }
    std::optional<std::string> leer(const std::string& r) override { return real.leer(r); }
    bool existe(const std::string& r) override { return real.existe(r); }
    std::optional<std::uint64_t> tamanoArchivo(const std::string& r) override {
        return real.tamanoArchivo(r);
    }
    void reemplazar(const std::string& r, std::string_view c) override {
        if (fallar) throw ErrorGuardado("disco lleno");
        real.reemplazar(r, c);
    }
    bool apartar(const std::string& o, const std::string& d) override { return real.apartar(o, d); }

  private:
    SistemaArchivosQt real;
};

enum class Boton { VolverAJugar, MenuPrincipal };

class FinDeCombate : public prueba::ConPantallas {
  protected:
    void SetUp() override {
        ConPantallas::SetUp();
        AzarSembrado azar(5);
        hada = crearCriaton(10, 7, azar);
    }
    SistemaArchivos& sistema() override { return falla; }

    // Como al acabar un combate de `hada` contra un Fuego en tres turnos: se cierra (una
    // victoria sube y se guarda) y la pantalla final enseña el nivel con que acabó.
    VentanaFinDeCombate* abrir(bool victoria, bool musicaActiva = false) {
        const std::int64_t nivelAntes = hada->nivel;
        RegistroCombate registro;
        registro.jugador = registrarCriatura(*hada);
        registro.enemigo.especie = 2;
        guardados->cerrarCombate({registro, victoria, 3}, *hada);
        fin = flujo::abrirFin(&pila, hada, musicaActiva, victoria, nivelAntes);
        QCoreApplication::processEvents();
        musica.llamadas.clear();
        return fin;
    }
    Tarjeta* boton(Boton b) {
        return b == Boton::VolverAJugar ? fin->pieza<Tarjeta>("botonVolverAJugar")
                                        : fin->pieza<Tarjeta>("botonMenu");
    }
    QString linea(const char* nombre) {
        auto* l = fin->pieza<Tarjeta>("tarjeta")->findChild<QLabel*>(nombre);
        return l ? l->text() : QString();
    }
    QByteArray archivoEnDisco() {
        QFile f(QString::fromStdString(archivo));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void escribirArchivo(const QByteArray& bytes) {
        QFile f(QString::fromStdString(archivo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Vuelve a esta pantalla: con la flecha de la selección, o quitando el menú nuevo.
    void volverAlFin() {
        if (auto* sel = qobject_cast<VentanaSeleccionarCriaton*>(pila.cima()))
            pulsar(sel->pieza<BotonIcono>("botonVolver"));
        else
            pila.desapilar();
        ASSERT_EQ(pila.cima(), fin);
        EXPECT_TRUE(criatonesElegidos.empty());
    }
    // Lo que debe haber encima tras pulsar cada botón.
    void expectSiguiente(Boton b, bool musicaActiva = false) {
        if (b == Boton::VolverAJugar) {
            auto* sel = qobject_cast<VentanaSeleccionarCriaton*>(pila.cima());
            ASSERT_NE(sel, nullptr);
            EXPECT_EQ(sel->musicaActiva, musicaActiva);
        } else {
            ASSERT_NE(qobject_cast<MenuPrincipal*>(pila.cima()), nullptr);
        }
        EXPECT_EQ(pila.profundidad(), 3); // menú, fin de combate y la nueva
    }

    SistemaQueFalla falla;
    std::shared_ptr<Criaton> hada;
    VentanaFinDeCombate* fin = nullptr;
};

class FinPorBoton : public FinDeCombate, public ::testing::WithParamInterface<Boton> {};

TEST_P(FinPorBoton, UnaDerrotaNoSubeNadaNiEscribe) {
    abrir(false);
    const QByteArray antes = archivoEnDisco();
    auto* resultado = fin->pieza<QLabel>("resultado");
    EXPECT_EQ(resultado->text(), "DERROTA");
    EXPECT_EQ(resultado->palette().color(QPalette::WindowText), colores_juego::rojo);
    EXPECT_EQ(fin->pieza<TextoContorno>("lema")->texto(), "Suerte para la próxima");
    EXPECT_EQ(linea("nombre"), "Nombre: Hadelia");
    EXPECT_EQ(linea("nivel"), "Nivel: 7");
    EXPECT_EQ(linea("tipo"), "Tipo: Hada");
    EXPECT_EQ(fin->pieza<Tarjeta>("tarjeta")->findChild<QLabel*>("masUno"), nullptr);

    pulsar(boton(GetParam()));
    expectSiguiente(GetParam());
    EXPECT_EQ(hada->nivel, 7);
    EXPECT_EQ(niveles, std::vector<std::int64_t>(18, 1));
    EXPECT_EQ(archivoEnDisco(), antes);
}

TEST_P(FinPorBoton, UnaVictoriaSeGuardaAlSalirLaPantallaYLosBotonesSoloSiguen) {
    niveles[10] = 7;
    abrir(true);
    EXPECT_EQ(fin->pieza<QLabel>("resultado")->text(), "VICTORIA");
    EXPECT_EQ(fin->pieza<QLabel>("resultado")->palette().color(QPalette::WindowText),
              colores_juego::verde);
    EXPECT_EQ(fin->pieza<TextoContorno>("lema")->texto(), "¡¡Subes de nivel!!");
    EXPECT_EQ(linea("nivel"), "Nivel: 7");
    EXPECT_EQ(linea("masUno"), " + 1");
    EXPECT_EQ(fin->pieza<Tarjeta>("tarjeta")->findChild<QLabel*>("masUno")->palette().color(
                  QPalette::WindowText),
              colores_juego::verde);
    // Guardada antes de tocar nada.
    EXPECT_EQ(hada->nivel, 8);
    ASSERT_EQ(niveles.size(), 18u);
    EXPECT_EQ(niveles[10], 8);
    const QByteArray guardado = archivoEnDisco();
    const QList<QByteArray> lineas = guardado.split('\n');
    ASSERT_EQ(lineas.size(), 18);
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(lineas[i], i == 10 ? "8" : "1") << i;

    // Los botones, las veces que sea y volviendo a esta pantalla, sólo llevan a su sitio: el
    // nivel no sube otra vez y la tarjeta sigue con el nivel con que se dibujó.
    pulsar(boton(GetParam()));
    expectSiguiente(GetParam());
    volverAlFin();
    EXPECT_EQ(linea("nivel"), "Nivel: 7");
    EXPECT_EQ(linea("masUno"), " + 1");
    for (Boton otro : {Boton::VolverAJugar, Boton::MenuPrincipal}) {
        pulsar(boton(otro));
        expectSiguiente(otro);
        volverAlFin();
    }
    EXPECT_EQ(hada->nivel, 8);
    EXPECT_EQ(niveles[10], 8);
    EXPECT_EQ(archivoEnDisco(), guardado);
}

TEST_P(FinPorBoton, UnGuardadoFallidoDejaElNivelEnMemoriaImprimeUnaLineaYSigue) {
    falla.fallar = true;
    const QByteArray antes = archivoEnDisco();
    testing::internal::CaptureStdout();
    abrir(true);
    pulsar(boton(GetParam()));
    const std::string salida = testing::internal::GetCapturedStdout();
    // Cada archivo del cierre dice su fallo; el del nivel, el último.
    EXPECT_EQ(salida, "No se pudieron guardar las repeticiones: disco lleno\n"
                      "No se pudieron guardar las estadísticas: disco lleno\n"
                      "No se pudo guardar el nivel: disco lleno\n");
    expectSiguiente(GetParam());
    EXPECT_EQ(hada->nivel, 8);
    EXPECT_EQ(niveles[10], 8);
    EXPECT_EQ(archivoEnDisco(), antes);
}

INSTANTIATE_TEST_SUITE_P(LosDosBotones, FinPorBoton,
                         ::testing::Values(Boton::VolverAJugar, Boton::MenuPrincipal),
                         [](const auto& i) {
                             return i.param == Boton::VolverAJugar ? "VolverAJugar"
                                                                   : "MenuPrincipal";
                         });

// La ventana se cierra con la pantalla final delante, sin tocar ningún botón: con la cruz de la
// ventana (una petición de cierre de verdad, la que manda el escritorio) y con la ventana ya
// destruida, como al salir el proceso. La victoria está en el archivo.
TEST_F(FinDeCombate, CerrarLaVentanaEnLaPantallaFinalNoPierdeLaVictoria) {
    niveles[10] = 7;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pila));
    abrir(true);
    ASSERT_EQ(pila.cima(), fin);
    QWindow* ventana = pila.windowHandle();
    ASSERT_NE(ventana, nullptr);
    // El juego acabaría aquí; el proceso de las pruebas sigue con las demás.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    const bool cerrada = ventana->close();
    QGuiApplication::setQuitOnLastWindowClosed(true);
    EXPECT_TRUE(cerrada);
    EXPECT_FALSE(pila.isVisible());
    EXPECT_EQ(archivoEnDisco().split('\n').at(10), "8");
    // Lo que queda de la pila, borrado como al acabar el juego: nada se deshace ni se reescribe.
    const QByteArray guardado = archivoEnDisco();
    while (pila.profundidad() > 1)
        pila.desapilar();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(archivoEnDisco(), guardado);
    // Leído de nuevo como al arrancar otra vez.
    niveles.clear();
    archivoNiveles().leerArchivo().ejecutarSincrona();
    EXPECT_EQ(nivelDeRanura(10), 8);
}

TEST_F(FinDeCombate, ConLaListaVaciaLeeElArchivoAntesYRespetaLosDemasNiveles) {
    escribirArchivo("3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n7\n14\n15\n16\n17\n18\n19\n20");
    niveles.clear();
    abrir(true);
    EXPECT_EQ(archivoEnDisco(),
              QByteArray("3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n8\n14\n15\n16\n17\n18\n19\n20"));
    EXPECT_EQ(niveles[0], 3);
    EXPECT_EQ(niveles[10], 8);
}

TEST_F(FinDeCombate, UnArchivoCortoSeCompletaConUnosYLaVictoriaNoSePierde) {
    escribirArchivo("4\n5\n6");
    niveles.clear();
    abrir(true);
    EXPECT_EQ(archivoEnDisco(), QByteArray("4\n5\n6\n1\n1\n1\n1\n1\n1\n1\n8\n1\n1\n1\n1\n1\n1\n1"));
}

TEST_F(FinDeCombate, VolverAJugarNoPideMusicaPropiaYLaSeleccionPoneLaDelMenu) {
    for (bool musicaActiva : {false, true}) {
        SCOPED_TRACE(musicaActiva);
        abrir(true, musicaActiva);
        pulsar(boton(Boton::VolverAJugar));
        expectSiguiente(Boton::VolverAJugar, musicaActiva);
        EXPECT_EQ(musica.pistas(), musicaActiva ? std::vector<std::string>{"Musica/Menu.mp3"}
                                                : std::vector<std::string>{});
        pila.desapilar();
        pila.desapilar();
        QCoreApplication::processEvents();
    }
}

TEST_F(FinDeCombate, ElTabuladorRecorreLosBotonesEIntroSigue) {
    abrir(false);
    ASSERT_EQ(QApplication::focusWidget(), fin);
    QTest::keyClick(fin, Qt::Key_Tab);
    EXPECT_TRUE(boton(Boton::VolverAJugar)->hasFocus());
    QTest::keyClick(boton(Boton::VolverAJugar), Qt::Key_Tab);
    ASSERT_TRUE(boton(Boton::MenuPrincipal)->hasFocus());
    QTest::keyClick(boton(Boton::MenuPrincipal), Qt::Key_Return);
    expectSiguiente(Boton::MenuPrincipal);
}

TEST_F(FinDeCombate, LaLineaDelResultadoSeLeeSobreElFondoNocturno) {
    for (bool victoria : {true, false}) {
        SCOPED_TRACE(victoria ? "victoria" : "derrota");
        abrir(victoria);
        QWidget* lema = fin->pieza<TextoContorno>("lema");
        const QImage img = prueba::pixelesVentana(pila);
        // Texto oscuro, el de la pantalla, con lo de alrededor claro: al menos 4,5 : 1.
        const double c = prueba::contrasteTexto(img, prueba::enVentana(*lema, lema->rect()),
                                                colores_juego::textoOscuro);
        EXPECT_GE(c, 4.5);
        RecordProperty(victoria ? "contrasteVictoria" : "contrasteDerrota", std::to_string(c));
        pila.desapilar();
        QCoreApplication::processEvents();
    }
}

TEST_F(FinDeCombate, UnNivelEnormeSeVeEnteroYLaVictoriaNoLoDesborda) {
    hada->nivel = std::numeric_limits<std::int64_t>::max();
    abrir(true);
    EXPECT_EQ(linea("nivel"), "Nivel: 9223372036854775807");
    // La línea cabe en la tarjeta con su " + 1".
    const auto* nivel = fin->pieza<Tarjeta>("tarjeta")->findChild<QLabel*>("nivel");
    const auto* masUno = fin->pieza<Tarjeta>("tarjeta")->findChild<QLabel*>("masUno");
    const QRect c = fin->pieza<Tarjeta>("tarjeta")->cuerpo();
    EXPECT_GE(nivel->mapTo(fin->pieza<Tarjeta>("tarjeta"), QPoint()).x(), c.left());
    EXPECT_LE(masUno->mapTo(fin->pieza<Tarjeta>("tarjeta"), QPoint(masUno->width(), 0)).x(),
              c.right());
    pulsar(boton(Boton::MenuPrincipal));
    EXPECT_EQ(hada->nivel, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(archivoEnDisco().split('\n').at(10), "9223372036854775807");
}

} // namespace
} // namespace criaton
