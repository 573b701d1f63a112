#pragma once
// Estadísticas de cada criatura: combates, victorias y derrotas, la racha de victorias actual y
// la más larga, el nivel más alto que alcanzó, lo ganado y perdido contra cada tipo de rival y
// contra cada rival elegido (al azar, listo, experto) y, aparte, contra personas (combates de
// dos).
// Se guardan en "estadisticas.txt", junto a "niveles.txt", con el mismo almacén
// (modelo/archivoGuardado): una cabecera y una línea por ranura.

#include "modelo/archivoGuardado.h"
#include "modelo/rival.h"
#include "plataforma/consola.h"
#include "plataforma/sistemaArchivos.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace criaton {

inline constexpr std::size_t kRanurasEstadisticas = 18;

struct FichaCriatura {
    std::int64_t combates = 0;
    std::int64_t victorias = 0;
    std::int64_t derrotas = 0;
    std::int64_t racha = 0;      // victorias seguidas hasta el último combate
    std::int64_t mejorRacha = 0; // la racha más larga
    std::int64_t nivelMaximo = 1;
    // Por tipo del rival, en orden de ranura.
    std::array<std::int64_t, kRanurasEstadisticas> victoriasContra{};
    std::array<std::int64_t, kRanurasEstadisticas> derrotasContra{};
    // Por rival elegido, en el orden de `Rival`; la última, contra personas.
    std::array<std::int64_t, kRivalesConPersona> victoriasRival{};
    std::array<std::int64_t, kRivalesConPersona> derrotasRival{};

    bool operator==(const FichaCriatura&) const = default;
};

using Estadisticas = std::array<FichaCriatura, kRanurasEstadisticas>;

// Un combate acabado de la criatura de la ranura `especie` contra la de `rival`, que jugó como
// `contra`; `nivel` es el que tiene al acabar (tras subir, si ganó). Las cuentas se quedan en el
// máximo de int64.
void anotarCombate(Estadisticas& e, std::size_t especie, std::size_t rival, bool victoria,
                   std::int64_t nivel, Rival contra = Rival::azar);

// Contenido del archivo: "criaton-estadisticas 1" y dieciocho líneas
// "ranura combates victorias derrotas racha mejorRacha nivelMaximo" seguidas de las dieciocho
// parejas "victorias derrotas" contra cada tipo y, sólo si alguna vez jugó contra un rival que
// no es el de siempre, las tres parejas contra cada rival elegido (al azar, listo, experto) y,
// sólo si alguna vez jugó contra una persona, una cuarta con lo de contra personas. Una línea
// sin ellas (las de antes) es toda contra el rival al azar, y así se escribe otra vez.
std::string textoEstadisticas(const Estadisticas& e);
// Lectura pura: las líneas que se entienden quedan en `destino` (las demás fichas, a cero).
// Devuelve si se entendió todo. Una marca de orden de bytes (UTF-8) y las líneas en blanco
// antes de la cabecera se saltan, como en el archivo de niveles.
bool interpretarEstadisticas(std::string_view contenido, Estadisticas& destino);

// Las estadísticas del juego y su archivo, sobre el sistema de archivos y la consola que se le
// dan. Sin ruta (sin carpeta de caché) todo queda en memoria, sin avisos.
class ArchivoEstadisticas {
  public:
    ArchivoEstadisticas(SistemaArchivos& fs, Consola& consola);
    ArchivoEstadisticas(const ArchivoEstadisticas&) = delete;
    ArchivoEstadisticas& operator=(const ArchivoEstadisticas&) = delete;

    // Trabaja en `ruta`: la prepara (temporales, archivo inicial) y la lee. Un contenido que
    // no se entiende entero se copia aparte, se sigue con lo que se entendía y se dice en una
    // línea.
    void abrir(std::string ruta);
    const std::string& ruta() const noexcept { return archivo_.ruta(); }
    const Estadisticas& datos() const noexcept { return datos_; }

    // Anota en memoria (ver `anotarCombate`).
    void anotar(std::size_t especie, std::size_t rival, bool victoria, std::int64_t nivel,
                Rival contra = Rival::azar);
    // Todo a cero, en memoria.
    void reiniciar();
    // Guarda lo de memoria; un fallo es una línea y el juego sigue con lo anotado. Sin ruta,
    // nada.
    void guardar();

  private:
    SistemaArchivos& fs_;
    Consola& consola_;
    ArchivoGuardado archivo_;
    Estadisticas datos_{};
};

// Junto a un archivo de niveles en `rutaNiveles`, la ruta de `nombre`.
std::string rutaJunto(std::string_view rutaNiveles, std::string_view nombre);

// Un archivo guardado que el juego no entendía entero: guarda `nuevo` en su lugar (el almacén
// deja antes el contenido de antes en su copia) y lo dice en una línea ("no se entendía
// entero", o "no se entendía" si `nadaUsable`: no quedó nada de él). Devuelve la copia.
std::string sustituirDanado(ArchivoGuardado& archivo, SistemaArchivos& fs, Consola& consola,
                            std::string_view danado, std::string_view nuevo,
                            std::string_view queSigue, bool nadaUsable = false);

} // namespace criaton
