// Ventana escalada: el factor según el hueco, los clics a escala llegan a la pieza que se ve, y
// lo que enseña tras la entrada real (sólo lo que cambió, escalado) es un pintado nuevo.

#include "marco/componentes.h"
#include "marco/imagenesQt.h"
#include "marco/repintadoQt.h"
#include "marco/ventanaEscalada.h"
#include "soporte/conPantallas.h"
#include "soporte/entradaReal.h"
#include "soporte/pixeles.h"
#include "vista/seleccionarCriaton.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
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

// El juego de verdad en una ventana escalada: reducida como en una pantalla de 1366 × 768 al
// 150 % y ampliada (× 1,25). Tras cada paso de entrada real (ratón por encima, clic, rueda,
// teclado, fotogramas de animación), los píxeles de la ventana, que sólo escala lo que cambió,
// son los de pintarla entera de nuevo; y cada clic llega a la pieza que se ve donde se pulsa.
class VentanaEscaladaEnUso : public prueba::ConPantallas {
  protected:
    void SetUp() override {
        ConPantallas::SetUp();
        fijarRelojAnimaciones(&reloj);
    }
    void TearDown() override {
        fijarRelojAnimaciones(nullptr);
        ConPantallas::TearDown();
    }
};

TEST_F(VentanaEscaladaEnUso, TrasCadaPasoSeVeLoMismoQueAlPintarlaDeNuevoYLosClicsLleganDonde) {
    for (const QSize tam : {QSize(910, 512), QSize(1600, 900)}) {
        SCOPED_TRACE(QStringLiteral("%1×%2").arg(tam.width()).arg(tam.height()).toStdString());
        int fallos = 0;
        VentanaEscalada v(&pila);
        v.setFixedSize(tam);
        v.show();
        v.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
        const auto comprobar = [&](const char* paso) {
            listo();
            const ComparacionPintado c = compararPintado(v);
            if (c.coincide()) return;
            // Las imágenes del paso, para verlo.
            const QString carpeta = QDir::tempPath() + QStringLiteral("/criaton-escalada");
            const QString nombre =
                QStringLiteral("%1x%2-%3").arg(tam.width()).arg(tam.height()).arg(++fallos);
            c.guardar(carpeta, nombre);
            ADD_FAILURE() << paso << ": " << c.resumen().toStdString() << " ("
                          << (carpeta + QLatin1Char('/') + nombre).toStdString() << "-*.png)";
        };
        // Centro de una pieza de la pantalla, donde se ve en la ventana escalada.
        const auto en = [&](const QWidget* w) {
            return v.mapFromScene(QPointF(w->mapTo(&pila, w->rect().center())));
        };
        comprobar("menú");

        prueba::clicEn(v, en(menu->pieza<Tarjeta>("botonJugar")));
        auto* sel = qobject_cast<VentanaSeleccionarCriaton*>(pila.cima());
        ASSERT_NE(sel, nullptr) << "el clic en «Jugar» escalado no abrió la selección";
        comprobar("selección abierta");
        auto& e = sel->estado();
        for (std::size_t k : {std::size_t{0}, std::size_t{1}, std::size_t{7}}) {
            prueba::moverRaton(v, en(sel->piezas<Tarjeta>("tarjeta")[k]));
            comprobar("ratón sobre una tarjeta");
        }
        for (int i = 0; i < 3; ++i) {
            reloj.avanzar(100);
            comprobar("un fotograma de animación");
        }
        prueba::clicEn(v, en(sel->piezas<Tarjeta>("tarjeta")[7]));
        EXPECT_TRUE(e.seleccionado) << "el clic escalado no marcó la tarjeta que se ve";
        comprobar("tarjeta marcada");
        prueba::teclaEnVentana(v, Qt::Key_Right);
        comprobar("tecla a la derecha");

        QScrollBar* barra = sel->pieza<QScrollArea>("rejilla")->verticalScrollBar();
        const int antes = barra->value();
        const QPoint enRejilla = en(sel->piezas<Tarjeta>("tarjeta")[8]);
        prueba::moverRaton(v, enRejilla);
        prueba::rueda(v, enRejilla, 2);
        EXPECT_GT(barra->value(), antes) << "la rueda escalada no desplazó la rejilla";
        comprobar("rueda abajo");
        reloj.avanzar(100);
        comprobar("fotograma con la rejilla desplazada");
        prueba::rueda(v, enRejilla, -2);
        comprobar("rueda arriba");

        prueba::teclaEnVentana(v, Qt::Key_Escape);
        comprobar("de vuelta al menú");
        ASSERT_EQ(pila.cima(), menu);
        // Otro tamaño, y una captura antes de que la ventana llegue a pintarse: lo que luego
        // enseña es la pantalla entera a la escala nueva, no la imagen a medio hacer.
        v.setFixedSize(tam - QSize(64, 36));
        v.grab();
        comprobar("otro tamaño, con una captura antes del primer pintado");
        v.soltar();
    }
}

// Lo que enseña la ventana escalada, en sus píxeles de verdad. Por debajo de 1 (1024 × 600, a
// 0,8) cada píxel es la media de lo que cubre: el texto pequeño del menú («Estadísticas», con su
// tilde) se parece a la pantalla reducida con suavizado, sin filas ni columnas perdidas enteras.
// A 1 o más, píxeles enteros: ni un color que la pantalla no tenga.
TEST_F(VentanaEscaladaEnUso, ReducidaSeLeeElTextoPequenoYAmpliadaSigueNitida) {
    // El puntero, lejos: nada se ve resaltado.
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
    listo();
    auto* texto = menu->pieza<Tarjeta>("botonEstadisticas");
    const QRect enPila(texto->mapTo(&pila, QPoint()), texto->size());
    for (const QSize tam : {QSize(1024, 576), QSize(1600, 900)}) {
        SCOPED_TRACE(QStringLiteral("%1×%2").arg(tam.width()).arg(tam.height()).toStdString());
        VentanaEscalada v(&pila);
        v.setFixedSize(tam);
        v.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
        QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
        listo();
        const double f = v.factor();
        const QRect zona(
            QPoint(static_cast<int>(enPila.left() * f) + 1, static_cast<int>(enPila.top() * f) + 1),
            QPoint(static_cast<int>(enPila.right() * f) - 1,
                   static_cast<int>(enPila.bottom() * f) - 1));
        // Con la máquina cargada, X puede enseñar aún un repintado a medias: se mira cuando la
        // zona del botón ya no cambia entre dos capturas.
        QImage vista = prueba::pixelesVentana(v);
        for (int i = 0; i < 20; ++i) {
            QTest::qWait(50);
            const QImage otra = prueba::pixelesVentana(v);
            const bool quieta = otra.copy(zona) == vista.copy(zona);
            vista = otra;
            if (quieta) break;
        }
        // La pantalla tal como está ahora (abrir la ventana puede mover el foco o el resalte),
        // pintada de nuevo: la referencia de lo que la ventana enseña.
        const QImage original = pila.grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (f < 1) {
            const QImage suave =
                original.scaled(tam, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            double suma = 0;
            int peor = 0;
            for (int y = zona.top(); y <= zona.bottom(); ++y)
                for (int x = zona.left(); x <= zona.right(); ++x) {
                    const int d = std::abs(qGray(vista.pixel(x, y)) - qGray(suave.pixel(x, y)));
                    suma += d;
                    peor = std::max(peor, d);
                }
            const double mediaDif = suma / (zona.width() * zona.height());
            // El vecino más próximo se aleja de media 3,5 y hasta 109 en un píxel.
            EXPECT_LT(mediaDif, 1.5) << "diferencia media con la reducción suavizada";
            EXPECT_LT(peor, 48) << "algún píxel del texto, lejos de la reducción suavizada";
        } else {
            QSet<QRgb> propios;
            for (int y = enPila.top(); y <= enPila.bottom(); ++y)
                for (int x = enPila.left(); x <= enPila.right(); ++x)
                    propios.insert(original.pixel(x, y));
            int nuevos = 0;
            for (int y = zona.top(); y <= zona.bottom(); ++y)
                for (int x = zona.left(); x <= zona.right(); ++x)
                    if (!propios.contains(vista.pixel(x, y))) ++nuevos;
            EXPECT_EQ(nuevos, 0) << "colores que la pantalla no tiene: la ampliación suaviza";
        }
        v.soltar();
    }
}

} // namespace
} // namespace criaton
