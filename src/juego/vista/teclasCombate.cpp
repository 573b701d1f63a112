#include "vista/teclasCombate.h"

#include "marco/teclasMantenidas.h"
#include "vista/interfazDeCombate.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

namespace criaton {

void TeclasCombate::activar() {
    qApp->installEventFilter(this);
    // F o el botón derecho ya mantenidos al aparecer (desde la selección) cuentan desde ya.
    if (teclaMantenida(Qt::Key_F) || (QGuiApplication::mouseButtons() & Qt::RightButton))
        pantalla_.estado().fijarAvanceRapido(true);
}

void TeclasCombate::desactivar() {
    qApp->removeEventFilter(this);
    pantalla_.estado().fijarAvanceRapido(false);
}

bool TeclasCombate::eventFilter(QObject* objeto, QEvent* evento) {
    auto& estado = pantalla_.estado();
    switch (evento->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(evento);
        const bool sinModificadores =
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        const bool pulsa = evento->type() == QEvent::KeyPress;
        if (k->key() == Qt::Key_F && sinModificadores) {
            // La repetición automática sólo pulsa: al soltar de verdad se vuelve al ritmo normal.
            if (pulsa || !k->isAutoRepeat()) estado.fijarAvanceRapido(pulsa);
            // Por la ventana pasa antes de llegar al widget: ahí sigue su camino, para que quien
            // vigila las teclas mantenidas la vea; al widget no le llega.
            return !qobject_cast<QWindow*>(objeto);
        }
        // Escape sale de una repetición, salvo con un diálogo abierto (que cierra él).
        if (k->key() == Qt::Key_Escape && pulsa && estado.esRepeticion() && !estado.menuAbierto() &&
            !qobject_cast<QWindow*>(objeto)) {
            estado.salirDeRepeticion();
            return true;
        }
        if (k->key() == Qt::Key_L && sinModificadores) {
            if (pulsa && !k->isAutoRepeat()) estado.alternarRegistro();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(evento);
        auto* w = qobject_cast<QWidget*>(objeto);
        if (m->button() != Qt::RightButton) break;
        if (w && (w == &pantalla_ || pantalla_.isAncestorOf(w))) {
            estado.fijarAvanceRapido(evento->type() != QEvent::MouseButtonRelease);
            return true;
        }
        // Apretado antes de aparecer la pantalla, se suelta sobre la pieza que lo recibió.
        if (evento->type() == QEvent::MouseButtonRelease) estado.fijarAvanceRapido(false);
        break;
    }
    case QEvent::WindowDeactivate:
    case QEvent::ApplicationDeactivate:
        // La tecla o el botón se soltarán donde no los vemos: vuelta al ritmo normal.
        estado.fijarAvanceRapido(false);
        break;
    default:
        break;
    }
    return false;
}

} // namespace criaton
