/*
 * Serves random draws from a queue that the test fills beforehand, in the order the code will ask
 * for them. Integers and reals share that queue, so the kind requested must match the entry at the
 * front; a mismatch or an empty queue throws std::logic_error. Draws served are kept in historial,
 * and agotado tells whether the script was used up.
 */
#pragma once
// Fuente de azar que devuelve exactamente los sorteos dictados por la prueba y registra cada
// petición; si se pide uno que no estaba previsto, la prueba falla.

#include "plataforma/azar.h"

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace criaton::prueba {

class AzarGuionado final : public FuenteAzar {
  public:
    struct Sorteo {
        bool esEntero;
        std::int64_t n; // rango pedido (enteros)
        double valor;   // valor devuelto
    };

    AzarGuionado& enteros(std::initializer_list<std::int64_t> v) {
        for (auto x : v)
            cola_.push_back(Guion{true, static_cast<double>(x)});
        // Returning itself allows chaining: enteros({1}).reales({0.5}) queues 1 and then 0.5.
        return *this;
    }
    AzarGuionado& reales(std::initializer_list<double> v) {
        for (auto x : v)
            cola_.push_back(Guion{false, x});
        return *this;
    }

    std::int64_t entero(std::int64_t n) override {
        const auto g = siguiente(true);
        const auto k = static_cast<std::int64_t>(g);
        // With n = 5 only 0 to 4 are valid. A scripted 5 throws after leaving the queue and is not
        // recorded.
        if (k < 0 || k >= n)
            throw std::logic_error("sorteo entero fuera de rango: " + std::to_string(k) +
                                   " en 0.." + std::to_string(n - 1));
        historial.push_back({true, n, g});
        return k;
    }
    double real() override {
        const auto g = siguiente(false);
        historial.push_back({false, 0, g});
        return g;
    }

    bool agotado() const { return cola_.empty(); }
    std::size_t restantes() const { return cola_.size(); }

    std::vector<Sorteo> historial;

  private:
    struct Guion {
        bool esEntero;
        // Integers are kept here as double, exact up to 2^53.
        double valor;
    };
    double siguiente(bool entero) {
        if (cola_.empty())
            throw std::logic_error(std::string("sorteo no previsto: ") +
                                   (entero ? "entero" : "real"));
        const Guion g = cola_.front();
        // Checked before pop_front, so a mismatched entry stays in the queue.
        if (g.esEntero != entero)
            throw std::logic_error(std::string("se esperaba un sorteo ") +
                                   (g.esEntero ? "entero" : "real") + " y se pidió otro");
        cola_.pop_front();
        return g.valor;
    }
    std::deque<Guion> cola_;
};

} // namespace criaton::prueba
