#pragma once
// El lado que se une: conecta con la dirección del anfitrión, saluda con el código y espera
// la bienvenida. Comprueba también la versión y las reglas del anfitrión.

#include "red/direccion.h"
#include "red/enlace.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QTcpSocket;

namespace criaton::red {

class Invitado : public QObject {
    Q_OBJECT
  public:
    explicit Invitado(Tiempos tiempos = {}, Identidad identidad = identidadPropia(),
                      QObject* padre = nullptr);
    ~Invitado() override;

    // Conecta y saluda; acaba en `unido` o en `fallo`. Con `d.puerto` 0, `puertoPorOmision`.
    void unirse(const Direccion& d, const QString& codigo,
                std::uint16_t puertoPorOmision = kPuertoPorOmision);
    // Deja de intentarlo (o cierra el enlace ya hecho, despidiéndose).
    void cancelar();
    Enlace* enlace() const { return unido_ ? enlace_.data() : nullptr; }

  signals:
    void unido(criaton::red::Enlace* enlace);
    // `sinRespuesta` trae en `detalle` el texto del sistema (equipo desconocido, conexión
    // rechazada…).
    void fallo(criaton::red::Motivo motivo, const QString& detalle);

  private:
    void conectado();
    void bienvenidaRecibida(const Mensaje& m);
    void enlaceCerrado(Motivo motivo, bool porElOtro);
    void fallar(Motivo motivo, const QString& detalle);

    Tiempos tiempos_;
    Identidad identidad_;
    QString codigo_;
    QPointer<QTcpSocket> conexion_;
    QPointer<Enlace> enlace_;
    bool unido_ = false;
    QTimer espera_;
};

} // namespace criaton::red
