// Lo que oye quien juega con un lector de pantalla: el nombre y el rol de cada pieza que alcanza
// el tabulador en cada pantalla, leídos por la interfaz de accesibilidad de Qt, y los avisos de
// los textos que cambian solos (la línea de mensajes del combate).

#include "marco/barraTitulo.h"
#include "marco/componentes.h"
#include "marco/menuEmergente.h"
#include "marco/textoContorno.h"
#include "modelo/ataques.h"
#include "modelo/criatones.h"
#include "modelo/item.h"
#include "plataforma/azar.h"
#include "soporte/conPantallas.h"
#include "vista/finDeCombate.h"
#include "vista/flujo.h"
#include "vista/interfazDeCombate.h"
#include "vista/panelInfo.h"
#include "vista/seleccionarCriaton.h"
#include "vista/tablaAtaques.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <gtest/gtest.h>

#include <optional>

namespace criaton {
namespace {

using Rol = QAccessible::Role;

struct Pieza {
    QString nombre;
    Rol rol;
};

struct Aviso {
    QObject* objeto;
    QAccessible::Event tipo;
    QString nombre; // el nombre accesible del objeto cuando llegó el aviso
};

std::vector<Aviso>& avisos() {
    static std::vector<Aviso> lista;
    return lista;
}

void recogerAviso(QAccessibleEvent* e) {
    QAccessibleInterface* i = e->accessibleInterface();
    avisos().push_back({e->object(), e->type(), i ? i->text(QAccessible::Name) : QString()});
}

QAccessibleInterface* interfaz(QObject* o) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
    EXPECT_NE(i, nullptr);
    return i;
}

QString nombre(QObject* o) {
    QAccessibleInterface* i = interfaz(o);
    return i ? i->text(QAccessible::Name) : QString();
}

std::optional<Rol> rol(QObject* o) {
    QAccessibleInterface* i = interfaz(o);
    return i ? std::optional(i->role()) : std::nullopt;
}

class Accesibilidad : public prueba::ConPantallas {
  protected:
    void SetUp() override {
        // Como con un lector escuchando: las interfaces nacen con los avisos de la construcción.
        avisos().clear();
        manejadorPrevio_ = QAccessible::installUpdateHandler(recogerAviso);
        accesibilidadDeLaPlataforma(true);
        ASSERT_TRUE(QAccessible::isActive());
        ConPantallas::SetUp();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        ConPantallas::TearDown();
        accesibilidadDeLaPlataforma(false);
        QAccessible::installUpdateHandler(manejadorPrevio_);
    }

    // La enciende como lo hace el puente de AT-SPI cuando un lector escucha (en la plataforma
    // sin pantalla nadie lo hace): sólo así Qt reparte los avisos.
    static void accesibilidadDeLaPlataforma(bool encendida) {
        QPlatformAccessibility* a = QGuiApplicationPrivate::platformIntegration()->accessibility();
        ASSERT_NE(a, nullptr);
        a->setActive(encendida);
    }

    // Lo abierto por el flujo, tras su primer fotograma y su aviso.
    template <class P> P* abierta(P* p) {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents(); // primer fotograma y su aviso
        return p;
    }

    // Tabula desde el foco actual hasta volver a la primera parada: cada pieza que alcanza el
    // teclado, en orden.
    std::vector<QWidget*> paradasDelTabulador() {
        std::vector<QWidget*> paradas;
        for (int i = 0; i < 60; ++i) {
            QWidget* foco = QApplication::focusWidget();
            QTest::keyClick(foco ? foco : &pila, Qt::Key_Tab);
            QWidget* nuevo = QApplication::focusWidget();
            if (!nuevo || (!paradas.empty() && nuevo == paradas.front())) return paradas;
            paradas.push_back(nuevo);
        }
        ADD_FAILURE() << "el tabulador no da la vuelta";
        return paradas;
    }

    // Cada parada del tabulador tiene el nombre y el rol esperados, en orden, y se anuncia
    // como enfocable.
    void expectParadas(const std::vector<Pieza>& esperadas) {
        const auto paradas = paradasDelTabulador();
        ASSERT_EQ(paradas.size(), esperadas.size());
        for (std::size_t k = 0; k < paradas.size(); ++k) {
            QAccessibleInterface* i = interfaz(paradas[k]);
            ASSERT_NE(i, nullptr);
            EXPECT_EQ(i->text(QAccessible::Name), esperadas[k].nombre) << "parada " << k;
            EXPECT_EQ(i->role(), esperadas[k].rol) << esperadas[k].nombre.toStdString();
            EXPECT_TRUE(i->state().focusable) << esperadas[k].nombre.toStdString();
            EXPECT_FALSE(i->state().disabled) << esperadas[k].nombre.toStdString();
        }
    }

    // Si llegó un aviso de `tipo` sobre `o` con el nombre `texto`.
    static bool avisado(QObject* o, QAccessible::Event tipo, const QString& texto) {
        for (const Aviso& a : avisos())
            if (a.objeto == o && a.tipo == tipo && a.nombre == texto) return true;
        return false;
    }

  private:
    QAccessible::UpdateHandler manejadorPrevio_ = nullptr;
};

TEST_F(Accesibilidad, MenuPrincipalBotonesConNombreYMusicaDiceSiSuena) {
    expectParadas({{"Jugar", Rol::Button},
                   {"Idioma", Rol::Button},
                   {"Música", Rol::Button},
                   {"Salir", Rol::Button},
                   {"Reiniciar niveles", Rol::Button},
                   {"Repeticiones", Rol::Button},
                   {"Estadísticas", Rol::Button},
                   {"Dos jugadores", Rol::Button}});
    Tarjeta* musica = menu->pieza<Tarjeta>("botonMusica");
    const struct {
        bool encendida;
        const char* descripcion;
    } casos[] = {{true, "Encendida"}, {false, "Apagada"}, {true, "Encendida"}};
    for (const auto& c : casos) {
        QAccessibleInterface* i = interfaz(musica);
        ASSERT_NE(i, nullptr);
        EXPECT_TRUE(i->state().checkable);
        EXPECT_EQ(i->state().checked, c.encendida);
        EXPECT_EQ(i->text(QAccessible::Description), c.descripcion);
        avisos().clear();
        pulsar(musica);
        EXPECT_TRUE(avisado(musica, QAccessible::StateChanged, "Música"));
    }
    // La pulsación de un lector (su acción) hace lo mismo que el clic.
    QAccessibleInterface* i = interfaz(musica);
    ASSERT_NE(i->actionInterface(), nullptr);
    i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(menu->estado().musicaActiva);
}

TEST_F(Accesibilidad, SeleccionTarjetasConNombreTipoYNivelYMarcaComoEstado) {
    pulsar(menu->pieza<Tarjeta>("botonJugar"));
    auto* sel = qobject_cast<VentanaSeleccionarCriaton*>(pila.cima());
    ASSERT_NE(sel, nullptr);
    QCoreApplication::processEvents();
    auto tarjetas = [&](std::vector<Pieza> piezas) {
        for (std::size_t k = 0; k < criatones.size(); ++k)
            piezas.push_back(
                {QStringLiteral("%1, tipo %2, nivel 1")
                     .arg(QString::fromStdString(criatones[k]->nombre),
                          QString::fromLatin1(kTipos[k].data(),
                                              static_cast<qsizetype>(kTipos[k].size()))),
                 Rol::Button});
        return piezas;
    };
    // Sin marca, "Continuar" no es parada del tabulador pero un lector lo ve, deshabilitado.
    expectParadas(tarjetas(
        {{"Volver", Rol::Button}, {"Rival: Al azar", Rol::Button}, {"Ataques", Rol::Button}}));
    ASSERT_EQ(rol(sel->pieza<Tarjeta>("botonContinuar")), Rol::Button);
    EXPECT_EQ(nombre(sel->pieza<Tarjeta>("botonContinuar")), "Continuar");
    EXPECT_TRUE(interfaz(sel->pieza<Tarjeta>("botonContinuar"))->state().disabled);
    for (Tarjeta* t : sel->piezas<Tarjeta>("tarjeta")) {
        EXPECT_TRUE(interfaz(t)->state().checkable);
        EXPECT_FALSE(interfaz(t)->state().checked);
        // Sus iconos y rótulos no se leen aparte del nombre.
        EXPECT_EQ(interfaz(t)->childCount(), 0);
    }

    avisos().clear();
    pulsar(sel->piezas<Tarjeta>("tarjeta")[2]);
    for (std::size_t k = 0; k < sel->piezas<Tarjeta>("tarjeta").size(); ++k)
        EXPECT_EQ(interfaz(sel->piezas<Tarjeta>("tarjeta")[k])->state().checked, k == 2)
            << "tarjeta " << k;
    EXPECT_TRUE(avisado(sel->piezas<Tarjeta>("tarjeta")[2], QAccessible::StateChanged,
                        nombre(sel->piezas<Tarjeta>("tarjeta")[2])));
    EXPECT_FALSE(interfaz(sel->pieza<Tarjeta>("botonContinuar"))->state().disabled);
    sel->pieza<BotonIcono>("botonVolver")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(sel->pieza<BotonIcono>("botonVolver"),
                    Qt::Key_Backtab); // a la última tarjeta: el ciclo empieza
    expectParadas(tarjetas({{"Volver", Rol::Button},
                            {"Rival: Al azar", Rol::Button},
                            {"Ataques", Rol::Button},
                            {"Continuar", Rol::Button}}));
}

TEST_F(Accesibilidad, TablaDeAtaquesSeLeeCeldaACelda) {
    auto* sel = abierta(flujo::abrirSeleccion(&pila, false));
    pulsar(sel->pieza<Tarjeta>("botonAtaques"));
    auto* tabla = qobject_cast<VentanaTablaAtaques*>(pila.cima());
    ASSERT_NE(tabla, nullptr);
    QCoreApplication::processEvents();
    // El foco empieza en la tabla (las flechas la desplazan); el tabulador va a la flecha.
    expectParadas({{"Volver", Rol::Button}, {"Tabla de ataques", Rol::Client}});

    QAccessibleInterface* t = interfaz(tabla->pieza<TablaMovimientos>("tabla"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->role(), Rol::Table);
    const auto& catalogo = todosLosAtaques();
    ASSERT_EQ(t->childCount(), 4 * static_cast<int>(catalogo.size() + 1));
    // Cabecera, el primer ataque y el último: nombre, potencia, clase y efecto.
    const Ataque& primero = *catalogo.front();
    const Ataque& ultimo = *catalogo.back();
    const struct {
        int celda;
        QString texto;
    } casos[] = {
        {0, "Ataque"},
        {3, "Efecto"},
        {4, QString::fromStdString(primero.nombre)},
        {5, QString::number(primero.potencia)},
        {7, primero.efecto ? QString::fromStdString(*primero.efecto) : QStringLiteral("\u2014")},
        {t->childCount() - 4, QString::fromStdString(ultimo.nombre)},
    };
    for (const auto& c : casos) {
        QAccessibleInterface* celda = t->child(c.celda);
        ASSERT_NE(celda, nullptr) << c.celda;
        EXPECT_EQ(celda->role(), Rol::Cell);
        EXPECT_EQ(celda->text(QAccessible::Name), c.texto) << c.celda;
        EXPECT_EQ(celda->parent(), t);
        EXPECT_EQ(t->indexOfChild(celda), c.celda);
    }
    // La celda del primer ataque está donde se pinta: un lector que señala allí la encuentra.
    QAccessibleInterface* celda = t->child(4);
    EXPECT_EQ(t->childAt(celda->rect().center().x(), celda->rect().center().y()), celda);
}

TEST_F(Accesibilidad, CombateBotonesMenusPanelesYMensajesQueSeAnuncian) {
    AzarSembrado azar(7);
    auto jugador = crearCriaton(2, 5, azar);
    auto enemigo = crearCriaton(3, 4, azar);
    SorteosCombate sorteos;
    auto* combate =
        abierta(flujo::abrirCombate(&pila, prepararCombate(sorteos, jugador, enemigo), false));
    auto& e = combate->estado();

    // Los paneles dicen nombre, nivel y vida.
    const struct {
        PanelInfo* panel;
        const Criaton& c;
    } paneles[] = {{combate->pieza<PanelInfo>("panelJugador"), *jugador},
                   {combate->pieza<PanelInfo>("panelEnemigo"), *enemigo}};
    for (const auto& p : paneles) {
        EXPECT_EQ(rol(p.panel), Rol::StaticText);
        EXPECT_EQ(nombre(p.panel), QStringLiteral("%1, nivel %2, vida %3 de %3")
                                       .arg(QString::fromStdString(p.c.nombre))
                                       .arg(p.c.nivel)
                                       .arg(QString::number(p.c.vida, 'f', 1)));
    }

    // La línea de mensajes avisa cada texto nuevo, con él como nombre: un lector lo dice solo.
    QString ultimo;
    for (int paso = 0; paso < 2; ++paso) {
        const QString texto = combate->pieza<QLabel>("lineaMensaje")->text();
        ASSERT_FALSE(texto.isEmpty());
        ASSERT_NE(texto, ultimo) << "el mensaje no cambió en el paso " << paso;
        EXPECT_EQ(rol(combate->pieza<QLabel>("lineaMensaje")), Rol::StaticText);
        EXPECT_TRUE(
            avisado(combate->pieza<QLabel>("lineaMensaje"), QAccessible::NameChanged, texto))
            << texto.toStdString();
        ultimo = texto;
        reloj.avanzar(2000);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Lo mismo el indicador de turno, en una línea; la marca del avance rápido, en palabras.
    EXPECT_EQ(nombre(combate->pieza<TextoContorno>("indicadorTurno")), "Tu turno");
    EXPECT_EQ(nombre(combate->pieza<TextoContorno>("marcaRapido")),
              "Avance rápido, cuatro veces más deprisa");
    // Oculta, la marca nunca se anunció.
    ASSERT_FALSE(combate->pieza<TextoContorno>("marcaRapido")->isVisible());
    for (const Aviso& a : avisos())
        EXPECT_FALSE(a.objeto == combate->pieza<TextoContorno>("marcaRapido"))
            << a.nombre.toStdString();
    // Cada fila de estado dice de quién es: leídas las dos, no son iguales.
    EXPECT_EQ(nombre(combate->pieza<TextoContorno>("estadoJugador")),
              QStringLiteral("Estado de tu %1: sin efectos")
                  .arg(QString::fromStdString(jugador->nombre)));
    EXPECT_EQ(nombre(combate->pieza<TextoContorno>("estadoEnemigo")),
              QStringLiteral("Estado del rival %1: sin efectos")
                  .arg(QString::fromStdString(enemigo->nombre)));

    expectParadas({{"MOCHILA", Rol::Button}, {"LUCHA", Rol::Button}});

    // Cada menú: un diálogo con su título y un botón por ataque u objeto.
    std::vector<QString> ataques, objetos;
    for (const Ataque* a : jugador->ataques)
        ataques.push_back(QString::fromStdString(a->nombre));
    for (const Item* it : e.mochila)
        objetos.push_back(QString::fromStdString(it->nombre));
    const struct {
        QWidget* boton;
        QString titulo;
        std::vector<QString> opciones;
    } menus[] = {
        {combate->pieza<BotonAccion>("botonLucha"), "Selecciona un ataque: ", ataques},
        {combate->pieza<BotonAccion>("botonBolsa"), "Selecciona un item a utilizar: ", objetos}};
    for (const auto& m : menus) {
        pulsar(m.boton);
        MenuEmergente* menu = e.menuAbierto();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(rol(menu), Rol::Dialog);
        EXPECT_EQ(nombre(menu), m.titulo);
        // El foco entra por la primera opción; el ciclo empieza en la segunda.
        std::vector<Pieza> esperadas;
        for (std::size_t k = 1; k <= m.opciones.size(); ++k)
            esperadas.push_back({m.opciones[k % m.opciones.size()], Rol::Button});
        expectParadas(esperadas);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(e.menuAbierto(), nullptr);
    }
}

TEST_F(Accesibilidad, FinDelCombateBotonesResultadoYLaCriatura) {
    AzarSembrado azar(5);
    auto hada = crearCriaton(10, 7, azar);
    const struct {
        bool victoria;
        const char* resultado;
        const char* lema;
    } casos[] = {{true, "VICTORIA", "¡¡Subes de nivel!!"},
                 {false, "DERROTA", "Suerte para la próxima"}};
    for (const auto& c : casos) {
        auto* fin = abierta(flujo::abrirFin(&pila, hada, false, c.victoria, hada->nivel));
        expectParadas({{"Volver a Jugar", Rol::Button}, {"Menú Principal", Rol::Button}});
        EXPECT_EQ(rol(fin->pieza<QLabel>("resultado")), Rol::StaticText);
        EXPECT_EQ(nombre(fin->pieza<QLabel>("resultado")), c.resultado);
        EXPECT_EQ(rol(fin->pieza<TextoContorno>("lema")), Rol::StaticText);
        EXPECT_EQ(nombre(fin->pieza<TextoContorno>("lema")), c.lema);
        // La tarjeta de la criatura sólo muestra: agrupa sus líneas, que se leen una a una.
        QAccessibleInterface* t = interfaz(fin->pieza<Tarjeta>("tarjeta"));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->role(), Rol::Grouping);
        QStringList lineas;
        for (int k = 0; k < t->childCount(); ++k)
            if (t->child(k)->role() == Rol::StaticText)
                lineas << t->child(k)->text(QAccessible::Name);
        EXPECT_TRUE(lineas.contains("Nombre: " + QString::fromStdString(hada->nombre)))
            << lineas.join('|').toStdString();
        EXPECT_TRUE(lineas.contains("Tipo: " + QString::fromStdString(hada->tipo)));
        pila.desapilar();
    }
}

} // namespace
} // namespace criaton
