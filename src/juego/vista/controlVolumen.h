#pragma once
// Control del volumen junto a "Música" en el menú: "−", diez barras (las del volumen actual,
// llenas) y "+". Sigue al volumen del juego, también cuando cambia con las teclas.

#include <QWidget>

namespace criaton {

class BotonIcono;

class ControlVolumen : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kAncho = 186;
    static constexpr int kAlto = 48;

    explicit ControlVolumen(QWidget* padre = nullptr);

    BotonIcono* menos() const { return menos_; }
    BotonIcono* mas() const { return mas_; }
    QWidget* barras() const { return barras_; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    void reflejar(int paso);

    BotonIcono* menos_;
    QWidget* barras_;
    BotonIcono* mas_;
};

} // namespace criaton
