// Tabla de ataques: filas, textos, franjas de color, música, volver y desplazarse con teclas.

#include "adaptadores/relojQt.h"
#include "marco/barraTitulo.h"
#include "marco/componentes.h"
#include "marco/paleta.h"
#include "modelo/ataques.h"
#include "plataforma/relojVirtual.h"
#include "soporte/entradaReal.h"
#include "soporte/musicaGrabada.h"
#include "soporte/pixeles.h"
#include "vista/flujo.h"
#include "vista/idioma.h"
#include "vista/seleccionarCriaton.h"
#include "vista/tablaAtaques.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace criaton {
namespace {

// Color que se ve al poner `c` (con su alfa) sobre el blanco de la tabla.
QColor sobreBlanco(const QColor& c) {
    // Mixes each channel with white in proportion to alpha and rounds to the nearest integer. With
    // alpha 0.3, a red of 33 gives 33 * 0.3 + 255 * 0.7 = 188.4, that is 188.
    const double a = c.alphaF();
    auto canal = [a](int v) { return static_cast<int>(std::lround(v * a + 255 * (1 - a))); };
    return QColor(canal(c.red()), canal(c.green()), canal(c.blue()));
}

// Allows a difference of 2 per channel, because the painter and sobreBlanco may round the mix
// differently. Alpha is not compared.
bool parecido(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
           std::abs(a.blue() - b.blue()) <= 2;
}

// Fixture with a stack that starts empty: there is no menu underneath, so the table, or the
// selection opened before it, is the bottom screen. That is why a depth of 1 is expected after
// going back.
class Tabla : public ::testing::Test {
  protected:
    void SetUp() override {
        fijarRelojJuego(&reloj);
        pila.resize(1280, 720);
        pila.show();
        pila.activateWindow();
        // Several tests depend on keyboard focus, which needs an active window. A fatal failure in
        // SetUp keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&pila));
    }
    // TearDown runs before the fixture's members are destroyed, so the game is no longer pointing
    // at reloj when that clock disappears.
    void TearDown() override { fijarRelojJuego(nullptr); }

    VentanaTablaAtaques* abrir(bool musicaActiva = false) {
        auto* t = flujo::abrirTabla(&pila, musicaActiva);
        QCoreApplication::processEvents();
        return t;
    }

    // Members are destroyed in reverse order of declaration: the stack and its screens go first,
    // while the music recorder and the clock still exist. Keep pila last.
    RelojVirtual reloj;
    prueba::MusicaGrabada musica;
    PilaPantallas pila;
};

TEST_F(Tabla, CabeceraYUnaFilaPorEntradaDelCatalogoConSusTextos) {
    auto* tabla = abrir()->pieza<TablaMovimientos>("tabla");
    // 72 attacks plus the header, which is row 0. The attacks therefore start at row 1.
    ASSERT_EQ(tabla->filas(), 73);
    const std::vector<QString> cabecera = {"Ataque", "Potencia", "Clase", "Efecto"};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(tabla->texto(0, c), cabecera[c]);
    EXPECT_EQ(tabla->fondo(0), QColor(0x44, 0x8A, 0xFF));

    struct Caso {
        int fila;
        const Ataque& ataque;
        const char* potencia;
        const char* clase;
        const char* efecto;
    };
    // Rows 4 and 20 hold the same attack, so one may be listed more than once and a row is
    // identified by its position, not by its name. An attack without effect shows a dash.
    const Caso casos[] = {
        {1, electrico1(), "90", "Especial", "\u2014"},
        {2, electrico2(), "0", "Estado", "paralisis"},
        {4, normal1(), "40", "Fisico", "\u2014"},
        {20, normal1(), "40", "Fisico", "\u2014"},
        {72, veneno5(), "65", "Fisico", "\u2014"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fila);
        EXPECT_EQ(tabla->texto(c.fila, 0), QString::fromStdString(c.ataque.nombre));
        EXPECT_EQ(tabla->texto(c.fila, 1), c.potencia);
        EXPECT_EQ(tabla->texto(c.fila, 2), c.clase);
        EXPECT_EQ(tabla->texto(c.fila, 3), QString::fromUtf8(c.efecto));
    }
    // Cada fila, la entrada del catálogo de su posición.
    for (int f = 1; f <= 72; ++f)
        EXPECT_EQ(
            tabla->texto(f, 0),
            QString::fromStdString(todosLosAtaques()[static_cast<std::size_t>(f - 1)]->nombre));
}

TEST_F(Tabla, LasFranjasVanPorPosicionDeCuatroEnCuatroYSePintanAl30PorCiento) {
    auto* tabla = abrir()->pieza<TablaMovimientos>("tabla");
    // The band is (row - 1) / 4 in integer division. Rows 1 and 4 fall in band 0 and row 5 in band
    // 1; 20 and 21 fall on either side of the step from 4 to 5; 68 is the last of band 16, and 69
    // and 72 open and close band 17.
    const std::vector<std::pair<int, QColor>> casos = {
        {1, QColor(0xFFEB3B)},  {4, QColor(0xFFEB3B)},  {5, QColor(0x2196F3)},
        {20, QColor(0x795548)}, {21, QColor(0x9E9E9E)}, {45, QColor(Qt::black)},
        {68, QColor(0x18FFFF)}, {69, QColor(0x673AB7)}, {72, QColor(0x673AB7)},
    };
    ASSERT_EQ(colores().size(), 18u);
    // Renders the whole table widget, including the rows scrolled out of view, so row 72 can be
    // sampled with the same coordinates that rectFila gives.
    const QImage imagen = tabla->grab().toImage();
    for (const auto& [fila, color] : casos) {
        SCOPED_TRACE(fila);
        const QColor fondo = tabla->fondo(fila);
        // rgb() leaves alpha out, so this compares the base colour alone; the transparency has its
        // own check on the next line.
        EXPECT_EQ(fondo.rgb(), color.rgb());
        EXPECT_NEAR(fondo.alphaF(), 0.3, 0.005);
        // Lo pintado: el color al 30 % sobre blanco, y bordes grises de 1.
        const QRect r = tabla->rectFila(fila);
        const int y = r.center().y();
        // x = 3 is just past the border line at x = 0, where the fill of the row shows.
        EXPECT_TRUE(parecido(imagen.pixelColor(3, y), sobreBlanco(fondo)))
            << imagen.pixelColor(3, y).name().toStdString();
        // Multiplies before dividing, so rounding does not pile up from column to column. For a
        // width of 1000 the lines are at 0, 250, 500 and 750.
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(imagen.pixelColor(c * tabla->width() / 4, y), QColor(0x9E9E9E)) << c;
        // An eighth of the width is the middle of the first column, away from the vertical lines,
        // so the grey found there belongs to the row's top border.
        EXPECT_EQ(imagen.pixelColor(tabla->width() / 8, r.top()), QColor(0x9E9E9E));
    }
    // La cabecera, azul opaco.
    EXPECT_EQ(imagen.pixelColor(3, tabla->rectFila(0).center().y()), QColor(0x448AFF));
}

// La cabecera lleva el mismo relleno que las filas: en los píxeles de la ventana, ningún texto
// («Ataque», «Category»…) llega a menos de 3 píxeles del borde de su celda, en los dos idiomas.
TEST_F(Tabla, ElTextoDeLaCabeceraNoTocaLosBordesDeSuCelda) {
    for (const char* idioma : {"es", "en"}) {
        SCOPED_TRACE(idioma);
        // The language is set before the table opens, so the header is already laid out with the
        // texts being measured.
        ASSERT_TRUE(Idioma::instancia().fijar(QString::fromLatin1(idioma)));
        auto* pantalla = abrir();
        auto* tabla = pantalla->pieza<TablaMovimientos>("tabla");
        const QImage img = prueba::pixelesVentana(pila);
        const QRect fila = prueba::enVentana(*tabla, tabla->rectFila(0));
        for (int c = 0; c < 4; ++c) {
            const int x0 = fila.left() + c * tabla->width() / 4;
            const int x1 = fila.left() + (c + 1) * tabla->width() / 4;
            // Borde a borde, sin las líneas grises.
            const QRect dentro(QPoint(x0 + 1, fila.top() + 1), QPoint(x1 - 1, fila.bottom() - 1));
            // The limits start at the opposite edges. With no dark pixel they never cross back,
            // arriba stays greater than abajo, and the fatal check reports a column without text.
            int arriba = dentro.bottom(), abajo = dentro.top();
            int izquierda = dentro.right(), derecha = dentro.left();
            for (int y = dentro.top(); y <= dentro.bottom(); ++y)
                for (int x = dentro.left(); x <= dentro.right(); ++x)
                    if (prueba::parecido(img.pixelColor(x, y), colores_juego::textoOscuro, 40)) {
                        arriba = std::min(arriba, y);
                        abajo = std::max(abajo, y);
                        izquierda = std::min(izquierda, x);
                        derecha = std::max(derecha, x);
                    }
            ASSERT_LE(arriba, abajo) << "columna " << c << ": sin texto";
            // The difference is the number of clear pixels between the text and the inside of the
            // border: if the cell starts at 100 and the text at 103, rows 100 to 102 are free and
            // the margin is 3.
            EXPECT_GE(arriba - dentro.top(), 3) << "columna " << c << ": toca el borde de arriba";
            EXPECT_GE(dentro.bottom() - abajo, 3) << "columna " << c << ": toca el de abajo";
            EXPECT_GE(izquierda - dentro.left(), 3) << "columna " << c << ": toca el izquierdo";
            EXPECT_GE(dentro.right() - derecha, 3) << "columna " << c << ": toca el derecho";
        }
        // Removes this table before the next language opens its own, so each pass measures a
        // single table on the stack.
        flujo::volver(&pila);
        QCoreApplication::processEvents();
    }
    // The language belongs to a shared instance and outlives this test, so it is put back to
    // Spanish, which the header test above expects.
    Idioma::instancia().fijar(QStringLiteral("es"));
}

// Las dieciocho franjas se reparten entre las filas que haya: con las 72 del catálogo, de
// cuatro en cuatro; con otro número, en orden, sin saltarse ninguna y sin que dos franjas
// difieran en más de una fila.
TEST(FranjasDeLaTabla, SeRepartenPorIgualEntreLasFilasListadas) {
    ASSERT_EQ(colores().size(), 18u);
    for (int f = 1; f <= 72; ++f)
        EXPECT_EQ(franjaDeFila(f, 72), (f - 1) / 4) << f;
    // Exact multiples of 18 and counts just off them. 71 rows give seventeen bands of 4 and one of
    // 3, 73 give one of 5 and the rest of 4, and 200 give two of 12 and sixteen of 11.
    for (int filas : {18, 36, 71, 73, 90, 200}) {
        SCOPED_TRACE(filas);
        std::vector<int> cuantas(18, 0);
        int anterior = 0;
        for (int f = 1; f <= filas; ++f) {
            const int b = franjaDeFila(f, filas);
            // From one row to the next the band stays or rises by one. Together with the first row
            // in band 0 and the last in band 17, this proves that none is skipped.
            ASSERT_GE(b, anterior);
            ASSERT_LE(b, anterior + 1);
            anterior = b;
            ++cuantas[static_cast<std::size_t>(b)];
        }
        EXPECT_EQ(franjaDeFila(1, filas), 0);
        EXPECT_EQ(franjaDeFila(filas, filas), 17);
        const auto [menos, mas] = std::minmax_element(cuantas.begin(), cuantas.end());
        EXPECT_LE(*mas - *menos, 1);
    }
}

TEST_F(Tabla, SoloPideLaMusicaDelMenuSiEstaEncendida) {
    abrir(false);
    EXPECT_TRUE(musica.llamadas.empty());
    // Opens a second table on top of the first. The silent one recorded nothing, so the single
    // track in the list comes from this one.
    abrir(true);
    EXPECT_EQ(musica.pistas(), std::vector<std::string>{"Musica/Menu.mp3"});
}

// The parameter picks the way back: true for the arrow, false for Escape.
class TablaVolver : public Tabla, public ::testing::WithParamInterface<bool> {};

TEST_P(TablaVolver, VuelveALaSeleccionConLaMismaMarca) {
    auto* sel = flujo::abrirSeleccion(&pila, false);
    auto& e = sel->estado();
    QTest::mouseClick(sel->piezas<Tarjeta>("tarjeta")[4], Qt::LeftButton);
    QTest::mouseClick(sel->pieza<Tarjeta>("botonAtaques"), Qt::LeftButton);
    auto* tabla = qobject_cast<VentanaTablaAtaques*>(pila.cima());
    ASSERT_NE(tabla, nullptr);
    // Gives the table time to take the focus, because Escape is sent to the focused widget.
    QCoreApplication::processEvents();
    if (GetParam())
        QTest::mouseClick(tabla->pieza<BotonIcono>("botonVolver"), Qt::LeftButton);
    else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(pila.cima(), sel);
    EXPECT_EQ(pila.profundidad(), 1);
    EXPECT_TRUE(e.seleccionado);
    EXPECT_EQ(e.indiceSeleccionado, 4);
    EXPECT_EQ(sel->piezas<Tarjeta>("tarjeta")[4]->color(), colores_juego::rojo);
    ASSERT_EQ(criatonesElegidos.size(), 1u);
    // Going back from the table keeps the chosen creature in the shared list, so it is emptied by
    // hand before another test uses it.
    criatonesElegidos.clear();
}

INSTANTIATE_TEST_SUITE_P(FlechaYEscape, TablaVolver, ::testing::Bool(),
                         [](const auto& i) { return i.param ? "Flecha" : "Escape"; });

TEST_F(Tabla, LasFlechasDesplazanLaTablaYElTabuladorLlegaALaFlecha) {
    auto* tabla = abrir();
    QScrollBar* barra = tabla->pieza<QScrollArea>("desplazamiento")->verticalScrollBar();
    // The content has to be taller than the visible area; with nothing to scroll, the key presses
    // below would prove nothing.
    ASSERT_GT(barra->maximum(), 0);
    ASSERT_TRUE(tabla->pieza<QScrollArea>("desplazamiento")->hasFocus());
    QTest::keyClick(tabla->pieza<QScrollArea>("desplazamiento"), Qt::Key_Down);
    QTest::keyClick(tabla->pieza<QScrollArea>("desplazamiento"), Qt::Key_Down);
    // The position after two presses is kept so that the press upwards can be compared with it.
    const int bajado = barra->value();
    EXPECT_GT(bajado, 0);
    QTest::keyClick(tabla->pieza<QScrollArea>("desplazamiento"), Qt::Key_Up);
    EXPECT_LT(barra->value(), bajado);
    QTest::keyClick(tabla->pieza<QScrollArea>("desplazamiento"), Qt::Key_End);
    EXPECT_EQ(barra->value(), barra->maximum());
    QTest::keyClick(tabla->pieza<QScrollArea>("desplazamiento"), Qt::Key_Tab);
    EXPECT_TRUE(tabla->pieza<BotonIcono>("botonVolver")->hasFocus());
}

// Filas (en coordenadas de la barra) donde la columna central de la barra se ve oscura: el asa.
// El carril es claro; sobre la tabla blanca, un asa clara no se distinguiría.
std::vector<int> filasOscuras(const QImage& barra) {
    // The rows come out in ascending order, so callers take front() as the top of the handle and
    // back() as its bottom.
    std::vector<int> filas;
    for (int y = 0; y < barra.height(); ++y)
        if (qGray(barra.pixel(barra.width() / 2, y)) < 0x90) filas.push_back(y);
    return filas;
}

// La barra, como se ve en la ventana: abajo del todo el asa está abajo, y al soltar un arrastre
// el asa deja de verse apretada sin que el puntero se mueva.
TEST_F(Tabla, LaBarraSeLeeComoSeDesplazaYAlSoltarDejaDeVerseApretada) {
    auto* tabla = abrir();
    QScrollBar* barra = tabla->pieza<QScrollArea>("desplazamiento")->verticalScrollBar();
    ASSERT_TRUE(barra->isVisible());
    const QRect zona = prueba::enVentana(*barra, barra->rect());
    // Takes a new picture of the window on each call, so it gives the handle as drawn at that
    // moment.
    auto asa = [&] { return filasOscuras(prueba::pixelesVentana(pila).copy(zona)); };

    const auto arriba = asa();
    ASSERT_FALSE(arriba.empty()) << "no se ve un asa oscura";
    EXPECT_LT(arriba.back(), zona.height() / 2);
    // Turns the wheel until the bar reaches its end. The limit of 200 turns stops the loop if the
    // bar does not advance, and the check after it then fails instead of the test hanging.
    for (int i = 0; i < 200 && barra->value() < barra->maximum(); ++i)
        prueba::rueda(pila, prueba::centroEnVentana(*tabla->pieza<QScrollArea>("desplazamiento")),
                      3);
    ASSERT_EQ(barra->value(), barra->maximum());
    const auto abajo = asa();
    ASSERT_FALSE(abajo.empty());
    EXPECT_GT(abajo.front(), zona.height() / 2) << "abajo del todo, el asa no está abajo";

    // Arrastre del asa hacia arriba; se suelta sin mover más el puntero.
    const QPoint x0(zona.center().x(), zona.top() + (abajo.front() + abajo.back()) / 2);
    // The pointer is placed on the handle before pressing, to record its colour under the pointer.
    // After the release the pointer is still there, so this colour, and not the one at rest, is
    // the one that has to come back.
    prueba::moverRaton(pila, x0);
    const QImage encima = prueba::pixelesVentana(pila).copy(zona);
    const QRgb colorEncima = encima.pixel(encima.width() / 2, x0.y() - zona.top());
    prueba::apretar(pila, x0);
    const QPoint x1 = x0 - QPoint(0, 120);
    QTest::mouseMove(prueba::ventanaDe(pila), x1);
    ASSERT_TRUE(barra->isSliderDown());
    ASSERT_LT(barra->value(), barra->maximum());
    // Taken while the button is still held, because the pressed look can only be seen before the
    // release.
    const QImage apretada = prueba::pixelesVentana(pila).copy(zona);
    prueba::soltar(pila, x1);
    const QImage suelta = prueba::pixelesVentana(pila).copy(zona);
    // The handle follows the pointer, so it is sampled at the end of the drag, 120 pixels above
    // where it was pressed, converted to the bar's own coordinates.
    const int yAsa = x1.y() - zona.top();
    EXPECT_NE(apretada.pixel(apretada.width() / 2, yAsa), colorEncima)
        << "apretada, el asa se ve igual";
    EXPECT_EQ(QColor(suelta.pixel(suelta.width() / 2, yAsa)), QColor(colorEncima))
        << "suelta, el asa sigue viéndose apretada";
}

} // namespace
} // namespace criaton
