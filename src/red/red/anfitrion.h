#pragma once
// El lado que crea la partida: escucha en un puerto mientras su pantalla está abierta, admite
// un solo invitado con el código de la partida y la misma versión y reglas, y rechaza con su
// motivo a cualquier otro. Si el invitado se va antes del combate, queda listo para otro.

#include "red/enlace.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>

class QTcpServer;

namespace criaton::red {

enum class Escucha { bien, puertoEnUso, otroFallo };

class Anfitrion : public QObject {
    Q_OBJECT
  public:
    explicit Anfitrion(Tiempos tiempos = {}, Identidad identidad = identidadPropia(),
                       QObject* padre = nullptr);
    ~Anfitrion() override;

    // Abre el puerto (0: uno libre cualquiera) en todas las direcciones, IPv4 e IPv6.
    Escucha escuchar(std::uint16_t puerto, const QString& codigo);
    bool escuchando() const;
    std::uint16_t puerto() const;
    const QString& codigo() const noexcept { return codigo_; }
    // El texto del sistema del último fallo al abrir el puerto.
    QString falloEscucha() const;
    // Cierra el puerto; el invitado ya unido sigue con su enlace.
    void cerrarPuerto();

    // El invitado unido (nulo hasta que pasa el saludo, y en cuanto su enlace se cierra).
    Enlace* invitado() const { return unido_ ? enlace_.data() : nullptr; }
    // Hay alguien conectado (unido o aún saludando): otro oiría `ocupado`.
    bool ocupado() const { return !enlace_.isNull(); }

  signals:
    // Un invitado pasó el saludo; su enlace es del anfitrión.
    void unido(criaton::red::Enlace* enlace);
    // Alguien intentó unirse y no pudo (`ocupado`, `codigo`, `version`, `reglas`,
    // `malformado`, `silencio`, `caido`…). El anfitrión sigue esperando.
    void rechazado(criaton::red::Motivo motivo);

  private:
    void conexionNueva();
    void saludoRecibido(const Mensaje& m);
    void enlaceCerrado(Motivo motivo, bool porElOtro);

    Tiempos tiempos_;
    Identidad identidad_;
    QTcpServer* servidor_;
    QString codigo_;
    QPointer<Enlace> enlace_;
    bool unido_ = false;
};

} // namespace criaton::red
