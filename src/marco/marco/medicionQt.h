#pragma once
// Medidas del arranque para scripts/bench-arranque: con CRIATON_MEDIR_ARRANQUE en el entorno,
// tras el primer fotograma pintado de `ventana` se imprime "primer-fotograma rss_kb=N" en la
// salida estándar y la aplicación termina. Si además CRIATON_ARRANQUE_NS trae el instante de
// lanzamiento (reloj monótono, en ns), cada fase marcada imprime "fase NOMBRE MS" con los
// milisegundos pasados desde entonces.

class QWidget;

namespace criaton {

void medirPrimerFotograma(QWidget* ventana);

// Marca el final de una fase del arranque (no hace nada fuera de las medidas).
void marcarFase(const char* nombre);

// Memoria residente del proceso en KiB (0 si no se sabe).
long memoriaResidenteKb();

} // namespace criaton
