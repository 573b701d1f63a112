#pragma once
// Estado alterado que se muestra de una criatura. Los cinco indicadores son excluyentes (los
// mantienen así los `aplicar…` de Criaton); si alguien enciende varios a mano, se ve el
// primero en este orden: dormido, congelado, quemado, envenenado, paralizado.

#include "modelo/criaton.h"

namespace criaton {

enum class Estado { ninguno, dormido, congelado, quemado, envenenado, paralizado };

inline Estado estadoDe(const Criaton& c) {
    if (c.dormido) return Estado::dormido;
    if (c.congelado) return Estado::congelado;
    if (c.quemado) return Estado::quemado;
    if (c.envenenado) return Estado::envenenado;
    if (c.paralizado) return Estado::paralizado;
    return Estado::ninguno;
}

// Palabra del estado ("dormido"…); `sinEstado` para ninguno.
inline const char* palabraEstado(Estado e, const char* sinEstado) {
    switch (e) {
    case Estado::dormido:
        return "dormido";
    case Estado::congelado:
        return "congelado";
    case Estado::quemado:
        return "quemado";
    case Estado::envenenado:
        return "envenenado";
    case Estado::paralizado:
        return "paralizado";
    case Estado::ninguno:
        break;
    }
    return sinEstado;
}

} // namespace criaton
