#include "adaptadores/reproductorSdl.h"

#include "adaptadores/bibliotecaSdl.h"

#include <QLoggingCategory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace criaton {

namespace {
constexpr int frecuencia = 44100; // la de las pistas: así no hay remuestreo
constexpr int canales = 2;
// 93 ms por bloque: la música de fondo no necesita menos latencia, y con bloques grandes el hilo
// de audio despierta la mitad de veces.
constexpr int muestrasPorBloque = 4096;

// "dispositivo abierto", con QT_LOGGING_RULES="criaton.audio.dispositivo.debug=true": el
// origen de lo que graba SDL_AUDIODRIVER=disk.
Q_LOGGING_CATEGORY(registroDispositivo, "criaton.audio.dispositivo", QtWarningMsg)

std::runtime_error errorSdl(const std::string& que) {
    return std::runtime_error(que + ": " + funcionesSdl().GetError());
}
} // namespace

ReproductorSdl::ReproductorSdl(Ruta ruta, Suceso* antesDeSonar)
    : ruta_(std::move(ruta)), antesDeSonar_(antesDeSonar) {}

ReproductorSdl::~ReproductorSdl() {
    soltarEfectos();
    soltarMusica();
    if (!abierto_) return;
    const auto& sdl = funcionesSdl();
    sdl.CloseAudio();
    sdl.MixQuit();
    sdl.QuitSubSystem(SDL_INIT_AUDIO);
    sdl.Quit();
}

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
    const auto& sdl = funcionesSdl(); // sin las bibliotecas, cada pista falla enseguida
    if (sdl.InitSubSystem(SDL_INIT_AUDIO) != 0) {
        ultimoFallo_ = ahora;
        sdl.Quit();
        throw errorSdl("SDL_InitSubSystem");
    }
    sdl.MixInit(MIX_INIT_MP3);
    if (sdl.OpenAudio(frecuencia, MIX_DEFAULT_FORMAT, canales, muestrasPorBloque) != 0) {
        const auto e = errorSdl("Mix_OpenAudio");
        sdl.MixQuit();
        sdl.QuitSubSystem(SDL_INIT_AUDIO);
        sdl.Quit();
        ultimoFallo_ = ahora;
        throw e;
    }
    abierto_ = true;
    ultimoFallo_.reset();
    qCDebug(registroDispositivo, "dispositivo abierto");
}

void ReproductorSdl::soltarMusica() noexcept {
    if (!musica_) return;
    const auto& sdl = funcionesSdl(); // ya cargadas: hay una pista
    sdl.HaltMusic();
    sdl.FreeMusic(musica_);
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
    if (antesDeSonar_) co_await antesDeSonar_->esperar();
    abrirDispositivo();
    soltarMusica();
    const auto& sdl = funcionesSdl();
    sdl.VolumeMusic(volumenMezclador(volumen));
    Mix_Music* m = sdl.LoadMUS(ruta_(recurso).c_str());
    if (!m) throw errorSdl("Mix_LoadMUS " + recurso);
    if (sdl.PlayMusic(m, bucle_ ? -1 : 1) != 0) {
        const auto e = errorSdl("Mix_PlayMusic " + recurso);
        sdl.FreeMusic(m);
        throw e;
    }
    musica_ = m;
    co_return;
}

Tarea<void> ReproductorSdl::volumen(double volumen) {
    if (abierto_) funcionesSdl().VolumeMusic(volumenMezclador(volumen));
    co_return;
}

// --- Efectos ----------------------------------------------------------------------------------

void ReproductorSdl::cargarEfectos(const std::vector<std::string>& recursos) {
    abrirDispositivo();
    const auto& sdl = funcionesSdl();
    for (const auto& r : recursos) {
        if (efectos_.count(r)) continue;
        SDL_RWops* archivo = sdl.RWFromFile(ruta_(r).c_str(), "rb");
        Mix_Chunk* leido = archivo ? sdl.LoadWAV_RW(archivo, 1) : nullptr;
        if (!leido) throw errorSdl("Mix_LoadWAV " + r);
        // SDL deja el efecto convertido en la memoria de la conversión, el doble de lo que
        // ocupa: se copia a su medida y esa se suelta.
        Efecto e;
        e.muestras.assign(leido->abuf, leido->abuf + leido->alen);
        sdl.FreeChunk(leido);
        e.chunk = sdl.QuickLoad_RAW(e.muestras.data(), static_cast<Uint32>(e.muestras.size()));
        if (!e.chunk) throw errorSdl("Mix_QuickLoad_RAW " + r);
        efectos_.emplace(r, std::move(e));
    }
#if defined(__GLIBC__)
    // Lo que soltó la conversión vuelve al sistema en vez de quedar residente.
    malloc_trim(0);
#endif
}

void ReproductorSdl::sonarEfecto(const std::string& recurso, double volumen) noexcept {
    if (!abierto_) return;
    const auto it = efectos_.find(recurso);
    if (it == efectos_.end()) return;
    const auto& sdl = funcionesSdl(); // ya cargadas: hay efectos
    sdl.VolumeChunk(it->second.chunk, volumenMezclador(volumen));
    // Sin canal libre (ocho sonando a la vez) no suena: ninguno dura más de un segundo.
    sdl.PlayChannelTimed(-1, it->second.chunk, 0, -1);
}

void ReproductorSdl::soltarEfectos() noexcept {
    if (efectos_.empty()) return;
    const auto& sdl = funcionesSdl();
    sdl.HaltChannel(-1);
    for (auto& [r, e] : efectos_)
        sdl.FreeChunk(e.chunk); // no suelta las muestras: son del vector
    efectos_.clear();
}

} // namespace criaton
