/*
 * Builds the statistics screen: a grid with one card per entry of kTipos, each showing a picture,
 * a name, the wins and losses and a bar of their proportion. construir copies the figures from the
 * archive into the widgets, so after a reset the screen has to be rebuilt to show the zeros.
 * Pressing a card opens a dialog with its full record and a table against each type, and the reset
 * button opens a confirmation; both first check that no other dialog is open. The same slot number
 * indexes the archive, kTipos and the cards, so their orders must agree.
 */
#include "vista/estadisticas.h"

#include "adaptadores/fuentesQt.h"
#include "marco/accesible.h"
#include "marco/barraTitulo.h"
#include "marco/componentes.h"
#include "marco/contenidoConFlechas.h"
#include "marco/imagenFija.h"
#include "marco/menuEmergente.h"
#include "marco/paleta.h"
#include "modelo/criaton.h"
#include "modelo/criatones.h"
#include "vista/flujo.h"
#include "vista/historialCombates.h"
#include "vista/nombres.h"
#include "vista/panelInfo.h"
#include "vista/rivalElegido.h"
#include "vista/tipos.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace criaton {

void PiezasEstadisticas::nombrar() const {
    Pantalla::nombrarPieza(barra, "barra");
    Pantalla::nombrarPieza(botonReiniciar, "botonReiniciar");
    Pantalla::nombrarSerie(tarjetas, "tarjeta");
}

namespace {

constexpr int kAncho = 1280;
constexpr QSize kTarjeta{190, 176};
constexpr int kColumnasRejilla = 6;

QString nombreDe(std::size_t ranura) {
    return nombreMostrado(especieDeRanura(ranura));
}

QString vyd(std::int64_t v, std::int64_t d) {
    // A free function has no tr of its own, so the translation context is written out; changing it
    // would lose the translated text.
    return QCoreApplication::translate("VentanaEstadisticasDinamica", "%1 V · %2 D").arg(v).arg(d);
}

// "V · D" en `cifras`, sin pasar de `ancho`: enteras si caben; si no, como en los paneles de
// vida, abreviadas ("9.22e18") las de millones y con la letra un punto menor cada vez, hasta 8;
// y si aún no cabe, abreviadas también las de miles.
void ajustarCifras(QLabel* cifras, std::int64_t v, std::int64_t d, int ancho) {
    // Formats both numbers, shortening only those that reach `desde`: with 1e6, 999999 stays whole
    // while 1000000 is abbreviated.
    auto con = [&](double desde) {
        auto cifra = [desde](std::int64_t n) {
            return static_cast<double>(n) >= desde ? PanelInfo::abreviar(static_cast<double>(n))
                                                   : QString::number(n);
        };
        return QCoreApplication::translate("VentanaEstadisticasDinamica", "%1 V · %2 D")
            .arg(cifra(v), cifra(d));
    };
    // The label's own font sets the largest size to try. It must have been given in pixels,
    // because pixelSize() returns -1 for a font set in points.
    const int tamano = cifras->font().pixelSize();
    // Measures with the candidate font before touching the label. On success the font and text are
    // already in place, so the caller only has to return.
    auto cabe = [&](const QString& texto, int t) {
        if (QFontMetrics(fuentePixel(t, false)).horizontalAdvance(texto) > ancho) return false;
        cifras->setFont(fuentePixel(t, false));
        cifras->setText(texto);
        return true;
    };
    if (cabe(vyd(v, d), tamano)) return;
    const QString millones = con(1e6);
    // From a label of size 10 this tries 10, 9 and 8 with the same text, so the size shrinks
    // before the thousands lose their digits.
    for (int t = tamano; t >= 8; --t)
        if (cabe(millones, t)) return;
    if (cabe(con(1e3), 8)) return;
    // Last resort: size 7 is applied without measuring.
    cifras->setFont(fuentePixel(7, false));
    cifras->setText(con(1e3));
}

QString victoriasYDerrotas(std::int64_t v, std::int64_t d) {
    return QStringLiteral("%1 %2, %3 %4")
        .arg(v)
        .arg(v == 1 ? QCoreApplication::translate("VentanaEstadisticasDinamica", "victoria")
                    : QCoreApplication::translate("VentanaEstadisticasDinamica", "victorias"))
        .arg(d)
        .arg(d == 1 ? QCoreApplication::translate("VentanaEstadisticasDinamica", "derrota")
                    : QCoreApplication::translate("VentanaEstadisticasDinamica", "derrotas"));
}

// Lo ganado y perdido contra cada rival elegido: "Al azar: 3 V · 1 D    Listo: …".
QString contraCadaRival(const FichaCriatura& f) {
    QStringList partes;
    for (const Rival r : {Rival::azar, Rival::listo, Rival::experto}) {
        // The value of the enumerator is the position in the per-rival arrays, so reordering Rival
        // would attach the figures to the wrong names.
        const auto i = static_cast<std::size_t>(r);
        partes << QStringLiteral("%1: %2").arg(RivalElegido::nombre(r),
                                               vyd(f.victoriasRival[i], f.derrotasRival[i]));
    }
    return partes.join(QStringLiteral("    "));
}

// Aparte, contra otras personas (dos jugadores), si alguna vez se jugó así.
QString contraPersonas(const FichaCriatura& f) {
    const auto i = static_cast<std::size_t>(Rival::persona);
    // An empty text means there is nothing to tell, and mostrarFicha leaves that line out.
    if (f.victoriasRival[i] == 0 && f.derrotasRival[i] == 0) return {};
    return QStringLiteral("%1: %2").arg(RivalElegido::nombre(Rival::persona),
                                        vyd(f.victoriasRival[i], f.derrotasRival[i]));
}

} // namespace

// --- Barra de victorias ---------------------------------------------------------------------

BarraVictorias::BarraVictorias(std::int64_t victorias, std::int64_t derrotas, QWidget* padre)
    : QWidget(padre), victorias_(victorias), derrotas_(derrotas) {
    setFixedSize(150, 10);
    // The bar lies on a card that can be pressed; letting the mouse through makes a click on the
    // bar reach the card.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

double BarraVictorias::proporcion() const {
    // Each count is converted before adding, because the sum of two large 64-bit integers could
    // overflow.
    const double total = static_cast<double>(victorias_) + static_cast<double>(derrotas_);
    // With no battles the total is 0, and the test avoids dividing by it.
    return total > 0 ? static_cast<double>(victorias_) / total : 0;
}

void BarraVictorias::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    // Without this case a creature with no battles would have proportion 0 and show a full red
    // bar, as if it had lost them all.
    if (victorias_ == 0 && derrotas_ == 0) {
        p.fillRect(r, colores_juego::pistaVida);
        return;
    }
    // Rounds to the nearest pixel: 3 wins and 1 loss give 0.75 * 150 + 0.5 = 113 green pixels. Red
    // takes the remaining 37, so the two parts leave no gap.
    const int ganado = static_cast<int>(proporcion() * r.width() + 0.5);
    p.fillRect(QRect(0, 0, ganado, r.height()), colores_juego::verde);
    p.fillRect(QRect(ganado, 0, r.width() - ganado, r.height()), colores_juego::rojo);
}

// --- Tabla contra cada tipo -----------------------------------------------------------------

TablaContraTipos::TablaContraTipos(const FichaCriatura& ficha, QWidget* padre)
    : QWidget(padre), ficha_(ficha) {
    // The division drops any remainder, so the number of types must be a multiple of kColumnas for
    // the last cells to fall inside the fixed size.
    const int filas = static_cast<int>(kTipos.size()) / kColumnas;
    setFixedSize(kColumnas * kCasilla.width(), filas * kCasilla.height());
    setAccessibleName(tr("Contra cada tipo"));
    // The cells are painted, not widgets, so a screen reader gets their text and rectangles from
    // these two functions. The rectangles must follow the same formula as paintEvent.
    accesible::fijarTabla(
        this, filas, kColumnas, [this](int f, int c) { return texto(f, c); },
        [](int f, int c) {
            return QRect(c * kCasilla.width(), f * kCasilla.height(), kCasilla.width(),
                         kCasilla.height());
        });
}

QString TablaContraTipos::texto(int fila, int columna) const {
    // Cells run row by row. A negative result becomes a huge unsigned number, so the next test
    // catches it along with positions past the end.
    const auto k = static_cast<std::size_t>(fila * kColumnas + columna);
    if (k >= kTipos.size()) return {};
    return tr("Contra %1: %2")
        .arg(tipoMostrado(kTipos[k]),
             victoriasYDerrotas(ficha_.victoriasContra[k], ficha_.derrotasContra[k]));
}

void TablaContraTipos::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), colores_juego::blanco);
    const QFont nombre = fuentePixel(10, true);
    const QFont cifras = fuentePixel(10, false);
    const QFont icono = fuenteIconos(22);
    for (std::size_t k = 0; k < kTipos.size(); ++k) {
        const int f = static_cast<int>(k) / kColumnas;
        const int c = static_cast<int>(k) % kColumnas;
        const QRect casilla(c * kCasilla.width(), f * kCasilla.height(), kCasilla.width(),
                            kCasilla.height());
        // The look is taken by slot, while texto() reads kTipos[k]; both must follow the same
        // order for the painted name and the spoken one to match.
        const auto& a = aspectoDeRanura(k);
        // La franja del tipo, clara, sobre el blanco de la tabla; el icono, del color del tipo
        // en cuanto se distingue de ese fondo, y si no, más oscuro.
        const QColor blanco = colores_juego::blanco;
        const QColor tinte = a.franja();
        // Mixes 70 % white with 30 % of the type's colour, channel by channel: a channel at 0.5
        // ends at 0.7 + 0.15 = 0.85.
        const QColor fondo = QColor::fromRgbF(blanco.redF() * 0.7f + tinte.redF() * 0.3f,
                                              blanco.greenF() * 0.7f + tinte.greenF() * 0.3f,
                                              blanco.blueF() * 0.7f + tinte.blueF() * 0.3f);
        p.fillRect(casilla, fondo);
        p.fillRect(QRect(casilla.left(), casilla.top(), 6, casilla.height()), a.franja());
        p.setPen(a.colorSobre(fondo));
        p.setFont(icono);
        p.drawText(QRect(casilla.left() + 10, casilla.top() + 6, 28, 28), Qt::AlignCenter,
                   QString::fromUtf8(a.icono.data(), static_cast<int>(a.icono.size())));
        p.setPen(colores_juego::textoOscuro);
        p.setFont(nombre);
        p.drawText(QRect(casilla.left() + 40, casilla.top() + 6, casilla.width() - 44, 28),
                   Qt::AlignVCenter | Qt::AlignLeft, tipoMostrado(a.tipo));
        p.setFont(cifras);
        p.drawText(QRect(casilla.left() + 10, casilla.top() + 40, casilla.width() - 14, 24),
                   Qt::AlignVCenter | Qt::AlignLeft,
                   vyd(ficha_.victoriasContra[k], ficha_.derrotasContra[k]));
    }
    // Bordes grises de 1, como la tabla de ataques.
    p.setPen(QPen(colores_juego::gris, 1));
    for (int c = 0; c <= kColumnas; ++c) {
        // The last line would fall at x = width(), just outside the widget, so it is pulled back
        // one pixel. The horizontal lines below do the same.
        const int x = std::min(c * kCasilla.width(), width() - 1);
        p.drawLine(x, 0, x, height() - 1);
    }
    for (int f = 0; f <= height() / kCasilla.height(); ++f) {
        const int y = std::min(f * kCasilla.height(), height() - 1);
        p.drawLine(0, y, width() - 1, y);
    }
}

// --- Pantalla ---------------------------------------------------------------------------------

VentanaEstadisticasDinamica::VentanaEstadisticasDinamica(VentanaEstadisticas& pantalla)
    : pantalla_(pantalla), menus_(pantalla) {}

QString VentanaEstadisticasDinamica::resumen(std::size_t ranura, const FichaCriatura& f) {
    QString s =
        nombreDe(ranura) + QStringLiteral(": ") + victoriasYDerrotas(f.victorias, f.derrotas);
    // This bar is never shown. It only lends its calculation, so the percentage read aloud and the
    // proportion painted on the card cannot differ.
    const BarraVictorias barra(f.victorias, f.derrotas);
    // The percentage is left out when there are no battles. Otherwise it is rounded: 2 wins and 1
    // loss give 66.67 + 0.5, cut to 67.
    if (f.victorias > 0 || f.derrotas > 0) // sin sumar: las dos pueden ser enormes
        s += tr(", %1 % de victorias").arg(static_cast<int>(barra.proporcion() * 100 + 0.5));
    return s;
}

void VentanaEstadisticasDinamica::construir() {
    auto& p = pantalla_;
    barra = new BarraTitulo(tr("Estadísticas"), true, true, &p);
    barra->move(0, 0);
    QObject::connect(barra->volver(), &QAbstractButton::clicked, &p, [this] { volver(); });
    botonReiniciar = tarjetaTexto(tr("Reiniciar estadísticas"), colores_juego::rojo, 15,
                                  [this] { pedirReinicio(); });
    botonReiniciar->setAccessibleName(tr("Reiniciar estadísticas"));
    barra->anadirDerecha(botonReiniciar);

    // The container hands the arrow keys to moverFoco, whose result tells whether the key was
    // used.
    auto* fondo = new ContenidoConFlechas([this](int tecla) { return moverFoco(tecla); });
    fondo->setParent(&p);
    // A child widget does not paint its own background by default, so without this the palette
    // colour set below would not show.
    fondo->setAutoFillBackground(true);
    QPalette pal = fondo->palette();
    pal.setColor(QPalette::Window, colores_juego::blancoRoto);
    fondo->setPalette(pal);
    fondo->setGeometry(0, BarraTitulo::kAlto, kAncho, 720 - BarraTitulo::kAlto);
    auto* rejilla = new QGridLayout(fondo);
    rejilla->setSpacing(0);
    rejilla->setContentsMargins(0, 0, 0, 0);

    const auto& datos = pantalla_.archivo.datos();
    // The tab order is chained as the cards are made: the back button first, then the cards in
    // slot order.
    QWidget* anterior = barra->volver();
    for (std::size_t r = 0; r < kTipos.size(); ++r) {
        const auto& f = datos[r];
        auto* t = new Tarjeta;
        t->fijarRadio(15);
        t->fijarElevacion(6);
        t->setFixedSize(Tarjeta::conSombra(kTarjeta));
        t->alPulsar([this, r] { mostrarFicha(r); });
        t->setAccessibleName(resumen(r, f));
        auto* col = new QVBoxLayout(t);
        col->setContentsMargins(Tarjeta::kMargenLado + 8, Tarjeta::kMargenArriba + 6,
                                Tarjeta::kMargenLado + 8, Tarjeta::kMargenAbajo + 8);
        col->setSpacing(6);
        col->addWidget(new ImagenFija(especieDeRanura(r).gifFrente, 80), 0, Qt::AlignHCenter);
        auto* nombre = textoPixel(nombreDe(r), 10, true);
        nombre->setAlignment(Qt::AlignCenter);
        col->addWidget(nombre);
        auto* cifras = textoPixel(vyd(f.victorias, f.derrotas), 10, false);
        // Size 10, set on the line above, is the upper limit here. The width given is that of the
        // card less both side margins, so long figures shrink instead of widening the column.
        ajustarCifras(cifras, f.victorias, f.derrotas,
                      kTarjeta.width() - 2 * (Tarjeta::kMargenLado + 8));
        cifras->setObjectName(QStringLiteral("cifras"));
        cifras->setAlignment(Qt::AlignCenter);
        col->addWidget(cifras);
        col->addWidget(new BarraVictorias(f.victorias, f.derrotas), 0, Qt::AlignHCenter);
        // Slot 8 goes to row 8 / 6 = 1 and column 8 % 6 = 2. moverFoco relies on this same layout
        // for its jumps up and down.
        rejilla->addWidget(t, static_cast<int>(r) / kColumnasRejilla,
                           static_cast<int>(r) % kColumnasRejilla, Qt::AlignCenter);
        // Has to come after addWidget: the layout gives the card its parent, and setTabOrder needs
        // both widgets in the same window.
        QWidget::setTabOrder(anterior, t);
        anterior = t;
        tarjetas.push_back(t);
    }
    // The reset button sits in the bar at the top but comes last with the tab key, after all the
    // cards.
    QWidget::setTabOrder(anterior, botonReiniciar);
    nombrar();
}

// Treats the grid as one long row of cards: left and right move by 1 and up and down by a whole
// row of 6. Right from card 5 therefore goes on to card 6, the first of the next row. Returns
// false for keys it does not handle, so they can follow their normal course.
bool VentanaEstadisticasDinamica::moverFoco(int tecla) {
    int paso = 0;
    switch (tecla) {
    case Qt::Key_Left:
        paso = -1;
        break;
    case Qt::Key_Right:
        paso = 1;
        break;
    case Qt::Key_Up:
        paso = -kColumnasRejilla;
        break;
    case Qt::Key_Down:
        paso = kColumnasRejilla;
        break;
    default:
        return false;
    }
    if (tarjetas.empty()) return false;
    const auto it = std::find(tarjetas.begin(), tarjetas.end(), QApplication::focusWidget());
    const int n = static_cast<int>(tarjetas.size());
    // When the focus is not on a card, an arrow in any direction goes to the first one.
    int destino = 0;
    if (it != tarjetas.end()) {
        destino = static_cast<int>(it - tarjetas.begin()) + paso;
        // A step outside the grid stays on the same card, with no wrapping: up from card 3 would
        // be 3 - 6 = -3. The key still counts as handled.
        if (destino < 0 || destino >= n) destino = static_cast<int>(it - tarjetas.begin());
    }
    tarjetas[static_cast<std::size_t>(destino)]->setFocus(Qt::TabFocusReason);
    return true;
}

void VentanaEstadisticasDinamica::abrir(MenuEmergente* menu) {
    menus_.abrir(menu);
}

MenuEmergente* VentanaEstadisticasDinamica::menuAbierto() const {
    return menus_.abierto();
}

void VentanaEstadisticasDinamica::mostrarFicha(std::size_t ranura) {
    // The range is checked before the slot is used as an index, and an open dialog blocks a second
    // one on top.
    if (ranura >= kTipos.size() || menuAbierto()) return;
    const auto& f = pantalla_.archivo.datos()[ranura];
    // No options and no answer function: this dialog only shows content.
    auto* menu = new MenuEmergente(nombreDe(ranura), {}, {}, &pantalla_);
    const QString lineas[] = {tr("Combates: %1    Victorias: %2    Derrotas: %3")
                                  .arg(f.combates)
                                  .arg(f.victorias)
                                  .arg(f.derrotas),
                              tr("Racha actual: %1    Mejor racha: %2    Nivel más alto: %3")
                                  .arg(f.racha)
                                  .arg(f.mejorRacha)
                                  .arg(f.nivelMaximo),
                              contraCadaRival(f), contraPersonas(f)};
    auto* bloque = new QWidget;
    auto* col = new QVBoxLayout(bloque);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    for (const QString& l : lineas) {
        // contraPersonas returns an empty text when no such battle was played; skipping it avoids
        // a blank row.
        if (l.isEmpty()) continue;
        // La fuente pixelada no trae interlineado: cada línea, 1,5 veces su tamaño.
        auto* cifras = textoPixel(l, 10, false);
        cifras->setObjectName(QStringLiteral("cifras"));
        cifras->setAlignment(Qt::AlignCenter);
        // 10 * 3 / 2 + 4 = 19 pixels: 15 for the line and 4 to spare. Multiplying before dividing
        // matters, because 3 / 2 alone would be cut to 1.
        cifras->setFixedHeight(10 * 3 / 2 + 4);
        col->addWidget(cifras);
    }
    col->addSpacing(12);
    col->addWidget(new TablaContraTipos(f), 0, Qt::AlignHCenter);
    menu->anadirContenido(bloque);
    abrir(menu);
}

void VentanaEstadisticasDinamica::pedirReinicio() {
    if (menuAbierto()) return;
    auto* menu = new MenuEmergente(
        tr("¿Poner a cero las estadísticas?"), {tr("Sí, reiniciar"), tr("No")},
        [this](std::size_t i) {
            // Index 0 is the "yes" option, following the order of the list above; with another
            // index the archive stays untouched. Reordering the options means changing this test
            // and the default below.
            if (i != 0) return;
            pantalla_.archivo.reiniciar();
            // Saving follows the reset so that the cleared figures are the ones kept.
            pantalla_.archivo.guardar();
            // Fuera de la señal del diálogo, que aún se está cerrando.
            QMetaObject::invokeMethod(
                &pantalla_,
                [this] {
                    pantalla_.rehacer();
                    if (!tarjetas.empty()) tarjetas.front()->setFocus(Qt::OtherFocusReason);
                },
                Qt::QueuedConnection);
        },
        &pantalla_);
    menu->fijarPorDefecto(1); // «No»: Intro no borra nada
    abrir(menu);
}

void VentanaEstadisticasDinamica::volver() {
    flujo::volver(pantalla_.pila());
}

VentanaEstadisticas::VentanaEstadisticas(ArchivoEstadisticas& archivo, QWidget* padre)
    : PantallaDeTarjetas(padre), archivo(archivo) {
    // Construction goes in two steps: construir reads the archive through the screen, so the
    // `archivo` member must already be set, and estado_ already holds the object while the widgets
    // are being made.
    estado_ = std::make_unique<VentanaEstadisticasDinamica>(*this);
    estado_->construir();
}

} // namespace criaton
