/*
 * Builds a creature and draws its numbers from its level. The constructor and generarNivelRival
 * both end in sortearVidaYVelocidad, so life and speed always match the level just set, and level
 * sums go through sumarNiveles.
 */
#include "modelo/criaton.h"

#include <algorithm>
#include <limits>

namespace criaton {

Criaton::Criaton(std::vector<const Ataque*> ataques, std::int64_t nivel, std::string nombre,
                 std::string gifFrente, std::string gifEspalda, std::string tipo, FuenteAzar& azar)
    : nombre(std::move(nombre)), nivel(nivel), tipo(std::move(tipo)),
      gifFrente(std::move(gifFrente)), gifEspalda(std::move(gifEspalda)),
      ataques(std::move(ataques)) {
    sortearVidaYVelocidad(azar);
}

// Takes one whole number and then one real from the generator; swapping them changes the results
// for a given seed. Level 5 with k = 3 and u = 0.5 gives life 173 and speed 5.5.
void Criaton::sortearVidaYVelocidad(FuenteAzar& azar) {
    const double n = static_cast<double>(std::max<std::int64_t>(nivel, 1));
    const std::int64_t k = azar.entero(11);
    // En double: con enteros, 10·nivel desborda a partir de 9.2·10^17.
    vida = 120.0 + 10.0 * n + static_cast<double>(k);
    const double u = azar.real();
    velocidad = (u * 0.2 + 1.0) * n;
}

void Criaton::generarNivelRival(std::int64_t nivelJugador, FuenteAzar& azar) {
    const std::int64_t d = azar.entero(6);
    // With player level 1 and d = 0 the sum is −1, which the next line raises to 1.
    nivel = sumarNiveles(nivelJugador, d - 2);
    if (nivel < 1) nivel = 1;
    sortearVidaYVelocidad(azar);
}

std::int64_t sumarNiveles(std::int64_t a, std::int64_t b) noexcept {
    constexpr auto maximo = std::numeric_limits<std::int64_t>::max();
    constexpr auto minimo = std::numeric_limits<std::int64_t>::min();
    // Checked before adding, because signed overflow is undefined behaviour.
    if (b > 0 && a > maximo - b) return maximo;
    if (b < 0 && a < minimo - b) return minimo;
    return a + b;
}

std::int64_t subirNivel(std::int64_t nivel) noexcept {
    return sumarNiveles(nivel, 1);
}

void Criaton::aplicarQuemadura() {
    quemado = true;
    congelado = paralizado = envenenado = dormido = false;
}

void Criaton::aplicarParalisis() {
    paralizado = true;
    quemado = congelado = envenenado = dormido = false;
}

void Criaton::aplicarCongelacion() {
    congelado = true;
    quemado = paralizado = envenenado = dormido = false;
}

void Criaton::aplicarEnvenenamiento() {
    envenenado = true;
    quemado = congelado = paralizado = dormido = false;
}

void Criaton::aplicarSuenio() {
    dormido = true;
    quemado = congelado = paralizado = envenenado = false;
}

} // namespace criaton
