#include "marco/focoTeclado.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace criaton {

namespace {
bool esTeclaDeNavegacion(int tecla) {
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
} // namespace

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
    // El widget con el foco enseña o esconde su anillo ya.
    if (QWidget* w = QApplication::focusWidget()) w->update();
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
