/*
 * Runs the combat screen: it builds the widgets, feeds them from the fight's state and turns the
 * player's clicks into choices for the controller. `preparar` does the one-time setup and
 * `trasPrimerFrame` starts the session. From then on the narration calls `fijarMensaje` and
 * `redibujar`, which queue a single `refrescar` that copies the model into the pieces and lays
 * them out again. The pieces can be released and rebuilt while the session, controller and bag
 * live on, so whatever must survive is kept outside the widgets. A replay uses the same path with
 * its choices disabled.
 */
#include "vista/interfazDeCombate.h"

#include "adaptadores/fuentesQt.h"
#include "adaptadores/relojQt.h"
#include "marco/barraTitulo.h"
#include "marco/componentes.h"
#include "marco/focoTeclado.h"
#include "marco/paleta.h"
#include "marco/textoContorno.h"
#include "modelo/estado.h"
#include "modelo/musica.h"
#include "vista/controlVolumen.h"
#include "vista/flujo.h"
#include "vista/golpesVisibles.h"
#include "vista/idioma.h"
#include "vista/nombres.h"
#include "vista/panelInfo.h"
#include "vista/panelMando.h"
#include "vista/rivalElegido.h"
#include "vista/teclasCombate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace criaton {

// Called at the end of `construir`, so a rebuilt screen gets the same names again.
void PiezasCombate::nombrar() const {
    Pantalla::nombrarPieza(fondo, "fondo");
    Pantalla::nombrarPieza(imagenEnemigo, "imagenEnemigo");
    Pantalla::nombrarPieza(panelEnemigo, "panelEnemigo");
    Pantalla::nombrarPieza(imagenJugador, "imagenJugador");
    Pantalla::nombrarPieza(panelJugador, "panelJugador");
    Pantalla::nombrarPieza(estadoJugador, "estadoJugador");
    Pantalla::nombrarPieza(estadoEnemigo, "estadoEnemigo");
    Pantalla::nombrarPieza(indicadorTurno, "indicadorTurno");
    Pantalla::nombrarPieza(panelMando, "panelMando");
    Pantalla::nombrarPieza(lineaMensaje, "lineaMensaje");
    Pantalla::nombrarPieza(botonLucha, "botonLucha");
    Pantalla::nombrarPieza(botonBolsa, "botonBolsa");
    Pantalla::nombrarPieza(botonRegistro, "botonRegistro");
    Pantalla::nombrarPieza(marcaRapido, "marcaRapido");
    Pantalla::nombrarPieza(marcaRival, "marcaRival");
    Pantalla::nombrarPieza(marcaRepeticion, "marcaRepeticion");
    Pantalla::nombrarPieza(botonSalirRepeticion, "botonSalirRepeticion");
}

namespace {

// Distancias de cada capa a los bordes de la pantalla.
constexpr int kAltoMando = 180;
// Stroke width of the outlined texts. `anchoAvisoTurno` also uses it to reserve room for the
// stroke, so both must change together.
constexpr int kContorno = 6;
// Hueco mínimo entre un panel de vida y el aviso de turno.
constexpr int kHuecoAviso = 16;

} // namespace

// --- Estado de la pantalla -------------------------------------------------------------------

InterfazDeCombateDinamica::InterfazDeCombateDinamica(InterfazDeCombate& pantalla,
                                                     MontajeCombate montaje)
    : sesion((fijarTextos(Idioma::instancia().textos()),
              std::make_unique<SesionCombate>(std::move(montaje), relojJuego(), *this,
                                              textoInicial()))),
      controller(&sesion->controller()),
      vistoDesdeElEnemigo(sesion->controller().registro.vistoDesdeElEnemigo),
      enVivo(sesion->enVivo()),
      objetosDisponibles(vistoDesdeElEnemigo ? sesion->objetosRival() : sesion->objetos()),
      mochila(vistoDesdeElEnemigo ? sesion->mochilaRival() : sesion->mochila()),
      mensaje(sesion->mensajes().front().texto), pantalla_(pantalla), menus_(pantalla) {
    // Both callbacks capture `this`, and the session is owned by this object; the destructor stops
    // it before the rest is torn down.
    sesion->alCerrar = [this](const FinDeSesion& fin) { mostrarFin(fin); };
    sesion->alAcabarRepeticion = [this] {
        // Se queda el último mensaje; Escape o la cruz salen.
        repeticionAcabada = true;
        // The flag alone changes nothing on screen: the refresh is what swaps the turn notice for
        // the end text.
        redibujar();
    };
}

InterfazDeCombateDinamica::~InterfazDeCombateDinamica() {
    // Las secuencias del controlador apuntan a esta narración y a los golpes: se van antes.
    acompanante.reset();
    sesion->parar();
    // Last of the three, because `controller->oyente` still holds its raw pointer: the session
    // must have stopped before the listener goes away.
    golpes.reset();
}

// One-time part of the setup: a second call throws. Rebuilding the widgets goes through
// `rehacerPiezas`, which leaves the maximum life, the listener and the music alone.
void InterfazDeCombateDinamica::preparar() {
    if (preparado_) throw std::logic_error("la pantalla de combate ya estaba preparada");
    preparado_ = true;
    auto& p = pantalla_;
    // The life each creature enters with becomes the full length of its bar. Taken again in
    // mid-fight, a creature at 30 of 100 would show a full bar of 30.
    vidaMaximaJugador = p.jugador->vida;
    vidaMaximaEnemigo = p.enemigo->vida;
    // The function reads `imagenJugador` and `imagenEnemigo` each time it is called instead of
    // keeping the pointers, so it finds the new images after the pieces are rebuilt.
    golpes = std::make_unique<GolpesVisibles>(
        sesion->reloj(), *p.jugador, [this](bool j) { return j ? imagenJugador : imagenEnemigo; });
    // Connected before `trasPrimerFrame` starts the session, so the first events already have a
    // listener.
    controller->oyente = golpes.get();
    if (p.musicaActiva) {
        Musica::instance().stop();
        Musica::instance().musicaBatalla();
    }
    construir();
    refrescar();
}

void InterfazDeCombateDinamica::trasPrimerFrame() {
    // Con el foco en "LUCHA", Intro ya abre los ataques sin tocar el ratón.
    if (botonLucha && !QApplication::focusWidget()) botonLucha->setFocus(Qt::OtherFocusReason);
    sesion->empezar();
}

void InterfazDeCombateDinamica::salirDeRepeticion() {
    flujo::volver(pantalla_.pila());
}

ImagenAnimada* InterfazDeCombateDinamica::imagenExcepcion(std::string_view ruta, Ajuste ajuste) {
    return new ImagenAnimada(ruta, ajuste);
}

BotonAccion* InterfazDeCombateDinamica::botonBatalla(std::function<void()> accion) {
    // The button is also the context of the connection, so the action goes away with it.
    auto* b = new BotonAccion(QStringLiteral("flash_on"), tr("LUCHA"), colores_juego::rojo);
    QObject::connect(b, &QAbstractButton::clicked, b, [accion = std::move(accion)] { accion(); });
    return b;
}

BotonAccion* InterfazDeCombateDinamica::botonMochila(std::function<void()> accion) {
    auto* b =
        new BotonAccion(QStringLiteral("backpack"), tr("MOCHILA"), colores_juego::naranjaMochila);
    QObject::connect(b, &QAbstractButton::clicked, b, [accion = std::move(accion)] { accion(); });
    return b;
}

// Used for the first build and for each rebuild, so it may rely only on state that outlives the
// widgets, such as the creatures, `mensaje` and the clock. It leaves the state rows and the turn
// notice without text: `refrescar` has to follow.
void InterfazDeCombateDinamica::construir() {
    auto& p = pantalla_;
    const auto& jugador = *p.jugador;
    const auto& enemigo = *p.enemigo;

    // Capas de abajo arriba: cada hermano nuevo queda encima de los anteriores.
    fondo = imagenExcepcion("assets/Gifs/fondoBatalla.gif", Ajuste::Cubrir);
    fondo->setParent(&p);
    imagenEnemigo = imagenExcepcion(enemigo.gifFrente, Ajuste::Contener);
    imagenEnemigo->setParent(&p);
    panelEnemigo =
        new PanelInfo(nombreMostrado(enemigo), enemigo.nivel, enemigo.vida, vidaMaximaEnemigo, &p);
    imagenJugador = imagenExcepcion(jugador.gifEspalda, Ajuste::Contener);
    imagenJugador->setParent(&p);
    panelJugador =
        new PanelInfo(nombreMostrado(jugador), jugador.nivel, jugador.vida, vidaMaximaJugador, &p);

    const QFont fuenteEstado = fuentePixel(18, true);
    estadoJugador = new TextoContorno(fuenteEstado, kContorno, Qt::AlignLeft, &p);
    estadoEnemigo = new TextoContorno(fuenteEstado, kContorno, Qt::AlignLeft, &p);
    indicadorTurno = new TextoContorno(fuentePixel(32, true), kContorno, Qt::AlignHCenter, &p);

    panelMando = new PanelMando(&p);
    auto* col = new QVBoxLayout(panelMando);
    col->setContentsMargins(20, 20, 20, 20);
    col->setSpacing(20);
    lineaMensaje =
        textoPixel(QString::fromStdString(mensaje), 18, true, colores_juego::textoOscuro);
    lineaMensaje->setWordWrap(true);
    lineaMensaje->setAlignment(Qt::AlignCenter);
    // Ignoring the label's own width lets a long message wrap inside the panel instead of pushing
    // it wider; vertically it takes the room the buttons leave.
    lineaMensaje->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    col->addWidget(lineaMensaje, 1);

    // Los dos botones repartidos a partes iguales: el mismo hueco a cada lado de cada uno.
    auto* fila = new QHBoxLayout;
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(0);
    botonLucha = botonBatalla([this] { mostrarMenuAtaques(*sesion); });
    botonBolsa = botonMochila([this] { mostrarMenuMochila(); });
    fila->addStretch(1);
    fila->addWidget(botonLucha);
    fila->addStretch(1);
    fila->addWidget(botonBolsa);
    fila->addStretch(1);
    col->addLayout(fila);
    // Ajuste fino: el cuerpo del botón queda a 20 del borde de abajo, sin contar su sombra.
    col->setContentsMargins(20, 20, 20, 20 - BotonAccion::kSombraAbajo);
    QWidget::setTabOrder(botonLucha, botonBolsa);

    // Fuera del reparto de los dos botones: abajo a la derecha, sin moverlos.
    botonRegistro =
        new BotonIcono(QStringLiteral("history"), 28, colores_juego::textoOscuro, panelMando);
    botonRegistro->setAccessibleName(tr("Registro del combate"));
    botonRegistro->setToolTip(tr("Registro del combate (L)"));
    QObject::connect(botonRegistro, &QAbstractButton::clicked, botonRegistro,
                     [this] { mostrarRegistro(); });
    // Con el teclado se abre con L: el tabulador y las flechas siguen yendo de "LUCHA" a
    // "MOCHILA" y vuelta.
    botonRegistro->setFocusPolicy(Qt::NoFocus);

    marcaRapido = new TextoContorno(fuentePixel(20, true), kContorno, Qt::AlignHCenter, &p);
    // Read from the clock, so a screen rebuilt during fast forward shows the mark again.
    marcaRapido->setVisible(avanceRapido());
    IndicadorVolumen::noTapar(marcaRapido); // las barras del volumen bajan si se ve
    // Un lector diría los signos uno a uno: en palabras. Oculta, no se anuncia.
    marcaRapido->fijarTramos({{QStringLiteral("» ×4"), colores_juego::rojo}},
                             tr("Avance rápido, cuatro veces más deprisa"));
    // Contra qué rival se juega, siempre a la vista.
    marcaRival = new TextoContorno(fuentePixel(14, true), kContorno, Qt::AlignHCenter, &p);
    const QString rival = tr("Rival: %1").arg(RivalElegido::nombre(controller->registro.rival));
    // Negro sobre su contorno blanco, como el estado de cada criatura: se lee sobre el cielo.
    marcaRival->fijarTramos({{rival, Qt::black}}, rival);
    // Needs `panelMando` and the two buttons already made, and must come before `colocar`, which
    // places the mark if there is one.
    if (esRepeticion()) construirMarcaRepeticion();
    // Goes after all the pieces are created: it checks only `fondo` and then uses the others
    // without testing them.
    colocar();
    nombrar();
}

void InterfazDeCombateDinamica::construirMarcaRepeticion() {
    // Las elecciones vienen del registro: los dos botones se ven apagados, en su sitio, y no
    // abren nada.
    botonLucha->setEnabled(false);
    botonBolsa->setEnabled(false);
    marcaRepeticion = new QWidget(panelMando);
    auto* fila = new QHBoxLayout(marcaRepeticion);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(6);
    botonSalirRepeticion =
        new BotonIcono(QStringLiteral("close"), 28, colores_juego::textoOscuro, marcaRepeticion);
    botonSalirRepeticion->setAccessibleName(tr("Salir de la repetición"));
    botonSalirRepeticion->setToolTip(tr("Salir de la repetición (Escape)"));
    QObject::connect(botonSalirRepeticion, &QAbstractButton::clicked, botonSalirRepeticion,
                     [this] { salirDeRepeticion(); });
    fila->addWidget(botonSalirRepeticion);
    auto* icono = criaton::icono(QStringLiteral("replay"), 24, colores_juego::rojo);
    fila->addWidget(icono);
    auto* texto = textoPixel(tr("Repetición"), 12, true, colores_juego::rojo);
    texto->setObjectName(QStringLiteral("textoRepeticion"));
    fila->addWidget(texto);
    marcaRepeticion->setAccessibleName(tr("Repetición de un combate guardado"));
    // No layout of `panelMando` holds this mark, so its size is fixed here by hand; `colocar` only
    // moves it.
    marcaRepeticion->resize(marcaRepeticion->sizeHint());
}

void InterfazDeCombateDinamica::colocar() {
    // `fondo` stands for the whole set of pieces: a resize can arrive before `preparar` has built
    // them.
    if (!fondo) return;
    const int an = pantalla_.width();
    const int al = pantalla_.height();
    fondo->setGeometry(0, 0, an, al);
    // The image is 250 wide and stops 250 short of the right edge: in a window 1280 wide it starts
    // at 780.
    imagenEnemigo->setGeometry(an - 250 - 250, 120, 250, 250);
    // Los paneles quedan a los lados del aviso de turno en sus dos textos: los números largos
    // se abrevian antes que pisarlo.
    const int anchoPanel = (an - anchoAvisoTurno()) / 2 - 80 - kHuecoAviso;
    panelEnemigo->fijarAnchoMaximo(anchoPanel);
    panelJugador->fijarAnchoMaximo(anchoPanel);
    // Resized after the maximum width is set, and before the move, because the right-hand position
    // depends on the final width.
    panelEnemigo->resize(panelEnemigo->sizeHint());
    panelEnemigo->move(an - 80 - panelEnemigo->width(), 40);
    imagenJugador->setGeometry(250, al - 55 - 350, 350, 350);
    panelJugador->resize(panelJugador->sizeHint());
    panelJugador->move(80, 40);
    // Los textos con contorno: la caja del texto en su sitio, el trazo sobresale.
    for (auto* t : {estadoJugador, estadoEnemigo, indicadorTurno})
        t->resize(t->sizeHint());
    // The outlined texts share one font outline, so the margin of one serves for the three.
    // Subtracting it puts the letters at 80, not the stroke.
    const int m = estadoJugador->margen();
    estadoJugador->move(80 - m, 110 - m);
    // Mirror of the line above: the margin is added so that the letters end 80 from the right edge
    // and the stroke goes past it.
    estadoEnemigo->move(an - 80 - estadoEnemigo->width() + m, 110 - m);
    // Takes the full width of the screen and lets the centred alignment place the text, so a
    // change of wording does not need a new position.
    indicadorTurno->setGeometry(0, 80 - m, an, indicadorTurno->height());
    // Bajo el estado del rival, alineada a su derecha: lejos del aviso de turno, que ocupa una
    // o dos líneas en el centro.
    marcaRival->resize(marcaRival->sizeHint());
    const int mr = marcaRival->margen();
    // The two margins cancel the strokes of both texts, leaving 8 pixels between the letter boxes
    // themselves.
    marcaRival->move(an - 80 - marcaRival->width() + mr,
                     estadoEnemigo->y() + estadoEnemigo->height() - m + 8 - mr);
    panelMando->setGeometry(0, al - kAltoMando, an, kAltoMando);
    // Coordinates inside `panelMando`, its parent, not the screen: a button 40 high lands at 180 -
    // 20 - 40 = 120.
    botonRegistro->move(an - 20 - botonRegistro->width(),
                        kAltoMando - 20 - botonRegistro->height());
    if (marcaRepeticion) marcaRepeticion->move(20, kAltoMando - 20 - marcaRepeticion->height());
    marcaRapido->resize(marcaRapido->sizeHint());
    marcaRapido->move((an - marcaRapido->width()) / 2, 24 - marcaRapido->margen());
    menus_.colocar();
}

// Measures the widest line among the texts the notice can show, not just the current one, so the
// life panels keep their limit when the turn changes. The waiting text counts only when
// `esperandoAlOtro` is set.
int InterfazDeCombateDinamica::anchoAvisoTurno() const {
    const QFontMetrics fm(fuentePixel(32, true));
    QStringList textos{textoTurno(false), textoTurno(true)};
    if (esperandoAlOtro) textos << textoEsperandoAlOtro();
    int ancho = 0;
    for (const QString& t : textos)
        for (const QString& l : t.split(QLatin1Char('\n')))
            ancho = std::max(ancho, fm.horizontalAdvance(l));
    // Half the stroke on each side, rounded up: with 6 it is 3 per side, 6 in all; a stroke of 5
    // would also give 3.
    return ancho + 2 * ((kContorno + 1) / 2);
}

// Copies the state of the fight into the widgets and ends in `colocar`, since new texts and
// numbers change the sizes the layout depends on. Does nothing while there are no pieces.
void InterfazDeCombateDinamica::refrescar() {
    if (!fondo) return;
    const auto& j = *pantalla_.jugador;
    const auto& e = *pantalla_.enemigo;
    panelJugador->fijar(nombreMostrado(j), j.nivel, j.vida, vidaMaximaJugador);
    panelEnemigo->fijar(nombreMostrado(e), e.nivel, e.vida, vidaMaximaEnemigo);
    // Un lector oye de quién es cada estado: las dos filas dirían lo mismo.
    auto filaEstado = [](TextoContorno* fila, const Criaton& c, const QString& nombre) {
        auto [palabra, color] = palabraEstado(c);
        // `arg` with both values replaces them in a single pass: a creature name containing "%2"
        // would not be filled in by the second one.
        fila->fijarTramos({{tr("Estado: "), Qt::black}, {palabra, color}},
                          nombre.arg(nombreMostrado(c), palabra));
    };
    filaEstado(estadoJugador, j, tr("Estado de tu %1: %2"));
    filaEstado(estadoEnemigo, e, tr("Estado del rival %1: %2"));
    // In order of priority: the end of a replay, then waiting for the other player, then the usual
    // turn text. Waiting shows only with the controller idle; while it is busy the notice says an
    // attack is awaited. The function is checked for being set before it is called.
    indicadorTurno->fijarTramos({{repeticionAcabada ? tr("Fin de la\nbatalla")
                                  : !controller->ocupado && esperandoAlOtro && esperandoAlOtro()
                                      ? textoEsperandoAlOtro()
                                      : textoTurno(controller->ocupado),
                                  colores_juego::rojo}});
    const QString texto = QString::fromStdString(mensaje);
    if (lineaMensaje->text() != texto) lineaMensaje->setText(texto);
    colocar();
}

// Joins requests into one: five changes before control returns to the event loop cause a single
// refresh. Callers must therefore not expect the widgets to be up to date on return.
void InterfazDeCombateDinamica::redibujar() {
    if (redibujoPendiente_) return;
    redibujoPendiente_ = true;
    QMetaObject::invokeMethod(
        &pantalla_,
        [this] {
            // Cleared before refreshing, so a request made during the refresh queues another
            // instead of being lost.
            redibujoPendiente_ = false;
            refrescar();
        },
        Qt::QueuedConnection);
}

void InterfazDeCombateDinamica::redibujar(const char*) {
    redibujar();
}

void InterfazDeCombateDinamica::fijarMensaje(std::string texto, const char*) {
    // Copied before `texto` is moved into the session below. `mensaje` also feeds the line when
    // the screen is rebuilt.
    mensaje = texto;
    const auto& anotado = sesion->anotar(std::move(texto));
    // If the log is open, the new line joins it at once; otherwise it will be read from the
    // session when the log is opened.
    if (lista_) lista_->anadir(QString::fromStdString(lineaAnotada(anotado)));
    redibujar();
}

// --- Registro y avance rápido ------------------------------------------------------------------

void InterfazDeCombateDinamica::mostrarRegistro() {
    auto* menu = new MenuEmergente(tr("Registro del combate"), {}, {}, &pantalla_);
    auto* lista = new ListaMensajes;
    lista->setAccessibleName(tr("Mensajes del combate"));
    for (const auto& m : sesion->mensajes())
        lista->addItem(QString::fromStdString(lineaAnotada(m)));
    // The rival comes from the fight's record, as in the mark on the screen, so both name the same
    // one.
    auto* rival = textoPixel(tr("Rival: %1").arg(RivalElegido::nombre(controller->registro.rival)),
                             12, true, colores_juego::textoOscuro);
    rival->setObjectName(QStringLiteral("rivalRegistro"));
    menu->anadirContenido(rival);
    menu->anadirContenido(lista);
    // Kept so that `fijarMensaje` can add lines while the log is open and `alternarRegistro` can
    // tell that it is.
    lista_ = lista;
    menus_.abrir(menu);
    // Goes after opening, so that the log starts at its newest message.
    lista->scrollToBottom();
    lista->setFocus(Qt::OtherFocusReason);
}

void InterfazDeCombateDinamica::alternarRegistro() {
    // The same action opens and closes: with the log in view it only closes it.
    if (lista_ && menuAbierto()) {
        menus_.cerrar();
        return;
    }
    if (fondo) mostrarRegistro();
}

QListWidget* InterfazDeCombateDinamica::listaRegistro() const {
    return lista_;
}

bool InterfazDeCombateDinamica::avanceRapido() const {
    // The clock's factor is the single source of truth; there is no separate flag that could
    // disagree with it.
    return sesion->reloj().factor() > 1;
}

void InterfazDeCombateDinamica::fijarAvanceRapido(bool activo) {
    if (avanceRapido() == activo) return;
    const int factor = activo ? kFactorRapido : 1;
    // The clock changes even when there are no pieces; only the panels and the mark depend on
    // them.
    sesion->reloj().fijarFactor(factor);
    if (!fondo) return;
    panelJugador->fijarRapidez(factor);
    panelEnemigo->fijarRapidez(factor);
    marcaRapido->setVisible(activo);
}

std::pair<QString, QColor> InterfazDeCombateDinamica::palabraEstado(const Criaton& c) {
    const Estado e = estadoDe(c);
    // The qualified call reaches the engine's function, which this member of the same name would
    // otherwise hide. The word is then passed through `estadoMostrado` for display.
    const QString palabra = estadoMostrado(criaton::palabraEstado(e, kSinEstado));
    switch (e) {
    case Estado::dormido:
        return {palabra, colores_juego::gris};
    case Estado::congelado:
        return {palabra, colores_juego::azulClaro};
    case Estado::quemado:
        return {palabra, colores_juego::naranjaIntenso};
    case Estado::envenenado:
        return {palabra, colores_juego::morado};
    case Estado::paralizado:
        return {palabra, colores_juego::ambar};
    case Estado::ninguno:
        break;
    }
    return {palabra, Qt::black};
}

// The line break matters: `anchoAvisoTurno` measures line by line, and a wider line leaves less
// room for the life panels.
QString InterfazDeCombateDinamica::textoTurno(bool ocupado) {
    return ocupado ? tr("Esperando\nataque") : tr("Tu turno");
}

QString InterfazDeCombateDinamica::textoEsperandoAlOtro() {
    return tr("Esperando al\notro jugador");
}

// --- Menús -----------------------------------------------------------------------------------

void InterfazDeCombateDinamica::mostrarMenuAtaques(NavegacionCombate& navegacion) {
    // In a replay the choices come from the record, so the menu does not open by any route, not
    // just through the disabled button.
    if (esRepeticion()) return;
    // Copia de los movimientos: los botones no cambian mientras el menú esté abierto.
    std::vector<const Ataque*> ataques = pantalla_.jugador->ataques;
    std::vector<QString> nombres;
    for (const Ataque* a : ataques)
        nombres.push_back(nombreMostrado(*a));
    auto* menu = new MenuEmergente(
        tr("Selecciona un ataque: "), nombres,
        [this, &navegacion](std::size_t i) {
            // When `alElegirAtaque` is set it takes the choice in place of the controller, and
            // receives just the index. `navegacion` is held by reference, so it must outlive the
            // menu; the button passes the session.
            if (alElegirAtaque)
                alElegirAtaque(i);
            else
                controller->elegirAtaque(i, navegacion);
            redibujar();
        },
        &pantalla_);
    menus_.abrir(menu);
}

void InterfazDeCombateDinamica::mostrarMenuMochila() {
    if (esRepeticion()) return;
    // A copy, captured by the menu as well: the index of each button keeps pointing to the same
    // object even if the bag changes while the menu is open.
    std::vector<Item*> entradas = mochila;
    std::vector<QString> nombres;
    for (const Item* it : entradas)
        nombres.push_back(nombreMostrado(*it));
    auto* menu = new MenuEmergente(
        tr("Selecciona un item a utilizar: "), nombres,
        [this, entradas](std::size_t i) {
            // Sale de la mochila aunque el controlador ignore su uso a mitad de un turno.
            if (alElegirObjeto)
                alElegirObjeto(*entradas[i]);
            else
                controller->elegirObjeto(mochila, *entradas[i], *sesion);
            redibujar();
        },
        &pantalla_);
    menus_.abrir(menu);
}

void InterfazDeCombateDinamica::mostrarFin(const FinDeSesion& fin) {
    // Runs before the end screen is opened, so whoever listens hears of the result first.
    if (alAcabar) alAcabar(fin);
    flujo::abrirFin(pantalla_.pila(), fin.jugador, fin.musicaActiva, fin.victoria, fin.nivelAntes);
}

// --- Pantalla ----------------------------------------------------------------------------------

InterfazDeCombate::InterfazDeCombate(MontajeCombate montaje, QWidget* padre)
    : Pantalla(padre), jugador(propia(montaje)), enemigo(ajena(montaje)),
      musicaActiva(montaje.musicaActiva),
      estado_(std::make_unique<InterfazDeCombateDinamica>(*this, std::move(montaje))),
      teclas_(std::make_unique<TeclasCombate>(*this)) {}

// Defined where `TeclasCombate` is a complete type, which `std::unique_ptr` needs in order to
// destroy it.
InterfazDeCombate::~InterfazDeCombate() = default;

// The creature seen from behind, on the near side. A replay recorded from the enemy's seat swaps
// the two, so that `preparado.enemigo` takes this place. The constructor calls it before moving
// `montaje` into the session's state.
std::shared_ptr<Criaton> InterfazDeCombate::propia(const MontajeCombate& m) {
    const bool alReves = m.repetido && m.repetido->vistoDesdeElEnemigo;
    return alReves ? m.preparado.enemigo : m.preparado.jugador;
}

std::shared_ptr<Criaton> InterfazDeCombate::ajena(const MontajeCombate& m) {
    // Must be the same test as in `propia`: if they differed, one creature would appear on both
    // sides.
    const bool alReves = m.repetido && m.repetido->vistoDesdeElEnemigo;
    return alReves ? m.preparado.jugador : m.preparado.enemigo;
}

void InterfazDeCombate::alInsertar() {
    estado_->preparar();
}

void InterfazDeCombate::trasPrimerFrame() {
    estado_->trasPrimerFrame();
}

void InterfazDeCombate::resizeEvent(QResizeEvent*) {
    // Harmless before the pieces exist, since `colocar` then returns at once.
    estado_->colocar();
}

void InterfazDeCombate::showEvent(QShowEvent*) {
    // The keys follow visibility: they are attended to while the screen is shown and released when
    // it is hidden.
    teclas_->activar();
}

void InterfazDeCombate::hideEvent(QHideEvent*) {
    teclas_->desactivar();
}

// The repeatable half of `preparar`: new widgets filled from the living state, without restarting
// the fight or the music.
void InterfazDeCombateDinamica::rehacerPiezas() {
    construir();
    refrescar();
    // The new images know nothing of an effect in progress; this puts the current offsets, tints
    // and particles on them.
    if (golpes) golpes->aplicar();
}

void InterfazDeCombate::liberarVista() {
    // El fin del combate la cubre para siempre: sólo queda su estado (controlador y mochila).
    estado_->cerrarMenu();
    // Named as `PiezasCombate` so that it deals with the widget part of the state alone.
    soltarVista<PiezasCombate>(*estado_);
}

void InterfazDeCombate::reconstruirVista() {
    // Counterpart of `liberarVista`: the session was kept, so the screen returns with the current
    // life, states and message.
    estado_->rehacerPiezas();
}

} // namespace criaton
