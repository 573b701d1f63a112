// Dos jugadores: la entrada del menú, las dos salas sobre conexiones de verdad en la interfaz
// de bucle (anfitrión e invitado en dos pilas de la misma prueba), la elección de cada lado a
// su nivel guardado, el puerto ocupado, el otro que se va y las opciones de la línea de
// órdenes.

#include "marco/barraTitulo.h"
#include "marco/componentes.h"
#include "marco/menuEmergente.h"
#include "marco/textoContorno.h"
#include "modelo/archivos.h"
#include "modelo/criatones.h"
#include "soporte/conPantallas.h"
#include "soporte/proxyLento.h"
#include "vista/finDeCombate.h"
#include "vista/interfazDeCombate.h"
#include "vista/opcionesRed.h"
#include "vista/sala.h"
#include "vista/seleccionarCriaton.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

namespace criaton {
namespace {

using DosJugadores = prueba::ConPantallas;

bool esperar(const std::function<bool()>& hecho, int ms = 5000) {
    QDeadlineTimer limite(ms);
    while (!hecho() && !limite.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return hecho();
}

QString texto(Pantalla* p, const char* nombre) {
    auto* l = p->pieza<QLabel>(nombre);
    return l ? l->text() : QString();
}

// Marca la criatura de `ranura` en la selección de arriba y pulsa "Continuar".
void elegir(PilaPantallas& pila, std::size_t ranura) {
    auto* sel = dynamic_cast<VentanaSeleccionarCriaton*>(pila.cima());
    ASSERT_TRUE(sel);
    const auto tarjetas = sel->piezas<Tarjeta>("tarjeta");
    ASSERT_GT(tarjetas.size(), ranura);
    QTest::mouseClick(tarjetas[ranura], Qt::LeftButton, {}, tarjetas[ranura]->rect().center());
    auto* continuar = sel->pieza<Tarjeta>("botonContinuar");
    QTest::mouseClick(continuar, Qt::LeftButton, {}, continuar->rect().center());
}

TEST_F(DosJugadores, ElMenuLlevaDosJugadoresTrasEstadisticasYPreguntaCrearOUnirse) {
    listo();
    auto* boton = menu->pieza<Tarjeta>("botonDosJugadores");
    ASSERT_TRUE(boton);
    auto* estadisticas = menu->pieza<Tarjeta>("botonEstadisticas");
    // En la fila de abajo, a la derecha de "Estadísticas", sin pisar "Reiniciar niveles".
    EXPECT_EQ(boton->y(), estadisticas->y());
    EXPECT_GT(boton->x(), estadisticas->x());
    EXPECT_LT(boton->geometry().right(), menu->pieza<Tarjeta>("botonReiniciar")->x());
    EXPECT_EQ(boton->accessibleName(), QStringLiteral("Dos jugadores"));
    // Con el teclado: el tabulador llega a él tras "Estadísticas", e Intro lo abre.
    estadisticas->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), boton);
    QTest::keyClick(boton, Qt::Key_Return);
    auto* dialogo = menu->estado().menuAbierto();
    ASSERT_TRUE(dialogo);
    ASSERT_EQ(dialogo->botones().size(), 2u);
    EXPECT_EQ(dialogo->botones()[0]->text(), QStringLiteral("Crear partida"));
    EXPECT_EQ(dialogo->botones()[1]->text(), QStringLiteral("Unirse"));
    pulsar(dialogo->botones()[1]);
    ASSERT_TRUE(esperar([&] { return dynamic_cast<VentanaSala*>(pila.cima()); }));
    auto* sala = static_cast<VentanaSala*>(pila.cima());
    EXPECT_EQ(sala->estado().rol, red::Rol::invitado);
    EXPECT_TRUE(sala->pieza<QLineEdit>("campoDireccion"));
    // Escape vuelve al menú.
    QTest::keyClick(sala, Qt::Key_Escape);
    ASSERT_TRUE(esperar([&] { return pila.cima() == menu; }));
}

TEST_F(DosJugadores, AnfitrionEInvitadoSeUnenYEligenCadaUnoASuNivel) {
    // Los niveles guardados de este equipo: los dos lados juegan con ellos en esta prueba.
    niveles[2] = 7;
    niveles[13] = 4;
    auto* anfitrion = flujo::abrirCrearPartida(&pila, false, 0, QStringLiteral("K7QX2M"));
    ASSERT_TRUE(anfitrion);
    auto* servidor = anfitrion->estado().partida->anfitrion();
    ASSERT_TRUE(servidor->escuchando());
    EXPECT_EQ(texto(anfitrion, "etiquetaCodigo"), QStringLiteral("Código: K7QX2M"));
    EXPECT_EQ(texto(anfitrion, "etiquetaPuerto"),
              QStringLiteral("Puerto: %1").arg(servidor->puerto()));

    PilaPantallas otra;
    flujo::fijarGuardados(otra, *guardados);
    otra.resize(1280, 720);
    otra.show();
    flujo::abrirMenu(&otra);
    auto* invitado =
        flujo::abrirUnirse(&otra, false, QStringLiteral("127.0.0.1:%1").arg(servidor->puerto()),
                           QStringLiteral("k7q-x2m"), false);
    // El invitado escribe y pulsa "Unirse".
    pulsar(invitado->pieza<Tarjeta>("botonUnirse"));
    ASSERT_TRUE(esperar([&] {
        return dynamic_cast<VentanaSeleccionarCriaton*>(pila.cima()) &&
               dynamic_cast<VentanaSeleccionarCriaton*>(otra.cima());
    }));
    // Contra otra persona no hay rival que elegir.
    EXPECT_TRUE(otra.cima()->pieza<Tarjeta>("botonRival")->isHidden());
    elegir(otra, 13);
    ASSERT_TRUE(esperar([&] { return otra.cima() == invitado; }));
    EXPECT_TRUE(texto(invitado, "etiquetaEstado").contains(QStringLiteral("Esperando")));
    elegir(pila, 2);
    // Los dos eligieron: el combate se abre en los dos lados.
    ASSERT_TRUE(esperar([&] {
        return dynamic_cast<InterfazDeCombate*>(pila.cima()) &&
               dynamic_cast<InterfazDeCombate*>(otra.cima());
    }));
    // Cada uno a su nivel, sin nivel de rival sorteado; la misma cabecera en los dos lados.
    const auto& cabecera = *anfitrion->estado().partida->cabecera();
    EXPECT_EQ(cabecera.jugador.especie, 2);
    EXPECT_EQ(cabecera.jugador.nivel, 7);
    EXPECT_EQ(cabecera.enemigo.especie, 13);
    EXPECT_EQ(cabecera.enemigo.nivel, 4);
    EXPECT_EQ(*invitado->estado().partida->cabecera(), cabecera);
}

// Anfitrión en la pila de la prueba e invitado en `otra` (los mismos guardados), unidos y con
// la criatura de cada uno elegida: el combate abierto en los dos lados.
class CombateDeDos : public DosJugadores {
  protected:
    void SetUp() override {
        DosJugadores::SetUp();
        niveles[kAnfitrion] = 7;
        niveles[kInvitado] = 6;
        anfitrion = flujo::abrirCrearPartida(&pila, false, 0, QStringLiteral("K7QX2M"));
        ASSERT_TRUE(anfitrion);
        flujo::fijarGuardados(otra, *guardados);
        otra.resize(1280, 720);
        otra.show();
        flujo::abrirMenu(&otra);
        std::uint16_t puerto = anfitrion->estado().partida->anfitrion()->puerto();
        if (retrasoMs() > 0) {
            // El invitado llega por un enlace lento.
            proxy = std::make_unique<prueba::ProxyLento>(puerto, retrasoMs());
            puerto = proxy->puerto();
        }
        invitado = flujo::abrirUnirse(&otra, false, QStringLiteral("127.0.0.1:%1").arg(puerto),
                                      QStringLiteral("K7QX2M"), true);
        ASSERT_TRUE(esperar([&] {
            return dynamic_cast<VentanaSeleccionarCriaton*>(pila.cima()) &&
                   dynamic_cast<VentanaSeleccionarCriaton*>(otra.cima());
        }));
        elegir(otra, kInvitado);
        elegir(pila, kAnfitrion);
        ASSERT_TRUE(esperar([&] {
            return dynamic_cast<InterfazDeCombate*>(pila.cima()) &&
                   dynamic_cast<InterfazDeCombate*>(otra.cima());
        }));
        combateA = static_cast<InterfazDeCombate*>(pila.cima());
        combateB = static_cast<InterfazDeCombate*>(otra.cima());
    }

    // Elige con los menús de verdad si a este lado le toca: LUCHA y su ataque `ataque`, o
    // MOCHILA y su primer objeto.
    void jugar(InterfazDeCombate* c, bool objeto, std::size_t ataque = 0) {
        auto& e = c->estado();
        if (e.controller->ocupado || e.menuAbierto() || (e.esperandoAlOtro && e.esperandoAlOtro()))
            return;
        if (objeto && e.mochila.empty()) objeto = false;
        pulsar(c->pieza<QWidget>(objeto ? "botonBolsa" : "botonLucha"));
        auto* menu = e.menuAbierto();
        ASSERT_TRUE(menu);
        pulsar(menu->botones()[objeto ? 0 : ataque]);
    }

    // Milisegundos de retraso en cada sentido entre el invitado y el anfitrión.
    virtual int retrasoMs() const { return 0; }

    // Los dos juegan hasta sus pantallas finales (ataques y, de vez en cuando, un objeto) y
    // las dos pantallas dijeron lo mismo: mensajes, registro y el nivel sólo del que ganó.
    void jugarHastaElFinYComparar() {
        int paso = 0;
        ASSERT_TRUE(correr(
            [&] {
                return dynamic_cast<VentanaFinDeCombate*>(pila.cima()) &&
                       dynamic_cast<VentanaFinDeCombate*>(otra.cima());
            },
            [&] {
                if (!combateA || !combateB) return;
                ++paso;
                jugar(combateA, paso % 7 == 3, 1);
                jugar(combateB, paso % 5 == 2, 1);
            }));
        ASSERT_TRUE(combateA && combateB);
        const auto& sa = *combateA->estado().sesion;
        const auto& sb = *combateB->estado().sesion;
        // Los mismos mensajes, en el mismo orden y en el mismo turno, en las dos pantallas.
        ASSERT_EQ(sa.mensajes().size(), sb.mensajes().size());
        for (std::size_t i = 0; i < sa.mensajes().size(); ++i) {
            EXPECT_EQ(sa.mensajes()[i].texto, sb.mensajes()[i].texto) << i;
            EXPECT_EQ(sa.mensajes()[i].turno, sb.mensajes()[i].turno) << i;
        }
        // El mismo registro: el del invitado se sabe visto desde el otro lado, y anota cada
        // elección cuando le llega, un poco después de su instante.
        auto ra = combateA->estado().controller->registro;
        auto rb = combateB->estado().controller->registro;
        EXPECT_EQ(ra.rival, Rival::persona);
        EXPECT_FALSE(ra.eleccionesRival.empty());
        EXPECT_TRUE(rb.vistoDesdeElEnemigo);
        rb.vistoDesdeElEnemigo = false;
        for (auto* r : {&ra, &rb})
            for (auto* es : {&r->elecciones, &r->eleccionesRival})
                for (auto& e : *es)
                    e.instanteMs = 0;
        EXPECT_EQ(ra, rb);
        // Uno gana y otro pierde; sube sólo la criatura del que ganó.
        const bool ganaAnfitrion = combateA->jugador->vida > 0;
        EXPECT_NE(ganaAnfitrion, combateB->jugador->vida > 0);
        EXPECT_EQ(niveles[kAnfitrion], ganaAnfitrion ? 8 : 7);
        EXPECT_EQ(niveles[kInvitado], ganaAnfitrion ? 6 : 7);
    }

    // Deja correr el reloj virtual y la red hasta `hecho`.
    bool correr(const std::function<bool()>& hecho, const std::function<void()>& cadaPaso = {}) {
        return esperar(
            [&] {
                if (cadaPaso) cadaPaso();
                reloj.avanzar(50);
                return hecho();
            },
            60000);
    }

    // Normal contra Agua: ninguno es muy eficaz contra el otro, el combate dura unos turnos.
    static constexpr std::size_t kAnfitrion = 4;
    static constexpr std::size_t kInvitado = 1;
    std::unique_ptr<prueba::ProxyLento> proxy;
    PilaPantallas otra;
    VentanaSala* anfitrion = nullptr;
    VentanaSala* invitado = nullptr;
    QPointer<InterfazDeCombate> combateA;
    QPointer<InterfazDeCombate> combateB;
};

TEST_F(CombateDeDos, CadaLadoVeSuCriaturaDelanteYElCombateAcabaIgualEnLosDos) {
    // Cada uno ve la suya en el sitio del jugador y elige entre sus ataques y su mochila.
    EXPECT_EQ(combateA->jugador->nombre, criatones[kAnfitrion]->nombre);
    EXPECT_EQ(combateB->jugador->nombre, criatones[kInvitado]->nombre);
    EXPECT_EQ(combateB->jugador.get(), combateB->estado().controller->enemigo.get());
    EXPECT_EQ(combateB->estado().mochila.size(), 3u);

    // Tras la presentación de las dos criaturas en los dos lados, el anfitrión elige primero:
    // su turno espera al del otro, y su pantalla lo dice.
    auto presentadas = [](InterfazDeCombate* c) {
        return c->estado().sesion->mensajes().size() >= 3;
    };
    ASSERT_TRUE(correr([&] { return presentadas(combateA) && presentadas(combateB); }));
    jugar(combateA, false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(combateA->estado().esperandoAlOtro());
    EXPECT_EQ(combateA->estado().controller->turno(), 0);
    EXPECT_TRUE(combateA->pieza<TextoContorno>("indicadorTurno")
                    ->texto()
                    .contains(QStringLiteral("otro jugador")));
    // El invitado usa un objeto en su primer turno; después los dos atacan.
    const std::size_t mochilaAntes = combateB->estado().mochila.size();
    jugar(combateB, true);
    ASSERT_TRUE(correr([&] { return combateB->estado().mochila.size() == mochilaAntes - 1; }));
    jugarHastaElFinYComparar();
}

// Con 300 ms de retraso en cada sentido, las dos pantallas siguen diciendo lo mismo.
class CombateDeDosLento : public CombateDeDos {
  protected:
    int retrasoMs() const override { return 300; }
};

TEST_F(CombateDeDosLento, ConTrescientosMsEnCadaSentidoLasDosPantallasVanAlPaso) {
    jugarHastaElFinYComparar();
}

TEST_F(CombateDeDos, SiElOtroSeVaAMitadElCombateAcabaSinCambiarNivelesYElAnfitrionEspera) {
    ASSERT_TRUE(correr([&] { return !combateA->estado().controller->ocupado; }));
    jugar(combateA, false);
    invitado->estado().partida->salir();
    ASSERT_TRUE(esperar([&] { return pila.cima() == anfitrion; }));
    EXPECT_TRUE(texto(anfitrion, "etiquetaEstado").contains(QStringLiteral("se fue")));
    EXPECT_TRUE(anfitrion->estado().partida->anfitrion()->escuchando());
    EXPECT_EQ(niveles[kAnfitrion], 7);
    EXPECT_EQ(niveles[kInvitado], 6);
    // Y la flecha del anfitrión cierra el puerto.
    const std::uint16_t puerto = anfitrion->estado().partida->anfitrion()->puerto();
    pulsar(anfitrion->pieza<BarraTitulo>("barra")->volver());
    ASSERT_TRUE(esperar([&] { return pila.cima() == menu; }));
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), puerto);
    EXPECT_FALSE(s.waitForConnected(1000));
}

TEST_F(CombateDeDos, UnObjetoQueNoEstaEnSuMochilaCortaElEnlaceEnLosDosLados) {
    ASSERT_TRUE(correr([&] { return combateA->estado().sesion->mensajes().size() >= 3; }));
    // Uno de los seis objetos del invitado que no está en su mochila.
    auto& e = combateB->estado();
    std::int64_t fuera = -1;
    for (std::size_t i = 0; i < e.objetosDisponibles.size() && fuera < 0; ++i)
        if (std::find(e.mochila.begin(), e.mochila.end(), e.objetosDisponibles[i].get()) ==
            e.mochila.end())
            fuera = static_cast<std::int64_t>(i);
    ASSERT_GE(fuera, 0);
    invitado->estado().partida->enlace()->enviar(
        red::eleccion({ClaseEleccion::objeto, fuera, 0, false, 0}));
    ASSERT_TRUE(esperar([&] { return pila.cima() == anfitrion && otra.cima() == invitado; }));
    EXPECT_TRUE(texto(anfitrion, "etiquetaEstado").contains(QStringLiteral("imposible")));
    EXPECT_TRUE(anfitrion->estado().partida->anfitrion()->escuchando());
    EXPECT_EQ(niveles[kAnfitrion], 7);
    EXPECT_EQ(niveles[kInvitado], 6);
}

TEST_F(DosJugadores, ConElPuertoOcupadoLoDiceYDejaProbarOtro) {
    QTcpServer otroPrograma;
    ASSERT_TRUE(otroPrograma.listen(QHostAddress::Any, 0));
    auto* sala = flujo::abrirCrearPartida(&pila, false, otroPrograma.serverPort(), {});
    ASSERT_TRUE(sala);
    EXPECT_TRUE(texto(sala, "etiquetaEstado").contains(QStringLiteral("en uso")));
    auto* campo = sala->pieza<QLineEdit>("campoPuerto");
    ASSERT_TRUE(campo);
    // Un puerto que no es un número, y luego uno libre.
    campo->setFocus();
    campo->selectAll();
    QTest::keyClicks(campo, QStringLiteral("abc"));
    QTest::keyClick(campo, Qt::Key_Return);
    EXPECT_TRUE(texto(sala, "etiquetaEstado").contains(QStringLiteral("1 a 65535")));
    QTcpServer libre;
    ASSERT_TRUE(libre.listen(QHostAddress::Any, 0));
    const quint16 puertoLibre = libre.serverPort();
    libre.close();
    campo->selectAll();
    QTest::keyClicks(campo, QString::number(puertoLibre));
    pulsar(sala->pieza<Tarjeta>("botonOtroPuerto"));
    EXPECT_TRUE(sala->estado().partida->anfitrion()->escuchando());
    EXPECT_EQ(sala->estado().partida->anfitrion()->puerto(), puertoLibre);
    EXPECT_FALSE(sala->pieza<QLineEdit>("campoPuerto"));
    EXPECT_TRUE(texto(sala, "etiquetaEstado").contains(QStringLiteral("Esperando")));
}

TEST_F(DosJugadores, UnInvitadoConOtroCodigoOSinAnfitrionLeeElMotivoYPuedeReintentar) {
    auto* anfitrion = flujo::abrirCrearPartida(&pila, false, 0, QStringLiteral("AAAAAA"));
    const auto puerto = anfitrion->estado().partida->anfitrion()->puerto();
    PilaPantallas otra;
    flujo::abrirMenu(&otra);
    auto* invitado = flujo::abrirUnirse(&otra, false, QStringLiteral("127.0.0.1:%1").arg(puerto),
                                        QStringLiteral("BBBBBB"), true);
    ASSERT_TRUE(esperar(
        [&] { return texto(invitado, "etiquetaEstado").contains(QStringLiteral("código")); }));
    EXPECT_TRUE(texto(anfitrion, "etiquetaEstado").contains(QStringLiteral("código equivocado")));
    // Con el bueno, entra.
    auto* campo = invitado->pieza<QLineEdit>("campoCodigo");
    campo->selectAll();
    QTest::keyClicks(campo, QStringLiteral("aaaaaa"));
    QTest::keyClick(campo, Qt::Key_Return);
    ASSERT_TRUE(esperar([&] { return dynamic_cast<VentanaSeleccionarCriaton*>(otra.cima()); }));
}

TEST(OpcionesRed, SeLeenLasDeAnfitrionYLasDeUnirseYLoQueNoSeEntiendeSeDice) {
    struct Caso {
        QStringList args;
        bool hay;
        bool anfitrion;
        QString unirse;
        QString codigo;
        std::optional<std::uint16_t> puerto;
        bool error;
    };
    const QString p = QStringLiteral("criaton");
    const Caso casos[] = {
        {{p}, false, false, {}, {}, {}, false},
        {{p, "--idioma", "en"}, false, false, {}, {}, {}, false},
        {{p, "--anfitrion"}, true, true, {}, {}, {}, false},
        {{p, "--anfitrion", "--puerto", "5000", "--codigo", "XY"},
         true,
         true,
         {},
         "XY",
         5000,
         false},
        {{p, "--anfitrion", "--puerto=70000"}, true, true, {}, {}, {}, true},
        {{p, "--unirse", "[::1]:41234", "--codigo", "K7"},
         true,
         false,
         "[::1]:41234",
         "K7",
         {},
         false},
        {{p, "--unirse=salon", "--codigo=K7"}, true, false, "salon", "K7", {}, false},
        {{p, "--unirse"}, true, false, {}, {}, {}, true},
        {{p, "--unirse", "mi casa"}, true, false, "mi casa", {}, {}, true},
        {{p, "--anfitrion", "--unirse", "salon"}, true, true, "salon", {}, {}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const auto o = leerOpcionesRed(c.args);
        ASSERT_EQ(o.has_value(), c.hay);
        if (!o) continue;
        EXPECT_EQ(o->anfitrion, c.anfitrion);
        EXPECT_EQ(o->unirse, c.unirse);
        EXPECT_EQ(o->codigo, c.codigo);
        if (!c.error) {
            EXPECT_EQ(o->puerto, c.puerto);
        }
        EXPECT_EQ(!o->error.isEmpty(), c.error);
    }
}

} // namespace
} // namespace criaton
