// Menú principal: música, reinicio de niveles y paso a la selección.

#include "modelo/archivos.h"
#include "plataforma/sistemaArchivosQt.h"
#include "soporte/conPantallas.h"
#include "soporte/musicaGrabada.h"
#include "vista/componentes.h"
#include "vista/menuPrincipal.h"
#include "vista/seleccionarCriaton.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace criaton {
namespace {

using Menu = prueba::ConPantallas;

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
