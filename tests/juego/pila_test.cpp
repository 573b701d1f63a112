// Pila de pantallas: una pantalla cubierta suelta sus widgets y, al volver arriba, los rehace
// con su estado intacto; una sesión larga no la hace crecer, ni a la caché del estilo.

#include "adaptadores/relojQt.h"
#include "marco/barraTitulo.h"
#include "marco/componentes.h"
#include "marco/imagenesQt.h"
#include "marco/paleta.h"
#include "modelo/archivos.h"
#include "plataforma/relojVirtual.h"
#include "soporte/conPantallas.h"
#include "soporte/musicaGrabada.h"
#include "vista/arranque.h"
#include "vista/flujo.h"
#include "vista/menuPrincipal.h"
#include "vista/seleccionarCriaton.h"

#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <set>
#include <utility>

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
    // Los cuatro y los de la esquina (con «Dos jugadores» donde hay red).
#ifdef CRIATON_CON_RED
    EXPECT_EQ(menu->findChildren<Tarjeta*>().size(), 7);
#else
    EXPECT_EQ(menu->findChildren<Tarjeta*>().size(), 6);
#endif
    fijarRelojJuego(nullptr);
}

// Una pantalla sin widgets que dice si es un suelo (si nunca se desapila).
class PantallaDePrueba : public Pantalla {
  public:
    explicit PantallaDePrueba(bool suelo) : suelo_(suelo) {}

  protected:
    bool esSuelo() const override { return suelo_; }

  private:
    bool suelo_;
};

// Una sesión larga: lo que queda bajo el combate y su pantalla final ya no se puede ver y se
// borra, así que la pila no crece en memoria aunque cuente todas las apiladas; la flecha de la
// selección sigue volviendo a la pantalla final.
TEST(Pila, LoQueQuedaBajoDosSuelosSeOlvidaYLaPilaNoCrece) {
    PilaPantallas pila;
    std::vector<QPointer<Pantalla>> apiladas;
    const auto apilar = [&](bool suelo) {
        auto* p = new PantallaDePrueba(suelo);
        pila.apilar(p);
        apiladas.push_back(p);
        return p;
    };
    const auto borrarPendientes = [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    apilar(true); // el menú
    Pantalla* fin = nullptr;
    for (int partida = 1; partida <= 200; ++partida) {
        if (fin) {
            // "Volver a Jugar" y la flecha de la selección: otra vez la pantalla final.
            apilar(false);
            pila.desapilar();
            borrarPendientes();
            ASSERT_EQ(pila.cima(), fin);
        }
        apilar(false); // la selección
        apilar(false); // la tabla de ataques, y vuelta
        pila.desapilar();
        Pantalla* combate = apilar(true);
        fin = apilar(true);
        borrarPendientes();
        EXPECT_EQ(pila.profundidad(), 1 + 3 * partida);
        EXPECT_EQ(pila.enMemoria(), 2);
        EXPECT_EQ(pila.widget(0), combate);
        EXPECT_EQ(pila.cima(), fin);
    }
    // Una repetición (no es un suelo) sobre la pantalla final no olvida nada.
    apilar(false);
    borrarPendientes();
    EXPECT_EQ(pila.enMemoria(), 3);
    pila.desapilar();
    borrarPendientes();
    EXPECT_EQ(pila.cima(), fin);
    // Vivas, sólo las que siguen en la pila.
    std::size_t vivas = 0;
    for (const auto& p : apiladas)
        if (p) ++vivas;
    EXPECT_EQ(vivas, 2u);
}

// El estilo guarda en la caché de imágenes de Qt lo que dibuja de una barra de desplazamiento
// con la clave de su paleta: si cada pantalla nueva la recibiera con clave propia, cada menú y
// cada selección de una sesión larga añadirían sus flechas a la caché. Con el estilo y la
// paleta del arranque del juego, las barras de todas las pantallas que se abren comparten una
// clave, y la paleta sigue siendo la del juego.
class SesionLarga : public prueba::ConPantallas {};

TEST_F(SesionLarga, LasBarrasDeCadaPantallaNuevaCompartenLaClaveDeSuPaleta) {
    MyApp raiz(fs, consola());
    raiz.construir(*qApp, pila);       // el estilo, la paleta y un menú del juego
    QCoreApplication::processEvents(); // la paleta nueva llega a los widgets por eventos
    std::set<qint64> claves;
    int barras = 0;
    const auto anotar = [&](Pantalla* p) {
        for (const QScrollBar* b : p->findChildren<QScrollBar*>()) {
            claves.insert(b->palette().cacheKey());
            ++barras;
        }
    };
    for (int vuelta = 0; vuelta < 4; ++vuelta) {
        auto* menu = qobject_cast<MenuPrincipal*>(pila.cima());
        ASSERT_NE(menu, nullptr);
        anotar(menu); // rehecho con widgets nuevos en cada vuelta
        pulsar(menu->pieza<Tarjeta>("botonJugar"));
        auto* sel = qobject_cast<VentanaSeleccionarCriaton*>(pila.cima());
        ASSERT_NE(sel, nullptr);
        anotar(sel);
        pulsar(sel->pieza<BotonIcono>("botonVolver"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_GE(barras, 16);
    EXPECT_EQ(claves.size(), 1u);

    const std::pair<QPalette::ColorRole, QColor> colores[] = {
        {QPalette::Highlight, colores_juego::rojo},
        {QPalette::HighlightedText, Qt::white},
        {QPalette::Link, colores_juego::rojo},
        {QPalette::Window, colores_juego::fondoTarjeta},
        {QPalette::Button, colores_juego::fondoTarjeta},
        {QPalette::ButtonText, colores_juego::rojo},
        {QPalette::WindowText, colores_juego::textoOscuro},
        {QPalette::Text, colores_juego::textoOscuro},
    };
    const QPalette paleta = pila.cima()->palette();
    for (const auto& [papel, color] : colores)
        for (const auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            EXPECT_EQ(paleta.color(grupo, papel), color) << papel << " " << grupo;
}

} // namespace
} // namespace criaton
