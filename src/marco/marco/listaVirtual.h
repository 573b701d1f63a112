#pragma once
// Lista de filas del mismo alto en un área de desplazamiento que sólo construye las que se ven y
// unas pocas alrededor (para que al desplazarse ya estén hechas): con diez mil filas cuesta lo
// mismo que con diez. El contenido tiene la altura de la lista entera, así que la barra, la
// rueda y el foco se comportan como si estuvieran todas. La fila con el foco no se suelta
// aunque salga de la vista. Las teclas de la lista pasan antes por una función (las flechas
// mueven el foco entre filas antes de que el área las use para desplazarse).

#include <QScrollArea>

#include <cstddef>
#include <functional>
#include <map>
#include <optional>

namespace criaton {

class ListaVirtual : public QScrollArea {
    Q_OBJECT
  public:
    // Medidas de la lista, en píxeles.
    struct Medidas {
        int alto = 0;       // de cada fila
        int separacion = 0; // entre dos filas
        int arriba = 0;     // antes de la primera
        int abajo = 0;      // tras la última
    };
    // `construir(i)` hace el widget de la fila `i`, sin padre: la lista lo pone en su sitio, con
    // el ancho del contenido. `teclas(tecla)` devuelve si usó la tecla.
    ListaVirtual(std::size_t total, Medidas medidas, std::function<QWidget*(std::size_t)> construir,
                 std::function<bool(int)> teclas, QWidget* padre = nullptr);

    std::size_t total() const { return total_; }
    const Medidas& medidas() const { return medidas_; }
    // Altura de la lista entera.
    int altoTotal() const;
    // La fila `i`, construida ya si no lo estaba; nula fuera de la lista.
    QWidget* fila(std::size_t i);
    // La fila `i` si está construida; si no, nula.
    QWidget* construida(std::size_t i) const;
    const std::map<std::size_t, QWidget*>& construidas() const { return filas_; }
    // Número de la fila a la que pertenece `w` (la fila o algo de dentro), si es de esta lista.
    std::optional<std::size_t> filaDe(const QWidget* w) const;
    // Vuelve a construir la fila `i` (cambiaron sus datos), en el mismo sitio.
    QWidget* rehacer(std::size_t i);
    // Construye ya las filas que se ven (antes del primer fotograma); las de alrededor llegan
    // después, desde el bucle de eventos.
    void completarVista();

  protected:
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    class Contenido;
    // Primera y última fila (excluida) que tocan la franja [arriba, abajo) del contenido.
    std::pair<std::size_t, std::size_t> filasEntre(int arriba, int abajo) const;
    int yDe(std::size_t i) const;
    int altoVista() const;
    QWidget* anadir(std::size_t i);
    void colocar(std::size_t i, QWidget* w) const;
    // Ajusta las filas construidas a la posición de la barra: hace las que se ven (y, con
    // `alrededor`, las de una pantalla arriba y abajo) y suelta las que quedaron lejos.
    void ajustar();
    // Las de alrededor que falten, unas pocas en cada vuelta del bucle de eventos.
    void seguirDespues();
    void soltar(QWidget* w) const;

    std::size_t total_;
    Medidas medidas_;
    std::function<QWidget*(std::size_t)> construir_;
    Contenido* contenido_ = nullptr;
    std::map<std::size_t, QWidget*> filas_;
    bool pendiente_ = false; // las de alrededor, en cola en el bucle de eventos
};

} // namespace criaton
