#pragma once
// Frontera con el sistema de archivos y la consola para el archivo de niveles. El juego usa la
// implementación de QtCore; el modelo sólo conoce esta interfaz.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace criaton {

// Escritura fallida del archivo de niveles; `what()` dice por qué.
class ErrorGuardado : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class SistemaArchivos {
  public:
    virtual ~SistemaArchivos() = default;
    // Carpeta de caché del usuario, ya creada. Lanza std::runtime_error si no hay ninguna.
    virtual std::string directorioCache() = 0;
    // Borra restos de guardados interrumpidos junto a `ruta`.
    virtual void limpiarTemporales(const std::string& ruta) = 0;
    // Crea el archivo sólo si no existe; false si existe o no se puede crear.
    virtual bool crearExclusivo(const std::string& ruta) = 0;
    virtual bool anexar(const std::string& ruta, std::string_view bytes) = 0;
    // Contenido íntegro del archivo, o nada si no existe o no se puede leer.
    virtual std::optional<std::string> leer(const std::string& ruta) = 0;
    virtual bool existe(const std::string& ruta) = 0;
    // Sustituye el contenido de forma atómica y lo deja en el disco: o queda el viejo o el
    // nuevo, nunca un resto. Lanza ErrorGuardado si no puede (una escritura o el volcado al
    // disco fallan, la carpeta no se puede escribir…); entonces el viejo queda intacto.
    virtual void reemplazar(const std::string& ruta, std::string_view contenido) = 0;
    // Mueve el archivo normal `origen` a `destino` sin leerlo y sin sustituir nada; false si
    // `origen` no es un archivo normal, si `destino` ya existe o si falla.
    virtual bool apartar(const std::string& origen, const std::string& destino) = 0;
    virtual void consola(std::string_view linea) = 0;
};

} // namespace criaton
