#pragma once
// Secuencias asíncronas del juego: una corrutina perezosa `Tarea<T>` que se espera con
// co_await, y `Ambito`, dueño de las secuencias lanzadas sin esperar.
//
// Garantías:
// - Una secuencia lanzada con `Ambito::lanzar` corre en el acto hasta su primera pausa.
// - Una excepción en una secuencia que nadie espera se informa (nunca se pierde).
// - Al destruir el `Ambito` se destruyen las secuencias aún suspendidas: nunca se reanudan
//   y sus pausas pendientes se cancelan, de modo que no queda nada vivo ni perdido.
// Sólo biblioteca estándar: el motor de combate lo usa sin Qt.

#include <coroutine>
#include <exception>
#include <functional>
#include <list>
#include <optional>
#include <utility>

namespace criaton {

template <class T = void> class Tarea;

namespace detalle {

struct PromesaBase {
    std::coroutine_handle<> continuacion;
    std::exception_ptr error;

    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            if (auto c = h.promise().continuacion) return c;
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

template <class T> struct Promesa : PromesaBase {
    std::optional<T> valor;
    Tarea<T> get_return_object() noexcept;
    template <class U> void return_value(U&& v) { valor.emplace(std::forward<U>(v)); }
};

template <> struct Promesa<void> : PromesaBase {
    Tarea<void> get_return_object() noexcept;
    void return_void() noexcept {}
};

} // namespace detalle

template <class T> class [[nodiscard]] Tarea {
  public:
    using promise_type = detalle::Promesa<T>;
    using Mango = std::coroutine_handle<promise_type>;

    Tarea() noexcept = default;
    explicit Tarea(Mango h) noexcept : mango_(h) {}
    Tarea(Tarea&& o) noexcept : mango_(std::exchange(o.mango_, {})) {}
    Tarea& operator=(Tarea&& o) noexcept {
        if (this != &o) {
            destruir();
            mango_ = std::exchange(o.mango_, {});
        }
        return *this;
    }
    Tarea(const Tarea&) = delete;
    Tarea& operator=(const Tarea&) = delete;
    ~Tarea() { destruir(); }

    bool valida() const noexcept { return static_cast<bool>(mango_); }
    bool terminada() const noexcept { return mango_ && mango_.done(); }

    // Espera desde otra corrutina: arranca la tarea y reanuda al llamante cuando acaba.
    auto operator co_await() && noexcept {
        struct Awaiter {
            Mango h;
            bool await_ready() const noexcept { return !h || h.done(); }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<> quien) noexcept {
                h.promise().continuacion = quien;
                return h;
            }
            T await_resume() {
                if (h.promise().error) std::rethrow_exception(h.promise().error);
                if constexpr (!std::is_void_v<T>) return std::move(*h.promise().valor);
            }
        };
        return Awaiter{mango_};
    }

    // Ejecuta la tarea hasta que acabe o se suspenda; devuelve si acabó. Para pruebas y para
    // el arranque, donde las operaciones de archivo terminan sin suspenderse.
    bool ejecutarSincrona() {
        if (mango_ && !mango_.done()) mango_.resume();
        if (mango_ && mango_.done() && mango_.promise().error)
            std::rethrow_exception(mango_.promise().error);
        return terminada();
    }

  private:
    void destruir() noexcept {
        if (mango_) mango_.destroy();
        mango_ = {};
    }
    Mango mango_{};
};

namespace detalle {
template <class T> Tarea<T> Promesa<T>::get_return_object() noexcept {
    return Tarea<T>{std::coroutine_handle<Promesa<T>>::from_promise(*this)};
}
inline Tarea<void> Promesa<void>::get_return_object() noexcept {
    return Tarea<void>{std::coroutine_handle<Promesa<void>>::from_promise(*this)};
}
} // namespace detalle

// Dueño de secuencias lanzadas sin esperar. Debe vivir menos que todo lo que esas
// secuencias usan: en una clase, declararlo como último miembro.
class Ambito {
  public:
    using InformeError = std::function<void(std::exception_ptr)>;

    Ambito() = default;
    Ambito(const Ambito&) = delete;
    Ambito& operator=(const Ambito&) = delete;
    ~Ambito() { cancelarTodo(); }

    // Arranca `t` ahora mismo; corre hasta su primera suspensión antes de volver.
    void lanzar(Tarea<void> t);

    // Destruye las secuencias aún vivas sin reanudarlas.
    void cancelarTodo() noexcept;

    std::size_t vivas() const noexcept { return vivas_.size(); }

    // Informe de errores de secuencias lanzadas; por omisión, una línea en la consola.
    static void fijarInformeError(InformeError f);
    static void informar(std::exception_ptr e) noexcept;

    friend struct Desligada;

    struct Desligada; // corrutina envoltorio de cada secuencia lanzada

  private:
    std::list<std::coroutine_handle<>> vivas_;
};

} // namespace criaton
