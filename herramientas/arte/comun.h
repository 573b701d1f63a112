// Piezas compartidas por los dibujos de criaturas.
#pragma once

#include "lienzo.h"

#include <string>
#include <vector>

namespace arte {

using Pts = std::vector<QPointF>;
using P = Mascara::Perfil;

constexpr Color kBlanco = rgb(0xFFFFFF);
constexpr Color kTinta = rgb(0x1A1424);  // contorno casi negro

// 0 abierto, 1 entornado, 2 cerrado.
int parpadeo(int f);

enum class Ojo { Grande, Pequeno, Feroz, Brillante, Sereno };

// Un ojo con su brillo; 'iris' colorea el reflejo inferior.
void ojo(Lienzo& L, int x, int y, Ojo tipo, int cierre, Color iris, bool derecho);
// Par de ojos simétricos respecto a x = 32 (x es el del ojo izquierdo).
void ojos(Lienzo& L, int x, int y, Ojo tipo, int cierre, Color iris);
// Boca pequeña sonriente centrada en x.
void boca(Lienzo& L, int x, int y, Color c, bool abierta = false, Color lengua = 0);
// Línea de un píxel (Bresenham).
void linea(Lienzo& L, int x0, int y0, int x1, int y1, Color c);
// Rayo quebrado entre dos puntos; 'semilla' cambia los quiebros.
void rayo(Lienzo& L, int x0, int y0, int x1, int y1, int semilla, Color c, Color borde);
// Burbuja de agua o de veneno.
void burbuja(Lienzo& L, int x, int y, int r, Color borde, Color brillo);
// Punto brillante de cuatro puntas.
void destello(Lienzo& L, int x, int y, int tam, Color c, Color centro);

}  // namespace arte
