/*
 * Shows the stored fights as a scrolling list of cards, replays one when its card is pressed, and
 * lets its marker decide whether it is kept. VentanaRepeticiones owns a
 * VentanaRepeticionesDinamica, which builds the widgets and reads the store through the screen's
 * reference to it. Rows are built on demand by construirFila() and refer to fights by index, so
 * the order of the store must hold while the list is shown; unmarked fights are therefore dropped
 * only in volver(). Arrow keys go through moverFoco() and the tab key through tabular(), both
 * using paradaDe() to find the widget to focus.
 */
#include "vista/repeticiones.h"

#include "controllador/repeticionesGuardadas.h"
#include "marco/accesible.h"
#include "marco/barraTitulo.h"
#include "marco/componentes.h"
#include "marco/imagenFija.h"
#include "marco/listaVirtual.h"
#include "marco/paleta.h"
#include "modelo/criaton.h"
#include "vista/flujo.h"
#include "vista/historialCombates.h"
#include "vista/idioma.h"
#include "vista/nombres.h"

#include <QApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace criaton {

void PiezasRepeticiones::nombrar() const {
    Pantalla::nombrarPieza(barra, "barra");
    Pantalla::nombrarPieza(desplazamiento, "desplazamiento");
    Pantalla::nombrarPieza(vacia, "vacia");
}

namespace {

constexpr int kAncho = 1280;
// Size of the card without its shadow; Tarjeta::conSombra() turns it into the widget size. The
// 84-pixel image leaves 16 of the 100 pixels of height free, so raising one value means checking
// the other.
constexpr QSize kFila{1080, 100};
constexpr int kLadoImagen = 84;

QString nombreDe(const CriaturaRegistrada& c) {
    return nombreMostrado(especieDeRanura(static_cast<std::size_t>(c.especie)));
}

// The singular is a separate string because "%1 turnos" would read "1 turnos" for n = 1; 0 takes
// the plural form. These free functions have no tr(), so they name the class's translation context
// by hand, and renaming the class means renaming it here too.
QString textoTurnos(std::int64_t n) {
    return n == 1 ? QCoreApplication::translate("VentanaRepeticionesDinamica", "1 turno")
                  : QCoreApplication::translate("VentanaRepeticionesDinamica", "%1 turnos").arg(n);
}

// La fecha y la hora en el formato del idioma del juego (la traducción elige el formato).
QString fecha(std::int64_t segundos) {
    const QString formato = QCoreApplication::translate(
        "VentanaRepeticionesDinamica", "dd/MM/yyyy HH:mm", "formato de fecha y hora de QDateTime");
    // The stored value counts seconds since the epoch and is shown in the local time zone of the
    // machine. Using the game's language for QLocale, not the system's, keeps it in step with the
    // translated format.
    return QLocale(Idioma::instancia().codigo())
        .toString(QDateTime::fromSecsSinceEpoch(segundos), formato);
}

// Imagen, nombre y nivel de una criatura del combate.
QWidget* criatura(const CriaturaRegistrada& c) {
    auto* w = new QWidget;
    // Clicks on the image or the texts pass through to the card below, which is what handles them;
    // without this the creature area would get in the way of pressing the row.
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* fila = new QHBoxLayout(w);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(8);
    fila->addWidget(new ImagenFija(especieDeRanura(static_cast<std::size_t>(c.especie)).gifFrente,
                                   kLadoImagen));
    auto* col = new QVBoxLayout;
    col->setSpacing(6);
    col->addStretch();
    col->addWidget(textoPixel(nombreDe(c), 12, true));
    col->addWidget(textoPixel(
        QCoreApplication::translate("VentanaRepeticionesDinamica", "Nv. %1").arg(c.nivel), 10,
        false));
    col->addStretch();
    fila->addLayout(col);
    // A fixed width keeps the "vs" and the result column at the same x in every row, whatever the
    // length of the names.
    w->setFixedWidth(300);
    return w;
}

// La tarjeta y el marcador de una fila de la lista.
struct PartesFila {
    Tarjeta* tarjeta = nullptr;
    BotonIcono* marcador = nullptr;
};
// Finds the two controls by type among all the descendants of the row, so a row must hold just one
// Tarjeta and one BotonIcono. A null row gives two null pointers, which callers test before use.
PartesFila partes(const QWidget* fila) {
    if (!fila) return {};
    return {fila->findChild<Tarjeta*>(), fila->findChild<BotonIcono*>()};
}

} // namespace

ArchivoRepeticiones& VentanaRepeticionesDinamica::repeticiones() const {
    return pantalla_.archivo;
}

VentanaRepeticionesDinamica::VentanaRepeticionesDinamica(VentanaRepeticiones& pantalla)
    : pantalla_(pantalla) {}

// Builds the sentence from the record and not from the labels. A valid win in 7 turns ends in
// "victoria en 7 turnos" plus the date, and ", guardada" follows if it is marked; a fight that is
// not valid gives neither result nor turns.
QString VentanaRepeticionesDinamica::descripcion(const CombateGuardado& c, bool valida) {
    const auto& r = c.registro;
    QString final;
    if (!valida)
        final = tr("ya no se repite igual");
    else
        final = (c.victoria ? tr("victoria") : tr("derrota")) + tr(" en ") + textoTurnos(c.turnos);
    // The last arg() call replaces %5, %6 and %7 in one pass, so the inserted texts are not
    // searched again for markers.
    return tr("%1 nivel %2 contra %3 nivel %4, %5, %6%7")
        .arg(nombreDe(r.jugador))
        .arg(r.jugador.nivel)
        .arg(nombreDe(r.enemigo))
        .arg(r.enemigo.nivel)
        .arg(final, fecha(c.fecha), c.guardada ? tr(", guardada") : QString());
}

void VentanaRepeticionesDinamica::construir() {
    auto& p = pantalla_;
    barra = new BarraTitulo(tr("Repeticiones"), true, true, &p);
    barra->move(0, 0);
    QObject::connect(barra->volver(), &QAbstractButton::clicked, &p, [this] { volver(); });

    auto* fondo = new QWidget(&p);
    fondo->setAutoFillBackground(true);
    QPalette pal = fondo->palette();
    pal.setColor(QPalette::Window, colores_juego::blancoRoto);
    fondo->setPalette(pal);
    fondo->setGeometry(0, BarraTitulo::kAlto, kAncho, 720 - BarraTitulo::kAlto);

    const std::size_t total = repeticiones().lista().size();
    // With nothing stored, only the message is created and desplazamiento stays null. That is why
    // the focus methods test it before touching the list.
    if (total == 0) {
        vacia = textoPixel(tr("Aún no hay combates.\n\nJuega uno y aparecerá aquí."), 15, true);
        vacia->setParent(&p);
        vacia->setAlignment(Qt::AlignCenter);
        vacia->setGeometry(0, BarraTitulo::kAlto, kAncho, 720 - BarraTitulo::kAlto);
        nombrar();
        return;
    }

    // Sólo se construyen las filas que se ven (cada una comprueba que su combate se repite
    // igual) y unas pocas alrededor; el contenido tiene ya la altura de la lista entera.
    ListaVirtual::Medidas m;
    // Row heights include the shadow, since that is the real size of the widget. The top margin
    // subtracts the shadow's own margin so that the visible edge of the first card, not its
    // shadow, starts 20 pixels down.
    m.alto = Tarjeta::conSombra(kFila).height();
    m.separacion = 8;
    m.arriba = 20 - Tarjeta::kMargenArriba;
    m.abajo = 20;
    // The list calls back for each row it needs and for keys, so both lambdas depend on this
    // object living as long as the list does.
    desplazamiento = new ListaVirtual(
        total, m, [this](std::size_t i) { return construirFila(i); },
        [this](int tecla) { return moverFoco(tecla); }, &p);
    desplazamiento->setFrameShape(QFrame::NoFrame);
    desplazamiento->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The area itself takes no focus; the stops are the cards and markers inside it, and tabular()
    // decides their order.
    desplazamiento->setFocusPolicy(Qt::NoFocus);
    desplazamiento->setAccessibleName(tr("Combates guardados"));
    QWidget* contenido = desplazamiento->widget();
    contenido->setAutoFillBackground(true);
    contenido->setPalette(pal);
    desplazamiento->setGeometry(0, BarraTitulo::kAlto, kAncho, 720 - BarraTitulo::kAlto);
    // Half a card, 50 pixels, for each scroll step.
    desplazamiento->verticalScrollBar()->setSingleStep(kFila.height() / 2);
    // Antes del primer fotograma, las filas a la vista.
    desplazamiento->completarVista();
    nombrar();
}

// Builds one row from the current state of fight i, both when it first comes into view and when
// alternarGuardada() has it redone. A fight that is not valid gets a flat, inactive card with no
// press action, but its marker still works.
QWidget* VentanaRepeticionesDinamica::construirFila(std::size_t i) {
    auto& almacen = repeticiones();
    const auto& c = almacen.lista()[i];
    const bool valida = almacen.valida(i);
    auto* t = new Tarjeta;
    t->fijarRadio(15);
    t->fijarElevacion(valida ? 6 : 0);
    t->fijarColor(valida ? colores_juego::fondoTarjeta : colores_juego::blancoRoto);
    t->setFixedSize(Tarjeta::conSombra(kFila));
    if (valida)
        t->alPulsar([this, i] { ver(i); });
    else
        t->fijarActiva(false);
    t->setAccessibleName(descripcion(c, valida));
    auto* fila = new QHBoxLayout(t);
    // The layout margins start with the shadow's margins, because the card widget is larger than
    // the rectangle it paints; the extra 16 is the visible inner padding.
    fila->setContentsMargins(Tarjeta::kMargenLado + 16, Tarjeta::kMargenArriba,
                             Tarjeta::kMargenLado + 16, Tarjeta::kMargenAbajo);
    fila->setSpacing(16);
    fila->addWidget(criatura(c.registro.jugador));
    fila->addWidget(textoPixel(tr("vs"), 12, true, colores_juego::gris));
    fila->addWidget(criatura(c.registro.enemigo));
    auto* datos = new QVBoxLayout;
    datos->setSpacing(8);
    datos->addStretch();
    QLabel* final = nullptr;
    if (!valida)
        final = textoPixel(tr("No se repite igual"), 10, true, colores_juego::gris);
    else if (c.victoria)
        final = textoPixel(tr("VICTORIA"), 15, true, colores_juego::verde);
    else
        final = textoPixel(tr("DERROTA"), 15, true, colores_juego::rojo);
    final->setObjectName(QStringLiteral("final"));
    datos->addWidget(final);
    datos->addWidget(textoPixel(textoTurnos(c.turnos), 10, false));
    datos->addWidget(textoPixel(fecha(c.fecha), 10, false));
    datos->addStretch();
    fila->addLayout(datos, 1);

    auto* marcador =
        new BotonIcono(c.guardada ? QStringLiteral("bookmark") : QStringLiteral("bookmark_border"),
                       32, c.guardada ? colores_juego::naranja : colores_juego::gris);
    marcador->setToolTip(c.guardada ? tr("Guardada: no se borrará") : tr("Guardarla para siempre"));
    marcador->setAccessibleName(tr("Guardar esta repetición"));
    accesible::fijarMarcada(marcador, c.guardada,
                            c.guardada ? tr("Guardada") : tr("Se borrará tras 50 combates"));
    QObject::connect(marcador, &QAbstractButton::clicked, marcador,
                     [this, i] { alternarGuardada(i); });

    // La tarjeta y su marcador, centrados a lo ancho.
    auto* w = new QWidget;
    auto* linea = new QHBoxLayout(w);
    linea->setContentsMargins(0, 0, 0, 0);
    linea->setSpacing(12);
    linea->addStretch();
    linea->addWidget(t);
    linea->addWidget(marcador, 0, Qt::AlignVCenter);
    linea->addSpacing(44 - 12);
    linea->addStretch();
    // The names carry the row number, so a row that is rebuilt can be found under the same name as
    // before.
    t->setObjectName(Pantalla::nombreNumerado(QStringLiteral("tarjeta"), i));
    marcador->setObjectName(Pantalla::nombreNumerado(QStringLiteral("marcador"), i));
    return w;
}

// Uses fila(i), which builds the row if needed, so the focus can move to a row that was out of
// view. An inactive card is no stop: its marker is returned even when the card was asked for. Null
// means there is no list or no such row.
QWidget* VentanaRepeticionesDinamica::paradaDe(std::size_t i, bool enMarcador) {
    const PartesFila f = partes(desplazamiento ? desplazamiento->fila(i) : nullptr);
    if (!f.marcador) return nullptr;
    return enMarcador || !f.tarjeta->activa() ? static_cast<QWidget*>(f.marcador) : f.tarjeta;
}

void VentanaRepeticionesDinamica::enfocar(QWidget* w, Qt::FocusReason razon, int margen) {
    if (!w) return;
    w->setFocus(razon);
    if (desplazamiento) desplazamiento->ensureWidgetVisible(w, 0, margen);
}

// Returns true when the key was used here. Left and right return false if there is nowhere to go
// in that direction, for example left from the marker of a fight that cannot be opened.
bool VentanaRepeticionesDinamica::moverFoco(int tecla) {
    if (!desplazamiento) return false;
    QWidget* foco = QApplication::focusWidget();
    const auto actual = desplazamiento->filaDe(foco);
    const PartesFila f = partes(actual ? desplazamiento->construida(*actual) : nullptr);
    if (tecla == Qt::Key_Left || tecla == Qt::Key_Right) {
        // En la misma fila, de la tarjeta a su marcador y vuelta: el mando no tiene tabulador.
        QWidget* destino = nullptr;
        if (tecla == Qt::Key_Right && f.tarjeta && f.tarjeta == foco) destino = f.marcador;
        if (tecla == Qt::Key_Left && f.marcador && f.marcador == foco && f.tarjeta->activa())
            destino = f.tarjeta;
        if (!destino) return false;
        destino->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (tecla != Qt::Key_Up && tecla != Qt::Key_Down) return false;
    const auto n = static_cast<std::ptrdiff_t>(desplazamiento->total());
    if (n == 0) return false;
    const bool enMarcador = f.marcador && f.marcador == foco;
    // Moves one row and stops at the ends without wrapping: with 5 rows, down from row 4 stays at
    // 4 and up from row 0 stays at 0. If the focus is outside the list, either key goes to row 0.
    const std::ptrdiff_t destino =
        !actual
            ? 0
            : std::clamp<std::ptrdiff_t>(
                  static_cast<std::ptrdiff_t>(*actual) + (tecla == Qt::Key_Up ? -1 : 1), 0, n - 1);
    enfocar(paradaDe(static_cast<std::size_t>(destino), enMarcador), Qt::TabFocusReason, 20);
    return true;
}

// Computes the next stop itself because Qt's own tab chain knows only widgets that exist, and rows
// out of view may not be built yet. An empty result hands the key back to the base class in
// focusNextPrevChild().
std::optional<bool> VentanaRepeticionesDinamica::tabular(bool adelante) {
    if (!desplazamiento || !barra) return std::nullopt;
    QWidget* foco = QApplication::focusWidget();
    const auto razon = adelante ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    // Los márgenes con que el área enseña lo que recibe el foco por el tabulador.
    constexpr int kMargen = 50;
    // Desde la pantalla, adelante a "volver"; desde "volver", a la primera fila; hacia atrás
    // desde cualquiera de las dos, al marcador de la última.
    if (foco == &pantalla_ || foco == barra->volver()) {
        // The list is created only for at least one fight, so total() - 1 does not wrap below zero
        // here.
        if (!adelante)
            enfocar(paradaDe(desplazamiento->total() - 1, true), razon, kMargen);
        else if (foco == &pantalla_)
            barra->volver()->setFocus(razon);
        else
            enfocar(paradaDe(0, false), razon, kMargen);
        return true;
    }
    const auto actual = desplazamiento->filaDe(foco);
    if (!actual) return std::nullopt;
    const std::size_t i = *actual;
    // The focus is inside row i, so the row already exists and construida() is enough; only the
    // neighbours may need building, through paradaDe().
    const PartesFila f = partes(desplazamiento->construida(i));
    const bool enTarjeta = foco == f.tarjeta;
    if (adelante) {
        if (enTarjeta)
            enfocar(f.marcador, razon, kMargen);
        else if (i + 1 < desplazamiento->total())
            enfocar(paradaDe(i + 1, false), razon, kMargen);
        else
            barra->volver()->setFocus(razon);
    } else {
        // Going back from a marker stops at its own card first, unless that card is inactive; then
        // it goes on to the marker of the row above, or to "volver" from row 0.
        if (!enTarjeta && f.tarjeta->activa())
            enfocar(f.tarjeta, razon, kMargen);
        else if (i > 0)
            enfocar(paradaDe(i - 1, true), razon, kMargen);
        else
            barra->volver()->setFocus(razon);
    }
    return true;
}

VentanaRepeticionesDinamica::Sitio VentanaRepeticionesDinamica::sitioConFoco() const {
    Sitio s;
    if (!desplazamiento) return s;
    const QWidget* foco = QApplication::focusWidget();
    if (const auto i = desplazamiento->filaDe(foco)) {
        s.fila = static_cast<std::ptrdiff_t>(*i);
        s.marcador = partes(desplazamiento->construida(*i)).marcador == foco;
    }
    s.desplazado = desplazamiento->verticalScrollBar()->value();
    return s;
}

// Goes back to the remembered row, or gives the focus to the screen if no row had it or the list
// is now too short for it. From the screen, the next forward tab reaches "volver".
void VentanaRepeticionesDinamica::volverA(const Sitio& s) {
    if (s.fila < 0 || !desplazamiento ||
        static_cast<std::size_t>(s.fila) >= desplazamiento->total()) {
        pantalla_.setFocus(Qt::OtherFocusReason);
        return;
    }
    // Scroll first, then focus, and with a plain setFocus(): enfocar() would also call
    // ensureWidgetVisible(), which could shift the position just restored.
    desplazamiento->verticalScrollBar()->setValue(s.desplazado);
    if (QWidget* w = paradaDe(static_cast<std::size_t>(s.fila), s.marcador))
        w->setFocus(Qt::OtherFocusReason);
}

void VentanaRepeticionesDinamica::ver(std::size_t i) {
    auto& almacen = repeticiones();
    // Checked again here although an invalid card has no press action, so no other caller can open
    // a fight that does not repeat the same way.
    if (i >= almacen.lista().size() || !almacen.valida(i)) return;
    flujo::abrirRepeticion(pantalla_.pila(), almacen.lista()[i]);
}

void VentanaRepeticionesDinamica::alternarGuardada(std::size_t i) {
    const auto& lista = repeticiones().lista();
    if (i >= lista.size()) return;
    // Writes the change to the store at once, so a mark survives even if the screen is never
    // closed normally. The index stays good because marking removes nothing here.
    repeticiones().marcar(i, !lista[i].guardada);
    repeticiones().guardar();
    // La fila se queda donde estaba, con su marcador cambiado y el foco en él.
    if (!desplazamiento) return;
    // rehacer() returns the new row, so the focus must go to the marker found in it and not to the
    // one that was clicked.
    if (BotonIcono* m = partes(desplazamiento->rehacer(i)).marcador) m->setFocus();
}

void VentanaRepeticionesDinamica::volver() {
    // Las que dejaron de estar guardadas y ya no están entre las 50 más nuevas salen ahora.
    if (repeticiones().soltarDesmarcadas()) repeticiones().guardar();
    flujo::volver(pantalla_.pila());
}

// The archive reference is set before the body runs, as construir() already reads the list through
// it.
VentanaRepeticiones::VentanaRepeticiones(ArchivoRepeticiones& archivo, QWidget* padre)
    : PantallaDeTarjetas(padre), archivo(archivo) {
    estado_ = std::make_unique<VentanaRepeticionesDinamica>(*this);
    estado_->construir();
}

void VentanaRepeticiones::alCubrir() {
    // Must be taken while the widgets still exist: they are gone once the screen is covered, and
    // alDescubrir() finds new ones.
    sitioPrevio_ = estado_->sitioConFoco();
}

void VentanaRepeticiones::alDescubrir() {
    // Los widgets se rehicieron: el foco vuelve a la fila que lo tenía (sin él, Qt lo dejaría
    // en "volver", donde A saldría de la lista).
    estado_->volverA(sitioPrevio_);
}

bool VentanaRepeticiones::focusNextPrevChild(bool adelante) {
    if (const auto hecho = estado_->tabular(adelante)) return *hecho;
    return PantallaDeTarjetas::focusNextPrevChild(adelante);
}

} // namespace criaton
