#pragma once
// Reproductor de música real sobre SDL2_mixer (MP3 con libmpg123). Las bibliotecas se cargan y
// el dispositivo de audio se abre con la primera pista, nunca al arrancar; sin ellas o sin
// dispositivo, cada pista falla enseguida (la música avisa y el juego sigue mudo). Al
// destruirse cierra SDL por completo.

#include "plataforma/reproductorAudio.h"
#include "plataforma/suceso.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct _Mix_Music;
struct Mix_Chunk;

namespace criaton {

class ReproductorSdl final : public ReproductorAudio {
  public:
    // De recurso ("Musica/Menu.mp3") a ruta en disco.
    using Ruta = std::function<std::string(const std::string& recurso)>;

    // Con `antesDeSonar`, la primera pista espera a que ocurra (el juego: a su primer
    // fotograma, que así no paga la carga de SDL ni la apertura del dispositivo).
    explicit ReproductorSdl(Ruta ruta, Suceso* antesDeSonar = nullptr);
    ~ReproductorSdl() override;
    ReproductorSdl(const ReproductorSdl&) = delete;
    ReproductorSdl& operator=(const ReproductorSdl&) = delete;

    Tarea<void> stop() override;
    Tarea<void> setReleaseModeLoop() override;
    Tarea<void> play(std::string recurso, double volumen) override;
    // Con el dispositivo cerrado no carga nada: la próxima pista trae su volumen.
    Tarea<void> volumen(double volumen) override;

    bool dispositivoAbierto() const noexcept { return abierto_; }

    // Efectos de sonido en los canales de mezcla, sobre el mismo dispositivo que la música.
    // `cargarEfectos` abre el dispositivo (si hace falta) y carga los archivos; sin dispositivo
    // o sin SDL, lanza y no queda nada cargado. `sonarEfecto` suena ya uno cargado; uno que no
    // lo está no suena. Nunca lanza.
    void cargarEfectos(const std::vector<std::string>& recursos);
    void sonarEfecto(const std::string& recurso, double volumen) noexcept;
    std::size_t efectosCargados() const noexcept { return efectos_.size(); }
    // Bytes de muestras que guardan los efectos cargados (sin las copias que suenan).
    std::size_t bytesEfectos() const noexcept;
    // Copias en estéreo aún sin soltar: las de los efectos que suenan (y, hasta el próximo
    // efecto, las de los que acabaron).
    std::size_t copiasSonando() const noexcept { return sonando_.size(); }

    // Volumen 0 … 1 en la escala del mezclador (0 … 128): 0,1 da 13.
    static int volumenMezclador(double volumen) noexcept;

    // Tras un intento fallido de abrir el dispositivo, las pistas pedidas durante este
    // tiempo fallan sin volver a intentarlo.
    static constexpr std::chrono::milliseconds esperaReintento{3000};

  private:
    void abrirDispositivo();
    void soltarMusica() noexcept;
    void soltarEfectos() noexcept;

    Ruta ruta_;
    Suceso* antesDeSonar_;
    bool abierto_ = false;
    bool bucle_ = false;
    _Mix_Music* musica_ = nullptr;
    // Suelta las copias en estéreo de los efectos que ya acabaron.
    void recogerSonados() noexcept;

    // Cada efecto en mono de 16 bits, como su archivo: la mitad que en el formato del
    // dispositivo (estéreo). Al sonar se hace su copia en estéreo, que se suelta cuando acaba.
    // Si el archivo o el dispositivo no son de 16 bits a 44,1 kHz, queda ya convertido por SDL,
    // en su memoria justa.
    struct Efecto {
        std::vector<std::int16_t> mono;
        std::vector<unsigned char> convertido;
        Mix_Chunk* chunk = nullptr; // sobre `convertido`, si lo hay
    };
    std::map<std::string, Efecto, std::less<>> efectos_;
    // Las copias en estéreo que suenan (o sonaron) en cada canal.
    struct Sonando {
        int canal = -1;
        Mix_Chunk* chunk = nullptr;
        std::vector<std::int16_t> estereo;
    };
    std::vector<Sonando> sonando_;
    bool dispositivoEstereo16_ = false;
    std::optional<std::chrono::steady_clock::time_point> ultimoFallo_;
};

} // namespace criaton
