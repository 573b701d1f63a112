/*
 * Runs coroutines that nobody awaits. Each launched task is moved into a wrapper coroutine whose
 * handle sits in the list of its Ambito; the wrapper takes itself off when it finishes, and
 * cancelarTodo destroys those still suspended. Exceptions end in informar, which uses one handler
 * shared by the whole process.
 */
#include "plataforma/tarea.h"

#include <cstdio>
#include <stdexcept>

namespace criaton {

namespace {
Ambito::InformeError& informeActual() {
    static Ambito::InformeError f;
    return f;
}
} // namespace

// Corrutina envoltorio de una secuencia lanzada: la espera, informa su error y se borra de
// su ámbito al acabar. Si el ámbito la destruye antes, simplemente desaparece.
struct Ambito::Desligada {
    struct promise_type {
        Ambito* ambito = nullptr;
        std::list<std::coroutine_handle<>>::iterator posicion;

        Desligada get_return_object() noexcept {
            return Desligada{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Not suspending here frees the frame at once, so the handle must leave the list first;
        // otherwise cancelarTodo would destroy it again.
        std::suspend_never final_suspend() noexcept {
            if (ambito) ambito->vivas_.erase(posicion);
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { Ambito::informar(std::current_exception()); }
    };
    std::coroutine_handle<promise_type> mango;
};

namespace {
Ambito::Desligada envolver(Tarea<void> t) {
    try {
        co_await std::move(t);
    } catch (...) {
        Ambito::informar(std::current_exception());
    }
}
} // namespace

void Ambito::lanzar(Tarea<void> t) {
    if (!t.valida()) return;
    auto d = envolver(std::move(t));
    // Registered before resuming, since a task that never suspends finishes inside resume() and
    // already needs its position to erase itself. After that call the handle may dangle.
    vivas_.push_front(d.mango);
    d.mango.promise().ambito = this;
    d.mango.promise().posicion = vivas_.begin();
    d.mango.resume();
}

void Ambito::cancelarTodo() noexcept {
    // Destroying a suspended wrapper skips final_suspend, so nothing erases itself from the list
    // during the loop.
    auto pendientes = std::move(vivas_);
    vivas_.clear();
    for (auto h : pendientes)
        h.destroy();
}

void Ambito::fijarInformeError(InformeError f) {
    informeActual() = std::move(f);
}

void Ambito::informar(std::exception_ptr e) noexcept {
    if (auto& f = informeActual()) {
        // A handler that throws ends the process, because this function is noexcept.
        f(e);
        return;
    }
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "Error en una secuencia del juego: %s\n", ex.what());
    } catch (...) {
        std::fprintf(stderr, "Error en una secuencia del juego\n");
    }
}

} // namespace criaton
