#pragma once
// Efectos de sonido del juego: cada uno es un archivo corto de assets/Efectos que suena sobre
// la música con su propio volumen, en diez pasos como el de la música. El interruptor de la
// música no los toca. Un único juego de efectos por proceso, como la música.

#include "plataforma/reproductorEfectos.h"

#include <array>
#include <functional>
#include <memory>
#include <string_view>

namespace criaton {

enum class Efecto {
    golpe,
    golpeSuperEfectivo,
    golpePocoEfectivo,
    sinEfecto,
    quemadura,
    congelacion,
    paralisis,
    veneno,
    suenio,
    estadoTermina,
    curacion,
    objeto,
    desmayo,
    subidaNivel,
    mover,
    confirmar,
    volver,
    marcar,
};

// Nombre del archivo de cada efecto, sin carpeta ni extensión, en el orden de `Efecto`.
inline constexpr std::array<std::string_view, 18> kNombresEfectos{
    "golpe",     "golpe-super",  "golpe-poco", "sin-efecto", "quemadura", "congelacion",
    "paralisis", "veneno",       "suenio",     "fin-estado", "curacion",  "objeto",
    "desmayo",   "subida-nivel", "mover",      "confirmar",  "volver",    "marcar"};

// "Efectos/golpe.wav"…
std::string recursoEfecto(Efecto e);

class EfectosSonoros {
  public:
    using Fabrica = std::function<std::unique_ptr<ReproductorEfectos>()>;

    static EfectosSonoros& instancia();
    // Fábrica del reproductor, fijada antes del primer uso; sin ella, efectos mudos.
    static void fijarFabrica(Fabrica fabrica);
    // Destruye la instancia (al cerrar el juego y entre pruebas).
    static void reiniciar();

    // Suena ya, al volumen elegido; con el volumen a 0 no llega al reproductor.
    void sonar(Efecto e);
    // Carga todos los efectos (el juego, tras su primer fotograma).
    void cargar();

    static constexpr int kPasosVolumen = 10;
    static constexpr int kPasoVolumenInicial = 1; // el mismo que la música
    int pasoVolumen() const noexcept { return pasoVolumen_; }
    int fijarPasoVolumen(int paso);
    double volumen() const noexcept { return pasoVolumen_ / static_cast<double>(kPasosVolumen); }

  private:
    explicit EfectosSonoros(std::unique_ptr<ReproductorEfectos> r);
    std::unique_ptr<ReproductorEfectos> reproductor_;
    int pasoVolumen_ = kPasoVolumenInicial;
};

} // namespace criaton
