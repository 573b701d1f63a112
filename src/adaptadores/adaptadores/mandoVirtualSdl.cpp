/*
 * Attaches a virtual SDL game controller on construction and removes it on destruction, with
 * setters for its buttons and stick. The constructor stops at the first step that fails and leaves
 * the reason in motivo_; the setters then do nothing because joystick_ stays null. iniciado_ is
 * tracked separately, so the destructor gives back the SDL start even if attaching failed.
 */
#include "adaptadores/mandoVirtualSdl.h"

#include "adaptadores/bibliotecaSdl.h"

namespace criaton {

namespace {

SDL_GameControllerButton botonSdl(BotonMando b) {
    switch (b) {
    case BotonMando::Arriba:
        return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case BotonMando::Abajo:
        return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    case BotonMando::Izquierda:
        return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case BotonMando::Derecha:
        return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    case BotonMando::A:
        return SDL_CONTROLLER_BUTTON_A;
    case BotonMando::B:
        return SDL_CONTROLLER_BUTTON_B;
    case BotonMando::Start:
        return SDL_CONTROLLER_BUTTON_START;
    case BotonMando::Otro:
        break;
    }
    // Otro has no SDL counterpart; boton filters it out before calling here, so this value just
    // completes the function.
    return SDL_CONTROLLER_BUTTON_Y;
}

} // namespace

MandoVirtualSdl::MandoVirtualSdl() {
    const FuncionesMandoSdl* f = funcionesMandoSdl();
    if (!f) {
        motivo_ = std::string("no se pudo cargar SDL: ") + motivoSinMandoSdl();
        return;
    }
    // These entries can be null when the loaded library lacks them, so they are checked before the
    // first call.
    if (!f->JoystickAttachVirtual || !f->JoystickDetachVirtual || !f->JoystickOpen ||
        !f->JoystickClose || !f->JoystickSetVirtualAxis || !f->JoystickSetVirtualButton ||
        !f->NumJoysticks || !f->JoystickGetDeviceInstanceID) {
        motivo_ = "esta SDL no tiene mandos virtuales (llegaron en la 2.0.14)";
        return;
    }
    if (!iniciarMandosSdl(*f)) {
        motivo_ = std::string("SDL_InitSubSystem: ") + f->GetError();
        return;
    }
    iniciado_ = true;
    const int indice = f->JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    SDL_Joystick* j = indice < 0 ? nullptr : f->JoystickOpen(indice);
    if (!j) {
        motivo_ = std::string("SDL_JoystickAttachVirtual: ") + f->GetError();
        // The device was attached but could not be opened. It is detached here because the
        // destructor does that only for an open joystick.
        if (indice >= 0) f->JoystickDetachVirtual(indice);
        return;
    }
    joystick_ = j;
    instancia_ = f->JoystickInstanceID(j);
}

MandoVirtualSdl::~MandoVirtualSdl() {
    if (!iniciado_) return;
    const FuncionesMandoSdl& f = *funcionesMandoSdl();
    if (!f.WasInit(SDL_INIT_GAMECONTROLLER)) return; // SDL ya cerrada entera
    if (joystick_) {
        // The handle is closed before its device is detached.
        f.JoystickClose(static_cast<SDL_Joystick*>(joystick_));
        // Su índice pudo cambiar con otros mandos: se busca por instancia.
        for (int i = 0, n = f.NumJoysticks(); i < n; ++i)
            if (f.JoystickGetDeviceInstanceID(i) == instancia_) {
                f.JoystickDetachVirtual(i);
                break;
            }
    }
    // SDL counts subsystem starts, so this returns one and leaves those of other users standing.
    f.QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void MandoVirtualSdl::boton(BotonMando b, bool pulsado) {
    if (!joystick_ || b == BotonMando::Otro) return;
    // This sets the state of the virtual device; SDL turns it into an event when it next updates
    // its joysticks, for example while polling.
    funcionesMandoSdl()->JoystickSetVirtualButton(static_cast<SDL_Joystick*>(joystick_),
                                                  botonSdl(b), pulsado ? 1 : 0);
}

void MandoVirtualSdl::eje(EjeMando e, std::int16_t valor) {
    if (!joystick_) return;
    funcionesMandoSdl()->JoystickSetVirtualAxis(
        static_cast<SDL_Joystick*>(joystick_),
        e == EjeMando::X ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_LEFTY, valor);
}

} // namespace criaton
