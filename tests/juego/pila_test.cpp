// Pila de pantallas: una pantalla cubierta suelta sus widgets y, al volver arriba, los rehace
// con su estado intacto.

#include "adaptadores/relojQt.h"
#include "marco/barraTitulo.h"
#include "marco/componentes.h"
#include "marco/imagenesQt.h"
#include "modelo/archivos.h"
#include "plataforma/relojVirtual.h"
#include "soporte/musicaGrabada.h"
#include "vista/flujo.h"
#include "vista/menuPrincipal.h"
#include "vista/seleccionarCriaton.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace criaton {
namespace {

TEST(Pila, LaPantallaCubiertaSueltaSusWidgetsYLosRehaceConSuEstado) {
    RelojVirtual reloj;
    fijarRelojJuego(&reloj);
    prueba::MusicaGrabada musica;
    niveles.assign(kRanuras, 1);
    PilaPantallas pila;
    pila.resize(1280, 720);
    pila.show();
    auto* menu = flujo::abrirMenu(&pila);
    auto pulsar = [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); };

    pulsar(menu->pieza<Tarjeta>("botonMusica")); // música apagada: es estado, debe sobrevivir
    pulsar(menu->pieza<Tarjeta>("botonJugar"));
    auto* sel = qobject_cast<VentanaSeleccionarCriaton*>(pila.cima());
    ASSERT_NE(sel, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(menu->findChildren<QWidget*>().isEmpty());
    EXPECT_EQ(menu->pieza<Tarjeta>("botonJugar"), nullptr);
    EXPECT_EQ(animacionesActivas(), 19); // el fondo y las dieciocho criaturas de la selección

    pulsar(sel->pieza<BotonIcono>("botonVolver"));
    ASSERT_EQ(pila.cima(), menu);
    ASSERT_NE(menu->pieza<Tarjeta>("botonMusica"), nullptr);
    EXPECT_TRUE(menu->pieza<Tarjeta>("botonJugar")->isVisible());
    EXPECT_FALSE(menu->estado().musicaActiva);
    EXPECT_EQ(menu->pieza<Tarjeta>("botonMusica")->findChild<QLabel*>("icono")->text(),
              "music_off");
    EXPECT_EQ(menu->findChildren<Tarjeta*>().size(), 6); // los cuatro y los dos de la esquina
    fijarRelojJuego(nullptr);
}

} // namespace
} // namespace criaton
