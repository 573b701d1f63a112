#pragma once
// Tiempo del juego: un reloj que programa avisos, y la pausa que suspende una secuencia.
// El juego usa el bucle de eventos de Qt; las pruebas y el simulador, un reloj virtual.

#include <coroutine>
#include <cstdint>
#include <functional>

namespace criaton {

class Reloj {
  public:
    using Id = std::uint64_t;
    virtual ~Reloj() = default;
    // Milisegundos desde un origen fijo del reloj.
    virtual std::int64_t ahoraMs() const = 0;
    // Llama a `accion` dentro de `ms` milisegundos; devuelve un identificador para cancelarlo.
    virtual Id programar(std::int64_t ms, std::function<void()> accion) = 0;
    // Anula un aviso pendiente; no hace nada si ya se disparó o no existe.
    virtual void cancelar(Id id) = 0;
};

// co_await pausa(reloj, 2000): suspende la secuencia sin bloquear. Si la secuencia se destruye
// durante la pausa, el aviso se cancela y nunca se reanuda.
class Pausa {
  public:
    Pausa(Reloj& reloj, std::int64_t ms) noexcept : reloj_(reloj), ms_(ms) {}
    Pausa(const Pausa&) = delete;
    Pausa& operator=(const Pausa&) = delete;
    ~Pausa() {
        if (pendiente_) reloj_.cancelar(id_);
    }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        pendiente_ = true;
        id_ = reloj_.programar(ms_, [this, h] {
            pendiente_ = false;
            h.resume();
        });
    }
    void await_resume() const noexcept {}

  private:
    Reloj& reloj_;
    std::int64_t ms_;
    Reloj::Id id_ = 0;
    bool pendiente_ = false;
};

inline Pausa pausa(Reloj& reloj, std::int64_t ms) noexcept {
    return Pausa{reloj, ms};
}

} // namespace criaton
