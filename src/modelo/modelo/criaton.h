#pragma once
// Criatura en combate: registro con campos públicos que el motor y las pantallas leen y
// cambian directamente. Sólo guarda dos lógicas: el sorteo de vida y velocidad a partir del
// nivel, y el sorteo del nivel de un rival alrededor del del jugador. Los dos sortean con el
// generador que se les da: el que reparte la preparación del combate.

#include "plataforma/azar.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace criaton {

class Ataque;

class Criaton {
  public:
    std::string nombre;
    std::int64_t nivel = 1;
    std::string tipo;
    double vida = 0;
    double velocidad = 0;
    bool quemado = false;
    bool congelado = false;
    bool paralizado = false;
    bool envenenado = false;
    bool dormido = false;
    std::int64_t turnosEstado = 0;
    std::string gifFrente;
    std::string gifEspalda;
    std::vector<const Ataque*> ataques; // los cuatro movimientos; no son suyos

    // Estados: cada uno enciende el suyo y apaga los otros cuatro. No tocan turnosEstado,
    // vida ni velocidad.
    void aplicarQuemadura();
    void aplicarParalisis();
    void aplicarCongelacion();
    void aplicarEnvenenamiento();
    void aplicarSuenio();

    // Nivel del rival: el del jugador + d − 2 (d en 0..5), nunca menos de 1 ni más del máximo
    // de int64 (la suma satura); después sortea de nuevo vida y velocidad con ese nivel.
    void generarNivelRival(std::int64_t nivelJugador, FuenteAzar& azar);

    // vida = 120 + 10·n + k (k en 0..10); velocidad = (u·0.2 + 1.0)·n, con n el nivel, o 1
    // si el nivel es menor (el archivo admite cualquiera: un nivel negativo no da una criatura
    // con vida negativa; `nivel` no cambia). Las dos en double: exactas como la cuenta entera
    // mientras n no pase de 2^53/10 (unos 9·10^14); más allá redondean, nunca desbordan.
    void sortearVidaYVelocidad(FuenteAzar& azar);

    Criaton(std::vector<const Ataque*> ataques, std::int64_t nivel, std::string nombre,
            std::string gifFrente, std::string gifEspalda, std::string tipo, FuenteAzar& azar);
};

// El nivel admite cualquier int64 (el archivo guarda lo que sea). Suma de niveles que se queda
// en el mínimo o el máximo de int64 en vez de desbordar.
std::int64_t sumarNiveles(std::int64_t a, std::int64_t b) noexcept;
// Nivel tras una victoria: uno más; el máximo de int64 se queda en el máximo.
std::int64_t subirNivel(std::int64_t nivel) noexcept;

} // namespace criaton
