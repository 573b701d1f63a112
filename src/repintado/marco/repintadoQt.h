#pragma once
// Comprobación del repintado: lo que la ventana muestra de verdad (su backing store tras la
// secuencia real de repintados parciales) frente a un pintado completo y nuevo del mismo
// estado. Un jugador nunca ve un fotograma pintado desde cero: una pieza que cambia y no pide
// repintar la zona justa deja restos que sólo esta comparación ve.

#include <QImage>
#include <QRect>
#include <QString>

class QWidget;

namespace criaton {

struct ComparacionPintado {
    QImage mostrada; // lo que hay en la ventana
    QImage nueva;    // pintado completo del estado actual
    int distintos = 0;
    QRect zona; // caja que encierra los píxeles distintos
    // Tras una diferencia la ventana se repinta entera (así el paso siguiente se juzga por sí
    // solo); si entonces coincide, la diferencia eran restos sin repintar y no un pintado
    // distinto de la ventana y de `grab`.
    bool repintadaCoincide = false;
    QImage repintada; // lo mostrado tras repintar entera la ventana

    bool coincide() const { return distintos == 0; }
    // La mostrada atenuada, con los píxeles distintos en magenta.
    QImage mapa() const;
    // Guarda CARPETA/NOMBRE-mostrada.png, -nueva.png y -diferencia.png (y -repintada.png si
    // ni repintada entera coincide).
    bool guardar(const QString& carpeta, const QString& nombre) const;
    // "1234 píxeles en 10,20 300×40" (o "iguales").
    QString resumen() const;
};

// Lleva a la ventana los repintados pendientes, sin dejar correr temporizadores ni entrada.
void repintarPendiente();

// Lo que la ventana de nivel superior `ventana` muestra ahora: su backing store (con la
// plataforma offscreen) o los píxeles de la ventana en el servidor X.
QImage imagenMostrada(QWidget& ventana);

// Repinta lo pendiente y compara lo mostrado con un pintado nuevo (`QWidget::grab`). Exige
// igualdad exacta de cada píxel: el estado es el mismo en las dos imágenes (nada corre entre
// ellas), así que cualquier diferencia es algo que no se repintó. Si difieren, deja la ventana
// repintada entera.
ComparacionPintado compararPintado(QWidget& ventana);

} // namespace criaton
