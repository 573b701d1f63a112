/*
 * Draws and drives a clickable card, and builds the text and icon labels that go with it. The
 * widget is larger than the visible card: fixed margins leave room for the shadow that paintEvent
 * draws under the body. Mouse and keyboard both end in activar(), which emits pulsada and then
 * runs the stored action. The flags activa_ and apretada_ decide whether input counts and which
 * shade is painted. The label helpers let mouse events through, so a label lying on a card does
 * not swallow its click.
 */
#include "vista/componentes.h"

#include "plataforma/fuentesQt.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace criaton {

Tarjeta::Tarjeta(QWidget* padre) : QWidget(padre) {
    setContentsMargins(kMargenLado, kMargenArriba, kMargenLado, kMargenAbajo);
    setAttribute(Qt::WA_Hover);
    fijarActiva(true);
}

// Inverse of cuerpo(): turns the wanted card size into the widget size, so the body keeps that
// size once the shadow margins are taken off.
QSize Tarjeta::conSombra(QSize cuerpo) {
    return cuerpo + QSize(2 * kMargenLado, kMargenArriba + kMargenAbajo);
}

QRect Tarjeta::cuerpo() const {
    return rect().adjusted(kMargenLado, kMargenArriba, -kMargenLado, -kMargenAbajo);
}

void Tarjeta::fijarColor(const QColor& c) {
    color_ = c;
    update();
}

void Tarjeta::fijarElevacion(int e) {
    elevacion_ = std::max(0, e);
    update();
}

void Tarjeta::fijarRadio(int r) {
    radio_ = r;
    update();
}

void Tarjeta::fijarActiva(bool activa) {
    activa_ = activa;
    setFocusPolicy(activa ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(activa ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Switching off in mid-press drops the press, so the later release does not fire even if the
    // card is active again by then.
    if (!activa) apretada_ = false;
    update();
}

void Tarjeta::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF c = QRectF(cuerpo());
    // Sombra: capas translúcidas que crecen y bajan con la elevación.
    if (elevacion_ > 0) {
        const int capas = 4;
        // The drop grows with the elevation and stops at 4: elevation 6 gives 2.0, and from 18
        // upwards it stays at 4.0.
        const double bajada = std::min(4.0, 1.0 + elevacion_ / 6.0);
        for (int i = capas; i >= 1; --i) {
            const double extra = i * 1.0;
            QRectF s = c.adjusted(-extra * 0.6, -extra * 0.2, extra * 0.6, extra * 0.6 + bajada);
            p.setPen(Qt::NoPen);
            // Wider layers are fainter: at elevation 4 the base is 10, so alpha runs from 2 on the
            // outside to 10 next to the body.
            p.setBrush(QColor(0, 0, 0, std::min(60, 8 + elevacion_ / 2) / i));
            p.drawRoundedRect(s, radio_ + extra, radio_ + extra);
        }
    }
    QColor relleno = color_;
    if (apretada_) relleno = relleno.darker(112);
    else if (activa_ && underMouse()) relleno = relleno.darker(104);
    p.setPen(Qt::NoPen);
    p.setBrush(relleno);
    p.drawRoundedRect(c, radio_, radio_);
    if (hasFocus()) {
        // Anillo de foco para jugar con el teclado.
        QPen anillo(QColor(0x21, 0x21, 0x21), 3);
        anillo.setStyle(Qt::DashLine);
        p.setPen(anillo);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(c.adjusted(1.5, 1.5, -1.5, -1.5), radio_, radio_);
    }
}

void Tarjeta::mousePressEvent(QMouseEvent* e) {
    if (activa_ && e->button() == Qt::LeftButton) {
        apretada_ = true;
        update();
    }
    e->accept();
}

void Tarjeta::mouseReleaseEvent(QMouseEvent* e) {
    const bool dentro = rect().contains(e->position().toPoint());
    // Read before it is cleared: a click needs both press and release here. activar() comes last
    // because the action may destroy the card.
    const bool eraApretada = apretada_;
    apretada_ = false;
    update();
    e->accept();
    if (activa_ && eraApretada && dentro && e->button() == Qt::LeftButton) activar();
}

void Tarjeta::keyPressEvent(QKeyEvent* e) {
    if (activa_ && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter ||
                    e->key() == Qt::Key_Space)) {
        e->accept();
        activar();
        return;
    }
    QWidget::keyPressEvent(e);
}

void Tarjeta::focusInEvent(QFocusEvent* e) {
    update();
    QWidget::focusInEvent(e);
}

void Tarjeta::focusOutEvent(QFocusEvent* e) {
    update();
    QWidget::focusOutEvent(e);
}

void Tarjeta::activar() {
    // La acción puede apilar otra pantalla o destruir esta tarjeta al redibujar: la señal va
    // primero y la acción, la última.
    emit pulsada();
    if (accion_) {
        // Run from a local copy, because destroying the card would destroy accion_ while it is
        // still executing.
        auto a = accion_;
        a();
    }
}

QLabel* textoPixel(const QString& texto, int tamano, bool negrita, const QColor& color,
                   QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setFont(fuentePixel(tamano, negrita));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

QLabel* icono(const QString& nombre, int tamano, const QColor& color, QWidget* padre) {
    auto* l = new QLabel(nombre, padre);
    l->setFont(fuenteIconos(tamano));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    l->setFixedSize(tamano, tamano);
    l->setAlignment(Qt::AlignCenter);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

} // namespace criaton
