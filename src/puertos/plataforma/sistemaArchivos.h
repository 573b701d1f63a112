#pragma once
// Frontera con el sistema de archivos para los archivos que guarda el juego. El juego usa la
// implementación de QtCore; el modelo sólo conoce esta interfaz. La consola tiene la suya
// (plataforma/consola.h).

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace criaton {

// Escritura fallida de un archivo guardado; `what()` dice por qué.
class ErrorGuardado : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Marca del nombre de los temporales de un guardado: `reemplazar` escribe "niveles.txt" en
// "niveles.txt.criaton-temporal-XXXXXX" (seis letras o cifras al azar) y lo renombra. Ningún
// otro archivo lleva esta marca, y sólo esos se borran al arrancar.
inline constexpr std::string_view kMarcaTemporal = ".criaton-temporal-";

class SistemaArchivos {
  public:
    virtual ~SistemaArchivos() = default;
    // Carpeta de caché del usuario, ya creada. Lanza std::runtime_error si no hay ninguna.
    virtual std::string directorioCache() = 0;
    // Borra los temporales que dejó un guardado interrumpido de `ruta` o de sus copias: sólo
    // archivos normales propios cuyo nombre empieza por el de `ruta` y acaba en la marca
    // seguida de seis letras o cifras. Nada más, nunca.
    virtual void limpiarTemporales(const std::string& ruta) = 0;
    // Crea el archivo sólo si no existe; false si existe o no se puede crear.
    virtual bool crearExclusivo(const std::string& ruta) = 0;
    virtual bool anexar(const std::string& ruta, std::string_view bytes) = 0;
    // Contenido íntegro del archivo normal (siguiendo enlaces), o nada si no existe, no es un
    // archivo normal o no se puede leer.
    virtual std::optional<std::string> leer(const std::string& ruta) = 0;
    virtual bool existe(const std::string& ruta) = 0;
    // Tamaño en bytes de un archivo normal (siguiendo enlaces; no hace falta poder leerlo), o
    // nada si no existe o es otra cosa (una carpeta, una FIFO, un dispositivo).
    virtual std::optional<std::uint64_t> tamanoArchivo(const std::string& ruta) = 0;
    // Sustituye el contenido de forma atómica y lo deja en el disco: o queda el viejo o el
    // nuevo, nunca un resto. Un enlace simbólico se sigue y se sustituye el archivo al que
    // apunta. Lanza ErrorGuardado si no puede (una escritura o el volcado al disco fallan, la
    // carpeta no se puede escribir, la ruta no es un archivo normal…); entonces el viejo queda
    // intacto.
    virtual void reemplazar(const std::string& ruta, std::string_view contenido) = 0;
    // Mueve el archivo normal `origen` a `destino` sin leerlo y sin sustituir nada; false si
    // `origen` no es un archivo normal, si `destino` ya existe o si falla.
    virtual bool apartar(const std::string& origen, const std::string& destino) = 0;
};

} // namespace criaton
