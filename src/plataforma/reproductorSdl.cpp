/*
 * Plays one music track at a time through SDL_mixer. The audio device is opened by the first play
 * that succeeds in doing so and stays open until destruction. Loop mode is only a flag, read when
 * a track starts.
 */
#include "plataforma/reproductorSdl.h"

#include "modelo/musica.h"
#include "plataforma/recursosQt.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace criaton {

namespace {
constexpr int frecuencia = 44100; // la de las pistas: así no hay remuestreo
constexpr int canales = 2;
constexpr int muestrasPorBloque = 2048;

std::runtime_error errorSdl(const std::string& que) {
    return std::runtime_error(que + ": " + SDL_GetError());
}
} // namespace

ReproductorSdl::ReproductorSdl(Ruta ruta) : ruta_(std::move(ruta)) {}

// The track is freed before the mixer closes, and the rest is shut down in reverse order of
// opening.
ReproductorSdl::~ReproductorSdl() {
    soltarMusica();
    if (!abierto_) return;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_Quit();
}

// MIX_MAX_VOLUME is 128, so 0.5 gives 64, and anything above 1.0 gives 128.
int ReproductorSdl::volumenMezclador(double volumen) noexcept {
    return static_cast<int>(std::lround(std::clamp(volumen, 0.0, 1.0) * MIX_MAX_VOLUME));
}

// Un intento por petición, y ninguno si el último falló hace poco: sin tarjeta de sonido
// el juego no se frena.
void ReproductorSdl::abrirDispositivo() {
    if (abierto_) return;
    const auto ahora = std::chrono::steady_clock::now();
    if (ultimoFallo_ && ahora - *ultimoFallo_ < esperaReintento)
        throw std::runtime_error("sin dispositivo de audio");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        ultimoFallo_ = ahora;
        SDL_Quit();
        throw errorSdl("SDL_InitSubSystem");
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(frecuencia, MIX_DEFAULT_FORMAT, canales, muestrasPorBloque) != 0) {
        // The error is built before the cleanup, whose own SDL calls could replace the message.
        const auto e = errorSdl("Mix_OpenAudio");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_Quit();
        ultimoFallo_ = ahora;
        throw e;
    }
    abierto_ = true;
    ultimoFallo_.reset();
}

// Does nothing without a track, so stopping twice is harmless.
void ReproductorSdl::soltarMusica() noexcept {
    if (!musica_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(musica_);
    musica_ = nullptr;
}

Tarea<void> ReproductorSdl::stop() {
    soltarMusica();
    co_return;
}

Tarea<void> ReproductorSdl::setReleaseModeLoop() {
    bucle_ = true;
    co_return;
}

// Volumen, fuente y a sonar, en ese orden.
Tarea<void> ReproductorSdl::play(std::string recurso, double volumen) {
    // Opening goes first: if it throws, the volume and the current track are left untouched.
    abrirDispositivo();
    soltarMusica();
    Mix_VolumeMusic(volumenMezclador(volumen));
    Mix_Music* m = Mix_LoadMUS(ruta_(recurso).c_str());
    if (!m) throw errorSdl("Mix_LoadMUS " + recurso);
    // -1 repeats without end; 1 plays the track once.
    if (Mix_PlayMusic(m, bucle_ ? -1 : 1) != 0) {
        const auto e = errorSdl("Mix_PlayMusic " + recurso);
        Mix_FreeMusic(m);
        throw e;
    }
    // Stored only once it is playing, so after a failure there is no track left to free.
    musica_ = m;
    co_return;
}

void instalarReproductorSdl() {
    Musica::fijarFabrica([] {
        return std::make_unique<ReproductorSdl>([](const std::string& recurso) {
            return rutaRecurso("assets/" + recurso).toStdString();
        });
    });
}

} // namespace criaton
