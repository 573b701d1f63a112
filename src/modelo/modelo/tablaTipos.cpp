#include "modelo/tablaTipos.h"

#include "modelo/criatones.h"

#include <array>

namespace criaton {

namespace {

// Filas: tipo del movimiento; columnas: tipo del defensor; ambos en orden de ranura.
// '2' doble, 'h' mitad, '0' sin efecto, '.' neutro.
constexpr std::array<const char*, 18> kTabla = {
    "h2.h.0...h.....2..", // Electrico
    ".h2h.22..h........", // Agua
    ".hh2..h2.h...2..2.", // Fuego
    ".2hh.22h.h.....hhh", // Hierba
    "......hh....0.....", // Normal
    "2.2h..22.......0h2", // Tierra
    "..2..h.h.....2h22.", // Roca
    "hhh...2h..2..2....", // Acero
    ".......hh..0..2..2", // Psiquico
    ".......h.20.......", // Dragon
    "..h....h.2.2..2..h", // Hada
    "........2.hh2.h...", // Siniestro
    "....0...2..h2.....", // Fantasma
    ".hh2.2.h.2...h.2..", // Hielo
    "....2.22h.h202.hhh", // Lucha
    "h..2..hh......2.2.", // Volador
    "..h2...h2.h2h.hh.h", // Bicho
    "...2.hh0..2.h....h", // Veneno
};

} // namespace

double multiplicadorPorRanuras(int ranuraAtaque, int ranuraDefensor) {
    if (ranuraAtaque < 0 || ranuraAtaque >= 18 || ranuraDefensor < 0 || ranuraDefensor >= 18)
        return 1.0;
    switch (kTabla[static_cast<std::size_t>(ranuraAtaque)][ranuraDefensor]) {
    case '2':
        return 2.0;
    case 'h':
        return 0.5;
    case '0':
        return 0.0;
    default:
        return 1.0;
    }
}

double multiplicadorTipos(std::string_view tipoAtaque, std::string_view tipoDefensor) {
    return multiplicadorPorRanuras(indiceDeTipo(tipoAtaque), indiceDeTipo(tipoDefensor));
}

} // namespace criaton
