#include "adaptadores/efectosSdl.h"

#include <QLoggingCategory>

#include <exception>

namespace criaton {

namespace {
Q_LOGGING_CATEGORY(registroEfectos, "criaton.audio.efectos", QtWarningMsg)
}

void EfectosSdl::sonar(const std::string& recurso, double volumen) {
    sdl_.sonarEfecto(recurso, volumen);
}

void EfectosSdl::cargar(const std::vector<std::string>& recursos) {
    try {
        sdl_.cargarEfectos(recursos);
    } catch (const std::exception& e) {
        qCDebug(registroEfectos, "efectos sin cargar: %s", e.what());
    }
}

} // namespace criaton
