/*
 * Feeds recorded choices back into a combat controller, each in its own turn and at its own
 * instant. The coroutine `conducir` alternates between delivering what is due with `entregar` and
 * sleeping on an `Espera`, which ends at a clock time or when `despertar` calls it. Two cursors,
 * one per player, walk the choice lists, and the controller's turn and busy state decide whether
 * the next one fits. Times count from `origenMs_`, so moving that origin brings the remaining
 * choices forward. `reproducirCombate` runs the whole cycle on a virtual clock and returns the
 * record the controller wrote meanwhile.
 */
#include "controllador/repeticion.h"

#include "controllador/preparacion.h"

#include <algorithm>
#include <coroutine>
#include <stdexcept>

namespace criaton {

// Espera de `conducir`: hasta `ms` (si se da) o hasta que la repetición despierte, lo primero.
class Repeticion::Espera {
  public:
    Espera(Repeticion& r, Reloj& reloj, std::optional<std::int64_t> ms) noexcept
        : r_(r), reloj_(reloj), ms_(ms) {}
    // Not copyable because `esperando_` and the timer callback both hold this object's address.
    Espera(const Espera&) = delete;
    Espera& operator=(const Espera&) = delete;
    // If the coroutine is destroyed while suspended, this cancels the timer and clears the
    // pointer, so nothing resumes a dead frame.
    ~Espera() { soltar(); }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        h_ = h;
        r_.esperando_ = this;
        if (ms_) {
            programado_ = true;
            id_ = reloj_.programar(*ms_, [this] {
                // The timer has already fired, so it is marked as spent before `soltar` could try
                // to cancel it.
                programado_ = false;
                seguir();
            });
        }
    }
    void await_resume() const noexcept {}

    void seguir() {
        // Must come before the resume: the awakened coroutine destroys this wait and may register
        // another. No member may be touched after `resume`.
        soltar();
        h_.resume();
    }

  private:
    void soltar() noexcept {
        if (programado_) reloj_.cancelar(id_);
        programado_ = false;
        if (r_.esperando_ == this) r_.esperando_ = nullptr;
    }

    Repeticion& r_;
    Reloj& reloj_;
    std::optional<std::int64_t> ms_;
    std::coroutine_handle<> h_;
    Reloj::Id id_ = 0;
    bool programado_ = false;
};

Repeticion::Repeticion(const RegistroCombate& registro, CombateController& controller,
                       const std::vector<std::unique_ptr<Item>>& objetos,
                       std::vector<Item*>& mochila, NavegacionCombate& navegacion, Registro estado)
    : controller_(controller), objetos_(objetos), mochila_(mochila), navegacion_(navegacion),
      elecciones_(registro.elecciones), abierta_(estado == Registro::abierto),
      origenMs_(controller.reloj().ahoraMs()), eleccionesRival_(registro.eleccionesRival) {
    // The instant is noted before waking, because `acortarEspera` measures from it. The callback
    // captures `this`, so the destructor has to remove it.
    controller_.alQuedarLibre = [this] {
        libreDesdeMs_ = ahoraMs();
        despertar();
    };
}

Repeticion::~Repeticion() {
    // The coroutine goes first, while the members its `Espera` touches still exist.
    ambito_.cancelarTodo();
    controller_.alQuedarLibre = nullptr;
}

void Repeticion::arrancar(Reloj& reloj, Ritmo ritmo) {
    ambito_.lanzar(conducir(reloj, ritmo));
}

void Repeticion::anadir(const EleccionRegistrada& eleccion) {
    if (!abierta_) return;
    elecciones_.push_back(eleccion);
    despertar();
}

void Repeticion::anadirRival(const EleccionRegistrada& eleccion) {
    if (!abierta_) return;
    eleccionesRival_.push_back(eleccion);
    despertar();
}

void Repeticion::terminar() {
    // Closed before waking, since `acabada` and `faltaRival` read this flag to decide whether more
    // can come.
    abierta_ = false;
    despertar();
}

void Repeticion::despertar() {
    // Outside an `Espera` there is nothing to wake: `conducir` looks at the state again by itself
    // after its zero pause.
    if (esperando_) esperando_->seguir();
}

std::int64_t Repeticion::ahoraMs() const {
    return controller_.reloj().ahoraMs() - origenMs_;
}

bool Repeticion::enSuTurno(const EleccionRegistrada& e) const {
    // An accepted choice needs the controller free and an ignored one needs it busy, hence the
    // comparison of the two flags.
    return controller_.turno() == e.turno && controller_.ocupado == e.ignorada;
}

bool Repeticion::perdida(const EleccionRegistrada& e) const {
    // An ignored choice of turn 2 is lost once the controller is in turn 3, or still in turn 2 but
    // free.
    return e.ignorada && (controller_.turno() > e.turno ||
                          (controller_.turno() == e.turno && !controller_.ocupado));
}

bool Repeticion::faltaRival(const EleccionRegistrada& e) const {
    if (!controller_.contraPersona() || e.ignorada) return false;
    // La de la persona para el turno e.turno + 1 es la e.turno-ésima. Sin ella en un registro
    // acabado, el turno empieza igual (y la persona no hace nada, como al jugarlo).
    const auto falta = static_cast<std::size_t>(e.turno);
    // With `e.turno` 4 the rival's choice at index 4 is needed: it is pending while the cursor is
    // 4 or less. A closed record with only four rival choices (0..3) does not wait.
    return siguienteRival_ <= falta && (abierta_ || falta < eleccionesRival_.size());
}

std::optional<std::int64_t> Repeticion::esperaRivalMs() const {
    if (siguienteRival_ >= eleccionesRival_.size()) return std::nullopt;
    const auto& r = eleccionesRival_[siguienteRival_];
    // With the wrong turn, a busy controller or a rival choice still held there is no instant to
    // wait for; a change in the combat has to wake the loop.
    if (controller_.turno() != r.turno || controller_.ocupado || controller_.tieneEleccionRival())
        return std::nullopt;
    return std::max<std::int64_t>(0, r.instanteMs - ahoraMs());
}

bool Repeticion::entregarRival() {
    if (siguienteRival_ >= eleccionesRival_.size()) return false;
    const auto& r = eleccionesRival_[siguienteRival_];
    // The choice at index k must carry turn k. One whose turn has gone by could never be
    // delivered, so it throws instead of waiting forever.
    if (r.ignorada || r.turno != static_cast<std::int64_t>(siguienteRival_) ||
        controller_.turno() > r.turno || !controller_.contraPersona())
        throw std::invalid_argument("registro de combate con una elección del rival fuera de "
                                    "su turno");
    const auto espera = esperaRivalMs();
    if (!espera || *espera > 0) return false;
    if (!controller_.elegirRival(r.clase, r.indice))
        throw std::invalid_argument("registro de combate con una elección del rival imposible");
    ++siguienteRival_;
    return true;
}

std::optional<std::int64_t> Repeticion::esperaMs() const {
    std::optional<std::int64_t> rival = esperaRivalMs();
    if (siguiente_ >= elecciones_.size()) return rival;
    const auto& e = elecciones_[siguiente_];
    // A blocked own choice adds no time of its own, so only the rival's wait counts, if there is
    // one.
    if (!enSuTurno(e) || faltaRival(e)) return rival;
    const auto propia = std::max<std::int64_t>(0, e.instanteMs - ahoraMs());
    return rival ? std::min(*rival, propia) : propia;
}

void Repeticion::entregar() {
    // Each delivery can change the turn and the busy state, so everything is judged again from the
    // start.
    for (;;) {
        // La de la persona antes que la del jugador del mismo instante.
        if (entregarRival()) continue;
        if (siguiente_ >= elecciones_.size()) return;
        // A copy, which stays valid even if `elecciones_` grows during the controller call.
        const auto e = elecciones_[siguiente_];
        Item* objeto = nullptr;
        if (e.clase == ClaseEleccion::objeto) {
            // The index is checked before any use, so a record from another combat throws instead
            // of reading out of range.
            if (e.indice < 0 || e.indice >= static_cast<std::int64_t>(objetos_.size()))
                throw std::invalid_argument("registro de combate con un objeto que no existe");
            objeto = objetos_[static_cast<std::size_t>(e.indice)].get();
        } else if (e.indice < 0 ||
                   e.indice >= static_cast<std::int64_t>(controller_.jugador->ataques.size())) {
            throw std::invalid_argument("registro de combate con un ataque que no existe");
        }
        // A lost choice does not wait for its instant, since its turn can no longer come back.
        if (perdida(e)) {
            ++siguiente_;
            if (objeto)
                if (auto it = std::find(mochila_.begin(), mochila_.end(), objeto);
                    it != mochila_.end())
                    mochila_.erase(it);
            // El combate la ignoró y aquí no hace nada, pero llegó: queda en el registro tal
            // como se anotó, en su sitio entre las demás.
            controller_.registro.elecciones.push_back(e);
            continue;
        }
        // The cursor stays put when the choice is not due, so later choices never overtake it.
        if (!enSuTurno(e) || ahoraMs() < e.instanteMs || faltaRival(e)) return;
        ++siguiente_;
        // Una aceptada empieza un turno: el controlador ya no está libre.
        if (!e.ignorada) libreDesdeMs_.reset();
        if (objeto)
            controller_.elegirObjeto(mochila_, *objeto, navegacion_);
        else
            controller_.elegirAtaque(static_cast<std::size_t>(e.indice), navegacion_);
    }
}

void Repeticion::acortarEspera() {
    if (!libreDesdeMs_ || siguiente_ >= elecciones_.size()) return;
    const auto& e = elecciones_[siguiente_];
    if (e.ignorada || !enSuTurno(e)) return;
    // Free since 10000 and now at 10000, a choice at 15000 gives a limit of 12000: the clock moves
    // 3000 forward and 2000 ms of waiting remain.
    const std::int64_t limite = std::max(*libreDesdeMs_ + kPensarMaxMs, ahoraMs());
    if (e.instanteMs > limite) adelantar(e.instanteMs - limite);
}

Tarea<void> Repeticion::conducir(Reloj& reloj, Ritmo ritmo) {
    while (!acabada()) {
        // Lo que ya estaba programado para este instante pasa antes que la elección.
        co_await pausa(reloj, 0);
        try {
            entregar();
        } catch (...) {
            // Kept for `error`, which `reproducirCombate` checks after every clock step and
            // rethrows.
            error_ = std::current_exception();
            co_return; // un registro que no es de este combate: se queda donde llegó
        }
        // Without this exit a finished record would sleep with no instant and no choice left to
        // wake it.
        if (acabada()) break;
        if (ritmo == Ritmo::acortado) acortarEspera();
        const auto espera = esperaMs();
        // Sin instante que esperar: hasta que cambie el combate o llegue otra elección.
        if (!espera || *espera > 0) co_await Espera(*this, reloj, espera);
    }
}

ResultadoCombate reproducirCombate(const RegistroCombate& registro, Narracion& narracion,
                                   RelojVirtual& reloj,
                                   const std::function<void(const CombateController&)>& alCrear) {
    CombatePreparado p = prepararRepeticion(registro);
    return reproducirCombate(registro, p, narracion, reloj, alCrear);
}

ResultadoCombate reproducirCombate(const RegistroCombate& registro, CombatePreparado& p,
                                   Narracion& narracion, RelojVirtual& reloj,
                                   const std::function<void(const CombateController&)>& alCrear) {
    FinSinPantalla pila;
    CombateController controller(p, false, narracion, reloj);
    if (alCrear) alCrear(controller);
    // Declared after the controller so that it is destroyed first and can still remove its
    // callback.
    Repeticion repeticion(registro, controller, p.objetos, p.mochila, pila);

    controller.lanzar(controller.iniciarCombate());
    repeticion.arrancar(reloj, Repeticion::Ritmo::exacto);
    // Ends at the final screen or when nothing is left scheduled; in the second case, as with a
    // record cut short, `terminado` is false.
    while (!pila.puesta && reloj.pasoSiguiente())
        if (repeticion.error()) std::rethrow_exception(repeticion.error());
    // Las que quedan tras el final (ignoradas): entran como al elegir de verdad.
    repeticion.entregar();
    ResultadoCombate r;
    r.terminado = pila.puesta;
    r.victoria = pila.victoria;
    r.turnos = controller.turno();
    r.registro = std::move(controller.registro);
    return r;
}

} // namespace criaton
