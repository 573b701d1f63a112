#pragma once
// Lo que un mando quiere decir, sin SDL ni Qt: la cruceta y el stick izquierdo dan una
// dirección sostenida que se repite como una tecla mantenida; A y Start aceptan, B vuelve.
// El stick tiene zona muerta e histéresis: el temblor alrededor del centro o del umbral no
// dispara nada. Sólo entrar en una dirección la pulsa: soltar una y quedar en otra (la
// cruceta o el stick en diagonal) no, y la que queda se repite tras el retardo.

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace criaton {

enum class AccionMando { Arriba, Abajo, Izquierda, Derecha, Aceptar, Atras };

enum class BotonMando { Arriba, Abajo, Izquierda, Derecha, A, B, Start, Otro };

// Los dos ejes del stick izquierdo, como en SDL: negativo a la izquierda y arriba.
enum class EjeMando { X, Y };

class EntradaMando {
  public:
    // Milisegundos desde cualquier origen fijo.
    using Instante = std::chrono::milliseconds;

    // Del stick: una dirección entra al pasar de `umbralEntrar` (la mitad del recorrido) y
    // sigue hasta bajar de `umbralSalir`.
    static constexpr int umbralEntrar = 16384;
    static constexpr int umbralSalir = 9830;
    // Como la repetición de una tecla: la primera repetición tras `retardo`, luego una cada
    // `intervalo`.
    static constexpr Instante retardo{400};
    static constexpr Instante intervalo{110};

    // Cada llamada añade a `salida` lo que hay que hacer ya.
    void boton(BotonMando b, bool pulsado, Instante t, std::vector<AccionMando>& salida);
    void eje(EjeMando e, std::int16_t valor, Instante t, std::vector<AccionMando>& salida);
    // Las repeticiones que tocan en `t`; como mucho una, aunque se llegue tarde.
    void avanzar(Instante t, std::vector<AccionMando>& salida);

    // Si hay una dirección sostenida (que se repetirá).
    bool sostenida() const noexcept { return actual_.has_value(); }

  private:
    std::optional<AccionMando> direccion() const;
    // Si el stick entró en una dirección (no si sólo soltó una y quedó en otra).
    bool actualizarStick(EjeMando movido);
    void cambiar(bool entra, Instante t, std::vector<AccionMando>& salida);

    std::vector<AccionMando> cruceta_; // las pulsadas, la última al final
    int x_ = 0;
    int y_ = 0;
    std::optional<AccionMando> stick_;
    std::optional<AccionMando> actual_;
    Instante proxima_{};
};

} // namespace criaton
