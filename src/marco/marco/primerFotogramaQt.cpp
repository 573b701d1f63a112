#include "marco/primerFotogramaQt.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace criaton {

namespace {
// Mira los eventos de la aplicación hasta el primer pintado de la ventana y se retira.
class Vigia : public QObject {
  public:
    Vigia(QWidget* ventana, std::function<void()> accion)
        : QObject(ventana), ventana_(ventana), accion_(std::move(accion)) {}

    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->isWidgetType() &&
            static_cast<QWidget*>(o)->window() == ventana_) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Después de que el pintado y su volcado a la pantalla acaben.
            QTimer::singleShot(0, this, [this] {
                auto accion = std::move(accion_);
                deleteLater();
                accion();
            });
        }
        return false;
    }

  private:
    QWidget* ventana_;
    std::function<void()> accion_;
};
} // namespace

void alPrimerFotograma(QWidget* ventana, std::function<void()> accion) {
    QCoreApplication::instance()->installEventFilter(new Vigia(ventana, std::move(accion)));
}

} // namespace criaton
