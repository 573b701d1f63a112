#pragma once
// Algo que pasa una sola vez (el primer fotograma en pantalla, por ejemplo): las secuencias
// que lo esperan con `co_await suceso.esperar()` siguen cuando ocurre, y las que llegan
// después no se detienen. Una secuencia destruida mientras espera deja de esperar; si el
// suceso se destruye antes de ocurrir, quien lo esperaba ya no sigue.

#include <algorithm>
#include <coroutine>
#include <vector>

namespace criaton {

class Suceso {
  public:
    class Espera {
      public:
        explicit Espera(Suceso& s) noexcept : suceso_(&s) {}
        Espera(const Espera&) = delete;
        Espera& operator=(const Espera&) = delete;
        ~Espera() {
            if (suceso_) std::erase(suceso_->esperas_, this);
        }

        bool await_ready() const noexcept { return suceso_->ocurrido_; }
        void await_suspend(std::coroutine_handle<> h) {
            h_ = h;
            suceso_->esperas_.push_back(this);
        }
        void await_resume() const noexcept {}

      private:
        friend class Suceso;
        Suceso* suceso_;
        std::coroutine_handle<> h_;
    };

    Suceso() = default;
    Suceso(const Suceso&) = delete;
    Suceso& operator=(const Suceso&) = delete;
    ~Suceso() {
        for (Espera* e : esperas_)
            e->suceso_ = nullptr;
    }

    bool ocurrido() const noexcept { return ocurrido_; }

    // Reanuda, de una en una y en orden de llegada, las secuencias que esperaban. Una que al
    // seguir destruya a otra que esperaba la saca de la lista antes de que le toque.
    void ocurrir() {
        if (ocurrido_) return;
        ocurrido_ = true;
        while (!esperas_.empty()) {
            Espera* e = esperas_.front();
            esperas_.erase(esperas_.begin());
            e->suceso_ = nullptr;
            e->h_.resume();
        }
    }

    Espera esperar() noexcept { return Espera{*this}; }

  private:
    bool ocurrido_ = false;
    std::vector<Espera*> esperas_;
};

} // namespace criaton
