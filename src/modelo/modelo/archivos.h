#pragma once
// Archivo de niveles `niveles.txt`: un nivel por tipo, dieciocho líneas en orden de ranura.
//
// Guardar nunca pierde nada de lo que el archivo tenía (modelo/archivoGuardado): sólo se
// sobrescribe sin más un contenido que el juego conoce (lo leyó entero o lo escribió él).
// Cualquier otro (una línea que no es un nivel, bytes que no son UTF-8, un archivo que no se
// deja leer, demasiado grande o que cambió por fuera) queda antes en una copia:
// "niveles.txt.bak" y, si esa ya guarda otra cosa, "niveles.txt.2.bak", "niveles.txt.3.bak"…
// Las copias nunca se sobrescriben ni se borran.

#include "modelo/archivoGuardado.h"
#include "modelo/lecturaNiveles.h"
#include "plataforma/consola.h"
#include "plataforma/sistemaArchivos.h"
#include "plataforma/tarea.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace criaton {

class Criaton;

inline constexpr std::size_t kRanuras = 18;

// Niveles leídos, posición = ranura. Vacía hasta la primera lectura.
extern std::vector<std::int64_t> niveles;
// Ruta del archivo; vacía hasta `crearArchivo`.
extern std::string archivo;

// El archivo de niveles de una carpeta de caché, sobre el sistema de archivos y la consola
// que se le dan (los avisos y la ubicación van a esa consola). Lo que lee y lo que guarda es
// la lista de todo el proceso, `niveles`; la ruta es suya (y `crearArchivo` la anota en
// `archivo`). Sin `crearArchivo` no tiene ruta y cada guardado falla con su línea.
class ArchivoNiveles {
  public:
    ArchivoNiveles(SistemaArchivos& fs, Consola& consola);
    ArchivoNiveles(const ArchivoNiveles&) = delete;
    ArchivoNiveles& operator=(const ArchivoNiveles&) = delete;

    const std::string& ruta() const noexcept { return almacen_.ruta(); }

    // Crea el archivo con dieciocho "1 \n" si no existe e imprime su ubicación (y si no es un
    // archivo normal, que no se tocará). Lanza std::runtime_error si la plataforma no da
    // carpeta de caché.
    Tarea<void> crearArchivo();
    // Lee el archivo en `niveles`; traga todo error (ver `interpretarNiveles`).
    Tarea<void> leerArchivo();
    // Escribe `niveles` separados por "\n" sin salto final, de forma atómica, dejando antes a
    // salvo un contenido que el juego no conoce (ver arriba). Lanza ErrorGuardado; entonces
    // el archivo sigue como estaba, o apartado en su copia si no se podía leer.
    void sobreEscribir();

    // Victoria: sube un nivel a `jugador` y, si su tipo tiene ranura, lo guarda allí (con
    // `niveles` vacía lee antes el archivo; nunca escribe menos de dieciocho ranuras). No
    // lanza ErrorGuardado: un guardado fallido deja el nivel subido en memoria y lo dice en
    // una línea de consola; apartar un archivo que no se podía leer también se dice en una
    // línea.
    Tarea<void> guardarVictoria(Criaton& jugador);
    // "Reiniciar niveles": las dieciocho ranuras a 1 en memoria y en el archivo (las líneas de
    // más se conservan). Ante un fallo, como la victoria.
    void reiniciarNiveles();

    // Ruta de la copia número `k` (desde 1) del archivo.
    std::string rutaCopia(std::size_t k) const;

  private:
    SistemaArchivos& fs_;
    Consola& consola_;
    ArchivoGuardado almacen_;
};

// Nivel de la ranura; una ranura que falta cuenta como nivel 1.
std::int64_t nivelDeRanura(std::size_t ranura);
// Rellena con nivel 1 hasta tener las dieciocho ranuras.
void completarNiveles();

} // namespace criaton
