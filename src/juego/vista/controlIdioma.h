#pragma once
// Control del idioma junto a "Música" en el menú: "ES" y "EN" en una pastilla, el actual
// marcado. Un clic en uno pasa a ese idioma; con el teclado o el mando (Intro, Espacio, A)
// pasa al otro. La elección se guarda (Idioma::elegir).

#include <QAbstractButton>

namespace criaton {

class ControlIdioma : public QAbstractButton {
    Q_OBJECT
  public:
    // El hueco que ocupa (el mismo que el control del volumen al otro lado) y la pastilla,
    // pegada a su derecha.
    static constexpr int kAncho = 192;
    static constexpr int kAlto = 48;
    static constexpr int kAnchoPastilla = 120;

    explicit ControlIdioma(QWidget* padre = nullptr);

    // Rectángulo de la mitad de cada idioma (0 "ES", 1 "EN"), en coordenadas del control.
    QRect zona(int indice) const;

  protected:
    bool hitButton(const QPoint& punto) const override;
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    void reflejar();
};

} // namespace criaton
