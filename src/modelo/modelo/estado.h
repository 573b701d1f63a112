#pragma once
// Estado alterado que se muestra de una criatura. Los cinco indicadores son excluyentes (los
// mantienen así los `aplicar…` de Criaton); si alguien enciende varios a mano, se ve el
// primero en este orden: dormido, congelado, quemado, envenenado, paralizado.

#include "modelo/criaton.h"
#include "modelo/traducible.h"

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

// La palabra que enseña la pantalla de combate cuando no hay estado.
inline constexpr const char* kSinEstado = CRIATON_TEXTO("Estados", "sin efectos");

// Palabra del estado ("dormido"…); `sinEstado` para ninguno.
inline const char* palabraEstado(Estado e, const char* sinEstado) {
    switch (e) {
    case Estado::dormido:
        return CRIATON_TEXTO("Estados", "dormido");
    case Estado::congelado:
        return CRIATON_TEXTO("Estados", "congelado");
    case Estado::quemado:
        return CRIATON_TEXTO("Estados", "quemado");
    case Estado::envenenado:
        return CRIATON_TEXTO("Estados", "envenenado");
    case Estado::paralizado:
        return CRIATON_TEXTO("Estados", "paralizado");
    case Estado::ninguno:
        break;
    }
    return sinEstado;
}

} // namespace criaton
