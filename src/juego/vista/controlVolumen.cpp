#include "vista/controlVolumen.h"

#include "adaptadores/relojQt.h"
#include "marco/barraTitulo.h"
#include "marco/componentes.h"
#include "marco/paleta.h"
#include "marco/pilaPantallasQt.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace criaton {

namespace {

constexpr int kAnchoBarra = 6;
constexpr int kHuecoBarra = 3;
constexpr int kTamIconoEfectos = 16;

// La propiedad de las marcas que un indicador no tapa.
constexpr char kNoTapar[] = "criatonNoTapar";

// Recoloca los indicadores que se ven cuando una marca aparece, se va o se mueve.
class VigiaMarca : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        switch (evento->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
            if (auto* w = qobject_cast<QWidget*>(objeto))
                for (auto* i : w->window()->findChildren<IndicadorVolumen*>(
                         QString(), Qt::FindDirectChildrenOnly))
                    if (i->isVisible()) i->colocar();
            break;
        default:
            break;
        }
        return false;
    }
};

QString iconoDe(CanalVolumen canal) {
    return canal == CanalVolumen::musica ? QStringLiteral("music_note")
                                         : QStringLiteral("graphic_eq");
}

// Las barras del volumen, de menos a más altas; llenas hasta el paso actual. Si `pulsables`,
// apretar (o arrastrar) sobre una fija el volumen hasta ella.
class Barras : public QWidget {
  public:
    Barras(CanalVolumen canal, bool pulsables) : canal_(canal), pulsables_(pulsables) {
        const int n = Volumen::de(canal_).pasos();
        setFixedSize(n * kAnchoBarra + (n - 1) * kHuecoBarra, 26);
        if (pulsables_) setCursor(Qt::PointingHandCursor);
    }

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (!pulsables_ || e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
        fijarEn(e->position().x());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!pulsables_ || !(e->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(e);
        fijarEn(e->position().x());
    }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int n = Volumen::de(canal_).pasos();
        const int paso = Volumen::de(canal_).paso();
        for (int i = 0; i < n; ++i) {
            const int alto = 8 + (height() - 8) * i / std::max(1, n - 1);
            const QRect r(i * (kAnchoBarra + kHuecoBarra), height() - alto, kAnchoBarra, alto);
            p.fillRect(r, i < paso ? colores_juego::rojo : colores_juego::pistaVida);
        }
    }

  private:
    // La barra bajo `x` (el hueco tras una barra cuenta como suyo) queda como la última llena.
    void fijarEn(double x) {
        const int n = Volumen::de(canal_).pasos();
        const int barra = std::clamp(static_cast<int>(x) / (kAnchoBarra + kHuecoBarra), 0, n - 1);
        Volumen::de(canal_).fijar(barra + 1);
    }

    CanalVolumen canal_;
    bool pulsables_;
};

// Pastilla clara detrás de las barras: se lee sobre cualquier fotograma del fondo.
void pintarPastilla(QWidget& w) {
    QPainter p(&w);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QColor fondo = colores_juego::fondoTarjeta;
    fondo.setAlpha(230);
    p.setBrush(fondo);
    p.drawRoundedRect(QRectF(w.rect()), w.height() / 2.0, w.height() / 2.0);
}

} // namespace

ControlVolumen::ControlVolumen(CanalVolumen canal, QWidget* padre) : QWidget(padre), canal_(canal) {
    const bool efectos = canal_ == CanalVolumen::efectos;
    setFixedSize(kAncho, kAlto);
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(0);
    menos_ = new BotonIcono(QStringLiteral("remove"), 18, colores_juego::textoOscuro);
    mas_ = new BotonIcono(QStringLiteral("add"), 18, colores_juego::textoOscuro);
    barras_ = new Barras(canal_, true);
    if (efectos) {
        menos_->setAccessibleName(tr("Bajar el volumen de los efectos"));
        mas_->setAccessibleName(tr("Subir el volumen de los efectos"));
        barras_->setAccessibleName(tr("Volumen de los efectos"));
    } else {
        menos_->setAccessibleName(tr("Bajar el volumen"));
        mas_->setAccessibleName(tr("Subir el volumen"));
        barras_->setAccessibleName(tr("Volumen de la música"));
    }
    // Con el teclado, − y + (o «,» y «.») en cualquier pantalla: el tabulador no se para aquí.
    menos_->setFocusPolicy(Qt::NoFocus);
    mas_->setFocusPolicy(Qt::NoFocus);
    fila->addWidget(menos_);
    fila->addStretch();
    if (efectos) {
        // El icono pegado a las barras: el "−" queda tan lejos de ellas como el "+".
        auto* ic = icono(iconoDe(canal_), kTamIconoEfectos, colores_juego::textoOscuro);
        // Un lector lee su nombre, no el del glifo.
        ic->setAccessibleName(tr("Efectos"));
        fila->addWidget(ic);
        fila->addSpacing(4);
    }
    fila->addWidget(barras_);
    fila->addStretch();
    fila->addWidget(mas_);
    connect(menos_, &QAbstractButton::clicked, this, [this] { Volumen::de(canal_).bajar(); });
    connect(mas_, &QAbstractButton::clicked, this, [this] { Volumen::de(canal_).subir(); });
    connect(&Volumen::de(canal_), &Volumen::cambiado, this, [this](int p) { reflejar(p); });
    reflejar(Volumen::de(canal_).paso());
}

void ControlVolumen::reflejar(int paso) {
    barras_->setAccessibleDescription(tr("%1 de %2").arg(paso).arg(Volumen::de(canal_).pasos()));
    barras_->update();
}

void ControlVolumen::paintEvent(QPaintEvent*) {
    pintarPastilla(*this);
}

// --- Indicador pasajero ----------------------------------------------------------------------

IndicadorVolumen::IndicadorVolumen(PilaPantallas& pila, CanalVolumen canal)
    : QWidget(&pila), pila_(pila), canal_(canal) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(18, 0, 24, 0);
    fila->setSpacing(10);
    barras_ = new Barras(canal_, false);
    fila->addWidget(icono(iconoDe(canal_), 22, colores_juego::textoOscuro));
    // Las barras de los efectos, con su nombre: no se confunden con las de la música.
    if (canal_ == CanalVolumen::efectos) fila->addWidget(textoPixel(tr("Efectos"), 8, true));
    fila->addWidget(barras_);
    setFixedSize(sizeHint().width(), ControlVolumen::kAlto);
    hide();
    connect(&Volumen::de(canal_), &Volumen::cambiado, this, [this] { alCambiar(); });
    // Una pantalla que se apila mientras se ve lo taparía.
    connect(&pila_, &PilaPantallas::cambioCima, this, [this] {
        if (isVisible()) raise();
    });
}

IndicadorVolumen::~IndicadorVolumen() {
    if (aviso_ != 0) reloj_->cancelar(aviso_);
}

void IndicadorVolumen::esconder() {
    if (aviso_ != 0) reloj_->cancelar(aviso_);
    aviso_ = 0;
    hide();
}

void IndicadorVolumen::alCambiar() {
    // En el menú ya lo enseña su control.
    if (Pantalla* cima = pila_.cima())
        for (const auto* control : cima->findChildren<ControlVolumen*>())
            if (control->canal() == canal_ && control->isVisible()) return;
    // Los dos en el mismo sitio: el del otro canal se va.
    for (auto* otro : pila_.findChildren<IndicadorVolumen*>(QString(), Qt::FindDirectChildrenOnly))
        if (otro != this) otro->esconder();
    colocar();
    raise();
    show();
    barras_->update();
    if (aviso_ != 0) reloj_->cancelar(aviso_);
    reloj_ = &relojJuego();
    aviso_ = reloj_->programar(kDuracionMs, [this] {
        aviso_ = 0;
        hide();
    });
}

void IndicadorVolumen::noTapar(QWidget* marca) {
    marca->setProperty(kNoTapar, true);
    marca->installEventFilter(new VigiaMarca(marca));
}

void IndicadorVolumen::colocar() {
    QRect r(QPoint((pila_.width() - width()) / 2, 12), size());
    if (Pantalla* cima = pila_.cima())
        for (const QWidget* m : cima->findChildren<QWidget*>())
            if (m->isVisible() && m->property(kNoTapar).toBool()) {
                const QRect g(m->mapTo(&pila_, QPoint()), m->size());
                if (g.intersects(r)) r.moveTop(g.bottom() + 4);
            }
    move(r.topLeft());
}

void IndicadorVolumen::paintEvent(QPaintEvent*) {
    pintarPastilla(*this);
}

} // namespace criaton
