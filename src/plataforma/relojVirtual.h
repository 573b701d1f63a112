#pragma once
// Reloj que sólo avanza cuando se le pide: un turno de 14 s corre en microsegundos y cada paso
// queda fechado con exactitud. Lo usan las pruebas y el simulador.

#include "plataforma/reloj.h"

#include <map>
#include <utility>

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
    // Dispara avisos hasta que no quede ninguno (o hasta `limite` avisos).
    void agotar(std::size_t limite = 1'000'000);

    std::size_t pendientes() const noexcept { return avisos_.size(); }

private:
    // Clave (instante, número de orden): dos avisos para el mismo instante salen en el orden
    // en que se programaron.
    std::map<std::pair<std::int64_t, Id>, std::function<void()>> avisos_;
    std::int64_t ahora_ = 0;
    Id siguienteId_ = 1;
};

} // namespace criaton
