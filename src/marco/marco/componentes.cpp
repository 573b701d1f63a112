#include "marco/componentes.h"

#include "adaptadores/fuentesQt.h"
#include "marco/accesible.h"
#include "marco/focoTeclado.h"
#include "marco/paleta.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <algorithm>

namespace criaton {

Tarjeta::Tarjeta(QWidget* padre) : QWidget(padre) {
    setContentsMargins(kMargenLado, kMargenArriba, kMargenLado, kMargenAbajo);
    setAttribute(Qt::WA_Hover);
    fijarActiva(true);
    accesible::instalar(this);
}

QSize Tarjeta::conSombra(QSize cuerpo) {
    return cuerpo + QSize(2 * kMargenLado, kMargenArriba + kMargenAbajo);
}

QRect Tarjeta::cuerpo() const {
    return rect().adjusted(kMargenLado, kMargenArriba, -kMargenLado, -kMargenAbajo);
}

QRegion Tarjeta::zonaOpaca() const {
    if (colorVisible().alpha() != 255) return {};
    const QRect c = cuerpo();
    return QRegion(c.adjusted(radio_, 0, -radio_, 0)) + c.adjusted(0, radio_, 0, -radio_);
}

void Tarjeta::fijarColor(const QColor& c) {
    color_ = c;
    repintar();
}

void Tarjeta::fijarElevacion(int e) {
    elevacion_ = std::max(0, e);
    update();
}

void Tarjeta::fijarRadio(int r) {
    radio_ = r;
    update();
}

void Tarjeta::fijarActiva(bool activa) {
    activa_ = activa;
    setFocusPolicy(activa ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(activa ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (!activa) apretada_ = false;
    repintar();
}

void Tarjeta::repintar() {
    update();
    for (QWidget* w : findChildren<QWidget*>())
        if (w->testAttribute(Qt::WA_OpaquePaintEvent)) w->update();
}

bool Tarjeta::event(QEvent* e) {
    // Con el ratón encima, el cuerpo se oscurece (y se aclara al irse).
    if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave) repintar();
    return QWidget::event(e);
}

QColor Tarjeta::colorVisible() const {
    if (apretada_) return color_.darker(112);
    if (activa_ && FocoTeclado::conResalte(*this)) return color_.darker(104);
    return color_;
}

void Tarjeta::paintEvent(QPaintEvent* e) {
    const QColor relleno = colorVisible();
    // Sombra y cuerpo no cambian entre fotogramas: se dibujan una vez y se copian.
    cacheFondo_.pintar(
        *this, e->region(),
        qHashMulti(0, relleno.rgba(), elevacion_, radio_, FocoTeclado::conAnillo(*this)),
        [&](QPainter& p) { pintarFondo(p, relleno); });
}

void Tarjeta::pintarFondo(QPainter& p, const QColor& relleno) const {
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF c = QRectF(cuerpo());
    // Sombra: capas translúcidas que crecen y bajan con la elevación.
    if (elevacion_ > 0) {
        const int capas = 4;
        const double bajada = std::min(4.0, 1.0 + elevacion_ / 6.0);
        for (int i = capas; i >= 1; --i) {
            const double extra = i * 1.0;
            QRectF s = c.adjusted(-extra * 0.6, -extra * 0.2, extra * 0.6, extra * 0.6 + bajada);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, std::min(60, 8 + elevacion_ / 2) / i));
            p.drawRoundedRect(s, radio_ + extra, radio_ + extra);
        }
    }
    p.setPen(Qt::NoPen);
    p.setBrush(relleno);
    p.drawRoundedRect(c, radio_, radio_);
    if (FocoTeclado::conAnillo(*this)) {
        // Anillo de foco para jugar con el teclado.
        QPen anillo(colores_juego::textoOscuro, 3);
        anillo.setStyle(Qt::DashLine);
        p.setPen(anillo);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(c.adjusted(1.5, 1.5, -1.5, -1.5), radio_, radio_);
    }
}

void Tarjeta::mousePressEvent(QMouseEvent* e) {
    if (activa_ && e->button() == Qt::LeftButton) {
        apretada_ = true;
        repintar();
    }
    e->accept();
}

void Tarjeta::mouseReleaseEvent(QMouseEvent* e) {
    const bool dentro = rect().contains(e->position().toPoint());
    const bool eraApretada = apretada_;
    apretada_ = false;
    repintar();
    e->accept();
    if (activa_ && eraApretada && dentro && e->button() == Qt::LeftButton) activar();
}

void Tarjeta::keyPressEvent(QKeyEvent* e) {
    if (activa_ &&
        (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) {
        e->accept();
        activar();
        return;
    }
    QWidget::keyPressEvent(e);
}

void Tarjeta::focusInEvent(QFocusEvent* e) {
    update();
    QWidget::focusInEvent(e);
}

void Tarjeta::focusOutEvent(QFocusEvent* e) {
    update();
    QWidget::focusOutEvent(e);
}

void Tarjeta::hideEvent(QHideEvent* e) {
    // Una pantalla cubierta no retiene sus dibujos en caché: se rehacen al volver a verse.
    cacheFondo_.soltar();
    QWidget::hideEvent(e);
}

void Tarjeta::activar() {
    // La acción puede apilar otra pantalla o destruir esta tarjeta al redibujar: la señal va
    // primero y la acción, la última.
    emit pulsada();
    if (accion_) {
        auto a = accion_;
        a();
    }
}

namespace {
// Etiqueta que guarda su último pintado: con fondos animados detrás, Qt la repinta a menudo y
// volver a componer el texto cada vez sale caro. Se vuelve a dibujar sólo si cambia lo que
// muestra (texto, tamaño, fuente o color).
class EtiquetaCacheada : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    void paintEvent(QPaintEvent* e) override {
        const auto clave =
            qHashMulti(0, text(), font().key(), palette().color(foregroundRole()).rgba(),
                       static_cast<int>(alignment()), wordWrap(), isEnabled());
        cache_.pintar(*this, e->region(), clave, [this](QPainter& p) {
            p.setFont(font());
            // Lo mismo que pinta QLabel con un texto plano.
            const int banderas = QStyle::visualAlignment(layoutDirection(), alignment()) |
                                 (wordWrap() ? Qt::TextWordWrap : 0);
            style()->drawItemText(&p, contentsRect(), banderas, palette(), isEnabled(), text(),
                                  foregroundRole());
        });
    }
    void hideEvent(QHideEvent* e) override {
        cache_.soltar();
        QLabel::hideEvent(e);
    }

  private:
    DibujoEnCache cache_;
};
} // namespace

QLabel* textoPixel(const QString& texto, int tamano, bool negrita, const QColor& color,
                   QWidget* padre) {
    auto* l = new EtiquetaCacheada(texto, padre);
    l->setFont(fuentePixel(tamano, negrita));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

QString prefijoYNumero(const QString& prefijo, std::int64_t numero, const QFont& fuente,
                       int ancho) {
    const QFontMetrics fm(fuente);
    const QString cifras = QString::number(numero);
    if (fm.horizontalAdvance(prefijo + cifras) <= ancho) return prefijo + cifras;
    return prefijo + fm.elidedText(cifras, Qt::ElideRight, ancho - fm.horizontalAdvance(prefijo));
}

QLabel* icono(const QString& nombre, int tamano, const QColor& color, QWidget* padre) {
    auto* l = new EtiquetaCacheada(nombre, padre);
    l->setFont(fuenteIconos(tamano));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    l->setFixedSize(tamano, tamano);
    l->setAlignment(Qt::AlignCenter);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

} // namespace criaton
