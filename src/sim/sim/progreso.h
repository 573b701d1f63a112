#pragma once
// Progreso de una ejecución larga en una línea de la terminal: una barra con lo hecho, el
// ritmo y el tiempo que falta, que se reescribe en su sitio y se borra al acabar.

#include <cstdint>
#include <iosfwd>
#include <string>

namespace criaton::sim {

// "45 s", "3 min 05 s", "2 h 10 min", "4 días 3 h", "31 710 años" (a partir de un millón de
// años, "más de 1 000 000 años").
std::string textoDuracion(double segundos);

// La línea de la barra (sin saltos, menos de 80 columnas) tras `hechos` de `total` en
// `segundos`: sin nada hecho aún, el tiempo que falta no se sabe.
std::string textoProgreso(std::int64_t hechos, std::int64_t total, double segundos);

class Progreso {
  public:
    // Escribe en `terminal`, que debe ser una terminal: cada línea pisa la anterior.
    explicit Progreso(std::ostream& terminal) : terminal_(terminal) {}
    void mostrar(std::int64_t hechos, std::int64_t total, double segundos);
    // Deja la línea en blanco, como si no hubiera estado (lo que venga después empieza limpio).
    void borrar();

  private:
    std::ostream& terminal_;
    std::size_t largo_ = 0; // lo que ocupa la última línea escrita
};

} // namespace criaton::sim
