#pragma once
// Botón elevado de acción ("LUCHA", "MOCHILA").

#include <QAbstractButton>
#include <QColor>
#include <QString>

namespace criaton {

// Botón elevado de acción: fondo de color, borde negro, icono y rótulo blancos.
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

  protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

  private:
    QString icono_;
    QColor fondo_;
};

} // namespace criaton
