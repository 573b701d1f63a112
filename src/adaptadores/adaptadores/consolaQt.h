#pragma once
// La terminal del jugador sólo muestra las líneas del juego: los avisos de bibliotecas que no
// indican ningún fallo del juego se quedan fuera, y los errores de verdad siguen saliendo.
// Se llama al principio de main, antes de crear la QApplication.
//   - Qt: "QStandardPaths: XDG_RUNTIME_DIR not set…" (Qt usa una carpeta propia y sigue).
//   - fontconfig sin HOME ni XDG_CACHE_HOME: no tiene dónde guardar su caché y lo dice una vez
//     por carpeta de fuentes; se le da una caché en la carpeta temporal.
// Las líneas de ALSA sin tarjeta de sonido las calla la carga de SDL (bibliotecaSdl).

namespace criaton {

void prepararConsola();

// Lo primero de main, antes de que Qt abra nada: los descriptores 0, 1 y 2 abiertos (en
// /dev/null los que estuvieran cerrados, para que la conexión con X nunca ocupe la salida
// estándar) y SIGPIPE ignorada (una consola cuyo lector se fue no mata el juego).
void prepararProceso();

} // namespace criaton
