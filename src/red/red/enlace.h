#pragma once
// Un enlace con el otro jugador sobre una conexión TCP: parte los bytes en tramas, las lee,
// comprueba que cada mensaje toca en ese momento (la fase, el turno y el instante) y cierra
// con un motivo ante lo que no se entiende, lo que no toca o lo imposible. Manda un latido
// cada pocos segundos y cierra si del otro lado no llega nada en `silencioMs`. Nunca guarda
// más de una trama: lo que aún no se leyó se queda en la conexión.
//
// Quien recibe `cerrado` puede borrar el enlace sólo con `deleteLater`.

#include "red/protocolo.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QTcpSocket;

namespace criaton::red {

enum class Rol { anfitrion, invitado };

// saludo → preparando (bienvenida) → combate (comienzo) → acabado (fin).
enum class Fase { saludo, preparando, combate, acabado };

struct Tiempos {
    int saludoMs = 10'000;   // para conectar y saludar
    int silencioMs = 30'000; // sin nada del otro, tras el saludo
    int latidoMs = 5'000;
};

// Lo que cada lado dice de sí en el saludo (las pruebas fingen otra versión).
struct Identidad {
    std::string version;
    std::uint64_t huella = 0;
};
Identidad identidadPropia();

class Enlace : public QObject {
    Q_OBJECT
  public:
    // El enlace se queda con `conexion`, ya conectada.
    Enlace(QTcpSocket* conexion, Rol rol, Tiempos tiempos, QObject* padre = nullptr);
    ~Enlace() override;

    Rol rol() const noexcept { return rol_; }
    Fase fase() const noexcept { return fase_; }
    bool abierto() const noexcept { return abierto_; }
    QString direccionDelOtro() const;

    // Manda un mensaje (bienvenida, comienzo y fin cambian la fase).
    void enviar(const Mensaje& m);
    // Cierra por `motivo`: `salida` se despide; cualquier otro se lo dice al otro lado. Emite
    // `cerrado(motivo, false)`. Cerrar uno ya cerrado no hace nada.
    void cerrar(Motivo motivo);

    // En el anfitrión: si el invitado puede elegir esto ahora (un objeto que le queda, un
    // ataque suyo). Sin comprobación, todo lo que se lee entero vale.
    std::function<bool(const EleccionRegistrada&)> eleccionPosible;

  signals:
    void mensaje(const criaton::red::Mensaje& m);
    // `porElOtro`: lo cerró el otro lado (con su motivo, `caido` si se cortó sin más, o
    // `ninguno` tras el fin del combate).
    void cerrado(criaton::red::Motivo motivo, bool porElOtro);

  private:
    void leer();
    // Devuelve si el enlace sigue abierto.
    bool recibir(const Mensaje& m);
    bool permitido(ClaseMensaje clase) const;
    void cambiarFase(ClaseMensaje clase);
    void desconectado();
    void soltarConexion();

    QPointer<QTcpSocket> conexion_;
    Rol rol_;
    Tiempos tiempos_;
    Fase fase_ = Fase::saludo;
    bool abierto_ = true;
    QTimer silencio_;
    QTimer latido_;
    // La trama a medias: su largo y lo leído.
    std::optional<std::uint32_t> largo_;
    std::string trama_;
    // Orden de lo recibido.
    bool criaturaRecibida_ = false;
    std::int64_t ultimoTurno_ = 0;
    std::int64_t ultimoInstanteMs_ = 0;
    std::uint64_t entradasRecibidas_ = 0;
};

} // namespace criaton::red
