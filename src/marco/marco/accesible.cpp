/*
 * Builds the accessibility interfaces that Qt requests through `fabrica`, and keeps what they
 * report on the widgets themselves: dynamic properties for role, name and mark, and a child object
 * for the cells of a painted table. The setters store that data first and then drop the cached
 * interface through `instalar` or, for names and marks, send a change event, so the next query
 * reads the new state. Cards, painted tables and widgets with a role of their own each get an
 * interface class here; the rest fall through to Qt.
 */
#include "marco/accesible.h"

#include "marco/componentes.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace criaton::accesible {

namespace {

// Keys of dynamic properties. A widget that lacks one returns an invalid QVariant, which the code
// reads as "not set", distinct from an empty name or a false mark.
const char* const kRol = "criatonRol";
const char* const kMarcada = "criatonMarcada";
const char* const kNombre = "criatonNombre";

// Celdas de una tabla pintada de una vez; vive como hija del widget de la tabla.
class DatosTabla : public QObject {
  public:
    DatosTabla(QWidget* tabla, int filas, int columnas, std::function<QString(int, int)> texto,
               std::function<QRect(int, int)> rect)
        : QObject(tabla), filas(filas), columnas(columnas), texto(std::move(texto)),
          rect(std::move(rect)) {}

    const int filas;
    const int columnas;
    // Both functions take (row, column) counted from zero and run whenever a reader asks, so
    // whatever they capture must live as long as the table widget.
    const std::function<QString(int, int)> texto;
    const std::function<QRect(int, int)> rect;
};

// The class has no Q_OBJECT, so `qobject_cast` cannot recognise it and `dynamic_cast` is used.
// Null means that the object is not a painted table.
DatosTabla* datosTabla(QObject* o) {
    for (QObject* h : o->children())
        if (auto* d = dynamic_cast<DatosTabla*>(h)) return d;
    return nullptr;
}

// Una tarjeta con acción es un botón (marcable si se marca) cuyo nombre ya dice lo que muestra:
// sus piezas de dentro (iconos, rótulos) no se leen aparte. Sin acción, sólo agrupa lo que
// muestra.
class TarjetaAccesible : public QAccessibleWidget {
  public:
    explicit TarjetaAccesible(Tarjeta* t)
        : QAccessibleWidget(t, t->pulsable() ? QAccessible::Button : QAccessible::Grouping) {}

    Tarjeta* tarjeta() const { return static_cast<Tarjeta*>(widget()); }
    bool boton() const { return tarjeta()->pulsable(); }

    // Worked out on each call, because the card may receive its action after this interface was
    // built and the role given to the constructor would then be stale.
    QAccessible::Role role() const override {
        return boton() ? QAccessible::Button : QAccessible::Grouping;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (!boton()) return s;
        s.disabled = !tarjeta()->activa();
        const QVariant marcada = tarjeta()->property(kMarcada);
        // The property exists once `fijarMarcada` has run, so a card marked false is still
        // checkable, only unchecked.
        s.checkable = marcada.isValid();
        s.checked = marcada.toBool();
        return s;
    }
    // The four child queries have to agree: if one of them still exposed the inner labels of a
    // button, a reader could reach a piece that the others deny.
    int childCount() const override { return boton() ? 0 : QAccessibleWidget::childCount(); }
    QAccessibleInterface* child(int i) const override {
        return boton() ? nullptr : QAccessibleWidget::child(i);
    }
    int indexOfChild(const QAccessibleInterface* c) const override {
        return boton() ? -1 : QAccessibleWidget::indexOfChild(c);
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        return boton() ? nullptr : QAccessibleWidget::childAt(x, y);
    }
    QStringList actionNames() const override {
        QStringList nombres = QAccessibleWidget::actionNames();
        // An inactive card keeps its button role but does not offer the press action.
        if (boton() && tarjeta()->activa()) nombres.prepend(pressAction());
        return nombres;
    }
    void doAction(const QString& accion) override {
        if (accion == pressAction() && boton())
            tarjeta()->pulsar();
        else
            QAccessibleWidget::doAction(accion);
    }
};

class TablaAccesible;

// One cell, known only by its index in row order. It has no QObject behind it, so window, parent,
// text and rectangle are all obtained through the table, which must outlive it.
class CeldaAccesible : public QAccessibleInterface {
  public:
    CeldaAccesible(const TablaAccesible* tabla, int indice) : tabla_(tabla), indice_(indice) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }

  private:
    const TablaAccesible* tabla_;
    int indice_;
};

class TablaAccesible : public QAccessibleWidget {
  public:
    explicit TablaAccesible(QWidget* w) : QAccessibleWidget(w, QAccessible::Table) {}
    // The cells are registered with Qt and hold a bare pointer to this table, so they are deleted
    // here, before that pointer dangles. An id of 0 is a cell that was not requested.
    ~TablaAccesible() override {
        for (QAccessible::Id id : celdas_)
            if (id) QAccessible::deleteAccessibleInterface(id);
    }

    DatosTabla* datos() const { return datosTabla(widget()); }
    QWidget* tabla() const { return widget(); }

    int childCount() const override {
        const DatosTabla* d = datos();
        return d ? d->filas * d->columnas : 0;
    }
    // Creates a cell the first time it is requested and returns the same one afterwards, so its
    // identity is stable for the reader. The vector is resized before taking the reference, since
    // growing it could move the ids.
    QAccessibleInterface* child(int i) const override {
        if (i < 0 || i >= childCount()) return nullptr;
        celdas_.resize(static_cast<std::size_t>(childCount()), 0);
        QAccessible::Id& id = celdas_[static_cast<std::size_t>(i)];
        if (!id) id = QAccessible::registerAccessibleInterface(new CeldaAccesible(this, i));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* c) const override {
        for (std::size_t i = 0; i < celdas_.size(); ++i)
            if (celdas_[i] && QAccessible::accessibleInterface(celdas_[i]) == c)
                return static_cast<int>(i);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const DatosTabla* d = datos();
        if (!d) return nullptr;
        const QPoint p = widget()->mapFromGlobal(QPoint(x, y));
        // Cells are numbered by rows: with 3 columns, index 7 is row 7 / 3 = 2, column 7 % 3 = 1.
        // With no columns the count is 0, so the division is not reached.
        for (int i = 0; i < childCount(); ++i)
            if (d->rect(i / d->columnas, i % d->columnas).contains(p)) return child(i);
        return nullptr;
    }

  private:
    mutable std::vector<QAccessible::Id> celdas_;
};

bool CeldaAccesible::isValid() const {
    // The order matters: `childCount` walks the children of the widget, so the table must first
    // confirm that the widget still exists.
    return tabla_->isValid() && indice_ < tabla_->childCount();
}

QWindow* CeldaAccesible::window() const {
    return tabla_->window();
}

QAccessibleInterface* CeldaAccesible::parent() const {
    return const_cast<TablaAccesible*>(tabla_);
}

QString CeldaAccesible::text(QAccessible::Text t) const {
    const DatosTabla* d = tabla_->datos();
    // Only the name carries content; descriptions, values and other kinds of text come back empty.
    if (!d || t != QAccessible::Name) return {};
    return d->texto(indice_ / d->columnas, indice_ % d->columnas);
}

QRect CeldaAccesible::rect() const {
    const DatosTabla* d = tabla_->datos();
    if (!d) return {};
    const QRect r = d->rect(indice_ / d->columnas, indice_ % d->columnas);
    // The table gives rectangles in its own coordinates, while Qt expects screen coordinates here.
    // Only the corner is converted; the size stays.
    return QRect(tabla_->tabla()->mapToGlobal(r.topLeft()), r.size());
}

// Pieza con rol propio: su nombre, si se le dio con `nombrar`, viene de ahí.
class PiezaConRol : public QAccessibleWidget {
  public:
    PiezaConRol(QWidget* w, QAccessible::Role rol) : QAccessibleWidget(w, rol) {}
    QString text(QAccessible::Text t) const override {
        const QVariant nombre = widget()->property(kNombre);
        // Validity is checked rather than content, so an empty name set on purpose also replaces
        // Qt's own.
        if (t == QAccessible::Name && nombre.isValid()) return nombre.toString();
        return QAccessibleWidget::text(t);
    }
};

// The first match wins: a card remains a button or a group even if `fijarRol` was called on it,
// and a painted table ignores that role too. Returning null leaves the widget to Qt's own
// description.
QAccessibleInterface* fabrica(const QString&, QObject* o) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return nullptr;
    if (auto* t = qobject_cast<Tarjeta*>(w)) return new TarjetaAccesible(t);
    if (datosTabla(w)) return new TablaAccesible(w);
    const QVariant rol = w->property(kRol);
    if (rol.isValid()) return new PiezaConRol(w, static_cast<QAccessible::Role>(rol.toInt()));
    return nullptr;
}

// Una interfaz pedida antes de fijar lo que la decide (un aviso durante la construcción) se
// olvida: la siguiente consulta la rehace con la fábrica.
void olvidar(QWidget* w) {
    if (!QAccessible::isActive()) return;
    if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(i));
}

} // namespace

void instalar(QWidget* pieza) {
    // A local static runs its initialiser once, so the factory is installed a single time however
    // many pieces call this.
    static const bool instalada = [] {
        QAccessible::installFactory(fabrica);
        return true;
    }();
    (void)instalada;
    if (pieza) olvidar(pieza);
}

void nombrar(QWidget* w, const QString& nombre) {
    // The validity check is needed for a first empty name: a missing property also converts to an
    // empty string and would look unchanged.
    if (w->property(kNombre).toString() == nombre && w->property(kNombre).isValid()) return;
    w->setProperty(kNombre, nombre);
    // Lo oculto no se anuncia: quien lo busque en el árbol ya lee el nombre nuevo.
    if (!w->isVisible()) return;
    QAccessibleEvent cambio(w, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&cambio);
}

QString nombre(const QWidget* w) {
    const QVariant n = w->property(kNombre);
    return n.isValid() ? n.toString() : w->accessibleName();
}

void fijarRol(QWidget* w, QAccessible::Role rol) {
    // Stored before `instalar`, so that the interface rebuilt afterwards already finds the role.
    w->setProperty(kRol, static_cast<int>(rol));
    instalar(w);
}

bool marcable(const QWidget* w) {
    return w && w->property(kMarcada).isValid();
}

void fijarMarcada(QWidget* w, bool marcada, const QString& descripcion) {
    if (!w) return;
    // The old value is read before overwriting it, to tell a first marking from a change and from
    // a repetition.
    const QVariant antes = w->property(kMarcada);
    w->setProperty(kMarcada, marcada);
    // A null text, the default, keeps the current description; an empty but non-null one clears
    // it.
    if (!descripcion.isNull()) w->setAccessibleDescription(descripcion);
    if (antes.isValid() && antes.toBool() == marcada) return;
    // In this event the flags say what changed, not the new values, so `checked` is true even when
    // unmarking. The reader takes the current value from `state`.
    QAccessible::State cambio;
    cambio.checkable = !antes.isValid();
    cambio.checked = true;
    QAccessibleStateChangeEvent evento(w, cambio);
    QAccessible::updateAccessibility(&evento);
}

void fijarTabla(QWidget* w, int filas, int columnas, std::function<QString(int, int)> texto,
                std::function<QRect(int, int)> rect) {
    // The widget becomes the parent and owner of this object, which is how `datosTabla` finds it
    // later.
    new DatosTabla(w, filas, columnas, std::move(texto), std::move(rect));
    instalar(w);
}

} // namespace criaton::accesible
