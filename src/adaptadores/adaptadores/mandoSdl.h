#pragma once
// Mandos de juego con el soporte de game controller de SDL. La cruceta y el stick izquierdo
// llegan a la ventana con el foco como las flechas del teclado, A y Start como Intro y B como
// Escape: cada pantalla los trata como ya trata esas teclas. SDL se carga y se inicia en la
// primera vuelta del sondeo (el juego la pide tras su primer fotograma), y los sucesos se
// leen con un temporizador del bucle de eventos: despacio sin mando, a 60 Hz con alguno. Sin
// SDL, el mando no hace nada ni dice nada (el motivo sólo con
// QT_LOGGING_RULES="criaton.mando.debug=true").

#include "adaptadores/entradaMando.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

struct _SDL_GameController;

namespace criaton {

class MandoSdl : public QObject {
  public:
    static constexpr std::chrono::milliseconds sondeoSinMando{500};
    static constexpr std::chrono::milliseconds sondeoConMando{16};

    explicit MandoSdl(QObject* padre = nullptr);
    ~MandoSdl() override;
    MandoSdl(const MandoSdl&) = delete;
    MandoSdl& operator=(const MandoSdl&) = delete;

    // Empieza a sondear; la primera vuelta, en cuanto el bucle de eventos quede libre.
    void iniciar();

    // Una vuelta: inicia SDL si hace falta, lee sus sucesos y entrega las teclas.
    void sondear(EntradaMando::Instante ahora);

    bool conSdl() const noexcept { return estado_ == Estado::Activo; }
    // Por qué no se pudo cargar SDL (vacío si se cargó).
    static std::string motivoSinSdl();
    int conectados() const noexcept { return static_cast<int>(mandos_.size()); }
    int intervaloSondeo() const { return temporizador_.interval(); }

  private:
    enum class Estado { SinIniciar, Activo, SinSdl };
    struct Conectado {
        _SDL_GameController* controlador;
        EntradaMando entrada;
    };

    bool iniciarSdl();
    void cerrarSdl();
    void conectar(int indice);
    void desconectar(std::int32_t instancia);
    void ajustarSondeo();

    QTimer temporizador_;
    Estado estado_ = Estado::SinIniciar;
    std::map<std::int32_t, Conectado> mandos_; // por instancia de SDL
};

} // namespace criaton
