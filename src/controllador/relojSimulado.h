#pragma once
// Reloj virtual para simular muchos combates seguidos: como RelojVirtual (sólo avanza cuando
// se le pide, y a igual instante los avisos salen en orden de programación), pero con un
// montículo en un vector que reutiliza su memoria, sin una reserva por aviso.

#include "plataforma/reloj.h"

#include <vector>

namespace criaton {

class RelojSimulado final : public Reloj {
  public:
    std::int64_t ahoraMs() const override { return ahora_; }
    Id programar(std::int64_t ms, std::function<void()> accion) override;
    void cancelar(Id id) override;

    // Dispara el siguiente aviso pendiente, si lo hay; devuelve si había alguno.
    bool pasoSiguiente();
    std::size_t pendientes() const noexcept { return avisos_.size() - cancelados_; }
    // Vuelve a cero sin soltar la memoria (para reutilizarlo en otro combate).
    void reiniciar();

  private:
    struct Aviso {
        std::int64_t t;
        Id id;
        std::function<void()> accion;
    };
    static bool despues(const Aviso& a, const Aviso& b) {
        return a.t != b.t ? a.t > b.t : a.id > b.id;
    }
    std::vector<Aviso> avisos_;
    std::vector<Id> anulados_;
    std::size_t cancelados_ = 0;
    std::int64_t ahora_ = 0;
    Id siguienteId_ = 1;
};

} // namespace criaton
