#include "adaptadores/reproductorSdl.h"

#include "adaptadores/bibliotecaSdl.h"

#include <QLoggingCategory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <new>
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

namespace {

// Las muestras de un WAV mono de 16 bits a 44,1 kHz (los del juego); nada si es de otra clase
// o no se deja leer.
std::optional<std::vector<std::int16_t>> leerWavMono16(const std::string& ruta) {
    if constexpr (std::endian::native != std::endian::little) return std::nullopt;
    std::ifstream f(ruta, std::ios::binary);
    char cabecera[12];
    if (!f.read(cabecera, sizeof cabecera) || std::memcmp(cabecera, "RIFF", 4) != 0 ||
        std::memcmp(cabecera + 8, "WAVE", 4) != 0)
        return std::nullopt;
    auto entero = [](const unsigned char* p, int bytes) {
        std::uint32_t v = 0;
        for (int i = bytes - 1; i >= 0; --i)
            v = (v << 8) | p[i];
        return v;
    };
    bool formatoBueno = false;
    for (;;) {
        unsigned char trozo[8];
        if (!f.read(reinterpret_cast<char*>(trozo), sizeof trozo)) return std::nullopt;
        const std::uint32_t largo = entero(trozo + 4, 4);
        if (std::memcmp(trozo, "fmt ", 4) == 0) {
            if (largo < 16 || largo > 64) return std::nullopt;
            unsigned char fmt[64];
            if (!f.read(reinterpret_cast<char*>(fmt), largo + (largo & 1))) return std::nullopt;
            formatoBueno = entero(fmt, 2) == 1 && entero(fmt + 2, 2) == 1 &&
                           entero(fmt + 4, 4) == static_cast<std::uint32_t>(frecuencia) &&
                           entero(fmt + 14, 2) == 16;
        } else if (std::memcmp(trozo, "data", 4) == 0) {
            if (!formatoBueno || largo % 2 != 0 || largo > 16u * 1024 * 1024) return std::nullopt;
            std::vector<std::int16_t> muestras(largo / 2);
            if (!f.read(reinterpret_cast<char*>(muestras.data()), largo)) return std::nullopt;
            return muestras;
        } else if (!f.seekg(largo + (largo & 1), std::ios::cur)) {
            return std::nullopt;
        }
    }
}

} // namespace

void ReproductorSdl::cargarEfectos(const std::vector<std::string>& recursos) {
    abrirDispositivo();
    const auto& sdl = funcionesSdl();
    int hz = 0, nCanales = 0;
    Uint16 formato = 0;
    dispositivoEstereo16_ = sdl.QuerySpec(&hz, &formato, &nCanales) != 0 && hz == frecuencia &&
                            formato == AUDIO_S16SYS && nCanales == 2;
    for (const auto& r : recursos) {
        if (efectos_.count(r)) continue;
        Efecto e;
        if (dispositivoEstereo16_) {
            if (auto mono = leerWavMono16(ruta_(r))) {
                e.mono = std::move(*mono);
                efectos_.emplace(r, std::move(e));
                continue;
            }
        }
        SDL_RWops* archivo = sdl.RWFromFile(ruta_(r).c_str(), "rb");
        Mix_Chunk* leido = archivo ? sdl.LoadWAV_RW(archivo, 1) : nullptr;
        if (!leido) throw errorSdl("Mix_LoadWAV " + r);
        // SDL deja el efecto convertido en la memoria de la conversión, el doble de lo que
        // ocupa: se copia a su medida y esa se suelta.
        e.convertido.assign(leido->abuf, leido->abuf + leido->alen);
        sdl.FreeChunk(leido);
        e.chunk = sdl.QuickLoad_RAW(e.convertido.data(), static_cast<Uint32>(e.convertido.size()));
        if (!e.chunk) throw errorSdl("Mix_QuickLoad_RAW " + r);
        efectos_.emplace(r, std::move(e));
    }
#if defined(__GLIBC__)
    // Lo que soltó la conversión vuelve al sistema en vez de quedar residente.
    malloc_trim(0);
#endif
}

std::size_t ReproductorSdl::bytesEfectos() const noexcept {
    std::size_t n = 0;
    for (const auto& [r, e] : efectos_)
        n += e.mono.size() * sizeof(std::int16_t) + e.convertido.size();
    return n;
}

void ReproductorSdl::recogerSonados() noexcept {
    if (sonando_.empty()) return;
    const auto& sdl = funcionesSdl(); // ya cargadas: hubo efectos
    std::erase_if(sonando_, [&](Sonando& s) {
        // Acabado, o su canal ya suena otra cosa: el mezclador no vuelve a leerlo.
        if (sdl.Playing(s.canal) && sdl.GetChunk(s.canal) == s.chunk) return false;
        sdl.FreeChunk(s.chunk);
        return true;
    });
}

void ReproductorSdl::sonarEfecto(const std::string& recurso, double volumen) noexcept {
    if (!abierto_) return;
    const auto it = efectos_.find(recurso);
    if (it == efectos_.end()) return;
    const auto& sdl = funcionesSdl(); // ya cargadas: hay efectos
    recogerSonados();
    const Efecto& e = it->second;
    // Sin canal libre (ocho sonando a la vez) no suena: ninguno dura más de un segundo.
    if (e.chunk) {
        sdl.VolumeChunk(e.chunk, volumenMezclador(volumen));
        sdl.PlayChannelTimed(-1, e.chunk, 0, -1);
        return;
    }
    Sonando s;
    try {
        s.estereo.resize(e.mono.size() * 2);
    } catch (const std::bad_alloc&) {
        return;
    }
    for (std::size_t i = 0; i < e.mono.size(); ++i)
        s.estereo[2 * i] = s.estereo[2 * i + 1] = e.mono[i];
    s.chunk = sdl.QuickLoad_RAW(reinterpret_cast<Uint8*>(s.estereo.data()),
                                static_cast<Uint32>(s.estereo.size() * sizeof(std::int16_t)));
    if (!s.chunk) return;
    sdl.VolumeChunk(s.chunk, volumenMezclador(volumen));
    s.canal = sdl.PlayChannelTimed(-1, s.chunk, 0, -1);
    if (s.canal < 0) {
        sdl.FreeChunk(s.chunk);
        return;
    }
    try {
        sonando_.push_back(std::move(s));
    } catch (const std::bad_alloc&) {
        // Sin sitio para apuntarlo: que no suene antes que soltar lo que el mezclador lee.
        sdl.HaltChannel(s.canal);
        sdl.FreeChunk(s.chunk);
    }
}

void ReproductorSdl::soltarEfectos() noexcept {
    if (efectos_.empty() && sonando_.empty()) return;
    const auto& sdl = funcionesSdl();
    sdl.HaltChannel(-1);
    for (auto& s : sonando_)
        sdl.FreeChunk(s.chunk); // no suelta las muestras: son del vector
    sonando_.clear();
    for (auto& [r, e] : efectos_)
        if (e.chunk) sdl.FreeChunk(e.chunk);
    efectos_.clear();
}

} // namespace criaton
