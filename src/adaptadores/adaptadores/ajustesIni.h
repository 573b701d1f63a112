#pragma once
// El texto de `ajustes.ini`: secciones "[musica]", líneas "clave=valor", comentarios (";" o
// "#" al principio de la línea) y líneas en blanco. El juego cambia sólo la línea del ajuste
// que guarda: el resto del archivo (comentarios, ajustes de otros, el orden) queda byte a
// byte. Sin Qt (sólo la biblioteca estándar): lo leen igual el juego, las pruebas y el fuzzer.

#include <optional>
#include <string>
#include <string_view>

namespace criaton {

// Si el texto es UTF-8 sin bytes nulos y cada línea es de una de las clases de arriba: sólo
// entonces se reescribe sin copia.
bool iniEntendido(std::string_view texto);
// Si se puede leer algo: UTF-8 sin bytes nulos (con o sin marca de orden de bytes).
bool iniEsTexto(std::string_view texto);
// El valor de "seccion/clave" (sin blancos alrededor y sin un comentario ";" detrás), o nada
// si no está o el texto no es texto.
std::optional<std::string> valorIni(std::string_view texto, std::string_view clave);
// Las líneas que se entienden, tal cual (nada si no es texto).
std::string iniLegible(std::string_view texto);
// `texto` (entendido) con "seccion/clave" a `valor`: se cambia su línea (guardando un
// comentario ";" que lleve detrás), o se añade al final de su sección, o se añade la sección
// al final.
std::string iniConValor(std::string_view texto, std::string_view clave, std::string_view valor);

} // namespace criaton
