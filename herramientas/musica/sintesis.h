#pragma once
// Sintetizador de chiptune del juego: voces cuadrada, triángulo y ruido con envolventes, un
// secuenciador por pasos de semicorchea y la medida de sonoridad con la que se igualan las
// pistas. Todo determinista: la misma partitura da siempre las mismas muestras.

#include <cstdint>
#include <string>
#include <vector>

namespace musica {

constexpr int frecuenciaMuestreo = 44100;
constexpr int pasosPorCompas = 16; // semicorcheas en 4/4
constexpr int muestrasPorTrama = 1152; // trama de MP3 (capa III, 44,1 kHz)

enum class Onda { Cuadrada12, Cuadrada25, Cuadrada50, Triangulo, Ruido, RuidoMetalico };

struct Instrumento {
    Onda onda = Onda::Cuadrada50;
    double volumen = 0.3;
    // Envolvente ADSR: tiempos en segundos, sostenido en 0 … 1.
    double ataque = 0.003;
    double decaimiento = 0.1;
    double sostenido = 0.7;
    double liberacion = 0.05;
    // Fracción de la duración escrita que la nota está pulsada.
    double legato = 0.9;
    // Vibrato: profundidad en semitonos, ritmo en Hz y retardo en segundos.
    double vibrato = 0.0;
    double vibratoHz = 5.5;
    double vibratoRetardo = 0.2;
    // Caída de tono (bombo): empieza en `caida` veces la frecuencia y baja con `caidaTau`.
    double caida = 1.0;
    double caidaTau = 0.03;
};

struct Nota {
    long paso = 0;     // inicio, en pasos desde el principio de la pieza
    int duracion = 1;  // en pasos
    double frecuencia = 0; // Hz (en el ruido, ritmo del registro de desplazamiento)
    double intensidad = 1.0;
};

struct Voz {
    std::string nombre;
    Instrumento instrumento;
    std::vector<Nota> notas;
};

struct Pieza {
    std::string nombre;   // "Menu", "Batalla", "Final"
    int pulsosPorMinuto = 120;
    int compases = 16;
    std::vector<Voz> voces;

    long muestrasPorPaso() const;
    long pasos() const { return static_cast<long>(compases) * pasosPorCompas; }
    long muestras() const { return pasos() * muestrasPorPaso(); }
    double segundos() const { return static_cast<double>(muestras()) / frecuenciaMuestreo; }
};

// Frecuencia de un nombre de nota: "C4", "F#5", "Bb3" (La4 = 440 Hz).
double frecuenciaDe(const std::string& nota);
int midiDe(const std::string& nota);
double frecuenciaMidi(int midi);

// Añade a la voz una melodía escrita como fichas separadas por espacios, desde `paso`:
// "C5/4" nota de 4 pasos, "." silencio, sin "/n" repite la duración anterior, "|" marca un
// compás y comprueba que cae en su sitio. Devuelve el paso en que acaba.
long escribir(Voz& voz, long paso, const std::string& fichas, double intensidad = 1.0);

// Acordes por compás, "C | Am | F G | G7": uno o dos por compás (cada uno dura lo que le
// toca). Los cifrados admitidos: mayor, "m", "7", "dim".
struct Acorde {
    long paso;
    int duracion;
    int raiz;               // clase de altura 0 … 11 (Do = 0)
    std::vector<int> tonos; // intervalos desde la raíz
};
std::vector<Acorde> acordes(const std::string& cifrado, long pasoInicial = 0);

// Convierte la pieza en muestras mono en −1 … 1. La pieza es un bucle: las colas de las notas
// que pasan del final siguen por el principio, y los filtros de salida se asientan dando la
// vuelta, de modo que la última muestra enlaza con la primera.
std::vector<float> sintetizar(const Pieza& pieza);

// Convierte la pieza en un sonido suelto de `segundos` (un efecto): sin dar la vuelta, lo que
// pasa del final se corta, y empieza y acaba en silencio con una rampa corta.
std::vector<float> sintetizarSuelta(const Pieza& pieza, double segundos);

// Sonoridad integrada (LUFS, ponderación K y umbrales de la norma de radiodifusión) de un
// bucle mono: los bloques de medida dan la vuelta al final.
double sonoridadLufs(const std::vector<float>& muestras);
double pico(const std::vector<float>& muestras);

// Escribe un WAV PCM de 16 bits mono.
void escribirWav(const std::string& ruta, const std::vector<float>& muestras);

// Las tres piezas del juego.
Pieza piezaMenu();
Pieza piezaBatalla();
Pieza piezaFinal();

} // namespace musica
