#include "controllador/movimientoListo.h"

#include "modelo/ataques.h"
#include "modelo/estado.h"
#include "modelo/tablaTipos.h"

#include <algorithm>

namespace criaton {

namespace {

// Un golpe que deja fuera al otro vale esto, por la probabilidad de llegar a darlo, y el doble si
// llega antes que el suyo.
constexpr double kRemate = 10'000;

// Probabilidad de que la criatura llegue a golpear este turno con su estado de ahora.
double probabilidadDeActuar(const Criaton& c) {
    if (c.dormido || c.congelado) return 0;
    return c.paralizado ? 0.2 : 1;
}

double danio(const Ataque& a, const Criaton& defensor) {
    return static_cast<double>(a.potencia) * multiplicadorTipos(a.tipo, defensor.tipo);
}

// El mayor golpe de `atacante` contra `defensor`.
double mayorGolpe(const Criaton& atacante, const Criaton& defensor) {
    double m = 0;
    for (const Ataque* a : atacante.ataques)
        m = std::max(m, danio(*a, defensor));
    return m;
}

// Si el movimiento `a` de quien elige golpea antes que el movimiento `b` del otro: la prioridad
// manda y, si no decide, la velocidad (los empates, para el jugador).
bool golpeaAntes(const SituacionCombate& s, const Ataque& a, const Ataque& b) {
    if (s.otroYaActuo) return true;
    const bool pa = a.prioridad > 0, pb = b.prioridad > 0;
    if (pa != pb) return pa;
    const double vp = s.propio->velocidad, vo = s.otro->velocidad;
    return s.propioEsJugador ? vp >= vo : vp > vo;
}

// Probabilidad de seguir en pie para usar `a`, sin saber qué elegirá el otro: cualquiera de sus
// movimientos, igual de probable, si llega a actuar.
double sobrevive(const SituacionCombate& s, const Ataque& a) {
    if (s.otroYaActuo) return 1;
    const auto& suyos = s.otro->ataques;
    if (suyos.empty()) return 1;
    int letales = 0;
    for (const Ataque* b : suyos)
        if (!golpeaAntes(s, a, *b) && danio(*b, *s.propio) >= s.propio->vida) ++letales;
    return 1 - probabilidadDeActuar(*s.otro) * letales / static_cast<double>(suyos.size());
}

Estado estadoDelEfecto(const std::string& efecto) {
    if (efecto == "quemadura") return Estado::quemado;
    if (efecto == "envenenamiento") return Estado::envenenado;
    if (efecto == "paralisis") return Estado::paralizado;
    if (efecto == "sueño") return Estado::dormido;
    if (efecto == "congelacion") return Estado::congelado;
    return Estado::ninguno;
}

// Lo que vale que el otro tenga el estado `e` durante `futuro` turnos más; `antes`: se le pone
// antes de que actúe en este turno.
double valorEstado(Estado e, double vidaOtro, double amenaza, double futuro, bool antes) {
    switch (e) {
    case Estado::quemado:
    case Estado::envenenado:
        return vidaOtro / 16 * futuro; // un dieciseisavo al final de cada turno
    case Estado::paralizado:
        // Cuatro de cada cinco veces se queda quieto.
        return 0.8 * amenaza * (futuro + (antes ? 1 : 0));
    case Estado::dormido:
    case Estado::congelado:
        // Tres cuentas: se pierde dos turnos más, y éste si aún no actuó.
        return amenaza * (std::min(futuro, 2.0) + (antes ? 1 : 0));
    case Estado::ninguno:
        break;
    }
    return 0;
}

} // namespace

double valorarMovimiento(const SituacionCombate& s, const Ataque& a) {
    const Criaton& propio = *s.propio;
    const Criaton& otro = *s.otro;
    const double actua = probabilidadDeActuar(propio);
    const double d = danio(a, otro);
    // Golpea antes que el otro si éste no usa prioridad.
    const bool antes = s.otroYaActuo || a.prioridad > 0 ||
                       (s.propioEsJugador ? propio.velocidad >= otro.velocidad
                                          : propio.velocidad > otro.velocidad);
    const double vivo = sobrevive(s, a);
    // Lo que el otro puede quitar de un golpe, si llega a actuar.
    const double amenaza = s.otroYaActuo ? 0 : mayorGolpe(otro, propio);
    const double amenazaFutura = mayorGolpe(otro, propio) * probabilidadDeActuar(otro);

    // Rematar antes de que el otro actúe evita además lo que pudiera hacer (dormirlo, helarlo…).
    if (d > 0 && d >= otro.vida) return actua * vivo * kRemate * (antes ? 2 : 1);

    // Cuántos turnos más dura el combate, más o menos: hasta que uno de los dos caiga. Quien no
    // puede dañar al otro no gana nada con retrasarlo (dormirlo sin fin sólo alarga el combate).
    const double golpe = mayorGolpe(propio, otro);
    const double porTurno = std::max(1.0, golpe * actua);
    const double resto = std::max(0.0, otro.vida - d * actua);
    const double futuro = std::clamp(
        std::min(resto / porTurno, propio.vida / std::max(1.0, amenazaFutura)), 0.0, 4.0);

    double valor = actua * vivo * d;
    // Robo de vida, hasta la vida máxima.
    double robo = 0;
    if (a.nombre == kNombreDrenajeMitad)
        robo = 0.5;
    else if (a.nombre == kNombreDrenajeTresCuartos)
        robo = 0.75;
    if (robo > 0)
        valor += actua * vivo * std::min(d * robo, std::max(0.0, s.vidaMaximaPropia - propio.vida));

    if (!a.efecto) return valor;
    const double p = a.probabilidadEfecto.value_or(0);
    const std::string& efecto = *a.efecto;
    if (efecto == "velocidadPropia" || efecto == "velocidadEnemigo") {
        // Vale si da la vuelta al orden: golpear antes el resto del combate. Pasa aunque no actúe.
        const bool propia = efecto == "velocidadPropia";
        const double vp = propio.velocidad * (propia ? 1.1 : 1.0);
        const double vo = otro.velocidad * (propia ? 1.0 : 0.9);
        const bool ahora = s.propioEsJugador ? propio.velocidad >= otro.velocidad
                                             : propio.velocidad > otro.velocidad;
        const bool luego = s.propioEsJugador ? vp >= vo : vp > vo;
        if (!ahora && luego && golpe > 0)
            valor += (propia ? 1.0 : p) * 0.5 * amenazaFutura * futuro;
        return valor;
    }
    const Estado nuevo = estadoDelEfecto(efecto);
    const Estado actual = estadoDe(otro);
    if (golpe <= 0 && nuevo != Estado::quemado && nuevo != Estado::envenenado) return valor;
    // El efecto sólo llega si el otro sigue en pie; no se gasta en quien ya lo tiene.
    if (nuevo == Estado::ninguno || nuevo == actual) return valor;
    const double gana = valorEstado(nuevo, resto, amenaza, futuro, antes) -
                        valorEstado(actual, resto, amenaza, futuro, false);
    return valor + actua * vivo * p * gana;
}

std::size_t mejorMovimiento(const SituacionCombate& s) {
    const auto& lista = s.propio->ataques;
    std::size_t mejor = 0;
    double valorMejor = 0;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const double v = valorarMovimiento(s, *lista[i]);
        if (i == 0 || v > valorMejor) {
            mejor = i;
            valorMejor = v;
        }
    }
    return mejor;
}

} // namespace criaton
