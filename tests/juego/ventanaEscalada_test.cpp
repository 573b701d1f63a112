// Ventana escalada: el factor según el hueco, y los clics a escala llegan a la pieza que se ve.

#include "marco/ventanaEscalada.h"
#include "soporte/entradaReal.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace criaton {
namespace {

TEST(VentanaEscalada, ElFactorCabeEnElHuecoYEsEnteroAPantallaCompletaSiCabeElDoble) {
    struct Caso {
        QSize area;
        bool completa;
        double factor;
    };
    const QSize juego(1280, 720);
    for (const Caso& c : {
             Caso{{1280, 720}, false, 1.0},      // cabe justo: igual
             Caso{{910, 512}, false, 0.7109375}, // 1366 × 768 al 150 %: manda el ancho
             Caso{{1264, 648}, false, 0.9},      // 1920 × 1080 al 150 % con barra y marco
             Caso{{1920, 1080}, true, 1.5},      // completa sin doble: llena
             Caso{{2560, 1440}, true, 2.0},      // justo el doble
             Caso{{3840, 1600}, true, 2.0},      // cabe el doble, no el triple: entero
             Caso{{3840, 1600}, false, 2.2222222222222223},
         }) {
        EXPECT_DOUBLE_EQ(VentanaEscalada::factorPara(juego, c.area, c.completa), c.factor)
            << c.area.width() << "×" << c.area.height() << (c.completa ? " completa" : "");
    }
}

TEST(VentanaEscalada, UnClicEnLaPosicionEscaladaPulsaElBotonQueSeVeAhi) {
    auto* contenido = new QWidget;
    contenido->setFixedSize(1280, 720);
    contenido->move(100, 100);
    auto* boton = new QPushButton(QStringLiteral("Aquí"), contenido);
    boton->setGeometry(1000, 600, 200, 80);
    int pulsado = 0;
    QObject::connect(boton, &QPushButton::clicked, [&] { ++pulsado; });

    {
        VentanaEscalada v(contenido);
        v.setFixedSize(640, 360);
        v.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
        EXPECT_DOUBLE_EQ(v.factor(), 0.5);
        // Donde el contenido tenía el botón, a la mitad; fuera de él no pasa nada.
        prueba::clicEn(v, QPoint(550, 320));
        EXPECT_EQ(pulsado, 1);
        prueba::clicEn(v, QPoint(200, 320));
        EXPECT_EQ(pulsado, 1);
        EXPECT_EQ(v.soltar(), contenido);
    }
    // Suelto, vuelve a ser una ventana en su sitio, con sus piezas.
    EXPECT_TRUE(contenido->isWindow());
    EXPECT_EQ(contenido->pos(), QPoint(100, 100));
    contenido->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(contenido));
    prueba::clicEn(*contenido, QPoint(1100, 640));
    EXPECT_EQ(pulsado, 2);
    delete contenido;
}

} // namespace
} // namespace criaton
