/*
 * Offers each key press to `mover_`; keys it declines go to QWidget's handling.
 */
#include "marco/contenidoConFlechas.h"

#include <QKeyEvent>

namespace criaton {

void ContenidoConFlechas::keyPressEvent(QKeyEvent* e) {
    if (mover_(e->key())) {
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace criaton
