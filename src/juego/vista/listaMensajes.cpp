/*
 * Builds a fixed-size list of wrapped, unselectable rows and appends lines to it, following new
 * ones only when already scrolled to the end.
 */
#include "vista/listaMensajes.h"

#include "adaptadores/fuentesQt.h"
#include "marco/barraDesplazamiento.h"

#include <QScrollBar>
#include <QStyledItemDelegate>

namespace criaton {

namespace {
// Nada en la lista se elige: la fila actual no lleva marco de foco.
class FilaSinFoco : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* opcion, const QModelIndex& indice) const override {
        QStyledItemDelegate::initStyleOption(opcion, indice);
        // Only the painting option changes; the list still keeps its current row.
        opcion->state &= ~QStyle::State_HasFocus;
    }
};
} // namespace

ListaMensajes::ListaMensajes(QWidget* padre) : QListWidget(padre) {
    setFont(fuentePixel(12, false));
    setFixedSize(760, 360);
    setFrameShape(QFrame::NoFrame);
    setWordWrap(true);
    setSpacing(4);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new BarraDesplazamiento);
    // The view does not own its delegate, so the list is made its parent to delete it.
    setItemDelegate(new FilaSinFoco(this));
}

void ListaMensajes::anadir(const QString& linea) {
    auto* barra = verticalScrollBar();
    // Read before adding, since a new row can raise the maximum: at 300 of 300 the list follows,
    // at 120 of 300 it stays put, and an empty list (0 of 0) follows.
    const bool alFinal = barra->value() == barra->maximum();
    addItem(linea);
    if (alFinal) scrollToBottom();
}

} // namespace criaton
