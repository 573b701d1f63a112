#pragma once
// Entrada como la de un jugador: el ratón, la rueda y las teclas van a la ventana, no a un
// widget concreto. Qt decide quién los recibe, genera la entrada y la salida del ratón (el
// estado de "encima"), da el foco al pulsar y repinta, como con un ratón de verdad.

#include <QCoreApplication>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace criaton::prueba {

inline QWindow* ventanaDe(QWidget& w) { return w.window()->windowHandle(); }

// Centro de `w` en coordenadas de su ventana.
inline QPoint centroEnVentana(const QWidget& w) {
    return w.mapTo(w.window(), w.rect().center());
}

inline void moverRaton(QWidget& ventana, QPoint p) { QTest::mouseMove(ventanaDe(ventana), p); }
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
// `pasos` muescas de la rueda en `p`: positivas hacia abajo.
inline void rueda(QWidget& ventana, QPoint p, int pasos) {
    QWheelEvent e(p, ventana.mapToGlobal(p), QPoint(), QPoint(0, -120 * pasos), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    // Como la del sistema: sin esto Qt no la pasa del widget de debajo a quien desplaza.
    QSpontaneKeyEvent::setSpontaneous(&e);
    QCoreApplication::sendEvent(ventanaDe(ventana), &e);
    QCoreApplication::processEvents();
}
inline void teclaEnVentana(QWidget& ventana, Qt::Key k) { QTest::keyClick(ventanaDe(ventana), k); }

} // namespace criaton::prueba
