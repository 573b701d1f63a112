#include "vista/interfazDeCombate.h"

#include "adaptadores/fuentesQt.h"
#include "adaptadores/relojQt.h"
#include "marco/barraDesplazamiento.h"
#include "marco/barraTitulo.h"
#include "marco/componentes.h"
#include "marco/focoTeclado.h"
#include "marco/paleta.h"
#include "marco/teclasMantenidas.h"
#include "marco/textoContorno.h"
#include "modelo/efectosSonoros.h"
#include "modelo/estado.h"
#include "modelo/musica.h"
#include "modelo/pociones.h"
#include "vista/flujo.h"
#include "vista/golpesVisibles.h"
#include "vista/historialCombates.h"
#include "vista/idioma.h"
#include "vista/nombres.h"
#include "vista/panelInfo.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <stdexcept>

namespace criaton {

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
    Pantalla::nombrarPieza(marcaRepeticion, "marcaRepeticion");
    Pantalla::nombrarPieza(botonSalirRepeticion, "botonSalirRepeticion");
}

namespace {

// Distancias de cada capa a los bordes de la pantalla.
constexpr int kAltoMando = 180;
constexpr int kContorno = 6;
// Hueco mínimo entre un panel de vida y el aviso de turno.
constexpr int kHuecoAviso = 16;

// Panel de mando: blanco al 70 % con las dos esquinas de arriba redondeadas.
class PanelMando : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        constexpr double r = 30;
        const QRectF c = rect();
        QPainterPath camino;
        camino.moveTo(c.left(), c.bottom() + 1);
        camino.lineTo(c.left(), c.top() + r);
        camino.arcTo(QRectF(c.left(), c.top(), 2 * r, 2 * r), 180, -90);
        camino.lineTo(c.right() + 1 - r, c.top());
        camino.arcTo(QRectF(c.right() + 1 - 2 * r, c.top(), 2 * r, 2 * r), 90, -90);
        camino.lineTo(c.right() + 1, c.bottom() + 1);
        camino.closeSubpath();
        p.fillPath(camino, QColor(255, 255, 255, 179));
    }
};

// Filas del registro: nada en él se elige, así que la fila actual no lleva marco de foco.
class FilaSinFoco : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* opcion, const QModelIndex& indice) const override {
        QStyledItemDelegate::initStyleOption(opcion, indice);
        opcion->state &= ~QStyle::State_HasFocus;
    }
};

} // namespace

// --- Estado de la pantalla -------------------------------------------------------------------

InterfazDeCombateDinamica::InterfazDeCombateDinamica(InterfazDeCombate& pantalla)
    : pantalla_(pantalla) {
    fijarTextos(Idioma::instancia().textos());
}

InterfazDeCombateDinamica::~InterfazDeCombateDinamica() {
    // Las secuencias del controlador apuntan a los objetos y a este estado: se van antes.
    controller.reset();
    golpes.reset();
}

void InterfazDeCombateDinamica::preparar() {
    if (preparado_) throw std::logic_error("la pantalla de combate ya estaba preparada");
    preparado_ = true;
    auto& p = pantalla_;
    if (!preparado) {
        SorteosCombate sorteos;
        preparado = prepararCombate(sorteos, p.jugador, p.enemigo);
    }
    vidaMaximaJugador = p.jugador->vida;
    vidaMaximaEnemigo = p.enemigo->vida;
    registro.push_back({0, QString::fromStdString(mensaje)});
    relojCombate = std::make_unique<RelojAcelerable>(relojJuego());
    controller =
        std::make_unique<CombateController>(*preparado, p.musicaActiva, *this, *relojCombate);
    controller->oyente = this;
    golpes = std::make_unique<GolpesVisibles>(
        *relojCombate, [this](bool j) { return j ? imagenJugador : imagenEnemigo; });
    objetosDisponibles = std::move(preparado->objetos);
    mochila = std::move(preparado->mochila);
    preparado.reset();
    if (registroRepetido)
        repetidor = std::make_unique<Repeticion>(*registroRepetido, *controller, objetosDisponibles,
                                                 mochila, *this);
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
    if (controller) controller->lanzar(controller->iniciarCombate());
    if (controller && repetidor) controller->lanzar(conducirRepeticion());
}

Tarea<void> InterfazDeCombateDinamica::conducirRepeticion() {
    // Mientras espera a que el combate cambie (un turno en marcha), mira cada 15 ms del reloj
    // del combate; si sólo espera a su instante, duerme hasta él. Lo que el jugador tardó en
    // elegir con el turno libre, más de 2 s, se acorta a 2 s una vez acabada la presentación
    // (durante ella el instante decide cómo se mezclan los mensajes).
    constexpr std::int64_t kSondeoMs = 15;
    constexpr std::int64_t kEsperaMaximaMs = 2000;
    constexpr std::int64_t kFinPresentacionMs = 3 * CombateController::kPausaMs;
    while (!repetidor->acabada()) {
        try {
            repetidor->entregar();
        } catch (const std::exception&) {
            co_return; // un registro que no es de este combate: se queda donde llegó
        }
        if (repetidor->acabada()) break;
        const auto espera = repetidor->esperaMs();
        std::int64_t dormir = espera ? std::max<std::int64_t>(*espera, 1) : kSondeoMs;
        if (espera && *espera > kEsperaMaximaMs) {
            const std::int64_t ahora = repetidor->ahoraMs();
            if (controller->turno() > 0 || ahora >= kFinPresentacionMs) {
                repetidor->adelantar(*espera - kEsperaMaximaMs);
                dormir = kEsperaMaximaMs;
            } else {
                dormir = std::min(dormir, kFinPresentacionMs - ahora);
            }
        }
        co_await pausa(*relojCombate, dormir);
    }
}

void InterfazDeCombateDinamica::salirDeRepeticion() {
    flujo::volver(pantalla_.pila());
}

ImagenAnimada* InterfazDeCombateDinamica::imagenExcepcion(std::string_view ruta, Ajuste ajuste) {
    return new ImagenAnimada(ruta, ajuste);
}

BotonAccion* InterfazDeCombateDinamica::botonBatalla(std::function<void()> accion) {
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
    lineaMensaje->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    col->addWidget(lineaMensaje, 1);

    // Los dos botones repartidos a partes iguales: el mismo hueco a cada lado de cada uno.
    auto* fila = new QHBoxLayout;
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(0);
    botonLucha = botonBatalla([this] { mostrarMenuAtaques(*this); });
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
    marcaRapido->setVisible(avanceRapido());
    // Un lector diría los signos uno a uno: en palabras. Oculta, no se anuncia.
    marcaRapido->fijarTramos({{QStringLiteral("» ×4"), colores_juego::rojo}},
                             tr("Avance rápido, cuatro veces más deprisa"));
    if (esRepeticion()) construirMarcaRepeticion();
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
    marcaRepeticion->resize(marcaRepeticion->sizeHint());
}

void InterfazDeCombateDinamica::colocar() {
    if (!fondo) return;
    const int an = pantalla_.width();
    const int al = pantalla_.height();
    fondo->setGeometry(0, 0, an, al);
    imagenEnemigo->setGeometry(an - 250 - 250, 120, 250, 250);
    // Los paneles quedan a los lados del aviso de turno en sus dos textos: los números largos
    // se abrevian antes que pisarlo.
    const int anchoPanel = (an - anchoAvisoTurno()) / 2 - 80 - kHuecoAviso;
    panelEnemigo->fijarAnchoMaximo(anchoPanel);
    panelJugador->fijarAnchoMaximo(anchoPanel);
    panelEnemigo->resize(panelEnemigo->sizeHint());
    panelEnemigo->move(an - 80 - panelEnemigo->width(), 40);
    imagenJugador->setGeometry(250, al - 55 - 350, 350, 350);
    panelJugador->resize(panelJugador->sizeHint());
    panelJugador->move(80, 40);
    // Los textos con contorno: la caja del texto en su sitio, el trazo sobresale.
    for (auto* t : {estadoJugador, estadoEnemigo, indicadorTurno})
        t->resize(t->sizeHint());
    const int m = estadoJugador->margen();
    estadoJugador->move(80 - m, 110 - m);
    estadoEnemigo->move(an - 80 - estadoEnemigo->width() + m, 110 - m);
    indicadorTurno->setGeometry(0, 80 - m, an, indicadorTurno->height());
    panelMando->setGeometry(0, al - kAltoMando, an, kAltoMando);
    botonRegistro->move(an - 20 - botonRegistro->width(),
                        kAltoMando - 20 - botonRegistro->height());
    if (marcaRepeticion) marcaRepeticion->move(20, kAltoMando - 20 - marcaRepeticion->height());
    marcaRapido->resize(marcaRapido->sizeHint());
    marcaRapido->move((an - marcaRapido->width()) / 2, 24 - marcaRapido->margen());
    if (menu_) menu_->setGeometry(pantalla_.rect());
}

int InterfazDeCombateDinamica::anchoAvisoTurno() const {
    const QFontMetrics fm(fuentePixel(32, true));
    int ancho = 0;
    for (bool ocupado : {false, true})
        for (const QString& l : textoTurno(ocupado).split(QLatin1Char('\n')))
            ancho = std::max(ancho, fm.horizontalAdvance(l));
    return ancho + 2 * ((kContorno + 1) / 2);
}

void InterfazDeCombateDinamica::refrescar() {
    if (!fondo) return;
    const auto& j = *pantalla_.jugador;
    const auto& e = *pantalla_.enemigo;
    panelJugador->fijar(nombreMostrado(j), j.nivel, j.vida, vidaMaximaJugador);
    panelEnemigo->fijar(nombreMostrado(e), e.nivel, e.vida, vidaMaximaEnemigo);
    // Un lector oye de quién es cada estado: las dos filas dirían lo mismo.
    auto filaEstado = [](TextoContorno* fila, const Criaton& c, const QString& nombre) {
        auto [palabra, color] = palabraEstado(c);
        fila->fijarTramos({{tr("Estado: "), Qt::black}, {palabra, color}},
                          nombre.arg(nombreMostrado(c), palabra));
    };
    filaEstado(estadoJugador, j, tr("Estado de tu %1: %2"));
    filaEstado(estadoEnemigo, e, tr("Estado del rival %1: %2"));
    indicadorTurno->fijarTramos({{repeticionAcabada ? tr("Fin de la\nbatalla")
                                                    : textoTurno(controller && controller->ocupado),
                                  colores_juego::rojo}});
    const QString texto = QString::fromStdString(mensaje);
    if (lineaMensaje->text() != texto) lineaMensaje->setText(texto);
    colocar();
}

void InterfazDeCombateDinamica::redibujar() {
    if (redibujoPendiente_) return;
    redibujoPendiente_ = true;
    QMetaObject::invokeMethod(
        &pantalla_,
        [this] {
            redibujoPendiente_ = false;
            refrescar();
        },
        Qt::QueuedConnection);
}

void InterfazDeCombateDinamica::redibujar(const char*) {
    redibujar();
}

void InterfazDeCombateDinamica::fijarMensaje(std::string texto, const char*) {
    mensaje = std::move(texto);
    registro.push_back({controller ? controller->turno() : 0, QString::fromStdString(mensaje)});
    if (lista_) {
        // Si se estaba leyendo lo último, se sigue viendo lo último.
        auto* barra = lista_->verticalScrollBar();
        const bool alFinal = barra->value() == barra->maximum();
        lista_->addItem(lineaRegistro(registro.back()));
        if (alFinal) lista_->scrollToBottom();
    }
    redibujar();
}

// --- Registro y avance rápido ------------------------------------------------------------------

QString InterfazDeCombateDinamica::lineaRegistro(const EntradaRegistro& e) {
    const QString cuando = e.turno == 0 ? tr("Inicio") : tr("Turno %1").arg(e.turno);
    return cuando + QStringLiteral(": ") + e.texto.trimmed();
}

void InterfazDeCombateDinamica::mostrarRegistro() {
    auto* menu = new MenuEmergente(tr("Registro del combate"), {}, {}, &pantalla_);
    auto* lista = new QListWidget;
    lista->setFont(fuentePixel(12, false));
    lista->setFixedSize(760, 360);
    lista->setFrameShape(QFrame::NoFrame);
    lista->setWordWrap(true);
    lista->setSpacing(4);
    lista->setSelectionMode(QAbstractItemView::NoSelection);
    lista->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lista->setVerticalScrollBar(new BarraDesplazamiento);
    lista->setAccessibleName(tr("Mensajes del combate"));
    // Sin recuadro de foco en la fila actual: las flechas sólo desplazan.
    lista->setItemDelegate(new FilaSinFoco(lista));
    for (const auto& e : registro)
        lista->addItem(lineaRegistro(e));
    menu->anadirContenido(lista);
    lista_ = lista;
    abrirMenu(menu);
    lista->scrollToBottom();
    lista->setFocus(Qt::OtherFocusReason);
}

void InterfazDeCombateDinamica::alternarRegistro() {
    if (lista_ && menu_) {
        menu_->cerrar();
        return;
    }
    if (fondo) mostrarRegistro();
}

QListWidget* InterfazDeCombateDinamica::listaRegistro() const {
    return lista_;
}

bool InterfazDeCombateDinamica::avanceRapido() const {
    return relojCombate && relojCombate->factor() > 1;
}

void InterfazDeCombateDinamica::fijarAvanceRapido(bool activo) {
    if (!relojCombate || avanceRapido() == activo) return;
    const int factor = activo ? kFactorRapido : 1;
    relojCombate->fijarFactor(factor);
    if (!fondo) return;
    panelJugador->fijarRapidez(factor);
    panelEnemigo->fijarRapidez(factor);
    marcaRapido->setVisible(activo);
}

std::pair<QString, QColor> InterfazDeCombateDinamica::palabraEstado(const Criaton& c) {
    const Estado e = estadoDe(c);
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

QString InterfazDeCombateDinamica::textoTurno(bool ocupado) {
    return ocupado ? tr("Esperando\nataque") : tr("Tu turno");
}

// --- Menús -----------------------------------------------------------------------------------

void InterfazDeCombateDinamica::abrirMenu(MenuEmergente* menu) {
    // Se abre desde la pantalla (un botón, una tecla, el mando), nunca desde dentro de un menú:
    // los cerrados antes ya no tienen nada suyo en curso y se pueden borrar en el acto.
    for (const auto& cerrado : cerrados_)
        delete cerrado.data();
    cerrados_.clear();
    if (menu_) {
        menu_->cerrar();
    } else {
        focoPrevio_ = QApplication::focusWidget();
    }
    menu_ = menu;
    QObject::connect(menu, &MenuEmergente::alCerrar, &pantalla_, [this, menu] {
        cerrados_.emplace_back(menu);
        if (menu_ == menu) menu_ = nullptr;
        // El foco vuelve al botón que abrió el menú.
        if (!menu_ && focoPrevio_ && focoPrevio_->isVisible())
            focoPrevio_->setFocus(Qt::PopupFocusReason);
    });
    menu->raise();
    menu->show();
    if (!menu->botones().empty())
        menu->botones().front()->setFocus(Qt::OtherFocusReason);
    else
        menu->setFocus(Qt::OtherFocusReason);
}

MenuEmergente* InterfazDeCombateDinamica::menuAbierto() const {
    return menu_ && !menu_->cerrado() ? menu_.data() : nullptr;
}

void InterfazDeCombateDinamica::mostrarMenuAtaques(NavegacionCombate& navegacion) {
    if (!controller || esRepeticion()) return;
    // Copia de los movimientos: los botones no cambian mientras el menú esté abierto.
    std::vector<const Ataque*> ataques = controller->jugador->ataques;
    std::vector<QString> nombres;
    for (const Ataque* a : ataques)
        nombres.push_back(nombreMostrado(*a));
    auto* menu = new MenuEmergente(
        tr("Selecciona un ataque: "), nombres,
        [this, &navegacion](std::size_t i) { controller->elegirAtaque(i, navegacion); },
        &pantalla_);
    abrirMenu(menu);
}

void InterfazDeCombateDinamica::mostrarMenuMochila() {
    if (!controller || esRepeticion()) return;
    std::vector<Item*> entradas = mochila;
    std::vector<QString> nombres;
    for (const Item* it : entradas)
        nombres.push_back(nombreMostrado(*it));
    auto* menu = new MenuEmergente(
        tr("Selecciona un item a utilizar: "), nombres,
        [this, entradas](std::size_t i) {
            // Sale de la mochila aunque el controlador ignore su uso a mitad de un turno.
            controller->elegirObjeto(mochila, *entradas[i], *this);
            redibujar();
        },
        &pantalla_);
    abrirMenu(menu);
}

void InterfazDeCombateDinamica::mostrarFinDeCombate(std::shared_ptr<Criaton> jugador,
                                                    bool musicaActiva, bool victoria) {
    if (esRepeticion()) {
        // Se queda el último mensaje; Escape o la cruz salen.
        repeticionAcabada = true;
        redibujar();
        return;
    }
    anotarCombateJugado(controller->registro, victoria, controller->turno(),
                        jugador ? jugador->nivel : 1);
    flujo::abrirFin(pantalla_.pila(), std::move(jugador), musicaActiva, victoria);
}

// --- Pantalla ----------------------------------------------------------------------------------

InterfazDeCombate::InterfazDeCombate(std::shared_ptr<Criaton> jugador,
                                     std::shared_ptr<Criaton> enemigo, bool musicaActiva,
                                     QWidget* padre)
    : Pantalla(padre), jugador(std::move(jugador)), enemigo(std::move(enemigo)),
      musicaActiva(musicaActiva), estado_(std::make_unique<InterfazDeCombateDinamica>(*this)) {}

InterfazDeCombate::InterfazDeCombate(CombatePreparado preparado, bool musicaActiva, QWidget* padre)
    : InterfazDeCombate(preparado.jugador, preparado.enemigo, musicaActiva, padre) {
    estado_->preparado = std::move(preparado);
}

InterfazDeCombate::~InterfazDeCombate() = default;

void InterfazDeCombate::alInsertar() {
    estado_->preparar();
}

void InterfazDeCombate::trasPrimerFrame() {
    estado_->trasPrimerFrame();
}

void InterfazDeCombate::resizeEvent(QResizeEvent*) {
    estado_->colocar();
}

void InterfazDeCombate::showEvent(QShowEvent*) {
    qApp->installEventFilter(this);
    // F o el botón derecho ya mantenidos al aparecer (desde la selección) cuentan desde ya.
    if (teclaMantenida(Qt::Key_F) || (QGuiApplication::mouseButtons() & Qt::RightButton))
        estado_->fijarAvanceRapido(true);
}

void InterfazDeCombate::hideEvent(QHideEvent*) {
    qApp->removeEventFilter(this);
    estado_->fijarAvanceRapido(false);
}

bool InterfazDeCombate::eventFilter(QObject* objeto, QEvent* evento) {
    switch (evento->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(evento);
        const bool sinModificadores =
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        const bool pulsa = evento->type() == QEvent::KeyPress;
        if (k->key() == Qt::Key_F && sinModificadores) {
            // La repetición automática sólo pulsa: al soltar de verdad se vuelve al ritmo normal.
            if (pulsa || !k->isAutoRepeat()) estado_->fijarAvanceRapido(pulsa);
            // Por la ventana pasa antes de llegar al widget: ahí sigue su camino, para que quien
            // vigila las teclas mantenidas la vea; al widget no le llega.
            return !qobject_cast<QWindow*>(objeto);
        }
        // Escape sale de una repetición, salvo con un diálogo abierto (que cierra él).
        if (k->key() == Qt::Key_Escape && pulsa && estado_->esRepeticion() &&
            !estado_->menuAbierto() && !qobject_cast<QWindow*>(objeto)) {
            estado_->salirDeRepeticion();
            return true;
        }
        if (k->key() == Qt::Key_L && sinModificadores) {
            if (pulsa && !k->isAutoRepeat()) estado_->alternarRegistro();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(evento);
        auto* w = qobject_cast<QWidget*>(objeto);
        if (m->button() != Qt::RightButton) break;
        if (w && (w == this || isAncestorOf(w))) {
            estado_->fijarAvanceRapido(evento->type() != QEvent::MouseButtonRelease);
            return true;
        }
        // Apretado antes de aparecer la pantalla, se suelta sobre la pieza que lo recibió.
        if (evento->type() == QEvent::MouseButtonRelease) estado_->fijarAvanceRapido(false);
        break;
    }
    case QEvent::WindowDeactivate:
    case QEvent::ApplicationDeactivate:
        // La tecla o el botón se soltarán donde no los vemos: vuelta al ritmo normal.
        estado_->fijarAvanceRapido(false);
        break;
    default:
        break;
    }
    return false;
}

void InterfazDeCombateDinamica::cerrarMenu() {
    if (menu_) menu_->cerrar();
}

void InterfazDeCombateDinamica::rehacerPiezas() {
    construir();
    refrescar();
    if (golpes) golpes->aplicar();
}

void InterfazDeCombateDinamica::suceso(const SucesoCombate& s) {
    SonidoCombate(EfectosSonoros::instancia()).suceso(s);
    if (!golpes || !s.sujeto) return;
    const bool jugador = s.sujeto == pantalla_.jugador.get();
    golpes->suceso(s, jugador, palabraEstado(*s.sujeto).second);
}

void InterfazDeCombate::liberarVista() {
    // El fin del combate la cubre para siempre: sólo queda su estado (controlador y mochila).
    estado_->cerrarMenu();
    soltarVista<PiezasCombate>(*estado_);
}

void InterfazDeCombate::reconstruirVista() {
    estado_->rehacerPiezas();
}

} // namespace criaton
