#include "vista/atajos.h"

#include "vista/volumen.h"

#include <QKeyEvent>
#include <QWindow>

namespace criaton {

Atajos::Atajos(std::function<void()> pantallaCompleta, QObject* padre)
    : QObject(padre), pantallaCompleta_(std::move(pantallaCompleta)) {}

bool Atajos::eventFilter(QObject* objeto, QEvent* evento) {
    // Cada pulsación pasa una vez por la ventana antes de llegar a un widget: se atiende ahí.
    if (evento->type() != QEvent::KeyPress || !qobject_cast<QWindow*>(objeto)) return false;
    const auto* k = static_cast<QKeyEvent*>(evento);
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    switch (k->key()) {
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
