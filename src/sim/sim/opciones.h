#pragma once
// Opciones de la línea de órdenes de criaton-sim.

#include "controllador/combateAutomatico.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace criaton::sim {

enum class Modo { ninguno, transcripcion, narrar, matriz, repeticion, ayuda };

struct Opciones {
    Modo modo = Modo::ninguno;
    int jugador = -1;
    int rival = -1;
    std::int64_t nivel = 1;
    std::int64_t combates = 100;
    std::optional<std::uint64_t> semilla;
    // Cómo elige el jugador automático, y el rival.
    Politica politica = Politica::azar;
    Rival rivalPolitica = Rival::azar;
    bool rapido = false;
    // Idioma de la narración: "es" (por omisión) o "en".
    std::string idioma = "es";
    // --repeticion ARCHIVO [--indice N]: el combate N (0, el más nuevo) de un archivo de
    // repeticiones.
    std::string archivoRepeticiones;
    std::int64_t indice = 0;
};

struct ErrorArgumentos {
    std::string mensaje;
};

// Texto de --help.
extern const char* const kUso;

// Lee y valida las opciones; lanza ErrorArgumentos con el motivo si no valen.
Opciones leerOpciones(const std::vector<std::string>& args);

} // namespace criaton::sim
