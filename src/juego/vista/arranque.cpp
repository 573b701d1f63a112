#include "vista/arranque.h"

#include "adaptadores/fuentesQt.h"
#include "adaptadores/recursosQt.h"
#include "adaptadores/reproductorSdl.h"
#include "marco/medicionQt.h"
#include "marco/paleta.h"
#include "marco/primerFotogramaQt.h"
#include "modelo/archivos.h"
#include "modelo/musica.h"
#include "vista/controlVolumen.h"
#include "vista/flujo.h"
#include "vista/volumen.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QStyleFactory>
#include <QThreadPool>
#include <QWindow>

#include <algorithm>
#include <exception>

namespace criaton {

void MyApp::construir(QApplication& app, PilaPantallas& ventana) const {
    // Qt reparte los rellenos altos entre hilos; con imágenes tan pequeñas como las nuestras el
    // ir y venir entre hilos cuesta más de lo que ahorra (medido: un tercio de la CPU de la
    // selección).
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    QApplication::setApplicationDisplayName(QString());
    if (auto* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(fusion);
    // Paleta derivada del rojo como color primario.
    QPalette p = app.palette();
    p.setColor(QPalette::Highlight, colores_juego::rojo);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, colores_juego::rojo);
    p.setColor(QPalette::Window, colores_juego::fondoTarjeta);
    p.setColor(QPalette::Button, colores_juego::fondoTarjeta);
    p.setColor(QPalette::ButtonText, colores_juego::rojo);
    p.setColor(QPalette::WindowText, colores_juego::textoOscuro);
    p.setColor(QPalette::Text, colores_juego::textoOscuro);
    app.setPalette(p);
    new IndicadorVolumen(ventana);
    flujo::abrirMenu(&ventana);
}

std::unique_ptr<PilaPantallas> crearVentana() {
    auto v = std::make_unique<PilaPantallas>();
    v->setWindowTitle(QStringLiteral("CRIATON"));
    v->setMinimumSize(1280, 720);
    v->setMaximumSize(1280, 720);
    v->setGeometry(100, 100, 800, 600);
    return v;
}

Juego::Juego(QApplication& app, double escalaReloj) : reloj_(escalaReloj) {
    QApplication::setApplicationName(QStringLiteral("criaton"));
    QApplication::setOrganizationName(QString());
    // SIGTERM, SIGINT y SIGHUP cierran como "Salir"; una que llegue durante el arranque
    // cierra en cuanto empieza el bucle de eventos.
    senales_ = std::make_unique<CierrePorSenales>();
    fijarRelojJuego(&reloj_);
    registrarFuentes();
    marcarFase("fuentes");
    // La música empieza cuando el menú ya se ve: cargar SDL y abrir el dispositivo de audio
    // no retrasa la primera imagen.
    Musica::fijarFabrica([this] {
        return std::make_unique<ReproductorSdl>(
            [](const std::string& recurso) {
                return rutaRecurso("assets/" + recurso).toStdString();
            },
            &primerFotograma_);
    });
    ventana_ = crearVentana();
    alPrimerFotograma(ventana_.get(), [this] {
        primerFotograma_.ocurrir();
        // Con el marco ya puesto por el gestor de ventanas se sabe de verdad si cabe.
        if (!escalada_ && !cabeEnEscritorio()) reducir();
        mando_.iniciar();
    });
    prepararNiveles(sistema_);
    prepararAjustes();
    marcarFase("niveles");
    MyApp{}.construir(app, *ventana_);
    marcarFase("menu");
    medirPrimerFotograma(ventana_.get());
    if (cabeEnEscritorio()) {
        colocarEnEscritorio();
        ventana_->show();
    } else {
        reducir();
    }
    marcarFase("show");
}

void Juego::prepararAjustes() {
    // Junto al archivo de niveles; sin carpeta para él, tampoco hay ajustes que guardar.
    if (!archivo.empty()) {
        ajustes_ =
            std::make_unique<AjustesQt>(QFileInfo(QString::fromStdString(archivo)).absolutePath() +
                                            QStringLiteral("/ajustes.ini"),
                                        [](std::string_view linea) { consola().escribir(linea); });
        if (auto paso = ajustes_->leerPasoVolumen(Musica::kPasosVolumen))
            Musica::instance().fijarPasoVolumen(*paso);
        Volumen::instancia().fijarAjustes(ajustes_.get());
    }
    atajos_ = std::make_unique<Atajos>([this] { alternarPantallaCompleta(); });
    qApp->installEventFilter(atajos_.get());
}

QMargins Juego::marco() const {
    const QWindow* w = escalada_ ? escalada_->windowHandle() : ventana_->windowHandle();
    if (w && w->handle()) return w->frameMargins();
    // Antes de tener ventana: en Windows, el marco que el sistema le daría a una se sabe sin
    // enseñarla. En X llega con el gestor de ventanas, tras mostrarla (y entonces se mira otra
    // vez); crear una ventana de sonda sólo retrasaría el arranque.
    if (QGuiApplication::platformName() != QLatin1String("windows")) return {};
    QWindow sonda;
    sonda.create();
    return sonda.frameMargins();
}

namespace {
// Sin escritorio de verdad (pruebas, capturas) no hay nada a lo que ajustarse.
bool sinEscritorio() {
    const QString plataforma = QGuiApplication::platformName();
    return plataforma == QLatin1String("offscreen") || plataforma == QLatin1String("minimal");
}
} // namespace

bool Juego::cabeEnEscritorio() const {
    if (sinEscritorio()) return true;
    const QScreen* pantalla = ventana_->screen();
    if (!pantalla) return true;
    const QRect escritorio = pantalla->availableGeometry();
    const QMargins m = marco();
    return ventana_->width() + m.left() + m.right() <= escritorio.width() &&
           ventana_->height() + m.top() + m.bottom() <= escritorio.height();
}

void Juego::colocarEnEscritorio() {
    // Cabe, pero en (100, 100) podría salirse por abajo o por la derecha: se arrima lo justo.
    const QScreen* pantalla = ventana_->screen();
    if (!pantalla || sinEscritorio()) return;
    const QRect e = pantalla->availableGeometry();
    const QMargins m = marco();
    // En coordenadas del área de dibujo (sin marco), como las pone crearVentana: mover la
    // ventana con move() colocaría el marco, y el dibujo bajaría lo que mide la barra de título.
    const QRect g = ventana_->geometry();
    const int x = std::clamp(g.x(), e.left() + m.left(),
                             std::max(e.left() + m.left(), e.right() + 1 - m.right() - g.width()));
    const int y = std::clamp(g.y(), e.top() + m.top(),
                             std::max(e.top() + m.top(), e.bottom() + 1 - m.bottom() - g.height()));
    if (x != g.x() || y != g.y()) ventana_->setGeometry(QRect(QPoint(x, y), g.size()));
}

void Juego::reducir() {
    if (!escalada_) escalada_ = std::make_unique<VentanaEscalada>(ventana_.get());
    const QScreen* pantalla = ventana_->screen() ? ventana_->screen() : qApp->primaryScreen();
    const QRect escritorio = pantalla->availableGeometry();
    const QMargins m = marco();
    const QSize hueco(escritorio.width() - m.left() - m.right(),
                      escritorio.height() - m.top() - m.bottom());
    const double f = VentanaEscalada::factorPara(ventana_->size(), hueco, false);
    const QSize tamano(static_cast<int>(ventana_->width() * f),
                       static_cast<int>(ventana_->height() * f));
    escalada_->setFixedSize(tamano);
    // Al salir de pantalla completa Qt devuelve la geometría de antes, y con otro marco (la
    // ventana era redimensionable): se pone después la buena.
    if (escalada_->isFullScreen()) escalada_->showNormal();
    // En coordenadas del área de dibujo, como en colocarEnEscritorio: el marco queda en la
    // esquina del escritorio.
    escalada_->setGeometry(QRect(escritorio.topLeft() + QPoint(m.left(), m.top()), tamano));
    escalada_->show();
    escalada_->activateWindow();
}

void Juego::alternarPantallaCompleta() {
    if (escalada_ && escalada_->isFullScreen()) {
        if (!cabeEnEscritorio()) {
            reducir();
            return;
        }
        // Vuelve a ser la ventana de siempre, sin escalar.
        QWidget* pila = escalada_->soltar();
        escalada_.reset();
        colocarEnEscritorio();
        pila->show();
        pila->activateWindow();
        return;
    }
    if (!escalada_) escalada_ = std::make_unique<VentanaEscalada>(ventana_.get());
    escalada_->setMinimumSize(0, 0);
    escalada_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // La pantalla entera también sin gestor de ventanas (que es quien atiende la petición).
    const QScreen* pantalla = ventana_->screen() ? ventana_->screen() : qApp->primaryScreen();
    escalada_->setGeometry(pantalla->geometry());
    escalada_->showFullScreen();
    escalada_->activateWindow();
}

Juego::~Juego() {
    atajos_.reset();
    escalada_.reset(); // suelta la pila antes de destruirla
    Volumen::instancia().fijarAjustes(nullptr);
    senales_.reset();
    ventana_.reset();
    // La música (y con ella SDL) se cierra antes que el reloj en el que espera.
    Musica::reiniciar();
    Musica::fijarFabrica(nullptr);
    fijarRelojJuego(nullptr);
    fijarSistemaArchivos(nullptr);
}

void prepararNiveles(SistemaArchivos& sistema) {
    fijarSistemaArchivos(&sistema);
    try {
        crearArchivo().ejecutarSincrona();
    } catch (const std::exception& e) {
        consola().escribir(std::string("No se pudo preparar el archivo de niveles (") + e.what() +
                           "); los niveles de esta partida no se guardarán.");
        niveles.assign(kRanuras, 1);
        return;
    }
    leerArchivo().ejecutarSincrona();
}

} // namespace criaton
