// Dibujo de cada especie, cuadro a cuadro, de frente o de espaldas.
#pragma once

#include "lienzo.h"

namespace arte {

// The signature fits Especie::dibujar in arte.h, so changing a parameter here also means changing
// that std::function and its callers. f is the frame within a loop of kCuadrosCriatura (24)
// frames: motion that should join up at the end needs a period that divides 24, such as 8 or 12.
void dibujarElectrico(Lienzo& L, bool espalda, int f);
void dibujarAgua(Lienzo& L, bool espalda, int f);
void dibujarFuego(Lienzo& L, bool espalda, int f);
void dibujarHierba(Lienzo& L, bool espalda, int f);
void dibujarNormal(Lienzo& L, bool espalda, int f);
void dibujarTierra(Lienzo& L, bool espalda, int f);
void dibujarRoca(Lienzo& L, bool espalda, int f);
void dibujarMetal(Lienzo& L, bool espalda, int f);
void dibujarPsiquico(Lienzo& L, bool espalda, int f);
void dibujarDragon(Lienzo& L, bool espalda, int f);
void dibujarHada(Lienzo& L, bool espalda, int f);
void dibujarSiniestro(Lienzo& L, bool espalda, int f);
void dibujarFantasma(Lienzo& L, bool espalda, int f);
void dibujarHielo(Lienzo& L, bool espalda, int f);
void dibujarLucha(Lienzo& L, bool espalda, int f);
void dibujarVolador(Lienzo& L, bool espalda, int f);
void dibujarBicho(Lienzo& L, bool espalda, int f);
void dibujarVeneno(Lienzo& L, bool espalda, int f);

}  // namespace arte
