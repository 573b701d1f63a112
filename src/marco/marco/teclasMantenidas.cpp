/*
 * Keeps the set of keys held down by watching the events of the whole application. An event
 * filter, installed when the application object is created, adds and removes keys, and
 * teclaMantenida() only looks them up. The filter passes events on, so the widgets still receive
 * them.
 */
#include "marco/teclasMantenidas.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>

#include <set>

namespace criaton {

namespace {

class VigilanteTeclas : public QObject {
  public:
    using QObject::QObject;
    std::set<int> pulsadas;

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        switch (evento->type()) {
        case QEvent::KeyPress:
            pulsadas.insert(static_cast<QKeyEvent*>(evento)->key());
            break;
        case QEvent::KeyRelease:
            // La repetición automática suelta y vuelve a pulsar: la tecla sigue abajo.
            if (!static_cast<QKeyEvent*>(evento)->isAutoRepeat())
                pulsadas.erase(static_cast<QKeyEvent*>(evento)->key());
            break;
        case QEvent::ApplicationDeactivate:
            // Lo que se suelte fuera no llega: se da por soltado.
            pulsadas.clear();
            break;
        default:
            break;
        }
        return QObject::eventFilter(objeto, evento);
    }
};

VigilanteTeclas* vigilante = nullptr;

void ponerVigilante() {
    vigilante = new VigilanteTeclas(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(vigilante);
    // The application owns the filter and destroys it with itself. Clearing the pointer then makes
    // teclaMantenida() answer false instead of reading a deleted object.
    QObject::connect(vigilante, &QObject::destroyed, [] { vigilante = nullptr; });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(ponerVigilante)

bool teclaMantenida(Qt::Key tecla) {
    return vigilante && vigilante->pulsadas.count(tecla) > 0;
}

} // namespace criaton
