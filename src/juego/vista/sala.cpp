/*
 * Brings two players together over the network and starts their fight. The host opens a port and
 * shows its addresses, port and code; the guest types them in. Both then drive the same
 * red::PartidaEnRed, whose signals, wired in conectarPartida(), move the screen on: joined opens
 * the creature selection, both choices made opens the fight, and a closed link comes back here
 * with the reason. What must outlast the widgets (typed texts, port, code, status) is kept in
 * fields of VentanaSalaDinamica; construir() and redibujar() only turn those fields into widgets.
 */
#include "vista/sala.h"

#include "vista/combateEnRed.h"
#include "vista/interfazDeCombate.h"

#include "adaptadores/fuentesQt.h"
#include "marco/barraTitulo.h"
#include "marco/componentes.h"
#include "marco/imagenesQt.h"
#include "marco/paleta.h"
#include "marco/pilaPantallasQt.h"
#include "modelo/criatones.h"
#include "vista/ajustesRed.h"
#include "vista/flujo.h"
#include "vista/historialCombates.h"
#include "vista/nombres.h"
#include "vista/seleccionarCriaton.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace criaton {

void PiezasSala::nombrar() const {
    Pantalla::nombrarPieza(barra, "barra");
    Pantalla::nombrarSerie(direcciones, "direccion");
    Pantalla::nombrarPieza(etiquetaPuerto, "etiquetaPuerto");
    Pantalla::nombrarPieza(etiquetaCodigo, "etiquetaCodigo");
    Pantalla::nombrarPieza(campoPuerto, "campoPuerto");
    Pantalla::nombrarPieza(botonOtroPuerto, "botonOtroPuerto");
    Pantalla::nombrarPieza(campoDireccion, "campoDireccion");
    Pantalla::nombrarPieza(campoCodigo, "campoCodigo");
    Pantalla::nombrarPieza(botonUnirse, "botonUnirse");
    Pantalla::nombrarPieza(etiquetaEstado, "etiquetaEstado");
    Pantalla::nombrarPieza(botonElegir, "botonElegir");
}

namespace {

constexpr int kAnchoPanel = 820;

// Common look of the text fields. The limit of 255 characters is a general one that callers lower
// for the port and the code; `ejemplo` is only the placeholder and is never taken as input.
QLineEdit* campo(const QString& texto, const QString& nombre, const QString& ejemplo) {
    auto* c = new QLineEdit(texto);
    c->setFont(fuentePixel(14));
    c->setAccessibleName(nombre);
    c->setPlaceholderText(ejemplo);
    c->setFixedHeight(44);
    c->setMaxLength(255);
    c->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 2px solid #9E9E9E;"
                                    " border-radius: 8px; padding: 0 10px; }"
                                    "QLineEdit:focus { border-color: #F44336; }"));
    return c;
}

// The text can be selected with the mouse, so an address or the code can be copied instead of
// typed by hand, and it wraps to the width of the panel.
QLabel* parrafo(const QString& texto, int tamano, bool negrita = false) {
    auto* l = textoPixel(texto, tamano, negrita);
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QString nombreCriatura(const red::CriaturaElegida& c) {
    return QCoreApplication::translate("VentanaSalaDinamica", "%1 (nivel %2)")
        .arg(nombreMostrado(especieDeRanura(static_cast<std::size_t>(c.especie))))
        .arg(c.nivel);
}

} // namespace

VentanaSalaDinamica::VentanaSalaDinamica(VentanaSala& pantalla, red::Rol rol)
    : rol(rol), pantalla_(pantalla) {}

VentanaSalaDinamica::~VentanaSalaDinamica() = default;

// Turns the reason for a notice or a closed link into a sentence as seen from this side. The role
// changes the wording for a wrong code and a full game, since the host is told about a stranger
// and the guest about itself; `porElOtro` matters only for a malformed message, to tell which end
// failed to understand it.
QString VentanaSalaDinamica::textoMotivo(red::Motivo motivo, bool porElOtro, red::Rol rol) {
    using red::Motivo;
    const bool anfitrion = rol == red::Rol::anfitrion;
    switch (motivo) {
    case Motivo::ninguno:
        return {};
    case Motivo::version:
        return tr("El otro jugador tiene otra versión de Criaton.");
    case Motivo::reglas:
        return tr("El otro jugador tiene Criaton con otras reglas.");
    case Motivo::codigo:
        return anfitrion ? tr("Alguien intentó unirse con un código equivocado.")
                         : tr("El código no es el de esa partida.");
    case Motivo::ocupado:
        return anfitrion ? tr("Alguien más intentó unirse: la partida ya tiene dos jugadores.")
                         : tr("Esa partida ya tiene dos jugadores.");
    case Motivo::malformado:
        return porElOtro ? tr("El otro equipo no entendió un mensaje y cortó la conexión.")
                         : tr("Llegó un mensaje que no se entiende: se cortó la conexión.");
    case Motivo::fueraDeOrden:
        return tr("Llegó un mensaje fuera de orden: se cortó la conexión.");
    case Motivo::imposible:
        return tr("Llegó una elección imposible: se cortó la conexión.");
    case Motivo::silencio:
        return tr("30 segundos sin noticias del otro jugador: se cortó la conexión.");
    case Motivo::salida:
        return tr("El otro jugador se fue.");
    case Motivo::caido:
        return tr("Se perdió la conexión con el otro jugador.");
    case Motivo::sinRespuesta:
        return tr("No se pudo llegar al anfitrión.");
    }
    // Reached only by a value outside the listed ones. The switch has no default, so a compiler
    // can warn when a new reason is left without a text.
    return {};
}

void VentanaSalaDinamica::construir() {
    auto& p = pantalla_;
    const bool anfitrion = rol == red::Rol::anfitrion;
    // Created before the bar and the panel, because siblings added later are drawn on top of it.
    auto* fondo = new ImagenAnimada("assets/Gifs/fondoPrincipal.gif", Ajuste::Cubrir);
    fondo->setParent(&p);
    fondo->setGeometry(0, BarraTitulo::kAlto, 1280, 720 - BarraTitulo::kAlto);

    barra = new BarraTitulo(anfitrion ? tr("Crear partida") : tr("Unirse"), false, true, &p);
    barra->move(0, 0);
    QObject::connect(barra->volver(), &QAbstractButton::clicked, &p, [this] { volver(); });

    auto* panel = new QWidget(&p);
    panel->setObjectName(QStringLiteral("panelSala"));
    // Makes the plain widget paint its style sheet background. The "#panelSala" selector keeps
    // that style from spreading to the fields and labels inside.
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(
        QStringLiteral("#panelSala { background: #FAFAFA; border-radius: 15px; }"));
    auto* col = new QVBoxLayout(panel);
    col->setContentsMargins(36, 28, 36, 28);
    col->setSpacing(14);

    if (anfitrion) {
        const QStringList dirs = red::direccionesLocales();
        col->addWidget(textoPixel(tr("Direcciones de este equipo:"), 12, true));
        // Una etiqueta por dirección: la fuente pixelada no trae interlineado.
        const QStringList lineas =
            dirs.isEmpty() ? QStringList{tr("Sin red local: sólo en este equipo (127.0.0.1)")}
                           : dirs;
        auto* listaDirs = new QVBoxLayout;
        listaDirs->setSpacing(6);
        for (const QString& d : lineas) {
            direcciones.push_back(parrafo(d, 12));
            listaDirs->addWidget(direcciones.back());
        }
        col->addLayout(listaDirs);
        // This label and the one for the code start empty; redibujar(), called at the end, writes
        // the port and the code into them.
        etiquetaPuerto = parrafo(QString(), 12, true);
        col->addWidget(etiquetaPuerto);
        etiquetaCodigo = parrafo(QString(), 24, true);
        col->addWidget(etiquetaCodigo);
        // The port field exists only after a failed attempt to listen. When puertoOcupado changes,
        // abrirPuerto() must therefore rebuild the whole screen, as redibujar() creates no
        // widgets.
        if (puertoOcupado) {
            auto* fila = new QHBoxLayout;
            campoPuerto = campo(puertoEscrito, tr("Otro puerto"), QStringLiteral("41235"));
            // Five characters are enough for the highest port, 65535.
            campoPuerto->setMaxLength(5);
            // Each edit is copied to a field of this object, and the widget is created from that
            // field, so a rebuild keeps what the player had typed. The address and the code of the
            // guest work the same way.
            QObject::connect(campoPuerto, &QLineEdit::textEdited, &p,
                             [this](const QString& t) { puertoEscrito = t; });
            QObject::connect(campoPuerto, &QLineEdit::returnPressed, &p,
                             [this] { probarOtroPuerto(); });
            botonOtroPuerto = tarjetaTexto(tr("Probar este puerto"), colores_juego::verde, 15,
                                           [this] { probarOtroPuerto(); });
            botonOtroPuerto->setAccessibleName(tr("Probar este puerto"));
            fila->addWidget(campoPuerto, 1);
            fila->addWidget(botonOtroPuerto);
            col->addLayout(fila);
        }
    } else {
        col->addWidget(textoPixel(tr("Dirección del anfitrión"), 12, true));
        campoDireccion = campo(direccion, tr("Dirección del anfitrión"),
                               tr("192.168.1.20, fe80::1 o salon:41234"));
        QObject::connect(campoDireccion, &QLineEdit::textEdited, &p,
                         [this](const QString& t) { direccion = t; });
        QObject::connect(campoDireccion, &QLineEdit::returnPressed, &p, [this] { unirse(); });
        col->addWidget(campoDireccion);
        col->addWidget(textoPixel(tr("Código de la partida"), 12, true));
        campoCodigo = campo(codigo, tr("Código de la partida"), QStringLiteral("K7QX2M"));
        campoCodigo->setMaxLength(static_cast<int>(red::kLargoCodigoMaximo));
        QObject::connect(campoCodigo, &QLineEdit::textEdited, &p,
                         [this](const QString& t) { codigo = t; });
        QObject::connect(campoCodigo, &QLineEdit::returnPressed, &p, [this] { unirse(); });
        col->addWidget(campoCodigo);
        botonUnirse = tarjetaTexto(tr("Unirse"), colores_juego::verde, 15, [this] { unirse(); });
        botonUnirse->setAccessibleName(tr("Unirse"));
        col->addWidget(botonUnirse, 0, Qt::AlignLeft);
    }
    etiquetaEstado = parrafo(QString(), 12);
    // Room reserved for long messages: the panel gets its size just below, while this label is
    // still empty, and later texts do not resize it through this code.
    etiquetaEstado->setMinimumHeight(60);
    col->addWidget(etiquetaEstado);
    botonElegir =
        tarjetaTexto(tr("Elegir criatura"), colores_juego::rojo, 15, [this] { abrirSeleccion(); });
    botonElegir->setAccessibleName(tr("Elegir criatura"));
    col->addWidget(botonElegir, 0, Qt::AlignLeft);

    panel->setFixedWidth(kAnchoPanel);
    panel->adjustSize();
    // Centred in the 1280 by 720 screen: (1280 - 820) / 2 puts the left edge at 230. Vertically it
    // is centred in the space under the bar, but starts at least 20 pixels below it when the panel
    // is tall.
    panel->move((1280 - kAnchoPanel) / 2,
                BarraTitulo::kAlto +
                    std::max(20, (720 - BarraTitulo::kAlto - panel->height()) / 2));

    // Chains the tab order in the order given by paradas(). It has to run before redibujar(),
    // which may hide botonElegir: paradas() skips hidden widgets, and the button would be left out
    // of the chain.
    QWidget* anterior = barra->volver();
    for (QWidget* w : paradas()) {
        if (w == barra->volver()) continue;
        QWidget::setTabOrder(anterior, w);
        anterior = w;
    }
    redibujar();
    nombrar();
}

// The stops for the tab order and the arrow keys, from top to bottom. Widgets that belong to the
// other role are null and are skipped, as are the hidden ones, so the result depends on the moment
// of the call.
std::vector<QWidget*> VentanaSalaDinamica::paradas() const {
    std::vector<QWidget*> v;
    for (QWidget* w : std::initializer_list<QWidget*>{barra ? barra->volver() : nullptr,
                                                      campoPuerto, botonOtroPuerto, campoDireccion,
                                                      campoCodigo, botonUnirse, botonElegir})
        if (w && !w->isHidden()) v.push_back(w);
    return v;
}

// Copies the current state into the widgets that exist; each is tested because the host and the
// guest have different ones. It can be called at any time and as often as needed, since it changes
// no state of its own.
void VentanaSalaDinamica::redibujar() {
    const bool unidos = partida && partida->unida();
    if (etiquetaPuerto) {
        // While listening, the port shown is the one the host object reports; otherwise it is the
        // one that was asked for, marked as closed.
        const bool escucha = partida && partida->anfitrion() && partida->anfitrion()->escuchando();
        etiquetaPuerto->setText(escucha ? tr("Puerto: %1").arg(partida->anfitrion()->puerto())
                                        : tr("Puerto: %1 (cerrado)").arg(puerto));
    }
    if (etiquetaCodigo) {
        etiquetaCodigo->setText(tr("Código: %1").arg(codigo));
        etiquetaCodigo->setAccessibleName(tr("Código: %1").arg(codigo));
    }
    if (etiquetaEstado) {
        etiquetaEstado->setText(estadoTexto);
        etiquetaEstado->setAccessibleName(estadoTexto);
        QPalette pal = etiquetaEstado->palette();
        pal.setColor(QPalette::WindowText,
                     estadoEsAviso ? colores_juego::rojo : colores_juego::textoOscuro);
        etiquetaEstado->setPalette(pal);
    }
    if (botonUnirse) {
        const bool puede = !unidos;
        botonUnirse->fijarActiva(puede);
        botonUnirse->fijarColor(puede ? colores_juego::verde : colores_juego::gris);
    }
    if (campoDireccion) campoDireccion->setEnabled(!unidos);
    if (campoCodigo) campoCodigo->setEnabled(!unidos);
    // Offered only between joining and choosing. `unidos` already implies that partida is not
    // null, so the order of the two conditions matters.
    if (botonElegir) botonElegir->setVisible(unidos && !partida->propia());
}

// The text is stored before it is drawn, so the last message comes back when the screen is
// rebuilt.
void VentanaSalaDinamica::fijarEstado(const QString& texto, bool aviso) {
    estadoTexto = texto;
    estadoEsAviso = aviso;
    redibujar();
}

// Called once for each PartidaEnRed, right after it is created and before it listens or connects,
// so no signal is missed. A second call on the same object would run every handler twice.
void VentanaSalaDinamica::conectarPartida() {
    auto* pt = partida.get();
    auto& p = pantalla_;
    QObject::connect(pt, &red::PartidaEnRed::unido, &p, [this] {
        fijarEstado(tr("Unidos con %1. Elige tu criatura.").arg(partida->direccionDelOtro()),
                    false);
        abrirSeleccion();
    });
    QObject::connect(pt, &red::PartidaEnRed::aviso, &p,
                     [this](red::Motivo m, const QString& detalle) {
                         QString texto = textoMotivo(m, false, rol);
                         // The detail goes inside the sentence: "No se pudo llegar al anfitrión."
                         // with detail "X" loses its full stop and becomes "No se pudo llegar al
                         // anfitrión (X)."
                         if (!detalle.isEmpty()) {
                             if (texto.endsWith(QLatin1Char('.'))) texto.chop(1);
                             texto += QStringLiteral(" (%1).").arg(detalle);
                         }
                         if (rol == red::Rol::anfitrion)
                             texto += QLatin1Char(' ') + tr("Sigue esperando a otro jugador…");
                         fijarEstado(texto, true);
                     });
    QObject::connect(pt, &red::PartidaEnRed::ajenaElegida, &p, [this] {
        // Once this side has chosen, the request to choose would be out of place, so the status is
        // left alone.
        if (!partida->propia())
            fijarEstado(tr("El otro jugador ya eligió su criatura. Elige la tuya."), false);
    });
    QObject::connect(pt, &red::PartidaEnRed::listos, &p, [this] {
        // In the header, `jugador` is the host's creature and `enemigo` the guest's, on both
        // machines. Each side swaps them by its role, so the message says "tu" about its own.
        const auto& c = *partida->cabecera();
        const red::CriaturaElegida anfitrion{c.jugador.especie, c.jugador.nivel};
        const red::CriaturaElegida invitado{c.enemigo.especie, c.enemigo.nivel};
        const bool soyAnfitrion = rol == red::Rol::anfitrion;
        // The selection may still be on top; it has to go before abrirCombate(), so that the fight
        // lies directly over the room and leaving it leads back here.
        volverALaSala();
        fijarEstado(tr("Los dos habéis elegido: tu %1 contra %2.")
                        .arg(nombreCriatura(soyAnfitrion ? anfitrion : invitado),
                             nombreCriatura(soyAnfitrion ? invitado : anfitrion)),
                    false);
        abrirCombate();
    });
    QObject::connect(pt, &red::PartidaEnRed::cerrado, &p, [this](red::Motivo m, bool porElOtro) {
        // Tras el fin, cada lado acaba su combate hasta la pantalla final: el enlace ya sobra.
        if (combate && combate->acabado()) return;
        volverALaSala();
        QString texto = textoMotivo(m, porElOtro, rol);
        // Only promises to go on waiting if the port is really still open, which may not be so
        // after the link closes.
        if (rol == red::Rol::anfitrion && partida->anfitrion()->escuchando())
            texto += QLatin1Char(' ') + tr("Sigue esperando a otro jugador…");
        fijarEstado(texto, true);
    });
}

// Tries to listen on `puerto` and may be called again after a failure. The same PartidaEnRed is
// reused, so its signals are connected once, and the code is generated only if empty: trying
// another port keeps the code already shown to the player.
void VentanaSalaDinamica::abrirPuerto() {
    if (!partida) {
        partida = std::make_unique<red::PartidaEnRed>(rol);
        conectarPartida();
    }
    if (codigo.isEmpty()) codigo = red::codigoNuevo();
    const bool antes = puertoOcupado;
    switch (partida->escuchar(puerto, codigo)) {
    case red::Escucha::bien:
        puertoOcupado = false;
        // Remembered only once the port has opened, so a port that fails does not replace the last
        // good one.
        guardarPuertoRed(puerto);
        estadoTexto = tr("Esperando a otro jugador… Dile la dirección, el puerto y el código.");
        estadoEsAviso = false;
        break;
    case red::Escucha::puertoEnUso:
        puertoOcupado = true;
        estadoTexto = tr("El puerto %1 está en uso por otro programa. Escribe otro y "
                         "pruébalo.")
                          .arg(puerto);
        estadoEsAviso = true;
        break;
    case red::Escucha::otroFallo:
        puertoOcupado = true;
        estadoTexto = tr("No se pudo abrir el puerto %1 (%2). Escribe otro y pruébalo.")
                          .arg(puerto)
                          .arg(partida->anfitrion()->falloEscucha());
        estadoEsAviso = true;
        break;
    }
    // Rebuilds only when the port field has to appear or go away. A second failure in a row leaves
    // the flag as it was, so the same field stays and only the message changes. Without a bar
    // there are no widgets to rebuild.
    if (puertoOcupado != antes && barra)
        pantalla_.rehacer();
    else
        redibujar();
}

void VentanaSalaDinamica::probarOtroPuerto() {
    const auto p = red::leerPuerto(puertoEscrito);
    // A text that is not a valid port changes only the message; the port asked for before stays as
    // it was.
    if (!p) {
        fijarEstado(tr("Un puerto es un número de 1 a 65535."), true);
        return;
    }
    puerto = *p;
    abrirPuerto();
    // After another failure the cursor goes back to the field, ready for a new number. On success
    // the rebuilt screen has no such field.
    if (puertoOcupado && campoPuerto) campoPuerto->setFocus(Qt::OtherFocusReason);
}

// Checks the address and then the code before creating or contacting anything, and reports the
// first one that is missing. If already joined it does nothing, which also covers Enter pressed in
// a field.
void VentanaSalaDinamica::unirse() {
    if (partida && partida->unida()) return;
    const auto d = red::leerDireccion(direccion);
    if (!d) {
        fijarEstado(tr("Escribe la dirección del anfitrión: 192.168.1.20, fe80::1 o un "
                       "nombre de equipo, con :puerto si no es el %1.")
                        .arg(puertoRed()),
                    true);
        return;
    }
    if (red::normalizarCodigo(codigo).isEmpty()) {
        fijarEstado(tr("Escribe el código que enseña el anfitrión."), true);
        return;
    }
    if (!partida) {
        partida = std::make_unique<red::PartidaEnRed>(rol);
        conectarPartida();
    }
    // The message is set before connecting, so that a failure reported straight away replaces it
    // and not the other way round. puertoRed() goes along as the port for an address written
    // without one.
    fijarEstado(tr("Conectando con %1…").arg(direccion.trimmed()), false);
    partida->unirse(*d, codigo, puertoRed());
}

void VentanaSalaDinamica::abrirSeleccion() {
    // Safe to call from both the signal and the button: it does nothing before joining, after
    // choosing, or while another screen lies over the room, so two selections are never stacked.
    if (!partida || !partida->unida() || partida->propia()) return;
    if (pantalla_.pila() && pantalla_.pila()->cima() != &pantalla_) return;
    auto* sel = flujo::abrirSeleccion(pantalla_.pila(), pantalla_.musicaActiva);
    if (!sel) return;
    QPointer<VentanaSeleccionarCriaton> seleccion(sel);
    sel->alElegir = [this, seleccion](std::size_t ranura) {
        // Checked again because the link may have dropped while the player was looking at the
        // creatures.
        if (!partida || !partida->unida() || ranura >= criatones.size()) return;
        partida->elegir({static_cast<std::int64_t>(ranura), criatones[ranura]->nivel});
        // If both choices are complete inside elegir(), the `listos` handler has already closed
        // the selection and opened the fight. Comparing the top of the stack with the selection
        // avoids closing that fight by mistake, and the QPointer covers a selection that is
        // already gone.
        if (seleccion && pantalla_.pila() && pantalla_.pila()->cima() == seleccion)
            flujo::volver(pantalla_.pila());
        // With a header, the fight is already settled and its message must not be replaced by one
        // about waiting.
        if (!partida->cabecera())
            fijarEstado(tr("Has elegido %1. Esperando a que el otro jugador elija…")
                            .arg(nombreCriatura(*partida->propia())),
                        false);
    };
    sel->estado().redibujar(); // sin el botón del rival
}

void VentanaSalaDinamica::abrirCombate() {
    auto* enlace = partida ? partida->enlace() : nullptr;
    if (!enlace || !partida->cabecera()) return;
    const bool invitado = rol == red::Rol::invitado;
    // Both sides start from the same header; the flag tells the fight that this player is the
    // guest. The object returned by acompanar() is kept so that the `cerrado` handler can ask
    // whether the fight is over.
    auto* pantalla = flujo::abrirCombateDeDos(pantalla_.pila(), *partida->cabecera(), invitado,
                                              pantalla_.musicaActiva);
    if (pantalla) combate = CombateEnRed::acompanar(*pantalla, *enlace, rol);
}

// Closes whatever lies above the room, one screen at a time, and stops at the room itself or when
// the stack is empty. If the room is already on top it does nothing.
void VentanaSalaDinamica::volverALaSala() {
    auto* pila = pantalla_.pila();
    while (pila && pila->cima() && pila->cima() != &pantalla_)
        flujo::volver(pila);
}

void VentanaSalaDinamica::volver() {
    // Se despide del otro y cierra el puerto antes de irse.
    if (partida) partida->salir();
    flujo::volver(pantalla_.pila());
}

bool VentanaSalaDinamica::moverFoco(int tecla) {
    int paso = 0;
    if (tecla == Qt::Key_Up)
        paso = -1;
    else if (tecla == Qt::Key_Down)
        paso = 1;
    else
        return false;
    const auto bs = paradas();
    if (bs.empty()) return false;
    const auto it = std::find(bs.begin(), bs.end(), QApplication::focusWidget());
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(bs.size());
    // Stops at the ends without wrapping: up on the first stop stays there. If the focus is on
    // none of them, either arrow goes to the first.
    const std::ptrdiff_t destino =
        it == bs.end() ? 0 : std::clamp<std::ptrdiff_t>((it - bs.begin()) + paso, 0, n - 1);
    bs[static_cast<std::size_t>(destino)]->setFocus(Qt::TabFocusReason);
    return true;
}

VentanaSala::VentanaSala(red::Rol rol, bool musicaActiva, std::uint16_t puerto, QString direccion,
                         QString codigo, bool unirseYa, QWidget* padre)
    : PantallaDeTarjetas(padre), musicaActiva(musicaActiva), unirseYa_(unirseYa) {
    estado_ = std::make_unique<VentanaSalaDinamica>(*this, rol);
    // These fields must be filled before construir(), which creates the text fields from them.
    estado_->puerto = puerto;
    estado_->puertoEscrito = QString::number(puerto);
    estado_->direccion = std::move(direccion);
    estado_->codigo = std::move(codigo);
    estado_->construir();
}

// Starts the network only once the screen is in the stack, because opening the port may rebuild
// the screen and joining opens the selection over it. The flag keeps a later insertion from
// starting it again; a guest without unirseYa_ waits for the button.
void VentanaSala::alInsertar() {
    if (insertada_) return;
    insertada_ = true;
    if (estado_->rol == red::Rol::anfitrion)
        estado_->abrirPuerto();
    else if (unirseYa_)
        estado_->unirse();
}

} // namespace criaton
