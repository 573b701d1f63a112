#pragma once
// Texto con contorno: primero el trazo blanco, encima el relleno de cada tramo en su color.
// Sirve para los rótulos que van directamente sobre el fondo animado (estado, turno), que así
// se leen sobre cualquier color.

#include "marco/dibujoEnCache.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <vector>

class QFontMetrics;
class QPainter;

namespace criaton {

class TextoContorno : public QWidget {
    Q_OBJECT
  public:
    // Un trozo de texto en un color; un "\n" dentro de un tramo abre una línea nueva.
    struct Tramo {
        QString texto;
        QColor color;
        bool operator==(const Tramo&) const = default;
    };

    TextoContorno(const QFont& fuente, int grosorContorno, Qt::Alignment alineacion,
                  QWidget* padre = nullptr);

    // Cambia el contenido; si es el mismo no hace nada (se llama en cada redibujado). Un lector
    // lee el texto, o `nombreAccesible` si se da (cuando el texto solo no dice bastante).
    void fijarTramos(std::vector<Tramo> tramos, const QString& nombreAccesible = {});
    const std::vector<Tramo>& tramos() const { return tramos_; }
    // Texto entero, sin colores.
    QString texto() const;

    // Margen que ocupa el trazo por fuera de la caja del texto.
    int margen() const { return (grosor_ + 1) / 2; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void hideEvent(QHideEvent* e) override;

  private:
    void pintarEn(QPainter& p) const;
    // Distancia entre las líneas base de dos líneas seguidas.
    int pasoLinea(const QFontMetrics& fm) const;
    // Tramos partidos en líneas.
    std::vector<std::vector<Tramo>> lineas() const;

    QFont fuente_;
    int grosor_;
    Qt::Alignment alineacion_;
    std::vector<Tramo> tramos_;
    DibujoEnCache cache_;
};

} // namespace criaton
