/*
 * Lists the attacks in one painted widget inside a scroll area and builds the screen around it.
 * The table stores its cell texts once, header first; alturas measures the rows for a given width,
 * maquetar keeps those heights as running sums in arriba_, and rectFila and paintEvent read
 * positions from there. Measuring and painting have to agree on font, flags and padding, or text
 * would be cut.
 */
#include "vista/tablaAtaques.h"

#include "adaptadores/fuentesQt.h"
#include "marco/accesible.h"
#include "marco/barraDesplazamiento.h"
#include "marco/barraTitulo.h"
#include "marco/componentes.h"
#include "marco/paleta.h"
#include "modelo/musica.h"
#include "vista/flujo.h"
#include "vista/nombres.h"
#include "vista/tipos.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cstdint>

namespace criaton {

void PiezasTabla::nombrar() const {
    Pantalla::nombrarPieza(barra, "barra");
    Pantalla::nombrarPieza(botonVolver, "botonVolver");
    Pantalla::nombrarPieza(desplazamiento, "desplazamiento");
    Pantalla::nombrarPieza(tabla, "tabla");
}

namespace {

constexpr int kColumnas = 4;
constexpr int kRellenoAtaque = 4;  // encima y debajo del nombre y de la cabecera
constexpr int kRellenoLateral = 6; // para que el texto largo no toque los bordes
constexpr int kFlagsCelda = Qt::AlignCenter | Qt::TextWordWrap;

QFont fuenteCabecera() {
    return fuentePixel(16, true);
}
QFont fuenteCelda() {
    return fuentePixel(14, false);
}

// La fuente de una celda: la de siempre o, si una palabra no cabe ni sola en la línea (un
// idioma de palabras largas), un punto más pequeña cada vez hasta que quepa.
QFont fuenteQueCabe(QFont f, int ancho, const QString& texto) {
    // The text can wrap between words, so the widest word decides, not the whole text.
    const QStringList palabras = texto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    auto cabe = [&] {
        const QFontMetrics fm(f);
        return std::all_of(palabras.begin(), palabras.end(),
                           [&](const QString& p) { return fm.horizontalAdvance(p) <= ancho; });
    };
    // Stopping at 8 pixels ends the loop even for a zero or negative width; a word still too wide
    // is then left at that size.
    while (!cabe() && f.pixelSize() > 8)
        f.setPixelSize(f.pixelSize() - 1);
    return f;
}

// The very tall box leaves the width as the only limit, so the result is the height of the wrapped
// lines. A very narrow table gives a negative width, hence the minimum of 1.
int altoTexto(const QFontMetrics& fm, int ancho, const QString& texto) {
    return fm.boundingRect(QRect(0, 0, std::max(1, ancho), 100000), kFlagsCelda, texto).height();
}

} // namespace

const std::vector<QColor>& colores() {
    static const std::vector<QColor> lista = [] {
        std::vector<QColor> c;
        for (const auto& a : kAspectosTipo)
            c.push_back(a.franja());
        return c;
    }();
    return lista;
}

// With no data rows it returns 0, which avoids dividing by zero. Rows out of range count as the
// first or the last, so the result stays below the number of stripes: with 72 rows, row 5 gives 4
// · 18 / 72 = 1 and row 72 gives 71 · 18 / 72 = 17.
int franjaDeFila(int fila, int filas) {
    const auto franjas = static_cast<std::int64_t>(colores().size());
    if (filas < 1) return 0;
    const std::int64_t f = std::clamp<std::int64_t>(fila, 1, filas);
    return static_cast<int>((f - 1) * franjas / filas);
}

QColor fondoDeFila(int fila, int filas) {
    QColor color = colores()[static_cast<std::size_t>(franjaDeFila(fila, filas))];
    color.setAlphaF(0.3f);
    return color;
}

// ---------------------------------------------------------------------------------------------

TablaMovimientos::TablaMovimientos(QWidget* padre) : QWidget(padre) {
    celdas_.push_back({tr("Ataque"), tr("Potencia"), tr("Clase"), tr("Efecto")});
    for (const Ataque* a : todosLosAtaques()) {
        celdas_.push_back({nombreMostrado(*a), QString::number(a->potencia),
                           claseMostrada(a->categoria),
                           a->efecto ? efectoMostrado(*a->efecto) : QStringLiteral("\u2014")});
    }
    // The scroll area looks at this flag to ask heightForWidth for the table's height; without it
    // the height would not follow the wrapping of the texts.
    QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Preferred);
    politica.setHeightForWidth(true);
    setSizePolicy(politica);
    setAttribute(Qt::WA_OpaquePaintEvent);
    accesible::fijarTabla(
        this, filas(), kColumnas, [this](int f, int c) { return texto(f, c); },
        [this](int f, int c) {
            const QRect r = rectFila(f);
            return QRect(c * width() / kColumnas, r.top(), width() / kColumnas, r.height());
        });
}

QColor TablaMovimientos::fondo(int fila) const {
    return fila == 0 ? colores_juego::azulCabecera : fondoDeFila(fila, filas() - 1);
}

std::vector<int> TablaMovimientos::alturas(int ancho) const {
    std::vector<int> alto;
    alto.reserve(celdas_.size());
    for (std::size_t f = 0; f < celdas_.size(); ++f) {
        int h = 0;
        for (int c = 0; c < kColumnas; ++c) {
            // Subtracting rounded edges, as paintEvent does, shares out the leftover pixels: a
            // width of 1282 gives columns of 320, 321, 320 and 321, which add up exactly.
            const int anchoCelda = (c + 1) * ancho / kColumnas - c * ancho / kColumnas;
            const int util = anchoCelda - 2 * kRellenoLateral;
            const QString& t = celdas_[f][static_cast<std::size_t>(c)];
            const QFont fc = fuenteQueCabe(f == 0 ? fuenteCabecera() : fuenteCelda(), util, t);
            int hc = altoTexto(QFontMetrics(fc), util, t);
            if (f == 0 || c == 0) hc += 2 * kRellenoAtaque;
            h = std::max(h, hc);
        }
        alto.push_back(h + 1); // más la línea del borde
    }
    return alto;
}

// The texts do not change after construction, so the width alone tells whether the stored sums
// still hold. Heights of 30 and 25 give 0, 30 and 55: one entry more than rows, so row i ends at
// arriba_[i + 1].
void TablaMovimientos::maquetar(int ancho) const {
    if (ancho == anchoMaquetado_) return;
    anchoMaquetado_ = ancho;
    const auto alto = alturas(ancho);
    arriba_.assign(1, 0);
    for (int h : alto)
        arriba_.push_back(arriba_.back() + h);
}

// Measures without touching the stored sums, since a layout may ask about widths the table does
// not have. The initial 1 makes room for the closing line: heights of 30 and 25 give 56, with that
// line at y = 55.
int TablaMovimientos::heightForWidth(int ancho) const {
    const auto alto = alturas(ancho);
    int total = 1;
    for (int h : alto)
        total += h;
    return total;
}

QSize TablaMovimientos::sizeHint() const {
    return {1280, heightForWidth(1280)};
}

// Needs a row from 0 to filas() - 1. The extra pixel takes in the border line shared with the next
// row.
QRect TablaMovimientos::rectFila(int fila) const {
    maquetar(width());
    const auto i = static_cast<std::size_t>(fila);
    return QRect(0, arriba_[i], width(), arriba_[i + 1] - arriba_[i] + 1);
}

void TablaMovimientos::resizeEvent(QResizeEvent* e) {
    maquetar(width());
    QWidget::resizeEvent(e);
}

void TablaMovimientos::paintEvent(QPaintEvent* e) {
    maquetar(width());
    QPainter p(this);
    const QRect zona = e->rect();
    p.fillRect(zona, colores_juego::blanco);
    const int ancho = width();
    const int n = filas();
    // Sólo las filas que tocan la zona a repintar.
    const auto desde = std::upper_bound(arriba_.begin(), arriba_.end(), zona.top());
    // upper_bound finds the first row that starts below the top of the area, so the one before it
    // contains that top: with starts 0, 30 and 55, a top of 40 gives index 2 and so row 1.
    int primera = std::max(0, static_cast<int>(desde - arriba_.begin()) - 1);
    for (int f = primera; f < n; ++f) {
        const auto i = static_cast<std::size_t>(f);
        const int y0 = arriba_[i];
        const int y1 = arriba_[i + 1];
        if (y0 > zona.bottom()) break;
        p.fillRect(QRect(0, y0, ancho, y1 - y0 + 1), fondo(f));
        p.setPen(colores_juego::textoOscuro);
        for (int c = 0; c < kColumnas; ++c) {
            const int x0 = c * ancho / kColumnas;
            const int x1 = (c + 1) * ancho / kColumnas;
            QRect celda(x0 + kRellenoLateral, y0 + 1, x1 - x0 - 2 * kRellenoLateral, y1 - y0);
            if (f == 0 || c == 0) celda.adjust(0, kRellenoAtaque, 0, -kRellenoAtaque);
            const QString& t = celdas_[i][static_cast<std::size_t>(c)];
            p.setFont(fuenteQueCabe(f == 0 ? fuenteCabecera() : fuenteCelda(), celda.width(), t));
            p.drawText(celda, kFlagsCelda, t);
        }
    }
    // Bordes: una línea gris de 1 alrededor de cada celda.
    p.setPen(QPen(colores_juego::gris, 1));
    const int fin = std::min(arriba_.back(), height() - 1);
    for (int f = primera; f <= n; ++f) {
        const int y = std::min(arriba_[static_cast<std::size_t>(f)], fin);
        if (y > zona.bottom() + 1) break;
        p.drawLine(0, y, ancho - 1, y);
    }
    for (int c = 0; c <= kColumnas; ++c) {
        // The last edge falls just outside the widget: at a width of 1280 it would be 1280 and is
        // drawn at 1279.
        const int x = std::min(c * ancho / kColumnas, ancho - 1);
        p.drawLine(x, std::max(0, zona.top()), x, std::min(fin, zona.bottom()));
    }
}

// ---------------------------------------------------------------------------------------------

VentanaTablaAtaquesDinamica::VentanaTablaAtaquesDinamica(VentanaTablaAtaques& pantalla)
    : pantalla_(pantalla) {}

void VentanaTablaAtaquesDinamica::construir() {
    auto& p = pantalla_;
    barra = new BarraTitulo(tr("Tabla de ataques"), true, true, &p);
    barra->move(0, 0);
    botonVolver = barra->volver();
    QObject::connect(botonVolver, &QAbstractButton::clicked, &p, [this] { volver(); });

    desplazamiento = new QScrollArea(&p);
    desplazamiento->setFrameShape(QFrame::NoFrame);
    desplazamiento->setWidgetResizable(true);
    desplazamiento->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    desplazamiento->setVerticalScrollBar(new BarraDesplazamiento);
    desplazamiento->setFocusPolicy(Qt::StrongFocus);
    desplazamiento->setAccessibleName(tr("Tabla de ataques"));
    tabla = new TablaMovimientos;
    desplazamiento->setWidget(tabla);
    desplazamiento->setGeometry(0, BarraTitulo::kAlto, 1280, 720 - BarraTitulo::kAlto);
    // Con las flechas se avanza una fila de datos cada vez.
    desplazamiento->verticalScrollBar()->setSingleStep(QFontMetrics(fuenteCelda()).height() +
                                                       2 * kRellenoAtaque + 1);
    QWidget::setTabOrder(botonVolver, desplazamiento);
    nombrar();
}

void VentanaTablaAtaquesDinamica::volver() {
    flujo::volver(pantalla_.pila());
}

VentanaTablaAtaques::VentanaTablaAtaques(bool musicaActiva, QWidget* padre)
    : Pantalla(padre), musicaActiva(musicaActiva),
      estado_(std::make_unique<VentanaTablaAtaquesDinamica>(*this)) {
    estado_->construir();
}

VentanaTablaAtaques::~VentanaTablaAtaques() = default;

void VentanaTablaAtaques::alInsertar() {
    if (musicaActiva) Musica::instance().activarMusicaMenu();
}

// Another screen may already be on top by then, and the focus must not be taken from it.
void VentanaTablaAtaques::trasPrimerFrame() {
    // Las flechas desplazan la tabla desde el primer momento.
    if (pila() && pila()->cima() == this) estado_->desplazamiento->setFocus(Qt::OtherFocusReason);
}

// With the focus on the scroll area, arrows and page keys are handled there; Escape, Home and End
// are not used by it and come up to this screen. Other keys go on to Pantalla.
void VentanaTablaAtaques::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        estado_->volver();
        return;
    }
    // Inicio y Fin saltan a la primera y a la última fila.
    if (e->key() == Qt::Key_Home || e->key() == Qt::Key_End) {
        QScrollBar* barra = estado_->desplazamiento->verticalScrollBar();
        barra->setValue(e->key() == Qt::Key_Home ? barra->minimum() : barra->maximum());
        e->accept();
        return;
    }
    Pantalla::keyPressEvent(e);
}

} // namespace criaton
