#pragma once
// La memoria que el proceso suelta vuelve al sistema en vez de quedarse en el asignador para
// más adelante. Sólo con la biblioteca de C de GNU; en otras, no hace nada.

namespace criaton {

// Devuelve ya lo que el asignador guarda suelto, también las páginas de en medio del montón.
void devolverMemoriaLibre() noexcept;

// Se hace sola antes de main, en todo programa con los adaptadores (el juego, sus herramientas
// y sus pruebas): cada bloque de 128 KiB o más (un fotograma convertido, una imagen escalada
// para pintarla) se pide al sistema aparte y vuelve a él al soltarse. Sin esto, el asignador
// sube ese umbral con el primer bloque grande que se suelta, y los fotogramas de paso de cada
// pintado dejan en el montón unos diez megas sueltos que siguen contando como residentes.
void limitarMemoriaRetenida() noexcept;

} // namespace criaton
