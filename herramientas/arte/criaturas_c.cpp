// Fantasma, Hielo, Lucha, Volador, Bicho y Veneno.
#include "comun.h"
#include "criaturas.h"

#include <cmath>

namespace arte {

// Candelí: espectro dorado con cola ondulante y un fuego fatuo sobre la cabeza.
void dibujarFantasma(Lienzo& L, bool espalda, int f) {
    const Rampa oro = rampaDe(0xD9B23A);
    const Rampa fatuo = rampaDe(0x7FF5D8);
    const Rampa boca_ = rampaDe(0x3A2410);
    const float dy = 2.0f * onda(f, 24);
    const int di = redondear(dy);
    const float ola = onda(f, 12);
    // Sábana redondeada con el bajo ondulante y una estela hacia un lado.
    Mascara c = L.mascara();
    c.elipse(32.0f, 30.0f + dy, 15.0f, 17.0f);
    // The outline starts with the two shoulders, left then right, so the hem has to be added from
    // right to left to close the shape without crossing.
    Pts sabana{{17.0f, 30.0f + dy}, {47.0f, 30.0f + dy}};
    for (int x = 47; x >= 17; --x) {
        // A wave 10 pixels long and 3 high around y = 47 + dy. The frame term completes exactly
        // one cycle in 12 frames, so the ripple runs to the left and joins up with itself when f %
        // 12 returns to 0.
        const float y = 47.0f + dy + 3.0f * std::sin(6.28318530718f * (float(x) / 10.0f + float(f % 12) / 12.0f));
        sabana.emplace_back(float(x), y);
    }
    c.poligono(sabana);
    // Bracitos.
    c.elipse(15.0f, 33.0f + dy + ola, 4.0f, 3.0f).elipse(49.0f, 33.0f + dy - ola, 4.0f, 3.0f);
    // Head, sheet and arms are collected in one mask and painted once, which avoids outlines where
    // they overlap. The arms take ola with opposite signs, so one rises while the other falls.
    L.pintar(c, oro, {.radio = 3.5f, .brillo = 0.96f});
    // Fuego fatuo en la coronilla.
    {
        const float vib = 2.0f * onda(f, 6);
        Mascara fu = L.mascara();
        fu.huso(30.0f, 11.0f + dy, 31.0f + ola, 1.0f + dy - vib, 3.5f, P::Gota);
        L.pintar(fu, fatuo, {.plano = true, .colorContorno = rgb(0x14504A)});
        Mascara fi = L.mascara();
        // The inner flame shares the root of the outer one and repeats ola and vib, so it leans
        // and flickers with it and stays within it.
        fi.huso(30.0f, 11.0f + dy, 30.5f + ola, 5.0f + dy - vib, 1.5f, P::Gota);
        L.plano(fi, fatuo.brillo);
    }
    if (!espalda) {
        const int cierre = parpadeo(f);
        for (int lado = 0; lado < 2; ++lado) {
            const int x = lado ? 34 : 21;
            if (cierre == 2) {
                // The closed eye lies on the row just under the five-row stamp, which spans 22 to
                // 26. The continue then skips the open eye.
                linea(L, x, 27 + di, x + 5, 27 + di, boca_.base);
                continue;
            }
            L.sello(x, 22 + di, {".kkkk.", "kkkkkk", "kkffkk", "kkffkk", ".kkkk."}, "kf",
                    {boca_.base, (f % 8) < 4 ? fatuo.brillo : fatuo.base});
        }
        // Boca en forma de 'o' que ondula.
        Mascara b = L.mascara();
        // Maps ola from -1..1 to 0..1 before scaling, so the half height goes from 2.0 to 2.7 and
        // the mouth can't shrink below its resting size.
        b.elipse(29.5f, 33.5f + dy, 2.5f, 2.0f + 0.7f * (ola * 0.5f + 0.5f));
        L.plano(b, boca_.base);
    } else {
        // Remolino del lomo.
        L.sello(24, 24 + di, {".ssss.", "s....s", "s.ss.s", "s..s..", ".ss..."}, "s", {oro.sombra});
    }
    // Motas que flotan alrededor.
    for (int k = 0; k < 3; ++k) {
        const int fase = (f + k * 8) % 24;
        const int x = (k == 0) ? 8 : (k == 1 ? 54 : 12);
        // Each mote rises one pixel per frame, from y = 40 or, for the third, from 58. Their
        // eight-frame offsets keep them from moving in step.
        const int y = (k == 2 ? 58 : 40) - fase;
        // Shown for 18 of the 24 frames, so the jump back to the start takes place while the mote
        // is hidden. The x shift flips every six frames: for k = 0 and fase 7 the pixel is at (9,
        // 33).
        if (fase < 18) L.pixel(x + ((fase / 6) % 2), y, fase < 9 ? fatuo.luz : fatuo.base);
    }
}

// Escarchín: cachorro de yeti azul claro con una corona de cristales de hielo.
void dibujarHielo(Lienzo& L, bool espalda, int f) {
    const Rampa pelo = rampaDe(0x4FA9DC);
    const Rampa blanco = rampaDe(0xE6F6FF);
    const Rampa hielo = rampaDe(0xA8ECFF);
    const Rampa cara = rampaDe(0x2D78B8);
    const int r = redondear(onda(f, 24));
    // With the centre at 60 - ry the base stays at y = 60 and the body breathes upwards.
    const float ry = 14.0f + 0.5f * float(r);
    const float cy = 60.0f - ry;
    // Reference for head, face and crown. At r = 0 it is 28; at r = 1, ry is 14.5, cy is 45.5 and
    // top is 27, so the head moves a full pixel while the body's centre moves half.
    const float top = cy - ry - 4.0f;
    // Corona de cristales.
    auto corona = [&](float extra) {
        struct K { float x0, y0, x1, y1, w; };
        // Only the three middle crystals take extra; the two outer ones have the same length in
        // both views.
        const K ks[] = {{32, top + 6, 32, top - 14 - extra, 4.0f}, {26, top + 7, 19, top - 8 - extra, 3.5f},
                        {38, top + 7, 45, top - 8 - extra, 3.5f},  {21, top + 10, 11, top + 1, 3.0f},
                        {43, top + 10, 53, top + 1, 3.0f}};
        for (const K& k : ks) {
            Mascara m = L.mascara();
            m.huso(k.x0, k.y0, k.x1, k.y1, k.w, P::Cuerno);
            L.pintar(m, hielo, {.radio = 1.0f, .luzAlta = 0.75f, .colorContorno = cara.contorno});
            // The highlight follows the crystal's axis but ends at 70% of its length, short of the
            // tip. For the middle one with top = 28 and no extra, it runs from y = 32 up to y =
            // 20.
            linea(L, redondear(k.x0), redondear(k.y0) - 2, redondear(k.x0 + (k.x1 - k.x0) * 0.7f),
                  redondear(k.y0 + (k.y1 - k.y0) * 0.7f), hielo.brillo);
        }
    };
    // Painted before the body so that the fur hides the crystal roots. Seen from behind, the tall
    // ones grow by two pixels.
    corona(espalda ? 2.0f : 0.0f);
    // Cuerpo peludo con borde de mechones.
    Mascara c = L.mascara();
    c.elipse(32.0f, cy, 16.0f, ry).elipse(32.0f, top + 11.0f, 12.0f, 10.0f);
    // Four tufts on each side, at cy - 4, cy, cy + 4 and cy + 8. They go into the same mask as the
    // body, so they become part of its outline and move with its breathing.
    for (int k = 0; k < 4; ++k) {
        const float y = cy - 4.0f + float(k) * 4.0f;
        c.huso(32.0f - 14.0f, y, 32.0f - 19.0f, y + 2.0f, 2.0f, P::Cuerno).huso(32.0f + 14.0f, y, 32.0f + 19.0f, y + 2.0f, 2.0f, P::Cuerno);
    }
    L.pintar(c, pelo, {.radio = 4.0f, .brillo = 0.97f});
    for (int lado = 0; lado < 2; ++lado) {
        Mascara p = L.mascara();
        p.elipse(lado ? 41.0f : 23.0f, 60.0f, 5.0f, 2.5f);
        L.pintar(p, blanco, {.radio = 1.0f});
    }
    if (!espalda) {
        Mascara v = L.mascara();
        // The patch always reaches down to cy + 14, which passes the body's edge when ry shrinks
        // to 13.5; the intersection trims what would stick out.
        v.elipse(32.0f, cy + 6.0f, 10.0f, 8.0f).intersecar(c);
        L.pintar(v, blanco, {.contorno = false, .radio = 3.0f});
        Mascara fc = L.mascara();
        fc.elipse(32.0f, top + 13.0f, 9.0f, 6.5f);
        L.pintar(fc, blanco, {.radio = 2.0f, .colorContorno = pelo.sombra});
        ojos(L, 24, redondear(top) + 10, Ojo::Grande, parpadeo(f), rgb(0x7FD4FF));
        L.sello(31, redondear(top) + 16, {"kk"}, "k", {cara.base});
        boca(L, 32, redondear(top) + 17, cara.contorno);
        // Aliento helado.
        const int fase = f % 24;
        if (fase < 10) {
            Mascara a = L.mascara();
            // Visible for 10 of every 24 frames, growing as it drifts to the right: at fase 5 it
            // is at x = 44, y = top + 21, with radius 2.
            a.circulo(38.0f + float(fase) * 1.2f, top + 20.0f + float(fase) * 0.2f, 1.0f + float(fase) * 0.2f);
            L.pintar(a, blanco, {.plano = true, .colorContorno = hielo.sombra});
        }
        for (int lado = 0; lado < 2; ++lado) {
            Mascara b = L.mascara();
            b.elipse(lado ? 47.0f : 17.0f, cy + 2.0f + float(r) * 0.5f, 3.5f, 4.5f);
            L.pintar(b, pelo, {.radio = 1.0f});
        }
    } else {
        // Cresta de cristales por la espalda.
        for (int k = 0; k < 3; ++k) {
            Mascara m = L.mascara();
            const float y = top + 16.0f + float(k) * 8.0f;
            // Each crystal is eight pixels long and they are eight apart, so the tip of one meets
            // the root of the one above. The widths taper down the back: 3.0, 2.6 and 2.2.
            m.huso(32.0f, y + 3.0f, 32.0f, y - 5.0f, 3.0f - float(k) * 0.4f, P::Cuerno);
            L.pintar(m, hielo, {.radio = 1.0f, .luzAlta = 0.75f, .colorContorno = cara.contorno});
        }
        Mascara t = L.mascara();
        t.circulo(32.0f, 55.0f, 3.5f);
        L.pintar(t, blanco, {.radio = 1.0f});
    }
    // Copos que caen.
    const int xs[3] = {7, 56, 50};
    for (int k = 0; k < 3; ++k) {
        const int fase = (f + k * 8) % 24;
        const int y = (k == 2 ? 20 : 4) + fase * 2;
        // Only the third flake gets here, since it starts at y = 20: at fase 21 it would be at 62.
        // The other two start at 4 and go no lower than 50 before they return to the top.
        if (y > 60) continue;
        const int x = xs[k] + ((fase / 4) % 2);
        // The -1 centres the 3 x 3 stamp on the computed point.
        L.sello(x - 1, y - 1, {".w.", "wcw", ".w."}, "wc", {blanco.base, hielo.sombra});
    }
}

// Puñín: luchador cian pálido con guantes rojos y cinta en la frente.
void dibujarLucha(Lienzo& L, bool espalda, int f) {
    const Rampa piel = rampaDe(0xAFE0E7);
    const Rampa guante = rampaDe(0xE53935);
    const Rampa cinta = rampaDe(0xD32F2F);
    const Rampa short_ = rampaDe(0x2D3A7A);
    const Rampa venda = rampaDe(0xF5F1E6);
    // The absolute value turns one wave of 24 frames into two hops. Since y grows downwards, dy
    // takes the negative of it, and the body only rises from its resting position.
    const float salto = std::fabs(onda(f, 24)) * 2.0f;  // saltitos sobre las puntas
    const float dy = -salto;
    const int di = redondear(dy);
    // The change of fist follows the sign of the same wave that drives the hops. It therefore
    // happens as the wave crosses zero, when the fighter is touching down.
    const float golpe = onda(f, 24) > 0.0f ? 1.0f : 0.0f;  // alterna el puño adelantado
    auto cintas = [&] {
        const float ond = 2.0f * onda(f, 8);
        Mascara m = L.mascara();
        // Both ribbons are tied at the same side of the head, and their tips take ond with
        // opposite signs, so they part and come together.
        m.huso(43.0f, 17.0f + dy, 58.0f, 22.0f + dy + ond, 2.8f, P::Hoja).huso(43.0f, 18.0f + dy, 56.0f, 28.0f + dy - ond, 2.5f, P::Hoja);
        L.pintar(m, cinta, {.radio = 1.0f});
    };
    // In the front view the ribbons go behind the head; from behind they are painted after it,
    // together with the knot.
    if (!espalda) cintas();
    // Piernas.
    for (int lado = 0; lado < 2; ++lado) {
        Mascara p = L.mascara();
        const float x = lado ? 39.0f : 25.0f;
        // The hip moves with dy but the foot stays at y = 59, so each hop stretches the legs
        // instead of lifting the feet.
        p.capsula(x, 50.0f + dy, x + (lado ? 2.0f : -2.0f), 59.0f, 3.2f);
        L.pintar(p, piel, {.radio = 1.5f});
        Mascara v = L.mascara();
        // The wrap repeats the two-pixel outward shift of the foot to stay centred on the ankle.
        v.rect(x - 3.0f + (lado ? 2.0f : -2.0f), 56.0f, 7.0f, 2.0f);
        L.plano(v, venda.base);
    }
    // Torso ancho y calzón.
    Mascara c = L.mascara();
    c.poligono({{17, 30 + dy}, {47, 30 + dy}, {44, 46 + dy}, {40, 52 + dy}, {24, 52 + dy}, {20, 46 + dy}});
    c.elipse(32.0f, 33.0f + dy, 15.0f, 6.0f);
    L.pintar(c, piel, {.radio = 3.0f, .brillo = 0.97f});
    Mascara sh = L.mascara();
    // The shorts are a plain rectangle that gets its shape from the torso mask, so c must be
    // complete, with the shoulders included, before this step.
    sh.rect(21.0f, 46.0f + dy, 22.0f, 7.0f).intersecar(c);
    L.pintar(sh, short_, {.contorno = false, .radio = 1.5f});
    linea(L, 21, 46 + di, 42, 46 + di, venda.base);
    if (!espalda) {
        // Pectorales y abdomen.
        linea(L, 32, 34 + di, 32, 44 + di, piel.sombra);
        linea(L, 25, 38 + di, 30, 38 + di, piel.sombra);
        linea(L, 34, 38 + di, 39, 38 + di, piel.sombra);
    } else {
        linea(L, 32, 32 + di, 32, 45 + di, piel.sombra);
        L.sello(24, 35 + di, {"s.....s"}, "s", {piel.sombra});
    }
    // Cabeza con cinta.
    Mascara h = L.mascara();
    h.elipse(32.0f, 21.0f + dy, 11.0f, 10.0f);
    h.huso(27.0f, 13.0f + dy, 25.0f, 7.0f + dy, 2.5f, P::Cuerno).huso(32.0f, 12.0f + dy, 33.0f, 5.0f + dy, 3.0f, P::Cuerno);
    h.huso(37.0f, 13.0f + dy, 40.0f, 8.0f + dy, 2.5f, P::Cuerno);
    L.pintar(h, piel, {.radio = 3.0f, .brillo = 0.97f});
    Mascara band = L.mascara();
    // Clipping to the head bends the ends of the band to its outline. It relies on h, so it has to
    // come after the hair has been added.
    band.rect(20.0f, 14.0f + dy, 24.0f, 4.0f).intersecar(h);
    L.pintar(band, cinta, {.contorno = false, .radio = 1.0f});
    if (!espalda) {
        ojos(L, 24, 19 + di, Ojo::Feroz, parpadeo(f), rgb(0x4DD0E1));
        L.sello(28, 27 + di, {".kkkkk.", "k.www.k", ".kkkkk."}, "kw", {piel.contorno, kBlanco});
        L.sello(30, 14 + di, {"wwww"}, "w", {venda.base});
    } else {
        L.sello(29, 13 + di, {".rr.", "rkkr", ".rr."}, "rk", {cinta.luz, cinta.contorno});
        cintas();
    }
    // Guantes.
    for (int lado = 0; lado < 2; ++lado) {
        const float s = lado ? 1.0f : -1.0f;
        // Exactly one fist is forward in each frame: the left one (lado 0) when golpe is 1, the
        // right one when it is 0.
        const bool adelante = (lado == 0) == (golpe > 0.5f);
        const float rr = adelante && !espalda ? 7.0f : 6.0f;
        // The forward fist comes in to 11 pixels from the centre and drops to 37 + dy; the other
        // waits at 17 pixels and 33 + dy. The arm is drawn to this same point, and the glove then
        // covers its end.
        const float gx = 32.0f + s * (adelante ? 11.0f : 17.0f), gy = 36.0f + dy + (adelante ? 1.0f : -3.0f);
        Mascara brazo = L.mascara();
        brazo.capsula(32.0f + s * 14.0f, 32.0f + dy, gx, gy, 3.0f);
        L.pintar(brazo, piel, {.radio = 1.5f});
        Mascara g = L.mascara();
        g.circulo(gx, gy, rr);
        L.pintar(g, guante, {.radio = 2.0f, .brillo = 0.95f});
        Mascara pu = L.mascara();
        // A two-pixel strip near the bottom of the glove, sized from rr so that it fits both glove
        // sizes and cut to the glove's curve.
        pu.rect(gx - rr + 1.0f, gy + rr - 3.0f, 2.0f * rr - 2.0f, 2.0f).intersecar(g);
        L.plano(pu, venda.base);
    }
}

// Plumón: pájaro verde oscuro con penacho y alas que baten sin descanso.
void dibujarVolador(Lienzo& L, bool espalda, int f) {
    const Rampa pluma = rampaDe(0x3F8A4A);
    const Rampa clara = rampaDe(0x9AD98A);
    const Rampa pecho = rampaDe(0xF1F3D0);
    const Rampa pico = rampaDe(0xFFA726);
    const float bate = onda(f, 12);  // -1..1
    // Opposite to the beat: when bate is positive the feathers turn downwards and the body rises,
    // as if the stroke were lifting it.
    const float dy = -1.5f * bate;
    const int di = redondear(dy);
    auto alas = [&] {
        for (int lado = 0; lado < 2; ++lado) {
            const float s = lado ? 1.0f : -1.0f;
            const float bx = 32.0f + s * 10.0f, by = 36.0f + dy;
            for (int k = 0; k < 4; ++k) {
                // The feathers open as a fan from -0.5 radians, pointing up, in steps of 0.38, and
                // the beat turns them all by up to 0.55. s multiplies only the cosine, so the two
                // wings are mirror images that rise together.
                const float ang = (-0.5f + 0.38f * float(k)) + 0.55f * bate;
                const float largo = 21.0f - float(k) * 2.5f;
                Mascara m = L.mascara();
                m.huso(bx, by, bx + s * largo * std::cos(ang), by + largo * std::sin(ang), 4.0f, P::Hoja);
                // The pale top feather is painted first and the shorter ones overlap it. Each
                // feather has its own mask, so each keeps its outline.
                L.pintar(m, k == 0 ? clara : pluma, {.radio = 1.5f, .colorContorno = pluma.contorno});
            }
        }
    };
    auto colaP = [&] {
        Mascara t = L.mascara();
        // The tips stay at y = 62 while the root follows dy, so the tail stretches slightly with
        // each beat.
        for (int k = -1; k <= 1; ++k) t.huso(32.0f, 50.0f + dy, 32.0f + float(k) * 7.0f, 62.0f, 3.5f, P::Hoja);
        L.pintar(t, pluma, {.radio = 1.5f});
    };
    // In the front view wings and tail sit behind the body. The back view paints them after it,
    // first the tail and then the wings, so that the wings end up on top.
    if (!espalda) {
        alas();
        colaP();
    }
    // Patas.
    for (int lado = 0; lado < 2; ++lado) L.sello(lado ? 35 : 26, 55 + di, {".p.", ".p.", "ppp"}, "p", {pico.sombra});
    Mascara c = L.mascara();
    c.elipse(32.0f, 40.0f + dy, 13.0f, 14.0f);
    L.pintar(c, pluma, {.radio = 4.0f, .brillo = 0.97f});
    // Penacho.
    Mascara pe = L.mascara();
    const float sopla = onda(f, 12, 0.2f);
    // Only the tips receive sopla, so the crest bends from roots that later shapes leave in place.
    pe.huso(30.0f, 28.0f + dy, 24.0f + sopla, 12.0f + dy, 3.0f, P::Hoja)
        .huso(32.0f, 28.0f + dy, 33.0f + sopla, 9.0f + dy, 3.5f, P::Hoja)
        .huso(34.0f, 28.0f + dy, 41.0f + sopla, 13.0f + dy, 3.0f, P::Hoja);
    L.pintar(pe, clara, {.radio = 1.5f, .colorContorno = pluma.contorno});
    Mascara ca = L.mascara();
    ca.elipse(32.0f, 30.0f + dy, 10.0f, 9.0f).intersecar(c).unir(L.mascara().elipse(32.0f, 30.0f + dy, 10.0f, 9.0f));
    if (!espalda) {
        Mascara p = L.mascara();
        // Clipped to the body so that the pale breast can't cross its outline.
        p.elipse(32.0f, 45.0f + dy, 8.0f, 8.0f).intersecar(c);
        L.pintar(p, pecho, {.contorno = false, .radio = 2.0f});
        for (int y = 41; y <= 49; y += 4) L.sello(29, y + di, {"s.s.s.s"}, "s", {pecho.sombra});
        ojos(L, 23, 28 + di, Ojo::Grande, parpadeo(f), rgb(0xB2FF59));
        Mascara b = L.mascara();
        b.poligono({{28.5f, 34 + dy}, {35.5f, 34 + dy}, {32, 40 + dy}});
        L.pintar(b, pico, {.radio = 1.0f});
    } else {
        // Dibujo de plumas del lomo.
        for (int k = 0; k < 3; ++k) L.sello(26, 36 + k * 5 + di, {"s..s..s..s", ".ss.ss.ss."}, "s", {pluma.sombra});
        colaP();
        alas();
    }
    (void)ca;
}

// Cornalí: escarabajo de caparazón azul pálido con un cuerno curvo y seis patitas.
void dibujarBicho(Lienzo& L, bool espalda, int f) {
    const Rampa concha = rampaDe(0x9AC6DC);
    const Rampa cabeza = rampaDe(0x3D5A78);
    const Rampa ala = rampaDe(0xE8F6FF);
    const Rampa ojoB = rampaDe(0x7CFFB2);
    const int r = redondear(onda(f, 24));
    // Open for six frames of every 24. The flag controls both the hind wings and the gap between
    // the wing cases, so they appear together.
    const bool abre = (f % 24) >= 12 && (f % 24) < 18;  // entreabre los élitros
    // Patas (tres por lado).
    for (int lado = 0; lado < 2; ++lado) {
        const float s = lado ? 1.0f : -1.0f;
        for (int k = 0; k < 3; ++k) {
            // Changes every three frames, and neighbouring legs are in opposite states, as are the
            // two legs of a pair. At f = 3 on the left, legs 0 and 2 are raised one pixel and leg
            // 1 is not, which gives an alternating walk.
            const float paso = ((f / 3 + k + lado) % 2) ? 1.0f : 0.0f;
            const float y = 40.0f + float(k) * 7.0f;
            Mascara m = L.mascara();
            // The two segments meet at the knee, (32 + 21s, y + 3 - paso), so the expression has
            // to be the same in both calls.
            m.capsula(32.0f + s * 12.0f, y, 32.0f + s * 21.0f, y + 3.0f - paso, 1.3f);
            m.capsula(32.0f + s * 21.0f, y + 3.0f - paso, 32.0f + s * 23.0f, y + 9.0f - paso, 1.2f);
            L.pintar(m, cabeza, {.plano = true});
        }
    }
    // Alas membranosas asomando.
    if (abre) {
        Mascara a = L.mascara();
        // Painted before the shell, which covers the roots and leaves only the outer part of the
        // wings in sight.
        a.huso(28.0f, 36.0f, 8.0f, 56.0f, 5.0f, P::Hoja).huso(36.0f, 36.0f, 56.0f, 56.0f, 5.0f, P::Hoja);
        L.pintar(a, ala, {.radio = 1.5f, .colorContorno = cabeza.sombra});
    }
    // Caparazón con dos élitros.
    const float ry = 15.0f + 0.5f * float(r);
    const float cy = 59.0f - ry;
    // Each wing case moves 1.5 pixels outwards when open, which leaves a gap of three pixels down
    // the middle; at 0 the halves meet at x = 32.
    const float sep = abre ? 1.5f : 0.0f;
    for (int lado = 0; lado < 2; ++lado) {
        const float s = lado ? 1.0f : -1.0f;
        Mascara e = L.mascara();
        e.elipse(32.0f + s * sep, cy, 17.0f, ry);
        Mascara mitad = L.mascara();
        // Each half comes from cutting a full ellipse with a rectangle. The right one starts at 32
        // + sep; the left one starts at -8 and has a width of 40 - sep, so it ends at 32 - sep.
        // The outline then also runs down the central seam.
        if (lado) mitad.rect(32.0f + sep, 0.0f, 40.0f, 64.0f);
        else mitad.rect(-8.0f, 0.0f, 40.0f - sep, 64.0f);
        e.intersecar(mitad);
        L.pintar(e, concha, {.radio = 4.0f, .brillo = 0.95f});
        // Lunares.
        Mascara lu = L.mascara();
        lu.circulo(32.0f + s * (8.0f + sep), cy + 2.0f, 2.5f).circulo(32.0f + s * (11.0f + sep), cy + 9.0f, 1.8f);
        // This third pair of spots is added only from behind; in the front view the head sits over
        // that area.
        if (espalda) lu.circulo(32.0f + s * (6.0f + sep), cy - 7.0f, 2.0f);
        lu.intersecar(e);
        L.plano(lu, cabeza.luz);
    }
    // Cabeza con cuerno curvo y antenas.
    const float hy = espalda ? cy - ry + 1.0f : cy - 4.0f;
    for (int lado = 0; lado < 2; ++lado) {
        const float s = lado ? 1.0f : -1.0f;
        const float tiembla = onda(f, 6, lado ? 0.5f : 0.0f);
        const float tx = 32.0f + s * 16.0f, ty = hy - 16.0f + tiembla;
        linea(L, redondear(32.0f + s * 5.0f), redondear(hy - 6.0f), redondear(tx), redondear(ty), cabeza.contorno);
        L.sello(redondear(tx) - 1, redondear(ty) - 1, {".a.", "aaa", ".a."}, "a", {cabeza.luz});
    }
    Mascara cu = L.mascara();
    // The horn is a straight spike plus a short one that leaves it near the top and leans to the
    // right, which gives the hooked tip. The head is painted afterwards and hides the root.
    cu.huso(32.0f, hy - 2.0f, 32.0f, hy - 20.0f, 4.0f, P::Cuerno).huso(32.0f, hy - 16.0f, 38.0f, hy - 21.0f, 2.0f, P::Cuerno);
    L.pintar(cu, cabeza, {.radio = 1.5f, .brillo = 0.93f});
    Mascara h = L.mascara();
    h.elipse(32.0f, hy, espalda ? 7.0f : 10.0f, espalda ? 4.0f : 8.0f);
    L.pintar(h, cabeza, {.radio = 2.5f, .brillo = 0.95f});
    if (!espalda) {
        const int hi = redondear(hy);
        const int cierre = parpadeo(f);
        const Color c = (f % 8) < 4 ? ojoB.luz : ojoB.base;
        ojo(L, 24, hi - 2, Ojo::Brillante, cierre, c, false);
        ojo(L, 36, hi - 2, Ojo::Brillante, cierre, c, true);
        // Mandíbulas.
        const float pinza = onda(f, 12) > 0.0f ? 1.0f : 0.0f;
        Mascara md = L.mascara();
        // pinza is either 0 or 1, so the jaws snap between two positions: tips at 31 and 33 when
        // closed, at 30 and 34 when open.
        md.huso(29.0f, hy + 5.0f, 31.0f - pinza, hy + 11.0f, 2.0f, P::Cuerno).huso(35.0f, hy + 5.0f, 33.0f + pinza, hy + 11.0f, 2.0f, P::Cuerno);
        L.pintar(md, concha, {.radio = 1.0f, .colorContorno = cabeza.contorno});
    }
}

// Babosín: babosa púrpura con un caparazón-caldero del que burbujea veneno verde.
void dibujarVeneno(Lienzo& L, bool espalda, int f) {
    const Rampa piel = rampaDe(0x8E3B93);
    const Rampa concha = rampaDe(0x4A2A5E);
    const Rampa toxico = rampaDe(0x9CFF57);
    const Rampa motas = rampaDe(0xC77DD0);
    const int r = redondear(onda(f, 24));
    // One value drives the whole stretch: when it grows, the foot of the slug widens and, in the
    // front view, the head rises.
    const float estira = float(r) * 0.7f;
    // Concha en espiral detrás (de espaldas, delante).
    auto caparazon = [&] {
        const float cx = 32.0f, cyc = espalda ? 38.0f : 27.0f, R = espalda ? 16.0f : 15.0f;
        Mascara s = L.mascara();
        s.circulo(cx, cyc, R);
        L.pintar(s, concha, {.radio = 4.0f, .brillo = 0.97f});
        // Espiral luminosa.
        Mascara e = L.mascara();
        // Two turns with the radius falling from 85% of R towards 0: with R = 15 it starts at
        // 12.75 and is about 6.4 after the first turn. With 140 samples the outer steps are little
        // more than a pixel long; with far fewer the spiral would break into dots.
        for (int k = 0; k < 140; ++k) {
            const float t = float(k) / 140.0f;
            const float a = t * 6.28318530718f * 2.0f;
            const float rr = R * 0.85f * (1.0f - t);
            e.punto(int(std::floor(cx + rr * std::cos(a))), int(std::floor(cyc + rr * std::sin(a))));
        }
        e.intersecar(s);
        L.plano(e, (f % 12) < 6 ? toxico.luz : toxico.base);
        // Boca del caldero arriba con veneno.
        Mascara b = L.mascara();
        b.elipse(cx, cyc - R + 2.0f, 6.0f, 2.5f);
        L.pintar(b, toxico, {.plano = true, .colorContorno = concha.contorno});
    };
    // From the front the shell is behind the body; from behind it is painted after the body,
    // because it then hides the back.
    if (!espalda) caparazon();
    // Ojos en antenas, detrás de la cabeza.
    const float hy = espalda ? 28.0f : 40.0f - estira;
    for (int lado = 0; lado < 2; ++lado) {
        const float s = lado ? 1.0f : -1.0f;
        const float vaiven = 1.5f * onda(f, 24, lado ? 0.3f : 0.0f);
        const float tx = 32.0f + s * 17.0f + vaiven, ty = hy - 18.0f;
        Mascara a = L.mascara();
        // Stalk and eyeball share one mask and so one outline. The tip (tx, ty) is also the
        // reference for the eye, which follows the sway.
        a.capsula(32.0f + s * 4.0f, hy - 4.0f, tx, ty, 1.8f).circulo(tx, ty, 4.5f);
        L.pintar(a, piel, {.radio = 1.5f});
        if (!espalda) {
            const int x = redondear(tx) - 2, y = redondear(ty) - 3;
            ojo(L, x, y, Ojo::Grande, parpadeo(f), toxico.base, lado);
        }
    }
    // Cuerpo de babosa.
    Mascara c = L.mascara();
    c.elipse(32.0f, 53.0f, 22.0f + estira, 8.0f);
    // The raised head belongs only to the front view. It joins the mask of the foot before
    // painting, so no line separates them.
    if (!espalda) c.elipse(32.0f, 42.0f - estira, 13.0f, 11.0f);
    L.pintar(c, piel, {.radio = 3.5f, .brillo = 0.96f});
    Mascara mo = L.mascara();
    mo.circulo(15.0f, 54.0f, 1.8f).circulo(49.0f, 53.0f, 2.0f).circulo(22.0f, 57.0f, 1.3f).circulo(42.0f, 57.5f, 1.3f);
    mo.intersecar(c);
    L.plano(mo, motas.base);
    if (!espalda) {
        Mascara cara = L.mascara();
        cara.elipse(32.0f, 46.0f - estira, 7.0f, 5.0f);
        L.pintar(cara, motas, {.contorno = false, .radio = 2.0f});
        L.sello(29, redondear(hy) + 5, {"k...k", ".kkk."}, "k", {piel.contorno});
        // Gota que le cae de la boca.
        const int fase = f % 24;
        if (fase < 12) {
            // The drop falls one pixel every three frames, four in all, and stays hidden for the
            // second half of the 24-frame cycle.
            const int y = redondear(hy) + 7 + fase / 3;
            L.sello(33, y, {"g", "g"}, "g", {toxico.base});
        }
    } else {
        caparazon();
    }
    // Burbujas de veneno.
    for (int k = 0; k < 3; ++k) {
        const int fase = (f + k * 8) % 24;
        // The upper edge of the shell, from the same centres and radii that caparazon uses: 22
        // from behind and 12 from the front. If those change, this must change too, or the bubbles
        // won't rise from the opening.
        const float cyc = espalda ? 38.0f - 16.0f : 27.0f - 15.0f;
        const int x = 29 + k * 3 + ((fase / 4) % 2);
        // Each bubble climbs one pixel per frame and grows after the first eight. With offsets of
        // eight frames, one of the three is in its small stage at any moment.
        const int y = redondear(cyc) - fase;
        burbuja(L, x, y, fase < 8 ? 1 : 2, toxico.sombra, toxico.brillo);
    }
}

}  // namespace arte
