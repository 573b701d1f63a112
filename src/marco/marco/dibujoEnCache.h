#pragma once
// Dibujo de un widget guardado en una imagen mientras no cambie lo que muestra. Con fondos
// animados debajo, Qt repinta a menudo piezas que no han cambiado: así sólo se copian.

#include <QPixmap>

#include <cstddef>
#include <functional>

class QPainter;
class QRegion;
class QWidget;

namespace criaton {

class DibujoEnCache {
  public:
    DibujoEnCache() = default;
    // Con `compartido`, los dibujos se comparten entre todos los widgets que usen el mismo
    // nombre: el dibujo sólo puede depender de la clave y del tamaño del widget.
    explicit DibujoEnCache(const char* compartido) : compartido_(compartido) {}

    // Pinta en `w`, dentro de `zona` (la que pide su paintEvent), el dibujo guardado; si no lo
    // hay, o si `clave` o el tamaño de `w` cambiaron, lo rehace antes con `dibujar` (sobre un
    // fondo transparente del tamaño de `w`).
    void pintar(QWidget& w, const QRegion& zona, std::size_t clave,
                const std::function<void(QPainter&)>& dibujar);
    // Olvida el dibujo (cambió algo que la clave no cuenta, o la pieza quedó oculta).
    void soltar() { imagen_ = QPixmap(); }

  private:
    const char* compartido_ = nullptr;
    QPixmap imagen_;
    std::size_t clave_ = 0;
};

} // namespace criaton
