#include "marco/ventanaAjustada.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace criaton {

namespace {
// Sin escritorio de verdad (pruebas, capturas) no hay nada a lo que ajustarse.
bool sinEscritorio() {
    const QString plataforma = QGuiApplication::platformName();
    return plataforma == QLatin1String("offscreen") || plataforma == QLatin1String("minimal");
}

const QScreen* pantallaDe(const QWidget& w) {
    return w.screen() ? w.screen() : QGuiApplication::primaryScreen();
}
} // namespace

VentanaAjustada::VentanaAjustada(QWidget& ventana) : ventana_(ventana) {}

VentanaAjustada::~VentanaAjustada() {
    escalada_.reset(); // suelta la ventana antes de que la destruya quien la creó
}

void VentanaAjustada::mostrar() {
    if (cabeEnEscritorio()) {
        colocarEnEscritorio();
        ventana_.show();
    } else {
        reducir();
    }
}

void VentanaAjustada::comprobar() {
    if (!escalada_ && !cabeEnEscritorio()) reducir();
}

QMargins VentanaAjustada::marco() const {
    const QWindow* w = escalada_ ? escalada_->windowHandle() : ventana_.windowHandle();
    if (w && w->handle()) return w->frameMargins();
    // Antes de tener ventana: en Windows, el marco que el sistema le daría a una se sabe sin
    // enseñarla. En X llega con el gestor de ventanas, tras mostrarla (y entonces se mira otra
    // vez); crear una ventana de sonda sólo retrasaría el arranque.
    if (QGuiApplication::platformName() != QLatin1String("windows")) return {};
    QWindow sonda;
    sonda.create();
    return sonda.frameMargins();
}

bool VentanaAjustada::cabeEnEscritorio() const {
    if (sinEscritorio()) return true;
    const QScreen* pantalla = ventana_.screen();
    if (!pantalla) return true;
    const QRect escritorio = pantalla->availableGeometry();
    const QMargins m = marco();
    return ventana_.width() + m.left() + m.right() <= escritorio.width() &&
           ventana_.height() + m.top() + m.bottom() <= escritorio.height();
}

void VentanaAjustada::colocarEnEscritorio() {
    // Cabe, pero donde la puso quien la creó podría salirse por abajo o por la derecha: se
    // arrima lo justo.
    const QScreen* pantalla = ventana_.screen();
    if (!pantalla || sinEscritorio()) return;
    const QRect e = pantalla->availableGeometry();
    const QMargins m = marco();
    // En coordenadas del área de dibujo (sin marco): mover la ventana con move() colocaría el
    // marco, y el dibujo bajaría lo que mide la barra de título.
    const QRect g = ventana_.geometry();
    const int x = std::clamp(g.x(), e.left() + m.left(),
                             std::max(e.left() + m.left(), e.right() + 1 - m.right() - g.width()));
    const int y = std::clamp(g.y(), e.top() + m.top(),
                             std::max(e.top() + m.top(), e.bottom() + 1 - m.bottom() - g.height()));
    if (x != g.x() || y != g.y()) ventana_.setGeometry(QRect(QPoint(x, y), g.size()));
}

void VentanaAjustada::reducir() {
    if (!escalada_) escalada_ = std::make_unique<VentanaEscalada>(&ventana_);
    const QRect escritorio = pantallaDe(ventana_)->availableGeometry();
    const QMargins m = marco();
    const QSize hueco(escritorio.width() - m.left() - m.right(),
                      escritorio.height() - m.top() - m.bottom());
    const double f = VentanaEscalada::factorPara(ventana_.size(), hueco, false);
    const QSize tamano(static_cast<int>(ventana_.width() * f),
                       static_cast<int>(ventana_.height() * f));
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

void VentanaAjustada::alternarPantallaCompleta() {
    if (escalada_ && escalada_->isFullScreen()) {
        if (!cabeEnEscritorio()) {
            reducir();
            return;
        }
        // Vuelve a ser la ventana de siempre, sin escalar.
        QWidget* ventana = escalada_->soltar();
        escalada_.reset();
        colocarEnEscritorio();
        ventana->show();
        ventana->activateWindow();
        return;
    }
    if (!escalada_) escalada_ = std::make_unique<VentanaEscalada>(&ventana_);
    escalada_->setMinimumSize(0, 0);
    escalada_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // La pantalla entera también sin gestor de ventanas (que es quien atiende la petición).
    escalada_->setGeometry(pantallaDe(ventana_)->geometry());
    escalada_->showFullScreen();
    escalada_->activateWindow();
}

} // namespace criaton
