#include "plataforma/pilaPantallasQt.h"

#include <QTimer>

namespace criaton {

PilaPantallas::PilaPantallas(QWidget* padre) : QStackedWidget(padre) {}

Pantalla* PilaPantallas::cima() const { return qobject_cast<Pantalla*>(currentWidget()); }

void PilaPantallas::apilar(Pantalla* p) {
    Pantalla* anterior = cima();
    p->pila_ = this;
    p->alInsertar();
    addWidget(p);
    setCurrentWidget(p);
    if (anterior) anterior->alCubrir();
    emit cambioCima(p);
    // El primer fotograma se pinta ya, y el aviso de después va al bucle de eventos.
    if (p->isVisible()) p->repaint();
    QTimer::singleShot(0, p, [p] { p->trasPrimerFrame(); });
}

void PilaPantallas::desapilar() {
    if (count() < 2) return;
    Pantalla* arriba = cima();
    removeWidget(arriba);
    arriba->hide();
    arriba->deleteLater();
    Pantalla* nueva = qobject_cast<Pantalla*>(widget(count() - 1));
    setCurrentWidget(nueva);
    if (nueva) nueva->alDescubrir();
    emit cambioCima(nueva);
}

} // namespace criaton
