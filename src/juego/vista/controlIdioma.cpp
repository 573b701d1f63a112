/*
 * Draws a two-part language pill and turns clicks and keys into a change of language. Input does
 * not refresh the control directly: it calls Idioma::elegir, and the cambiado signal comes back to
 * reflejar, which renews the accessible text and asks for a repaint. Enter and other button
 * activations go through clicked and step to the next language, while a left mouse release is
 * handled apart and picks the part under the pointer.
 */
#include "vista/controlIdioma.h"

#include "adaptadores/fuentesQt.h"
#include "marco/focoTeclado.h"
#include "marco/paleta.h"
#include "vista/idioma.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace criaton {

namespace {
// Cada idioma se presenta con su nombre en su propia lengua.
QString nombrePropio(const QString& codigo) {
    return codigo == QLatin1String("en") ? QStringLiteral("English") : QStringLiteral("Español");
}
} // namespace

ControlIdioma::ControlIdioma(QWidget* padre) : QAbstractButton(padre) {
    setFixedSize(kAncho, kAlto);
    // Como los botones del menú: el foco (y su anillo) llega con el teclado, no con un clic.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    // Intro, Espacio, el mando y la acción de un lector de pantalla: al otro idioma.
    connect(this, &QAbstractButton::clicked, this, [] {
        const QStringList todos = Idioma::disponibles();
        // A code missing from the list gives -1, so the next step lands on the first language.
        const auto i = todos.indexOf(Idioma::instancia().codigo());
        // Wraps round at the end: with two codes, index 1 gives (1 + 1) % 2 = 0. The list must not
        // be empty, since its size is the divisor.
        Idioma::instancia().elegir(todos[(i + 1) % todos.size()]);
    });
    connect(&Idioma::instancia(), &Idioma::cambiado, this, [this] { reflejar(); });
    reflejar();
}

void ControlIdioma::reflejar() {
    setAccessibleName(tr("Idioma"));
    setAccessibleDescription(nombrePropio(Idioma::instancia().codigo()));
    update();
}

QRect ControlIdioma::zona(int indice) const {
    const int mitad = kAnchoPastilla / 2;
    // The pill sits against the right edge: 192 - 120 = 72, so half 0 starts at x = 72 and half 1
    // at x = 132, each 60 wide.
    return {kAncho - kAnchoPastilla + indice * mitad, 0, mitad, kAlto};
}

bool ControlIdioma::hitButton(const QPoint& punto) const {
    // Presses on the 72 empty pixels to the left of the pill do not count as presses of the
    // button.
    return zona(0).united(zona(1)).contains(punto);
}

void ControlIdioma::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF pastilla(kAncho - kAnchoPastilla, 0, kAnchoPastilla, kAlto);
    QColor fondo = colores_juego::fondoTarjeta;
    fondo.setAlpha(230);
    p.setPen(Qt::NoPen);
    p.setBrush(fondo);
    p.drawRoundedRect(pastilla, kAlto / 2.0, kAlto / 2.0);
    const QStringList todos = Idioma::disponibles();
    p.setFont(fuentePixel(12, true));
    for (int i = 0; i < todos.size(); ++i) {
        // The mark is 48 by 32 inside a half of 60 by 48, so the area that answers to the mouse is
        // larger than the one painted.
        const QRect z = zona(i).adjusted(6, 8, -6, -8);
        const bool actual = todos[i] == Idioma::instancia().codigo();
        if (actual) {
            p.setBrush(colores_juego::rojo);
            p.drawRoundedRect(QRectF(z), z.height() / 2.0, z.height() / 2.0);
        }
        p.setPen(actual ? colores_juego::blanco : colores_juego::textoOscuro);
        p.drawText(z, Qt::AlignCenter, todos[i].toUpper());
        // Without this, the mark of a later language would be drawn with the text's pen as an
        // outline.
        p.setPen(Qt::NoPen);
    }
    if (FocoTeclado::conAnillo(*this)) {
        QPen anillo(colores_juego::textoOscuro, 2, Qt::DashLine);
        p.setPen(anillo);
        p.setBrush(Qt::NoBrush);
        // Moved in by 1 so that the pen, 2 wide and centred on the path, is not cut at the
        // widget's edge.
        p.drawRoundedRect(pastilla.adjusted(1, 1, -1, -1), kAlto / 2.0 - 1, kAlto / 2.0 - 1);
    }
}

void ControlIdioma::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // click() emits clicked, so this ends in the same lambda as the other activations.
        click();
        e->accept();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void ControlIdioma::mouseReleaseEvent(QMouseEvent* e) {
    // Con el ratón se elige el idioma pulsado (el actual no cambia nada).
    if (e->button() == Qt::LeftButton && isDown()) {
        // The base class does not see this release, so the button has to be raised here. Passing
        // the event on as well would emit clicked, and its lambda would step away from the
        // language just picked.
        setDown(false);
        const QStringList todos = Idioma::disponibles();
        for (int i = 0; i < todos.size(); ++i)
            if (zona(i).contains(e->position().toPoint())) Idioma::instancia().elegir(todos[i]);
        e->accept();
        return;
    }
    QAbstractButton::mouseReleaseEvent(e);
}

} // namespace criaton
