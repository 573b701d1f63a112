// Eléctrico, Agua, Fuego, Hierba, Normal y Tierra.
#include "comun.h"
#include "criaturas.h"

#include <cmath>

namespace arte {

// Chispín: bola amarilla de pelo erizado con dos electrodos en espiral que chisporrotean.
void dibujarElectrico(Lienzo& L, bool espalda, int f) {
    const Rampa cuerpo = rampaDe(0xFFE23B);
    const Rampa oscuro = rampaDe(0x3A3450);
    const Rampa punta = rampaDe(0x6FE8FF);
    const Rampa vientre = rampaDe(0xFFF7CF);
    const Rampa marca = rampaDe(0xE8842A);
    const int r = redondear(onda(f, 24));
    const float ry = 15.0f + 0.5f * float(r);
    // Tying cy to ry keeps the base at y = 59 while the body breathes, since cy + ry is constant.
    // With r = 0, ry is 15, cy 44 and top 29; with r = 1 they are 15.5, 43.5 and 28, so only the
    // upper edge moves by a full pixel.
    const float cy = 59.0f - ry;
    const int top = redondear(cy - ry);
    // The electrode tips are kept after the loop because the spark at the end of the method has to
    // join them wherever the sway has left them.
    float tipx[2], tipy[2];
    for (int lado = 0; lado < 2; ++lado) {
        const float s = lado ? 1.0f : -1.0f;
        const float vaiven = 1.5f * onda(f, 12, lado ? 0.25f : 0.0f);
        const float bx = 32.0f + s * 8.0f, by = float(top) + 4.0f;
        const float tx = 32.0f + s * 15.0f + vaiven, ty = float(top) - 15.0f;
        tipx[lado] = tx;
        tipy[lado] = ty;
        // The stalk starts four pixels below top, inside the body ellipse. Drawing it before the
        // body lets the body cover that end, so the electrode seems to grow out of the fur.
        Mascara a = L.mascara();
        a.capsula(bx, by, tx, ty + 3.0f, 1.2f);
        L.pintar(a, oscuro, {.plano = true});
        // The bands sit at 1/4, 1/2 and 3/4 of the stalk and are interpolated between its ends, so
        // they follow the sway.
        for (int k = 1; k <= 3; ++k) {
            float t = float(k) / 4.0f;
            float x = bx + (tx - bx) * t, y = by + (ty + 3.0f - by) * t;
            Mascara v = L.mascara();
            v.capsula(x - 2.5f, y + 1.0f, x + 2.5f, y - 1.0f, 0.8f);
            L.pintar(v, marca, {.plano = true, .colorContorno = oscuro.contorno});
        }
        Mascara bola = L.mascara();
        bola.circulo(tx, ty, 3.3f);
        // The left ball is lit in frames 0..2 of each six and the right one in 3..5, because of
        // the offset of 3. They take turns and are never lit together.
        const bool carga = ((f + lado * 3) % 6) < 3;
        L.pintar(bola, carga ? punta : cuerpo, {.radio = 1.5f, .luzAlta = 0.8f, .brillo = 0.95f});
    }
    // Cuerpo con mechones en zigzag a los lados y en la coronilla.
    Mascara c = L.mascara();
    // Ellipse and tufts go into a single mask, so they are painted as one shape with a shared
    // outline. The same mask later trims the belly patch, so it has to stay unchanged until then.
    c.elipse(32.0f, cy, 18.0f, ry);
    for (int lado = 0; lado < 2; ++lado) {
        const float s = lado ? 1.0f : -1.0f;
        c.huso(32.0f + s * 14.0f, cy - 5.0f, 32.0f + s * 24.0f, cy - 10.0f, 4.0f, P::Cuerno);
        c.huso(32.0f + s * 15.0f, cy + 3.0f, 32.0f + s * 23.0f, cy + 3.0f, 3.5f, P::Cuerno);
    }
    c.huso(31.0f, float(top) + 5.0f, 35.0f, float(top) - 5.0f, 4.5f, P::Cuerno);
    c.huso(29.0f, float(top) + 5.0f, 25.0f, float(top) - 2.0f, 3.5f, P::Cuerno);
    L.pintar(c, cuerpo, {.radio = 4.0f, .brillo = 0.96f});
    for (int lado = 0; lado < 2; ++lado) {
        Mascara p = L.mascara();
        p.elipse(lado ? 41.0f : 23.0f, 59.5f, 4.5f, 2.6f);
        L.pintar(p, oscuro, {.radio = 1.0f});
    }
    if (!espalda) {
        Mascara v = L.mascara();
        v.elipse(32.0f, cy + 7.0f, 10.0f, 7.0f).intersecar(c);
        L.pintar(v, vientre, {.contorno = false, .radio = 3.0f});
        // Rayo en la frente.
        L.sello(30, top + 3, {"..mm", ".mm.", "mmmm", "..m.", ".m.."}, "m", {marca.base});
        ojos(L, 21, redondear(cy) - 5, Ojo::Grande, parpadeo(f), rgb(0x4FD8FF));
        boca(L, 32, redondear(cy) + 2, kTinta);
        for (int lado = 0; lado < 2; ++lado) {
            Mascara b = L.mascara();
            float s = lado ? 1.0f : -1.0f;
            // cy falls by half a pixel when r rises by one, and the r * 0.5 term gives it back: 59
            // - 15 - 0.5r + 6 + 0.5r = 50. The arms therefore stay still at y = 50 while the body
            // breathes behind them.
            b.elipse(32.0f + s * 15.0f, cy + 6.0f + float(r) * 0.5f, 3.0f, 3.5f);
            L.pintar(b, cuerpo, {.radio = 1.0f});
        }
    } else {
        // Rayo grande a lo largo de la espalda.
        Mascara m = L.mascara();
        m.poligono({{34, float(top) + 6}, {26, cy + 1}, {32, cy + 1}, {28, cy + 12}, {39, cy - 2}, {33, cy - 2}, {38, float(top) + 6}});
        L.pintar(m, marca, {.radio = 1.5f});
    }
    // Chispa entre los electrodos.
    if (f % 8 < 3) {
        // Three pixels are taken off each end so the bolt starts near the edge of the balls, whose
        // radius is 3.3, and not at their centres. Passing f as the seed varies the kinks between
        // frames.
        rayo(L, redondear(tipx[0]) + 3, redondear(tipy[0]), redondear(tipx[1]) - 3, redondear(tipy[1]), f, kBlanco,
             punta.base);
    }
    // This sparkle shows in frames 8, 9, 20 and 21, and the next one in 2, 3, 14 and 15, so they
    // alternate every six frames.
    if ((f + 4) % 12 < 2) destello(L, 8, redondear(cy) + 8, 2, punta.base, kBlanco);
    if ((f + 10) % 12 < 2) destello(L, 56, redondear(cy) - 12, 2, punta.base, kBlanco);
}

// Gotín: gota de agua erguida con aletas en abanico a los lados y burbujas.
void dibujarAgua(Lienzo& L, bool espalda, int f) {
    const Rampa cuerpo = rampaDe(0x2A8FEA);
    const Rampa aleta = rampaDe(0x56D6E8);
    const Rampa vientre = rampaDe(0xC4EEFF);
    const Rampa mancha = rampaDe(0x1759A8);
    const int r = redondear(onda(f, 24));
    const float w = 15.0f + 0.4f * float(r);
    // by + w is always 60, so the drop keeps its base on the ground as it swells. Its tip stays at
    // y = 11 and only sways sideways.
    const float by = 60.0f - w;
    const float punta = 1.5f * onda(f, 24, 0.1f);
    // Cola de pez (se ve sobre todo de espaldas).
    if (espalda) {
        Mascara t = L.mascara();
        const float mueve = 2.0f * onda(f, 12);
        // Both lobes add the same mueve, so the tail swings as one piece. It is painted before the
        // body, which hides the root at y = 54.
        t.huso(32.0f, 54.0f, 22.0f + mueve, 62.0f, 4.0f, P::Hoja).huso(32.0f, 54.0f, 42.0f + mueve, 62.0f, 4.0f, P::Hoja);
        L.pintar(t, aleta, {.radio = 1.5f});
    }
    for (int lado = 0; lado < 2; ++lado) {
        const float s = lado ? 1.0f : -1.0f;
        const float aleteo = 2.0f * onda(f, 12, lado ? 0.5f : 0.0f);
        Mascara a = L.mascara();
        a.huso(32.0f + s * 11.0f, by - 6.0f, 32.0f + s * 27.0f, by - 16.0f + aleteo, 5.5f, P::Hoja);
        // The lower lobe moves half as much as the upper one. The vein lines below repeat the same
        // factors, aleteo and aleteo * 0.5; changing one without the other would make a vein slide
        // off its lobe.
        a.huso(32.0f + s * 11.0f, by - 3.0f, 32.0f + s * 28.0f, by - 4.0f + aleteo * 0.5f, 4.5f, P::Hoja);
        L.pintar(a, aleta, {.radio = 2.0f});
        // Radios de la aleta.
        linea(L, redondear(32.0f + s * 14.0f), redondear(by - 6.0f), redondear(32.0f + s * 24.0f),
              redondear(by - 13.0f + aleteo), aleta.sombra);
        linea(L, redondear(32.0f + s * 14.0f), redondear(by - 4.0f), redondear(32.0f + s * 25.0f),
              redondear(by - 4.0f + aleteo * 0.5f), aleta.sombra);
    }
    Mascara c = L.mascara();
    c.huso(32.0f, by, 33.0f + punta, 11.0f, w, P::Gota);
    L.pintar(c, cuerpo, {.radio = 4.0f, .brillo = 0.95f});
    for (int lado = 0; lado < 2; ++lado) {
        Mascara p = L.mascara();
        p.elipse(lado ? 40.0f : 24.0f, 60.0f, 4.0f, 2.5f);
        L.pintar(p, mancha, {.radio = 1.0f});
    }
    if (!espalda) {
        Mascara v = L.mascara();
        v.elipse(32.0f, by + 7.0f, 9.0f, 7.0f).intersecar(c);
        L.pintar(v, vientre, {.contorno = false, .radio = 3.0f});
        ojos(L, 22, redondear(by) - 7, Ojo::Grande, parpadeo(f), rgb(0x9BE7FF));
        boca(L, 32, redondear(by) + 0, kTinta, true, rgb(0xF07A8C));
    } else {
        // Manchas oscuras por el lomo.
        Mascara m = L.mascara();
        // The spots are gathered in one mask and cut to the body before painting, so none can
        // spill over the edge when the body shrinks or the tip sways.
        m.elipse(32.0f, by - 14.0f, 3.0f, 2.5f).elipse(26.0f, by - 3.0f, 3.0f, 2.5f).elipse(38.0f, by - 3.0f, 3.0f, 2.5f);
        m.elipse(32.0f, by + 6.0f, 3.5f, 2.5f);
        m.intersecar(c);
        L.pintar(m, mancha, {.contorno = false, .plano = true});
    }
    // Burbujas que suben.
    const int xs[3] = {8, 55, 50};
    for (int i = 0; i < 3; ++i) {
        // Two pixels per frame make 48 in 24 frames, exactly the modulus, so the loop closes
        // without a jump. The i * 17 offset spreads the bubbles out: at f = 0 they are at y = 58,
        // 41 and 24.
        const int fase = (f * 2 + i * 17) % 48;
        const int y = 58 - fase;
        // The radius grows to 2 after 16 pixels of climb, which is also the size from which
        // burbuja adds its highlight.
        const int rr = fase < 16 ? 1 : 2;
        burbuja(L, xs[i] + (fase / 8 % 2), y, rr, aleta.base, kBlanco);
    }
}

// Brasín: huevo anaranjado con una corona de llamas que nunca se apaga.
void dibujarFuego(Lienzo& L, bool espalda, int f) {
    const Rampa cuerpo = rampaDe(0xF58A1F);
    const Rampa vientre = rampaDe(0xFFE0A0);
    const Rampa pies = rampaDe(0x7A2E1E);
    const Rampa llamaExt = rampaDe(0xE5391A);
    const Rampa llamaMed = rampaDe(0xFF9E1F);
    const Rampa llamaInt = rampaDe(0xFFE45C);
    const int r = redondear(onda(f, 24));
    const float ry = 14.0f + 0.5f * float(r);
    const float cy = 60.0f - ry;
    const float top = cy - ry;
    // Corona de llamas en tres capas.
    const float xs[5] = {21.0f, 26.5f, 32.0f, 37.5f, 43.0f};
    const float hs[5] = {12.0f, 19.0f, 26.0f, 19.0f, 12.0f};
    const float extra = espalda ? 4.0f : 0.0f;
    // Each mask collects the same layer of all five flames before anything is painted. Painting
    // flame by flame would put the red of one over the yellow of its neighbour and draw outlines
    // between them.
    Mascara capas[3] = {L.mascara(), L.mascara(), L.mascara()};
    const float anchos[3] = {5.5f, 3.8f, 2.2f};
    const float altos[3] = {1.0f, 0.7f, 0.42f};
    for (int i = 0; i < 5; ++i) {
        // Periods of 8 and 12 both fit in 24 frames, and the phase that depends on i keeps the
        // flames from flickering in step.
        const float vib = 3.0f * onda(f, 8, float(i) * 0.37f);
        const float lado = 1.5f * onda(f, 12, float(i) * 0.21f);
        const float h = hs[i] + extra + vib;
        for (int k = 0; k < 3; ++k) {
            const float bx = xs[i], bb = top + 8.0f;
            // The roots sit eight pixels below top, where the body painted later hides them, and
            // the outer flames lean away from the centre. For the middle flame from the front,
            // with r = 0 and no flicker, bb is 40 and h is 26, so the three tips reach about y =
            // 10, 17.8 and 25.1, each layer inside the one before.
            capas[k].huso(bx, bb, bx + lado + (xs[i] - 32.0f) * 0.25f, bb - h * altos[k] - 4.0f, anchos[k], P::Gota);
        }
    }
    L.pintar(capas[0], llamaExt, {.plano = true, .colorContorno = rgb(0x5A120C)});
    L.pintar(capas[1], llamaMed, {.contorno = false, .plano = true});
    L.pintar(capas[2], llamaInt, {.contorno = false, .plano = true});
    Mascara c = L.mascara();
    c.elipse(32.0f, cy, 15.0f, ry);
    L.pintar(c, cuerpo, {.radio = 4.0f, .brillo = 0.96f});
    for (int lado = 0; lado < 2; ++lado) {
        Mascara p = L.mascara();
        p.elipse(lado ? 40.0f : 24.0f, 60.0f, 4.5f, 2.5f);
        L.pintar(p, pies, {.radio = 1.0f});
    }
    if (!espalda) {
        Mascara v = L.mascara();
        v.elipse(32.0f, cy + 7.0f, 9.0f, 7.0f).intersecar(c);
        L.pintar(v, vientre, {.contorno = false, .radio = 3.0f});
        ojos(L, 22, redondear(cy) - 5, Ojo::Grande, parpadeo(f), rgb(0xFFD54F));
        boca(L, 32, redondear(cy) + 2, kTinta, true, rgb(0xC62828));
        for (int lado = 0; lado < 2; ++lado) {
            Mascara b = L.mascara();
            float s = lado ? 1.0f : -1.0f;
            // As with Chispín, the r term cancels the breathing in cy, and the arms stay fixed at
            // y = 50.
            b.elipse(32.0f + s * 14.0f, cy + 4.0f + float(r) * 0.5f, 3.5f, 3.5f);
            L.pintar(b, cuerpo, {.radio = 1.0f});
        }
    } else {
        // Colita de fuego.
        const float mueve = 1.5f * onda(f, 8);
        Mascara m = L.mascara();
        // Seen from behind the tail is nearer than the body, so it is painted after it. The inner
        // flame shares the same mueve and stays centred in the outer one.
        m.huso(38.0f, 55.0f, 50.0f + mueve, 44.0f, 4.0f, P::Gota);
        L.pintar(m, llamaExt, {.plano = true, .colorContorno = rgb(0x5A120C)});
        Mascara n = L.mascara();
        n.huso(39.0f, 54.0f, 47.0f + mueve, 47.0f, 2.0f, P::Gota);
        L.pintar(n, llamaInt, {.contorno = false, .plano = true});
        // Manchas de hollín en el lomo.
        L.sello(27, redondear(cy) - 4, {".ss..", "sss.s", ".s.ss"}, "s", {cuerpo.sombra});
    }
    // Chispas que suben.
    for (int i = 0; i < 3; ++i) {
        // The sparks are a third of the loop apart and rise one pixel per frame from the top of
        // the body. At f = 20 the phases are 20, 4 and 12: the second is still young, with its
        // trailing pixel, and the third has just turned red.
        const int fase = (f + i * 8) % 24;
        const int x = 14 + i * 17 + ((fase / 4) % 2);
        const int y = redondear(top) - fase;
        L.pixel(x, y, fase < 12 ? llamaInt.base : llamaExt.base);
        if (fase < 8) L.pixel(x, y + 1, llamaExt.base);
    }
}

// Brotín: brote regordete con dos grandes hojas por orejas y un capullo en la cabeza.
void dibujarHierba(Lienzo& L, bool espalda, int f) {
    const Rampa cuerpo = rampaDe(0x43A047);
    const Rampa hoja = rampaDe(0x8BD45A);
    const Rampa vientre = rampaDe(0xE2F5B8);
    const Rampa raiz = rampaDe(0x8D6E4A);
    const Rampa flor = rampaDe(0xF06292);
    const int r = redondear(onda(f, 24));
    const float ry = 13.0f + 0.5f * float(r);
    const float cy = 60.0f - ry;
    // The extra 5 makes top the crown of the head, not of the body: the head ellipse below is
    // centred at top + 9 with a half-height of 9. With r = 0, top is 29. Stalk, ears and back
    // veins all hang from this value.
    const float top = cy - ry - 5.0f;
    // Tallito con capullo.
    const float sx = 32.0f + 1.5f * onda(f, 24, 0.2f);
    Mascara tallo = L.mascara();
    // Stalk and bud share sx, so the bud stays on the end of the stalk as it sways. The lower end
    // enters the head and is covered by it later.
    tallo.capsula(32.0f, top + 3.0f, sx, top - 5.0f, 1.0f);
    tallo.huso(sx, top - 3.0f, sx - 6.0f, top - 7.0f, 2.2f, P::Hoja);
    L.pintar(tallo, hoja, {.plano = true});
    Mascara cap = L.mascara();
    cap.elipse(sx + 0.5f, top - 8.0f, 3.0f, 3.5f);
    L.pintar(cap, flor, {.radio = 1.5f, .brillo = 0.95f});
    // Orejas de hoja.
    for (int lado = 0; lado < 2; ++lado) {
        const float s = lado ? 1.0f : -1.0f;
        const float vaiven = 2.0f * onda(f, 24, lado ? 0.1f : 0.0f);
        const float bx = 32.0f + s * 9.0f, byy = top + 8.0f;
        const float tx = 32.0f + s * 29.0f, ty = top - 8.0f + vaiven;
        Mascara h = L.mascara();
        // The ear starts inside the head and is painted before it, which hides the joint. The vein
        // is drawn to a point measured back from the tip, so it moves with vaiven.
        h.huso(bx, byy, tx, ty, 7.0f, P::Hoja);
        L.pintar(h, hoja, {.radio = 2.0f, .brillo = 0.96f});
        linea(L, redondear(bx + s * 2.0f), redondear(byy - 1.0f), redondear(tx - s * 3.0f), redondear(ty + 1.0f),
              hoja.sombra);
    }
    Mascara c = L.mascara();
    c.elipse(32.0f, cy, 15.0f, ry).elipse(32.0f, top + 9.0f, 11.0f, 9.0f);
    L.pintar(c, cuerpo, {.radio = 4.0f, .brillo = 0.96f});
    for (int lado = 0; lado < 2; ++lado) {
        Mascara p = L.mascara();
        const float s = lado ? 1.0f : -1.0f;
        p.huso(32.0f + s * 7.0f, 57.0f, 32.0f + s * 12.0f, 61.5f, 2.5f, P::Cuerno);
        p.elipse(32.0f + s * 8.0f, 59.5f, 4.0f, 2.0f);
        L.pintar(p, raiz, {.radio = 1.0f});
    }
    if (!espalda) {
        Mascara v = L.mascara();
        v.elipse(32.0f, cy + 6.0f, 10.0f, 7.0f).intersecar(c);
        L.pintar(v, vientre, {.contorno = false, .radio = 3.0f});
        ojos(L, 22, redondear(cy) - 9, Ojo::Grande, parpadeo(f), rgb(0xC5E1A5));
        boca(L, 32, redondear(cy) - 2, kTinta);
        // Mejillas.
        L.sello(20, redondear(cy) - 3, {"pp"}, "p", {flor.luz});
        L.sello(42, redondear(cy) - 3, {"pp"}, "p", {flor.luz});
    } else {
        // Nervios de hoja en la espalda.
        const int y0 = redondear(top) + 6;
        linea(L, 32, y0, 32, redondear(cy) + 8, cuerpo.sombra);
        for (int k = 0; k < 3; ++k) {
            int y = y0 + 4 + k * 6;
            // Each lower pair of veins reaches one pixel further out, 7, 8 and 9 from the centre
            // line, and the two sides stay symmetrical about x = 32.
            linea(L, 32, y, 25 - k, y - 4, cuerpo.sombra);
            linea(L, 32, y, 39 + k, y - 4, cuerpo.sombra);
        }
    }
    // Hojita que cae y vuelve a empezar.
    const int fase = f % 24;
    // The leaf falls one pixel per frame, from y = 20 to 43, and shifts between x = 6 and x = 8
    // every six frames.
    L.sello(6 + (fase / 6) % 2 * 2, 20 + fase, {"hh", ".h"}, "h", {hoja.base});
}

// Pelusín: bola de pelo parda con orejas colgantes y cola en espiral.
void dibujarNormal(Lienzo& L, bool espalda, int f) {
    const Rampa pelo = rampaDe(0x9A6B4B);
    const Rampa oreja = rampaDe(0x6B4632);
    const Rampa crema = rampaDe(0xF3DDB8);
    const Rampa nariz = rampaDe(0x3E2418);
    const int r = redondear(onda(f, 24));
    const float ry = 15.0f + 0.5f * float(r);
    const float cy = 60.0f - ry;
    const float top = cy - ry;
    // The tail is a lambda because its place in the painting order depends on the view: before the
    // body from the front, so the body overlaps it, and last from behind, where it is the nearest
    // part.
    auto cola = [&] {
        const float mueve = 1.5f * onda(f, 12);
        Mascara t = L.mascara();
        if (espalda) t.circulo(32.0f + mueve, cy + 5.0f, 7.0f);
        else t.circulo(50.0f + mueve, cy - 9.0f, 5.0f);
        L.pintar(t, crema, {.radio = 2.0f});
        // These centres repeat those of the circle above, 50 or 32 across and cy - 9 or cy + 5
        // down. Moving the circle means moving the spiral too.
        const int tx = 32 + redondear(mueve) + (espalda ? 0 : 18);
        const int ty = espalda ? redondear(cy) + 5 : redondear(cy) - 9;
        if (espalda) L.sello(tx - 3, ty - 3, {".sss.", "s...s", "s.s.s", "s..s.", ".ss.."}, "s", {crema.sombra});
        else L.sello(tx - 2, ty - 2, {".ss.", "s..s", "s.s.", ".s.."}, "s", {crema.sombra});
    };
    if (!espalda) cola();
    Mascara c = L.mascara();
    c.elipse(32.0f, cy, 17.0f, ry);
    for (int k = 0; k < 9; ++k) {
        // The angle runs from 1.05 to 1.95 times pi, where the sine is negative, so with y growing
        // downwards the nine tufts cover only the upper half. They stick out about two pixels at
        // the crown: ry - 1.5 + 3.5.
        const float a = 3.14159265f * (1.05f + float(k) * 0.1125f);
        c.circulo(32.0f + std::cos(a) * 15.5f, cy + std::sin(a) * (ry - 1.5f), 3.5f);
    }
    c.huso(30.0f, top + 3.0f, 27.0f, top - 4.0f, 3.0f, P::Cuerno).huso(34.0f, top + 3.0f, 36.0f, top - 3.0f, 2.5f, P::Cuerno);
    L.pintar(c, pelo, {.radio = 4.0f, .brillo = 0.96f});
    for (int lado = 0; lado < 2; ++lado) {
        Mascara p = L.mascara();
        p.elipse(lado ? 41.0f : 23.0f, 60.0f, 4.5f, 2.5f);
        L.pintar(p, crema, {.radio = 1.0f});
    }
    if (!espalda) {
        Mascara m = L.mascara();
        // There is no trim against the body here: the muzzle reaches 8.5 pixels sideways and 11
        // below cy, which fits within a body 17 by about 15. A larger one would need
        // intersecar(c), as the bellies of the other creatures have.
        m.elipse(32.0f, cy + 5.0f, 8.5f, 6.0f);
        L.pintar(m, crema, {.contorno = false, .radio = 2.5f});
        L.sello(30, redondear(cy) + 1, {"nnnn", ".nn."}, "n", {nariz.base});
        // It has to follow the nose stamp, since it recolours that stamp's upper left corner.
        L.pixel(30, redondear(cy) + 1, nariz.luz);
        boca(L, 32, redondear(cy) + 4, nariz.base);
        ojos(L, 21, redondear(cy) - 6, Ojo::Grande, parpadeo(f), rgb(0xC89A6A));
    } else {
        // Remolino de pelo en la nuca.
        L.sello(29, redondear(top) + 5, {".ss.", "s..s", "..s."}, "s", {pelo.sombra});
    }
    // Orejas largas y caídas.
    for (int lado = 0; lado < 2; ++lado) {
        const float s = lado ? 1.0f : -1.0f;
        const float vaiven = 1.5f * onda(f, 24, 0.15f);
        Mascara o = L.mascara();
        // vaiven is multiplied by s, so both ears open and close together as mirror images. They
        // are painted after the face because they hang in front of the sides of the head.
        o.huso(32.0f + s * 13.0f, top + 3.0f, 32.0f + s * (23.0f + vaiven), top + 25.0f, 5.0f, P::Hoja);
        L.pintar(o, oreja, {.radio = 2.0f});
    }
    if (espalda) cola();
}

// Cavadón: topo gris y robusto con un cuerno-taladro en el hocico y garras de pala.
void dibujarTierra(Lienzo& L, bool espalda, int f) {
    const Rampa cuerpo = rampaDe(0x8A8682);
    const Rampa oscuro = rampaDe(0x5E5A57);
    const Rampa arena = rampaDe(0xD2A866);
    const Rampa hocico = rampaDe(0xC9BDB0);
    const Rampa polvo = rampaDe(0xD9CCAE);
    const int r = redondear(onda(f, 24));
    const float ry = 12.0f + 0.5f * float(r);
    const float cy = 60.0f - ry;
    // Cuerpo ancho y cabeza.
    Mascara c = L.mascara();
    c.elipse(32.0f, cy, 23.0f, ry);
    c.elipse(32.0f, cy - 10.0f, 14.0f, 11.0f);
    L.pintar(c, cuerpo, {.radio = 4.0f, .brillo = 0.97f});
    // Bandas de armadura (más visibles de espaldas).
    {
        Mascara b = L.mascara();
        for (int k = 0; k < (espalda ? 4 : 2); ++k) {
            // Subtracting the same ellipse shifted down by two leaves a crescent two pixels thick
            // in the middle that thins out towards the sides. y is its highest point: cy - 14, -7,
            // 0 and +7 from behind, cy - 4 and cy + 3 from the front.
            Mascara arco = L.mascara();
            const float y = cy - 14.0f + float(k) * 7.0f + (espalda ? 0.0f : 10.0f);
            arco.elipse(32.0f, y + 14.0f, 24.0f, 14.0f);
            Mascara dentro = L.mascara();
            dentro.elipse(32.0f, y + 16.0f, 24.0f, 14.0f);
            arco.restar(dentro);
            b.unir(arco);
        }
        b.intersecar(c);
        L.plano(b, oscuro.base);
    }
    // Garras de pala.
    for (int lado = 0; lado < 2; ++lado) {
        const float s = lado ? 1.0f : -1.0f;
        const float x = 32.0f + s * 19.0f;
        Mascara g = L.mascara();
        g.elipse(x, 54.0f, 7.0f, 5.0f);
        // The claw tips are spaced 4.5 apart against 4 at the root and lean outwards by 1.5, so
        // the three fan out.
        for (int k = -1; k <= 1; ++k) g.huso(x + float(k) * 4.0f, 56.0f, x + float(k) * 4.5f + s * 1.5f, 62.0f, 2.0f, P::Cuerno);
        L.pintar(g, espalda ? oscuro : arena, {.radio = 1.5f});
    }
    if (!espalda) {
        Mascara h = L.mascara();
        h.elipse(32.0f, cy - 3.0f, 7.0f, 5.0f);
        L.pintar(h, hocico, {.radio = 2.0f});
        L.sello(30, redondear(cy) - 3, {"k..k"}, "k", {kTinta});
        ojos(L, 23, redondear(cy) - 13, Ojo::Pequeno, parpadeo(f), rgb(0xD2A866));
    }
    // Cuerno-taladro con espiral que gira.
    {
        // Both views end at nearly the same height, cy - 27 from behind and cy - 26 from the
        // front, above the head, whose crown is at cy - 21. From the front the horn starts lower,
        // on the snout, and so has to be painted after it.
        const float base = espalda ? cy - 17.0f : cy - 7.0f;
        const float alto = espalda ? 10.0f : 19.0f;
        Mascara t = L.mascara();
        t.huso(32.0f, base, 32.0f, base - alto, 5.0f, P::Cuerno);
        L.pintar(t, arena, {.radio = 1.5f, .brillo = 0.96f});
        Mascara esp = L.mascara();
        // One column in four is marked, and the pattern moves one column left every two frames,
        // which makes the drill seem to turn. On row 40 the marks are at x = 28, 32 and 36 in
        // frame 0 and at 27, 31 and 35 in frame 2. It repeats every 8 frames, three times per
        // loop.
        for (int y = redondear(base - alto); y <= redondear(base); ++y)
            for (int x = 26; x <= 38; ++x)
                if (((x + y * 2 + (f / 2) % 4) % 4) == 0) esp.punto(x, y);
        // The loop marks a whole rectangle, so the cut against the horn is what gives the grooves
        // their shape.
        esp.intersecar(t);
        L.plano(esp, arena.sombra);
    }
    // Polvo que se levanta junto a las garras.
    for (int lado = 0; lado < 2; ++lado) {
        const int fase = (f + lado * 12) % 24;
        // Each puff lives for half the loop: the left one in frames 0..11 and the right one in
        // 12..23. Meanwhile it drifts outwards, rises and grows, from a radius of 1.5 to 3.15 in
        // its last frame.
        if (fase >= 12) continue;
        const float s = lado ? 1.0f : -1.0f;
        const float x = 32.0f + s * (26.0f + float(fase) * 0.4f);
        const float y = 58.0f - float(fase) * 0.7f;
        Mascara p = L.mascara();
        p.circulo(x, y, 1.5f + float(fase) * 0.15f);
        L.pintar(p, polvo, {.plano = true, .colorContorno = polvo.sombra});
    }
}

}  // namespace arte
