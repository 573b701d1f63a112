#pragma once
// Reloj del combate que puede correr más deprisa que el de debajo: con factor 4 una pausa de
// 2 s dura 0,5 s de verdad. El factor cambia en cualquier momento, también a mitad de una
// pausa: lo que quedaba de ella se reparte al ritmo nuevo. Con factor 1 es exactamente el
// reloj de debajo (mismos instantes, mismo orden de avisos).

#include "plataforma/reloj.h"

#include <map>

namespace criaton {

class RelojAcelerable final : public Reloj {
  public:
    explicit RelojAcelerable(Reloj& base);
    ~RelojAcelerable() override;
    RelojAcelerable(const RelojAcelerable&) = delete;
    RelojAcelerable& operator=(const RelojAcelerable&) = delete;

    // Tiempo del combate: avanza `factor()` milisegundos por cada milisegundo de la base.
    std::int64_t ahoraMs() const override;
    Id programar(std::int64_t ms, std::function<void()> accion) override;
    void cancelar(Id id) override;

    // 1 = normal; mayor que 1, más deprisa. Un valor menor que 1 cuenta como 1.
    void fijarFactor(int factor);
    int factor() const noexcept { return factor_; }

  private:
    struct Aviso {
        std::int64_t vence; // en tiempo del combate
        Id enBase;
        std::function<void()> accion;
    };
    // Programa en la base lo que le falta a `aviso` al ritmo actual.
    void programarEnBase(Id id, Aviso& aviso);
    void disparar(Id id);

    Reloj& base_;
    int factor_ = 1;
    std::int64_t origenBase_;
    std::int64_t origenPropio_;
    std::map<Id, Aviso> avisos_; // por orden de programación
    Id siguienteId_ = 1;
};

} // namespace criaton
