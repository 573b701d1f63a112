#pragma once
// Lo que un lector de pantalla sabe de las piezas que Qt no describe por sí solo: las tarjetas
// pulsables son botones (marcables si se marcan), una pieza puede anunciar otro rol y una tabla
// pintada de una vez enseña sus celdas. Nada de esto cambia lo que se pinta.

#include <QAccessible>
#include <QRect>
#include <QString>

#include <functional>

class QWidget;

namespace criaton::accesible {

// Pone la fábrica de interfaces accesibles del juego (la primera vez) y olvida la interfaz que
// `pieza` tuviera de antes de que se decidiera cómo describirla. La llaman las piezas que la
// necesitan al crearse.
void instalar(QWidget* pieza = nullptr);

// Rol con que un lector de pantalla presenta `w`, en lugar del de su clase de Qt.
void fijarRol(QWidget* w, QAccessible::Role rol);

// Nombre con que un lector presenta `w` (una pieza con `fijarRol`). El cambio se anuncia sólo si
// `w` se ve: una pieza oculta nunca se anuncia.
void nombrar(QWidget* w, const QString& nombre);
// El nombre que un lector leería: el de `nombrar` o, sin él, el accesible de Qt.
QString nombre(const QWidget* w);

// Pieza que se marca y desmarca (una tarjeta de la selección, el interruptor de la música): el
// lector la presenta marcable y dice si lo está; un cambio se avisa. Con `descripcion`, ésta
// pasa a ser su descripción accesible. Con `w` nulo no hace nada.
void fijarMarcada(QWidget* w, bool marcada, const QString& descripcion = {});
// Si `w` se marca y desmarca (pasó por `fijarMarcada`).
bool marcable(const QWidget* w);

// Tabla pintada sin un widget por celda: el lector ve `filas` × `columnas` celdas, por filas,
// con el texto y el rectángulo (en coordenadas de `w`) que dan las dos funciones.
void fijarTabla(QWidget* w, int filas, int columnas, std::function<QString(int, int)> texto,
                std::function<QRect(int, int)> rect);

} // namespace criaton::accesible
