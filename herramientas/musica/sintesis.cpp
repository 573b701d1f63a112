/*
 * Turns scores written as text into mono samples, then measures their loudness and saves them.
 * `escribir` places notes on a grid of steps, `muestrasPorPaso` converts steps to samples, and
 * `sonarNota` adds each note to one shared buffer of doubles. `sintetizar` wraps tails and filters
 * round the loop, while `sintetizarSuelta` cuts at the end and fades both edges. The measuring and
 * writing functions take the finished floats. Each note starts with its own phase and noise
 * register, so the same score repeats the same samples.
 */
#include "sintesis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace musica {

namespace {

constexpr double pi = 3.14159265358979323846;

// Corrección PolyBLEP: suaviza el salto de una onda cuadrada para que no se pliegue.
double polyBlep(double t, double dt) {
    // `t` is the distance past the jump in cycles and `dt` the advance per sample, so only the two
    // samples around the jump change. With `dt` 0.01, `t` 0.005 gives -0.25 and `t` 0.995 gives
    // 0.25: a rise from -1 to 1 passes through -0.75 and 0.75.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double ciclo(Onda o) {
    switch (o) {
    case Onda::Cuadrada12: return 0.125;
    case Onda::Cuadrada25: return 0.25;
    default: return 0.5;
    }
}

// The release fades from the level reached when the note is let go, not from `sostenido`, so a
// note shorter than its attack does not jump. With `ataque` 0.003 and `pulsada` 0.0015 it fades
// from 0.5. Phases of zero length are skipped before their division.
double envolvente(const Instrumento& ins, double t, double pulsada) {
    auto adsr = [&](double x) {
        if (x < ins.ataque) return x / ins.ataque;
        x -= ins.ataque;
        if (x < ins.decaimiento) return 1.0 - (1.0 - ins.sostenido) * (x / ins.decaimiento);
        return ins.sostenido;
    };
    if (t < pulsada) return adsr(t);
    const double r = t - pulsada;
    if (r >= ins.liberacion) return 0.0;
    return adsr(pulsada) * (1.0 - r / ins.liberacion);
}

// Registro de desplazamiento de 15 bits del ruido; el metálico toma la realimentación del
// bit 6, que repite un ciclo corto y suena a platillo.
struct Ruido {
    // Must not be zero: the feedback of an all-zero register is zero, and the noise would stay
    // stuck at one value.
    std::uint16_t registro = 1;
    bool metalico = false;
    void avanzar() {
        const int otro = metalico ? 6 : 1;
        // Both taps are read before the shift, and their XOR enters at bit 14. From 1, the normal
        // mode gives bit 1 and the register becomes 0x4000.
        const std::uint16_t bit = ((registro >> 0) ^ (registro >> otro)) & 1u;
        registro = static_cast<std::uint16_t>((registro >> 1) | (bit << 14));
    }
    double valor() const { return (registro & 1u) ? 1.0 : -1.0; }
};

// Adds to what is already in `bucle`, which is how voices mix. `bucle` must not be empty, because
// its size is the divisor of the wrap.
void sonarNota(std::vector<double>& bucle, long inicio, const Instrumento& ins, const Nota& n,
               long muestrasPorPaso, bool darVuelta = true) {
    const long total = static_cast<long>(bucle.size());
    const double pulsada =
        static_cast<double>(n.duracion * muestrasPorPaso) * ins.legato / frecuenciaMuestreo;
    // The release comes after the pressed part, so a note can outlast its written duration. At
    // 6300 samples per step, one step with `legato` 0.9 and a 0.3 s release lasts about 5670 +
    // 13230 = 18900 samples, three steps.
    const long largo = static_cast<long>(std::ceil((pulsada + ins.liberacion) * frecuenciaMuestreo));
    const double amplitud = ins.volumen * n.intensidad;
    double fase = 0.0;
    double faseVibrato = 0.0;
    Ruido ruido;
    ruido.metalico = ins.onda == Onda::RuidoMetalico;
    for (long i = 0; i < largo; ++i) {
        const double t = static_cast<double>(i) / frecuenciaMuestreo;
        const double env = envolvente(ins, t, pulsada);
        double f = n.frecuencia;
        // The factor starts at `caida` and decays towards 1: with `caida` 2 it is about 1.37 after
        // `caidaTau` seconds.
        if (ins.caida != 1.0) f *= 1.0 + (ins.caida - 1.0) * std::exp(-t / ins.caidaTau);
        if (ins.vibrato > 0 && t > ins.vibratoRetardo) {
            // This phase starts counting only after the delay, so the sine begins near zero and
            // the pitch does not jump when the vibrato enters.
            faseVibrato += ins.vibratoHz / frecuenciaMuestreo;
            f *= std::pow(2.0, ins.vibrato / 12.0 * std::sin(2 * pi * faseVibrato));
        }
        const double dt = f / frecuenciaMuestreo;
        double v = 0.0;
        switch (ins.onda) {
        case Onda::Cuadrada12:
        case Onda::Cuadrada25:
        case Onda::Cuadrada50: {
            const double d = ciclo(ins.onda);
            v = fase < d ? 1.0 : -1.0;
            // The wave rises at phase 0 and falls at `d`, so one correction is added and the other
            // subtracted. The second phase is shifted to put the fall at 0: with `d` 0.25, phase
            // 0.25 becomes 0.
            v += polyBlep(fase, dt);
            v -= polyBlep(std::fmod(fase + 1.0 - d, 1.0), dt);
            break;
        }
        case Onda::Triangulo:
            // Climbs from -1 at phase 0 to 1 at 0.5 and back. It has no jumps, so it needs no
            // PolyBLEP.
            v = fase < 0.5 ? 4.0 * fase - 1.0 : 3.0 - 4.0 * fase;
            break;
        case Onda::Ruido:
        case Onda::RuidoMetalico:
            v = ruido.valor();
            break;
        }
        fase += dt;
        if (ins.onda == Onda::Ruido || ins.onda == Onda::RuidoMetalico) {
            // Each whole cycle clocks the register once. A loop is needed because a frequency
            // above the sample rate completes several cycles in one sample: 88200 Hz clocks it
            // twice.
            while (fase >= 1.0) {
                fase -= 1.0;
                ruido.avanzar();
            }
        } else {
            fase -= std::floor(fase);
        }
        if (!darVuelta && inicio + i >= total) break;
        bucle[static_cast<std::size_t>((inicio + i) % total)] += amplitud * env * v;
    }
}

// Filtro de un polo aplicado a un bucle: una primera vuelta asienta su estado y la segunda
// da la salida, que así enlaza el final con el principio sin salto.
template <class Paso>
void filtrarEnBucle(std::vector<double>& x, Paso paso) {
    // The first pass discards its output and leaves `x` intact, so both passes read the same
    // input. `paso` is one object throughout, so anything it captured by value also carries over
    // from the last sample to the first.
    double estado = 0.0;
    for (double v : x) paso(v, estado);
    for (double& v : x) v = paso(v, estado);
}

// The coefficients are already divided by a0. `z1` and `z2` carry the past between calls, so each
// signal needs its own instance, fed in order; `z1` must be updated before `z2` is overwritten.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double operator()(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

} // namespace

long Pieza::muestrasPorPaso() const {
    const long numerador = 60L * frecuenciaMuestreo;
    const long denominador = static_cast<long>(pulsosPorMinuto) * 4;
    // Whole samples per step keep bars from drifting and make the loop length exact. 105 beats per
    // minute gives 2646000 / 420 = 6300; 110 leaves a remainder and is rejected.
    if (numerador % denominador != 0)
        throw std::invalid_argument(nombre + ": el tempo no da pasos de muestras enteras");
    return numerador / denominador;
}

int midiDe(const std::string& nota) {
    static const std::map<char, int> base{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                          {'G', 7}, {'A', 9}, {'B', 11}};
    if (nota.empty() || !base.count(nota[0])) throw std::invalid_argument("nota: " + nota);
    int semitono = base.at(nota[0]);
    std::size_t i = 1;
    for (; i < nota.size() && (nota[i] == '#' || nota[i] == 'b'); ++i)
        semitono += nota[i] == '#' ? 1 : -1;
    if (i >= nota.size()) throw std::invalid_argument("nota sin octava: " + nota);
    const int octava = std::stoi(nota.substr(i));
    // A4 gives 12 * 5 + 9 = 69, the reference in `frecuenciaMidi`. Accidentals are added without
    // wrapping, so Cb4 is 59, the same as B3.
    return 12 * (octava + 1) + semitono;
}

double frecuenciaMidi(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }
double frecuenciaDe(const std::string& nota) { return frecuenciaMidi(midiDe(nota)); }

long escribir(Voz& voz, long paso, const std::string& fichas, double intensidad) {
    std::string separadas;
    // Padding the bar lines lets them touch a note in the text and still be read as separate
    // tokens.
    for (char c : fichas) separadas += c == '|' ? std::string(" | ") : std::string(1, c);
    std::istringstream entrada(separadas);
    std::string ficha;
    int duracion = 4;
    const long origen = paso;
    while (entrada >> ficha) {
        if (ficha == "|") {
            // Bars count from where this call began, not from the start of the piece. "C4/8 E4/4
            // |" stands at 12 and throws; the notes read before it stay in the voice.
            if ((paso - origen) % pasosPorCompas != 0)
                throw std::invalid_argument(voz.nombre + ": compás descuadrado en el paso " +
                                            std::to_string(paso));
            continue;
        }
        std::string altura = ficha;
        if (const auto barra = ficha.find('/'); barra != std::string::npos) {
            altura = ficha.substr(0, barra);
            duracion = std::stoi(ficha.substr(barra + 1));
        }
        // A rest adds no note but still advances `paso`, and a length written on it, as in "./8",
        // also carries over to the tokens that follow.
        if (altura != ".")
            voz.notas.push_back(Nota{paso, duracion, frecuenciaDe(altura), intensidad});
        paso += duracion;
    }
    return paso;
}

std::vector<Acorde> acordes(const std::string& cifrado, long pasoInicial) {
    static const std::map<char, int> base{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                          {'G', 7}, {'A', 9}, {'B', 11}};
    std::vector<Acorde> lista;
    std::istringstream compases(cifrado);
    std::string compas;
    long paso = pasoInicial;
    while (std::getline(compases, compas, '|')) {
        std::istringstream nombres(compas);
        std::vector<std::string> deEste;
        for (std::string n; nombres >> n;) deEste.push_back(n);
        // An empty stretch between bar lines takes no time, so a leading "|" does not delay the
        // chords.
        if (deEste.empty()) continue;
        const int dur = pasosPorCompas / static_cast<int>(deEste.size());
        for (const std::string& n : deEste) {
            int raiz = base.at(n[0]);
            std::size_t i = 1;
            if (i < n.size() && (n[i] == '#' || n[i] == 'b')) raiz += n[i++] == '#' ? 1 : -1;
            const std::string tipo = n.substr(i);
            std::vector<int> tonos;
            if (tipo.empty()) tonos = {0, 4, 7};
            else if (tipo == "m") tonos = {0, 3, 7};
            else if (tipo == "7") tonos = {0, 4, 7, 10};
            else if (tipo == "dim") tonos = {0, 3, 6};
            else throw std::invalid_argument("acorde: " + n);
            // Adding 12 before the modulo keeps the root in 0 … 11: Cb is -1 and becomes 11, while
            // B# is 12 and becomes 0.
            lista.push_back(Acorde{paso, dur, (raiz + 12) % 12, tonos});
            paso += dur;
        }
    }
    return lista;
}

std::vector<float> sintetizar(const Pieza& pieza) {
    const long porPaso = pieza.muestrasPorPaso();
    std::vector<double> bucle(static_cast<std::size_t>(pieza.muestras()), 0.0);
    for (const Voz& voz : pieza.voces)
        for (const Nota& n : voz.notas) {
            // Only the start must lie inside the piece; a note may run past the end because
            // `sonarNota` wraps it.
            if (n.paso < 0 || n.paso >= pieza.pasos())
                throw std::invalid_argument(pieza.nombre + "/" + voz.nombre +
                                            ": nota fuera de la pieza");
            sonarNota(bucle, n.paso * porPaso, voz.instrumento, n, porPaso);
        }

    // Salida como la de una consola: sin continua (paso alto a 30 Hz) y sin el brillo más
    // agrio (paso bajo de un polo a 12 kHz).
    const double aAlto = std::exp(-2 * pi * 30.0 / frecuenciaMuestreo);
    // `previo` holds the last input and must survive between the two passes, hence the mutable
    // capture. A constant input decays to zero here.
    filtrarEnBucle(bucle, [&, previo = 0.0](double x, double& y) mutable {
        y = aAlto * (y + x - previo);
        previo = x;
        return y;
    });
    const double aBajo = std::exp(-2 * pi * 12000.0 / frecuenciaMuestreo);
    filtrarEnBucle(bucle, [&](double x, double& y) {
        y = (1 - aBajo) * x + aBajo * y;
        return y;
    });

    return std::vector<float>(bucle.begin(), bucle.end());
}

std::vector<float> sintetizarSuelta(const Pieza& pieza, double segundos) {
    const long porPaso = pieza.muestrasPorPaso();
    std::vector<double> x(static_cast<std::size_t>(std::lround(segundos * frecuenciaMuestreo)), 0.0);
    for (const Voz& voz : pieza.voces)
        for (const Nota& n : voz.notas) {
            // Checked in samples against `segundos`; `compases` plays no part in the length of a
            // loose sound.
            if (n.paso < 0 || n.paso * porPaso >= static_cast<long>(x.size()))
                throw std::invalid_argument(pieza.nombre + "/" + voz.nombre +
                                            ": nota fuera del efecto");
            sonarNota(x, n.paso * porPaso, voz.instrumento, n, porPaso, false);
        }
    // La misma salida que las pistas, desde el silencio: sin continua y sin el brillo agrio.
    const double aAlto = std::exp(-2 * pi * 30.0 / frecuenciaMuestreo);
    const double aBajo = std::exp(-2 * pi * 12000.0 / frecuenciaMuestreo);
    double previo = 0, alto = 0, bajo = 0;
    for (double& v : x) {
        // `previo` must still hold the preceding input here, so it is updated afterwards. The
        // state starts at zero and makes a single pass, since nothing comes before the sound.
        alto = aAlto * (alto + v - previo);
        previo = v;
        bajo = (1 - aBajo) * alto + aBajo * bajo;
        v = bajo;
    }
    // Entrada de 3 ms y salida de 20 ms en coseno: ni el primer ni el último instante chasca.
    const std::size_t entrada = frecuenciaMuestreo * 3 / 1000;
    const std::size_t salida = frecuenciaMuestreo * 20 / 1000;
    const std::size_t n = x.size();
    // 132 samples at 44100 Hz: the gain is 0 at the first, 0.5 at sample 66 and then reaches 1.
    // The exit ramp does the same over 882 samples counted from the end. In a very short sound the
    // ramps overlap and multiply.
    for (std::size_t i = 0; i < entrada && i < n; ++i)
        x[i] *= 0.5 - 0.5 * std::cos(pi * static_cast<double>(i) / entrada);
    for (std::size_t i = 0; i < salida && i < n; ++i)
        x[n - 1 - i] *= 0.5 - 0.5 * std::cos(pi * static_cast<double>(i) / salida);
    return std::vector<float>(x.begin(), x.end());
}

double pico(const std::vector<float>& muestras) {
    double p = 0;
    for (float v : muestras) p = std::max(p, std::abs(static_cast<double>(v)));
    return p;
}

double sonoridadLufs(const std::vector<float>& muestras) {
    const double fs = frecuenciaMuestreo;
    // Ponderación K: estante alto y paso alto, con los parámetros analógicos de la norma.
    Biquad estante{}, pasoAlto{};
    {
        const double f0 = 1681.974450955533, g = 3.999843853973347, q = 0.7071752369554196;
        // The tangent compensates the frequency warping of the bilinear transform, so the filter's
        // corner falls on `f0`.
        const double k = std::tan(pi * f0 / fs);
        const double vh = std::pow(10.0, g / 20.0);
        const double vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1.0 + k / q + k * k;
        estante = {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
                   (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                   (1.0 - k / q + k * k) / a0};
    }
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan(pi * f0 / fs);
        const double a0 = 1.0 + k / q + k * k;
        pasoAlto = {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    }
    const std::size_t n = muestras.size();
    std::vector<double> cuadrados(n);
    // Dos vueltas: la primera asienta los filtros, como en la síntesis.
    for (int vuelta = 0; vuelta < 2; ++vuelta)
        for (std::size_t i = 0; i < n; ++i) {
            const double y = pasoAlto(estante(muestras[i]));
            cuadrados[i] = y * y;
        }

    // Bloques de 400 ms cada 100 ms, dando la vuelta al final del bucle.
    const std::size_t bloque = static_cast<std::size_t>(0.4 * fs);
    const std::size_t salto = static_cast<std::size_t>(0.1 * fs);
    // Running sums turn each block's energy into a subtraction, although consecutive blocks share
    // three quarters of their samples.
    std::vector<double> suma(n + 1, 0.0);
    for (std::size_t i = 0; i < n; ++i) suma[i + 1] = suma[i] + cuadrados[i];
    auto media = [&](std::size_t desde) {
        const std::size_t hasta = desde + bloque;
        // A block that passes the end adds the missing part from the start. With `n` 20000 and
        // `desde` 13230, it takes 6770 samples from the end and 10870 from the start. It can wrap
        // only once, so the buffer needs at least one block, 17640 samples.
        double s = hasta <= n ? suma[hasta] - suma[desde]
                              : (suma[n] - suma[desde]) + suma[hasta - n];
        return s / static_cast<double>(bloque);
    };
    std::vector<double> bloques;
    for (std::size_t i = 0; i < n; i += salto) bloques.push_back(media(i));
    auto lufs = [](double ms) { return -0.691 + 10.0 * std::log10(ms); };
    // Averages energies, not decibels, over the blocks above the threshold. Silent blocks are
    // dropped before the logarithm.
    auto promedio = [&](double umbral) {
        double s = 0;
        int c = 0;
        for (double b : bloques)
            if (b > 0 && lufs(b) > umbral) {
                s += b;
                ++c;
            }
        return c ? s / c : 0.0;
    };
    // Two gates: the first drops blocks at or below -70, the second those 10 or more below the
    // resulting mean. With half the blocks at -20 and half at -50 the first mean is about -23, so
    // the -50 ones fall out and the result is -20. Silence gives minus infinity.
    const double relativo = lufs(promedio(-70.0)) - 10.0;
    return lufs(promedio(std::max(-70.0, relativo)));
}

void escribirWav(const std::string& ruta, const std::vector<float>& muestras) {
    std::ofstream f(ruta, std::ios::binary);
    if (!f) throw std::runtime_error("no se puede escribir " + ruta);
    // Bytes go out from lowest to highest by shifting, as WAV requires, whatever the machine's
    // byte order.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](std::uint16_t v) {
        f.put(static_cast<char>(v & 0xFF));
        f.put(static_cast<char>(v >> 8));
    };
    const auto datos = static_cast<std::uint32_t>(muestras.size() * 2);
    f.write("RIFF", 4);
    // The size excludes the first 8 bytes: 36 is the rest of the header. Three samples give 6 data
    // bytes and a value of 42.
    u32(36 + datos);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(frecuenciaMuestreo);
    u32(frecuenciaMuestreo * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(datos);
    for (float v : muestras) {
        // Clamping comes before the narrowing: 1.2 would give 39320, which does not fit in 16
        // signed bits and would turn negative. Both extremes map to the same magnitude, 32767.
        const double x = std::clamp(static_cast<double>(v), -1.0, 1.0) * 32767.0;
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(x))));
    }
    if (!f) throw std::runtime_error("fallo al escribir " + ruta);
}

} // namespace musica
