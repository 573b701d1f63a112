#pragma once
// Reproductor de música real sobre SDL2_mixer (MP3 con libmpg123). Las bibliotecas se cargan y
// el dispositivo de audio se abre con la primera pista, nunca al arrancar; sin ellas o sin
// dispositivo, cada pista falla enseguida (la música avisa y el juego sigue mudo). Al
// destruirse cierra SDL por completo.

#include "plataforma/reproductorAudio.h"
#include "plataforma/suceso.h"

#include <chrono>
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
    // Cada efecto, ya en el formato del dispositivo, en su memoria justa.
    struct Efecto {
        std::vector<unsigned char> muestras;
        Mix_Chunk* chunk = nullptr; // apunta a `muestras`
    };
    std::map<std::string, Efecto, std::less<>> efectos_;
    std::optional<std::chrono::steady_clock::time_point> ultimoFallo_;
};

} // namespace criaton
