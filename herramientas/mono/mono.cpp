// Prueba del mono: arranca el juego igual que main (con las pausas acortadas por el reloj del
// juego y el azar sembrado) y durante T segundos le lanza movimientos del ratón, clics y teclas
// al azar, unos cientos por segundo. Nunca pulsa "Salir".
//
//   criaton-mono [--segundos T] [--escala E] [--semilla S] [--eventos N] [--cache-temporal]
//                [--traza] [--comparar-cada N] [--repintado CARPETA]
//
// El ratón va a la ventana, como el de un jugador: Qt decide quién recibe cada movimiento y
// cada clic, y con ello el estado de "encima" y el foco. Cada N eventos (25 por omisión; 0 no
// compara) lo que la ventana muestra tras sus repintados parciales se compara con un pintado
// completo y nuevo del mismo estado; si difieren, las tres imágenes (mostrada, nueva y la
// diferencia) quedan en CARPETA (./mono-repintado por omisión) y el mono falla.
//
// Mide la latencia del bucle de eventos con un latido cada 50 ms. Falla (estado 1) si el
// bucle se quedó parado más de 2 s, si una pantalla se queda sin nada que pulsar durante 20 s
// de juego (2 s de reloj como poco), si un turno no acaba en 20 s o si el juego termina por su
// cuenta. Al final imprime una línea con las cuentas. Con --cache-temporal los niveles se
// guardan en una carpeta temporal; con --traza se anota en stderr cada cambio de pantalla.

#include "comun/ordenes.h"
#include "plataforma/azar.h"
#include "marco/medicionQt.h"
#include "marco/repintadoQt.h"
#include "vista/arranque.h"
#include "marco/barraTitulo.h"
#include "marco/componentes.h"
#include "vista/finDeCombate.h"
#include "vista/interfazDeCombate.h"
#include "vista/menuPrincipal.h"

#include <QAbstractButton>
#include <QCommandLineParser>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace criaton;

struct Opciones {
    double segundos = 60;
    double escala = 0.01;
    unsigned semilla = 1;
    int eventosPorSegundo = 300;
    bool cacheTemporal = false;
    bool traza = false;
    // Bucle de eventos parado más de esto: fallo. En CI, con la máquina compartida, se da más
    // margen; la media hora con sanitizadores usa el valor por omisión.
    std::int64_t atascoMs = 2000;
    int compararCada = 25;
    QString carpetaRepintado = QStringLiteral("mono-repintado");
};

constexpr int kLatidoMs = 50;
constexpr std::int64_t kAtascoFatalMs = 30000; // bucle parado del todo: se corta aquí
constexpr std::int64_t kTurnoMs = 20000;       // turno sin acabar
// Pantalla sin nada que pulsar: 20 s de juego, y nunca menos de 2 s de reloj (sanitizadores).
constexpr double kSinSalidaJuegoMs = 20000;
constexpr std::int64_t kSinSalidaMinimoMs = 2000;

std::int64_t ahoraMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// QTest avisa de cada clic que nadie acepta: al pulsar zonas muertas es lo normal.
QtMessageHandler manejadorPrevio = nullptr;
std::atomic<int> avisosQt{0};
void filtrarMensajes(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
    if (texto.contains(QLatin1String("not accepted by receiving widget"))) return;
    if (tipo != QtDebugMsg && tipo != QtInfoMsg) ++avisosQt;
    if (manejadorPrevio) manejadorPrevio(tipo, contexto, texto);
    else std::fprintf(stderr, "%s\n", qPrintable(texto));
}

// Vigía en otro hilo: si el latido no llega en 2 s lo dice; si no llega en 30 s, corta.
class Vigia {
public:
    explicit Vigia(std::int64_t atascoMs) : atascoMs_(atascoMs), hilo_([this] { vigilar(); }) {}
    ~Vigia() {
        {
            std::lock_guard l(m_);
            fin_ = true;
        }
        cv_.notify_all();
        hilo_.join();
    }
    void latido() { ultimo_.store(ahoraMs()); }
    int atascos() const { return atascos_.load(); }

private:
    void vigilar() {
        std::unique_lock l(m_);
        bool avisado = false;
        while (!cv_.wait_for(l, std::chrono::milliseconds(100), [this] { return fin_; })) {
            const std::int64_t parado = ahoraMs() - ultimo_.load();
            if (parado > kAtascoFatalMs) {
                std::fprintf(stderr, "mono: el bucle de eventos lleva %lld ms parado; se corta\n",
                             static_cast<long long>(parado));
                std::fflush(stderr);
                _exit(1);
            }
            if (parado > atascoMs_ && !avisado) {
                avisado = true;
                ++atascos_;
                std::fprintf(stderr, "mono: el bucle de eventos lleva más de %lld ms parado\n",
                             static_cast<long long>(atascoMs_));
            } else if (parado <= atascoMs_) {
                avisado = false;
            }
        }
    }

    const std::int64_t atascoMs_;
    std::atomic<std::int64_t> ultimo_{ahoraMs()};
    std::atomic<int> atascos_{0};
    std::mutex m_;
    std::condition_variable cv_;
    bool fin_ = false;
    std::thread hilo_;
};

// ¿Acepta clics o foco? (botones, tarjetas activas, la flecha de volver, la rejilla…)
bool pulsable(const QWidget* w) {
    return (w->focusPolicy() & Qt::ClickFocus) || qobject_cast<const QAbstractButton*>(w);
}

class Mono : public QObject {
public:
    Mono(PilaPantallas& pila, Opciones o) : pila_(pila), o_(o), azar_(o.semilla) {
        latido_.setTimerType(Qt::PreciseTimer);
        latido_.setInterval(kLatidoMs);
        connect(&latido_, &QTimer::timeout, this, [this] { latir(); });
        inyector_.setTimerType(Qt::PreciseTimer);
        inyector_.setInterval(4);
        connect(&inyector_, &QTimer::timeout, this, [this] { inyectar(); });
        revision_.setInterval(250);
        connect(&revision_, &QTimer::timeout, this, [this] { revisar(); });
        conexion_ = connect(&pila_, &PilaPantallas::cambioCima, this,
                            [this](Pantalla* nueva) { cambioCima(nueva); });
        profundidad_ = pila_.profundidad();
        profundidadMax_ = profundidad_;
    }

    void empezar() {
        total_.start();
        desdeLatido_.start();
        vigia_->latido();
        sinSalidaDesde_ = turnoDesde_ = ahoraMs();
        latido_.start();
        inyector_.start();
        revision_.start();
    }

    // Detiene los temporizadores y el vigía (tras el bucle de eventos).
    void parar() {
        latido_.stop();
        inyector_.stop();
        revision_.stop();
        disconnect(conexion_);
        if (!terminadoAqui_) segundos_ = static_cast<double>(total_.elapsed()) / 1000.0;
        atascos_ = vigia_ ? vigia_->atascos() : atascos_;
        vigia_.reset();
    }

    // Estado final del proceso; imprime antes la línea de cuentas.
    int informe(int estadoBucle) {
        if (!terminadoAqui_) {
            std::fprintf(stderr, "mono: el juego terminó por su cuenta (estado %d)\n",
                         estadoBucle);
            fallo_ = true;
        }
        if (latenciaMax_ > o_.atascoMs || atascos_ > 0) fallo_ = true;
        std::printf("mono: segundos=%.1f eventos=%lld clics=%lld rafagas=%lld teclas=%lld "
                    "salir_evitado=%lld apiladas=%lld desapiladas=%lld combates=%lld "
                    "profundidad_max=%d latencia_max_ms=%lld sin_salida_max_ms=%lld "
                    "turno_max_ms=%lld atascos=%d avisos_qt=%d comparaciones=%lld "
                    "repintados_mal=%lld comparar_ms=%.1f rss_mb=%.1f resultado=%s\n",
                    segundos_, eventos_, clics_, rafagas_, teclas_, salirEvitado_, apiladas_,
                    desapiladas_, combates_, profundidadMax_,
                    static_cast<long long>(latenciaMax_), static_cast<long long>(sinSalidaMax_),
                    static_cast<long long>(turnoMax_), atascos_, avisosQt.load(),
                    comparaciones_, repintadosMal_,
                    static_cast<double>(compararNs_) / 1e6,
                    static_cast<double>(memoriaResidenteKb()) / 1024.0,
                    fallo_ ? "FALLO" : "bien");
        std::fflush(stdout);
        return fallo_ ? 1 : 0;
    }

private:
    using Cuenta = long long;

    int al(int n) { return static_cast<int>(azar_() % static_cast<unsigned>(n)); }

    void latir() {
        const std::int64_t pasado = desdeLatido_.restart();
        latenciaMax_ = std::max(latenciaMax_, pasado - kLatidoMs);
        if (vigia_) vigia_->latido();
    }

    void cambioCima(Pantalla* nueva) {
        const int d = pila_.profundidad();
        if (d > profundidad_) apiladas_ += d - profundidad_;
        else desapiladas_ += profundidad_ - d;
        if (d > profundidad_ && qobject_cast<VentanaFinDeCombate*>(nueva)) ++combates_;
        if (o_.traza)
            std::fprintf(stderr, "mono: %.2f s cima=%s profundidad=%d eventos=%lld\n",
                         static_cast<double>(total_.elapsed()) / 1000.0,
                         nueva ? nueva->metaObject()->className() : "-", d, eventos_);
        profundidad_ = d;
        profundidadMax_ = std::max(profundidadMax_, d);
    }

    void terminar(bool fallo, const char* motivo) {
        if (terminadoAqui_) return;
        if (motivo) std::fprintf(stderr, "mono: %s\n", motivo);
        fallo_ = fallo_ || fallo;
        terminadoAqui_ = true;
        segundos_ = static_cast<double>(total_.elapsed()) / 1000.0;
        inyector_.stop();
        QCoreApplication::exit(fallo_ ? 1 : 0);
    }

    // Cada 250 ms: tiempo agotado, pantalla sin salida, turno que no acaba.
    void revisar() {
        if (terminadoAqui_) return;
        if (static_cast<double>(total_.elapsed()) >= o_.segundos * 1000.0) {
            terminar(false, nullptr);
            return;
        }
        const std::int64_t ahora = ahoraMs();
        Pantalla* cima = pila_.cima();
        if (!cima) {
            terminar(true, "la pila de pantallas se quedó vacía");
            return;
        }
        if (!candidatos().empty()) sinSalidaDesde_ = ahora;
        auto* combate = qobject_cast<InterfazDeCombate*>(cima);
        if (!combate || !combate->estado().controller || !combate->estado().controller->ocupado)
            turnoDesde_ = ahora;
        sinSalidaMax_ = std::max(sinSalidaMax_, ahora - sinSalidaDesde_);
        turnoMax_ = std::max(turnoMax_, ahora - turnoDesde_);
        const auto sinSalida = std::max(kSinSalidaMinimoMs,
                                        static_cast<std::int64_t>(kSinSalidaJuegoMs * o_.escala));
        if (ahora - sinSalidaDesde_ > sinSalida) {
            std::fprintf(stderr, "mono: la pantalla %s lleva %lld ms sin nada que pulsar\n",
                         cima->metaObject()->className(),
                         static_cast<long long>(ahora - sinSalidaDesde_));
            terminar(true, nullptr);
        } else if (ahora - turnoDesde_ > kTurnoMs) {
            std::fprintf(stderr, "mono: un turno de combate lleva %lld ms sin acabar\n",
                         static_cast<long long>(ahora - turnoDesde_));
            terminar(true, nullptr);
        }
    }

    void inyectar() {
        if (terminadoAqui_) return;
        const auto debidos = static_cast<Cuenta>(static_cast<double>(total_.elapsed()) *
                                                 o_.eventosPorSegundo / 1000.0);
        // Como mucho unos pocos por vuelta: el juego tiene que poder atender lo suyo.
        for (int i = 0; i < 8 && eventos_ < debidos && !terminadoAqui_; ++i) {
            ++eventos_;
            const int tipo = al(10);
            if (al(150) == 0) rafaga();
            else if (tipo < 5) clic();
            else if (tipo < 6) mover();
            else if (tipo < 7) rueda();
            else tecla();
            if (o_.compararCada > 0 && eventos_ % o_.compararCada == 0) comparar();
        }
    }

    // Lo que muestra la ventana frente a un pintado nuevo del mismo estado.
    void comparar() {
        if (terminadoAqui_ || !pila_.isVisible() || !pila_.cima()) return;
        QElapsedTimer t;
        t.start();
        const ComparacionPintado c = compararPintado(pila_);
        compararNs_ += t.nsecsElapsed();
        ++comparaciones_;
        if (c.coincide()) return;
        ++repintadosMal_;
        const QString nombre = QStringLiteral("evento-%1").arg(eventos_);
        const bool guardado = c.guardar(o_.carpetaRepintado, nombre);
        std::fprintf(stderr, "mono: la ventana no muestra lo que pinta %s tras %lld eventos: %s (%s)\n",
                     pila_.cima()->metaObject()->className(), eventos_, qPrintable(c.resumen()),
                     guardado ? qPrintable(o_.carpetaRepintado + "/" + nombre + "-*.png")
                              : "no se pudieron guardar las imágenes");
        terminar(true, nullptr);
    }

    // Widgets visibles y activos de la pantalla de arriba que aceptan clics o foco.
    std::vector<QWidget*> candidatos() const {
        std::vector<QWidget*> r;
        Pantalla* cima = pila_.cima();
        if (!cima) return r;
        const QRect ventana = pila_.rect();
        for (QWidget* w : cima->findChildren<QWidget*>()) {
            if (!w->isVisible() || !w->isEnabled() || !pulsable(w)) continue;
            const QPoint centro = w->mapTo(&pila_, w->rect().center());
            if (ventana.contains(centro)) r.push_back(w);
        }
        return r;
    }

    // ¿Está el punto (global) sobre "Salir" del menú principal?
    bool sobreSalir(QPoint global) const {
        auto* menu = qobject_cast<MenuPrincipal*>(pila_.cima());
        if (!menu || !menu->pieza<Tarjeta>("botonSalir")) return false;
        QWidget* b = menu->pieza<Tarjeta>("botonSalir");
        return QRect(b->mapToGlobal(QPoint(0, 0)), b->size()).contains(global);
    }

    bool focoEnSalir() const {
        auto* menu = qobject_cast<MenuPrincipal*>(pila_.cima());
        QWidget* f = QApplication::focusWidget();
        if (!menu || !menu->pieza<Tarjeta>("botonSalir") || !f) return false;
        return f == menu->pieza<Tarjeta>("botonSalir") || menu->pieza<Tarjeta>("botonSalir")->isAncestorOf(f);
    }

    // Un punto de la ventana: la mitad de las veces el centro de algo pulsable.
    QPoint punto() {
        if (al(2) == 0) {
            const auto c = candidatos();
            if (!c.empty()) {
                QWidget* w = c[static_cast<std::size_t>(al(static_cast<int>(c.size())))];
                return w->mapTo(&pila_, w->rect().center());
            }
        }
        // Nunca (0, 0): QTest lo toma por "el centro".
        return QPoint(1 + al(pila_.width() - 1), 1 + al(pila_.height() - 1));
    }

    void mover() {
        QTest::mouseMove(pila_.windowHandle(), punto());
    }

    // Una muesca de la rueda al widget bajo el puntero, como la del sistema (espontánea: Qt la
    // pasa hacia arriba hasta quien desplaza).
    void rueda() {
        const QPoint p = punto();
        QTest::mouseMove(pila_.windowHandle(), p);
        QWidget* destino = pila_.childAt(p);
        if (!destino) destino = &pila_;
        QWheelEvent e(destino->mapFrom(&pila_, p), pila_.mapToGlobal(p), QPoint(),
                      QPoint(0, al(2) ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&e);
        qApp->notify(destino, &e); // sendEvent le quitaría lo de espontánea
    }

    void clic() {
        const QPoint local = punto();
        if (sobreSalir(pila_.mapToGlobal(local))) {
            ++salirEvitado_;
            return;
        }
        ++clics_;
        QWindow* ventana = pila_.windowHandle();
        QTest::mouseMove(ventana, local);
        if (al(20) == 0) QTest::mouseDClick(ventana, Qt::LeftButton, {}, local);
        else QTest::mouseClick(ventana, Qt::LeftButton, {}, local);
    }

    // Una ráfaga: decenas de clics en el mismo punto en un solo lote, sin volver al bucle de
    // eventos entre uno y otro (un ratón que rebota, un mando de turbo, un niño).
    void rafaga() {
        const QPoint local = punto();
        if (sobreSalir(pila_.mapToGlobal(local))) {
            ++salirEvitado_;
            return;
        }
        ++rafagas_;
        QWindow* ventana = pila_.windowHandle();
        QTest::mouseMove(ventana, local);
        const int n = 20 + al(101);
        for (int i = 0; i < n; ++i) {
            ++clics_;
            QTest::mouseClick(ventana, Qt::LeftButton, {}, local);
        }
    }

    void tecla() {
        static const Qt::Key teclas[] = {
            Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_Left,   Qt::Key_Right, Qt::Key_Up,
            Qt::Key_Down,  Qt::Key_Return,  Qt::Key_Enter,  Qt::Key_Space, Qt::Key_Escape,
            Qt::Key_1,     Qt::Key_2,       Qt::Key_3,      Qt::Key_4,     Qt::Key_Tab,
        };
        QWindow* destino = pila_.windowHandle();
        if (al(5) == 0) {
            ++teclas_;
            QTest::keyClick(destino, static_cast<char>('a' + al(26)));
            return;
        }
        const Qt::Key k = teclas[al(static_cast<int>(std::size(teclas)))];
        const bool activa = k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space;
        if (activa && focoEnSalir()) {
            ++salirEvitado_;
            return;
        }
        ++teclas_;
        QTest::keyClick(destino, k, k == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    }

    PilaPantallas& pila_;
    Opciones o_;
    std::mt19937 azar_;
    std::optional<Vigia> vigia_{std::in_place, o_.atascoMs};
    QTimer latido_;
    QTimer inyector_;
    QTimer revision_;
    QMetaObject::Connection conexion_;
    QElapsedTimer total_;
    QElapsedTimer desdeLatido_;
    std::int64_t sinSalidaDesde_ = 0;
    std::int64_t sinSalidaMax_ = 0;
    std::int64_t turnoMax_ = 0;
    std::int64_t turnoDesde_ = 0;

    Cuenta eventos_ = 0, clics_ = 0, rafagas_ = 0, teclas_ = 0, salirEvitado_ = 0;
    Cuenta apiladas_ = 0, desapiladas_ = 0, combates_ = 0;
    Cuenta comparaciones_ = 0, repintadosMal_ = 0;
    std::int64_t compararNs_ = 0;
    int profundidad_ = 0, profundidadMax_ = 0;
    std::int64_t latenciaMax_ = 0;
    int atascos_ = 0;
    double segundos_ = 0;
    bool terminadoAqui_ = false;
    bool fallo_ = false;
};

} // namespace

int main(int argc, char** argv) {
    Opciones o;
    {
        QCommandLineParser parser;
        parser.setApplicationDescription(
            QStringLiteral("Clics, ruedas y teclas al azar sobre el juego real."));
        const criaton::herramientas::OpcionesLargas opcion(parser);
        const auto segundos = opcion("segundos", "T", "Segundos de mono (60).");
        const auto escala = opcion("escala", "E", "Escala de las pausas del juego (0.01).");
        const auto semilla = opcion("semilla", "S", "Semilla del azar (1).");
        const auto eventos = opcion("eventos", "N", "Eventos por segundo (300).");
        const auto cacheTemporal =
            opcion("cache-temporal", nullptr, "Niveles en una carpeta temporal.");
        const auto traza = opcion("traza", nullptr, "Cada cambio de pantalla, en errores.");
        const auto atasco = opcion("atasco-ms", "MS", "Bucle de eventos parado: fallo (2000).");
        const auto compararCada =
            opcion("comparar-cada", "N", "Compara el repintado cada N eventos; 0 no (25).");
        const auto repintado =
            opcion("repintado", "CARPETA", "Donde quedan las imágenes de un repintado mal.");
        criaton::herramientas::leerOrdenes(parser, argc, argv);
        if (parser.isSet(segundos)) o.segundos = parser.value(segundos).toDouble();
        if (parser.isSet(escala)) o.escala = parser.value(escala).toDouble();
        if (parser.isSet(semilla)) o.semilla = parser.value(semilla).toUInt();
        if (parser.isSet(eventos)) o.eventosPorSegundo = std::max(1, parser.value(eventos).toInt());
        o.cacheTemporal = parser.isSet(cacheTemporal);
        o.traza = parser.isSet(traza);
        if (parser.isSet(atasco)) o.atascoMs = std::max(100, parser.value(atasco).toInt());
        if (parser.isSet(compararCada))
            o.compararCada = std::max(0, parser.value(compararCada).toInt());
        if (parser.isSet(repintado)) o.carpetaRepintado = parser.value(repintado);
    }
    // La carpeta temporal vive más que la aplicación y se borra al final.
    std::optional<QTemporaryDir> cache;
    if (o.cacheTemporal) {
        cache.emplace();
        if (!cache->isValid()) {
            std::fprintf(stderr, "no se pudo crear la carpeta temporal\n");
            return 2;
        }
        qputenv("XDG_CACHE_HOME", cache->path().toLocal8Bit());
    }
    manejadorPrevio = qInstallMessageHandler(filtrarMensajes);

    // El mismo arranque que main, con las pausas acortadas y el azar del juego sembrado.
    QApplication app(argc, argv);
    auto motor = std::make_shared<std::mt19937_64>(o.semilla);
    fijarFabricaAzar([motor](std::uint64_t, std::uint64_t) {
        return std::make_unique<AzarSembrado>((*motor)());
    });
    auto juego = std::make_unique<Juego>(app, o.escala);
    auto* ventana = &juego->ventana();
    ventana->activateWindow();

    Mono mono(*ventana, o);
    mono.empezar();
    const int estado = QApplication::exec();
    mono.parar();

    juego.reset();
    fijarFabricaAzar(nullptr);
    return mono.informe(estado);
}
