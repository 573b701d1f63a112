#include "adaptadores/efectosSdl.h"

#include <QLoggingCategory>

#include <exception>

namespace criaton {

namespace {
Q_LOGGING_CATEGORY(registroEfectos, "criaton.audio.efectos", QtWarningMsg)
}

// Con QT_LOGGING_RULES="criaton.audio.efectos.debug=true", una línea por efecto pedido y otra
// al abrir el dispositivo: así se cotejan con el audio grabado (SDL_AUDIODRIVER=disk).
void EfectosSdl::sonar(const std::string& recurso, double volumen) {
    qCDebug(registroEfectos, "efecto %s %.2f", recurso.c_str(), volumen);
    sdl_.sonarEfecto(recurso, volumen);
}

void EfectosSdl::cargar(const std::vector<std::string>& recursos) {
    try {
        const bool yaAbierto = sdl_.dispositivoAbierto();
        sdl_.cargarEfectos(recursos);
        qCDebug(registroEfectos, "efectos cargados (%zu)%s", sdl_.efectosCargados(),
                yaAbierto ? "" : ", dispositivo abierto ahora");
    } catch (const std::exception& e) {
        qCDebug(registroEfectos, "efectos sin cargar: %s", e.what());
    }
}

} // namespace criaton
