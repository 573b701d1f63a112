#include "vista/controlVolumen.h"

#include "marco/barraTitulo.h"
#include "marco/paleta.h"
#include "vista/volumen.h"

#include <QHBoxLayout>
#include <QPainter>

namespace criaton {

namespace {

constexpr int kAnchoBarra = 6;
constexpr int kHuecoBarra = 3;

// Las barras del volumen, de menos a más altas; llenas hasta el paso actual.
class Barras : public QWidget {
  public:
    Barras() {
        const int n = Volumen::instancia().pasos();
        setFixedSize(n * kAnchoBarra + (n - 1) * kHuecoBarra, 26);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const auto& v = Volumen::instancia();
        const int n = v.pasos();
        for (int i = 0; i < n; ++i) {
            const int alto = 8 + (height() - 8) * i / std::max(1, n - 1);
            const QRect r(i * (kAnchoBarra + kHuecoBarra), height() - alto, kAnchoBarra, alto);
            p.fillRect(r, i < v.paso() ? colores_juego::rojo : colores_juego::pistaVida);
        }
    }
};

} // namespace

ControlVolumen::ControlVolumen(QWidget* padre) : QWidget(padre) {
    setFixedSize(kAncho, kAlto);
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(0);
    menos_ = new BotonIcono(QStringLiteral("remove"), 18, colores_juego::textoOscuro);
    mas_ = new BotonIcono(QStringLiteral("add"), 18, colores_juego::textoOscuro);
    barras_ = new Barras;
    menos_->setAccessibleName(QStringLiteral("Bajar el volumen"));
    mas_->setAccessibleName(QStringLiteral("Subir el volumen"));
    barras_->setAccessibleName(QStringLiteral("Volumen de la música"));
    // Con el teclado, − y + en cualquier pantalla: el tabulador no se para aquí.
    menos_->setFocusPolicy(Qt::NoFocus);
    mas_->setFocusPolicy(Qt::NoFocus);
    fila->addWidget(menos_);
    fila->addStretch();
    fila->addWidget(barras_);
    fila->addStretch();
    fila->addWidget(mas_);
    connect(menos_, &QAbstractButton::clicked, this, [] { Volumen::instancia().bajar(); });
    connect(mas_, &QAbstractButton::clicked, this, [] { Volumen::instancia().subir(); });
    connect(&Volumen::instancia(), &Volumen::cambiado, this, [this](int p) { reflejar(p); });
    reflejar(Volumen::instancia().paso());
}

void ControlVolumen::reflejar(int paso) {
    barras_->setAccessibleDescription(
        QStringLiteral("%1 de %2").arg(paso).arg(Volumen::instancia().pasos()));
    barras_->update();
}

void ControlVolumen::paintEvent(QPaintEvent*) {
    // Una pastilla clara detrás: se lee sobre cualquier fotograma del fondo.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QColor fondo = colores_juego::fondoTarjeta;
    fondo.setAlpha(230);
    p.setBrush(fondo);
    p.drawRoundedRect(QRectF(rect()), kAlto / 2.0, kAlto / 2.0);
}

} // namespace criaton
