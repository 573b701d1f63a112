#pragma once
// Diálogo modal de las pantallas: velo, tarjeta con título y columna de botones planos.

#include <QPointer>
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

// Los menús de una pantalla, de uno en uno: abrir uno cierra el que hubiera, lo pone encima
// de toda la pantalla con el foco en su primer botón (o en él, si no tiene) y, al cerrarse, el
// foco vuelve a donde estaba. Se abre desde la pantalla (un botón, una tecla, el mando), nunca
// desde dentro de un menú.
class AnfitrionMenus {
  public:
    explicit AnfitrionMenus(QWidget& pantalla) : pantalla_(pantalla) {}
    AnfitrionMenus(const AnfitrionMenus&) = delete;
    AnfitrionMenus& operator=(const AnfitrionMenus&) = delete;

    void abrir(MenuEmergente* menu);
    // El abierto ahora mismo, si lo hay.
    MenuEmergente* abierto() const;
    void cerrar();
    // Lo ajusta otra vez a la pantalla (tras cambiar ella de tamaño).
    void colocar();

  private:
    QWidget& pantalla_;
    QPointer<MenuEmergente> menu_;
    // Menús ya cerrados que esperan su borrado diferido: se borran al abrir el siguiente. Una
    // ráfaga de clics llega en un solo lote de eventos y, sin esto, cada abrir y cerrar dejaba
    // un menú entero vivo hasta el final del lote (cientos a la vez).
    std::vector<QPointer<MenuEmergente>> cerrados_;
    QPointer<QWidget> focoPrevio_;
};

} // namespace criaton
