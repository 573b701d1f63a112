#pragma once
// El panel de mando de la pantalla de combate: blanco al 70 % con las dos esquinas de arriba
// redondeadas (radio 30) y las de abajo rectas.

#include <QWidget>

namespace criaton {

class PanelMando final : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace criaton
