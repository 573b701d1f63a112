#pragma once
// SDL2 y SDL2_mixer se cargan cuando suena la primera pista, no al arrancar: entre las dos
// arrastran decenas de bibliotecas (códecs, servidores de sonido) que el primer fotograma del
// juego no necesita y que retrasarían su aparición.

#include <SDL.h>
#include <SDL_mixer.h>

namespace criaton {

// Las funciones de SDL que usa el reproductor.
struct FuncionesSdl {
    decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&SDL_Quit) Quit = nullptr;
    decltype(&SDL_GetError) GetError = nullptr;
    decltype(&Mix_Init) MixInit = nullptr;
    decltype(&Mix_Quit) MixQuit = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
    decltype(&Mix_LoadMUS) LoadMUS = nullptr;
    decltype(&Mix_PlayMusic) PlayMusic = nullptr;
    // Efectos: sonidos cortos en los canales de mezcla, junto a la música.
    decltype(&SDL_RWFromFile) RWFromFile = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&Mix_VolumeChunk) VolumeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_GetChunk) GetChunk = nullptr;
};

// Carga las bibliotecas la primera vez; lanza std::runtime_error si falta alguna o alguna de
// sus funciones (y lo mismo en cada llamada posterior, sin volver a buscarlas).
const FuncionesSdl& funcionesSdl();

// Las funciones de SDL que usa el mando (sólo SDL, sin SDL2_mixer). Las del mando virtual
// (SDL 2.0.14 o posterior) quedan nulas si esta SDL no las tiene.
struct FuncionesMandoSdl {
    decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&SDL_WasInit) WasInit = nullptr;
    decltype(&SDL_SetHint) SetHint = nullptr;
    decltype(&SDL_GetError) GetError = nullptr;
    decltype(&SDL_PollEvent) PollEvent = nullptr;
    decltype(&SDL_GameControllerOpen) GameControllerOpen = nullptr;
    decltype(&SDL_GameControllerClose) GameControllerClose = nullptr;
    decltype(&SDL_GameControllerGetJoystick) GameControllerGetJoystick = nullptr;
    decltype(&SDL_JoystickInstanceID) JoystickInstanceID = nullptr;
    decltype(&SDL_JoystickAttachVirtual) JoystickAttachVirtual = nullptr;
    decltype(&SDL_JoystickDetachVirtual) JoystickDetachVirtual = nullptr;
    decltype(&SDL_JoystickOpen) JoystickOpen = nullptr;
    decltype(&SDL_JoystickClose) JoystickClose = nullptr;
    decltype(&SDL_JoystickSetVirtualAxis) JoystickSetVirtualAxis = nullptr;
    decltype(&SDL_JoystickSetVirtualButton) JoystickSetVirtualButton = nullptr;
    decltype(&SDL_NumJoysticks) NumJoysticks = nullptr;
    decltype(&SDL_JoystickGetDeviceInstanceID) JoystickGetDeviceInstanceID = nullptr;
};

// Carga SDL la primera vez, sin lanzar: nulo si falta la biblioteca o alguna de las
// funciones del mando (el motivo, en `motivoSinMandoSdl()`).
const FuncionesMandoSdl* funcionesMandoSdl();
const char* motivoSinMandoSdl();

// SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), con SDL_HINT_NO_SIGNAL_HANDLERS puesta justo
// antes: quien cerró SDL entera (SDL_Quit) borró las pistas, y el cierre por señales es del
// juego. Cierto si se inició.
bool iniciarMandosSdl(const FuncionesMandoSdl& f);

} // namespace criaton
