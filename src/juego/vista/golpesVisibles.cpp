/*
 * Turns combat events into short animations on the two creature images: tints, shifts, fading and
 * particles. Each event replaces the animation of its side, stamped with the clock's time, and
 * aplicar then computes the look of both sides from the elapsed time alone. While an animation is
 * running, fotograma reschedules itself through the Reloj, with at most one pending callback. The
 * reduced motion setting is shared by all instances and is read on every computation, so changing
 * it also affects animations already under way.
 */
#include "vista/golpesVisibles.h"

#include "controllador/sonidoCombate.h"
#include "marco/paleta.h"
#include "modelo/efectosSonoros.h"
#include "vista/interfazDeCombate.h"
#include "vista/particulasEstado.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace criaton {

namespace {
bool& reducido() {
    static bool r = false;
    return r;
}

// Encendido en los tramos pares de `tramo` ms: un destello que parpadea.
bool parpadeo(std::int64_t t, std::int64_t tramo) {
    // With a tramo of 80, t from 0 to 79 is on, 80 to 159 off, and 160 to 239 on again.
    return (t / tramo) % 2 == 0;
}

// Partículas de un estado nuevo: salen una tras otra, cada `kEscalonMs`, y viven `kVidaMs`,
// recorriendo `kRecorrido` píxeles; cuadros de `kLado` que menguan al final. Siempre las mismas
// columnas (en fracciones del ancho de la criatura), sin azar: el combate se ve igual cada vez.
constexpr int kParticulas = 8;
constexpr std::int64_t kEscalonMs = 60;
constexpr std::int64_t kVidaMs = 600;
constexpr int kRecorrido = 64;
constexpr int kLado = 8;
constexpr std::array<double, kParticulas> kColumnas{0.20, 0.66, 0.38, 0.82, 0.12, 0.54, 0.30, 0.74};
} // namespace

void GolpesVisibles::fijarMovimientoReducido(bool r) {
    reducido() = r;
}
bool GolpesVisibles::movimientoReducido() {
    return reducido();
}

GolpesVisibles::GolpesVisibles(Reloj& reloj, const Criaton& jugador,
                               std::function<ImagenAnimada*(bool)> imagen)
    : reloj_(reloj), jugador_(jugador), imagen_(std::move(imagen)) {}

// The sound comes before the subject check, so an event without a creature is still passed to it.
// The side is decided by address: sujeto must point to the very object given as jugador.
void GolpesVisibles::suceso(const SucesoCombate& s) {
    SonidoCombate(EfectosSonoros::instancia()).suceso(s);
    if (!s.sujeto) return;
    suceso(s, s.sujeto == &jugador_, InterfazDeCombateDinamica::palabraEstado(*s.sujeto).second);
}

GolpesVisibles::~GolpesVisibles() {
    // The pending callback captures this, so it must not outlive the object.
    if (aviso_) reloj_.cancelar(aviso_);
    for (auto& capa : capas_)
        if (capa) capa->fijar({}, {});
}

std::int64_t GolpesVisibles::duracion(Clase c) {
    switch (c) {
    case Clase::golpe:
        return 360;
    case Clase::golpeFuerte:
        return 520;
    case Clase::danioEstado:
        return 320;
    case Clase::embestida:
        return 300;
    case Clase::tinte:
        return 600;
    case Clase::estadoNuevo:
        // The last particle leaves at 60 * 7 = 420 ms and lives 600, which gives 1020 ms.
        return kEscalonMs * (kParticulas - 1) + kVidaMs;
    case Clase::desmayo:
        return 1200;
    case Clase::ninguna:
        break;
    }
    return 0;
}

void GolpesVisibles::suceso(const SucesoCombate& s, bool jugador, QColor color) {
    Clase c = Clase::ninguna;
    switch (s.clase) {
    case ClaseSuceso::ataque:
        c = Clase::embestida;
        break;
    case ClaseSuceso::golpe:
        // Returns before touching animaciones_, so whatever that side was showing carries on.
        if (s.eficacia == Eficacia::sinEfecto) return;
        c = s.eficacia == Eficacia::superEfectivo ? Clase::golpeFuerte : Clase::golpe;
        color = Qt::white;
        break;
    case ClaseSuceso::danioEstado:
        c = Clase::danioEstado;
        break;
    case ClaseSuceso::estadoInfligido:
        c = Clase::estadoNuevo;
        break;
    case ClaseSuceso::estadoImpide:
        c = Clase::tinte;
        break;
    case ClaseSuceso::estadoTermina:
        c = Clase::tinte;
        color = Qt::white;
        break;
    case ClaseSuceso::objeto:
        c = Clase::tinte;
        color = s.curacion ? colores_juego::verde : QColor(Qt::white);
        break;
    case ClaseSuceso::desmayo:
        c = Clase::desmayo;
        break;
    }
    // Index 1 is the player and 0 the rival. An animation still running on that side is cut short.
    animaciones_[jugador ? 1 : 0] = {c, reloj_.ahoraMs(), color, s.estado};
    aplicar();
    if (!aviso_ && enMarcha()) aviso_ = reloj_.programar(kFotogramaMs, [this] { fotograma(); });
}

void GolpesVisibles::fotograma() {
    // This callback has already fired; clearing its id lets a later event schedule again.
    aviso_ = 0;
    aplicar();
    if (enMarcha()) aviso_ = reloj_.programar(kFotogramaMs, [this] { fotograma(); });
}

bool GolpesVisibles::enMarcha() const {
    const auto ahora = reloj_.ahoraMs();
    return std::any_of(animaciones_.begin(), animaciones_.end(), [&](const Animacion& a) {
        // Still true at exactly the full duration, so a further frame always follows the last one
        // inside the animation. That frame removes the effect or, for a desmayo, reaches its final
        // state.
        return a.clase != Clase::ninguna && ahora - a.inicio <= duracion(a.clase);
    });
}

void GolpesVisibles::aplicar() {
    const auto ahora = reloj_.ahoraMs();
    for (bool jugador : {false, true}) {
        auto* img = imagen_(jugador);
        if (!img) continue;
        img->fijarRetoque(retoqueEn(jugador, ahora));
        auto cuadros = particulasEn(jugador, ahora, img->destino());
        QPointer<ParticulasEstado>& capa = capas_[jugador ? 1 : 0];
        // La imagen se rehízo (la pantalla estuvo cubierta): la capa nace en la nueva.
        if (capa && capa->parentWidget() != img) {
            capa->fijar({}, {});
            capa = nullptr;
        }
        // The layer is created only once there are particles; an existing one still gets the empty
        // list, which clears it.
        if (!capa && cuadros.empty()) continue;
        if (!capa) capa = new ParticulasEstado(img);
        capa->fijar(std::move(cuadros), animaciones_[jugador ? 1 : 0].color);
    }
}

std::vector<QRect> GolpesVisibles::particulasEn(bool jugador, std::int64_t ms, QRect sprite) const {
    const Animacion& a = animaciones_[jugador ? 1 : 0];
    std::vector<QRect> cuadros;
    if (a.clase != Clase::estadoNuevo || reducido() || sprite.isEmpty()) return cuadros;
    // La escarcha cae desde arriba de la criatura; lo demás sube desde su mitad.
    const bool cae = a.estado == Estado::congelado;
    for (int i = 0; i < kParticulas; ++i) {
        // Each particle has its own clock: number 3 starts at 180 ms and is gone at 780.
        const std::int64_t t = ms - a.inicio - i * kEscalonMs;
        if (t < 0 || t >= kVidaMs) continue;
        const double f = static_cast<double>(t) / static_cast<double>(kVidaMs);
        const int lado = f < 0.7 ? kLado : kLado - 2;
        // The column plus a sideways drift of up to 6 pixels, odd particles to the right and even
        // ones to the left. In a sprite 200 wide, particle 1 starts at 132 and ends near 138.
        const int x =
            sprite.left() +
            static_cast<int>(std::lround(sprite.width() * kColumnas[static_cast<std::size_t>(i)])) +
            (i % 2 ? 1 : -1) * static_cast<int>(std::lround(6 * f));
        const int recorrido = static_cast<int>(std::lround(kRecorrido * f));
        const int y = cae ? sprite.top() + sprite.height() / 8 + 8 * (i % 3) + recorrido
                          : sprite.top() + sprite.height() / 2 + 10 * (i % 3) - recorrido;
        cuadros.emplace_back(x, y, lado, lado);
    }
    return cuadros;
}

ImagenAnimada::Retoque GolpesVisibles::retoqueEn(bool jugador, std::int64_t ms) const {
    const Animacion& a = animaciones_[jugador ? 1 : 0];
    ImagenAnimada::Retoque r;
    const std::int64_t d = duracion(a.clase);
    const std::int64_t t = ms - a.inicio;
    if (a.clase == Clase::ninguna || t < 0) return r;
    const bool quieto = reducido();
    auto tinte = [&](int alfa) {
        QColor c = a.color;
        c.setAlpha(alfa);
        r.tinte = c;
    };
    // El desmayo se queda en su último estado: la criatura ya no está.
    if (a.clase == Clase::desmayo) {
        // Capped at 1, so after 1200 ms the image stays invisible until another event replaces the
        // animation. Halfway, at 600 ms, opacity is 128 and the drop is 24 pixels.
        const double f = std::min<double>(1.0, static_cast<double>(t) / static_cast<double>(d));
        r.opacidad = static_cast<int>(std::lround(255 * (1 - f)));
        if (!quieto) r.desplazamiento = {0, static_cast<int>(std::lround(48 * f))};
        return r;
    }
    if (t >= d) return r;
    const double resto = 1.0 - static_cast<double>(t) / static_cast<double>(d);
    switch (a.clase) {
    case Clase::golpe:
    case Clase::golpeFuerte: {
        const bool fuerte = a.clase == Clase::golpeFuerte;
        if (parpadeo(t, 80)) tinte(fuerte ? 230 : 190);
        if (!quieto) {
            // The shake fades as time runs out. For a normal hit at 90 ms, resto is 0.75 and 6 *
            // 0.75 rounds to 5, to the right because 90 / 40 is even.
            const int amplitud = fuerte ? 12 : 6;
            const int lado = parpadeo(t, 40) ? 1 : -1;
            r.desplazamiento = {lado * static_cast<int>(std::lround(amplitud * resto)), 0};
        }
        break;
    }
    case Clase::danioEstado:
        if (parpadeo(t, 80)) tinte(170);
        break;
    case Clase::embestida:
        if (quieto) {
            if (t < 150) tinte(110);
        } else {
            // Adelante en 100 ms y de vuelta en 200, hacia el rival.
            const double f = t < 100 ? t / 100.0 : (300.0 - static_cast<double>(t)) / 200.0;
            // At 200 ms f is 0.5, so the player moves by (10, -5) and the rival by (-10, 5).
            const int dx = static_cast<int>(std::lround(20 * f));
            const int dy = static_cast<int>(std::lround(10 * f));
            r.desplazamiento = jugador ? QPoint(dx, -dy) : QPoint(-dx, dy);
        }
        break;
    case Clase::tinte:
    // For a new state the pulses end at 520 ms while the particles go on until 1020.
    case Clase::estadoNuevo:
        // Dos pulsos largos del color del estado, el segundo más suave.
        if (t < 220)
            tinte(160);
        else if (t >= 320 && t < 520)
            tinte(110);
        break;
    case Clase::ninguna:
    case Clase::desmayo:
        break;
    }
    return r;
}

} // namespace criaton
