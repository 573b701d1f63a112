#pragma once
// Un archivo que el juego guarda en su carpeta de caché, con las garantías de siempre:
//   - cada guardado sustituye el archivo de forma atómica y volcado al disco (o queda el viejo
//     entero o el nuevo), y un fallo es una sola línea en la consola;
//   - sólo se sobrescribe sin más un contenido que el juego conoce (lo leyó entero o lo
//     escribió él). Cualquier otro queda antes en una copia numerada ("x.bak", "x.2.bak"…)
//     que nunca se sobrescribe ni se borra, y el mismo contenido no se copia dos veces;
//   - uno que no se deja leer, o demasiado grande para ser de este formato, se aparta sin
//     leerlo a la primera copia libre, con una línea;
//   - una ruta que no es un archivo normal (una carpeta, una FIFO, un dispositivo) ni se lee
//     ni se sustituye: una línea al arrancar y cada guardado falla con la suya;
//   - al arrancar se borran los temporales de un guardado interrumpido, y nada más.
// Lo usan el archivo de niveles (modelo/archivos) y cualquier archivo guardado que venga.

#include "plataforma/consola.h"
#include "plataforma/sistemaArchivos.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace criaton {

// Lo que distingue a un archivo guardado de otro.
struct FormatoGuardado {
    // Contenido con que se crea si falta, una escritura por pieza.
    std::vector<std::string> inicial;
    // Si el juego entiende entero este contenido: entonces lo puede sobrescribir sin copia.
    std::function<bool(std::string_view contenido)> entero;
    // Un archivo más grande no es de este formato: se aparta sin leerlo.
    std::uint64_t tamanoMaximo = 64 * 1024 * 1024;
    // Para la consola: qué se guarda ("los niveles") y qué queda en lugar de un archivo
    // apartado ("niveles nuevos").
    std::string loGuardado;
    std::string loNuevo;
};

class ArchivoGuardado {
  public:
    explicit ArchivoGuardado(FormatoGuardado formato);

    // Ruta del archivo; vacía hasta fijarla, y entonces cada guardado falla.
    const std::string& ruta() const noexcept { return ruta_; }
    // Pasa a trabajar con `ruta`; lo conocido del archivo de antes se olvida.
    void fijarRuta(std::string ruta);

    // Al arrancar: borra los temporales de un guardado interrumpido, dice en una línea si la
    // ruta existe pero no es un archivo normal y, si falta, crea el archivo con su contenido
    // inicial. Un archivo que ya existe no se toca; los fallos se tragan.
    void preparar(SistemaArchivos& fs, Consola& consola);
    // Contenido del archivo, o nada si falta, no se deja leer, no es un archivo normal o es
    // demasiado grande. Recuerda si el juego lo entiende entero.
    std::optional<std::string> leer(SistemaArchivos& fs);
    // Sustituye el contenido, dejando antes a salvo uno que el juego no conoce. Lanza
    // ErrorGuardado; entonces el archivo sigue como estaba (o apartado en su copia). Devuelve
    // la línea que hay que decir por un archivo apartado, o nada.
    std::string guardar(SistemaArchivos& fs, std::string_view contenido);
    // `guardar`, que dice en una sola línea lo que haya que decir: un fallo, tras `fallo`
    // ("No se pudo guardar el nivel: "), o el archivo apartado. Nunca lanza ErrorGuardado.
    void guardarYAvisar(SistemaArchivos& fs, Consola& consola, std::string_view contenido,
                        std::string_view fallo);

    // Ruta de la copia número `k` (desde 1).
    std::string rutaCopia(std::size_t k) const;

  private:
    struct Apartado {
        std::string copia;  // vacía si no se apartó nada
        std::string porque; // "que no se podía leer", "demasiado grande"
        std::string aviso;  // la línea para la consola
    };
    Apartado conservarActual(SistemaArchivos& fs);
    std::size_t primeraCopiaLibre(SistemaArchivos& fs) const;

    FormatoGuardado formato_;
    std::string ruta_;
    // El último contenido que el juego leyó entero o escribió: el único que se sobrescribe
    // sin copia.
    std::optional<std::string> conocido_;
};

} // namespace criaton
