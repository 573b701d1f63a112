// Menú principal: música, reinicio de niveles y paso a la selección.

#include "adaptadores/fuentesQt.h"
#include "adaptadores/sistemaArchivosQt.h"
#include "marco/barraTitulo.h"
#include "marco/componentes.h"
#include "modelo/archivos.h"
#include "soporte/conPantallas.h"
#include "soporte/entradaReal.h"
#include "soporte/musicaGrabada.h"
#include "soporte/pixeles.h"
#include "vista/controlIdioma.h"
#include "vista/flujo.h"
#include "vista/menuPrincipal.h"
#include "vista/seleccionarCriaton.h"

#include <QFile>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>

namespace criaton {
namespace {

using Menu = prueba::ConPantallas;

// Glifos con que la fuente de iconos del juego escribe `nombre`: uno si el icono está en ella
// (una ligadura), tantos como letras si falta.
qsizetype glifosDeIcono(const QString& nombre) {
    QTextLayout texto(nombre, fuenteIconos(40));
    texto.beginLayout();
    texto.createLine();
    texto.endLayout();
    qsizetype n = 0;
    for (const QGlyphRun& r : texto.glyphRuns())
        n += r.glyphIndexes().size();
    return n;
}

TEST(FuenteIconos, EsLaDelJuegoYTieneCadaIconoDeLasPantallasComoUnSoloGlifo) {
    // Una Material Icons instalada en el sistema no la sustituye.
    EXPECT_EQ(QFontInfo(fuenteIconos(40)).family(), familiaIconos());
    EXPECT_NE(familiaIconos(), "Material Icons");
    for (const char* nombre : {"sports_baseball", "music_note", "music_off",
                               "exit_to_app",     "arrow_back", "flash_on",
                               "backpack",        "water_drop", "local_fire_department",
                               "grass",           "pets",       "landscape",
                               "fitness_center",  "diamond",    "psychology",
                               "auto_awesome",    "dark_mode",  "blur_on",
                               "ac_unit",         "sports_mma", "air",
                               "bug_report",      "science",    "graphic_eq"})
        EXPECT_EQ(glifosDeIcono(QString::fromLatin1(nombre)), 1) << nombre;
}

TEST_F(Menu, AlAbrirSuenaElMenuYMusicaLaApagaYLaVuelveAEncenderDesdeElPrincipio) {
    auto& e = menu->estado();
    EXPECT_TRUE(e.musicaActiva);
    EXPECT_EQ(musica.pistas(), std::vector<std::string>{"Musica/Menu.mp3"});
    musica.llamadas.clear();
    pulsar(menu->pieza<Tarjeta>("botonMusica"));
    EXPECT_FALSE(e.musicaActiva);
    EXPECT_EQ(musica.llamadas, std::vector<std::string>{"stop"});
    EXPECT_EQ(menu->pieza<Tarjeta>("botonMusica")->findChild<QLabel*>("icono")->text(),
              "music_off");
    pulsar(menu->pieza<Tarjeta>("botonMusica"));
    EXPECT_TRUE(e.musicaActiva);
    EXPECT_EQ(musica.pistas(), std::vector<std::string>{"Musica/Menu.mp3"});
    EXPECT_EQ(menu->pieza<Tarjeta>("botonMusica")->findChild<QLabel*>("icono")->text(),
              "music_note");
}

TEST_F(Menu, ConLaMusicaApagadaJugarPasaFalseALaSeleccion) {
    pulsar(menu->pieza<Tarjeta>("botonMusica"));
    pulsar(menu->pieza<Tarjeta>("botonJugar"));
    auto* sel = qobject_cast<VentanaSeleccionarCriaton*>(pila.cima());
    ASSERT_NE(sel, nullptr);
    EXPECT_FALSE(sel->musicaActiva);
    EXPECT_EQ(pila.profundidad(), 2);
}

TEST_F(Menu, ReiniciarNivelesPoneDieciochoUnosEnMemoriaYEnElArchivo) {
    niveles = {5, 6, 7}; // archivo corto: las ranuras que faltan también se reinician
    pulsar(menu->pieza<Tarjeta>("botonReiniciar"));
    pulsar(menu->pieza<Tarjeta>("botonReiniciar"));
    EXPECT_EQ(niveles, std::vector<std::int64_t>(18, 1));
    QFile f(QString::fromStdString(archivo));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1"));
}

TEST_F(Menu, ElTecladoRecorreLosBotonesYActivaConIntro) {
    auto& e = menu->estado();
    menu->pieza<Tarjeta>("botonJugar")->setFocus();
    QTest::keyClick(menu->pieza<Tarjeta>("botonJugar"), Qt::Key_Tab);
    EXPECT_TRUE(menu->pieza<ControlIdioma>("controlIdioma")->hasFocus());
    QTest::keyClick(menu->pieza<ControlIdioma>("controlIdioma"), Qt::Key_Tab);
    EXPECT_TRUE(menu->pieza<Tarjeta>("botonMusica")->hasFocus());
    QTest::keyClick(menu->pieza<Tarjeta>("botonMusica"), Qt::Key_Return);
    EXPECT_FALSE(e.musicaActiva);
}

// Píxeles del anillo de foco (discontinuo, oscuro) en el borde de arriba del cuerpo de una
// tarjeta, tal como se ven en la ventana.
int pixelesDeAnillo(const QImage& img, const Tarjeta& t) {
    const QRect c = t.cuerpo();
    return prueba::pixelesEnFila(img, t, c.top() + 1, c.left() + 20, c.right() - 20,
                                 colores_juego::textoOscuro, 40);
}

TEST_F(Menu, TabYFlechasRecorrenLosBotonesYElIdiomaYSeVeDondeEstaElFoco) {
    auto& e = menu->estado();
    // En orden de lectura: el idioma está a la izquierda de «Música».
    // Después, los tres botones de la esquina.
    const std::vector<QWidget*> paradas = {
        menu->pieza<Tarjeta>("botonJugar"),        menu->pieza<ControlIdioma>("controlIdioma"),
        menu->pieza<Tarjeta>("botonMusica"),       menu->pieza<Tarjeta>("botonSalir"),
        menu->pieza<Tarjeta>("botonReiniciar"),    menu->pieza<Tarjeta>("botonRepeticiones"),
        menu->pieza<Tarjeta>("botonEstadisticas"), menu->pieza<Tarjeta>("botonDosJugadores")};
    const std::vector<Tarjeta*> botones = {
        menu->pieza<Tarjeta>("botonJugar"),        nullptr,
        menu->pieza<Tarjeta>("botonMusica"),       menu->pieza<Tarjeta>("botonSalir"),
        menu->pieza<Tarjeta>("botonReiniciar"),    menu->pieza<Tarjeta>("botonRepeticiones"),
        menu->pieza<Tarjeta>("botonEstadisticas"), menu->pieza<Tarjeta>("botonDosJugadores")};
    const auto n = static_cast<std::ptrdiff_t>(paradas.size());
    QCoreApplication::processEvents(); // primer fotograma
    auto tecla = [&](Qt::Key k) {
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : &pila, k);
    };
    auto enfocado = [&]() -> std::ptrdiff_t {
        const auto it = std::find(paradas.begin(), paradas.end(), QApplication::focusWidget());
        return it == paradas.end() ? -1 : it - paradas.begin();
    };
    // Cada parada del tabulador es una de las ocho, en orden y dando la vuelta, y sólo esa
    // enseña el anillo.
    tecla(Qt::Key_Tab);
    ASSERT_EQ(enfocado(), 0) << "el primer Tab va a \"Jugar\"";
    for (std::ptrdiff_t paso = 1; paso <= n + 1; ++paso) {
        tecla(Qt::Key_Tab);
        ASSERT_EQ(enfocado(), paso % n) << "Tab número " << paso + 1;
        const QImage img = prueba::pixelesVentana(pila);
        for (std::size_t i = 0; i < botones.size(); ++i) {
            if (!botones[i]) continue;
            EXPECT_EQ(pixelesDeAnillo(img, *botones[i]) > 20,
                      static_cast<std::ptrdiff_t>(i) == paso % n)
                << "anillo del botón " << i << " tras el Tab " << paso + 1;
        }
    }
    // Las flechas: arriba e izquierda al anterior, abajo y derecha al siguiente, sin salirse.
    const std::vector<std::pair<Qt::Key, std::ptrdiff_t>> pasos = {
        {Qt::Key_Up, 0},   {Qt::Key_Up, 0},   {Qt::Key_Down, 1}, {Qt::Key_Right, 2},
        {Qt::Key_Down, 3}, {Qt::Key_Down, 4}, {Qt::Key_Down, 5}, {Qt::Key_Down, 6},
        {Qt::Key_Down, 7}, {Qt::Key_Down, 7}, {Qt::Key_Left, 6}, {Qt::Key_Up, 5},
        {Qt::Key_Left, 4}, {Qt::Key_Up, 3},   {Qt::Key_Up, 2},
    };
    for (const auto& [k, destino] : pasos) {
        tecla(k);
        EXPECT_EQ(enfocado(), destino) << "tras la tecla " << k;
    }
    // Intro activa el botón al que se llegó con las flechas.
    tecla(Qt::Key_Return);
    EXPECT_FALSE(e.musicaActiva);
}

TEST_F(Menu, SinNadaEnfocadoUnaFlechaEntraPorJugar) {
    QCoreApplication::processEvents();
    QWidget* foco = QApplication::focusWidget();
    QTest::keyClick(foco ? foco : &pila, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), menu->pieza<Tarjeta>("botonJugar"));
}

TEST_F(Menu, UnMenuNuevoEncimaDeOtraPantallaEntraPorJugarConLaPrimeraFlecha) {
    // Como al pulsar "Menú Principal" en el fin de combate: el foco estaba en un botón de la
    // pantalla de debajo.
    pulsar(menu->pieza<Tarjeta>("botonJugar"));
    auto* sel = qobject_cast<VentanaSeleccionarCriaton*>(pila.cima());
    ASSERT_NE(sel, nullptr);
    QCoreApplication::processEvents();
    pulsar(sel->piezas<Tarjeta>("tarjeta")[2]);
    auto* nuevo = flujo::abrirMenu(&pila);
    QCoreApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), nuevo->pieza<Tarjeta>("botonJugar"));
}

TEST_F(Menu, AlVolverDeLaSeleccionElFocoYSuAnilloSiguenEnJugar) {
    QCoreApplication::processEvents();
    QTest::keyClick(&pila, Qt::Key_Tab);
    ASSERT_TRUE(menu->pieza<Tarjeta>("botonJugar")->hasFocus());
    QTest::keyClick(menu->pieza<Tarjeta>("botonJugar"), Qt::Key_Return);
    auto* sel = qobject_cast<VentanaSeleccionarCriaton*>(pila.cima());
    ASSERT_NE(sel, nullptr);
    QCoreApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_EQ(pila.cima(), menu);
    QCoreApplication::processEvents();
    // Los botones se rehicieron: el foco está en el nuevo "Jugar", con su anillo, e Intro
    // vuelve a entrar.
    EXPECT_TRUE(menu->pieza<Tarjeta>("botonJugar")->hasFocus());
    EXPECT_GT(pixelesDeAnillo(prueba::pixelesVentana(pila), *menu->pieza<Tarjeta>("botonJugar")),
              20);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_NE(qobject_cast<VentanaSeleccionarCriaton*>(pila.cima()), nullptr);
}

TEST_F(Menu, UnClicNoDejaAnilloYLaSiguienteTeclaDeNavegacionLoEnsena) {
    auto& e = menu->estado();
    QCoreApplication::processEvents();
    pulsar(menu->pieza<Tarjeta>("botonMusica"));
    ASSERT_FALSE(e.musicaActiva);
    QImage img = prueba::pixelesVentana(pila);
    for (Tarjeta* b : {menu->pieza<Tarjeta>("botonJugar"), menu->pieza<Tarjeta>("botonMusica"),
                       menu->pieza<Tarjeta>("botonSalir"), menu->pieza<Tarjeta>("botonReiniciar")})
        EXPECT_EQ(pixelesDeAnillo(img, *b), 0) << b->accessibleName().toStdString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    img = prueba::pixelesVentana(pila);
    EXPECT_EQ(pixelesDeAnillo(img, *menu->pieza<Tarjeta>("botonMusica")), 0);
    EXPECT_GT(pixelesDeAnillo(img, *menu->pieza<Tarjeta>("botonSalir")), 20);
    // Un clic vuelve a esconderlo.
    pulsar(menu->pieza<Tarjeta>("botonMusica"));
    img = prueba::pixelesVentana(pila);
    EXPECT_EQ(pixelesDeAnillo(img, *menu->pieza<Tarjeta>("botonSalir")), 0);
    EXPECT_EQ(pixelesDeAnillo(img, *menu->pieza<Tarjeta>("botonMusica")), 0);
}

// Un solo resalte a la vez, en los píxeles de la ventana: el ratón lleva el foco (el botón por
// el que pasa queda resaltado y es el que pulsa Intro), y una tecla de navegación lo lleva a
// otro botón, con su anillo, sin dejar resaltado el que sigue bajo el ratón.
TEST_F(Menu, SoloSeVeUnBotonResaltadoYEsElQuePulsaIntro) {
    auto& e = menu->estado();
    const std::vector<Tarjeta*> botones = {
        menu->pieza<Tarjeta>("botonJugar"),        menu->pieza<Tarjeta>("botonMusica"),
        menu->pieza<Tarjeta>("botonSalir"),        menu->pieza<Tarjeta>("botonReiniciar"),
        menu->pieza<Tarjeta>("botonRepeticiones"), menu->pieza<Tarjeta>("botonEstadisticas")};
    prueba::moverRaton(pila, QPoint(4, 4));
    QCoreApplication::processEvents();
    const QImage sinResalte = prueba::pixelesVentana(pila);
    // Los botones que se ven distintos de como se ven sin resalte ni anillo.
    const auto resaltados = [&] {
        const QImage img = prueba::pixelesVentana(pila);
        std::vector<std::string> r;
        for (Tarjeta* b : botones) {
            const QRect c = prueba::enVentana(*b, b->cuerpo());
            int distintos = 0;
            for (int y = c.top(); y <= c.bottom(); y += 2)
                for (int x = c.left(); x <= c.right(); x += 2)
                    if (!prueba::parecido(img.pixelColor(x, y), sinResalte.pixelColor(x, y), 3))
                        ++distintos;
            if (distintos > 20) r.push_back(b->objectName().toStdString());
        }
        return r;
    };
    using V = std::vector<std::string>;
    QTest::keyClick(&pila, Qt::Key_Tab);
    ASSERT_TRUE(botones[0]->hasFocus());
    EXPECT_EQ(resaltados(), V{"botonJugar"}) << "tras Tab";

    prueba::moverRaton(pila, prueba::centroEnVentana(*botones[1]));
    EXPECT_TRUE(botones[1]->hasFocus()) << "el ratón no llevó el foco a «Música»";
    EXPECT_EQ(resaltados(), V{"botonMusica"}) << "con el ratón sobre «Música»";

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(botones[2]->hasFocus());
    EXPECT_EQ(resaltados(), V{"botonSalir"}) << "tras la flecha, con el ratón aún en «Música»";

    // Se mueve el ratón dentro de «Música»: vuelve a ella, e Intro la pulsa.
    prueba::moverRaton(pila, prueba::centroEnVentana(*botones[1]) + QPoint(6, 0));
    EXPECT_EQ(resaltados(), V{"botonMusica"}) << "el ratón se movió sobre «Música»";
    const bool antes = e.musicaActiva;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_NE(e.musicaActiva, antes) << "Intro no pulsó el botón resaltado";
}

} // namespace
} // namespace criaton
