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
    void encolar(Tarea<void> t);
    Tarea<void> atender();

    std::unique_ptr<ReproductorAudio> reproductor_;
    struct Cola;
    std::unique_ptr<Cola> cola_;
    Ambito ambito_; // el último: se destruye el primero
};

} // namespace criaton
