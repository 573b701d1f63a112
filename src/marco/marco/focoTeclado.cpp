#include "marco/focoTeclado.h"

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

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

void FocoTeclado::fijar(bool teclado) {
    if (teclado_ == teclado) return;
    teclado_ = teclado;
    // El widget con el foco enseña o esconde su anillo ya. En la ventana escalada, el foco de
    // la aplicación es la vista: el anillo es el del widget con el foco dentro de su escena.
    QWidget* w = QApplication::focusWidget();
    if (auto* vista = qobject_cast<QGraphicsView*>(w); vista && vista->scene()) {
        auto* apoderado = dynamic_cast<QGraphicsProxyWidget*>(vista->scene()->focusItem());
        if (apoderado && apoderado->widget()) w = apoderado->widget()->focusWidget();
    }
    if (w) w->update();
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
    default:
        break;
    }
    return QObject::eventFilter(objeto, evento);
}

} // namespace criaton
