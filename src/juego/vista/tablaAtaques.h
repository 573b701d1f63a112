#pragma once
// Tabla de movimientos: el catálogo entero (`todosLosAtaques`, del modelo) con potencia,
// clase y efecto, en dieciocho franjas de color, una por tipo, repartidas por igual entre las
// filas que lista (de cuatro en cuatro con las 72 del catálogo).

#include "marco/pilaPantallasQt.h"
#include "modelo/ataques.h"

#include <QColor>
#include <QCoreApplication>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QScrollArea;

namespace criaton {

class BarraTitulo;
class BotonIcono;
class VentanaTablaAtaques;

// Los dieciocho colores de las franjas, los de los tipos (`vista/tipos.h`), hechos en el
// primer uso.
const std::vector<QColor>& colores();

// Franja de la fila de datos `fila` (desde 1) entre `filas`: las dieciocho se reparten por
// igual y en orden, ⌊(fila − 1) · 18 / filas⌋. Sólo cuenta la posición, no el movimiento.
int franjaDeFila(int fila, int filas);
// Fondo de esa fila: el color de su franja a 0.3.
QColor fondoDeFila(int fila, int filas);

// La tabla, pintada de una vez: cabecera y una fila por entrada del catálogo, cuatro columnas
// iguales con bordes grises de 1.
class TablaMovimientos : public QWidget {
    Q_OBJECT
  public:
    explicit TablaMovimientos(QWidget* padre = nullptr);

    // Filas contando la cabecera (fila 0).
    int filas() const { return static_cast<int>(celdas_.size()); }
    QString texto(int fila, int columna) const { return celdas_.at(fila).at(columna); }
    QColor fondo(int fila) const;
    // Rectángulo de una fila en coordenadas de la tabla.
    QRect rectFila(int fila) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int ancho) const override;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    void maquetar(int ancho) const;
    std::vector<int> alturas(int ancho) const;

    std::vector<std::vector<QString>> celdas_;
    mutable std::vector<int> arriba_; // coordenada y de cada fila, más el final
    mutable int anchoMaquetado_ = -1;
};

// Widgets de la tabla de ataques (nulos mientras está cubierta).
struct PiezasTabla {
    BarraTitulo* barra = nullptr;
    BotonIcono* botonVolver = nullptr;
    QScrollArea* desplazamiento = nullptr;
    TablaMovimientos* tabla = nullptr;

    // Da a cada pieza su nombre (el del campo), por el que se la busca desde fuera
    // (`Pantalla::pieza`).
    void nombrar() const;
};

class VentanaTablaAtaquesDinamica : protected PiezasTabla {
    friend class VentanaTablaAtaques;

  public:
    Q_DECLARE_TR_FUNCTIONS(VentanaTablaAtaquesDinamica)

  public:
    explicit VentanaTablaAtaquesDinamica(VentanaTablaAtaques& pantalla);

    void construir();
    void volver();

  private:
    VentanaTablaAtaques& pantalla_;
};

class VentanaTablaAtaques : public Pantalla {
    Q_OBJECT
  public:
    explicit VentanaTablaAtaques(bool musicaActiva, QWidget* padre = nullptr);
    ~VentanaTablaAtaques() override;

    const bool musicaActiva;
    VentanaTablaAtaquesDinamica& estado() { return *estado_; }

  protected:
    void alInsertar() override;
    void trasPrimerFrame() override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    std::unique_ptr<VentanaTablaAtaquesDinamica> estado_;
};

} // namespace criaton
