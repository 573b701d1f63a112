// Roca, Metal, Psíquico, Dragón, Hada y Siniestro.
#include "comun.h"
#include "criaturas.h"

#include <cmath>

namespace arte {

namespace {

// Takes the points by value, so the caller's polygon stays as it was; that lets const lists such
// as cuerpoP and the facets be shifted afresh for each frame. With dy = 1, (20, 16) becomes (20,
// 17).
Pts mover(Pts p, float dx, float dy) {
    for (auto& q : p) q += QPointF(dx, dy);
    return p;
}

}  // namespace

// Pedrón: peñasco violeta tallado en facetas, con cristales de amatista en los hombros.
void dibujarRoca(Lienzo& L, bool espalda, int f) {
    const Rampa roca = rampaDe(0x6A3FC8);
    const Rampa cristal = rampaDe(0xE3A6FF);
    const Rampa ojoR = rampaDe(0xFFD54F);
    // Rounded to a whole pixel before use, so polygons, which take d, and lines, which take the
    // integer di, move by the same amount and stay aligned.
    const float d = float(redondear(onda(f, 24)));  // sube y baja un píxel
    const Pts cuerpoP{{20, 16}, {40, 13}, {50, 22}, {53, 40}, {48, 57}, {16, 57}, {11, 40}, {13, 24}};
    // Cristales (detrás del cuerpo los de los hombros).
    auto cristales = [&](bool delante) {
        // One crystal: root (x0, y0), tip (x1, y1) and width w. del marks the ones that lie on the
        // back and are painted over the body.
        struct C { float x0, y0, x1, y1, w; bool del; };
        const C lista[] = {{17, 24, 7, 8, 4.5f, false},  {29, 17, 26, 1, 5.0f, false}, {45, 20, 56, 7, 4.0f, false},
                           {38, 16, 41, 6, 3.0f, false}, {32, 34, 27, 20, 4.0f, true},  {38, 36, 45, 24, 3.5f, true},
                           {26, 38, 20, 28, 3.0f, true}};
        for (const C& c : lista) {
            // The two calls split the list: the four with del false come out in the pass before
            // the body, the three with del true in the pass after it. Those three also need
            // espalda, so in the front view the second pass draws nothing.
            if (c.del != delante || (c.del && !espalda)) continue;
            Mascara m = L.mascara();
            m.huso(c.x0, c.y0 + d, c.x1, c.y1 + d, c.w, P::Cuerno);
            L.pintar(m, cristal, {.radio = 1.0f, .luzAlta = 0.8f});
            linea(L, redondear(c.x0), redondear(c.y0 + d), redondear(c.x1), redondear(c.y1 + d), cristal.luz);
        }
    };
    // Must run before the body is painted, which then covers the crystal roots.
    cristales(false);
    // Brazos de piedra.
    for (int lado = 0; lado < 2; ++lado) {
        // s mirrors the arm about x = 32, the centre of the figure: an offset of 19 gives x = 13
        // on the left and x = 51 on the right.
        const float s = lado ? 1.0f : -1.0f;
        Mascara b = L.mascara();
        b.poligono(mover({{32 + s * 19, 36}, {32 + s * 27, 40}, {32 + s * 28, 50}, {32 + s * 22, 54}, {32 + s * 17, 48}}, 0, d));
        L.pintar(b, roca, {.radio = 1.5f});
    }
    // This mask is kept after painting because the facets below are clipped against it.
    Mascara c = L.mascara();
    c.poligono(mover(cuerpoP, 0, d));
    L.pintar(c, roca, {.plano = true});
    // Facetas con distinta luz.
    struct Faceta { Pts p; Color col; };
    // Neighbouring facets share their corners, for example (22, 25), (36, 26), (24, 44) and (42,
    // 44), so no gap opens between them. Moving a shared corner means changing it in every facet
    // that uses it and in the contour lines drawn further down.
    const Faceta facetas[] = {
        {{{20, 16}, {40, 13}, {50, 22}, {36, 26}, {22, 25}}, roca.luz},
        {{{13, 24}, {22, 25}, {24, 44}, {11, 40}}, roca.base},
        {{{22, 25}, {36, 26}, {42, 44}, {24, 44}}, roca.base},
        {{{36, 26}, {50, 22}, {53, 40}, {42, 44}}, roca.sombra},
        {{{11, 40}, {24, 44}, {42, 44}, {53, 40}, {48, 57}, {16, 57}}, roca.sombra},
    };
    for (const Faceta& fa : facetas) {
        Mascara m = L.mascara();
        // The facet moves with the same d as the body and is then cut to the silhouette, so its
        // edge pixels can't spill over the outline.
        m.poligono(mover(fa.p, 0, d)).intersecar(c);
        L.plano(m, fa.col);
    }
    const int di = redondear(d);
    // The edges go on after the fills, which would otherwise cover them. They repeat the facet
    // corners, except that the two outer ends stop at x = 12 and x = 52, one pixel inside the
    // body's corners at 11 and 53.
    linea(L, 22, 25 + di, 36, 26 + di, roca.contorno);
    linea(L, 36, 26 + di, 50, 22 + di, roca.contorno);
    linea(L, 22, 25 + di, 24, 44 + di, roca.contorno);
    linea(L, 36, 26 + di, 42, 44 + di, roca.contorno);
    linea(L, 12, 40 + di, 24, 44 + di, roca.contorno);
    linea(L, 24, 44 + di, 42, 44 + di, roca.contorno);
    linea(L, 42, 44 + di, 52, 40 + di, roca.contorno);
    linea(L, 21, 17 + di, 39, 14 + di, roca.brillo);
    // Pies.
    for (int lado = 0; lado < 2; ++lado) {
        Mascara p = L.mascara();
        // The feet take no d: they stay planted on y 55 to 61 while the body bobs. The body's
        // lower edge is at 57 + d, so a shift of one pixel up still leaves it overlapping them.
        p.poligono({{lado ? 36.f : 18.f, 55}, {lado ? 46.f : 28.f, 55}, {lado ? 47.f : 29.f, 61}, {lado ? 35.f : 17.f, 61}});
        L.pintar(p, roca, {.radio = 1.0f});
    }
    if (!espalda) {
        // Grieta de los ojos y ojos que brillan.
        Mascara g = L.mascara();
        g.poligono({{24, 30 + d}, {41, 30 + d}, {40, 35 + d}, {25, 35 + d}});
        L.plano(g, roca.contorno);
        // Half of each 12-frame cycle is bright and half is not; both eyes read the same flag and
        // so glow together.
        const bool pulso = (f % 12) < 6;
        const int cierre = parpadeo(f);
        ojo(L, 26, 31 + di, Ojo::Brillante, cierre, pulso ? ojoR.luz : ojoR.base, false);
        ojo(L, 35, 31 + di, Ojo::Brillante, cierre, pulso ? ojoR.luz : ojoR.base, true);
        linea(L, 28, 40 + di, 36, 39 + di, roca.contorno);
    }
    // Has to follow the body and its facets, since these crystals stand on the back and would be
    // hidden by them.
    cristales(true);
    // Destello que recorre los cristales.
    const int pts[4][2] = {{8, 9}, {27, 3}, {55, 8}, {41, 7}};
    // Moves to the next point every six frames and returns to the first after 24. At f = 13, k is
    // 2, which is the point (55, 8). The index needs f to be zero or more, because a negative
    // remainder would fall outside pts.
    const int k = (f / 6) % 4;
    // Lit for the first three frames of every six. The comparison adds 1 in the middle one, so the
    // size runs 1, 2, 1. The points sit close to the tips of the four crystals behind the body.
    if (f % 6 < 3) destello(L, pts[k][0], pts[k][1] + di, 1 + (f % 6 == 1), kBlanco, kBlanco);
}

// Engranor: bloque de acero remachado con un engranaje en la cabeza que no para de girar.
void dibujarMetal(Lienzo& L, bool espalda, int f) {
    const Rampa acero = rampaDe(0x3F6AB5);
    const Rampa plata = rampaDe(0xB9C6D8);
    const Rampa visor = rampaDe(0x1B2440);
    const Rampa luz = rampaDe(0x5CF2FF);
    const Rampa vapor = rampaDe(0xE6EEF5);
    const int r = redondear(onda(f, 24));
    // Engranaje: 8 dientes, gira un diente cada 12 cuadros.
    {
        // Seen from behind, the gear is larger and sits lower: radius 12 at y = 22 instead of
        // radius 10 at y = 15.
        const float gx = 32.0f, gy = espalda ? 22.0f : 15.0f, R = espalda ? 12.0f : 10.0f;
        // An eighth of a turn every 12 frames. A gear with eight equal teeth looks the same after
        // one tooth, so an animation whose length is a multiple of 12 loops without a jump.
        const float giro = 6.28318530718f / 8.0f * float(f) / 12.0f;
        Mascara g = L.mascara();
        // The scanned box has to hold the gear in both views. The outermost radius is R + 3, so
        // the back view reaches 15 pixels from (32, 22) and the front view 13 from (32, 15), both
        // inside the box. A larger gear may need wider limits.
        for (int y = -16; y <= 40; ++y)
            for (int x = 10; x <= 54; ++x) {
                // The half pixel measures from the centre of each pixel, which keeps the shape
                // symmetrical around the axis.
                float dx = float(x) + 0.5f - gx, dy = float(y) + 0.5f - gy;
                float rr = std::sqrt(dx * dx + dy * dy);
                float a = std::atan2(dy, dx);
                // The cosine peaks eight times per turn and each peak adds a tooth three pixels
                // high. The threshold of 0.2 makes a tooth slightly narrower than the gap beside
                // it. This 8 has to match the 8 in giro, or the gear would no longer repeat every
                // 12 frames.
                float diente = std::cos(8.0f * (a - giro)) > 0.2f ? 3.0f : 0.0f;
                // Leaving out everything up to radius 3 opens the axle hole; the hub ring drawn
                // below uses the same inner radius.
                if (rr <= R + diente && rr > 3.0f) g.punto(x, y);
            }
        L.pintar(g, plata, {.radio = 2.0f, .brillo = 0.97f});
        Mascara e = L.mascara();
        e.circulo(gx, gy, 5.5f);
        Mascara h = L.mascara();
        h.circulo(gx, gy, 3.0f);
        e.restar(h);
        L.plano(e, plata.sombra);
    }
    // Patas.
    for (int lado = 0; lado < 2; ++lado) {
        Mascara p = L.mascara();
        p.rect(lado ? 36.0f : 19.0f, 52.0f, 9.0f, 9.0f);
        L.pintar(p, visor, {.radio = 1.0f});
    }
    // Brazos de pistón.
    for (int lado = 0; lado < 2; ++lado) {
        const float s = lado ? 1.0f : -1.0f;
        Mascara b = L.mascara();
        // Only the far end of the arm takes r, and the pincer takes it too, so they stay joined.
        // The near end is later covered by the body, which is painted afterwards.
        b.capsula(32.0f + s * 17.0f, 38.0f, 32.0f + s * 22.0f, 46.0f + float(r), 3.0f);
        L.pintar(b, plata, {.radio = 1.5f});
        Mascara pinza = L.mascara();
        pinza.elipse(32.0f + s * 22.0f, 48.0f + float(r), 4.0f, 3.5f);
        L.pintar(pinza, acero, {.radio = 1.5f});
    }
    Mascara c = L.mascara();
    // The body breathes by stretching: its base is fixed at y = 59 and only the top edge moves,
    // from 29 when r is 0 to 28.5 when r is 1.
    const float alto = 31.0f + 0.5f * float(r);
    c.poligono({{16, 60 - alto + 3}, {19, 60 - alto}, {45, 60 - alto}, {48, 60 - alto + 3}, {48, 56}, {45, 59}, {19, 59}, {16, 56}});
    L.pintar(c, acero, {.radio = 3.0f, .brillo = 0.96f});
    // Anchor for the details on the casing. Visor, eyes, grille, chest plate and vents are all
    // placed relative to it, so they follow the moving top edge as whole pixels.
    const int top = redondear(60.0f - alto);
    // Remaches.
    for (int x : {19, 44})
        for (int y : {top + 3, 55}) {
            // A light pixel with a dark one diagonally below it reads as a raised rivet. The upper
            // pair follows top while the lower pair stays at y = 55, like the fixed base.
            L.pixel(x, y, plata.brillo);
            L.pixel(x + 1, y + 1, acero.contorno);
        }
    if (!espalda) {
        Mascara v = L.mascara();
        v.rect(20.0f, float(top) + 7.0f, 24.0f, 8.0f);
        L.pintar(v, visor, {.radio = 1.0f});
        // Ojos que barren el visor.
        const int barrido = redondear(3.0f * onda(f, 24));
        const bool cerrado = parpadeo(f) == 2;
        for (int lado = 0; lado < 2; ++lado) {
            // Each eye is four pixels wide and they start at x = 25 and x = 35. A sweep of three
            // pixels either way keeps them between 22 and 41, inside the visor, which spans 20 to
            // 44.
            const int x = 25 + lado * 10 + barrido;
            if (cerrado) {
                linea(L, x, top + 11, x + 3, top + 11, luz.sombra);
            } else {
                // The key string pairs each letter of the pattern with the colour in the same
                // position: b takes luz.base and w takes white. The same convention serves every
                // stamp here.
                L.sello(x, top + 9, {"bbbb", "bwwb", "bbbb"}, "bw", {luz.base, kBlanco});
            }
        }
        // Rejilla de la boca.
        for (int x = 27; x <= 37; x += 2) linea(L, x, top + 19, x, top + 21, acero.contorno);
        // Placa del pecho.
        Mascara pl = L.mascara();
        pl.rect(24.0f, float(top) + 24.0f, 16.0f, 4.0f);
        L.pintar(pl, plata, {.radio = 1.0f});
    } else {
        // Rejillas de ventilación y vapor.
        for (int k = 0; k < 3; ++k) linea(L, 22, top + 12 + k * 4, 41, top + 12 + k * 4, acero.contorno);
        // A light row directly under each dark one gives the slots depth. The 4-pixel step must be
        // the same in both loops to keep the pairs together.
        for (int k = 0; k < 3; ++k) linea(L, 22, top + 13 + k * 4, 41, top + 13 + k * 4, acero.luz);
        const int fase = f % 12;
        Mascara p = L.mascara();
        // The puff starts at (12, top + 8) with radius 1.5, then drifts left and up as it grows:
        // at fase 10 it is at (8, top - 2) with radius 3.5. It starts over every 12 frames.
        p.circulo(12.0f - float(fase) * 0.4f, float(top) + 8.0f - float(fase), 1.5f + float(fase) * 0.2f);
        L.pintar(p, vapor, {.plano = true, .colorContorno = vapor.sombra});
    }
}

// Mentalí: cabezón lila que levita en meditación, con una gema en la frente y dos orbes.
void dibujarPsiquico(Lienzo& L, bool espalda, int f) {
    const Rampa piel = rampaDe(0xCA7DEC);
    const Rampa tunica = rampaDe(0x7B4FC4);
    const Rampa gema = rampaDe(0xFF3FA4);
    const Rampa orbe = rampaDe(0xF3D7FF);
    const Rampa aura = rampaDe(0xFF8AD8);
    // Shapes use the fractional dy for smooth floating, while stamps, single pixels, eyes and
    // mouth need whole coordinates and use di.
    const float dy = 2.0f * onda(f, 24);
    const int di = redondear(dy);
    // Anillo de energía en el suelo.
    {
        // The ring pulses in width but ignores dy. It stays on the ground while the figure rises
        // and falls, which is what makes it look suspended.
        const float ancho = 14.0f + 2.0f * onda(f, 12);
        Mascara a = L.mascara();
        a.elipse(32.0f, 59.0f, ancho, 3.0f);
        Mascara b = L.mascara();
        b.elipse(32.0f, 59.0f, ancho - 2.0f, 1.8f);
        a.restar(b);
        L.plano(a, (f % 12) < 6 ? aura.luz : aura.base);
    }
    // Orbes en órbita: los de atrás se pintan antes.
    auto orbes = [&](bool delante) {
        for (int k = 0; k < 2; ++k) {
            // The second orb is half a turn ahead of the first, and both complete an orbit in 24
            // frames.
            const float ang = 6.28318530718f * (float(f) / 24.0f + float(k) * 0.5f);
            const float z = std::sin(ang);
            // Each orb is painted in exactly one of the two passes, with z = 0 counted as behind.
            // At f = 6 the first has z = 1, so it goes in front, lower and with radius 3.5; the
            // other has z = -1 and goes behind, higher and with radius 2.5.
            if ((z > 0.0f) != delante) continue;
            Mascara o = L.mascara();
            o.circulo(32.0f + 24.0f * std::cos(ang), 34.0f + dy + 5.0f * z, z > 0.0f ? 3.5f : 2.5f);
            L.pintar(o, orbe, {.radio = 1.5f, .luzAlta = 0.8f, .colorContorno = tunica.contorno});
        }
    };
    orbes(false);
    // Piernas cruzadas y cuerpo.
    Mascara pie = L.mascara();
    pie.elipse(32.0f, 49.0f + dy, 12.0f, 5.0f);
    L.pintar(pie, tunica, {.radio = 2.0f});
    Mascara cu = L.mascara();
    cu.elipse(32.0f, 42.0f + dy, 8.0f, 7.0f);
    L.pintar(cu, tunica, {.radio = 2.0f});
    // Manos juntas.
    if (!espalda) {
        Mascara m = L.mascara();
        m.circulo(29.5f, 45.0f + dy, 2.5f).circulo(34.5f, 45.0f + dy, 2.5f);
        L.pintar(m, piel, {.radio = 1.0f});
    }
    // Cabeza grande con dos mechones hacia atrás.
    Mascara me = L.mascara();
    const float ondea = 1.5f * onda(f, 24, 0.3f);
    // Only the tips take ondea, so the tufts swing from fixed roots. They are painted before the
    // head, which hides those roots.
    me.huso(22.0f, 22.0f + dy, 8.0f, 14.0f + dy + ondea, 4.5f, P::Hoja).huso(42.0f, 22.0f + dy, 56.0f, 14.0f + dy + ondea, 4.5f, P::Hoja);
    L.pintar(me, piel, {.radio = 1.5f});
    Mascara ca = L.mascara();
    ca.elipse(32.0f, 24.0f + dy, 15.0f, 13.0f);
    L.pintar(ca, piel, {.radio = 4.0f, .brillo = 0.96f});
    if (!espalda) {
        // Gema en la frente que late.
        Mascara g = L.mascara();
        g.poligono({{32, 12 + dy}, {35.5f, 16 + dy}, {32, 20 + dy}, {28.5f, 16 + dy}});
        L.pintar(g, gema, {.radio = 1.0f, .luzAlta = 0.75f});
        if ((f % 12) < 4) L.pixel(31, 15 + di, kBlanco);
        // The eyes open for six frames of every 24, from 8 to 13, and rest for the others. This
        // replaces parpadeo here, which is why both calls pass 0 as the closure.
        const bool abiertos = (f % 24) >= 8 && (f % 24) < 14;
        if (abiertos) ojos(L, 22, 23 + di, Ojo::Grande, 0, gema.luz);
        else ojos(L, 22, 23 + di, Ojo::Sereno, 0, gema.luz);
        boca(L, 32, 31 + di, piel.contorno);
    } else {
        // Tres marcas en la nuca.
        for (int k = 0; k < 3; ++k) {
            Mascara m = L.mascara();
            m.circulo(26.0f + float(k) * 6.0f, 22.0f + dy + (k == 1 ? -2.0f : 0.0f), 1.8f);
            L.pintar(m, gema, {.contorno = false, .plano = true});
        }
    }
    // Last of all, so that the near orb passes over the head and body.
    orbes(true);
}

// Dracorín: dragoncito azul panzón, cuernos de marfil, alas pequeñas y cola con punta.
void dibujarDragon(Lienzo& L, bool espalda, int f) {
    const Rampa escama = rampaDe(0x3F6BEA);
    const Rampa membrana = rampaDe(0xF07A4A);
    const Rampa panza = rampaDe(0xF6E3A1);
    const Rampa marfil = rampaDe(0xF1E6C8);
    const int r = redondear(onda(f, 24));
    const float aleteo = 3.0f * onda(f, 12);
    auto alas = [&] {
        for (int lado = 0; lado < 2; ++lado) {
            const float s = lado ? 1.0f : -1.0f;
            const float bx = 32.0f + s * 7.0f, by = 38.0f;
            Mascara a = L.mascara();
            // The flap fades towards the root: the two outer upper corners move by the full
            // aleteo, the next by half and the rest not at all. The wing therefore seems to turn
            // on its shoulder instead of sliding.
            a.poligono({{bx, by},
                        {bx + s * 14.0f, by - 14.0f - aleteo},
                        {bx + s * 23.0f, by - 10.0f - aleteo},
                        {bx + s * 20.0f, by - 4.0f - aleteo * 0.5f},
                        {bx + s * 17.0f, by - 2.0f},
                        {bx + s * 13.0f, by + 1.0f},
                        {bx + s * 9.0f, by + 5.0f}});
            L.pintar(a, membrana, {.radio = 2.0f});
            // The wing bones repeat the formulas of the polygon's corners, so a change to one of
            // those corners has to be made here as well.
            linea(L, redondear(bx), redondear(by), redondear(bx + s * 14.0f), redondear(by - 14.0f - aleteo), escama.sombra);
            linea(L, redondear(bx + s * 14.0f), redondear(by - 14.0f - aleteo), redondear(bx + s * 23.0f),
                  redondear(by - 10.0f - aleteo), escama.sombra);
            linea(L, redondear(bx + s * 14.0f), redondear(by - 14.0f - aleteo), redondear(bx + s * 17.0f),
                  redondear(by - 2.0f), escama.sombra);
        }
    };
    auto cola = [&] {
        const float mueve = 2.0f * onda(f, 24, 0.25f);
        Mascara t = L.mascara();
        t.huso(38.0f, 56.0f, 56.0f, 48.0f + mueve, 4.0f, P::Cuerno);
        L.pintar(t, escama, {.radio = 1.5f});
        Mascara p = L.mascara();
        // The ivory point carries the same mueve as the end of the tail, which keeps the two
        // attached.
        p.poligono({{54, 49 + mueve}, {60, 43 + mueve}, {61, 50 + mueve}});
        L.pintar(p, marfil, {.radio = 1.0f});
    };
    // In the front view wings and tail go first and the body covers their roots. In the back view
    // they are painted at the end, over the body.
    if (!espalda) {
        alas();
        cola();
    }
    Mascara c = L.mascara();
    // The centre is placed at 60 - ry, so the belly grows upwards and its base stays at y = 60.
    // With r = 1, ry is 12.5, the centre 47.5 and the top 35.
    const float ry = 12.0f + 0.5f * float(r);
    c.elipse(32.0f, 60.0f - ry, 13.0f, ry);
    L.pintar(c, escama, {.radio = 4.0f, .brillo = 0.96f});
    for (int lado = 0; lado < 2; ++lado) {
        Mascara p = L.mascara();
        p.elipse(lado ? 40.0f : 24.0f, 59.5f, 4.5f, 2.5f);
        L.pintar(p, escama, {.radio = 1.0f});
        L.sello(lado ? 38 : 22, 61, {"m.m.m"}, "m", {marfil.base});
    }
    if (!espalda) {
        Mascara pz = L.mascara();
        // Moving the centre down by 2 and shortening the radius by 2 keeps the belly patch resting
        // on the same base line as the body at any ry.
        pz.elipse(32.0f, 60.0f - ry + 2.0f, 8.0f, ry - 2.0f);
        L.pintar(pz, panza, {.contorno = false, .radio = 2.0f});
        // With ry = 12 the first fold falls at y = 41 and the rest at 45, 49, 53 and 57. The start
        // depends on ry, so the folds accompany the breathing.
        for (int y = redondear(60.0f - ry * 1.6f); y < 58; y += 4) linea(L, 27, y, 37, y, panza.sombra);
    }
    // Cabeza con cuernos.
    const float hy = 27.0f + float(r) * 0.5f;
    Mascara cu = L.mascara();
    cu.huso(25.0f, hy - 6.0f, 16.0f, hy - 15.0f, 3.0f, P::Cuerno).huso(39.0f, hy - 6.0f, 48.0f, hy - 15.0f, 3.0f, P::Cuerno);
    L.pintar(cu, marfil, {.radio = 1.0f});
    Mascara ca = L.mascara();
    ca.elipse(32.0f, hy, 12.0f, 10.0f);
    // The side points join the head's mask before painting, so head and points share one outline.
    ca.huso(21.0f, hy - 2.0f, 15.0f, hy - 4.0f, 3.0f, P::Cuerno).huso(43.0f, hy - 2.0f, 49.0f, hy - 4.0f, 3.0f, P::Cuerno);
    L.pintar(ca, escama, {.radio = 3.0f, .brillo = 0.96f});
    const int hi = redondear(hy);
    if (!espalda) {
        Mascara h = L.mascara();
        h.elipse(32.0f, hy + 5.0f, 7.0f, 4.0f);
        L.pintar(h, escama, {.contorno = false, .radio = 2.0f, .luzAlta = 0.8f});
        L.pixel(29, hi + 4, escama.contorno);
        L.pixel(35, hi + 4, escama.contorno);
        ojos(L, 22, hi - 5, Ojo::Grande, parpadeo(f), rgb(0xFFC94F));
        L.sello(29, hi + 7, {"kkkkkkk", ".w...w."}, "kw", {escama.contorno, kBlanco});
        // Bocanada de humo cada poco.
        const int fase = f % 24;
        if (fase < 8) {
            Mascara hu = L.mascara();
            // Visible for 8 of every 24 frames. It leaves the snout at x = 17 and by fase 7 has
            // reached x = 11.4, 6.3 pixels higher and with a radius of 2.95.
            hu.circulo(17.0f - float(fase) * 0.8f, hy + 2.0f - float(fase) * 0.9f, 1.2f + float(fase) * 0.25f);
            L.pintar(hu, marfil, {.plano = true, .colorContorno = marfil.sombra});
        }
    } else {
        // Púas del lomo.
        for (int k = 0; k < 5; ++k) {
            Mascara p = L.mascara();
            // Five spikes, seven pixels apart, run from the head down to the body. Each is five
            // pixels long, so two pixels of back show between one and the next.
            const float y = hy - 6.0f + float(k) * 7.0f;
            p.huso(32.0f, y + 3.0f, 32.0f, y - 2.0f, 2.5f, P::Cuerno);
            L.pintar(p, marfil, {.radio = 1.0f});
        }
        alas();
        cola();
    }
}

// Polvorina: hada rosa con alas de mariposa, antenas con estrellas y una falda de pétalos.
void dibujarHada(Lienzo& L, bool espalda, int f) {
    const Rampa piel = rampaDe(0xE07AB0);
    const Rampa ala = rampaDe(0xFBD3EC);
    const Rampa mancha = rampaDe(0xC76194);
    const Rampa petalo = rampaDe(0xFFE1F0);
    const Rampa estrella = rampaDe(0xFFE57F);
    const float dy = 2.0f * onda(f, 24);
    const int di = redondear(dy);
    const float bate = onda(f, 8);
    auto alas = [&] {
        for (int lado = 0; lado < 2; ++lado) {
            const float s = lado ? 1.0f : -1.0f;
            // Maps a beat of -1..1 to a width of 1.0 down to 0.75. The upper wing tip thus moves
            // between 27 and 20.25 pixels from the centre, which looks like a wing folding in
            // perspective.
            const float ab = 1.0f - 0.25f * (bate * 0.5f + 0.5f);  // se cierran un poco
            Mascara a = L.mascara();
            a.huso(32.0f + s * 4.0f, 32.0f + dy, 32.0f + s * 27.0f * ab, 10.0f + dy, 10.0f, P::Hoja);
            Mascara b = L.mascara();
            b.huso(32.0f + s * 4.0f, 38.0f + dy, 32.0f + s * 20.0f * ab, 52.0f + dy, 7.0f, P::Hoja);
            L.pintar(a, ala, {.radio = 2.0f, .colorContorno = mancha.contorno});
            L.pintar(b, ala, {.radio = 2.0f, .colorContorno = mancha.contorno});
            Mascara m = L.mascara();
            // The spots are scaled by the same ab as the wings; without it they would slide off as
            // the wing narrows.
            m.circulo(32.0f + s * 19.0f * ab, 18.0f + dy, 3.0f).circulo(32.0f + s * 14.0f * ab, 46.0f + dy, 2.0f);
            L.pintar(m, mancha, {.contorno = false, .plano = true});
        }
    };
    if (!espalda) alas();
    // Antenas con estrella.
    for (int lado = 0; lado < 2; ++lado) {
        const float s = lado ? 1.0f : -1.0f;
        const float tx = 32.0f + s * 9.0f, ty = 6.0f + dy + onda(f, 12, lado * 0.5f);
        // The stem stops at the bottom point of the star, two rows below its centre, and the star
        // is stamped afterwards over that end.
        linea(L, redondear(32.0f + s * 3.0f), redondear(20.0f + dy), redondear(tx), redondear(ty) + 2, mancha.contorno);
        // Adding six frames for the second antenna makes the stars alternate: one is bright while
        // the other is at its base tone.
        L.sello(redondear(tx) - 2, redondear(ty) - 2, {"..k..", ".kyk.", "kyyyk", ".kyk.", "..k.."}, "ky",
                {estrella.contorno, (f + lado * 6) % 12 < 6 ? estrella.luz : estrella.base});
    }
    // Falda de pétalos.
    Mascara fa = L.mascara();
    // Five petals fan out from roots 2 pixels apart to tips 5.5 apart, at x = 21, 26.5, 32, 37.5
    // and 43. The abs term raises the outer tips by two pixels to round the hem. Sharing one mask
    // gives the whole skirt a single outline.
    for (int k = -2; k <= 2; ++k) fa.huso(32.0f + float(k) * 2.0f, 41.0f + dy, 32.0f + float(k) * 5.5f, 55.0f + dy - float(std::abs(k)), 4.0f, P::Hoja);
    L.pintar(fa, petalo, {.radio = 1.5f});
    // Piernas colgando.
    for (int lado = 0; lado < 2; ++lado) {
        Mascara p = L.mascara();
        p.capsula(lado ? 35.0f : 29.0f, 52.0f + dy, lado ? 35.0f : 29.0f, 57.0f + dy, 1.5f);
        L.pintar(p, piel, {.plano = true});
    }
    Mascara c = L.mascara();
    c.elipse(32.0f, 30.0f + dy, 12.0f, 11.0f);
    // Mechones de pelo.
    c.huso(24.0f, 24.0f + dy, 19.0f, 32.0f + dy, 3.0f, P::Cuerno).huso(40.0f, 24.0f + dy, 45.0f, 32.0f + dy, 3.0f, P::Cuerno);
    L.pintar(c, piel, {.radio = 3.5f, .brillo = 0.96f});
    if (!espalda) {
        ojos(L, 23, 28 + di, Ojo::Grande, parpadeo(f), rgb(0xFF9CD0));
        boca(L, 32, 35 + di, mancha.contorno);
        L.sello(21, 34 + di, {"pp"}, "p", {mancha.luz});
        L.sello(41, 34 + di, {"pp"}, "p", {mancha.luz});
    } else {
        L.sello(30, 22 + di, {".pp.", "pppp", ".pp."}, "p", {petalo.luz});
        alas();
    }
    // Destellos de polvo de hada.
    const int pos[4][2] = {{8, 30}, {56, 26}, {12, 54}, {52, 50}};
    for (int k = 0; k < 4; ++k) {
        // Offsets of six frames spread the four points evenly over the 24-frame cycle. Each lasts
        // four frames with sizes 1, 2, 2, 1, so at most one shows at a time, with two empty frames
        // between them.
        const int fase = (f + k * 6) % 24;
        if (fase < 4) destello(L, pos[k][0], pos[k][1] + di, fase == 1 || fase == 2 ? 2 : 1, estrella.luz, kBlanco);
    }
}

// Umbrón: diablillo felino de sombra con orejas afiladas, ojos ámbar y capa deshilachada.
void dibujarSiniestro(Lienzo& L, bool espalda, int f) {
    // These two ramps list their five tones by hand, from darkest to lightest, instead of deriving
    // them from one colour as the others do.
    const Rampa sombra{rgb(0x000000), rgb(0x0E0C14), rgb(0x1E1A28), rgb(0x3C3452), rgb(0x5E5080)};
    const Rampa capa{rgb(0x000000), rgb(0x150F1E), rgb(0x2A1E3C), rgb(0x4A3468), rgb(0x6A4C90)};
    const Rampa interior = rampaDe(0xC2185B);
    const Rampa luna = rampaDe(0xE8D28A);
    const Rampa ojoS = rampaDe(0xFFB300);
    const int r = redondear(onda(f, 24));
    // Cola fina con punta de flecha.
    auto cola = [&] {
        const float mueve = 2.0f * onda(f, 12);
        Mascara t = L.mascara();
        // The tail has two segments joined at a fixed elbow, (52, 46). Only the end of the second
        // one sways, and the arrow's four corners and the coloured pixel add the same mueve to
        // stay on it.
        t.capsula(40.0f, 54.0f, 52.0f, 46.0f, 1.3f).capsula(52.0f, 46.0f, 55.0f + mueve, 34.0f, 1.3f);
        t.poligono({{55 + mueve, 29}, {59 + mueve, 35}, {55 + mueve, 34}, {51 + mueve, 35}});
        L.pintar(t, sombra, {.plano = true, .colorContorno = capa.contorno});
        L.pixel(redondear(55.0f + mueve), 31, interior.base);
    };
    if (!espalda) cola();
    // Capa deshilachada.
    Mascara ca = L.mascara();
    Pts borde{{20, 34}, {44, 34}, {50, 50}};
    for (int k = 0; k <= 6; ++k) {
        // The hem is walked from right to left, x = 50, 44 and so on to 14, continuing the outline
        // from (50, 50). In the other direction the polygon would cross itself.
        const float x = 50.0f - float(k) * (36.0f / 6.0f);
        // Even points are tips near y = 61 that flutter, each with its own phase; odd points are
        // notches fixed at 54. This alternation makes the frayed edge.
        const float y = (k % 2 == 0) ? 61.0f + onda(f, 12, float(k) * 0.15f) : 54.0f;
        borde.emplace_back(x, y);
    }
    ca.poligono(borde);
    L.pintar(ca, capa, {.radio = 2.0f, .luzAlta = 0.8f});
    // Cuerpo y cabeza.
    Mascara c = L.mascara();
    c.elipse(32.0f, 44.0f + float(r) * 0.5f, 8.0f, 9.0f);
    L.pintar(c, sombra, {.radio = 2.0f, .luzAlta = 0.8f});
    const float hy = 27.0f + float(r) * 0.5f;
    const int hi = redondear(hy);
    const float tic = (f % 24) >= 20 ? 2.0f : 0.0f;  // la oreja se mueve de vez en cuando
    Mascara o = L.mascara();
    // Only the left ear takes tic, which lowers its tip by two pixels in the last four frames of
    // every 24. The inner ear below repeats it so that it doesn't stick out.
    o.huso(24.0f, hy - 4.0f, 16.0f, hy - 22.0f + tic, 6.0f, P::Cuerno).huso(40.0f, hy - 4.0f, 48.0f, hy - 22.0f, 6.0f, P::Cuerno);
    L.pintar(o, sombra, {.radio = 1.5f, .luzAlta = 0.8f});
    if (!espalda) {
        Mascara oi = L.mascara();
        oi.huso(24.0f, hy - 6.0f, 18.0f, hy - 18.0f + tic, 2.5f, P::Cuerno).huso(40.0f, hy - 6.0f, 46.0f, hy - 18.0f, 2.5f, P::Cuerno);
        L.plano(oi, interior.sombra);
    }
    Mascara h = L.mascara();
    h.elipse(32.0f, hy, 13.0f, 10.0f);
    h.huso(21.0f, hy + 2.0f, 15.0f, hy + 6.0f, 3.0f, P::Cuerno).huso(43.0f, hy + 2.0f, 49.0f, hy + 6.0f, 3.0f, P::Cuerno);
    L.pintar(h, sombra, {.radio = 3.0f, .luzAlta = 0.8f, .brillo = 0.93f});
    // Luna creciente en la frente (o en la nuca).
    L.sello(30, hi - 8, {".ll.", "l...", "l...", ".ll."}, "l", {luna.base});
    if (!espalda) {
        const int cierre = parpadeo(f);
        const Color brillo = (f % 12) < 6 ? ojoS.luz : ojoS.base;
        // Only a value of 2 swaps the eyes for a line; any other value draws them open. The two
        // open stamps are mirror images, so an edit to one has to be mirrored in the other.
        if (cierre == 2) {
            linea(L, 23, hi + 1, 28, hi + 1, ojoS.sombra);
            linea(L, 36, hi + 1, 41, hi + 1, ojoS.sombra);
        } else {
            L.sello(23, hi - 2, {"kk....", ".kyyy.", "kyywyk", ".kkkk."}, "kyw", {sombra.contorno, brillo, kBlanco});
            L.sello(35, hi - 2, {"....kk", ".yyyk.", "kywyyk", ".kkkk."}, "kyw", {sombra.contorno, brillo, kBlanco});
        }
        // Sonrisa con colmillos.
        L.sello(27, hi + 5, {"k.....k", ".kwkwk.", "..kkk.."}, "kw", {interior.base, kBlanco});
    } else {
        cola();
    }
    // Jirones de sombra que se desprenden.
    for (int k = 0; k < 2; ++k) {
        const int fase = (f + k * 12) % 24;
        // The wisp climbs one pixel every two frames, from y = 58 to 51 at fase 15, then is hidden
        // for eight frames before it starts again. The two wisps are half a cycle apart and change
        // tone halfway through.
        const int x = k ? 12 : 50, y = 58 - fase / 2;
        if (fase < 16) L.sello(x, y, {"cc", ".c"}, "c", {fase < 8 ? capa.luz : capa.base});
    }
}

}  // namespace arte
