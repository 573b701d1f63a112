// Menú principal: música, reinicio de niveles y paso a la selección.

#include "modelo/archivos.h"
#include "plataforma/fuentesQt.h"
#include "plataforma/sistemaArchivosQt.h"
#include "soporte/conPantallas.h"
#include "soporte/musicaGrabada.h"
#include "vista/componentes.h"
#include "vista/menuPrincipal.h"
#include "vista/seleccionarCriaton.h"

#include <QFile>
#include <QFontInfo>
#include <QTextLayout>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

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
    for (const QGlyphRun& r : texto.glyphRuns()) n += r.glyphIndexes().size();
    return n;
}

TEST(FuenteIconos, EsLaDelJuegoYTieneCadaIconoDeLasPantallasComoUnSoloGlifo) {
    // Una Material Icons instalada en el sistema no la sustituye.
    EXPECT_EQ(QFontInfo(fuenteIconos(40)).family(), familiaIconos());
    EXPECT_NE(familiaIconos(), "Material Icons");
    for (const char* nombre :
         {"sports_baseball", "music_note", "music_off", "exit_to_app", "arrow_back", "flash_on",
          "backpack", "water_drop", "local_fire_department", "grass", "pets",
          "landscape", "fitness_center", "diamond", "psychology", "auto_awesome", "dark_mode",
          "blur_on", "ac_unit", "sports_mma", "air", "bug_report", "science"})
        EXPECT_EQ(glifosDeIcono(QString::fromLatin1(nombre)), 1) << nombre;
}

TEST_F(Menu, AlAbrirSuenaElMenuYMusicaLaApagaYLaVuelveAEncenderDesdeElPrincipio) {
    auto& e = menu->estado();
    EXPECT_TRUE(e.musicaActiva);
    EXPECT_EQ(musica.pistas(), std::vector<std::string>{"Musica/Menu.mp3"});
    musica.llamadas.clear();
    pulsar(e.botonMusica);
    EXPECT_FALSE(e.musicaActiva);
    EXPECT_EQ(musica.llamadas, std::vector<std::string>{"stop"});
    EXPECT_EQ(e.botonMusica->findChild<QLabel*>("icono")->text(), "music_off");
    pulsar(e.botonMusica);
    EXPECT_TRUE(e.musicaActiva);
    EXPECT_EQ(musica.pistas(), std::vector<std::string>{"Musica/Menu.mp3"});
    EXPECT_EQ(e.botonMusica->findChild<QLabel*>("icono")->text(), "music_note");
}

TEST_F(Menu, ConLaMusicaApagadaJugarPasaFalseALaSeleccion) {
    pulsar(menu->estado().botonMusica);
    pulsar(menu->estado().botonJugar);
    auto* sel = qobject_cast<VentanaSeleccionarCriaton*>(pila.cima());
    ASSERT_NE(sel, nullptr);
    EXPECT_FALSE(sel->musicaActiva);
    EXPECT_EQ(pila.profundidad(), 2);
}

TEST_F(Menu, ReiniciarNivelesPoneDieciochoUnosEnMemoriaYEnElArchivo) {
    niveles = {5, 6, 7}; // archivo corto: las ranuras que faltan también se reinician
    pulsar(menu->estado().botonReiniciar);
    pulsar(menu->estado().botonReiniciar);
    EXPECT_EQ(niveles, std::vector<std::int64_t>(18, 1));
    QFile f(QString::fromStdString(archivo));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1"));
}

TEST_F(Menu, ElTecladoRecorreLosBotonesYActivaConIntro) {
    auto& e = menu->estado();
    e.botonJugar->setFocus();
    QTest::keyClick(e.botonJugar, Qt::Key_Tab);
    EXPECT_TRUE(e.botonMusica->hasFocus());
    QTest::keyClick(e.botonMusica, Qt::Key_Return);
    EXPECT_FALSE(e.musicaActiva);
}

} // namespace
} // namespace criaton
