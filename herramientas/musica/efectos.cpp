/*
 * Builds the game's short sounds from note recipes and scales them to sit within the music. One
 * static list of recipes, partly lambdas and partly rows of a second table for one-voice effects,
 * knows how to fill an empty Pieza with voices and notes. componerEfectos first takes the lowest
 * peak and loudness of the tracks it is given, so those have to be equalised beforehand; then it
 * composes, synthesises and measures each recipe and applies a single gain to it. The loudness
 * measure slides a 400 ms window over the sound padded with silence.
 */
#include "efectos.h"

#include "sintesis.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace musica {

namespace {

// Pasos de 1470 muestras (33 ms) a 450 pulsos por minuto.
constexpr int ppm = 450;

// Fields not set here keep the defaults of Instrumento. cayendo and temblando take an instrument
// by value and return the changed copy, so the three calls can be nested in one expression.
Instrumento instrumento(Onda onda, double volumen, double decaimiento, double sostenido,
                        double liberacion, double legato = 1.0) {
    Instrumento i;
    i.onda = onda;
    i.volumen = volumen;
    i.ataque = 0.002;
    i.decaimiento = decaimiento;
    i.sostenido = sostenido;
    i.liberacion = liberacion;
    i.legato = legato;
    return i;
}

Instrumento cayendo(Instrumento i, double caida, double tau) {
    i.caida = caida;
    i.caidaTau = tau;
    return i;
}

// The delay goes to 0 so that the wobble does not wait: the effects that use it last less than a
// second.
Instrumento temblando(Instrumento i, double semitonos, double hz) {
    i.vibrato = semitonos;
    i.vibratoHz = hz;
    i.vibratoRetardo = 0.0;
    return i;
}

// segundos is the length handed to the synthesis and is not derived from the notes. Whoever
// lengthens a pattern has to check it by hand: a step is 1/30 s, so notes that end at step 27
// already take 0.9 s.
struct Receta {
    const char* nombre;
    double segundos;
    std::function<void(Pieza&)> componer;
};

// The reference points inside p.voces, and adding another voice may move the elements. The recipes
// therefore finish writing the notes of one voice before they ask for the next.
Voz& anadir(Pieza& p, const char* nombre, Instrumento i) {
    p.voces.push_back(Voz{nombre, i, {}});
    return p.voces.back();
}

void nota(Voz& v, long paso, int duracion, double frecuencia, double intensidad = 1.0) {
    v.notas.push_back(Nota{paso, duracion, frecuencia, intensidad});
}

// Un golpe: un chasquido de ruido y un bombo que cae de tono. `fuerza` escala el cuerpo.
void golpe(Pieza& p, double fuerza, double grave, double brillo) {
    // fuerza multiplies this volume as well as the body's: with 1.2 they become 0.6 and 0.54,
    // while the decays stay the same.
    auto& ruido = anadir(p, "chasquido", instrumento(Onda::Ruido, 0.5 * fuerza, 0.09, 0, 0.01));
    nota(ruido, 0, 3, brillo);
    auto& cuerpo = anadir(
        p, "cuerpo",
        cayendo(instrumento(Onda::Cuadrada50, 0.45 * fuerza, 0.16, 0, 0.02), 3.5, 0.03));
    nota(cuerpo, 0, 5, grave);
}

// Un efecto de una sola voz: su instrumento (onda y envolvente), la caída de tono si la tiene
// (`caida` 1, ninguna) y sus notas, en pasos.
struct NotaDeEfecto {
    int paso;
    int duracion;
    const char* nota;
};
// Rows are filled by position, so the order of these fields must match the columns of the table
// below.
struct EfectoDeUnaVoz {
    const char* nombre;
    double segundos;
    const char* voz;
    Onda onda;
    double volumen, decaimiento, sostenido, liberacion, legato;
    double caida, caidaTau;
    std::vector<NotaDeEfecto> notas;
};

// A voice ends at paso + duracion of its last note, which in these rows falls before the length of
// the effect: the last note of veneno ends at step 10 + 2 = 12, 0.4 s out of 0.55.
const std::vector<EfectoDeUnaVoz>& efectosDeUnaVoz() {
    // clang-format off
    static const std::vector<EfectoDeUnaVoz> t{
        // nombre        s     voz        onda                vol   dec   sost liber legato caida tau
        {"sin-efecto", 0.35, "fallo",   Onda::Cuadrada12, 0.30, 0.08, 0.4, 0.03, 0.8, 1.0, 0.03,
         {{0, 3, "E4"}, {3, 5, "C4"}}},
        {"veneno",     0.55, "burbuja", Onda::Cuadrada25, 0.30, 0.05, 0.2, 0.02, 0.6, 0.6, 0.04,
         {{0, 2, "C4"}, {2, 2, "D#4"}, {4, 2, "C4"}, {6, 2, "F#4"}, {8, 2, "D#4"}, {10, 2, "A4"}}},
        {"objeto",     0.30, "pop",     Onda::Cuadrada50, 0.30, 0.06, 0.3, 0.04, 0.8, 1.0, 0.03,
         {{0, 2, "G5"}, {2, 4, "D6"}}},
        {"mover",      0.06, "tic",     Onda::Cuadrada12, 0.25, 0.03, 0.0, 0.01, 1.0, 1.0, 0.03,
         {{0, 1, "A5"}}},
        {"confirmar",  0.14, "si",      Onda::Cuadrada25, 0.25, 0.04, 0.3, 0.02, 1.0, 1.0, 0.03,
         {{0, 1, "E6"}, {1, 2, "A6"}}},
        {"volver",     0.14, "no",      Onda::Cuadrada25, 0.25, 0.04, 0.3, 0.02, 1.0, 1.0, 0.03,
         {{0, 1, "A5"}, {1, 2, "E5"}}},
        {"marcar",     0.12, "marca",   Onda::Triangulo,  0.40, 0.05, 0.3, 0.02, 1.0, 1.0, 0.03,
         {{0, 1, "C6"}, {1, 2, "G6"}}},
    };
    // clang-format on
    return t;
}

// La receta del efecto de una voz `nombre`, de su fila de la tabla.
Receta deUnaVoz(std::string_view nombre) {
    const auto& t = efectosDeUnaVoz();
    // The comparison is between a const char* and a string_view, so it compares the text and not
    // the addresses.
    const auto it = std::find_if(t.begin(), t.end(), [&](const auto& e) { return e.nombre == nombre; });
    // The names come from literals in recetas(), so a misspelt one shows up as this exception
    // while the list of recipes is being built.
    if (it == t.end()) throw std::logic_error("sin fila en la tabla: " + std::string(nombre));
    const EfectoDeUnaVoz& e = *it;
    // The lambda keeps a reference to the row, not a copy. That holds because the table is static
    // and const: its rows neither move nor die while the recipes exist.
    return {e.nombre, e.segundos, [&e](Pieza& p) {
                auto& v = anadir(p, e.voz,
                                 cayendo(instrumento(e.onda, e.volumen, e.decaimiento, e.sostenido,
                                                     e.liberacion, e.legato),
                                         e.caida, e.caidaTau));
                for (const auto& n : e.notas) nota(v, n.paso, n.duracion, frecuenciaDe(n.nota));
            }};
}

// The order of this list is the order of nombresEfectos and of componerEfectos, so moving an entry
// moves its name and its sound together.
const std::vector<Receta>& recetas() {
    static const std::vector<Receta> r{
        {"golpe", 0.30, [](Pieza& p) { golpe(p, 1.0, 90, 3000); }},
        {"golpe-super", 0.45,
         [](Pieza& p) {
             golpe(p, 1.2, 70, 5000);
             // The echo enters at step 3, 0.1 s after the hit, and ends at step 7.
             auto& eco = anadir(p, "eco", instrumento(Onda::Ruido, 0.45, 0.12, 0, 0.02));
             nota(eco, 3, 4, 2500);
             auto& chispa = anadir(
                 p, "chispa", cayendo(instrumento(Onda::Cuadrada25, 0.25, 0.1, 0, 0.02), 2, 0.05));
             nota(chispa, 0, 3, frecuenciaDe("E6"));
         }},
        {"golpe-poco", 0.25,
         [](Pieza& p) {
             auto& ruido = anadir(p, "roce", instrumento(Onda::Ruido, 0.22, 0.06, 0, 0.01));
             nota(ruido, 0, 2, 1500);
             auto& cuerpo = anadir(
                 p, "cuerpo",
                 cayendo(instrumento(Onda::Triangulo, 0.5, 0.12, 0, 0.02), 2.0, 0.03));
             nota(cuerpo, 0, 4, 110);
         }},
        deUnaVoz("sin-efecto"),
        {"quemadura", 0.55,
         [](Pieza& p) {
             auto& fuego = anadir(p, "llama", instrumento(Onda::Ruido, 0.35, 0.05, 0.3, 0.03, 0.7));
             // Twelve one-step notes that cycle through 1500, 2400, 3300 and 4200 while the
             // intensity falls from 1 to 1 - 11/16 = 0.3125, so the last one is still audible.
             for (int i = 0; i < 12; ++i) nota(fuego, i, 1, 1500.0 + 900.0 * (i % 4), 1.0 - i / 16.0);
             auto& sube = anadir(p, "sube", instrumento(Onda::Cuadrada25, 0.2, 0.2, 0.5, 0.05));
             // Climbs in minor thirds, MIDI 55, 58, 61, 64, 67 and 70, two steps each, and so
             // covers the same 12 steps as the flame.
             for (int i = 0; i < 6; ++i) nota(sube, 2 * i, 2, frecuenciaMidi(55 + 3 * i));
         }},
        {"congelacion", 0.60,
         [](Pieza& p) {
             auto& cristal =
                 anadir(p, "cristal", instrumento(Onda::Triangulo, 0.45, 0.15, 0.2, 0.1, 0.8));
             const char* notas[] = {"B6", "G6", "E6", "B5", "G5", "E5"};
             for (int i = 0; i < 6; ++i) nota(cristal, 2 * i, 2, frecuenciaDe(notas[i]));
             auto& escarcha =
                 anadir(p, "escarcha", instrumento(Onda::RuidoMetalico, 0.12, 0.3, 0, 0.05));
             nota(escarcha, 0, 8, 9000);
         }},
        {"paralisis", 0.50,
         [](Pieza& p) {
             auto& zumbido = anadir(
                 p, "zumbido",
                 temblando(instrumento(Onda::Cuadrada50, 0.3, 0.3, 0.6, 0.05), 3.0, 28.0));
             nota(zumbido, 0, 12, frecuenciaDe("A3"));
             auto& chispa = anadir(p, "chispa", instrumento(Onda::Ruido, 0.2, 0.03, 0, 0.01));
             // Sparks at steps 0, 3, 6 and 9, inside the 12 steps of the hum.
             for (int i = 0; i < 12; i += 3) nota(chispa, i, 1, 7000);
         }},
        deUnaVoz("veneno"),
        {"suenio", 0.80,
         [](Pieza& p) {
             auto& nana = anadir(
                 p, "nana", temblando(instrumento(Onda::Triangulo, 0.5, 0.2, 0.6, 0.12, 0.9), 0.3,
                                      5.0));
             const char* notas[] = {"G5", "E5", "C5", "G4"};
             for (int i = 0; i < 4; ++i) nota(nana, 5 * i, 5, frecuenciaDe(notas[i]));
         }},
        {"fin-estado", 0.45,
         [](Pieza& p) {
             auto& campana =
                 anadir(p, "campana", instrumento(Onda::Triangulo, 0.45, 0.12, 0.4, 0.08, 0.9));
             const char* notas[] = {"C5", "E5", "G5", "C6"};
             for (int i = 0; i < 4; ++i) nota(campana, 2 * i, 2, frecuenciaDe(notas[i]));
         }},
        {"curacion", 0.70,
         [](Pieza& p) {
             auto& brillo = anadir(
                 p, "brillo",
                 temblando(instrumento(Onda::Cuadrada25, 0.25, 0.15, 0.5, 0.1, 0.9), 0.2, 7.0));
             const char* notas[] = {"C5", "E5", "G5", "C6", "E6"};
             // The last note is held for 6 steps, from 8 to 14, and outlasts the base, which ends
             // at 12.
             for (int i = 0; i < 5; ++i) nota(brillo, 2 * i, i == 4 ? 6 : 2, frecuenciaDe(notas[i]));
             auto& base = anadir(p, "base", instrumento(Onda::Triangulo, 0.35, 0.3, 0.5, 0.1));
             nota(base, 0, 12, frecuenciaDe("C4"));
         }},
        deUnaVoz("objeto"),
        {"desmayo", 0.90,
         [](Pieza& p) {
             auto& caida = anadir(
                 p, "caida",
                 cayendo(instrumento(Onda::Cuadrada50, 0.35, 0.5, 0.6, 0.15, 0.8), 5.0, 0.18));
             nota(caida, 0, 20, frecuenciaDe("C3"));
             // This local variable hides the function golpe within the lambda. Its note starts at
             // step 18, two steps before the fall ends, so the two overlap.
             auto& golpe = anadir(
                 p, "suelo",
                 cayendo(instrumento(Onda::Triangulo, 0.5, 0.15, 0, 0.02), 2.5, 0.03));
             nota(golpe, 18, 5, 70);
         }},
        {"subida-nivel", 1.10,
         [](Pieza& p) {
             auto& fanfarria = anadir(
                 p, "fanfarria", instrumento(Onda::Cuadrada50, 0.25, 0.08, 0.6, 0.08, 0.85));
             const char* notas[] = {"C5", "E5", "G5", "C6"};
             for (int i = 0; i < 4; ++i) nota(fanfarria, 2 * i, 2, frecuenciaDe(notas[i]));
             // The arpeggio takes steps 0 to 8; this note starts there and the final chord note at
             // 8 + 3 = 11, lasting until 27. The bass changes at the same steps.
             nota(fanfarria, 8, 3, frecuenciaDe("G5"));
             nota(fanfarria, 11, 16, frecuenciaDe("C6"));
             auto& bajo = anadir(p, "bajo", instrumento(Onda::Triangulo, 0.4, 0.1, 0.8, 0.1, 0.9));
             nota(bajo, 0, 8, frecuenciaDe("C3"));
             nota(bajo, 8, 3, frecuenciaDe("G3"));
             nota(bajo, 11, 16, frecuenciaDe("C3"));
         }},
        deUnaVoz("mover"),
        deUnaVoz("confirmar"),
        deUnaVoz("volver"),
        deUnaVoz("marcar"),
    };
    return r;
}

} // namespace

double sonoridadMaximaLufs(const std::vector<float>& muestras) {
    // Con silencio alrededor, medido como un bucle: los bloques que cruzan el final sólo ven
    // silencio al otro lado.
    const std::size_t bloque = frecuenciaMuestreo * 4 / 10;
    // A full block of silence on each side lets the window enter and leave the sound gradually,
    // and gives a sound shorter than 400 ms at least one whole window. At 44100 Hz the block is
    // 17640 samples.
    std::vector<float> x(muestras.size() + 2 * bloque, 0.0f);
    std::copy(muestras.begin(), muestras.end(), x.begin() + static_cast<long>(bloque));
    // Ponderación K por la medida de las pistas: la integrada de un único bloque es su
    // sonoridad, así que se mide cada ventana por separado.
    double maxima = -200.0;
    const std::size_t salto = frecuenciaMuestreo / 100;
    // With a sound of 0.06 s (2646 samples) x has 37926 samples, and the start runs from 0 to
    // 20286 in jumps of 441: 47 windows.
    for (std::size_t inicio = 0; inicio + bloque <= x.size(); inicio += salto) {
        std::vector<float> ventana(x.begin() + static_cast<long>(inicio),
                                   x.begin() + static_cast<long>(inicio + bloque));
        // Windows that hold nothing but padding are skipped. If all of them are silent, or the
        // input is empty, the result is the initial -200.
        if (pico(ventana) == 0) continue;
        maxima = std::max(maxima, sonoridadLufs(ventana));
    }
    return maxima;
}

std::vector<std::string> nombresEfectos() {
    std::vector<std::string> n;
    for (const Receta& r : recetas()) n.emplace_back(r.nombre);
    return n;
}

std::vector<EfectoIgualado> componerEfectos(const std::vector<PistaIgualada>& pistas) {
    // These starting values are also upper limits: without tracks the reference would be a peak of
    // 1.0 and 0 LUFS.
    double picoMusica = 1.0;
    double sonoridadMusica = 0.0;
    for (const auto& p : pistas) {
        picoMusica = std::min(picoMusica, pico(p.muestras));
        sonoridadMusica = std::min(sonoridadMusica, p.lufs);
    }
    std::vector<EfectoIgualado> efectos;
    for (const Receta& r : recetas()) {
        // The piece declares one compás, but notes may go beyond it, as in subida-nivel; the
        // length used is r.segundos.
        Pieza p{r.nombre, ppm, 1, {}};
        r.componer(p);
        auto m = sintetizarSuelta(p, r.segundos);
        const double picoPropio = pico(m);
        // Besides reporting a recipe without sound, this keeps the division by picoPropio below
        // from dividing by zero.
        if (picoPropio == 0) throw std::logic_error(std::string(r.nombre) + ": efecto mudo");
        // La ganancia que lo deja a la sonoridad de la música o a 1 dB bajo su pico, la menor.
        const double porPico = picoMusica * std::pow(10.0, -1.0 / 20.0) / picoPropio;
        // Decibels become a factor by dividing by 20. With music at -14 LUFS and peak 0.84, an
        // effect at -10 LUFS and peak 0.5 gets 0.63 by loudness and 1.50 by peak, so 0.63 is
        // applied.
        const double porSonoridad =
            std::pow(10.0, (sonoridadMusica - sonoridadMaximaLufs(m)) / 20.0);
        const double g = std::min(porPico, porSonoridad);
        for (float& v : m) v = static_cast<float>(v * g);
        // Peak and loudness are measured again on the scaled samples. m is copied rather than
        // moved because the later initialisers, evaluated from left to right, still read it.
        efectos.push_back({r.nombre, m, 20.0 * std::log10(pico(m)), sonoridadMaximaLufs(m)});
    }
    return efectos;
}

} // namespace musica
