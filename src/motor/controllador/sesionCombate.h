#pragma once
// Un combate en marcha detrás de la pantalla de combate, sin Qt: su reloj (acelerable), su
// controlador, sus seis objetos y la mochila, los mensajes que lleva dichos, la repetición que
// le entrega las elecciones (si las elecciones no salen de los menús) y el fin del combate
// (cerrarlo con `Guardados::cerrarCombate` y pedir la pantalla final). La pantalla sólo
// enseña lo que pasa aquí y pasa aquí las elecciones de sus menús.
//
// Qué combate es lo dice su `MontajeCombate`: uno normal (la selección), uno repetido (un
// combate guardado, con su registro acabado) o uno cuyo registro crece mientras se ve
// (`Repeticion::Registro::abierto`: las elecciones llegan con `repeticion()->anadir`). El
// rival elige según lo que traiga `preparado` (su generador del controlador). Contra una
// persona, la sesión tiene también sus seis objetos y su mochila.

#include "controllador/combate.h"
#include "controllador/narracion.h"
#include "controllador/preparacion.h"
#include "controllador/registroCombate.h"
#include "controllador/repeticion.h"
#include "controllador/turnoDeDos.h"
#include "modelo/criaton.h"
#include "modelo/item.h"
#include "plataforma/reloj.h"
#include "plataforma/relojAcelerable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace criaton {

class Guardados;

// Todo lo que decide qué combate se juega, en un solo sitio.
struct MontajeCombate {
    // Criaturas, objetos, mochila, generador del controlador y cabecera del registro.
    CombatePreparado preparado;
    bool musicaActiva = false;
    // Dónde se cierra al acabar (`Guardados::cerrarCombate`); nulo: no cuenta para nada.
    Guardados* guardados = nullptr;
    // Un combate repetido: las elecciones salen de este registro (y de las que se le añadan,
    // si está abierto) y no de los menús; al acabar no se cierra ni pone la pantalla final.
    std::optional<RegistroCombate> repetido;
    Repeticion::Registro registroRepetido = Repeticion::Registro::acabado;
    // Un registro abierto que juega en vivo quien lo ve (el invitado de un combate de dos): sus
    // menús eligen (por la red, no en el controlador) y al acabar se cierra como uno normal, con
    // su pantalla final, desde el lado de `repetido->vistoDesdeElEnemigo`.
    bool enVivo = false;
};

// Un combate que cuenta, recién cerrado: lo que enseña la pantalla final.
struct FinDeSesion {
    // La criatura de este lado (en un combate de dos visto desde el enemigo, el enemigo), y
    // su final.
    std::shared_ptr<Criaton> jugador;
    bool musicaActiva = false;
    bool victoria = false;
    std::int64_t nivelAntes = 1; // el de `jugador` antes de subir por la victoria
};

class SesionCombate final : public NavegacionCombate {
  public:
    // `narracion` (la pantalla) y `reloj` (el del juego) viven más que la sesión; `inicio` es
    // el mensaje que ya se ve al empezar (`Narracion::textoInicial`).
    SesionCombate(MontajeCombate montaje, Reloj& reloj, Narracion& narracion, std::string inicio);
    ~SesionCombate() override;
    SesionCombate(const SesionCombate&) = delete;
    SesionCombate& operator=(const SesionCombate&) = delete;

    RelojAcelerable& reloj() noexcept { return *reloj_; }
    CombateController& controller() noexcept { return *controller_; }
    std::vector<std::unique_ptr<Item>>& objetos() noexcept { return objetos_; }
    std::vector<Item*>& mochila() noexcept { return mochila_; }
    // Contra una persona, los suyos (vacíos si no); su mochila pierde cada objeto que usa.
    std::vector<std::unique_ptr<Item>>& objetosRival() noexcept { return objetosRival_; }
    std::vector<Item*>& mochilaRival() noexcept { return mochilaRival_; }
    bool enVivo() const noexcept { return enVivo_; }
    // Contra una persona, en el lado que juega el combate (no una repetición): quien junta las
    // dos elecciones de cada turno (los menús de aquí eligen por él). Nulo si no. Muere con la
    // sesión, antes que el controlador.
    TurnoDeDos* turnoDeDos() noexcept { return turnoDeDos_.get(); }
    bool musicaActiva() const noexcept { return musicaActiva_; }

    // Presentación de las criaturas y, si es una repetición, su conductor, en el reloj de la
    // sesión (con el ritmo que ve el jugador, `Repeticion::Ritmo::acortado`).
    void empezar();
    // Suelta el controlador (y la repetición) antes que lo que sus secuencias usan.
    void parar();

    // Los mensajes dichos, del más antiguo al más nuevo, con su turno; la narración anota
    // cada uno al ponerlo en la línea de mensaje.
    const std::vector<MensajeCombate>& mensajes() const noexcept { return mensajes_; }
    const MensajeCombate& anotar(std::string texto);

    // Las elecciones no salen de los menús.
    bool esRepeticion() const noexcept { return repeticion_ != nullptr; }
    Repeticion* repeticion() noexcept { return repeticion_.get(); }
    // La repetición llegó al final del combate: se queda en su último mensaje.
    bool repeticionAcabada() const noexcept { return repeticionAcabada_; }

    // Al acabar: un combate que cuenta ya cerrado (la pantalla pone la final; uno en vivo
    // también), o una repetición (la pantalla se redibuja con "Fin de la batalla").
    std::function<void(const FinDeSesion&)> alCerrar;
    std::function<void()> alAcabarRepeticion;

    void mostrarFinDeCombate(std::shared_ptr<Criaton> jugador, bool musicaActiva,
                             bool victoria) override;

  private:
    bool musicaActiva_;
    Guardados* guardados_;
    std::optional<RegistroCombate> repetido_;
    std::unique_ptr<RelojAcelerable> reloj_;
    std::vector<std::unique_ptr<Item>> objetos_;
    std::vector<Item*> mochila_; // apunta a objetos de `objetos_`
    std::vector<std::unique_ptr<Item>> objetosRival_;
    std::vector<Item*> mochilaRival_; // apunta a objetos de `objetosRival_`
    bool enVivo_;
    std::unique_ptr<CombateController> controller_;
    std::unique_ptr<Repeticion> repeticion_; // muere antes que el controlador
    std::unique_ptr<TurnoDeDos> turnoDeDos_; // también
    std::vector<MensajeCombate> mensajes_;
    bool repeticionAcabada_ = false;
};

} // namespace criaton
