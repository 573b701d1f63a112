#pragma once
// Música de fondo: un único reproductor compartido por todo el proceso que hace sonar en
// bucle una de tres pistas (menú, batalla, victoria). Quien pide un cambio nunca lo espera:
// las peticiones llegan al reproductor en el orden en que se hacen, así que suena la última
// pista pedida, y un `stop` pedido antes de una pista nunca la silencia.

#include "plataforma/reproductorAudio.h"
#include "plataforma/tarea.h"

#include <functional>
#include <memory>

namespace criaton {

class Musica {
  public:
    using Fabrica = std::function<std::unique_ptr<ReproductorAudio>()>;

    // La instancia compartida, creada en el primer uso con el reproductor de la fábrica.
    static Musica& instance();

    // Cambian de pista o paran; vuelven en el acto y la petición sigue por su cuenta.
    void activarMusicaMenu();
    void musicaBatalla();
    void musicaVictoria();
    void stop();

    ReproductorAudio& reproductor() { return *reproductor_; }

    // Volumen en pasos de 0 (mudo) a kPasosVolumen (todo); cada paso es un décimo de la escala
    // del reproductor y el de partida, kPasoVolumenInicial, es el de siempre (0,1). El cambio
    // llega a la pista que suena, por orden con las demás peticiones, y a las siguientes.
    static constexpr int kPasosVolumen = 10;
    static constexpr int kPasoVolumenInicial = 1;
    int pasoVolumen() const noexcept { return pasoVolumen_; }
    // Fuera de 0 … kPasosVolumen se queda en el extremo. Devuelve el paso que queda.
    int fijarPasoVolumen(int paso);
    double volumen() const noexcept { return pasoVolumen_ / static_cast<double>(kPasosVolumen); }

    // Fábrica del reproductor, fijada antes del primer uso (el juego pone el real; las
    // pruebas, uno falso). Sin fábrica, un reproductor mudo.
    static void fijarFabrica(Fabrica fabrica);
    // Para pruebas: destruye la instancia; la siguiente llamada crea otra con la fábrica.
    static void reiniciar();

    ~Musica();

  private:
    explicit Musica(std::unique_ptr<ReproductorAudio> r);
    static Musica* internal();

    // Las peticiones se guardan como tareas perezosas y se atienden una tras otra.
    Tarea<void> pista(const char* recurso);
    Tarea<void> parar();
    Tarea<void> cambiarVolumen(double volumen);
    void encolar(Tarea<void> t);
    Tarea<void> atender();

    std::unique_ptr<ReproductorAudio> reproductor_;
    int pasoVolumen_ = kPasoVolumenInicial;
    struct Cola;
    std::unique_ptr<Cola> cola_;
    Ambito ambito_; // el último: se destruye el primero
};

} // namespace criaton
