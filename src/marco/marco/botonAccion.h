#pragma once
// Botón elevado de acción ("LUCHA", "MOCHILA").

#include <QAbstractButton>
#include <QColor>
#include <QString>

namespace criaton {

// Botón elevado de acción: fondo de color, borde negro, icono y rótulo blancos. Desactivado
// se ve apagado (plano, pálido y con el borde gris) en el mismo sitio y del mismo tamaño; ni
// el tabulador ni un clic lo alcanzan y los lectores de pantalla lo dicen no disponible.
class BotonAccion : public QAbstractButton {
    Q_OBJECT
  public:
    // Margen alrededor del cuerpo, para su sombra.
    static constexpr int kSombraLado = 6;
    static constexpr int kSombraArriba = 4;
    static constexpr int kSombraAbajo = 8;

    BotonAccion(const QString& nombreIcono, const QString& rotulo, const QColor& fondo,
                QWidget* padre = nullptr);

    QColor fondo() const { return fondo_; }
    QString nombreIcono() const { return icono_; }
    QSize sizeHint() const override;
    // El relleno que lleva desactivado.
    QColor rellenoApagado() const;

  protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void changeEvent(QEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

  private:
    QString icono_;
    QColor fondo_;
};

} // namespace criaton
