#include "marco/pilaPantallasQt.h"

#include <QTimer>

namespace criaton {

PilaPantallas::PilaPantallas(QWidget* padre) : QStackedWidget(padre) {}

Pantalla* PilaPantallas::cima() const {
    return qobject_cast<Pantalla*>(currentWidget());
}

void Pantalla::borrarHijos() {
    const auto hijos = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* h : hijos) {
        h->hide();
        h->setParent(nullptr);
        h->deleteLater();
    }
}

QString Pantalla::nombreNumerado(const QString& base, std::size_t i) {
    return base + QLatin1Char('-') + QString::number(i);
}

void Pantalla::nombrarPieza(QObject* o, const char* nombre) {
    if (o) o->setObjectName(QLatin1String(nombre));
}

void Pantalla::rehacer() {
    liberarVista();
    reconstruirVista();
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!w->testAttribute(Qt::WA_WState_ExplicitShowHide)) w->show();
}

void PilaPantallas::apilar(Pantalla* p) {
    Pantalla* anterior = cima();
    // Antes de cambiar: al ocultarse la de abajo, Qt le quita el foco.
    if (anterior) anterior->alCubrir();
    p->pila_ = this;
    p->alInsertar();
    addWidget(p);
    setCurrentWidget(p);
    if (anterior) {
        if (!anterior->vistaLiberada_) {
            anterior->vistaLiberada_ = true;
            anterior->liberarVista();
        }
    }
    emit cambioCima(p);
    // El primer fotograma se pinta ya, y el aviso de después va al bucle de eventos.
    if (p->isVisible()) p->repaint();
    QTimer::singleShot(0, p, [p] { p->trasPrimerFrame(); });
    if (p->esSuelo()) olvidarEnterradas();
}

void PilaPantallas::olvidarEnterradas() {
    int suelos = 0;
    int k = count() - 1;
    for (; k >= 0; --k) {
        const auto* q = qobject_cast<Pantalla*>(widget(k));
        if (q && q->esSuelo() && ++suelos == 2) break;
    }
    // Se borran al volver al bucle de eventos, como una desapilada.
    for (int i = k - 1; i >= 0; --i) {
        QWidget* w = widget(i);
        removeWidget(w);
        w->deleteLater();
        ++olvidadas_;
    }
}

void PilaPantallas::desapilar() {
    if (count() < 2) return;
    Pantalla* arriba = cima();
    Pantalla* nueva = qobject_cast<Pantalla*>(widget(count() - 2));
    // Se rehace mientras sigue oculta: quitar la de arriba ya la muestra, y los hijos creados
    // en un widget visible nacen ocultos.
    if (nueva && nueva->vistaLiberada_) {
        nueva->vistaLiberada_ = false;
        nueva->reconstruirVista();
    }
    removeWidget(arriba);
    arriba->hide();
    arriba->deleteLater();
    setCurrentWidget(nueva);
    if (nueva) nueva->alDescubrir();
    emit cambioCima(nueva);
}

} // namespace criaton
