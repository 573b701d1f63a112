#pragma once
// Lectura pura del contenido del archivo de niveles, sin tocar el disco.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace criaton {

// Lectura pura del contenido: false si no es UTF-8 válido (y `destino` no se toca). Si no,
// vacía `destino` y añade el valor de cada línea hasta la primera que no sea un entero;
// devuelve true y pone en `completa` si se leyeron todas las líneas.
bool interpretarNiveles(std::string_view bytes, std::vector<std::int64_t>& destino,
                        bool* completa = nullptr);

// Una línea del archivo como nivel: blancos alrededor, signo opcional (+ o -) y cifras
// decimales dentro de 64 bits con signo. False si no lo es (y `valor` no se toca).
bool interpretarNivel(std::string_view linea, std::int64_t& valor);

// Contenido que se escribe para `valores`: cada uno en decimal, unidos por "\n", sin salto
// final. Se lee de vuelta entero y con los mismos valores.
std::string textoNiveles(const std::vector<std::int64_t>& valores);

} // namespace criaton
