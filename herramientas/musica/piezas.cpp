// Las tres piezas del juego: menú (Do mayor, alegre), batalla (La menor, rápida y tensa) y
// victoria (fanfarria en Do mayor que se calma y vuelve a empezar).

#include "sintesis.h"

#include <map>
#include <stdexcept>

namespace musica {

namespace {

// --- Instrumentos -----------------------------------------------------------------------

Instrumento cuadrada(Onda onda, double volumen, double decaimiento, double sostenido,
                     double liberacion, double legato) {
    // Attack, vibrato and pitch drop are left at the defaults of Instrumento; the pieces adjust
    // them afterwards on the returned copy.
    Instrumento i;
    i.onda = onda;
    i.volumen = volumen;
    i.decaimiento = decaimiento;
    i.sostenido = sostenido;
    i.liberacion = liberacion;
    i.legato = legato;
    return i;
}

Instrumento triangulo(double volumen, double legato) {
    Instrumento i;
    i.onda = Onda::Triangulo;
    i.volumen = volumen;
    i.ataque = 0.002;
    i.decaimiento = 0.06;
    i.sostenido = 0.85;
    i.liberacion = 0.03;
    i.legato = legato;
    return i;
}

// With sostenido at 0 the sound has no held level, so decaimiento is what shapes the length of
// each drum.
Instrumento golpe(Onda onda, double volumen, double decaimiento) {
    Instrumento i;
    i.onda = onda;
    i.volumen = volumen;
    i.ataque = 0.001;
    i.decaimiento = decaimiento;
    i.sostenido = 0.0;
    i.liberacion = 0.005;
    i.legato = 1.0;
    return i;
}

Voz voz(std::string nombre, Instrumento i) { return Voz{std::move(nombre), i, {}}; }

// --- Batería ----------------------------------------------------------------------------

// Cinco voces de percusión: bombo (triángulo que cae de tono), caja, charles, charles
// abierto y plato (ruido).
struct Bateria {
    Voz bombo, caja, charles, abierto, plato;
    // volumen multiplies the five voices alike, so the balance between them does not change: with
    // 0.9 the bombo goes from 0.55 to 0.495.
    explicit Bateria(double volumen) {
        Instrumento b = golpe(Onda::Triangulo, 0.55 * volumen, 0.14);
        // The pitch drop is set here because golpe does not cover it, and it has to be done before
        // b is copied into the voice.
        b.caida = 3.5;
        b.caidaTau = 0.025;
        bombo = voz("bombo", b);
        caja = voz("caja", golpe(Onda::Ruido, 0.20 * volumen, 0.13));
        charles = voz("charles", golpe(Onda::Ruido, 0.06 * volumen, 0.03));
        abierto = voz("abierto", golpe(Onda::Ruido, 0.06 * volumen, 0.18));
        plato = voz("plato", golpe(Onda::Ruido, 0.10 * volumen, 0.9));
    }

    // Un compás: una ficha por paso. "k" bombo, "s" caja (la "S" más fuerte), "h" charles,
    // "o" abierto, "c" plato, "." nada.
    void compas(long paso, const std::string& golpes) {
        // Each character is one step, so a line that is too short or too long would shift the
        // rhythm. It is rejected before any note is added.
        if (golpes.size() != pasosPorCompas)
            throw std::invalid_argument("compás de batería de " + std::to_string(golpes.size()));
        for (std::size_t i = 0; i < golpes.size(); ++i) {
            const long p = paso + static_cast<long>(i);
            switch (golpes[i]) {
            case 'k': bombo.notas.push_back({p, 1, 52.0, 1.0}); break;
            case 's': caja.notas.push_back({p, 1, 9000.0, 0.75}); break;
            case 'S': caja.notas.push_back({p, 1, 9000.0, 1.0}); break;
            case 'h': charles.notas.push_back({p, 1, 44100.0, 1.0}); break;
            case 'o': abierto.notas.push_back({p, 1, 44100.0, 1.0}); break;
            case 'c': plato.notas.push_back({p, 1, 30000.0, 1.0}); break;
            case '.': break;
            default: throw std::invalid_argument("golpe desconocido");
            }
        }
    }
    // Varios compases seguidos; cada uno con dos líneas (golpes y platillos) que se suman.
    long compases(long paso, std::initializer_list<std::pair<const char*, const char*>> lista,
                  int veces = 1) {
        for (int v = 0; v < veces; ++v)
            for (const auto& [golpes, platillos] : lista) {
                // Both lines start at the same step, which is why paso advances only after the
                // second. A drum and a cymbal written in the same column sound together.
                compas(paso, golpes);
                compas(paso, platillos);
                paso += pasosPorCompas;
            }
        // Returns the first free step, ready to be the start of the next call: 7 compases from 0
        // return 112.
        return paso;
    }
    // The voices are copied, so patterns added to the Bateria after this call would not reach the
    // piece.
    void anadirA(Pieza& p) {
        for (Voz* v : {&bombo, &caja, &charles, &abierto, &plato}) p.voces.push_back(*v);
    }
};

// --- Acompañamientos a partir de los acordes -----------------------------------------------

// Nota de clase `clase` en la octava que empieza en `base` (número MIDI).
int colocar(int clase, int base) { return base + ((clase - base) % 12 + 12) % 12; }

// Note number `indice` of the chord, counting upwards from its root; past the last tone it
// continues in the next octave. The chord needs at least one tone, because n is a divisor.
int tono(const Acorde& a, int indice, int base) {
    const int n = static_cast<int>(a.tonos.size());
    // Division rounded down also for negative indices, which C++ would round towards zero. With
    // three tones, index 3 gives octave 1 and tone 0, and index -1 gives octave -1 and tone 2.
    const int octava = indice >= 0 ? indice / n : -((-indice + n - 1) / n);
    const int i = indice - octava * n;
    // Only the root is fitted into the octave that starts at base; the other tones are stacked on
    // it and may go beyond that octave.
    return colocar(a.raiz, base) + a.tonos[static_cast<std::size_t>(i)] + 12 * octava;
}

void nota(Voz& v, long paso, int duracion, int midi, double intensidad = 1.0) {
    v.notas.push_back(Nota{paso, duracion, frecuenciaMidi(midi), intensidad});
}

// Bajo de negras que salta de la fundamental a la quinta.
void bajoSaltarin(Voz& v, const std::vector<Acorde>& lista) {
    // p starts again at 0 with each chord, so every chord begins on its root whatever the previous
    // one ended on.
    for (const Acorde& a : lista)
        for (int p = 0; p < a.duracion; p += 4) {
            // The root falls between 40 and 51. For C, class 0, (0 - 40) % 12 is -4, plus 12 is 8,
            // and the note is 48; the next beat plays 55.
            const int raiz = colocar(a.raiz, 40);
            nota(v, a.paso + p, 4, (p / 4) % 2 ? raiz + 7 : raiz);
        }
}

// Bajo de corcheas en octavas, el motor de la batalla.
void bajoOctavas(Voz& v, const std::vector<Acorde>& lista) {
    for (const Acorde& a : lista)
        for (int p = 0; p < a.duracion; p += 2) {
            // Roots between 33 and 44: A stays at 33 and alternates with 45.
            const int raiz = colocar(a.raiz, 33);
            nota(v, a.paso + p, 2, (p / 2) % 2 ? raiz + 12 : raiz);
        }
}

// Bajo de blancas: fundamental y quinta.
void bajoLargo(Voz& v, const std::vector<Acorde>& lista) {
    for (const Acorde& a : lista)
        for (int p = 0; p < a.duracion; p += 8) {
            // Roots between 36 and 47, so C alternates 36 and 43 every half compás.
            const int raiz = colocar(a.raiz, 36);
            nota(v, a.paso + p, 8, (p / 8) % 2 ? raiz + 7 : raiz);
        }
}

// Acordes a contratiempo: tercera y quinta alternas en cada corchea débil.
void contratiempo(Voz& v, const std::vector<Acorde>& lista) {
    // Starting at 2 and advancing by 4 leaves the beats themselves free for the bass. A chord of
    // two steps or fewer gets no notes.
    for (const Acorde& a : lista)
        for (int p = 2; p < a.duracion; p += 4) {
            nota(v, a.paso + p, 2, tono(a, 1, 60), 1.0);
            // Enters one step after the other note, while that one is still within its two steps,
            // and at a lower intensity.
            nota(v, a.paso + p + 1, 1, tono(a, 2, 60), 0.7);
        }
}

// Arpegio de semicorcheas que sube y baja por el acorde.
void arpegioRapido(Voz& v, const std::vector<Acorde>& lista, int base) {
    // Indices for tono, not semitones. In a three-tone chord, 3 is the root an octave higher: with
    // the root at 57, it is 69.
    static const int figura[] = {0, 1, 2, 3, 2, 1, 0, 1};
    for (const Acorde& a : lista)
        for (int p = 0; p < a.duracion; ++p) nota(v, a.paso + p, 1, tono(a, figura[p % 8], base));
}

// Arpegio de corcheas sereno: fundamental, quinta, octava, décima.
void arpegioCalmo(Voz& v, const std::vector<Acorde>& lista) {
    // Eight notes of two steps, so the figure fills exactly one compás of 16; index 4 goes past
    // the octave in a three-tone chord.
    static const int figura[] = {0, 2, 3, 4, 3, 2, 1, 2};
    for (const Acorde& a : lista)
        for (int p = 0; p < a.duracion; p += 2) nota(v, a.paso + p, 2, tono(a, figura[(p / 2) % 8], 48));
}

// First step of compás n, counted from 1 as in a score: compas(5) is 4 * 16 = 64.
long compas(int n) { return static_cast<long>(n - 1) * pasosPorCompas; }

} // namespace

// --- Menú: Do mayor, 105 ppm, 24 compases ---------------------------------------------------
Pieza piezaMenu() {
    Pieza p{"Menu", 105, 24, {}};

    Instrumento ins = cuadrada(Onda::Cuadrada25, 0.26, 0.15, 0.6, 0.08, 0.85);
    ins.ataque = 0.005;
    ins.vibrato = 0.15;
    ins.vibratoRetardo = 0.18;
    Voz melodia = voz("melodia", ins);
    // Durations are in steps and each compás adds up to 16, as in 2 + 2 + 4 + 2 + 2 + 4 in the
    // first. The compiler joins the literals without a space between them, so each one ends with
    // its own bar.
    escribir(melodia, 0,
             // A
             "G4/2 C5/2 E5/4 D5/2 C5/2 E5/4 | A4/2 C5/2 E5/4 D5/2 C5/2 A4/4 |"
             "F4/2 A4/2 C5/4 F5/4 E5/2 D5/2 | D5/6 B4/2 G4/8 |"
             "G4/2 C5/2 E5/4 G5/4 E5/4 | A5/4 G5/2 E5/2 C5/4 E5/4 |"
             "F5/2 E5/2 D5/2 C5/2 B4/2 C5/2 D5/4 | C5/12 ./4 |"
             // A'
             "G4/2 C5/2 E5/4 D5/2 C5/2 E5/4 | A4/2 C5/2 E5/4 D5/2 C5/2 A4/4 |"
             "F4/2 A4/2 C5/4 F5/4 E5/2 D5/2 | D5/6 B4/2 G4/8 |"
             "E5/2 G5/2 C6/4 B5/2 A5/2 G5/4 | A5/2 G5/2 E5/4 C5/4 E5/4 |"
             "F5/4 A5/4 G5/2 F5/2 D5/4 | C5/4 G4/2 C5/2 E5/8 |"
             // B
             "A5/6 G5/2 F5/4 C5/4 | D5/6 E5/2 D5/4 B4/4 | G5/6 E5/2 B4/4 E5/4 | C5/6 D5/2 E5/8 |"
             "F5/4 E5/2 F5/2 A5/4 C6/4 | B5/6 A5/2 G5/8 | F5/4 E5/4 D5/4 A4/4 |"
             "B4/4 D5/4 F5/2 E5/2 D5/2 B4/2 |");

    // Three rows of 8 compases that match sections A, A' and B of the melody. In the seventh
    // compás of the first two, F and G share the 16 steps.
    const auto armonia = acordes("C | Am | F | G | C | Am | F G | C |"
                                 "C | Am | F | G | C | Am | F G | C |"
                                 "F | G | Em | Am | F | G | Dm | G7");
    Voz acompana = voz("acompana", cuadrada(Onda::Cuadrada12, 0.15, 0.08, 0.3, 0.04, 0.7));
    contratiempo(acompana, armonia);
    Voz bajo = voz("bajo", triangulo(0.36, 0.75));
    bajoSaltarin(bajo, armonia);

    Bateria bateria(0.9);
    // The kit grows with the sections: no caja in the first eight compases, caja from the ninth
    // and charles on every second step from the seventeenth. The groups of 7 + 1 leave the eighth
    // compás for a fill.
    long paso = bateria.compases(0, {{"k.......k.......", "..h...h...h...h."}}, 7);
    paso = bateria.compases(paso, {{"k.......k...k...", "..h...h...h.hhh."}});
    paso = bateria.compases(paso, {{"k...s...k...s...", "..h...h...h...h."}}, 7);
    paso = bateria.compases(paso, {{"k...s...k...s.s.", "..h...h...h...o."}});
    paso = bateria.compases(paso, {{"k...s...k.k.s...", "h.h.h.h.h.h.h.h."}}, 7);
    bateria.compases(paso, {{"k...s...s.s.ssss", "h.h.h.h........."}});

    // This assignment replaces the whole list of voices, so the drums have to be added after it.
    p.voces = {melodia, acompana, bajo};
    bateria.anadirA(p);
    return p;
}

// --- Batalla: La menor, 175 ppm, 32 compases -----------------------------------------------
Pieza piezaBatalla() {
    Pieza p{"Batalla", 175, 32, {}};

    // A shorter decay and release than in the menu keep the notes apart at this faster tempo.
    Instrumento ins = cuadrada(Onda::Cuadrada50, 0.22, 0.08, 0.65, 0.04, 0.9);
    ins.vibrato = 0.2;
    ins.vibratoHz = 6.5;
    ins.vibratoRetardo = 0.15;
    Voz melodia = voz("melodia", ins);
    escribir(melodia, 0,
             // Entrada: el motivo en staccato
             "A4/1 ./1 A4/1 ./1 C5/2 A4/2 E5/2 D5/2 C5/2 B4/2 |"
             "A4/1 ./1 A4/1 ./1 C5/2 A4/2 E5/2 F5/2 E5/2 D5/2 |"
             "F4/1 ./1 F4/1 ./1 A4/2 F4/2 C5/2 B4/2 A4/2 G4/2 |"
             "G#4/2 B4/2 E5/2 G#5/2 B5/4 ./4 |"
             // A
             "A4/2 C5/2 E5/2 A5/4 G5/2 E5/2 C5/2 | F5/6 E5/2 D5/2 C5/2 A4/4 |"
             "G4/2 B4/2 D5/2 G5/4 F5/2 D5/2 B4/2 | G#4/4 B4/4 E5/4 D5/2 B4/2 |"
             "A4/2 C5/2 E5/2 A5/4 B5/2 C6/4 | A5/4 F5/4 C5/2 F5/2 A5/4 |"
             "B5/4 G5/4 D5/2 G5/2 B5/4 | G#5/8 E5/4 B4/4 |"
             // B
             "D5/4 F5/4 A5/6 G5/2 | E5/4 C5/4 A4/8 | D5/4 F5/4 A5/4 D6/4 | B5/6 G#5/2 E5/8 |"
             "C6/4 A5/4 F5/4 C5/4 | D6/4 B5/4 G5/4 D5/4 |"
             "E5/2 F5/2 E5/2 D#5/2 E5/2 G#5/2 B5/2 D6/2 | E6/8 D6/2 B5/2 G#5/2 E5/2 |"
             // C: síncopas que suben
             "A5/3 A5/3 A5/2 G5/4 F5/4 | E5/3 F5/3 G5/2 A5/8 |"
             "B5/3 B5/3 B5/2 A5/4 G5/4 | F#5/3 G5/3 A5/2 B5/8 |"
             "C6/3 C6/3 C6/2 B5/4 A5/4 | G#5/3 A5/3 B5/2 C6/8 |"
             "D6/3 D6/3 D6/2 C6/4 Bb5/4 | B5/4 G#5/4 E5/4 D5/4 |"
             // Vuelta: notas largas sobre el motor
             "E5/16 | F5/16 | F5/8 A5/8 | G#5/8 B5/4 E6/4 |");

    // Rows of 4, 8, 8, 8 and 4 compases, 32 in all, aligned with the sections of the melody.
    // Changing the length of one means changing the other and the drum patterns too.
    const auto armonia = acordes("Am | Am | F | E |"
                                 "Am | F | G | E | Am | F | G | E |"
                                 "Dm | Am | Dm | E | F | G | E | E |"
                                 "F | F | G | G | Am | Am | Bb | E |"
                                 "Am | F | Dm | E7");
    Voz arpegio = voz("arpegio", cuadrada(Onda::Cuadrada12, 0.11, 0.05, 0.5, 0.02, 0.8));
    // With base 57 the A minor root is exactly 57, the lowest root this arpeggio can have.
    arpegioRapido(arpegio, armonia, 57);
    Voz bajo = voz("bajo", triangulo(0.40, 0.7));
    bajoOctavas(bajo, armonia);

    Bateria bateria(1.0);
    long paso = bateria.compases(0, {{"k...s...k...s...", "h.h.h.h.h.h.h.h."}}, 3);
    paso = bateria.compases(paso, {{"k...s...s.s.S.SS", "h.h.h.h........."}});
    paso = bateria.compases(paso, {{"k...s..kk.k.s...", "hhhhhhhhhhhhhhhh"}}, 7);
    paso = bateria.compases(paso, {{"k...s..kk.k.S.ss", "hhhhhhhhhhhhhhh."}});
    paso = bateria.compases(paso, {{"k.k.s..kk.k.s.k.", "o.h.o.h.o.h.o.h."}}, 7);
    paso = bateria.compases(paso, {{"k...s...s.s.ssss", "o.h.o.h........."}});
    // The bombo falls on steps 0, 3 and 6, the same 3 + 3 + 2 grouping as the syncopated melody
    // that starts in this compás, number 21.
    paso = bateria.compases(paso, {{"k..k..k.s..k..s.", "c.hhh.hhh.hhh.hh"}});
    paso = bateria.compases(paso, {{"k..k..k.s..k..s.", "hhhhhhhhhhhhhhhh"}}, 6);
    paso = bateria.compases(paso, {{"k..k..k.S.S.SSSS", "hhhhhhhh........"}});
    // The last four compases drop the caja under the long notes, until the closing roll brings it
    // back.
    paso = bateria.compases(paso, {{"k...k...k...k...", "c.h.h.h.h.h.h.h."}});
    paso = bateria.compases(paso, {{"k...k...k...k...", "h.h.h.h.h.h.h.h."}}, 2);
    bateria.compases(paso, {{"k.k.k.k.SSSSSSSS", "h.h.h.h........."}});

    p.voces = {melodia, arpegio, bajo};
    bateria.anadirA(p);
    return p;
}

// --- Victoria: Do mayor, 100 ppm, 16 compases ----------------------------------------------
// La fanfarria abre cada vuelta: la parte serena acaba en Sol y resuelve en ella.
Pieza piezaFinal() {
    Pieza p{"Final", 100, 16, {}};

    Instrumento metal = cuadrada(Onda::Cuadrada50, 0.24, 0.2, 0.75, 0.1, 0.92);
    metal.ataque = 0.01;
    metal.vibrato = 0.2;
    metal.vibratoRetardo = 0.25;
    Voz fanfarria = voz("fanfarria", metal);
    // Fills compases 1 to 4 only; the melody takes over at compás 5, so the two voices do not
    // overlap.
    escribir(fanfarria, 0,
             "G4/2 G4/1 G4/1 C5/4 E5/2 E5/1 E5/1 G5/4 | A5/6 G5/2 F5/2 E5/2 D5/4 |"
             "E5/2 E5/1 E5/1 G5/4 C6/8 | D6/6 B5/2 C6/8 |");
    // Copied once metal is fully set, so it inherits its attack and envelope. This second voice
    // repeats the durations of the fanfare note by note, lower in pitch and volume and without
    // vibrato.
    Instrumento metal2 = metal;
    metal2.onda = Onda::Cuadrada25;
    metal2.volumen = 0.13;
    metal2.vibrato = 0;
    Voz segunda = voz("segunda", metal2);
    escribir(segunda, 0,
             "E4/2 E4/1 E4/1 G4/4 C5/2 C5/1 C5/1 E5/4 | F5/6 E5/2 D5/2 C5/2 B4/4 |"
             "C5/2 C5/1 C5/1 E5/4 A5/8 | B5/6 G5/2 E5/8 |");

    Instrumento suave = cuadrada(Onda::Cuadrada25, 0.26, 0.3, 0.55, 0.25, 0.9);
    suave.ataque = 0.02;
    suave.vibrato = 0.15;
    suave.vibratoHz = 5.0;
    Voz melodia = voz("melodia", suave);
    // The start at step 64 has to be given here, because the text holds only the twelve compases
    // of the calm part.
    escribir(melodia, compas(5),
             "E5/8 G5/4 E5/4 | C5/8 A4/8 | A4/4 C5/4 F5/6 E5/2 | D5/16 |"
             "E5/8 G5/4 C6/4 | B5/8 G5/8 | A5/4 G5/4 F5/4 E5/4 | D5/12 ./4 |"
             "C5/4 E5/4 A5/8 | A5/4 G5/4 F5/8 | F5/4 E5/4 D5/4 F5/4 | G5/8 D5/4 B4/4 |");

    // It starts at the same compás as the melody and has one chord for each of its twelve
    // compases, so the arpeggio and the bass built from it need no offset of their own.
    const auto calma = acordes("C | Am | F | G | C | Em | F | G | Am | F | Dm | G", compas(5));
    Voz arpegio = voz("arpegio", cuadrada(Onda::Cuadrada12, 0.09, 0.2, 0.35, 0.15, 0.9));
    arpegioCalmo(arpegio, calma);

    Voz bajo = voz("bajo", triangulo(0.36, 0.85));
    escribir(bajo, 0,
             "C3/2 C3/1 C3/1 C3/4 C3/2 C3/1 C3/1 C3/4 | F2/8 G2/8 |"
             "C3/2 C3/1 C3/1 C3/4 F2/8 | G2/8 C3/8 |");
    // The same voice carries on: the written part ends at step 64, just where the first chord of
    // calma begins, so the notes stay in order.
    bajoLargo(bajo, calma);

    Bateria bateria(0.9);
    // Four different compases for the fanfare, then eleven calm ones and a final roll: 4 + 11 + 1
    // = 16, the length declared for the piece.
    long paso = bateria.compases(0, {{"k.....ssk.......", "c.......o......."},
                                     {"k...s...k...s.s.", "h.h.h.h.h.h.h.h."},
                                     {"k.....ssk.......", "c.......o......."},
                                     {"k...s...k.......", "h.h.h.h.c......."}});
    paso = bateria.compases(paso, {{"k.......k.......", "....h.......h..."}}, 11);
    bateria.compases(paso, {{"k.......s.s.ssSS", "....h..........."}});

    p.voces = {fanfarria, segunda, melodia, arpegio, bajo};
    bateria.anadirA(p);
    return p;
}

} // namespace musica
