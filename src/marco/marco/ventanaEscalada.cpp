#include "marco/ventanaEscalada.h"

#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>

#include <algorithm>
#include <cmath>

namespace criaton {

double VentanaEscalada::factorPara(QSize contenido, QSize area, bool completa) {
    if (contenido.isEmpty() || area.isEmpty()) return 1.0;
    const double f = std::min(static_cast<double>(area.width()) / contenido.width(),
                              static_cast<double>(area.height()) / contenido.height());
    // A pantalla completa, un múltiplo entero en cuanto cabe el doble: píxeles iguales.
    if (completa && f >= 2.0) return std::floor(f);
    return f;
}

VentanaEscalada::VentanaEscalada(QWidget* contenido)
    : contenido_(contenido), foco_(contenido->focusWidget()) {
    setWindowTitle(contenido->windowTitle());
    setWindowIcon(contenido->windowIcon());
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBackgroundBrush(Qt::black);
    // Vecino más próximo: sin SmoothPixmapTransform las imágenes escaladas no se emborronan.
    setRenderHints(QPainter::TextAntialiasing);
    setAlignment(Qt::AlignCenter);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    if (contenido->internalWinId()) {
        // Con ventana nativa propia se pintaría ella sola, sin escalar: se le quita pasándola
        // un momento por un padre.
        QWidget paso;
        contenido->setParent(&paso);
        contenido->setParent(nullptr);
    }
    auto* escena = new QGraphicsScene(this);
    escena->setBackgroundBrush(Qt::black);
    posicion_ = contenido->pos();
    proxy_ = escena->addWidget(contenido);
    proxy_->setPos(0, 0); // el apoderado nace donde estaba la ventana
    // La pantalla se pinta a su tamaño propio en una imagen, y sólo lo que cambió; la vista
    // escala esa imagen entera sin suavizado. Así cada borde cae en píxeles enteros de la
    // pantalla (sin rendijas entre piezas vecinas) y un fotograma de animación no repinta la
    // escena entera escalada.
    proxy_->setCacheMode(QGraphicsItem::ItemCoordinateCache, contenido->size());
    // La pila no toma el foco por sí misma, pero sus pantallas sí: el apoderado debe aceptarlo.
    proxy_->setFocusPolicy(Qt::StrongFocus);
    contenido->show(); // dentro de la escena: el apoderado la enseña a través de la vista
    escena->setSceneRect(QRectF(QPointF(0, 0), QSizeF(contenido->size())));
    setScene(escena);
    setFocusPolicy(Qt::StrongFocus);
    ajustar();
}

VentanaEscalada::~VentanaEscalada() {
    soltar();
}

QWidget* VentanaEscalada::soltar() {
    if (!proxy_) return nullptr;
    QWidget* foco = contenido_->focusWidget();
    proxy_->setWidget(nullptr); // el contenido vuelve a ser una ventana sin padre
    scene()->removeItem(proxy_);
    delete proxy_;
    proxy_ = nullptr;
    contenido_->hide();
    contenido_->move(posicion_);
    if (foco) foco->setFocus(Qt::OtherFocusReason);
    return contenido_;
}

void VentanaEscalada::ajustar() {
    if (!proxy_) return;
    factor_ = factorPara(contenido_->size(), viewport()->size(), isFullScreen());
    setTransform(QTransform::fromScale(factor_, factor_));
    centerOn(proxy_);
}

void VentanaEscalada::showEvent(QShowEvent* e) {
    QGraphicsView::showEvent(e);
    restaurarFoco();
}

bool VentanaEscalada::event(QEvent* e) {
    const bool hecho = QGraphicsView::event(e);
    // La escena sólo da el foco a sus piezas cuando la ventana ya es la activa.
    if (e->type() == QEvent::WindowActivate) restaurarFoco();
    return hecho;
}

void VentanaEscalada::restaurarFoco() {
    // El teclado sigue donde estaba: la vista, su apoderado y, dentro, el mismo widget.
    if (!proxy_) return;
    if (QWidget* f = contenido_->focusWidget()) foco_ = f;
    setFocus(Qt::ActiveWindowFocusReason);
    proxy_->setFocus(Qt::ActiveWindowFocusReason);
    if (foco_ && contenido_->isAncestorOf(foco_))
        foco_->setFocus(Qt::ActiveWindowFocusReason);
    else
        contenido_->setFocus(Qt::ActiveWindowFocusReason);
}

void VentanaEscalada::resizeEvent(QResizeEvent* e) {
    QGraphicsView::resizeEvent(e);
    ajustar();
}

void VentanaEscalada::changeEvent(QEvent* e) {
    QGraphicsView::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange) ajustar();
}

} // namespace criaton
