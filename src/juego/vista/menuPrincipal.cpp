#include "vista/menuPrincipal.h"

#include "controllador/guardados.h"
#include "marco/accesible.h"
#include "marco/componentes.h"
#include "marco/contenidoConFlechas.h"
#include "marco/menuEmergente.h"
#include "modelo/archivos.h"
#include "modelo/musica.h"
#include "vista/controlIdioma.h"
#include "vista/controlVolumen.h"
#include "vista/flujo.h"
#include "vista/idioma.h"
#ifdef CRIATON_CON_RED
#include "vista/ajustesRed.h"
#endif

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace criaton {

void PiezasMenu::nombrar() const {
    Pantalla::nombrarPieza(botonJugar, "botonJugar");
    Pantalla::nombrarPieza(botonMusica, "botonMusica");
    Pantalla::nombrarPieza(botonSalir, "botonSalir");
    Pantalla::nombrarPieza(botonReiniciar, "botonReiniciar");
    Pantalla::nombrarPieza(botonRepeticiones, "botonRepeticiones");
    Pantalla::nombrarPieza(botonEstadisticas, "botonEstadisticas");
    Pantalla::nombrarPieza(botonDosJugadores, "botonDosJugadores");
    Pantalla::nombrarPieza(controlVolumen, "controlVolumen");
    Pantalla::nombrarPieza(controlVolumenEfectos, "controlVolumenEfectos");
    Pantalla::nombrarPieza(controlIdioma, "controlIdioma");
}

namespace {
constexpr int kAnchoLista = 700;

// Pone `pieza` pegada a la derecha de `guia`, centrada en su alto, cada vez que `guia` se mueve
// o cambia de tamaño. Vive lo que viva `guia`.
class SeguirA : public QObject {
  public:
    SeguirA(QWidget* guia, QWidget* pieza) : QObject(guia), guia_(guia), pieza_(pieza) {
        guia_->installEventFilter(this);
        colocar();
    }

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto == guia_ && (evento->type() == QEvent::Move || evento->type() == QEvent::Resize))
            colocar();
        return false;
    }

  private:
    void colocar() {
        if (pieza_)
            pieza_->move(guia_->x() + guia_->width(),
                         guia_->y() + (guia_->height() - pieza_->height()) / 2);
    }

    QWidget* guia_;
    QPointer<QWidget> pieza_;
};

// Tarjeta del menú de `tamano` (sin la sombra) que hace `accion`; el lector de pantalla dice
// `nombre`. Sus `piezas` van en fila, centradas, a `hueco` una de otra y corridas `sangria` a
// la derecha.
Tarjeta* tarjetaMenu(QSize tamano, const QString& nombre, std::function<void()> accion, int hueco,
                     std::initializer_list<QWidget*> piezas, int sangria = 0) {
    auto* b = new Tarjeta;
    b->setFixedSize(Tarjeta::conSombra(tamano));
    b->fijarElevacion(15);
    b->fijarRadio(15);
    b->alPulsar(std::move(accion));
    b->setAccessibleName(nombre);
    auto* fila = new QHBoxLayout(b);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(hueco);
    fila->addStretch();
    if (sangria > 0) fila->addSpacing(sangria);
    for (QWidget* w : piezas)
        fila->addWidget(w);
    fila->addStretch();
    return b;
}

} // namespace

MenuPrincipalDinamico::MenuPrincipalDinamico(MenuPrincipal& pantalla) : pantalla_(pantalla) {}

ImagenAnimada* MenuPrincipalDinamico::imagenExcepcion(std::string_view ruta, Ajuste ajuste) {
    return new ImagenAnimada(ruta, ajuste);
}

Tarjeta* MenuPrincipalDinamico::crearBoton(const QString& nombreIcono, const QString& texto,
                                           const QColor& colorIcono, std::function<void()> accion) {
    auto* ic = icono(nombreIcono, 40, colorIcono);
    ic->setObjectName(QStringLiteral("icono"));
    return tarjetaMenu({300, 80}, texto, std::move(accion), 15, {ic, textoPixel(texto, 15, true)});
}

Tarjeta* MenuPrincipalDinamico::botonExtra(std::function<void()> accion) {
    return tarjetaMenu({230, 40}, tr("Reiniciar niveles"), std::move(accion), 0,
                       {textoPixel(tr("Reiniciar niveles"), 8, true)}, 15);
}

Tarjeta* MenuPrincipalDinamico::botonEsquina(const QString& nombreIcono, const QString& texto,
                                             const QColor& colorIcono,
                                             std::function<void()> accion) {
    return tarjetaMenu({200, 40}, texto, std::move(accion), 8,
                       {icono(nombreIcono, 20, colorIcono), textoPixel(texto, 8, true)});
}

void MenuPrincipalDinamico::construir() {
    auto& p = pantalla_;
    auto* fondo = imagenExcepcion("assets/Gifs/fondoPrincipal.gif", Ajuste::Cubrir);
    fondo->setParent(&p);
    fondo->setGeometry(0, 0, 1280, 720);

    // Lista centrada de hasta 700 de ancho, tan alta como su contenido.
    auto* lista = new QScrollArea(&p);
    lista->setFrameShape(QFrame::NoFrame);
    lista->setWidgetResizable(true);
    // Sólo desplaza: no es una parada del tabulador (sería una invisible).
    lista->setFocusPolicy(Qt::NoFocus);
    lista->setAttribute(Qt::WA_TranslucentBackground);
    lista->viewport()->setAutoFillBackground(false);
    auto* contenido = new ContenidoConFlechas([this](int tecla) { return moverFoco(tecla); });
    contenido->setAttribute(Qt::WA_TranslucentBackground);
    auto* col = new QVBoxLayout(contenido);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    auto* titulo = imagenExcepcion("assets/Imagenes/titulo.png");
    const QSize natural = titulo->sizeHint();
    const int altoTitulo =
        titulo->cargada() ? kAnchoLista * natural.height() / std::max(1, natural.width()) : 200;
    titulo->setFixedSize(kAnchoLista, altoTitulo);
    col->addWidget(titulo, 0, Qt::AlignHCenter);

    botonJugar = crearBoton(QStringLiteral("sports_baseball"), tr("Jugar"), colores_juego::rojo,
                            [this] { jugar(); });
    botonMusica = crearBoton(QStringLiteral("music_note"), tr("Música"), Qt::black,
                             [this] { alternarMusica(); });
    botonSalir =
        crearBoton(QStringLiteral("exit_to_app"), tr("Salir"), Qt::black, [this] { salir(); });
    col->addWidget(botonJugar, 0, Qt::AlignHCenter);
    // "Música" con el control del volumen a su derecha y un hueco igual a su izquierda: el
    // botón sigue centrado, en el mismo sitio que los otros dos.
    controlVolumen = new ControlVolumen;
    auto* filaMusica = new QHBoxLayout;
    filaMusica->setSpacing(0);
    filaMusica->addStretch();
    controlIdioma = new ControlIdioma;
    filaMusica->addWidget(controlIdioma, 0, Qt::AlignVCenter);
    filaMusica->addWidget(botonMusica);
    filaMusica->addWidget(controlVolumen, 0, Qt::AlignVCenter);
    filaMusica->addStretch();
    col->addLayout(filaMusica);
    col->addWidget(botonSalir, 0, Qt::AlignHCenter);
    iconoMusica = botonMusica->findChild<QLabel*>(QStringLiteral("icono"));
    // El volumen de los efectos, a la derecha de "Salir" y bajo el de la música. Fuera de la
    // columna: la fila de "Salir" queda como era y nada se corre; sigue al botón donde la
    // columna lo ponga.
    controlVolumenEfectos = new ControlVolumen(CanalVolumen::efectos, contenido);
    new SeguirA(botonSalir, controlVolumenEfectos);
    lista->setWidget(contenido);
    // setWidget enciende el relleno del contenido: Qt lo daría por opaco aunque no pinta nada
    // (es transparente), y entonces copiaría sus píxeles al desplazarlo, con el fondo animado
    // de debajo, y dejaría de repintar lo que hay detrás de él.
    contenido->setAutoFillBackground(false);
    const int alto = std::min(720, contenido->sizeHint().height());
    lista->setGeometry((1280 - kAnchoLista) / 2, (720 - alto) / 2, kAnchoLista, alto);

    botonReiniciar = botonExtra([this] { reiniciarNiveles(); });
    botonReiniciar->setParent(&p);
    // 20 desde la derecha y desde abajo, medidos desde el cuerpo de la tarjeta.
    const QSize t = botonReiniciar->size();
    botonReiniciar->move(1280 - 20 - t.width() + Tarjeta::kMargenLado,
                         720 - 20 - t.height() + Tarjeta::kMargenAbajo);

    QWidget::setTabOrder(botonJugar, controlIdioma);
    QWidget::setTabOrder(controlIdioma, botonMusica);
    QWidget::setTabOrder(botonMusica, botonSalir);
    QWidget::setTabOrder(botonSalir, botonReiniciar);

    // Abajo a la izquierda, a la altura de "Reiniciar niveles": nada de lo de antes se mueve.
    botonRepeticiones =
        botonEsquina(QStringLiteral("replay"), tr("Repeticiones"), colores_juego::rojo,
                     [this] { flujo::abrirRepeticiones(pantalla_.pila()); });
    botonEstadisticas =
        botonEsquina(QStringLiteral("leaderboard"), tr("Estadísticas"), colores_juego::azul,
                     [this] { flujo::abrirEstadisticas(pantalla_.pila()); });
#ifdef CRIATON_CON_RED
    botonDosJugadores = botonEsquina(QStringLiteral("group"), tr("Dos jugadores"),
                                     colores_juego::verde, [this] { dosJugadores(); });
#endif
    int x = 20 - Tarjeta::kMargenLado;
    for (Tarjeta* b : {botonRepeticiones, botonEstadisticas, botonDosJugadores}) {
        if (!b) continue;
        b->setParent(&p);
        b->move(x, 720 - 20 - b->height() + Tarjeta::kMargenAbajo);
        x += b->width();
    }
    QWidget::setTabOrder(botonReiniciar, botonRepeticiones);
    QWidget::setTabOrder(botonRepeticiones, botonEstadisticas);
    if (botonDosJugadores) QWidget::setTabOrder(botonEstadisticas, botonDosJugadores);
    redibujar();
    nombrar();
}

std::vector<Tarjeta*> MenuPrincipalDinamico::botones() const {
    std::vector<Tarjeta*> bs{botonJugar,     botonMusica,       botonSalir,
                             botonReiniciar, botonRepeticiones, botonEstadisticas};
    if (botonDosJugadores) bs.push_back(botonDosJugadores);
    return bs;
}

std::vector<QWidget*> MenuPrincipalDinamico::paradas() const {
    std::vector<QWidget*> ps{botonJugar,     controlIdioma,     botonMusica,      botonSalir,
                             botonReiniciar, botonRepeticiones, botonEstadisticas};
    if (botonDosJugadores) ps.push_back(botonDosJugadores);
    return ps;
}

bool MenuPrincipalDinamico::moverFoco(int tecla) {
    int paso = 0;
    if (tecla == Qt::Key_Up || tecla == Qt::Key_Left)
        paso = -1;
    else if (tecla == Qt::Key_Down || tecla == Qt::Key_Right)
        paso = 1;
    else
        return false;
    const auto bs = paradas();
    if (std::find(bs.begin(), bs.end(), nullptr) != bs.end()) return false;
    const auto it = std::find(bs.begin(), bs.end(), QApplication::focusWidget());
    // Sin ninguno enfocado, cualquier flecha entra por el primero; si no, sin salirse.
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(bs.size());
    const std::ptrdiff_t destino =
        it == bs.end() ? 0 : std::clamp<std::ptrdiff_t>((it - bs.begin()) + paso, 0, n - 1);
    bs[static_cast<std::size_t>(destino)]->setFocus(Qt::TabFocusReason);
    return true;
}

int MenuPrincipalDinamico::botonConFoco() const {
    const auto bs = paradas();
    const auto it = std::find(bs.begin(), bs.end(), QApplication::focusWidget());
    return it == bs.end() ? -1 : static_cast<int>(it - bs.begin());
}

void MenuPrincipalDinamico::enfocarBoton(int indice) {
    const auto bs = paradas();
    if (indice >= 0 && static_cast<std::size_t>(indice) < bs.size() &&
        bs[static_cast<std::size_t>(indice)])
        bs[static_cast<std::size_t>(indice)]->setFocus(Qt::OtherFocusReason);
    else
        pantalla_.setFocus(Qt::OtherFocusReason);
}

void MenuPrincipalDinamico::redibujar() {
    accesible::fijarMarcada(botonMusica, musicaActiva,
                            musicaActiva ? tr("Encendida") : tr("Apagada"));
    if (iconoMusica)
        iconoMusica->setText(musicaActiva ? QStringLiteral("music_note")
                                          : QStringLiteral("music_off"));
}

void MenuPrincipalDinamico::jugar() {
    flujo::abrirSeleccion(pantalla_.pila(), musicaActiva);
}

void MenuPrincipalDinamico::alternarMusica() {
    if (musicaActiva) {
        musicaActiva = false;
        Musica::instance().stop();
    } else {
        musicaActiva = true;
        Musica::instance().activarMusicaMenu();
    }
    redibujar();
}

void MenuPrincipalDinamico::salir() {
    // Termina con estado 0: el bucle de eventos acaba y main libera todo antes de salir.
    QCoreApplication::exit(0);
}

void MenuPrincipalDinamico::reiniciarNiveles() {
    flujo::guardados(pantalla_.pila()).archivoNiveles().reiniciarNiveles();
}

MenuEmergente* MenuPrincipalDinamico::menuAbierto() const {
    return menu_ && !menu_->cerrado() ? menu_.data() : nullptr;
}

void MenuPrincipalDinamico::dosJugadores() {
#ifdef CRIATON_CON_RED
    if (menuAbierto()) return;
    QPointer<QWidget> foco = QApplication::focusWidget();
    auto* menu = new MenuEmergente(
        tr("Dos jugadores"), {tr("Crear partida"), tr("Unirse")},
        [this](std::size_t i) {
            // Fuera de la señal del diálogo, que aún se está cerrando.
            QMetaObject::invokeMethod(
                &pantalla_,
                [this, i] {
                    if (i == 0)
                        flujo::abrirCrearPartida(pantalla_.pila(), musicaActiva, puertoRed(), {});
                    else
                        flujo::abrirUnirse(pantalla_.pila(), musicaActiva, {}, {}, false);
                },
                Qt::QueuedConnection);
        },
        &pantalla_);
    menu_ = menu;
    QObject::connect(menu, &MenuEmergente::alCerrar, &pantalla_, [this, menu, foco] {
        menu->deleteLater();
        if (menu_ == menu) menu_ = nullptr;
        if (foco && foco->isVisible()) foco->setFocus(Qt::PopupFocusReason);
    });
    menu->setGeometry(pantalla_.rect());
    menu->raise();
    menu->show();
    if (!menu->botones().empty()) menu->botones().front()->setFocus(Qt::OtherFocusReason);
#endif
}

MenuPrincipal::MenuPrincipal(QWidget* padre) : PantallaConEstado(padre) {
    // Al abrirse el foco queda en la pantalla: el primer Tab o la primera flecha van a "Jugar".
    estado_ = std::make_unique<MenuPrincipalDinamico>(*this);
    estado_->construir();
    idiomaConstruido_ = Idioma::instancia().codigo();
}

void MenuPrincipal::reconstruirVista() {
    PantallaConEstado::reconstruirVista();
    idiomaConstruido_ = Idioma::instancia().codigo();
}

void MenuPrincipal::changeEvent(QEvent* e) {
    // Cubierta, la vista ya está suelta y nacerá en el idioma nuevo al volver arriba.
    if (e->type() == QEvent::LanguageChange && estado_->botonJugar &&
        idiomaConstruido_ != Idioma::instancia().codigo()) {
        const int foco = estado_->botonConFoco();
        rehacer();
        estado_->enfocarBoton(foco);
    }
    Pantalla::changeEvent(e);
}

void MenuPrincipal::alCubrir() {
    focoPrevio_ = estado_->botonConFoco();
}

void MenuPrincipal::alDescubrir() {
    // Los botones se rehicieron: el foco vuelve al que lo tenía.
    estado_->enfocarBoton(focoPrevio_);
}

void MenuPrincipal::keyPressEvent(QKeyEvent* e) {
    // Con el foco en la pantalla o en "Reiniciar niveles" (fuera de la lista).
    if (estado_->moverFoco(e->key())) {
        e->accept();
        return;
    }
    Pantalla::keyPressEvent(e);
}

void MenuPrincipal::alInsertar() {
    if (estado_->musicaActiva) Musica::instance().activarMusicaMenu();
}

} // namespace criaton
