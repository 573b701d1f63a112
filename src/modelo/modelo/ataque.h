#pragma once
// Movimiento: registro inmutable de lo que hace un ataque. Cada uno es una instancia única
// y compartida (ver ataques.h); las criaturas y el catálogo sólo guardan referencias.

#include "modelo/traducible.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace criaton {

// Las clases de ataque (`Ataque::categoria`).
inline constexpr std::array<std::string_view, 3> kCategorias{CRIATON_TEXTO("Clases", "Fisico"),
                                                             CRIATON_TEXTO("Clases", "Especial"),
                                                             CRIATON_TEXTO("Clases", "Estado")};

// Las palabras clave de los efectos (`Ataque::efecto`), las que comparan las reglas.
inline constexpr std::array<std::string_view, 7> kEfectos{
    CRIATON_TEXTO("Efectos", "quemadura"),       CRIATON_TEXTO("Efectos", "paralisis"),
    CRIATON_TEXTO("Efectos", "congelacion"),     CRIATON_TEXTO("Efectos", "envenenamiento"),
    CRIATON_TEXTO("Efectos", "sueño"),           CRIATON_TEXTO("Efectos", "velocidadPropia"),
    CRIATON_TEXTO("Efectos", "velocidadEnemigo")};

class Ataque {
  public:
    std::string nombre;                       // nombre que ve el jugador
    std::string tipo;                         // palabra de tipo, compara exacto
    std::int64_t potencia = 0;                // daño antes del multiplicador
    std::int64_t prioridad = 0;               // 0 o 1
    std::string categoria;                    // una de `kCategorias`
    std::optional<std::string> efecto;        // una de `kEfectos`, o ninguna
    std::optional<double> probabilidadEfecto; // en [0, 1]; ninguna si no hay efecto
    std::string id;                           // identificador interno: "fuego1", "veneno5"…

    Ataque(std::string id, std::string nombre, std::string tipo, std::int64_t potencia,
           std::int64_t prioridad, std::string categoria, std::optional<std::string> efecto,
           std::optional<double> probabilidadEfecto)
        : nombre(std::move(nombre)), tipo(std::move(tipo)), potencia(potencia),
          prioridad(prioridad), categoria(std::move(categoria)), efecto(std::move(efecto)),
          probabilidadEfecto(probabilidadEfecto), id(std::move(id)) {}
};

// Una subclase por tipo: sólo fija `tipo` en la construcción.
#define CRIATON_ATAQUE_DE_TIPO(Clase, palabra)                                                     \
    class Clase : public Ataque {                                                                  \
      public:                                                                                      \
        Clase(std::string id, std::string nombre, std::int64_t potencia, std::int64_t prioridad,   \
              std::string categoria, std::optional<std::string> efecto = std::nullopt,             \
              std::optional<double> probabilidadEfecto = std::nullopt)                             \
            : Ataque(std::move(id), std::move(nombre), palabra, potencia, prioridad,               \
                     std::move(categoria), std::move(efecto), probabilidadEfecto) {}               \
    };

CRIATON_ATAQUE_DE_TIPO(AtaqueElectrico, "Electrico")
CRIATON_ATAQUE_DE_TIPO(AtaqueAgua, "Agua")
CRIATON_ATAQUE_DE_TIPO(AtaqueFuego, "Fuego")
CRIATON_ATAQUE_DE_TIPO(AtaqueHierba, "Hierba")
CRIATON_ATAQUE_DE_TIPO(AtaqueNormal, "Normal")
CRIATON_ATAQUE_DE_TIPO(AtaqueTierra, "Tierra")
CRIATON_ATAQUE_DE_TIPO(AtaqueRoca, "Roca")
CRIATON_ATAQUE_DE_TIPO(AtaqueAcero, "Acero")
CRIATON_ATAQUE_DE_TIPO(AtaquePsiquico, "Psiquico")
CRIATON_ATAQUE_DE_TIPO(AtaqueDragon, "Dragon")
CRIATON_ATAQUE_DE_TIPO(AtaqueHada, "Hada")
CRIATON_ATAQUE_DE_TIPO(AtaqueSiniestro, "Siniestro")
CRIATON_ATAQUE_DE_TIPO(AtaqueFantasma, "Fantasma")
CRIATON_ATAQUE_DE_TIPO(AtaqueHielo, "Hielo")
CRIATON_ATAQUE_DE_TIPO(AtaqueLucha, "Lucha")
CRIATON_ATAQUE_DE_TIPO(AtaqueVolador, "Volador")
CRIATON_ATAQUE_DE_TIPO(AtaqueBicho, "Bicho")
CRIATON_ATAQUE_DE_TIPO(AtaqueVeneno, "Veneno")

#undef CRIATON_ATAQUE_DE_TIPO

} // namespace criaton
