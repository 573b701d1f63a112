// Lo que ve el jugador: tras cada paso de entrada real (pasar el ratón por cada pieza, apretar
// y soltar, marcar y desmarcar, la rueda, abrir y cerrar diálogos, fotogramas de animación),
// los píxeles que la ventana muestra tras sus repintados parciales son idénticos a un pintado
// completo y nuevo del mismo estado. Las animaciones van con el reloj virtual: cada fotograma
// llega cuando la prueba lo pide. Si un paso falla, sus imágenes quedan en la carpeta que se
// indica (CRIATON_REPINTADO, o una temporal).

#include "controllador/combateAutomatico.h"
#include "marco/barraTitulo.h"
#include "marco/componentes.h"
#include "marco/imagenesQt.h"
#include "marco/menuEmergente.h"
#include "marco/repintadoQt.h"
#include "modelo/criaton.h"
#include "modelo/criatones.h"
#include "modelo/estado.h"
#include "plataforma/azar.h"
#include "soporte/conPantallas.h"
#include "soporte/entradaReal.h"
#include "soporte/pixeles.h"
#include "vista/estadisticas.h"
#include "vista/finDeCombate.h"
#include "vista/flujo.h"
#include "vista/golpesVisibles.h"
#include "vista/historialCombates.h"
#include "vista/interfazDeCombate.h"
#include "vista/menuPrincipal.h"
#include "vista/particulasEstado.h"
#include "vista/repeticiones.h"
#include "vista/seleccionarCriaton.h"
#include "vista/tablaAtaques.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QKeySequence>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace criaton {
namespace {

using namespace prueba;

class Repintado : public ConPantallas {
  protected:
    void SetUp() override {
        ConPantallas::SetUp();
        fijarRelojAnimaciones(&reloj);
        std::uint64_t semilla = 11;
        fijarFabricaAzar([semilla](std::uint64_t, std::uint64_t) mutable {
            return std::make_unique<AzarSembrado>(semilla++);
        });
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const QString raiz = qEnvironmentVariableIsSet("CRIATON_REPINTADO")
                                 ? qEnvironmentVariable("CRIATON_REPINTADO")
                                 : QDir::tempPath() + QStringLiteral("/criaton-repintado");
        carpeta = raiz + QLatin1Char('/') + QString::fromLatin1(info->name());
        QDir(carpeta).removeRecursively();
        listo();
        comprobar("menú recién abierto");
    }
    void TearDown() override {
        fijarRelojAnimaciones(nullptr);
        ConPantallas::TearDown();
    }

    // El paso `paso` deja en la ventana lo mismo que un pintado nuevo.
    void comprobar(const QString& paso) {
        const ComparacionPintado c = compararPintado(pila);
        ++comparaciones;
        if (c.coincide()) return;
        const QString nombre = QStringLiteral("%1").arg(++fallos, 2, 10, QLatin1Char('0'));
        c.guardar(carpeta, nombre);
        ADD_FAILURE() << "repintado: " << paso.toStdString() << ": " << c.resumen().toStdString()
                      << " (" << (carpeta + QLatin1Char('/') + nombre).toStdString() << "-*.png)";
    }

    // `n` fotogramas de animación (100 ms de reloj virtual cada uno), comprobando cada uno.
    void animar(const QString& donde, int n = 3) {
        for (int i = 1; i <= n; ++i) {
            reloj.avanzar(100);
            QCoreApplication::processEvents();
            comprobar(QStringLiteral("%1, fotograma %2").arg(donde).arg(i));
        }
    }

    static QString nombreDe(const QWidget* w) {
        if (!w->accessibleName().isEmpty()) return w->accessibleName();
        if (auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty())
            return b->text();
        if (!w->objectName().isEmpty()) return w->objectName();
        return QString::fromLatin1(w->metaObject()->className());
    }

    // Piezas de la pantalla de arriba que responden al ratón y se ven en su centro, en orden
    // de lectura.
    std::vector<QWidget*> interactivas() {
        std::vector<QWidget*> r;
        Pantalla* cima = pila.cima();
        for (QWidget* w : cima->findChildren<QWidget*>()) {
            if (!w->isVisible() || !w->isEnabled()) continue;
            if (!(w->focusPolicy() & Qt::ClickFocus) && !qobject_cast<QAbstractButton*>(w))
                continue;
            if (qobject_cast<QScrollArea*>(w)) continue;
            QWidget* debajo = pila.childAt(centroEnVentana(*w));
            if (debajo != w && !w->isAncestorOf(debajo)) continue;
            r.push_back(w);
        }
        std::sort(r.begin(), r.end(), [this](QWidget* a, QWidget* b) {
            const QPoint pa = a->mapTo(&pila, QPoint()), pb = b->mapTo(&pila, QPoint());
            return std::pair(pa.y(), pa.x()) < std::pair(pb.y(), pb.x());
        });
        return r;
    }

    // Pasa el ratón por cada pieza interactiva y lo saca a una zona sin nada.
    void pasarPorTodo(const QString& pantalla, QPoint vacio) {
        for (QWidget* w : interactivas()) {
            moverRaton(pila, centroEnVentana(*w));
            comprobar(QStringLiteral("%1: ratón sobre «%2»").arg(pantalla, nombreDe(w)));
        }
        moverRaton(pila, vacio);
        comprobar(QStringLiteral("%1: ratón fuera").arg(pantalla));
    }

    // Aprieta y suelta sobre `w` comprobando entre medias; `alFinal` va tras soltar.
    void pulsarYComprobar(QWidget* w, const QString& paso) {
        const QPoint p = centroEnVentana(*w);
        moverRaton(pila, p);
        apretar(pila, p);
        comprobar(paso + QStringLiteral(" (apretado)"));
        soltar(pila, p);
        QCoreApplication::processEvents();
        comprobar(paso + QStringLiteral(" (suelto)"));
    }

    template <class T> T* cima() { return qobject_cast<T*>(pila.cima()); }

    // Del menú a un combate con la tercera criatura, comprobando cada pulsación; vuelve con la
    // pantalla del combate ya pintada (nula si no se abrió).
    InterfazDeCombate* abrirCombate() {
        pulsarYComprobar(menu->pieza<Tarjeta>("botonJugar"), "menú: «Jugar»");
        auto* sel = cima<VentanaSeleccionarCriaton>();
        if (!sel) return nullptr;
        listo();
        pulsarYComprobar(sel->piezas<Tarjeta>("tarjeta")[2], "selección: marcar");
        pulsarYComprobar(sel->pieza<Tarjeta>("botonContinuar"), "selección: «Continuar»");
        auto* combate = cima<InterfazDeCombate>();
        if (combate) listo();
        return combate;
    }
    // Deja correr la presentación hasta que se puede elegir.
    void hastaPoderElegir(InterfazDeCombate* combate) {
        while (combate->estado().controller->ocupado) {
            reloj.avanzar(250);
            QCoreApplication::processEvents();
        }
    }
    // Con el turno libre, elige el primer ataque con el ratón, comprobando cada pulsación, y
    // devuelve true; si no, no hace nada.
    bool atacarSiToca(InterfazDeCombate* combate) {
        auto& c = combate->estado();
        if (c.controller->ocupado || c.controller->finalizado()) return false;
        pulsarYComprobar(combate->pieza<BotonAccion>("botonLucha"), "combate: «LUCHA»");
        MenuEmergente* ataques = c.menuAbierto();
        EXPECT_NE(ataques, nullptr) << "«LUCHA» no abrió los ataques";
        if (ataques) pulsarYComprobar(ataques->botones().front(), "combate: primer ataque");
        return true;
    }

    QString carpeta;
    int comparaciones = 0;
    int fallos = 0;
};

TEST_F(Repintado, MenuPrincipal) {
    pasarPorTodo("menú", {40, 40});
    animar("menú");
    pulsarYComprobar(menu->pieza<Tarjeta>("botonMusica"), "menú: «Música» apaga");
    pulsarYComprobar(menu->pieza<Tarjeta>("botonMusica"), "menú: «Música» enciende");
    // Apretar "Salir" y soltar fuera no sale, y la tarjeta vuelve a su color.
    moverRaton(pila, centroEnVentana(*menu->pieza<Tarjeta>("botonSalir")));
    apretar(pila, centroEnVentana(*menu->pieza<Tarjeta>("botonSalir")));
    comprobar("menú: «Salir» apretado");
    soltar(pila, {40, 40});
    comprobar("menú: «Salir» soltado fuera");
    pulsarYComprobar(menu->pieza<Tarjeta>("botonReiniciar"), "menú: «Reiniciar niveles»");
    animar("menú tras los botones");
}

TEST_F(Repintado, SeleccionMarcarDesmarcarYDesplazar) {
    pulsarYComprobar(menu->pieza<Tarjeta>("botonJugar"), "menú: «Jugar»");
    auto* pantalla = cima<VentanaSeleccionarCriaton>();
    ASSERT_NE(pantalla, nullptr);
    listo();
    comprobar("selección recién abierta");
    const QPoint vacio(640, 35); // el título de la barra
    pasarPorTodo("selección", vacio);
    animar("selección");

    // Marcar y desmarcar: apretado, suelto con el ratón encima, y con el ratón fuera.
    for (std::size_t k : {std::size_t{2}, std::size_t{7}}) {
        const QString n = QString::fromStdString(criatones[k]->nombre);
        pulsarYComprobar(pantalla->piezas<Tarjeta>("tarjeta")[k],
                         QStringLiteral("selección: marcar «%1»").arg(n));
        animar(QStringLiteral("selección: «%1» marcada, ratón encima").arg(n), 2);
        moverRaton(pila, vacio);
        comprobar(QStringLiteral("selección: «%1» marcada, ratón fuera").arg(n));
        moverRaton(pila, centroEnVentana(*pantalla->pieza<Tarjeta>("botonContinuar")));
        comprobar(QStringLiteral("selección: ratón sobre «Continuar» activo"));
        pulsarYComprobar(pantalla->piezas<Tarjeta>("tarjeta")[k],
                         QStringLiteral("selección: desmarcar «%1»").arg(n));
        moverRaton(pila, vacio);
        comprobar(QStringLiteral("selección: «%1» desmarcada, ratón fuera").arg(n));
    }
    // Pasar de una tarjeta a la vecina con una marcada.
    pulsarYComprobar(pantalla->piezas<Tarjeta>("tarjeta")[0], "selección: marcar la primera");
    for (std::size_t k = 1; k < 6; ++k) {
        moverRaton(pila, centroEnVentana(*pantalla->piezas<Tarjeta>("tarjeta")[k]));
        comprobar(QStringLiteral("selección: ratón a la tarjeta %1 con la primera marcada").arg(k));
    }
    pulsarYComprobar(pantalla->piezas<Tarjeta>("tarjeta")[5], "selección: desmarcar desde otra");

    // La rueda: abajo del todo y vuelta arriba, con el ratón sobre las tarjetas.
    const QPoint enRejilla = centroEnVentana(*pantalla->piezas<Tarjeta>("tarjeta")[8]);
    moverRaton(pila, enRejilla);
    QScrollBar* barra = pantalla->pieza<QScrollArea>("rejilla")->verticalScrollBar();
    ASSERT_GT(barra->maximum(), 0)
        << "la rejilla no se desplaza: el paso de la rueda no prueba nada";
    for (int i = 1; i <= 4; ++i) {
        const int antes = barra->value();
        rueda(pila, enRejilla, 1);
        if (i == 1) {
            EXPECT_GT(barra->value(), antes) << "la rueda no desplazó la rejilla";
        }
        comprobar(QStringLiteral("selección: rueda abajo %1 (desplazamiento %2)")
                      .arg(i)
                      .arg(pantalla->pieza<QScrollArea>("rejilla")->verticalScrollBar()->value()));
    }
    animar("selección desplazada", 2);
    pasarPorTodo("selección desplazada", vacio);
    // Marcar una de la última fila ya desplazada, y desmarcarla.
    pulsarYComprobar(pantalla->piezas<Tarjeta>("tarjeta")[15],
                     "selección: marcar una de abajo desplazada");
    pulsarYComprobar(pantalla->piezas<Tarjeta>("tarjeta")[15], "selección: desmarcarla");
    for (int i = 1; i <= 4; ++i) {
        rueda(pila, enRejilla, -1);
        comprobar(QStringLiteral("selección: rueda arriba %1 (desplazamiento %2)")
                      .arg(i)
                      .arg(pantalla->pieza<QScrollArea>("rejilla")->verticalScrollBar()->value()));
    }
    // El teclado también mueve el foco (con su anillo) por las tarjetas.
    pulsarYComprobar(pantalla->piezas<Tarjeta>("tarjeta")[1], "selección: marcar para el teclado");
    for (Qt::Key k : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up}) {
        teclaEnVentana(pila, k);
        comprobar(QStringLiteral("selección: tecla %1").arg(QKeySequence(k).toString()));
    }
}

TEST_F(Repintado, TablaDeAtaquesIdaYVuelta) {
    pulsarYComprobar(menu->pieza<Tarjeta>("botonJugar"), "menú: «Jugar»");
    auto* sel = cima<VentanaSeleccionarCriaton>();
    listo();
    pulsarYComprobar(sel->pieza<Tarjeta>("botonAtaques"), "selección: «Ataques»");
    auto* tabla = cima<VentanaTablaAtaques>();
    ASSERT_NE(tabla, nullptr);
    listo();
    comprobar("tabla recién abierta");
    pasarPorTodo("tabla", {640, 35});
    const QPoint enTabla(640, 400);
    moverRaton(pila, enTabla);
    QScrollBar* barra = tabla->pieza<QScrollArea>("desplazamiento")->verticalScrollBar();
    for (int i = 1; i <= 6; ++i) {
        const int antes = barra->value();
        rueda(pila, enTabla, 3);
        if (i == 1) {
            EXPECT_GT(barra->value(), antes) << "la rueda no desplazó la tabla";
        }
        comprobar(QStringLiteral("tabla: rueda abajo %1").arg(i));
    }
    teclaEnVentana(pila, Qt::Key_End);
    comprobar("tabla: Fin");
    for (int i = 1; i <= 3; ++i) {
        rueda(pila, enTabla, -2);
        comprobar(QStringLiteral("tabla: rueda arriba %1").arg(i));
    }
    teclaEnVentana(pila, Qt::Key_Home);
    comprobar("tabla: Inicio");
    pulsarYComprobar(tabla->pieza<BotonIcono>("botonVolver"), "tabla: volver");
    listo();
    comprobar("selección de vuelta de la tabla");
    pasarPorTodo("selección de vuelta", {640, 35});
}

TEST_F(Repintado, CombateMenusTurnoYFin) {
    auto* combate = abrirCombate();
    ASSERT_NE(combate, nullptr);
    auto& c = combate->estado();
    comprobar("combate recién abierto");
    // La presentación: mensajes con su pausa en el reloj virtual.
    for (int i = 0; i < 30 && c.controller->ocupado; ++i) {
        reloj.avanzar(250);
        QCoreApplication::processEvents();
        comprobar(QStringLiteral("combate: presentación, %1 ms").arg(250 * (i + 1)));
    }
    const QPoint vacio(640, 300);
    pasarPorTodo("combate", vacio);
    animar("combate");

    // Cada menú: abrir, pasar por sus opciones, y cerrarlo de las dos maneras.
    for (BotonAccion* b :
         {combate->pieza<BotonAccion>("botonLucha"), combate->pieza<BotonAccion>("botonBolsa")}) {
        const QString n = b->text();
        pulsarYComprobar(b, QStringLiteral("combate: abrir «%1»").arg(n));
        ASSERT_NE(c.menuAbierto(), nullptr);
        pasarPorTodo(QStringLiteral("combate, menú «%1»").arg(n), {100, 360});
        animar(QStringLiteral("combate, menú «%1»").arg(n), 2);
        moverRaton(pila, {100, 360});
        apretar(pila, {100, 360});
        soltar(pila, {100, 360});
        comprobar(QStringLiteral("combate: «%1» cerrado con un clic fuera").arg(n));
        pulsarYComprobar(b, QStringLiteral("combate: abrir «%1» otra vez").arg(n));
        teclaEnVentana(pila, Qt::Key_Escape);
        comprobar(QStringLiteral("combate: «%1» cerrado con Escape").arg(n));
    }

    // Turnos enteros: elegir el primer ataque con el ratón y dejar correr el reloj. El rival
    // cae del primer golpe que reciba (si duerme al jugador, hay que esperar a que despierte).
    combate->enemigo->vida = 1;
    for (int i = 0; i < 400 && cima<InterfazDeCombate>() == combate; ++i) {
        if (atacarSiToca(combate)) continue;
        reloj.avanzar(250);
        QCoreApplication::processEvents();
        if (cima<InterfazDeCombate>() == combate)
            comprobar(QStringLiteral("combate: turno, %1 ms").arg(250 * (i + 1)));
    }
    auto* fin = cima<VentanaFinDeCombate>();
    ASSERT_NE(fin, nullptr) << [&c] {
        std::string mensajes;
        for (const auto& m : c.sesion->mensajes())
            mensajes += c.lineaAnotada(m) + "\n";
        return mensajes;
    }();
    listo();
    comprobar("fin recién abierto");
    pasarPorTodo("fin", {640, 35});
    animar("fin");
    pulsarYComprobar(fin->pieza<Tarjeta>("botonVolverAJugar"), "fin: «Volver a Jugar»");
    ASSERT_NE(cima<VentanaSeleccionarCriaton>(), nullptr);
    listo();
    comprobar("selección tras el combate");
}

// Los golpes, las embestidas y el desmayo, fotograma a fotograma (40 ms): lo mostrado es
// siempre un pintado nuevo, cada criatura se mueve en píxeles enteros y vuelve a su sitio, y
// el desmayo deja a la caída apagada. Con movimiento reducido, nada se mueve.
TEST_F(Repintado, CombateGolpesFotogramaAFotograma) {
    for (const bool reducido : {false, true}) {
        SCOPED_TRACE(reducido ? "movimiento reducido" : "movimiento normal");
        GolpesVisibles::fijarMovimientoReducido(reducido);
        auto* combate = abrirCombate();
        ASSERT_NE(combate, nullptr);
        auto& c = combate->estado();
        hastaPoderElegir(combate);
        combate->enemigo->vida = 1;
        bool movido = false, tenido = false;
        for (int i = 0; i < 2000 && cima<InterfazDeCombate>() == combate; ++i) {
            if (atacarSiToca(combate)) continue;
            reloj.avanzar(GolpesVisibles::kFotogramaMs);
            QCoreApplication::processEvents();
            if (cima<InterfazDeCombate>() != combate) break;
            for (auto* img : {combate->pieza<ImagenAnimada>("imagenJugador"),
                              combate->pieza<ImagenAnimada>("imagenEnemigo")}) {
                movido = movido || !img->retoque().desplazamiento.isNull();
                tenido =
                    tenido || (img->retoque().tinte.isValid() && img->retoque().tinte.alpha() > 0);
            }
            if (c.golpes->enMarcha())
                comprobar(QStringLiteral("combate: golpe, %1 ms").arg(reloj.ahoraMs()));
            if (c.controller->finalizado() && !c.golpes->enMarcha()) {
                const auto& r =
                    combate->pieza<ImagenAnimada>("imagenEnemigo")->retoque().opacidad == 0
                        ? combate->pieza<ImagenAnimada>("imagenEnemigo")
                        : combate->pieza<ImagenAnimada>("imagenJugador");
                EXPECT_EQ(r->retoque().opacidad, 0) << "la criatura caída sigue a la vista";
            }
        }
        EXPECT_TRUE(tenido);
        EXPECT_EQ(movido, !reducido);
        ASSERT_NE(cima<VentanaFinDeCombate>(), nullptr);
        menu = flujo::abrirMenu(&pila);
        listo();
    }
    GolpesVisibles::fijarMovimientoReducido(false);
}

// Un estado recién infligido suelta unas partículas de su color desde la criatura: se ven en la
// ventana, en píxeles enteros, cada fotograma igual que un pintado nuevo (sin restos donde
// estuvieron), y se acaban dentro de la pausa de dos segundos del mensaje. Con movimiento
// reducido, ninguna: sólo el tinte.
TEST_F(Repintado, CombateParticulasDeUnEstadoFotogramaAFotograma) {
    struct Caso {
        Estado estado;
        bool reducido;
        bool sube;
    };
    const std::vector<Caso> casos = {
        {Estado::quemado, false, true},
        {Estado::congelado, false, false},
        {Estado::envenenado, true, true},
    };
    auto* combate = abrirCombate();
    ASSERT_NE(combate, nullptr);
    auto& c = combate->estado();
    hastaPoderElegir(combate);
    for (const auto& caso : casos) {
        SCOPED_TRACE(palabraEstado(caso.estado, "ninguno"));
        GolpesVisibles::fijarMovimientoReducido(caso.reducido);
        Criaton& j = *combate->jugador;
        j.quemado = caso.estado == Estado::quemado;
        j.congelado = caso.estado == Estado::congelado;
        j.envenenado = caso.estado == Estado::envenenado;
        const QColor color = InterfazDeCombateDinamica::palabraEstado(j).second;
        c.golpes->suceso({ClaseSuceso::estadoInfligido, &j, caso.estado});
        const std::int64_t inicio = reloj.ahoraMs();
        int vistas = 0, fotogramasConParticulas = 0;
        std::vector<int> alturas; // de la primera partícula, fotograma a fotograma
        while (reloj.ahoraMs() - inicio < 2000) {
            reloj.avanzar(GolpesVisibles::kFotogramaMs);
            QCoreApplication::processEvents();
            comprobar(QStringLiteral("partículas, %1 ms").arg(reloj.ahoraMs() - inicio));
            auto* capa =
                combate->pieza<ImagenAnimada>("imagenJugador")->findChild<ParticulasEstado*>();
            if (!capa || capa->cuadros().empty()) continue;
            ++fotogramasConParticulas;
            EXPECT_EQ(capa->color(), color);
            const QImage img = pixelesVentana(pila);
            for (const QRect& r : capa->cuadros()) {
                const QPoint centro =
                    combate->pieza<ImagenAnimada>("imagenJugador")->mapTo(&pila, r.center());
                if (parecido(img.pixelColor(centro), color, 4)) ++vistas;
            }
            if (reloj.ahoraMs() - inicio < 600) alturas.push_back(capa->cuadros().front().y());
        }
        EXPECT_FALSE(c.golpes->enMarcha());
        const auto* capa =
            combate->pieza<ImagenAnimada>("imagenJugador")->findChild<ParticulasEstado*>();
        EXPECT_TRUE(!capa || capa->cuadros().empty());
        comprobar(QStringLiteral("partículas acabadas"));
        if (caso.reducido) {
            EXPECT_EQ(fotogramasConParticulas, 0);
            continue;
        }
        EXPECT_GT(fotogramasConParticulas, 10);
        EXPECT_GT(vistas, 3 * fotogramasConParticulas);
        ASSERT_GE(alturas.size(), 2u);
        EXPECT_EQ(alturas.back() < alturas.front(), caso.sube);
    }
    GolpesVisibles::fijarMovimientoReducido(false);
}

TEST_F(Repintado, EstadisticasYRepeticiones) {
    // Unos combates sin pantalla, anotados como al acabar: más de los que caben en una pantalla.
    for (std::uint64_t semilla : {9u, 10u, 11u, 12u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SorteosCombate sorteos(semilla);
        prepararPlantilla(sorteos);
        auto preparado = prepararCombate(sorteos, semilla % 18);
        const auto jugador = preparado.jugador;
        RelojVirtual r;
        NarracionRegistrada n;
        AzarSembrado politica(semilla);
        const auto c = jugarCombate(std::move(preparado), n, r, politica);
        guardados->cerrarCombate({c.registro, c.victoria, c.turnos}, *jugador);
    }
    pulsarYComprobar(menu->pieza<Tarjeta>("botonEstadisticas"), "menú: «Estadísticas»");
    auto* est = cima<VentanaEstadisticas>();
    ASSERT_NE(est, nullptr);
    listo();
    comprobar("estadísticas recién abiertas");
    pasarPorTodo("estadísticas", {640, 35});
    pulsarYComprobar(est->piezas<Tarjeta>("tarjeta")[3], "estadísticas: una criatura");
    ASSERT_NE(est->estado().menuAbierto(), nullptr);
    teclaEnVentana(pila, Qt::Key_Escape);
    comprobar("estadísticas: ficha cerrada con Escape");
    pulsarYComprobar(est->pieza<Tarjeta>("botonReiniciar"),
                     "estadísticas: «Reiniciar estadísticas»");
    ASSERT_NE(est->estado().menuAbierto(), nullptr);
    pulsarYComprobar(est->estado().menuAbierto()->botones()[0], "estadísticas: «Sí, reiniciar»");
    QCoreApplication::processEvents();
    comprobar("estadísticas a cero");
    pulsarYComprobar(est->pieza<BarraTitulo>("barra")->volver(), "estadísticas: volver");
    listo();
    comprobar("menú de vuelta de las estadísticas");

    pulsarYComprobar(menu->pieza<Tarjeta>("botonRepeticiones"), "menú: «Repeticiones»");
    auto* rep = cima<VentanaRepeticiones>();
    ASSERT_NE(rep, nullptr);
    listo();
    comprobar("repeticiones recién abiertas");
    pasarPorTodo("repeticiones", {640, 35});
    const QPoint enLista(640, 400);
    moverRaton(pila, enLista);
    for (int i = 1; i <= 3; ++i) {
        rueda(pila, enLista, 3);
        comprobar(QStringLiteral("repeticiones: rueda abajo %1").arg(i));
    }
    rueda(pila, enLista, -9);
    comprobar("repeticiones: rueda arriba");
    pulsarYComprobar(rep->piezas<BotonIcono>("marcador")[0], "repeticiones: guardar la primera");
    pulsarYComprobar(rep->piezas<BotonIcono>("marcador")[0], "repeticiones: dejar de guardarla");
    pulsarYComprobar(rep->piezas<Tarjeta>("tarjeta")[1], "repeticiones: ver la segunda");
    ASSERT_NE(cima<InterfazDeCombate>(), nullptr);
    listo();
    comprobar("repetición recién abierta");
    animar("repetición", 4);
    teclaEnVentana(pila, Qt::Key_L);
    comprobar("repetición: registro abierto");
    teclaEnVentana(pila, Qt::Key_L);
    comprobar("repetición: registro cerrado");
    teclaEnVentana(pila, Qt::Key_Escape);
    listo();
    comprobar("repeticiones de vuelta de la repetición");
}

} // namespace
} // namespace criaton
