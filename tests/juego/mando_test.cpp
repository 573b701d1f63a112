// El mando de juego: la dirección sostenida del stick y la cruceta (zona muerta, histéresis,
// repetición), y un mando virtual de SDL sobre las pantallas reales, conectado y desconectado
// con el juego en marcha. Sin SDL o sin mandos virtuales, las pruebas con SDL se saltan.

#include "adaptadores/mandoSdl.h"
#include "adaptadores/mandoVirtualSdl.h"
#include "controllador/combateAutomatico.h"
#include "controllador/repeticionesGuardadas.h"
#include "marco/barraTitulo.h"
#include "marco/componentes.h"
#include "marco/focoTeclado.h"
#include "marco/menuEmergente.h"
#include "modelo/criatones.h"
#include "plataforma/azar.h"
#include "plataforma/relojVirtual.h"
#include "soporte/conPantallas.h"
#include "soporte/musicaGrabada.h"
#include "soporte/sistemaEnMemoria.h"
#include "vista/arranque.h"
#include "vista/controlIdioma.h"
#include "vista/estadisticas.h"
#include "vista/flujo.h"
#include "vista/historialCombates.h"
#include "vista/interfazDeCombate.h"
#include "vista/menuPrincipal.h"
#include "vista/repeticiones.h"
#include "vista/seleccionarCriaton.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace criaton {
namespace {

using A = AccionMando;
using ms = EntradaMando::Instante;

// Un paso: en el instante `t`, un botón (pulsado o suelto), un eje o sólo el paso del tiempo,
// y lo que sale.
struct Paso {
    int t;
    enum { Boton, Eje, Tiempo } que;
    int cual; // BotonMando o EjeMando
    int valor;
    std::vector<A> sale;
};

Paso boton(int t, BotonMando b, bool pulsado, std::vector<A> sale = {}) {
    return {t, Paso::Boton, static_cast<int>(b), pulsado ? 1 : 0, std::move(sale)};
}
Paso eje(int t, EjeMando e, int v, std::vector<A> sale = {}) {
    return {t, Paso::Eje, static_cast<int>(e), v, std::move(sale)};
}
Paso tiempo(int t, std::vector<A> sale = {}) {
    return {t, Paso::Tiempo, 0, 0, std::move(sale)};
}

constexpr auto X = EjeMando::X;
constexpr auto Y = EjeMando::Y;

struct Caso {
    const char* nombre;
    std::vector<Paso> pasos;
};

TEST(EntradaMando, ZonaMuertaHisteresisYRepeticionSinDisparosFantasma) {
    const std::vector<Caso> casos = {
        {"el temblor del stick en reposo y hasta casi la mitad no hace nada",
         {eje(0, X, 3000), eje(5, Y, -6000), eje(10, X, -16000), eje(15, Y, 16383), tiempo(2000)}},
        {"pasar la mitad: una vez, la primera repetición a los 400 ms y luego cada 110",
         {eje(0, X, 20000, {A::Derecha}), tiempo(399), tiempo(400, {A::Derecha}), tiempo(509),
          tiempo(510, {A::Derecha}), tiempo(620, {A::Derecha})}},
        {"oscilar alrededor del umbral no vuelve a pulsar; bajar del de salida suelta",
         {eje(0, Y, 17000, {A::Abajo}), eje(10, Y, 15000), eje(20, Y, 17500), eje(30, Y, 10000),
          tiempo(400, {A::Abajo}), eje(450, Y, 9000), tiempo(2000),
          eje(2010, Y, 17000, {A::Abajo})}},
        {"de un lado al otro pasando por el centro: cada lado una vez",
         {eje(0, X, -30000, {A::Izquierda}), eje(20, X, 0), eje(40, X, 30000, {A::Derecha}),
          tiempo(300)}},
        {"cruzar al otro lado entre dos lecturas, sin pasar por el centro, pulsa el otro lado",
         {eje(0, Y, 30000, {A::Abajo}), eje(30, Y, -25000, {A::Arriba}), tiempo(429),
          tiempo(430, {A::Arriba})}},
        {"en diagonal manda el eje que más pasa; volver a un eje no pulsa otra vez",
         {eje(0, X, 20000, {A::Derecha}), eje(10, Y, 18000), eje(20, Y, 25000, {A::Abajo}),
          eje(30, Y, 0), tiempo(419), tiempo(430, {A::Derecha})}},
        {"cruceta: la última pulsada manda; soltarla no pulsa la otra, que sigue repitiendo",
         {boton(0, BotonMando::Abajo, true, {A::Abajo}),
          boton(100, BotonMando::Derecha, true, {A::Derecha}),
          boton(200, BotonMando::Derecha, false), tiempo(599), tiempo(600, {A::Abajo}),
          boton(650, BotonMando::Abajo, false), tiempo(5000)}},
        {"la cruceta manda sobre el stick, y al soltarla el stick sigue sin pulsar",
         {eje(0, X, -20000, {A::Izquierda}), boton(50, BotonMando::Arriba, true, {A::Arriba}),
          boton(60, BotonMando::Arriba, false), tiempo(459), tiempo(460, {A::Izquierda})}},
        {"tras un bloqueo largo sale una sola repetición, no una ráfaga",
         {boton(0, BotonMando::Izquierda, true, {A::Izquierda}), tiempo(5000, {A::Izquierda}),
          tiempo(5109), tiempo(5110, {A::Izquierda})}},
        {"A y Start aceptan y B vuelve, al pulsar y una sola vez aunque se mantengan",
         {boton(0, BotonMando::A, true, {A::Aceptar}), tiempo(3000),
          boton(3001, BotonMando::A, false), boton(3002, BotonMando::Start, true, {A::Aceptar}),
          boton(3003, BotonMando::Start, false), boton(3004, BotonMando::B, true, {A::Atras}),
          tiempo(9000), boton(9001, BotonMando::B, false), boton(9002, BotonMando::Otro, true),
          tiempo(9999)}},
    };
    for (const Caso& c : casos) {
        EntradaMando entrada;
        for (const Paso& p : c.pasos) {
            std::vector<A> sale;
            const ms t{p.t};
            if (p.que == Paso::Boton)
                entrada.boton(static_cast<BotonMando>(p.cual), p.valor != 0, t, sale);
            else if (p.que == Paso::Eje)
                entrada.eje(static_cast<EjeMando>(p.cual), static_cast<std::int16_t>(p.valor), t,
                            sale);
            entrada.avanzar(t, sale);
            EXPECT_EQ(sale, p.sale) << c.nombre << ", en t=" << p.t;
        }
    }
}

// Pulsa y suelta un botón del mando virtual, dejando que el juego lo lea entre medias.
class Dedo {
  public:
    Dedo(MandoVirtualSdl& v, std::function<void()> leer) : v_(v), leer_(std::move(leer)) {}
    void pulsar(BotonMando b) {
        v_.boton(b, true);
        leer_();
        v_.boton(b, false);
        leer_();
    }

  private:
    MandoVirtualSdl& v_;
    std::function<void()> leer_;
};

TEST(MandoSdl, ConectadoEnMarchaMueveElFocoDelMenuAbreJugarVuelveYSeDesconecta) {
    if (const auto motivo = MandoSdl::motivoSinSdl(); !motivo.empty())
        GTEST_SKIP() << "sin SDL: " << motivo;
    Musica::reiniciar();
    Juego juego(*qApp);
    MandoSdl& mando = juego.mando();
    // El arranque no carga SDL para el mando: el primer fotograma no lo espera.
    EXPECT_FALSE(mando.conSdl());
    PilaPantallas& pila = juego.ventana();
    pila.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pila));
    // Tras el primer fotograma el juego inicia SDL y sondea despacio, sin mando.
    ASSERT_TRUE(QTest::qWaitFor([&] { return mando.conSdl(); }, 5000));
    EXPECT_EQ(mando.intervaloSondeo(), MandoSdl::sondeoSinMando.count());
    auto* menu = dynamic_cast<MenuPrincipal*>(pila.cima());
    ASSERT_NE(menu, nullptr);
    const auto conFoco = []() -> QObject* { return QApplication::focusWidget(); };
    ASSERT_NE(conFoco(), static_cast<QObject*>(menu->pieza<Tarjeta>("botonJugar")));

    auto virtual1 = std::make_unique<MandoVirtualSdl>();
    if (!virtual1->conectado()) GTEST_SKIP() << virtual1->motivo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mando.conectados() == 1; }, 3000));
    EXPECT_EQ(mando.intervaloSondeo(), MandoSdl::sondeoConMando.count());
    // Conectar no mueve nada.
    QTest::qWait(100);
    EXPECT_NE(conFoco(), static_cast<QObject*>(menu->pieza<Tarjeta>("botonJugar")));
    EXPECT_FALSE(FocoTeclado::activo());

    const auto esperar = [](auto condicion) { return QTest::qWaitFor(condicion, 2000); };
    // Los botones se leen con una vuelta del sondeo a mano tras pulsar y otra tras soltar: ni
    // una pulsación perdida ni dependencia de cuándo toca el temporizador. El stick, con él.
    const auto leer = [&] {
        const auto ahora = std::chrono::steady_clock::now().time_since_epoch();
        mando.sondear(std::chrono::duration_cast<ms>(ahora));
        QCoreApplication::processEvents();
    };
    Dedo dedo(*virtual1, leer);
    MandoVirtualSdl& v = *virtual1;
    // La cruceta: la primera flecha entra por "Jugar", con el anillo de foco.
    dedo.pulsar(BotonMando::Abajo);
    EXPECT_EQ(conFoco(), static_cast<QObject*>(menu->pieza<Tarjeta>("botonJugar")));
    EXPECT_TRUE(FocoTeclado::activo());
    dedo.pulsar(BotonMando::Abajo);
    EXPECT_EQ(conFoco(), static_cast<QObject*>(menu->pieza<ControlIdioma>("controlIdioma")));
    dedo.pulsar(BotonMando::Abajo);
    EXPECT_EQ(conFoco(), static_cast<QObject*>(menu->pieza<Tarjeta>("botonMusica")));
    // El stick mantenido abajo repite hasta el último botón; al soltarlo no se mueve más.
    v.eje(EjeMando::Y, 30000);
    EXPECT_TRUE(esperar([&] { return conFoco() == menu->pieza<Tarjeta>("botonSalir"); }));
    EXPECT_TRUE(esperar([&] { return conFoco() == menu->pieza<Tarjeta>("botonReiniciar"); }));
    v.eje(EjeMando::Y, -25000);
    EXPECT_TRUE(esperar([&] { return conFoco() == menu->pieza<Tarjeta>("botonSalir"); }));
    v.eje(EjeMando::Y, 0);
    leer();
    QTest::qWait(EntradaMando::retardo.count() + 100);
    EXPECT_EQ(conFoco(), static_cast<QObject*>(menu->pieza<Tarjeta>("botonSalir")));
    dedo.pulsar(BotonMando::Arriba);
    dedo.pulsar(BotonMando::Arriba);
    dedo.pulsar(BotonMando::Arriba);
    EXPECT_EQ(conFoco(), static_cast<QObject*>(menu->pieza<Tarjeta>("botonJugar")));

    // A activa "Jugar": la selección; B vuelve al menú, como Escape.
    dedo.pulsar(BotonMando::A);
    EXPECT_NE(dynamic_cast<VentanaSeleccionarCriaton*>(pila.cima()), nullptr);
    EXPECT_EQ(pila.profundidad(), 2);
    dedo.pulsar(BotonMando::B);
    EXPECT_EQ(pila.cima(), menu);
    // De vuelta, el foco sigue en "Jugar", y Start también activa el botón con el foco.
    EXPECT_EQ(conFoco(), static_cast<QObject*>(menu->pieza<Tarjeta>("botonJugar")));
    dedo.pulsar(BotonMando::Start);
    EXPECT_EQ(pila.profundidad(), 2);
    dedo.pulsar(BotonMando::B);
    EXPECT_EQ(pila.cima(), menu);
    EXPECT_EQ(pila.profundidad(), 1);

    // Desconectado en marcha: el sondeo vuelve a ir despacio; otro mando se ve al llegar.
    virtual1.reset();
    EXPECT_TRUE(esperar([&] { return mando.conectados() == 0; }));
    EXPECT_EQ(mando.intervaloSondeo(), MandoSdl::sondeoSinMando.count());
    MandoVirtualSdl virtual2;
    ASSERT_TRUE(virtual2.conectado()) << virtual2.motivo();
    EXPECT_TRUE(QTest::qWaitFor([&] { return mando.conectados() == 1; }, 3000));
    Dedo(virtual2, leer).pulsar(BotonMando::Abajo);
    EXPECT_EQ(conFoco(), static_cast<QObject*>(menu->pieza<ControlIdioma>("controlIdioma")));
}

TEST(MandoSdl, EnCombateAAbreLuchaLaCrucetaRecorreElDialogoYBLoCierra) {
    RelojVirtual reloj;
    fijarRelojJuego(&reloj);
    fijarFabricaAzar(
        [](std::uint64_t, std::uint64_t) { return std::make_unique<AzarSembrado>(7); });
    {
        prueba::MusicaGrabada musica;
        PilaPantallas pila;
        pila.resize(1280, 720);
        pila.show();
        pila.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&pila));
        prueba::SistemaEnMemoria fs;
        prueba::ConsolaEnMemoria consola;
        Guardados guardados(fs, consola);
        flujo::fijarGuardados(pila, guardados);
        AzarSembrado azar(99);
        SorteosCombate sorteos;
        auto* combate = flujo::abrirCombate(
            &pila, prepararCombate(sorteos, crearCriaton(2, 5, azar), crearCriaton(3, 5, azar)),
            false);
        QCoreApplication::processEvents();

        // El sondeo a mano y con un reloj propio: cada pulsación se lee en su vuelta.
        MandoSdl mando;
        MandoVirtualSdl v;
        if (!v.conectado()) GTEST_SKIP() << v.motivo();
        int t = 0;
        const auto leer = [&] {
            t += 20;
            mando.sondear(ms{t});
            QCoreApplication::processEvents();
        };
        leer();
        ASSERT_EQ(mando.conectados(), 1);
        Dedo dedo(v, leer);
        auto& e = combate->estado();
        for (int i = 0;
             i < 4 && QApplication::focusWidget() !=
                          static_cast<QWidget*>(combate->pieza<BotonAccion>("botonLucha"));
             ++i)
            dedo.pulsar(BotonMando::Izquierda);
        ASSERT_EQ(QApplication::focusWidget(),
                  static_cast<QWidget*>(combate->pieza<BotonAccion>("botonLucha")));

        dedo.pulsar(BotonMando::A);
        MenuEmergente* menu = e.menuAbierto();
        ASSERT_NE(menu, nullptr);
        const auto& botones = menu->botones();
        ASSERT_GE(botones.size(), 2u);
        const auto indiceConFoco = [&] {
            for (std::size_t i = 0; i < botones.size(); ++i)
                if (botones[i]->hasFocus()) return static_cast<int>(i);
            return -1;
        };
        dedo.pulsar(BotonMando::Abajo);
        const int primero = indiceConFoco();
        ASSERT_GE(primero, 0);
        dedo.pulsar(BotonMando::Abajo);
        EXPECT_EQ(indiceConFoco(), (primero + 1) % static_cast<int>(botones.size()));
        dedo.pulsar(BotonMando::B);
        EXPECT_EQ(e.menuAbierto(), nullptr);
        EXPECT_EQ(pila.cima(), combate);
    }
    fijarFabricaAzar(nullptr);
    fijarRelojJuego(nullptr);
}

// Las pantallas de repeticiones y de estadísticas sólo con el mando: la cruceta, A y B.
class MandoEnHistorial : public prueba::ConPantallas {
  protected:
    void SetUp() override {
        ConPantallas::SetUp();
        if (const auto motivo = MandoSdl::motivoSinSdl(); !motivo.empty())
            GTEST_SKIP() << "sin SDL: " << motivo;
        // Tres combates sin pantalla, anotados como al acabar.
        for (std::uint64_t semilla : {7u, 8u, 9u}) {
            SorteosCombate sorteos(semilla);
            prepararPlantilla(sorteos);
            auto preparado = prepararCombate(sorteos, 4);
            const auto jugador = preparado.jugador;
            RelojVirtual r;
            NarracionRegistrada narracion;
            AzarSembrado politica(semilla);
            const auto c = jugarCombate(std::move(preparado), narracion, r, politica);
            guardados->cerrarCombate({c.registro, c.victoria, c.turnos}, *jugador);
        }
        virtual_ = std::make_unique<MandoVirtualSdl>();
        if (!virtual_->conectado()) GTEST_SKIP() << virtual_->motivo();
        leer();
        ASSERT_EQ(mando.conectados(), 1);
    }

    // El sondeo a mano y con un reloj propio: cada pulsación se lee en su vuelta.
    void leer() {
        t_ += 20;
        mando.sondear(ms{t_});
        QCoreApplication::processEvents();
    }
    void pulsar(BotonMando b) {
        Dedo(*virtual_, [this] { leer(); }).pulsar(b);
    }
    static QWidget* conFoco() { return QApplication::focusWidget(); }
    template <class T> T* cima() { return qobject_cast<T*>(pila.cima()); }
    // Baja por el menú con la cruceta hasta `boton` y lo activa con A.
    void abrirDesdeElMenu(QWidget* boton) {
        for (int i = 0; i < 12 && conFoco() != boton; ++i)
            pulsar(BotonMando::Abajo);
        ASSERT_EQ(conFoco(), boton);
        pulsar(BotonMando::A);
    }

    MandoSdl mando;

  private:
    std::unique_ptr<MandoVirtualSdl> virtual_;
    int t_ = 0;
};

TEST_F(MandoEnHistorial, LaCrucetaRecorreLasRepeticionesAAbreYMarcaYBSale) {
    abrirDesdeElMenu(menu->pieza<Tarjeta>("botonRepeticiones"));
    auto* lista = cima<VentanaRepeticiones>();
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->piezas<Tarjeta>("tarjeta").size(), 3u);

    // Abajo entra por la primera; arriba y abajo van de una a otra.
    pulsar(BotonMando::Abajo);
    EXPECT_EQ(conFoco(), lista->piezas<Tarjeta>("tarjeta")[0]);
    pulsar(BotonMando::Abajo);
    pulsar(BotonMando::Abajo);
    EXPECT_EQ(conFoco(), lista->piezas<Tarjeta>("tarjeta")[2]);
    pulsar(BotonMando::Arriba);
    EXPECT_EQ(conFoco(), lista->piezas<Tarjeta>("tarjeta")[1]);
    // A la derecha, su marcador; A la marca como guardada; a la izquierda, otra vez la tarjeta.
    pulsar(BotonMando::Derecha);
    ASSERT_EQ(conFoco(), lista->piezas<BotonIcono>("marcador")[1]);
    pulsar(BotonMando::A);
    EXPECT_TRUE(guardados->repeticiones().lista()[1].guardada);
    EXPECT_EQ(conFoco(), lista->piezas<BotonIcono>("marcador")[1]);
    pulsar(BotonMando::Izquierda);
    EXPECT_EQ(conFoco(), lista->piezas<Tarjeta>("tarjeta")[1]);

    // A abre la repetición; B la deja y vuelve a la lista, con el foco donde estaba.
    pulsar(BotonMando::A);
    auto* repeticion = cima<InterfazDeCombate>();
    ASSERT_NE(repeticion, nullptr);
    EXPECT_TRUE(repeticion->estado().esRepeticion());
    pulsar(BotonMando::B);
    EXPECT_EQ(pila.cima(), lista);
    EXPECT_EQ(conFoco(), lista->piezas<Tarjeta>("tarjeta")[1]);
    // B sale al menú.
    pulsar(BotonMando::B);
    EXPECT_EQ(pila.cima(), menu);
    EXPECT_EQ(pila.profundidad(), 1);
}

TEST_F(MandoEnHistorial, LaCrucetaRecorreLasEstadisticasAAbreUnaFichaYBVuelve) {
    abrirDesdeElMenu(menu->pieza<Tarjeta>("botonEstadisticas"));
    auto* pantalla = cima<VentanaEstadisticas>();
    ASSERT_NE(pantalla, nullptr);
    auto& e = pantalla->estado();
    ASSERT_EQ(pantalla->piezas<Tarjeta>("tarjeta").size(), 18u);
    pulsar(BotonMando::Abajo);
    EXPECT_EQ(conFoco(), pantalla->piezas<Tarjeta>("tarjeta")[0]);
    pulsar(BotonMando::Derecha);
    EXPECT_EQ(conFoco(), pantalla->piezas<Tarjeta>("tarjeta")[1]);
    pulsar(BotonMando::Abajo);
    EXPECT_EQ(conFoco(), pantalla->piezas<Tarjeta>("tarjeta")[7]);
    pulsar(BotonMando::Izquierda);
    pulsar(BotonMando::Arriba);
    EXPECT_EQ(conFoco(), pantalla->piezas<Tarjeta>("tarjeta")[0]);
    // Pelusón (ranura 4) jugó los tres combates: A abre su ficha y B la cierra.
    for (int i = 0; i < 4; ++i)
        pulsar(BotonMando::Derecha);
    ASSERT_EQ(conFoco(), pantalla->piezas<Tarjeta>("tarjeta")[4]);
    pulsar(BotonMando::A);
    ASSERT_NE(e.menuAbierto(), nullptr);
    pulsar(BotonMando::B);
    EXPECT_EQ(e.menuAbierto(), nullptr);
    EXPECT_EQ(pila.cima(), pantalla);
    EXPECT_EQ(conFoco(), pantalla->piezas<Tarjeta>("tarjeta")[4]);
    pulsar(BotonMando::B);
    EXPECT_EQ(pila.cima(), menu);
    EXPECT_EQ(pila.profundidad(), 1);
}

} // namespace
} // namespace criaton
