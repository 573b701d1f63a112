#pragma once
// Una partida de dos jugadores de principio a fin, de un lado: abrir el puerto o unirse, la
// criatura de cada uno (cada cual a su nivel guardado) y, cuando los dos han elegido, la
// cabecera del combate, que prepara el anfitrión y recibe el invitado. Sin pantallas: la sala
// la muestra y la deja correr.

#include "controllador/preparacion.h"
#include "red/anfitrion.h"
#include "red/invitado.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

namespace criaton::red {

class PartidaEnRed : public QObject {
    Q_OBJECT
  public:
    explicit PartidaEnRed(Rol rol, Tiempos tiempos = {}, QObject* padre = nullptr);
    ~PartidaEnRed() override;

    Rol rol() const noexcept { return rol_; }
    // Anfitrión: abre el puerto con el código dado.
    Escucha escuchar(std::uint16_t puerto, const QString& codigo);
    Anfitrion* anfitrion() const { return anfitrion_.get(); }
    // Invitado: conecta y saluda.
    void unirse(const Direccion& d, const QString& codigo,
                std::uint16_t puertoPorOmision = kPuertoPorOmision);

    bool unida() const { return enlace_ && enlace_->abierto(); }
    Enlace* enlace() const { return enlace_; }
    QString direccionDelOtro() const { return enlace_ ? enlace_->direccionDelOtro() : QString(); }

    // La criatura de este lado, a su nivel. El invitado la manda; el anfitrión, cuando tiene
    // las dos, prepara el combate.
    void elegir(CriaturaElegida propia);
    const std::optional<CriaturaElegida>& propia() const noexcept { return propia_; }
    const std::optional<CriaturaElegida>& ajena() const noexcept { return ajena_; }
    // La cabecera del combate (jugador = anfitrión, enemigo = invitado), en cuanto la hay.
    const std::optional<RegistroCombate>& cabecera() const noexcept { return cabecera_; }

    // Se va: se despide del otro y cierra el puerto.
    void salir();

  signals:
    void unido();
    // Anfitrión: alguien no pudo unirse. Invitado: no pudo unirse (`detalle`, el del sistema).
    void aviso(criaton::red::Motivo motivo, const QString& detalle);
    void ajenaElegida();
    // Los dos eligieron: el combate tiene cabecera.
    void listos();
    // El enlace ya hecho se cerró.
    void cerrado(criaton::red::Motivo motivo, bool porElOtro);

  private:
    void enlazar(Enlace* e);
    void recibido(const Mensaje& m);
    void prepararSiListos();

    Rol rol_;
    Tiempos tiempos_;
    std::unique_ptr<Anfitrion> anfitrion_;
    std::unique_ptr<Invitado> invitado_;
    QPointer<Enlace> enlace_;
    std::optional<CriaturaElegida> propia_;
    std::optional<CriaturaElegida> ajena_;
    std::optional<RegistroCombate> cabecera_;
};

// El combate de una cabecera tal como la preparó el anfitrión, para cualquiera de los dos
// lados: sus criaturas, objetos, mochila y generador, sin sorteos.
CombatePreparado combateDeCabecera(const RegistroCombate& cabecera);

} // namespace criaton::red
