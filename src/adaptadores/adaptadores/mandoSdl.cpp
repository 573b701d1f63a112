/*
 * Polls SDL for game controller events on a Qt timer and turns them into key presses for the
 * focused window. One turn runs in sondear: it starts SDL if needed, drains the event queue, feeds
 * buttons and axes to the EntradaMando of the controller they came from, collects due repeats,
 * adjusts the timer and delivers the keys. The state leaves SinIniciar for Activo or SinSdl on the
 * first turn, and SinSdl stops the polling for good. While it is Activo the SDL function table is
 * known to be loaded, so it is used without a null check.
 */
#include "adaptadores/mandoSdl.h"

#include "adaptadores/bibliotecaSdl.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPointer>
#include <QWindow>

#include <vector>

namespace criaton {

namespace {

Q_LOGGING_CATEGORY(registroMando, "criaton.mando", QtWarningMsg)

BotonMando botonDe(std::uint8_t boton) {
    switch (boton) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return BotonMando::Arriba;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return BotonMando::Abajo;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return BotonMando::Izquierda;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return BotonMando::Derecha;
    case SDL_CONTROLLER_BUTTON_A:
        return BotonMando::A;
    case SDL_CONTROLLER_BUTTON_B:
        return BotonMando::B;
    case SDL_CONTROLLER_BUTTON_START:
        return BotonMando::Start;
    default:
        return BotonMando::Otro;
    }
}

struct Tecla {
    Qt::Key codigo;
    const char* texto;
};

Tecla teclaDe(AccionMando a) {
    switch (a) {
    case AccionMando::Arriba:
        return {Qt::Key_Up, ""};
    case AccionMando::Abajo:
        return {Qt::Key_Down, ""};
    case AccionMando::Izquierda:
        return {Qt::Key_Left, ""};
    case AccionMando::Derecha:
        return {Qt::Key_Right, ""};
    case AccionMando::Aceptar:
        return {Qt::Key_Return, "\r"};
    case AccionMando::Atras:
        break;
    }
    return {Qt::Key_Escape, "\x1b"};
}

// A la ventana con el foco, como el teclado: ella la pasa al widget con el foco. Sin ventana
// con el foco (el juego detrás de otra), nada.
void entregar(const std::vector<AccionMando>& acciones) {
    for (AccionMando a : acciones) {
        // The focus is looked up again for each action, because the previous key may have opened
        // or closed a window.
        QPointer<QWindow> ventana = QGuiApplication::focusWindow();
        if (!ventana) return;
        const Tecla t = teclaDe(a);
        const QString texto = QString::fromLatin1(t.texto);
        QKeyEvent pulsar(QEvent::KeyPress, t.codigo, Qt::NoModifier, texto);
        QCoreApplication::sendEvent(ventana, &pulsar);
        // Handling the press can destroy the window; the QPointer is then null and the release has
        // nowhere to go.
        if (!ventana) return;
        QKeyEvent soltar(QEvent::KeyRelease, t.codigo, Qt::NoModifier, texto);
        QCoreApplication::sendEvent(ventana, &soltar);
    }
}

} // namespace

MandoSdl::MandoSdl(QObject* padre) : QObject(padre) {
    connect(&temporizador_, &QTimer::timeout, this, [this] {
        // A steady clock does not jump when the system time changes. Its origin is irrelevant,
        // since EntradaMando just compares instants with each other.
        const auto ahora = std::chrono::steady_clock::now().time_since_epoch();
        sondear(std::chrono::duration_cast<EntradaMando::Instante>(ahora));
    });
}

MandoSdl::~MandoSdl() {
    cerrarSdl();
}

std::string MandoSdl::motivoSinSdl() {
    return motivoSinMandoSdl();
}

void MandoSdl::iniciar() {
    if (estado_ == Estado::SinSdl) return;
    // The zero interval serves for the first turn; ajustarSondeo then sets 500 ms without
    // controllers or 16 ms with at least one.
    temporizador_.start(0);
}

bool MandoSdl::iniciarSdl() {
    const FuncionesMandoSdl* f = funcionesMandoSdl();
    if (!f) {
        qCDebug(registroMando, "sin mando: %s", motivoSinMandoSdl());
        return false;
    }
    if (!iniciarMandosSdl(*f)) {
        qCDebug(registroMando, "sin mando: SDL_InitSubSystem: %s", f->GetError());
        return false;
    }
    return true;
}

void MandoSdl::cerrarSdl() {
    // In the other two states there is no SDL start to give back and the map is empty.
    if (estado_ != Estado::Activo) return;
    const FuncionesMandoSdl& f = *funcionesMandoSdl();
    // Si otro cerró SDL entera, los mandos ya no existen.
    if (f.WasInit(SDL_INIT_GAMECONTROLLER)) {
        // Controllers are closed before the subsystem that owns them is shut down.
        for (auto& [instancia, m] : mandos_)
            f.GameControllerClose(m.controlador);
        f.QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    mandos_.clear();
    estado_ = Estado::SinIniciar;
}

void MandoSdl::conectar(int indice) {
    const FuncionesMandoSdl& f = *funcionesMandoSdl();
    SDL_GameController* c = f.GameControllerOpen(indice);
    if (!c) {
        qCDebug(registroMando, "mando %d: %s", indice, f.GetError());
        return;
    }
    // The index is just a position in SDL's current device list, while later events name the
    // controller by instance id, so the map is keyed by that id. Opening a device twice adds a
    // reference, which the close below drops when the id is already present.
    const SDL_JoystickID id = f.JoystickInstanceID(f.GameControllerGetJoystick(c));
    // SDL avisa dos veces de un mismo mando (al iniciarse y al encontrarlo): basta una.
    if (!mandos_.try_emplace(id, Conectado{c, {}}).second) f.GameControllerClose(c);
    qCDebug(registroMando, "mando conectado (%d)", static_cast<int>(id));
}

void MandoSdl::desconectar(std::int32_t instancia) {
    const auto it = mandos_.find(instancia);
    if (it == mandos_.end()) return;
    funcionesMandoSdl()->GameControllerClose(it->second.controlador);
    // Its EntradaMando goes too, so a direction held while unplugging stops repeating.
    mandos_.erase(it);
    qCDebug(registroMando, "mando desconectado (%d)", static_cast<int>(instancia));
}

void MandoSdl::ajustarSondeo() {
    if (estado_ != Estado::Activo) return;
    const auto intervalo = mandos_.empty() ? sondeoSinMando : sondeoConMando;
    // Setting the interval restarts a running timer's countdown, so it is touched only when the
    // value changes. A stopped timer is left stopped, as when sondear is called directly.
    if (temporizador_.isActive() && temporizador_.interval() != intervalo.count())
        temporizador_.setInterval(intervalo);
}

void MandoSdl::sondear(EntradaMando::Instante ahora) {
    if (estado_ == Estado::SinSdl) return;
    if (estado_ == Estado::SinIniciar) {
        if (!iniciarSdl()) {
            estado_ = Estado::SinSdl;
            temporizador_.stop();
            return;
        }
        estado_ = Estado::Activo;
    }
    const FuncionesMandoSdl& f = *funcionesMandoSdl();
    if (!f.WasInit(SDL_INIT_GAMECONTROLLER)) {
        // La música cierra SDL entera (SDL_Quit) si no pudo abrir el audio: los mandos se
        // fueron con ella. Se vuelve a iniciar y SDL avisa otra vez de los conectados.
        mandos_.clear();
        if (!iniciarMandosSdl(f)) {
            estado_ = Estado::SinSdl;
            temporizador_.stop();
            return;
        }
    }
    std::vector<AccionMando> acciones;
    SDL_Event e;
    while (f.PollEvent(&e)) {
        switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // Here which is a device index, but in the removal event below it is an instance id.
            conectar(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            desconectar(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Events from a controller that is not in the map are dropped.
            if (auto it = mandos_.find(e.cbutton.which); it != mandos_.end())
                it->second.entrada.boton(botonDe(e.cbutton.button),
                                         e.type == SDL_CONTROLLERBUTTONDOWN, ahora, acciones);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX &&
                e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY)
                break;
            if (auto it = mandos_.find(e.caxis.which); it != mandos_.end())
                it->second.entrada.eje(e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? EjeMando::X
                                                                                 : EjeMando::Y,
                                       e.caxis.value, ahora, acciones);
            break;
        default:
            break;
        }
    }
    // Repeats come after the events, so a direction released in this turn no longer repeats. One
    // pressed at 1000 ms is emitted at once, repeats on the first turn at or after 1400, and again
    // 110 ms or more after that turn.
    for (auto& [instancia, m] : mandos_)
        m.entrada.avanzar(ahora, acciones);
    ajustarSondeo();
    // Delivery comes last because key handlers run inside it, and by now no loop over the map or
    // the SDL queue is in progress.
    entregar(acciones);
}

} // namespace criaton
