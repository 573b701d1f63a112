#include "vista/atajos.h"

#include "marco/accesible.h"
#include "marco/barraTitulo.h"
#include "marco/componentes.h"
#include "marco/focoTeclado.h"
#include "marco/menuEmergente.h"
#include "modelo/efectosSonoros.h"
#include "vista/volumen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include <optional>

namespace criaton {

Atajos::Atajos(std::function<void()> pantallaCompleta, QObject* padre)
    : QObject(padre), pantallaCompleta_(std::move(pantallaCompleta)) {}

namespace {

// Lo que suena al pulsar `w` (con el ratón, Intro o Espacio), si es algo que se pulsa: la flecha
// de volver de una barra de título, a volver; lo que se marca y desmarca (una criatura en la
// selección, la música, una repetición guardada), a marcar; cualquier otro botón o tarjeta
// activa, a confirmar.
std::optional<Efecto> sonidoAlPulsar(const QWidget* w) {
    const auto* boton = qobject_cast<const QAbstractButton*>(w);
    const auto* tarjeta = qobject_cast<const Tarjeta*>(w);
    if (boton ? !boton->isEnabled() : !(tarjeta && tarjeta->activa() && tarjeta->pulsable()))
        return std::nullopt;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (const auto* barra = qobject_cast<const BarraTitulo*>(p); barra && barra->volver() == w)
            return Efecto::volver;
    return accesible::marcable(w) ? Efecto::marcar : Efecto::confirmar;
}

void sonar(std::optional<Efecto> e) {
    if (e) EfectosSonoros::instancia().sonar(*e);
}

} // namespace

// Las teclas de la interfaz suenan al pulsarse: mover el foco, activar y volver.
void Atajos::sonidoDeTecla(const QKeyEvent& k) {
    if (FocoTeclado::esTeclaDeNavegacion(k.key())) {
        EfectosSonoros::instancia().sonar(Efecto::mover);
        return;
    }
    switch (k.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Sólo si hay algo que activar.
        if (!k.isAutoRepeat()) sonar(sonidoAlPulsar(QApplication::focusWidget()));
        break;
    case Qt::Key_Escape:
        if (!k.isAutoRepeat()) EfectosSonoros::instancia().sonar(Efecto::volver);
        break;
    default:
        break;
    }
}

bool Atajos::eventFilter(QObject* objeto, QEvent* evento) {
    // Un clic soltado sobre un botón o una tarjeta activa suena como al pulsarlo; fuera de la
    // tarjeta de un diálogo (lo cierra), a volver.
    if (evento->type() == QEvent::MouseButtonRelease) {
        const auto* w = qobject_cast<QWidget*>(objeto);
        const auto* m = static_cast<QMouseEvent*>(evento);
        if (!w || m->button() != Qt::LeftButton) return false;
        const QPoint p = m->position().toPoint();
        if (const auto* dialogo = qobject_cast<const MenuEmergente*>(w)) {
            if (!dialogo->cerrado() && !dialogo->tarjeta()->geometry().contains(p))
                EfectosSonoros::instancia().sonar(Efecto::volver);
        } else if (w->rect().contains(p)) {
            sonar(sonidoAlPulsar(w));
        }
        return false;
    }
    // Cada pulsación pasa una vez por la ventana antes de llegar a un widget: se atiende ahí.
    if (evento->type() != QEvent::KeyPress || !qobject_cast<QWindow*>(objeto)) return false;
    const auto* k = static_cast<QKeyEvent*>(evento);
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    sonidoDeTecla(*k);
    switch (k->key()) {
    case Qt::Key_Comma:
        Volumen::efectos().bajar();
        return true;
    case Qt::Key_Period:
        Volumen::efectos().subir();
        return true;
    case Qt::Key_Minus:
        Volumen::musica().bajar();
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal: // "+" sin mayúsculas en muchos teclados
        Volumen::musica().subir();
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
