#pragma once
// Ajustes del jugador en `ajustes.ini`, junto al archivo de niveles (nunca dentro de él), en
// formato INI (modelo/ajustesIni). Guarda los volúmenes y el idioma. Un archivo que falta deja
// los valores de siempre sin decir nada (es la primera partida); uno que no se deja leer o no se
// entiende, también, pero lo dice en una línea de consola, y un valor que no vale es otra
// línea con su clave. Cada guardado sustituye el archivo como los otros archivos del juego
// (SistemaArchivosQt::reemplazar: atómico y volcado al disco, sin cerrojos que esperar), cambia
// sólo la línea de su ajuste (los comentarios y lo demás quedan), deja antes en una copia
// numerada (`ajustes.ini.bak`, `ajustes.ini.2.bak`…, que nunca se sobrescribe) un contenido
// que no entiende, y un fallo es una línea y el juego sigue.
// Sólo se lee y se sustituye un archivo normal (o un enlace a uno, que sigue siendo enlace):
// una FIFO, un dispositivo o una carpeta en su lugar es una sola línea, los valores de
// siempre, y nunca se toca.

#include "adaptadores/sistemaArchivosQt.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace criaton {

class AjustesQt {
  public:
    using Consola = std::function<void(std::string_view)>;

    AjustesQt(QString ruta, Consola consola);

    // Clave del volumen de la música, la que lee `leerPasoVolumen`.
    static constexpr const char* kClaveVolumen = "musica/volumen";

    const QString& ruta() const noexcept { return ruta_; }

    // Paso de volumen guardado (0 … `maximo`), o nada si no hay uno válido.
    std::optional<int> leerPasoVolumen(int maximo) const;
    // Escribe el paso y lo deja en el disco; false (y una línea) si no se pudo.
    bool guardarPasoVolumen(int paso) const;
    // Código del idioma guardado ("en"…), tal cual, o nada si no hay uno.
    std::optional<QString> leerIdioma() const;
    bool guardarIdioma(const QString& codigo) const;

    // Otros ajustes enteros ("efectos/volumen", "pantalla/movimientoReducido"): el valor
    // guardado en 0 … `maximo`, o nada sin él; uno que no vale es la misma línea que el del
    // volumen de la música. Un archivo dañado se dice una sola vez, en la primera lectura.
    std::optional<int> leerEntero(const char* clave, int maximo) const;
    bool guardarEntero(const char* clave, int valor) const;

  private:
    // Si la ruta existe y no es un archivo normal; lo dice en una línea la primera vez.
    bool noEsArchivo(const std::string& linea) const;
    // El texto del archivo, o nada si falta, no se deja leer o no es texto (la primera vez,
    // con su línea).
    std::optional<std::string> texto() const;
    bool guardar(std::string_view clave, std::string_view valor) const;
    // Deja a salvo un contenido que no se entiende (o no se deja leer) antes de sustituirlo;
    // devuelve la línea que lo dice, o lanza ErrorGuardado si no se pudo.
    std::string conservar(const std::optional<std::string>& actual) const;
    std::string rutaCopia(std::size_t k) const;

    QString ruta_;
    std::string rutaLocal_;
    Consola consola_;
    mutable SistemaArchivosQt fs_;
    mutable bool avisado_ = false;
    mutable bool limpio_ = false; // temporales de un guardado interrumpido ya barridos
};

} // namespace criaton
