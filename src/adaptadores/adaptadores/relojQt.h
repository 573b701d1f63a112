#pragma once
// Reloj del juego sobre el bucle de eventos de Qt: temporizadores precisos de un disparo
// (los gruesos, por omisión en Qt, se desvían hasta un 5 %).

#include "plataforma/reloj.h"

#include <QElapsedTimer>
#include <QObject>

#include <unordered_map>

class QTimer;

namespace criaton {

class RelojQt final : public QObject, public Reloj {
  public:
    // `escala` multiplica cada espera y divide el paso de la hora: 1 en el juego; menos para
    // jugar partidas de prueba deprisa sin tocar la lógica.
    explicit RelojQt(double escala = 1.0, QObject* padre = nullptr);
    ~RelojQt() override;

    std::int64_t ahoraMs() const override;
    Id programar(std::int64_t ms, std::function<void()> accion) override;
    void cancelar(Id id) override;

    double escala() const noexcept { return escala_; }
    void fijarEscala(double escala) noexcept;
    std::size_t pendientes() const noexcept { return temporizadores_.size(); }

  private:
    double escala_;
    QElapsedTimer desde_;
    std::int64_t origenJuego_ = 0; // hora del juego y del reloj real al fijar la escala
    qint64 origenReal_ = 0;
    Id siguienteId_ = 1;
    std::unordered_map<Id, QTimer*> temporizadores_;
};

// Reloj del proceso para las secuencias del juego; lo crea el arranque (o una prueba).
Reloj& relojJuego();
void fijarRelojJuego(Reloj* reloj);

} // namespace criaton
