#pragma once
// Panel de información de una criatura: nombre, nivel, vida y la barra de vida.
// La pantalla de combate le da valores nuevos en cada redibujado; la barra va del ancho y el
// color que muestra en ese momento a los nuevos en 500 ms, lineal. El primer dibujo es directo.

#include "marco/dibujoEnCache.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <cstdint>

class QFontMetrics;
class QVariantAnimation;

namespace criaton {

class PanelInfo : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kAnchoBarra = 300;
    static constexpr int kAltoBarra = 15;
    static constexpr int kDuracionMs = 500;

    PanelInfo(QString nombre, std::int64_t nivel, double vida, double vidaMaxima,
              QWidget* padre = nullptr);

    QString nombre;
    std::int64_t nivel;
    double vida;
    double vidaMaxima;

    // Valores nuevos; si cambian el ancho o el color de la barra, ésta se anima hasta ellos.
    void fijar(QString nombre, std::int64_t nivel, double vida, double vidaMaxima);
    // La animación de la barra dura kDuracionMs / factor; cambiarlo a mitad conserva el avance.
    void fijarRapidez(int factor);

    // Ancho máximo del panel entero (nunca menos que la barra con sus márgenes). La pantalla
    // de combate lo fija para que los paneles no pisen el aviso de turno ni se junten.
    static constexpr int kAnchoMaximoInicial = 540;
    void fijarAnchoMaximo(int ancho);
    int anchoMaximo() const { return anchoMaximo_; }

    // Lo que se lee.
    QString linea() const;
    // Lo que se ve: la línea, y si no cabe, con los números largos abreviados ("9.22e18");
    // primero el nivel, después también la vida; si aún no cabe, en letra más pequeña
    // (`fuenteLinea`), y sólo si ni así, recortada al final.
    QString lineaVisible() const;
    QFont fuenteLinea() const;
    // Un número abreviado: tres cifras significativas y la potencia de diez ("9.22e18").
    static QString abreviar(double numero);
    // vida / vidaMaxima entre 0 y 1.
    double fraccion() const;
    // Ancho y color a los que va la barra.
    double anchoObjetivo() const { return kAnchoBarra * fraccion(); }
    QColor colorObjetivo() const;
    // Ancho y color que tiene ahora (a mitad de animación, uno intermedio).
    double anchoMostrado() const { return anchoMostrado_; }
    QColor colorMostrado() const { return colorMostrado_; }
    QVariantAnimation* animacion() const { return animacion_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;
    void hideEvent(QHideEvent* e) override;

  private:
    // La línea con los números abreviados que hagan falta para caber en `fm`; recortada al
    // final si aún no cabe y `recortar`.
    QString lineaQueCabe(const QFontMetrics& fm, bool recortar) const;

    void pasoAnimacion(double t);
    void pintarEn(QPainter& p) const;

    int anchoMaximo_ = kAnchoMaximoInicial;
    double anchoMostrado_ = 0;
    QColor colorMostrado_;
    double anchoDesde_ = 0;
    QColor colorDesde_;
    double anchoHasta_ = 0;
    QColor colorHasta_;
    QVariantAnimation* animacion_;
    DibujoEnCache cache_;
};

// Fuente del texto del panel: la de la aplicación, 16 px, negrita.
QFont fuentePanel();

} // namespace criaton
