#pragma once
// Reloj que sólo avanza cuando se le pide: un turno de 14 s corre en microsegundos y cada paso
// queda fechado con exactitud. Lo usan las pruebas, el simulador y las medidas del motor.
// Los avisos esperan en un montículo sobre un vector que conserva su memoria entre combates:
// simular miles de combates seguidos no reserva memoria por aviso.

#include "plataforma/reloj.h"

#include <optional>
#include <vector>

namespace criaton {

class RelojVirtual final : public Reloj {
  public:
    std::int64_t ahoraMs() const override { return ahora_; }
    Id programar(std::int64_t ms, std::function<void()> accion) override;
    void cancelar(Id id) override;

    // Dispara, en orden de tiempo (y de programación a igual tiempo), los avisos que vencen
    // dentro de `ms`; al final el reloj marca ahora + ms.
    void avanzar(std::int64_t ms);
    // Dispara el siguiente aviso pendiente, si lo hay; devuelve si había alguno.
    bool pasoSiguiente();
    // Instante del siguiente aviso pendiente, si lo hay.
    std::optional<std::int64_t> proximoAviso();
    // Dispara avisos hasta que no quede ninguno (o hasta `limite` avisos).
    void agotar(std::size_t limite = 1'000'000);
    // Vuelve a cero sin soltar la memoria (para reutilizarlo en otro combate).
    void reiniciar();

    std::size_t pendientes() const noexcept { return avisos_.size() - anulados_.size(); }

  private:
    struct Aviso {
        std::int64_t t;
        Id id;
        std::function<void()> accion;
    };
    // Orden del montículo: antes el instante menor y, a igual instante, el programado antes.
    static bool despues(const Aviso& a, const Aviso& b) {
        return a.t != b.t ? a.t > b.t : a.id > b.id;
    }
    // Quita de la cima los avisos anulados; devuelve si queda alguno vivo.
    bool limpiarCima();

    std::vector<Aviso> avisos_;
    std::vector<Id> anulados_; // anulados que aún esperan en el montículo
    std::int64_t ahora_ = 0;
    Id siguienteId_ = 1;
};

} // namespace criaton
