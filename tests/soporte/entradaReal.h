#pragma once
// Entrada como la de un jugador: el ratón, la rueda y las teclas van a la ventana, no a un
// widget concreto. Qt decide quién los recibe, genera la entrada y la salida del ratón (el
// estado de "encima"), da el foco al pulsar y repinta, como con un ratón de verdad.

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

namespace criaton::prueba {

inline QWindow* ventanaDe(QWidget& w) {
    return w.window()->windowHandle();
}

// Centro de `w` en coordenadas de su ventana.
inline QPoint centroEnVentana(const QWidget& w) {
    return w.mapTo(w.window(), w.rect().center());
}

inline void moverRaton(QWidget& ventana, QPoint p) {
    QTest::mouseMove(ventanaDe(ventana), p);
}
inline void apretar(QWidget& ventana, QPoint p) {
    QTest::mousePress(ventanaDe(ventana), Qt::LeftButton, {}, p);
}
inline void soltar(QWidget& ventana, QPoint p) {
    QTest::mouseRelease(ventanaDe(ventana), Qt::LeftButton, {}, p);
}
// Mueve el ratón hasta `p`, aprieta y suelta allí.
inline void clicEn(QWidget& ventana, QPoint p) {
    moverRaton(ventana, p);
    apretar(ventana, p);
    soltar(ventana, p);
}
// `pasos` muescas de la rueda en `p`: positivas hacia abajo. Va, como la del sistema, al
// widget que hay bajo el puntero, marcada como espontánea: así Qt la pasa hacia arriba hasta
// quien desplaza.
inline void rueda(QWidget& ventana, QPoint p, int pasos) {
    QWidget* destino = ventana.childAt(p);
    if (!destino) destino = &ventana;
    const QPoint local = destino->mapFrom(&ventana, p);
    QWheelEvent e(local, ventana.mapToGlobal(p), QPoint(), QPoint(0, -120 * pasos), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(destino, &e); // sendEvent le quitaría lo de espontánea
    QCoreApplication::processEvents();
}
inline void teclaEnVentana(QWidget& ventana, Qt::Key k) {
    QTest::keyClick(ventanaDe(ventana), k);
}

} // namespace criaton::prueba
