#pragma once
// Un combate de dos jugadores en marcha, visto de un lado: une la pantalla de combate con el
// enlace. El anfitrión juega el combate con su controlador (`TurnoDeDos` junta las dos
// elecciones de cada turno) y manda al invitado cada elección en cuanto entra en su registro,
// y al final el fin. El invitado ve ese registro según crece, como una repetición en vivo, y
// sus menús mandan sus elecciones al anfitrión. Ninguna regla del combate vive aquí.
//
// Es el acompañante de la pantalla de combate: muere con ella, antes que su sesión. Si el enlace se
// corta antes del fin, la sala de la partida lo dice y quita el combate; después del fin, el
// combate sigue hasta su pantalla final en cada lado.

#include "red/enlace.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <optional>

namespace criaton {

class InterfazDeCombate;
class InterfazDeCombateDinamica;
class TurnoDeDos;

class CombateEnRed : public QObject {
    Q_OBJECT
  public:
    // Acompaña a `pantalla`, abierta con la cabecera que mandó el anfitrión
    // (`flujo::abrirCombateDeDos`), que se queda con ella.
    static CombateEnRed* acompanar(InterfazDeCombate& pantalla, red::Enlace& enlace, red::Rol rol);
    ~CombateEnRed() override;

    red::Rol rol() const noexcept { return rol_; }
    // El anfitrión mandó el fin (o el invitado lo recibió): el enlace ya puede cerrarse.
    bool acabado() const noexcept { return acabado_; }

  signals:
    void terminado();

  private:
    CombateEnRed(InterfazDeCombateDinamica& estado, red::Enlace& enlace, red::Rol rol);
    void prepararAnfitrion();
    void prepararInvitado();
    void recibido(const red::Mensaje& m);
    // Invitado: manda su elección para el turno que viene (una por turno, con el controlador
    // libre; con un turno en marcha no se manda nada).
    void mandar(ClaseEleccion clase, std::int64_t indice);
    bool esperandoAlOtro() const;
    void acabar();

    InterfazDeCombateDinamica& e_;
    QPointer<red::Enlace> enlace_;
    red::Rol rol_;
    TurnoDeDos* turno_ = nullptr;     // el de la sesión, sólo en el anfitrión
    std::uint64_t enviadas_ = 0;      // entradas del registro mandadas al invitado
    std::optional<int> turnoElegido_; // invitado: el turno tras el que mandó su elección
    bool acabado_ = false;
};

} // namespace criaton
