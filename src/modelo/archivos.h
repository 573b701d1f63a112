#pragma once
// Archivo de niveles `niveles.txt`: un nivel por tipo, dieciocho líneas en orden de ranura.

#include "modelo/lecturaNiveles.h"
#include "plataforma/sistemaArchivos.h"
#include "plataforma/tarea.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace criaton {

inline constexpr std::size_t kRanuras = 18;

// Niveles leídos, posición = ranura. Vacía hasta la primera lectura.
extern std::vector<std::int64_t> niveles;
// Ruta del archivo; vacía hasta `crearArchivo`.
extern std::string archivo;

// El sistema de archivos con el que trabajan las tres operaciones. Lo fija el arranque.
void fijarSistemaArchivos(SistemaArchivos* sistema);
SistemaArchivos& sistemaArchivos();

// Crea el archivo con dieciocho "1 \n" si no existe e imprime su ubicación. Lanza
// std::runtime_error si la plataforma no da carpeta de caché.
Tarea<void> crearArchivo();
// Lee `archivo` en `niveles`; traga todo error (ver `interpretarNiveles`).
Tarea<void> leerArchivo();
// Escribe `niveles` separados por "\n" sin salto final, de forma atómica. Lanza ErrorGuardado.
// Antes de sobrescribir por primera vez un archivo que no se leyó limpio, deja una copia
// en "niveles.txt.bak".
void sobreEscribir();

// Nivel de la ranura; una ranura que falta cuenta como nivel 1.
std::int64_t nivelDeRanura(std::size_t ranura);
// Rellena con nivel 1 hasta tener las dieciocho ranuras.
void completarNiveles();

} // namespace criaton
