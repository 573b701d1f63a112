#include "marco/focoTeclado.h"

#include "marco/componentes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace criaton {

bool FocoTeclado::esTeclaDeNavegacion(int tecla) {
    switch (tecla) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

FocoTeclado& FocoTeclado::instancia() {
    // Vive con la aplicación: la ve antes que ningún widget.
    static QPointer<FocoTeclado> unico;
    if (!unico) {
        unico = new FocoTeclado(qApp);
        qApp->installEventFilter(unico);
    }
    return *unico;
}

bool FocoTeclado::activo() {
    return instancia().teclado_;
}

bool FocoTeclado::conAnillo(const QWidget& w) {
    // `activo()` primero: el primer pintado pone el vigilante antes de que nada tenga el foco,
    // y así ve ya la primera tecla.
    return activo() && w.hasFocus();
}

bool FocoTeclado::conResalte(const QWidget& w) {
    return !activo() && w.underMouse();
}

void FocoTeclado::fijar(bool teclado) {
    if (teclado_ == teclado) return;
    teclado_ = teclado;
    // Lo que está bajo el ratón enseña o esconde su resalte.
    for (QWidget* ventana : QApplication::topLevelWidgets())
        for (auto* t : ventana->findChildren<Tarjeta*>())
            if (t->underMouse()) t->repintar();
    // El widget con el foco enseña o esconde su anillo ya. En la ventana escalada, el foco de
    // la aplicación es la vista: el anillo es el del widget con el foco dentro de su escena.
    QWidget* w = QApplication::focusWidget();
    if (auto* vista = qobject_cast<QGraphicsView*>(w); vista && vista->scene()) {
        auto* apoderado = dynamic_cast<QGraphicsProxyWidget*>(vista->scene()->focusItem());
        if (apoderado && apoderado->widget()) w = apoderado->widget()->focusWidget();
    }
    if (w) w->update();
}

namespace {
// Lo que se ve bajo el punto `global` de la pantalla; en la ventana escalada, la pieza de la
// pantalla que enseña su vista ahí.
QWidget* bajoElPuntero(QPointF global) {
    QWidget* w = QApplication::widgetAt(global.toPoint());
    auto* vista = w ? qobject_cast<QGraphicsView*>(w->parentWidget()) : nullptr;
    if (!vista || vista->viewport() != w || !vista->scene()) return w;
    const QPointF enEscena = vista->mapToScene(w->mapFromGlobal(global.toPoint()));
    auto* apoderado =
        dynamic_cast<QGraphicsProxyWidget*>(vista->scene()->itemAt(enEscena, vista->transform()));
    if (!apoderado || !apoderado->widget()) return w;
    QWidget* dentro = apoderado->widget();
    QWidget* hijo = dentro->childAt(apoderado->mapFromScene(enEscena).toPoint());
    return hijo ? hijo : dentro;
}

// Lo que se pulsa y admite el foco: un botón o una tarjeta activa con acción.
bool pulsable(const QWidget& w) {
    if (!w.isEnabled() || !w.isVisible() || !(w.focusPolicy() & Qt::ClickFocus)) return false;
    if (const auto* t = qobject_cast<const Tarjeta*>(&w)) return t->activa() && t->pulsable();
    return qobject_cast<const QAbstractButton*>(&w) != nullptr;
}
} // namespace

void FocoTeclado::seguirRaton(QPointF global) {
    for (QWidget* w = bajoElPuntero(global); w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (!pulsable(*w)) continue;
        if (!w->hasFocus()) w->setFocus(Qt::MouseFocusReason);
        fijar(false);
        return;
    }
}

bool FocoTeclado::eventFilter(QObject* objeto, QEvent* evento) {
    switch (evento->type()) {
    case QEvent::KeyPress:
        if (esTeclaDeNavegacion(static_cast<QKeyEvent*>(evento)->key())) fijar(true);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
        fijar(false);
        break;
    case QEvent::MouseMove:
        // Cada movimiento pasa una vez por la ventana antes de llegar a un widget.
        if (qobject_cast<QWindow*>(objeto)) {
            const QPointF global = static_cast<QMouseEvent*>(evento)->globalPosition();
            if (global != puntero_) {
                puntero_ = global;
                seguirRaton(global);
            }
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(objeto, evento);
}

} // namespace criaton
