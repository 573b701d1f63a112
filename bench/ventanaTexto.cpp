// Ventana de Qt Widgets de 1280 × 720 que carga una fuente y pinta una línea de texto con ella:
// la segunda referencia de scripts/bench-arranque (lo mínimo que cualquier juego con texto
// propio hace antes de enseñar algo).

#include "marco/medicionQt.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QWidget>

#include <utility>

namespace {

class Linea : public QWidget {
  public:
    explicit Linea(QString familia) : familia_(std::move(familia)) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xFA, 0xFA, 0xFA));
        QFont f(familia_);
        f.setPixelSize(24);
        p.setFont(f);
        p.setPen(QColor(0x21, 0x21, 0x21));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Una línea de texto"));
    }

  private:
    QString familia_;
};

} // namespace

int main(int argc, char** argv) {
    criaton::marcarFase("main");
    QApplication app(argc, argv);
    criaton::marcarFase("qapplication");
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(CRIATON_FUENTE_REFERENCIA));
    const QStringList familias = QFontDatabase::applicationFontFamilies(id);
    criaton::marcarFase("fuentes");
    Linea ventana(familias.value(0));
    ventana.setWindowTitle(QStringLiteral("texto"));
    ventana.setFixedSize(1280, 720);
    criaton::medirPrimerFotograma(&ventana);
    ventana.show();
    criaton::marcarFase("show");
    return QApplication::exec();
}
