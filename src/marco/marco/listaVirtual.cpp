#include "marco/listaVirtual.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace criaton {

namespace {
// Filas de alrededor que se construyen en cada vuelta del bucle de eventos.
constexpr std::size_t kFilasPorTanda = 3;
} // namespace

// El contenido: tan alto como la lista entera; sus teclas pasan antes por la función de la
// lista y, al cambiar de ancho, las filas se estiran con él.
class ListaVirtual::Contenido : public QWidget {
  public:
    Contenido(ListaVirtual& lista, std::function<bool(int)> teclas)
        : lista_(lista), teclas_(std::move(teclas)) {}

  protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (teclas_ && teclas_(e->key())) {
            e->accept();
            return;
        }
        QWidget::keyPressEvent(e);
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        for (const auto& [i, w] : lista_.filas_)
            lista_.colocar(i, w);
    }

  private:
    ListaVirtual& lista_;
    std::function<bool(int)> teclas_;
};

ListaVirtual::ListaVirtual(std::size_t total, Medidas medidas,
                           std::function<QWidget*(std::size_t)> construir,
                           std::function<bool(int)> teclas, QWidget* padre)
    : QScrollArea(padre), total_(total), medidas_(medidas), construir_(std::move(construir)) {
    contenido_ = new Contenido(*this, std::move(teclas));
    contenido_->setMinimumHeight(altoTotal());
    setWidgetResizable(true);
    setWidget(contenido_);
}

int ListaVirtual::altoTotal() const {
    const auto n = static_cast<int>(total_);
    const int filas = n == 0 ? 0 : n * medidas_.alto + (n - 1) * medidas_.separacion;
    return medidas_.arriba + filas + medidas_.abajo;
}

int ListaVirtual::yDe(std::size_t i) const {
    return medidas_.arriba + static_cast<int>(i) * (medidas_.alto + medidas_.separacion);
}

std::pair<std::size_t, std::size_t> ListaVirtual::filasEntre(int arriba, int abajo) const {
    const int paso = medidas_.alto + medidas_.separacion;
    if (total_ == 0 || paso <= 0 || abajo <= medidas_.arriba) return {0, 0};
    std::size_t a = 0;
    if (arriba > medidas_.arriba) {
        a = static_cast<std::size_t>((arriba - medidas_.arriba) / paso);
        // Si `arriba` cae en la separación tras la fila `a`, esa ya no se ve.
        if (yDe(a) + medidas_.alto <= arriba) ++a;
    }
    const auto b = static_cast<std::size_t>((abajo - medidas_.arriba + paso - 1) / paso);
    return {std::min(a, total_), std::min(b, total_)};
}

QWidget* ListaVirtual::construida(std::size_t i) const {
    const auto f = filas_.find(i);
    return f == filas_.end() ? nullptr : f->second;
}

QWidget* ListaVirtual::fila(std::size_t i) {
    if (i >= total_) return nullptr;
    if (QWidget* w = construida(i)) return w;
    return anadir(i);
}

std::optional<std::size_t> ListaVirtual::filaDe(const QWidget* w) const {
    while (w && w->parentWidget() != contenido_)
        w = w->parentWidget();
    if (!w) return std::nullopt;
    for (const auto& [i, f] : filas_)
        if (f == w) return i;
    return std::nullopt;
}

void ListaVirtual::colocar(std::size_t i, QWidget* w) const {
    w->setGeometry(0, yDe(i), contenido_->width(), medidas_.alto);
}

QWidget* ListaVirtual::anadir(std::size_t i) {
    QWidget* w = construir_(i);
    w->setParent(contenido_);
    colocar(i, w);
    // Los hijos añadidos a un widget ya visible nacen ocultos.
    if (contenido_->isVisible()) w->show();
    filas_[i] = w;
    return w;
}

void ListaVirtual::soltar(QWidget* w) const {
    // Como al soltar una vista: nadie la encuentra ya, y se borra al volver al bucle de eventos
    // (puede estar en medio de su propio aviso, el clic de un botón).
    w->hide();
    w->setParent(nullptr);
    w->deleteLater();
}

QWidget* ListaVirtual::rehacer(std::size_t i) {
    QWidget* vieja = construida(i);
    if (!vieja) return fila(i);
    filas_.erase(i);
    QWidget* nueva = anadir(i);
    // El foco pasa a la nueva antes de ocultar la vieja: ocultar el widget con el foco lo
    // llevaría al siguiente de la cadena (y la lista se desplazaría hasta él).
    const QWidget* foco = QApplication::focusWidget();
    if (foco && vieja->isAncestorOf(foco)) {
        QWidget* mismo = nullptr;
        if (!foco->objectName().isEmpty()) mismo = nueva->findChild<QWidget*>(foco->objectName());
        if (mismo && mismo->focusPolicy() != Qt::NoFocus)
            mismo->setFocus(Qt::OtherFocusReason);
        else
            setFocus(Qt::OtherFocusReason);
    }
    soltar(vieja);
    return nueva;
}

void ListaVirtual::completarVista() {
    ajustar();
}

int ListaVirtual::altoVista() const {
    // Antes de enseñarse, el área aún no ha colocado su vista: se sabe por su propio tamaño.
    return isVisible() ? viewport()->height() : maximumViewportSize().height();
}

void ListaVirtual::ajustar() {
    const int v = verticalScrollBar()->value();
    const int h = altoVista();
    const auto [a, b] = filasEntre(v, v + h);
    for (std::size_t i = a; i < b; ++i)
        fila(i);
    // Las que quedaron a más de dos pantallas se sueltan, salvo la del foco.
    const auto [lejosA, lejosB] = filasEntre(v - 2 * h, v + 3 * h);
    const auto foco = filaDe(QApplication::focusWidget());
    for (auto it = filas_.begin(); it != filas_.end();) {
        if ((it->first < lejosA || it->first >= lejosB) && it->first != foco) {
            soltar(it->second);
            it = filas_.erase(it);
        } else {
            ++it;
        }
    }
    seguirDespues();
}

void ListaVirtual::seguirDespues() {
    if (pendiente_) return;
    pendiente_ = true;
    QTimer::singleShot(0, this, [this] {
        pendiente_ = false;
        // Una pantalla arriba y otra abajo: las de abajo primero, que es hacia donde se va.
        const int v = verticalScrollBar()->value();
        const int h = altoVista();
        const auto [a, b] = filasEntre(v - h, v + 2 * h);
        const auto [vA, vB] = filasEntre(v, v + h);
        std::size_t hechas = 0;
        for (std::size_t i = vB; i < b && hechas < kFilasPorTanda; ++i)
            if (!construida(i)) {
                fila(i);
                ++hechas;
            }
        for (std::size_t i = vA; i > a && hechas < kFilasPorTanda; --i)
            if (!construida(i - 1)) {
                fila(i - 1);
                ++hechas;
            }
        if (hechas == kFilasPorTanda) seguirDespues();
    });
}

void ListaVirtual::resizeEvent(QResizeEvent* e) {
    QScrollArea::resizeEvent(e);
    ajustar();
}

void ListaVirtual::scrollContentsBy(int dx, int dy) {
    QScrollArea::scrollContentsBy(dx, dy);
    ajustar();
}

} // namespace criaton
