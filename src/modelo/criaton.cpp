/*
 * Sets up a creature's level, health, speed and status flags. Where the caller passes no random
 * source, the draws use one generator shared by the whole process, created on first use unless
 * `fijarRandom` installed another. Health and speed derive from `nivel`, so both the constructors
 * and the rival level draw set `nivel` first and roll the two stats afterwards.
 */
#include "modelo/criaton.h"

#include <limits>

namespace criaton {

namespace {
std::unique_ptr<FuenteAzar>& generadorCompartido() {
    static std::unique_ptr<FuenteAzar> g;
    return g;
}
} // namespace

FuenteAzar& Criaton::random() {
    auto& g = generadorCompartido();
    if (!g) g = std::make_unique<AzarSembrado>();
    return *g;
}

// Destroys the previous generator, so a reference obtained earlier from `random()` must not be
// kept across this call. After a null pointer, the next `random()` builds a fresh AzarSembrado.
void Criaton::fijarRandom(std::unique_ptr<FuenteAzar> azar) {
    generadorCompartido() = std::move(azar);
}

Criaton::Criaton(std::vector<const Ataque*> ataques, std::int64_t nivel, std::string nombre,
                 std::string gifFrente, std::string gifEspalda, std::string tipo)
    : Criaton(std::move(ataques), nivel, std::move(nombre), std::move(gifFrente),
              std::move(gifEspalda), std::move(tipo), random()) {}

Criaton::Criaton(std::vector<const Ataque*> ataques, std::int64_t nivel, std::string nombre,
                 std::string gifFrente, std::string gifEspalda, std::string tipo, FuenteAzar& azar)
    : nombre(std::move(nombre)), nivel(nivel), tipo(std::move(tipo)),
      gifFrente(std::move(gifFrente)), gifEspalda(std::move(gifEspalda)),
      ataques(std::move(ataques)) {
    sortearVidaYVelocidad(azar);
}

namespace {
constexpr std::int64_t kNivelMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kNivelMin = std::numeric_limits<std::int64_t>::min();

// 120 + 10 × nivel + k, en entero mientras cabe en 64 bits; un nivel enorme (un archivo
// editado a mano) se calcula en double en vez de desbordar.
double vidaDeNivel(std::int64_t nivel, std::int64_t k) {
    // The 130 leaves room for the fixed 120 plus a `k` of up to 10, so the integer sum cannot
    // overflow within these bounds. Level 5 with k = 3 gives 173.
    if (nivel <= (kNivelMax - 130) / 10 && nivel >= (kNivelMin + 130) / 10)
        return static_cast<double>(120 + 10 * nivel + k);
    return 120.0 + 10.0 * static_cast<double>(nivel) + static_cast<double>(k);
}
} // namespace

void Criaton::sortearVidaYVelocidad(FuenteAzar& azar) {
    // The integer draw comes before the real one; swapping them would change what a repeatable
    // source produces. With u = 0.5, level 10 gets speed 1.1 × 10 = 11.
    const std::int64_t k = azar.entero(11);
    vida = vidaDeNivel(nivel, k);
    const double u = azar.real();
    velocidad = (u * 0.2 + 1.0) * static_cast<double>(nivel);
}

void Criaton::generarNivelRival(std::int64_t nivelJugador) {
    generarNivelRival(nivelJugador, random());
}

void Criaton::generarNivelRival(std::int64_t nivelJugador, FuenteAzar& azar) {
    const std::int64_t d = azar.entero(6) - 2;
    // Sin desbordar en los extremos: arriba se queda en el máximo, abajo en 1.
    if (d > 0 && nivelJugador > kNivelMax - d)
        nivel = kNivelMax;
    else if (d < 0 && nivelJugador < kNivelMin - d)
        nivel = 1;
    else
        nivel = nivelJugador + d;
    // A level 1 player with d = -2 would give -1, which is raised to 1 before the stats are drawn
    // from it.
    if (nivel < 1) nivel = 1;
    sortearVidaYVelocidad(azar);
}

// The five conditions exclude one another: each of these methods sets its own flag and clears the
// other four, so the latest one replaces whatever was there.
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
