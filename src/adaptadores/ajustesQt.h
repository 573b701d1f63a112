#pragma once
// Ajustes del jugador en `ajustes.ini`, junto al archivo de niveles (nunca dentro de él), con
// QSettings en formato INI. Hoy guarda el volumen de la música. Un archivo que falta o que no
// se entiende deja los valores de siempre y lo dice en una línea de consola; una escritura
// fallida también es una línea, y el juego sigue.

#include <QString>

#include <functional>
#include <optional>
#include <string_view>

namespace criaton {

class AjustesQt {
  public:
    using Consola = std::function<void(std::string_view)>;

    AjustesQt(QString ruta, Consola consola);

    const QString& ruta() const noexcept { return ruta_; }

    // Paso de volumen guardado (0 … `maximo`), o nada si no hay uno válido.
    std::optional<int> leerPasoVolumen(int maximo) const;
    // Escribe el paso y lo deja en el disco; false (y una línea) si no se pudo.
    bool guardarPasoVolumen(int paso) const;

  private:
    QString ruta_;
    Consola consola_;
};

} // namespace criaton
