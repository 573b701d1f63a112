#pragma once
// Diálogo modal de las pantallas: velo, tarjeta con título y columna de botones planos.

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;

namespace criaton {

// Diálogo modal sobre la pantalla de combate: velo oscuro en toda la pantalla y, en medio,
// una tarjeta con un título y una columna de botones planos. Elegir uno lo cierra y avisa;
// un clic fuera de la tarjeta o Escape lo cierran sin más. Una sola entrada se ve marcada: la
// del foco, que el ratón lleva consigo al pasar por encima.
class MenuEmergente : public QWidget {
    Q_OBJECT
  public:
    MenuEmergente(const QString& titulo, const std::vector<QString>& opciones,
                  std::function<void(std::size_t)> alElegir, QWidget* pantalla);

    QString titulo() const;
    const std::vector<QPushButton*>& botones() const { return botones_; }
    QWidget* tarjeta() const { return tarjeta_; }
    bool cerrado() const { return cerrado_; }

    // La entrada marcada al abrirse (la primera si no se dice otra); en una confirmación, la
    // respuesta que no cambia nada, para que Intro nunca borre por descuido.
    void fijarPorDefecto(std::size_t i) { porDefecto_ = i; }
    QPushButton* botonPorDefecto() const {
        return porDefecto_ < botones_.size() ? botones_[porDefecto_] : nullptr;
    }

    // Añade `w` a la tarjeta, bajo el título y los botones.
    void anadirContenido(QWidget* w);

    // Cierra sin elegir nada.
    void cerrar();

  signals:
    void alCerrar();

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    bool focusNextPrevChild(bool siguiente) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    void elegir(std::size_t i);

    QWidget* tarjeta_;
    QLabel* titulo_;
    std::vector<QPushButton*> botones_;
    std::function<void(std::size_t)> alElegir_;
    std::size_t porDefecto_ = 0;
    bool pulsadoFuera_ = false;
    bool cerrado_ = false;
};

} // namespace criaton
