// Lo que la ventana muestra de verdad tras entrada real: el contenido de su backing store
// (pintado a trozos, como lo ve el jugador) frente a la misma ventana pintada entera de nuevo.
// Pasar el ratón, marcar tarjetas y desplazar la rejilla no dejan restos, y el pixel art se ve
// a escala entera: cada píxel del recurso, un cuadrado igual de píxeles de pantalla.

#include "marco/barraTitulo.h"
#include "marco/componentes.h"
#include "modelo/criatones.h"
#include "soporte/conPantallas.h"
#include "vista/flujo.h"
#include "vista/interfazDeCombate.h"
#include "vista/seleccionarCriaton.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace criaton {
namespace {

class Pintado : public prueba::ConPantallas {
  protected:
    // Lo que la ventana enseña ahora (sin repintar nada).
    QImage enVentana() {
        return QGuiApplication::primaryScreen()
            ->grabWindow(pila.winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // La misma ventana pintada entera desde cero con el estado actual.
    QImage pintadaDeNuevo() { return pila.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Diferencia entre lo que se ve y el pintado nuevo: vacía si coinciden. Las animaciones
    // siguen su curso, así que un cambio de fotograma que aún no se pintó puede dar una
    // diferencia pasajera; un resto de verdad sigue ahí en el siguiente intento.
    std::string restos(const char* paso) {
        QRect zona;
        int distintos = 0;
        for (int intento = 0; intento < 6; ++intento) {
            QTest::qWait(intento == 0 ? 30 : 60);
            const QImage visto = enVentana();
            const QImage nuevo = pintadaDeNuevo();
            if (visto.size() != nuevo.size())
                return std::string(paso) + ": la captura no tiene el tamaño de la ventana";
            zona = QRect();
            distintos = 0;
            for (int y = 0; y < visto.height(); ++y) {
                const auto* a = reinterpret_cast<const QRgb*>(visto.constScanLine(y));
                const auto* b = reinterpret_cast<const QRgb*>(nuevo.constScanLine(y));
                for (int x = 0; x < visto.width(); ++x)
                    if (a[x] != b[x]) {
                        ++distintos;
                        zona |= QRect(x, y, 1, 1);
                    }
            }
            if (distintos == 0) return {};
        }
        return std::string(paso) + ": " + std::to_string(distintos) +
               " píxeles distintos del pintado nuevo en (" + std::to_string(zona.x()) + ", " +
               std::to_string(zona.y()) + ") " + std::to_string(zona.width()) + " × " +
               std::to_string(zona.height());
    }

    VentanaSeleccionarCriatonDinamica& abrirSeleccion() {
        sel = flujo::abrirSeleccion(&pila, false);
        QCoreApplication::processEvents();
        auto& e = sel->estado();
        // Todas las animaciones decodificadas: ya cambian de fotograma y se pintan a trozos.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                for (Tarjeta* t : sel->piezas<Tarjeta>("tarjeta"))
                    if (!t->findChild<ImagenAnimada*>()->animacion()->completa()) return false;
                return true;
            },
            20000));
        return e;
    }

    QPoint centroEnVentana(QWidget* w) { return w->mapTo(&pila, w->rect().center()); }
    void moverRaton(QPoint enVentana) {
        QTest::mouseMove(&pila, enVentana);
        QTest::qWait(250); // unos cuantos fotogramas de las animaciones
    }
    void clicEn(QWidget* w) {
        moverRaton(centroEnVentana(w));
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        QTest::qWait(250);
    }
    // Muescas de la rueda con el puntero sobre la rejilla. Llegan a la vista del área de
    // desplazamiento, que es quien las atiende cuando las tarjetas de encima las dejan pasar.
    void rueda(QScrollArea* area, QPoint enVentana, int muescas) {
        QWidget* vista = area->viewport();
        QWheelEvent ev(vista->mapFrom(&pila, enVentana), pila.mapToGlobal(enVentana), QPoint(),
                       QPoint(0, 120 * muescas), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                       false);
        QApplication::sendEvent(vista, &ev);
        QTest::qWait(120);
    }

    // La imagen tal como se pinta (sola, sin lo que la tapa en la ventana): cada píxel opaco
    // del fotograma visible es un cuadrado k × k de un solo color, el mismo k en las dos
    // direcciones, y la imagen ampliada queda centrada en su caja.
    void expectEscalaEntera(ImagenAnimada* img, const char* que) {
        ASSERT_TRUE(img->cargada()) << que;
        const QSize natural = img->animacion()->tamano();
        const QRect d = img->destino();
        ASSERT_EQ(d.width() % natural.width(), 0) << que << ": " << d.width() << " de ancho";
        const int k = d.width() / natural.width();
        ASSERT_GE(k, 1) << que;
        ASSERT_EQ(d.height(), natural.height() * k) << que;
        EXPECT_LE(std::abs(d.center().x() - img->rect().center().x()), 1) << que;
        EXPECT_LE(std::abs(d.center().y() - img->rect().center().y()), 1) << que;
        QImage pintada(img->size(), QImage::Format_ARGB32_Premultiplied);
        pintada.fill(Qt::transparent);
        const int fotograma = img->fotogramaActual();
        img->render(&pintada);
        const QImage& f = img->animacion()->fotograma(fotograma);
        int cuadrados = 0;
        for (int y = 0; y < natural.height(); ++y)
            for (int x = 0; x < natural.width(); ++x) {
                if (qAlpha(f.pixel(x, y)) != 255) continue;
                const QRect cuadro(d.topLeft() + QPoint(x * k, y * k), QSize(k, k));
                if (!pintada.rect().contains(cuadro)) continue; // cubrir recorta los bordes
                ++cuadrados;
                for (int v = cuadro.top(); v <= cuadro.bottom(); ++v)
                    for (int u = cuadro.left(); u <= cuadro.right(); ++u)
                        ASSERT_EQ(pintada.pixel(u, v), f.pixel(x, y))
                            << que << ": el píxel (" << x << ", " << y << ") no es un cuadrado "
                            << k << " × " << k << " de su color";
            }
        EXPECT_GT(cuadrados, 0) << que;
    }

    VentanaSeleccionarCriaton* sel = nullptr;
};

TEST_F(Pintado, PasarElRatonYMarcarTarjetasNoDejaRestosDeOtroColor) {
    // El puntero ya está sobre una tarjeta cuando se abre la pantalla.
    QTest::mouseMove(&pila, QPoint(640, 360));
    auto& e = abrirSeleccion();
    ASSERT_EQ(restos("al abrir"), "");
    // De tarjeta en tarjeta y fuera de la rejilla.
    for (std::size_t k : {0u, 1u, 7u, 8u}) {
        moverRaton(centroEnVentana(sel->piezas<Tarjeta>("tarjeta")[k]));
        ASSERT_EQ(restos(("ratón sobre la tarjeta " + std::to_string(k)).c_str()), "");
    }
    moverRaton(QPoint(640, 35)); // la barra de título
    ASSERT_EQ(restos("ratón fuera de las tarjetas"), "");
    // Marcar (apretada y encima) y desmarcar, con el ratón encima y después fuera.
    clicEn(sel->piezas<Tarjeta>("tarjeta")[2]);
    ASSERT_TRUE(e.seleccionado);
    ASSERT_EQ(restos("tarjeta recién marcada"), "");
    moverRaton(QPoint(640, 35));
    ASSERT_EQ(restos("tarjeta marcada sin el ratón"), "");
    QTest::mousePress(sel->piezas<Tarjeta>("tarjeta")[2], Qt::LeftButton, {},
                      sel->piezas<Tarjeta>("tarjeta")[2]->rect().center());
    QTest::qWait(250);
    ASSERT_EQ(restos("tarjeta marcada apretada"), "");
    QTest::mouseRelease(sel->piezas<Tarjeta>("tarjeta")[2], Qt::LeftButton, {},
                        sel->piezas<Tarjeta>("tarjeta")[2]->rect().center());
    QTest::qWait(250);
    ASSERT_FALSE(e.seleccionado);
    moverRaton(QPoint(640, 35));
    ASSERT_EQ(restos("tarjeta desmarcada"), "");
}

TEST_F(Pintado, LasListasTransparentesDejanVerElFondoAnimadoYSeDesplazanSinCopias) {
    // El menú: las nubes que pasan por detrás de su lista (transparente) se ven pasar.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (ImagenAnimada* img : menu->findChildren<ImagenAnimada*>())
                if (!img->animacion()->completa()) return false;
            return true;
        },
        20000));
    QTest::qWait(1500);
    ASSERT_EQ(restos("menú con el fondo animado"), "");

    // La selección: bajar la rejilla con la rueda y volver arriba.
    abrirSeleccion();
    QScrollBar* barra = sel->pieza<QScrollArea>("rejilla")->verticalScrollBar();
    if (barra->maximum() == 0) GTEST_SKIP() << "las tres filas caben sin desplazar";
    const QPoint sobreRejilla = centroEnVentana(sel->piezas<Tarjeta>("tarjeta")[7]);
    moverRaton(sobreRejilla);
    for (int i = 0; i < 4 && barra->value() < barra->maximum(); ++i) {
        rueda(sel->pieza<QScrollArea>("rejilla"), sobreRejilla, -1);
        ASSERT_EQ(restos(("bajando, paso " + std::to_string(i)).c_str()), "");
    }
    EXPECT_GT(barra->value(), 0);
    for (int i = 0; i < 6 && barra->value() > 0; ++i) {
        rueda(sel->pieza<QScrollArea>("rejilla"), sobreRejilla, 1);
        ASSERT_EQ(restos(("subiendo, paso " + std::to_string(i)).c_str()), "");
    }
    EXPECT_EQ(barra->value(), 0);
}

TEST_F(Pintado, LasCriaturasYLosFondosSeVenAEscalaEntera) {
    for (ImagenAnimada* img : menu->findChildren<ImagenAnimada*>())
        expectEscalaEntera(img, img->ajuste() == Ajuste::Cubrir ? "fondo del menú" : "título");
    abrirSeleccion();
    for (std::size_t k = 0; k < 6; ++k)
        expectEscalaEntera(sel->piezas<Tarjeta>("tarjeta")[k]->findChild<ImagenAnimada*>(),
                           ("tarjeta " + std::to_string(k)).c_str());
    for (ImagenAnimada* img : sel->findChildren<ImagenAnimada*>())
        if (img->ajuste() == Ajuste::Cubrir) expectEscalaEntera(img, "fondo de la selección");

    clicEn(sel->piezas<Tarjeta>("tarjeta")[4]);
    pulsar(sel->pieza<Tarjeta>("botonContinuar"));
    auto* combate = qobject_cast<InterfazDeCombate*>(pila.cima());
    ASSERT_NE(combate, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return combate->pieza<ImagenAnimada>("imagenJugador")->animacion()->completa() &&
                   combate->pieza<ImagenAnimada>("imagenEnemigo")->animacion()->completa() &&
                   combate->pieza<ImagenAnimada>("fondo")->animacion()->completa();
        },
        20000));
    // Las cajas de 250 y 350: el recurso, lo más grande posible con un factor entero.
    for (ImagenAnimada* img : {combate->pieza<ImagenAnimada>("imagenEnemigo"),
                               combate->pieza<ImagenAnimada>("imagenJugador")}) {
        expectEscalaEntera(img, img == combate->pieza<ImagenAnimada>("imagenJugador")
                                    ? "jugador (caja de 350)"
                                    : "rival (caja de 250)");
        const QSize natural = img->animacion()->tamano();
        const int k = img->destino().width() / natural.width();
        EXPECT_GT(natural.width() * (k + 1), img->width());
    }
    expectEscalaEntera(combate->pieza<ImagenAnimada>("fondo"), "fondo del combate");
    // Y así se ve en la ventana: el sprite del jugador no tiene nada encima en su parte alta.
    QTest::qWait(100);
    ASSERT_EQ(restos("combate"), "");
}

} // namespace
} // namespace criaton
