#pragma once
// Ajustes del jugador en `ajustes.ini`, junto al archivo de niveles (nunca dentro de él), con
// QSettings en formato INI. Guarda el volumen de la música y el idioma. Un archivo que falta deja
// los valores de siempre sin decir nada (es la primera partida); uno que no se deja leer o no se
// entiende, también, pero lo dice en una línea de consola; una escritura
// fallida también es una línea, y el juego sigue. Sólo se lee y se sustituye un archivo normal
// (o un enlace a uno, que sigue siendo enlace): una FIFO, un dispositivo o una carpeta en su
// lugar es una sola línea, los valores de siempre, y nunca se toca.

#include <QString>

#include <functional>
#include <optional>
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
    // guardado en 0 … `maximo`, o nada sin él; un archivo dañado ya lo dice la lectura del
    // volumen de la música, aquí no se repite.
    std::optional<int> leerEntero(const char* clave, int maximo) const;
    bool guardarEntero(const char* clave, int valor) const;

  private:
    // Si la ruta existe y no es un archivo normal; lo dice en una línea la primera vez.
    bool noEsArchivo(const std::string& linea) const;

    QString ruta_;
    Consola consola_;
    mutable bool avisado_ = false;
};

} // namespace criaton
