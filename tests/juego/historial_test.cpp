// Repeticiones y estadísticas con las pantallas reales: un combate jugado a clics queda en su
// archivo y en las estadísticas; visto otra vez desde la pantalla final y desde la lista de
// repeticiones enseña los mismos mensajes, en el mismo orden, que el juego y que criaton-sim,
// sin tocar niveles, estadísticas ni música.

#include "controllador/repeticionesGuardadas.h"
#include "marco/barraTitulo.h"
#include "marco/botonAccion.h"
#include "marco/componentes.h"
#include "marco/menuEmergente.h"
#include "marco/paleta.h"
#include "marco/repintadoQt.h"
#include "modelo/criatones.h"
#include "modelo/estadisticas.h"
#include "soporte/conPantallas.h"
#include "soporte/entradaReal.h"
#include "soporte/pixeles.h"
#include "soporte/sistemaEnMemoria.h"
#include "vista/estadisticas.h"
#include "vista/finDeCombate.h"
#include "vista/historialCombates.h"
#include "vista/idioma.h"
#include "vista/interfazDeCombate.h"
#include "vista/repeticiones.h"

#include <QAccessible>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace criaton {
namespace {

using namespace prueba;

QByteArray bytes(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no se pudo leer>");
}

class Historial : public ConPantallas {
  protected:
    void SetUp() override {
        ConPantallas::SetUp();
        carpeta = QString::fromStdString(rutaJunto(archivo, ""));
    }
    void eventos() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    void avanzar(std::int64_t ms) {
        reloj.avanzar(ms);
        eventos();
    }
    void clic(QWidget* w) {
        clicEn(pila, centroEnVentana(*w));
        eventos();
    }
    template <class T> T* cima() { return qobject_cast<T*>(pila.cima()); }

    static std::vector<std::string> lineas(const InterfazDeCombateDinamica& e) {
        std::vector<std::string> r;
        for (const auto& m : e.sesion->mensajes())
            r.push_back(e.lineaAnotada(m));
        return r;
    }

    // Un combate de la selección (Fuego contra el rival sorteado) jugado con el ratón, con
    // alguna elección a mitad de un turno; vuelve con la pantalla final delante.
    std::vector<std::string> jugarConElRaton() {
        SorteosCombate sorteos(20261216);
        prepararPlantilla(sorteos);
        auto* combate = flujo::abrirCombate(&pila, prepararCombate(sorteos, 2), false);
        auto& e = combate->estado();
        eventos();
        avanzar(4500);
        for (int vuelta = 0; !cima<VentanaFinDeCombate>() && vuelta < 400; ++vuelta) {
            if (!e.controller->ocupado || vuelta % 7 == 3) {
                clic(vuelta % 5 == 1 ? combate->pieza<BotonAccion>("botonBolsa")
                                     : combate->pieza<BotonAccion>("botonLucha"));
                if (auto* m = e.menuAbierto(); m && !m->botones().empty())
                    clic(m->botones()[static_cast<std::size_t>(vuelta) % m->botones().size()]);
                else if (m)
                    m->cerrar();
            }
            avanzar(900);
        }
        EXPECT_NE(cima<VentanaFinDeCombate>(), nullptr);
        return lineas(e);
    }

    // Un combate sin pantalla del jugador automático, cerrado como al acabar uno en el juego.
    void anotarSinPantalla(std::uint64_t semilla, std::size_t ranura,
                           std::uint64_t semillaJugador) {
        SorteosCombate sorteos(semilla);
        prepararPlantilla(sorteos);
        auto preparado = prepararCombate(sorteos, ranura);
        const auto jugador = preparado.jugador;
        RelojVirtual r;
        NarracionRegistrada narracion;
        AzarSembrado politica(semillaJugador);
        const auto resultado = jugarCombate(std::move(preparado), narracion, r, politica);
        guardados->cerrarCombate({resultado.registro, resultado.victoria, resultado.turnos},
                                 *jugador);
    }

    // Deja correr la repetición de arriba hasta su final; devuelve sus líneas.
    std::vector<std::string> verHastaElFinal() {
        auto* p = cima<InterfazDeCombate>();
        if (!p) {
            ADD_FAILURE() << "no se abrió la repetición";
            return {};
        }
        auto& e = p->estado();
        EXPECT_TRUE(e.esRepeticion());
        EXPECT_FALSE(p->pieza<BotonAccion>("botonLucha")->isEnabled());
        EXPECT_FALSE(p->pieza<BotonAccion>("botonBolsa")->isEnabled());
        EXPECT_TRUE(p->pieza<QWidget>("marcaRepeticion") &&
                    p->pieza<QWidget>("marcaRepeticion")->isVisible());
        // LUCHA no abre nada aunque se pulse.
        clic(p->pieza<BotonAccion>("botonLucha"));
        EXPECT_EQ(e.menuAbierto(), nullptr);
        for (int i = 0; i < 2000 && !e.repeticionAcabada; ++i)
            avanzar(250);
        EXPECT_TRUE(e.repeticionAcabada);
        EXPECT_EQ(pila.cima(), p) << "una repetición no pone la pantalla final";
        return lineas(e);
    }

    // Escribe otra vez el archivo de repeticiones con la `k` tocada a mano (ya no llega al mismo
    // final) y arranca el juego otra vez sobre la misma carpeta, que lo lee de nuevo.
    void tocarAMano(std::size_t k) {
        {
            std::vector<CombateGuardado> l = guardados->repeticiones().lista();
            l[k].turnos += 3;
            QFile f(carpeta + "repeticiones.txt");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray::fromStdString(textoRepeticiones(l)));
        }
        leerOtraVez();
    }

    // Como un arranque nuevo sobre la misma carpeta: otros guardados, que leen los archivos.
    void leerOtraVez() {
        guardados = std::make_unique<Guardados>(sistema(), consola());
        archivoNiveles().crearArchivo().ejecutarSincrona();
        archivoNiveles().leerArchivo().ejecutarSincrona();
        flujo::fijarGuardados(pila, *guardados);
    }

    // La tarjeta y el marcador del combate `i` de la lista, si su fila está construida.
    static Tarjeta* tarjetaDe(VentanaRepeticiones* lista, std::size_t i) {
        return lista->pieza<Tarjeta>(Pantalla::nombreNumerado(QStringLiteral("tarjeta"), i));
    }
    static BotonIcono* marcadorDe(VentanaRepeticiones* lista, std::size_t i) {
        return lista->pieza<BotonIcono>(Pantalla::nombreNumerado(QStringLiteral("marcador"), i));
    }
    // Si `w` se ve entero dentro del área de desplazamiento de la lista.
    static bool aLaVista(VentanaRepeticiones* lista, const QWidget* w) {
        if (!w) return false;
        QWidget* vista = lista->pieza<QScrollArea>("desplazamiento")->viewport();
        const QRect r(w->mapTo(vista, QPoint(0, 0)), w->size());
        return vista->rect().contains(r);
    }

    // La lista de repeticiones, abierta con un clic en su botón de `menu`.
    VentanaRepeticiones* abrirLista(MenuPrincipal* menu) {
        clic(menu->pieza<Tarjeta>("botonRepeticiones"));
        return cima<VentanaRepeticiones>();
    }

    QString carpeta;
};

TEST_F(Historial, UnCombateJugadoSeVeOtraVezIgualQueEnElJuegoYEnElSimulador) {
    const std::vector<std::string> jugado = jugarConElRaton();
    auto* fin = cima<VentanaFinDeCombate>();
    ASSERT_NE(fin, nullptr);

    // Quedó el combate, con su final, y la ficha de Fuego, los dos en su archivo.
    const auto& ultimo = guardados->ultimo();
    ASSERT_TRUE(ultimo.has_value());
    EXPECT_EQ(ultimo->victoria, fin->victoria);
    const auto& repeticiones = guardados->repeticiones();
    ASSERT_EQ(repeticiones.lista().size(), 1u);
    EXPECT_EQ(repeticiones.lista().front(), *ultimo);
    EXPECT_EQ(bytes(carpeta + "repeticiones.txt").toStdString(),
              textoRepeticiones(repeticiones.lista()));
    const FichaCriatura fuego = guardados->estadisticas().datos()[2];
    EXPECT_EQ(fuego.combates, 1);
    EXPECT_EQ(fuego.victorias, fin->victoria ? 1 : 0);
    EXPECT_EQ(fuego.derrotas, fin->victoria ? 0 : 1);
    EXPECT_EQ(bytes(carpeta + "estadisticas.txt").toStdString(),
              textoEstadisticas(guardados->estadisticas().datos()));

    // criaton-sim escribe del archivo lo mismo que el registro del combate del juego.
    QProcess sim;
    sim.start(QStringLiteral(CRIATON_SIM),
              {QStringLiteral("--repeticion"), carpeta + QStringLiteral("repeticiones.txt")});
    ASSERT_TRUE(sim.waitForFinished(60000));
    EXPECT_EQ(sim.exitCode(), 0) << sim.readAllStandardError().toStdString();
    std::vector<std::string> transcritas;
    for (const QByteArray& l : sim.readAllStandardOutput().split('\n'))
        if (!l.isEmpty()) transcritas.push_back(l.toStdString());
    EXPECT_EQ(transcritas, jugado);

    const QByteArray niveles = bytes(carpeta + "niveles.txt");
    const QByteArray estadisticas = bytes(carpeta + "estadisticas.txt");
    const QByteArray guardadas = bytes(carpeta + "repeticiones.txt");
    auto pistas = musica.pistas().size();

    // Desde la pantalla final, con el botón de la esquina.
    ASSERT_NE(fin->pieza<Tarjeta>("botonRepetir"), nullptr);
    clic(fin->pieza<Tarjeta>("botonRepetir"));
    EXPECT_EQ(verHastaElFinal(), jugado);
    teclaEnVentana(pila, Qt::Key_Escape);
    eventos();
    EXPECT_EQ(pila.cima(), fin);
    EXPECT_EQ(musica.pistas().size(), pistas);

    // Desde el menú y la lista de repeticiones.
    clic(fin->pieza<Tarjeta>("botonMenu"));
    auto* menu = cima<MenuPrincipal>();
    ASSERT_NE(menu, nullptr);
    pistas = musica.pistas().size(); // la del menú
    auto* lista = abrirLista(menu);
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->piezas<Tarjeta>("tarjeta").size(), 1u);
    const QString dice = lista->piezas<Tarjeta>("tarjeta")[0]->accessibleName();
    EXPECT_TRUE(dice.startsWith(QStringLiteral("Fogarín nivel"))) << dice.toStdString();
    EXPECT_TRUE(
        dice.contains(fin->victoria ? QStringLiteral("victoria en") : QStringLiteral("derrota en")))
        << dice.toStdString();
    clic(lista->piezas<Tarjeta>("tarjeta")[0]);
    EXPECT_EQ(verHastaElFinal(), jugado);
    clic(cima<InterfazDeCombate>()->pieza<BotonIcono>("botonSalirRepeticion"));
    EXPECT_EQ(pila.cima(), lista);

    // Nada de esto tocó los archivos ni la música.
    EXPECT_EQ(bytes(carpeta + "niveles.txt"), niveles);
    EXPECT_EQ(bytes(carpeta + "estadisticas.txt"), estadisticas);
    EXPECT_EQ(bytes(carpeta + "repeticiones.txt"), guardadas);
    EXPECT_EQ(guardados->estadisticas().datos()[2], fuego);
    EXPECT_EQ(musica.pistas().size(), pistas);
}

TEST_F(Historial, MarcarUnaComoGuardadaSeGuardaYUnaQueNoSeRepiteNoSeAbre) {
    // Dos combates sin pantalla anotados como al acabar; el segundo, tocado a mano.
    for (std::uint64_t semilla : {7u, 8u})
        anotarSinPantalla(semilla, 4, semilla);
    ASSERT_NO_FATAL_FAILURE(tocarAMano(0));
    auto* lista = abrirLista(menu);
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->piezas<Tarjeta>("tarjeta").size(), 2u);
    EXPECT_FALSE(lista->piezas<Tarjeta>("tarjeta")[0]->activa());
    EXPECT_TRUE(lista->piezas<Tarjeta>("tarjeta")[0]->accessibleName().contains(
        QStringLiteral("ya no se repite igual")));
    clic(lista->piezas<Tarjeta>("tarjeta")[0]);
    EXPECT_EQ(pila.cima(), lista);
    EXPECT_TRUE(lista->piezas<Tarjeta>("tarjeta")[1]->activa());

    clic(lista->piezas<BotonIcono>("marcador")[1]);
    ASSERT_EQ(lista->piezas<BotonIcono>("marcador").size(), 2u);
    EXPECT_TRUE(guardados->repeticiones().lista()[1].guardada);
    std::vector<CombateGuardado> enDisco;
    interpretarRepeticiones(bytes(carpeta + "repeticiones.txt").toStdString(), enDisco);
    ASSERT_EQ(enDisco.size(), 2u);
    EXPECT_TRUE(enDisco[1].guardada);
    teclaEnVentana(pila, Qt::Key_Escape);
    eventos();
    EXPECT_EQ(pila.cima(), menu);
}

// Con más de 50 combates, dejar de guardar uno viejo no lo quita de la lista mientras está
// abierta: la fila sigue bajo el puntero y otro clic en el mismo sitio la vuelve a guardar, en
// vez de borrar la de debajo. Sale al cerrar la lista.
TEST_F(Historial, DejarDeGuardarUnaNoLaQuitaHastaCerrarLaLista) {
    // Dos combates guardados y cincuenta más nuevos: los dos quedan al final, fuera de los 50.
    for (std::uint64_t semilla : {1u, 2u})
        anotarSinPantalla(semilla, semilla, semilla);
    guardados->repeticiones().marcar(0, true);
    guardados->repeticiones().marcar(1, true);
    guardados->repeticiones().guardar();
    for (std::uint64_t k = 0; k < 50; ++k)
        anotarSinPantalla(100 + k, k % 18, k);
    const auto& almacen = guardados->repeticiones();
    ASSERT_EQ(almacen.lista().size(), 52u);
    const CombateGuardado penultima = almacen.lista()[50];
    const CombateGuardado ultima = almacen.lista()[51];
    const auto enDisco = [&] {
        std::vector<CombateGuardado> l;
        interpretarRepeticiones(bytes(carpeta + "repeticiones.txt").toStdString(), l);
        return l;
    };

    auto* lista = abrirLista(menu);
    ASSERT_NE(lista, nullptr);
    // Hasta abajo con la rueda.
    const QPoint enLista(640, 400);
    moverRaton(pila, enLista);
    for (int i = 0; i < 20; ++i)
        rueda(pila, enLista, 5);
    ASSERT_NE(marcadorDe(lista, 50), nullptr);
    const QPoint punto = centroEnVentana(*marcadorDe(lista, 50));
    ASSERT_EQ(pila.childAt(punto), marcadorDe(lista, 50));

    for (const bool guardada : {false, true, false}) {
        SCOPED_TRACE(guardada ? "guardada otra vez" : "dejada de guardar");
        clicEn(pila, punto);
        eventos();
        // La misma fila, en el mismo sitio, con el foco y el marcador cambiado.
        ASSERT_EQ(almacen.lista().size(), 52u);
        EXPECT_EQ(almacen.lista()[50].fecha, penultima.fecha);
        EXPECT_EQ(almacen.lista()[50].guardada, guardada);
        EXPECT_TRUE(almacen.lista()[51].guardada);
        ASSERT_NE(marcadorDe(lista, 50), nullptr);
        EXPECT_EQ(pila.childAt(punto), marcadorDe(lista, 50));
        EXPECT_EQ(QApplication::focusWidget(), marcadorDe(lista, 50));
        EXPECT_EQ(marcadorDe(lista, 50)->toolTip(), guardada
                                                        ? QStringLiteral("Guardada: no se borrará")
                                                        : QStringLiteral("Guardarla para siempre"));
        // Lo elegido ya está en el archivo, sin que falte ninguna.
        const auto archivo = enDisco();
        ASSERT_EQ(archivo.size(), 52u);
        EXPECT_EQ(archivo[50].guardada, guardada);
        const ComparacionPintado c = compararPintado(pila);
        EXPECT_TRUE(c.coincide()) << c.resumen().toStdString();
    }

    // Al cerrar la lista sale la desmarcada, y sólo ella.
    teclaEnVentana(pila, Qt::Key_Escape);
    eventos();
    ASSERT_EQ(pila.cima(), menu);
    ASSERT_EQ(almacen.lista().size(), 51u);
    EXPECT_EQ(almacen.lista()[50], ultima);
    EXPECT_EQ(enDisco(), almacen.lista());
}

// En una repetición LUCHA y MOCHILA se ven apagadas, en el mismo sitio que en un combate, y
// no responden: ni el ratón encima, ni un clic, ni el tabulador las alcanzan, y un lector las
// dice no disponibles. En un combate normal, como siempre. Se juzga por los píxeles de la
// ventana de X tras entrada real.
TEST_F(Historial, EnUnaRepeticionLuchaYMochilaSeVenApagadasYNoAbren) {
    struct Boton {
        QRect sitio;
        QColor cuerpo, cuerpoConRaton;
        bool disponible = false;
    };
    // Un punto del cuerpo del botón entre el borde y el icono, en la ventana.
    auto cuerpo = [](const BotonAccion& b) {
        return b.mapTo(b.window(), QPoint(BotonAccion::kSombraLado + 12, b.height() / 2));
    };
    auto medir = [&](BotonAccion* b) {
        Boton m;
        m.sitio = enVentana(*b, b->rect());
        m.disponible = !QAccessible::queryAccessibleInterface(b)->state().disabled;
        moverRaton(pila, QPoint(640, 300));
        m.cuerpo = pixelesVentana(pila).pixelColor(cuerpo(*b));
        moverRaton(pila, centroEnVentana(*b));
        eventos();
        m.cuerpoConRaton = pixelesVentana(pila).pixelColor(cuerpo(*b));
        const ComparacionPintado c = compararPintado(pila);
        EXPECT_TRUE(c.coincide()) << b->text().toStdString() << ": " << c.resumen().toStdString();
        moverRaton(pila, QPoint(640, 300));
        return m;
    };

    // Un combate de verdad de la misma pareja.
    SorteosCombate sorteos(7);
    prepararPlantilla(sorteos);
    auto* normal = flujo::abrirCombate(&pila, prepararCombate(sorteos, 4), false);
    eventos();
    const Boton luchaNormal = medir(normal->pieza<BotonAccion>("botonLucha"));
    const Boton bolsaNormal = medir(normal->pieza<BotonAccion>("botonBolsa"));
    EXPECT_TRUE(luchaNormal.disponible);
    EXPECT_TRUE(parecido(luchaNormal.cuerpo, colores_juego::rojo, 3));
    EXPECT_TRUE(parecido(luchaNormal.cuerpoConRaton, colores_juego::rojo.lighter(108), 3));
    EXPECT_TRUE(parecido(bolsaNormal.cuerpo, colores_juego::naranjaMochila, 3));
    flujo::volver(&pila);
    eventos();

    anotarSinPantalla(7, 4, 7);
    auto* lista = abrirLista(menu);
    ASSERT_NE(lista, nullptr);
    ASSERT_FALSE(lista->piezas<Tarjeta>("tarjeta").empty());
    clic(lista->piezas<Tarjeta>("tarjeta")[0]);
    auto* repeticion = cima<InterfazDeCombate>();
    ASSERT_NE(repeticion, nullptr);
    auto& e = repeticion->estado();
    ASSERT_TRUE(e.esRepeticion());
    eventos();
    for (auto [b, antes] : {std::pair{repeticion->pieza<BotonAccion>("botonLucha"), luchaNormal},
                            std::pair{repeticion->pieza<BotonAccion>("botonBolsa"), bolsaNormal}}) {
        SCOPED_TRACE(b->text().toStdString());
        const Boton ahora = medir(b);
        EXPECT_EQ(ahora.sitio, antes.sitio);
        EXPECT_FALSE(ahora.disponible);
        // Apagado: ni su color vivo ni el de encima; el ratón no lo cambia.
        EXPECT_TRUE(parecido(ahora.cuerpo, b->rellenoApagado(), 3))
            << ahora.cuerpo.name().toStdString();
        EXPECT_FALSE(parecido(ahora.cuerpo, antes.cuerpo, 40));
        EXPECT_EQ(ahora.cuerpoConRaton, ahora.cuerpo);
        EXPECT_EQ(b->cursor().shape(), Qt::ArrowCursor);
        // Un clic no abre nada.
        clic(b);
        EXPECT_EQ(e.menuAbierto(), nullptr);
        EXPECT_EQ(pila.cima(), repeticion);
        const ComparacionPintado c = compararPintado(pila);
        EXPECT_TRUE(c.coincide()) << "tras el clic: " << c.resumen().toStdString();
    }
    // El tabulador y las flechas no se paran en ellos.
    for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Right, Qt::Key_Down}) {
        teclaEnVentana(pila, k);
        eventos();
        QWidget* foco = QApplication::focusWidget();
        EXPECT_NE(foco, repeticion->pieza<BotonAccion>("botonLucha"));
        EXPECT_NE(foco, repeticion->pieza<BotonAccion>("botonBolsa"));
    }
    EXPECT_EQ(e.menuAbierto(), nullptr);
    if (qEnvironmentVariableIsSet("CRIATON_CAPTURA_REPETICION"))
        pixelesVentana(pila).save(qEnvironmentVariable("CRIATON_CAPTURA_REPETICION"));
}

TEST_F(Historial, UnaListaLargaSeRecorreEnteraConElFocoEnOrdenYLaQueNoSeRepiteEnGris) {
    // Más combates de los que caben en una pantalla; uno de los de abajo, tocado a mano.
    constexpr std::size_t n = 14;
    for (std::uint64_t k = 0; k < n; ++k)
        anotarSinPantalla(k, k % 18, k);
    constexpr std::size_t tocada = 11;
    ASSERT_NO_FATAL_FAILURE(tocarAMano(tocada));
    auto* lista = abrirLista(menu);
    ASSERT_NE(lista, nullptr);
    const auto tarjeta = [&](std::size_t i) { return tarjetaDe(lista, i); };
    const auto marcador = [&](std::size_t i) { return marcadorDe(lista, i); };
    QWidget* volver = lista->pieza<BarraTitulo>("barra")->volver();
    const auto area = [&] { return lista->pieza<QScrollArea>("desplazamiento"); };

    // Tabulador: volver y, en orden, la tarjeta (si se abre) y el marcador de cada combate,
    // cada uno a la vista al recibir el foco; tras el último, otra vez volver.
    volver->setFocus();
    for (std::size_t i = 0; i < n; ++i)
        for (bool enMarcador : {false, true}) {
            if (!enMarcador && i == tocada) continue;
            teclaEnVentana(pila, Qt::Key_Tab);
            QWidget* debe = enMarcador ? static_cast<QWidget*>(marcador(i)) : tarjeta(i);
            ASSERT_NE(debe, nullptr) << i;
            EXPECT_EQ(QApplication::focusWidget(), debe) << i << " " << enMarcador;
            EXPECT_TRUE(aLaVista(lista, debe)) << i;
        }
    teclaEnVentana(pila, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), volver);
    // Hacia atrás, de volver al marcador de la última, y de fila en fila; desde la pantalla,
    // también a la última.
    area()->verticalScrollBar()->setValue(0);
    teclaEnVentana(pila, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), marcador(n - 1));
    EXPECT_TRUE(aLaVista(lista, marcador(n - 1)));
    teclaEnVentana(pila, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), tarjeta(n - 1));
    teclaEnVentana(pila, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), marcador(n - 2));
    lista->setFocus();
    area()->verticalScrollBar()->setValue(0);
    teclaEnVentana(pila, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), marcador(n - 1));
    lista->setFocus();
    teclaEnVentana(pila, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), volver);

    // La tocada, gris, lo dice y no se abre.
    ASSERT_NE(tarjeta(tocada), nullptr);
    EXPECT_FALSE(tarjeta(tocada)->activa());
    EXPECT_TRUE(
        tarjeta(tocada)->accessibleName().contains(QStringLiteral("ya no se repite igual")));
    auto* final = tarjeta(tocada)->findChild<QLabel*>(QStringLiteral("final"));
    ASSERT_NE(final, nullptr);
    EXPECT_EQ(final->text(), QStringLiteral("No se repite igual"));
    clic(tarjeta(tocada));
    EXPECT_EQ(pila.cima(), lista);

    // La altura del contenido es la de la lista entera.
    const int alto = Tarjeta::conSombra({1080, 100}).height();
    EXPECT_EQ(area()->widget()->height(), 17 + static_cast<int>(n) * (alto + 8) - 8 + 20);

    // Las flechas llegan hasta la última; desde la que no se repite, por los marcadores.
    area()->verticalScrollBar()->setValue(0);
    tarjeta(0)->setFocus();
    for (std::size_t i = 1; i < n; ++i) {
        teclaEnVentana(pila, Qt::Key_Down);
        QWidget* debe = i < tocada ? static_cast<QWidget*>(tarjeta(i)) : marcador(i);
        EXPECT_EQ(QApplication::focusWidget(), debe) << i;
        EXPECT_TRUE(aLaVista(lista, debe)) << i;
    }

    // Una de abajo, abierta con Intro: al volver con Escape el foco y la lista siguen donde
    // estaban, con esa fila a la vista.
    tarjeta(12)->setFocus();
    teclaEnVentana(pila, Qt::Key_Return);
    eventos();
    ASSERT_NE(cima<InterfazDeCombate>(), nullptr);
    teclaEnVentana(pila, Qt::Key_Escape);
    eventos();
    ASSERT_EQ(pila.cima(), lista);
    ASSERT_NE(tarjeta(12), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), tarjeta(12));
    EXPECT_TRUE(aLaVista(lista, tarjeta(12)));

    // Abierta otra vez, su primer fotograma (antes de volver al bucle de eventos) ya tiene
    // todas las filas que se ven.
    teclaEnVentana(pila, Qt::Key_Escape);
    eventos();
    auto* otra = flujo::abrirRepeticiones(&pila);
    ASSERT_NE(otra, nullptr);
    pila.grab();
    QWidget* vista = otra->pieza<QScrollArea>("desplazamiento")->viewport();
    std::size_t aLaVistaAlAbrir = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int y = 17 + static_cast<int>(i) * (alto + 8);
        if (y >= vista->height()) break;
        EXPECT_NE(tarjetaDe(otra, i), nullptr) << i;
        ++aLaVistaAlAbrir;
    }
    EXPECT_GE(aLaVistaAlAbrir, 5u);
}

// Con miles de combates guardados la lista sólo tiene hechas las filas que se ven y unas
// pocas alrededor, y aun así la rueda, la barra y las flechas llegan a todas.
TEST_F(Historial, MilesDeGuardadasSoloConstruyenLasFilasQueSeVen) {
    for (std::uint64_t semilla : {5u, 6u, 7u})
        anotarSinPantalla(semilla, semilla % 18, semilla);
    constexpr std::size_t n = 3000;
    {
        std::vector<CombateGuardado> l;
        for (std::size_t i = 0; i < n; ++i) {
            CombateGuardado c = guardados->repeticiones().lista()[i % 3];
            c.fecha = static_cast<std::int64_t>(2'000'000'000 - i * 60);
            c.guardada = true;
            l.push_back(std::move(c));
        }
        QFile f(carpeta + "repeticiones.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(textoRepeticiones(l)));
    }
    ASSERT_NO_FATAL_FAILURE(leerOtraVez());
    ASSERT_EQ(guardados->repeticiones().lista().size(), n);

    auto* lista = abrirLista(menu);
    ASSERT_NE(lista, nullptr);
    eventos();
    const auto construidas = [&] { return lista->findChildren<Tarjeta*>().size(); };
    EXPECT_LE(construidas(), 20);
    auto* area = lista->pieza<QScrollArea>("desplazamiento");
    const int alto = Tarjeta::conSombra({1080, 100}).height();
    EXPECT_EQ(area->verticalScrollBar()->maximum(),
              17 + static_cast<int>(n) * (alto + 8) - 8 + 20 - area->viewport()->height());

    // El tirador de la barra, arrastrado hasta abajo, y la rueda hasta el final: la última se
    // ve, con su fecha.
    QScrollBar* barra = area->verticalScrollBar();
    const auto arrastrar = [&](int hasta) {
        QStyleOptionSlider opcion;
        opcion.initFrom(barra);
        opcion.orientation = Qt::Vertical;
        opcion.minimum = barra->minimum();
        opcion.maximum = barra->maximum();
        opcion.sliderPosition = barra->sliderPosition();
        opcion.sliderValue = barra->value();
        opcion.pageStep = barra->pageStep();
        opcion.singleStep = barra->singleStep();
        const QRect r = barra->style()->subControlRect(QStyle::CC_ScrollBar, &opcion,
                                                       QStyle::SC_ScrollBarSlider, barra);
        const QPoint tirador = barra->mapTo(&pila, r.center());
        moverRaton(pila, tirador);
        apretar(pila, tirador);
        moverRaton(pila, QPoint(tirador.x(), hasta));
        soltar(pila, QPoint(tirador.x(), hasta));
        eventos();
    };
    arrastrar(719);
    EXPECT_GT(barra->value(), barra->maximum() * 9 / 10);
    const QPoint enLista(640, 400);
    moverRaton(pila, enLista);
    for (int i = 0; i < 4; ++i)
        rueda(pila, enLista, 30);
    eventos();
    EXPECT_EQ(area->verticalScrollBar()->value(), area->verticalScrollBar()->maximum());
    ASSERT_NE(tarjetaDe(lista, n - 1), nullptr);
    EXPECT_TRUE(aLaVista(lista, tarjetaDe(lista, n - 1)));
    EXPECT_TRUE(tarjetaDe(lista, n - 1)
                    ->accessibleName()
                    .contains(QDateTime::fromSecsSinceEpoch(2'000'000'000 -
                                                            static_cast<std::int64_t>(n - 1) * 60)
                                  .toString(QStringLiteral("dd/MM/yyyy HH:mm"))));
    EXPECT_LE(construidas(), 20);
    const ComparacionPintado abajo = compararPintado(pila);
    EXPECT_TRUE(abajo.coincide()) << abajo.resumen().toStdString();

    // Arriba desde la última, y el foco sigue en su fila aunque la rueda la saque de la vista.
    tarjetaDe(lista, n - 1)->setFocus();
    teclaEnVentana(pila, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), tarjetaDe(lista, n - 2));
    rueda(pila, enLista, -300);
    eventos();
    EXPECT_EQ(QApplication::focusWidget(), tarjetaDe(lista, n - 2));
    EXPECT_FALSE(aLaVista(lista, tarjetaDe(lista, n - 2)));
    teclaEnVentana(pila, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), tarjetaDe(lista, n - 3));
    EXPECT_TRUE(aLaVista(lista, tarjetaDe(lista, n - 3)));

    // Un poco hacia arriba con la rueda y a la mitad con el tirador: las filas de la mitad,
    // hechas y pintadas como un pintado nuevo.
    for (int i = 0; i < 3; ++i)
        rueda(pila, enLista, -30);
    eventos();
    arrastrar(barra->mapTo(&pila, QPoint(0, barra->height() / 2)).y());
    EXPECT_GT(barra->value(), barra->maximum() / 3);
    EXPECT_LT(barra->value(), barra->maximum() * 2 / 3);
    const auto mitad = static_cast<std::size_t>(area->verticalScrollBar()->value() / (alto + 8));
    ASSERT_NE(tarjetaDe(lista, mitad + 1), nullptr);
    EXPECT_TRUE(aLaVista(lista, tarjetaDe(lista, mitad + 1)));
    moverRaton(pila, enLista);
    eventos();
    const ComparacionPintado enMedio = compararPintado(pila);
    EXPECT_TRUE(enMedio.coincide()) << enMedio.resumen().toStdString();
    EXPECT_LE(construidas(), 24); // las de aquí, las de alrededor y la del foco
}

TEST_F(Historial, LasEstadisticasSeVenYSoloSuBotonLasReiniciaTrasPreguntar) {
    guardados->estadisticas().anotar(2, 1, true, 2);
    guardados->estadisticas().anotar(2, 1, true, 3);
    guardados->estadisticas().anotar(2, 3, false, 3);
    // "Reiniciar niveles" no toca las estadísticas.
    clic(menu->pieza<Tarjeta>("botonReiniciar"));
    EXPECT_EQ(guardados->estadisticas().datos()[2].victorias, 2);

    clic(menu->pieza<Tarjeta>("botonEstadisticas"));
    auto* pantalla = cima<VentanaEstadisticas>();
    ASSERT_NE(pantalla, nullptr);
    auto& e = pantalla->estado();
    ASSERT_EQ(pantalla->piezas<Tarjeta>("tarjeta").size(), 18u);
    EXPECT_EQ(pantalla->piezas<Tarjeta>("tarjeta")[2]->accessibleName(),
              QStringLiteral("Fogarín: 2 victorias, 1 derrota, 67 % de victorias"));
    clic(pantalla->piezas<Tarjeta>("tarjeta")[2]);
    auto* ficha = e.menuAbierto();
    ASSERT_NE(ficha, nullptr);
    auto* tabla = ficha->findChild<TablaContraTipos*>();
    ASSERT_NE(tabla, nullptr);
    EXPECT_EQ(tabla->texto(0, 1), QStringLiteral("Contra Agua: 2 victorias, 0 derrotas"));
    EXPECT_EQ(tabla->texto(0, 3), QStringLiteral("Contra Hierba: 0 victorias, 1 derrota"));
    teclaEnVentana(pila, Qt::Key_Escape);
    eventos();
    EXPECT_EQ(e.menuAbierto(), nullptr);
    EXPECT_EQ(pila.cima(), pantalla);

    // Las flechas recorren la rejilla.
    pantalla->piezas<Tarjeta>("tarjeta")[0]->setFocus();
    teclaEnVentana(pila, Qt::Key_Down);
    EXPECT_TRUE(pantalla->piezas<Tarjeta>("tarjeta")[6]->hasFocus());
    teclaEnVentana(pila, Qt::Key_Right);
    EXPECT_TRUE(pantalla->piezas<Tarjeta>("tarjeta")[7]->hasFocus());

    // Al preguntar, la entrada marcada es «No»: Intro sin más no borra nada.
    clic(pantalla->pieza<Tarjeta>("botonReiniciar"));
    ASSERT_NE(e.menuAbierto(), nullptr);
    EXPECT_TRUE(e.menuAbierto()->botones()[1]->hasFocus()) << "la respuesta marcada no es «No»";
    teclaEnVentana(pila, Qt::Key_Return);
    eventos();
    EXPECT_EQ(e.menuAbierto(), nullptr);
    EXPECT_EQ(guardados->estadisticas().datos()[2].victorias, 2)
        << "Intro reinició las estadísticas";
    // "No" deja todo; "Sí, reiniciar" lo pone a cero, también en el archivo.
    clic(pantalla->pieza<Tarjeta>("botonReiniciar"));
    ASSERT_NE(e.menuAbierto(), nullptr);
    clic(e.menuAbierto()->botones()[1]);
    EXPECT_EQ(guardados->estadisticas().datos()[2].victorias, 2);
    clic(pantalla->pieza<Tarjeta>("botonReiniciar"));
    clic(e.menuAbierto()->botones()[0]);
    EXPECT_EQ(guardados->estadisticas().datos(), Estadisticas{});
    EXPECT_EQ(bytes(carpeta + "estadisticas.txt").toStdString(), textoEstadisticas({}));
    ASSERT_EQ(pantalla->piezas<Tarjeta>("tarjeta").size(), 18u);
    EXPECT_TRUE(pantalla->piezas<Tarjeta>("tarjeta")[2]->accessibleName().endsWith(
        QStringLiteral("0 victorias, 0 derrotas")));
}

// En la ficha, cada icono de tipo se distingue de su casilla (3:1, lo que piden las pautas de
// accesibilidad a un gráfico), también Lucha y Bicho, de color claro: en los píxeles que enseña
// la ventana, el del icono más distinto del fondo frente al fondo de la casilla.
TEST_F(Historial, CadaIconoDeLaFichaSeDistingueDeSuCasilla) {
    clic(menu->pieza<Tarjeta>("botonEstadisticas"));
    auto* pantalla = cima<VentanaEstadisticas>();
    ASSERT_NE(pantalla, nullptr);
    clic(pantalla->piezas<Tarjeta>("tarjeta")[0]);
    auto* ficha = pantalla->estado().menuAbierto();
    ASSERT_NE(ficha, nullptr);
    auto* tabla = ficha->findChild<TablaContraTipos*>();
    ASSERT_NE(tabla, nullptr);
    eventos();
    const QImage img = pixelesVentana(pila);
    for (std::size_t k = 0; k < kTipos.size(); ++k) {
        const int f = static_cast<int>(k) / TablaContraTipos::kColumnas;
        const int c = static_cast<int>(k) % TablaContraTipos::kColumnas;
        const QRect casilla =
            enVentana(*tabla, QRect(QPoint(c * TablaContraTipos::kCasilla.width(),
                                           f * TablaContraTipos::kCasilla.height()),
                                    TablaContraTipos::kCasilla));
        const QColor fondo = img.pixelColor(casilla.right() - 4, casilla.bottom() - 4);
        double mejor = 1;
        for (int y = casilla.top() + 6; y < casilla.top() + 34; ++y)
            for (int x = casilla.left() + 10; x < casilla.left() + 38; ++x)
                mejor = std::max(mejor, contraste(img.pixelColor(x, y), fondo));
        EXPECT_GE(mejor, 3.0) << "icono de " << kTipos[k] << ": contraste " << mejor;
    }
}

// La fecha de cada combate de la lista va en el formato del idioma: día/mes en español,
// mes/día con AM o PM en inglés.
TEST(FechaDeRepeticiones, VaEnElFormatoDelIdioma) {
    CombateGuardado c;
    c.registro.jugador.especie = 2;
    c.registro.enemigo.especie = 3;
    c.fecha = QDateTime(QDate(2026, 3, 5), QTime(14, 7)).toSecsSinceEpoch();
    const struct {
        const char* idioma;
        const char* fecha;
    } casos[] = {{"es", "05/03/2026 14:07"}, {"en", "3/5/2026 2:07 PM"}};
    for (const auto& caso : casos) {
        ASSERT_TRUE(Idioma::instancia().fijar(QString::fromLatin1(caso.idioma)));
        const QString d = VentanaRepeticionesDinamica::descripcion(c, true);
        EXPECT_TRUE(d.contains(QString::fromLatin1(caso.fecha))) << d.toStdString();
    }
    Idioma::instancia().fijar(QStringLiteral("es"));
}

// Unas cuentas enormes puestas a mano en estadisticas.txt se abrevian en la tarjeta, como la
// vida en los paneles de combate, en lugar de salir cortadas.
TEST_F(Historial, LasCuentasEnormesSeAbrevianEnLaTarjetaSinCortarse) {
    Estadisticas e{};
    e[2].combates = e[2].derrotas = std::numeric_limits<std::int64_t>::max();
    e[2].victorias = 75807;
    e[3].victorias = 12;
    e[3].derrotas = 5;
    {
        QFile f(carpeta + "estadisticas.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(textoEstadisticas(e)));
    }
    // Se abren al pedirlas por primera vez: leen lo escrito.
    ASSERT_EQ(guardados->estadisticas().datos(), e);
    clic(menu->pieza<Tarjeta>("botonEstadisticas"));
    auto* pantalla = cima<VentanaEstadisticas>();
    ASSERT_NE(pantalla, nullptr);
    eventos();
    const auto tarjetas = pantalla->piezas<Tarjeta>("tarjeta");
    ASSERT_EQ(tarjetas.size(), 18u);
    auto* enorme = tarjetas[2]->findChild<QLabel*>(QStringLiteral("cifras"));
    auto* corriente = tarjetas[3]->findChild<QLabel*>(QStringLiteral("cifras"));
    ASSERT_NE(enorme, nullptr);
    ASSERT_NE(corriente, nullptr);
    EXPECT_EQ(enorme->text(), QStringLiteral("75807 V · 9.22e18 D"));
    EXPECT_EQ(corriente->text(), QStringLiteral("12 V · 5 D"));
    EXPECT_LE(enorme->fontMetrics().horizontalAdvance(enorme->text()), enorme->width());
}

} // namespace
} // namespace criaton
