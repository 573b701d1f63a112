#pragma once
// Medidas del arranque para scripts/bench-arranque: con CRIATON_MEDIR_ARRANQUE en el entorno,
// tras el primer fotograma pintado de `ventana` se imprime "primer-fotograma rss_kb=N" en la
// salida estándar y la aplicación termina.

class QWidget;

namespace criaton {

void medirPrimerFotograma(QWidget* ventana);

// Memoria residente del proceso en KiB (0 si no se sabe).
long memoriaResidenteKb();

} // namespace criaton
