/*
 * Finds SDL2 and SDL2_mixer at run time and fills two tables of function pointers by symbol name:
 * one for sound, which needs both libraries, and one for game controllers, which needs SDL2 alone.
 * Each loader turns an exception into text kept beside its table, and a function-local static
 * holds the outcome, so success or failure is settled on first use and then reused. A failed sound
 * load reaches the caller as an exception, a failed controller load as a null pointer plus a
 * reason. Both paths set the no-signal-handlers hint before SDL is initialised: sound while
 * loading, controllers on each start.
 */
#include "adaptadores/bibliotecaSdl.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <QLoggingCategory>

#include <cstdarg>
#include <cstdio>

#include <initializer_list>
#include <stdexcept>
#include <string>

namespace criaton {

namespace {

// Las bibliotecas se quedan cargadas hasta el final del proceso.
#ifdef _WIN32
using Biblioteca = HMODULE;

Biblioteca abrir(std::initializer_list<const char*> nombres) {
    // Names are tried in order and the first that loads wins; a name belonging to another platform
    // simply fails and the loop moves on.
    for (const char* n : nombres)
        if (HMODULE m = LoadLibraryA(n)) return m;
    throw std::runtime_error(std::string("no se pudo cargar ") + *nombres.begin());
}

void* simbolo(Biblioteca b, const char* nombre) {
    return reinterpret_cast<void*>(GetProcAddress(b, nombre));
}
#else
using Biblioteca = void*;

Biblioteca abrir(std::initializer_list<const char*> nombres) {
    std::string error;
    for (const char* n : nombres) {
        // RTLD_NOW makes an unresolved dependency fail here, where it can be reported, instead of
        // at a later call. RTLD_LOCAL keeps the library's symbols out of the global scope, so they
        // are reachable only through the returned handle.
        if (void* b = dlopen(n, RTLD_NOW | RTLD_LOCAL)) return b;
        // dlerror() clears its state when read, so the text is copied at once. Each failure
        // overwrites the previous one: after three failed names, the exception carries the message
        // for the third.
        if (const char* e = dlerror()) error = e;
    }
    throw std::runtime_error(error.empty() ? std::string("no se pudo cargar ") + *nombres.begin()
                                           : error);
}

void* simbolo(Biblioteca b, const char* nombre) {
    return dlsym(b, nombre);
}
#endif

// Lo que ALSA dice cuando no hay tarjeta de sonido (nueve líneas por intento) no va a la
// terminal del jugador: el juego ya dice "Error al reproducir la música". Se ve con
// QT_LOGGING_RULES="criaton.audio.debug=true".
#if defined(__linux__)
Q_LOGGING_CATEGORY(registroAudio, "criaton.audio", QtWarningMsg)

extern "C" void registrarErrorAlsa(const char* archivo, int linea, const char* funcion, int,
                                   const char* formato, ...) {
    // vsnprintf cuts a longer message to 511 characters plus the terminator, so the length of
    // ALSA's text cannot overrun the buffer.
    char texto[512];
    va_list args;
    va_start(args, formato);
    std::vsnprintf(texto, sizeof texto, formato, args);
    va_end(args);
    qCDebug(registroAudio, "ALSA %s:%d:(%s) %s", archivo, linea, funcion, texto);
}

// SDL abre la misma libasound después: el manejador de errores vale para ella.
void desviarErroresAlsa() {
    // The handle is deliberately left open: the handler is state inside the library, and unloading
    // it would lose the setting. Without ALSA, or without the setter symbol, nothing is changed
    // and loading continues.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using Manejador = void (*)(const char*, int, const char*, int, const char*, ...);
    using Fijar = int (*)(Manejador);
    if (auto fijar = reinterpret_cast<Fijar>(dlsym(alsa, "snd_lib_error_set_handler")))
        fijar(registrarErrorAlsa);
}
#else
void desviarErroresAlsa() {}
#endif

// F is deduced from the table field, so the cast always matches the field's declared type.
// Throwing on the first missing symbol means that a load ending with an empty error has no null
// among the fields resolved this way.
template <class F> void resolver(Biblioteca b, const char* nombre, F& destino) {
    destino = reinterpret_cast<F>(simbolo(b, nombre));
    if (!destino) throw std::runtime_error(std::string("falta ") + nombre + " en SDL");
}

struct Carga {
    FuncionesSdl f;
    std::string error; // vacío si todo se cargó
};

Carga cargar() {
    Carga c;
    try {
        const Biblioteca sdl = abrir({"libSDL2-2.0.so.0", "libSDL2-2.0.0.dylib", "SDL2.dll"});
        const Biblioteca mixer =
            abrir({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer-2.0.0.dylib", "SDL2_mixer.dll"});
        FuncionesSdl& f = c.f;
        resolver(sdl, "SDL_InitSubSystem", f.InitSubSystem);
        resolver(sdl, "SDL_QuitSubSystem", f.QuitSubSystem);
        resolver(sdl, "SDL_Quit", f.Quit);
        resolver(sdl, "SDL_GetError", f.GetError);
        resolver(mixer, "Mix_Init", f.MixInit);
        resolver(mixer, "Mix_Quit", f.MixQuit);
        resolver(mixer, "Mix_OpenAudio", f.OpenAudio);
        resolver(mixer, "Mix_CloseAudio", f.CloseAudio);
        resolver(mixer, "Mix_HaltMusic", f.HaltMusic);
        resolver(mixer, "Mix_FreeMusic", f.FreeMusic);
        resolver(mixer, "Mix_VolumeMusic", f.VolumeMusic);
        resolver(mixer, "Mix_LoadMUS", f.LoadMUS);
        resolver(mixer, "Mix_PlayMusic", f.PlayMusic);
        resolver(sdl, "SDL_RWFromFile", f.RWFromFile);
        resolver(mixer, "Mix_LoadWAV_RW", f.LoadWAV_RW);
        resolver(mixer, "Mix_FreeChunk", f.FreeChunk);
        resolver(mixer, "Mix_QuickLoad_RAW", f.QuickLoad_RAW);
        resolver(mixer, "Mix_VolumeChunk", f.VolumeChunk);
        resolver(mixer, "Mix_PlayChannelTimed", f.PlayChannelTimed);
        resolver(mixer, "Mix_HaltChannel", f.HaltChannel);
        resolver(mixer, "Mix_QuerySpec", f.QuerySpec);
        resolver(mixer, "Mix_Playing", f.Playing);
        resolver(mixer, "Mix_GetChunk", f.GetChunk);
        // Antes de cualquier SDL_Init: SDL no instala sus manejadores de SIGINT y SIGTERM,
        // que convierten la señal en un suceso que nadie lee y dejarían el juego en marcha.
        // El cierre por señales es del juego (adaptadores/senalesQt).
        decltype(&SDL_SetHint) fijarPista = nullptr;
        // The pointer stays local because the sound table has no field for it; it is needed just
        // for this one call.
        resolver(sdl, "SDL_SetHint", fijarPista);
        fijarPista(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        desviarErroresAlsa();
    } catch (const std::exception& e) {
        // Fields resolved before the failure remain set, so a table must not be used without
        // checking that error is empty.
        c.error = e.what();
    }
    return c;
}

const Carga& carga() {
    // Initialisation of a local static is thread-safe and runs once. Because cargar() stores the
    // failure instead of throwing it, a failed load also counts as initialised and is not retried.
    static const Carga c = cargar();
    return c;
}

struct CargaMando {
    FuncionesMandoSdl f;
    std::string error; // vacío si todo se cargó
};

// A missing symbol leaves the field null without failing the load, so callers must test these
// fields before calling through them.
template <class F> void resolverOpcional(Biblioteca b, const char* nombre, F& destino) {
    destino = reinterpret_cast<F>(simbolo(b, nombre));
}

CargaMando cargarMando() {
    CargaMando c;
    try {
        // Opened independently of the sound table, so controllers still work when SDL2_mixer is
        // missing. If SDL is already loaded, the system returns the same library and raises its
        // reference count.
        const Biblioteca sdl = abrir({"libSDL2-2.0.so.0", "libSDL2-2.0.0.dylib", "SDL2.dll"});
        FuncionesMandoSdl& f = c.f;
        resolver(sdl, "SDL_InitSubSystem", f.InitSubSystem);
        resolver(sdl, "SDL_QuitSubSystem", f.QuitSubSystem);
        resolver(sdl, "SDL_WasInit", f.WasInit);
        resolver(sdl, "SDL_SetHint", f.SetHint);
        resolver(sdl, "SDL_GetError", f.GetError);
        resolver(sdl, "SDL_PollEvent", f.PollEvent);
        resolver(sdl, "SDL_GameControllerOpen", f.GameControllerOpen);
        resolver(sdl, "SDL_GameControllerClose", f.GameControllerClose);
        resolver(sdl, "SDL_GameControllerGetJoystick", f.GameControllerGetJoystick);
        resolver(sdl, "SDL_JoystickInstanceID", f.JoystickInstanceID);
        resolverOpcional(sdl, "SDL_JoystickAttachVirtual", f.JoystickAttachVirtual);
        resolverOpcional(sdl, "SDL_JoystickDetachVirtual", f.JoystickDetachVirtual);
        resolverOpcional(sdl, "SDL_JoystickOpen", f.JoystickOpen);
        resolverOpcional(sdl, "SDL_JoystickClose", f.JoystickClose);
        resolverOpcional(sdl, "SDL_JoystickSetVirtualAxis", f.JoystickSetVirtualAxis);
        resolverOpcional(sdl, "SDL_JoystickSetVirtualButton", f.JoystickSetVirtualButton);
        resolverOpcional(sdl, "SDL_NumJoysticks", f.NumJoysticks);
        resolverOpcional(sdl, "SDL_JoystickGetDeviceInstanceID", f.JoystickGetDeviceInstanceID);
    } catch (const std::exception& e) {
        c.error = e.what();
    }
    return c;
}

const CargaMando& cargaMando() {
    static const CargaMando c = cargarMando();
    return c;
}

} // namespace

const FuncionesMandoSdl* funcionesMandoSdl() {
    const CargaMando& c = cargaMando();
    // The table lives in the static, so callers may keep the pointer without owning or freeing it.
    return c.error.empty() ? &c.f : nullptr;
}

const char* motivoSinMandoSdl() {
    // Triggers the load itself if nothing has yet; the text is empty when loading succeeded, and
    // the pointer refers to the static's own string.
    return cargaMando().error.c_str();
}

bool iniciarMandosSdl(const FuncionesMandoSdl& f) {
    f.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return f.InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

const FuncionesSdl& funcionesSdl() {
    const Carga& c = carga();
    // A fresh exception is built from the stored text on each call.
    if (!c.error.empty()) throw std::runtime_error(c.error);
    return c.f;
}

} // namespace criaton
