#include "vista/atajos.h"

#include "modelo/efectosSonoros.h"
#include "vista/volumen.h"
#include "vista/volumenEfectos.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

namespace criaton {

Atajos::Atajos(std::function<void()> pantallaCompleta, QObject* padre)
    : QObject(padre), pantallaCompleta_(std::move(pantallaCompleta)) {}

// Las teclas de la interfaz suenan al pulsarse: mover el foco, activar y volver.
void Atajos::sonidoDeTecla(const QKeyEvent& k) {
    switch (k.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        EfectosSonoros::instancia().sonar(Efecto::mover);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Sólo si hay un botón que activar.
        if (!k.isAutoRepeat() && qobject_cast<QAbstractButton*>(QApplication::focusWidget()))
            EfectosSonoros::instancia().sonar(Efecto::confirmar);
        break;
    case Qt::Key_Escape:
        if (!k.isAutoRepeat()) EfectosSonoros::instancia().sonar(Efecto::volver);
        break;
    default:
        break;
    }
}

bool Atajos::eventFilter(QObject* objeto, QEvent* evento) {
    // Un clic soltado sobre un botón activo suena a confirmar.
    if (evento->type() == QEvent::MouseButtonRelease) {
        const auto* b = qobject_cast<QAbstractButton*>(objeto);
        const auto* m = static_cast<QMouseEvent*>(evento);
        if (b && b->isEnabled() && m->button() == Qt::LeftButton &&
            b->rect().contains(m->position().toPoint()))
            EfectosSonoros::instancia().sonar(Efecto::confirmar);
        return false;
    }
    // Cada pulsación pasa una vez por la ventana antes de llegar a un widget: se atiende ahí.
    if (evento->type() != QEvent::KeyPress || !qobject_cast<QWindow*>(objeto)) return false;
    const auto* k = static_cast<QKeyEvent*>(evento);
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    sonidoDeTecla(*k);
    switch (k->key()) {
    case Qt::Key_Comma:
        VolumenEfectos::instancia().bajar();
        return true;
    case Qt::Key_Period:
        VolumenEfectos::instancia().subir();
        return true;
    case Qt::Key_Minus:
        Volumen::instancia().bajar();
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal: // "+" sin mayúsculas en muchos teclados
        Volumen::instancia().subir();
        return true;
    case Qt::Key_F11:
        if (!pantallaCompleta_) return false;
        if (!k->isAutoRepeat()) pantallaCompleta_();
        return true;
    default:
        return false;
    }
}

} // namespace criaton
