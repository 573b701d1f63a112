#pragma once
// Controlador de un combate: presentación, turnos (movimiento u objeto), efectos, daño de
// estados al final del turno y fin del combate. Todo lo cuenta por `interfaz` y todo sorteo
// sale de su propio generador; las pausas son de 2 s en el reloj inyectado. El movimiento del
// rival lo elige su política (la del rival del registro) o, contra una persona (un combate de
// dos), lo da ella con `elegirRival`: un ataque o un objeto de su propia mochila. Cada elección
// del jugador, aceptada o no, y cada una aceptada de la persona quedan anotadas en `registro`.

#include "controllador/narracion.h"
#include "controllador/politicaRival.h"
#include "controllador/preparacion.h"
#include "controllador/registroCombate.h"
#include "controllador/sucesosCombate.h"
#include "modelo/ataque.h"
#include "modelo/criaton.h"
#include "modelo/item.h"
#include "plataforma/azar.h"
#include "plataforma/reloj.h"
#include "plataforma/tarea.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace criaton {

// Mango de la pila de pantallas: el fin del combate pone encima la pantalla final.
class NavegacionCombate {
  public:
    virtual ~NavegacionCombate() = default;
    virtual void mostrarFinDeCombate(std::shared_ptr<Criaton> jugador, bool musicaActiva,
                                     bool victoria) = 0;
};

// Sin pantallas (el combate automático, una repetición sin pantalla, las pruebas): sólo apunta
// que el combate acabó y cómo.
class FinSinPantalla final : public NavegacionCombate {
  public:
    bool puesta = false;
    bool victoria = false;
    void mostrarFinDeCombate(std::shared_ptr<Criaton>, bool, bool v) override {
        puesta = true;
        victoria = v;
    }
};

class CombateController {
  public:
    static constexpr std::int64_t kPausaMs = 2000;

    // Una pareja montada a mano (las pruebas), con su generador.
    CombateController(std::shared_ptr<Criaton> jugador, std::shared_ptr<Criaton> enemigo,
                      bool musicaActiva, Narracion& interfaz, Reloj& reloj,
                      std::unique_ptr<FuenteAzar> azar = std::make_unique<AzarSembrado>());
    // El combate que dejó la preparación: sus criaturas, su generador y la cabecera de su
    // registro, con el rival que elige (`registro.rival`). Los objetos (también los de una
    // persona y su mochila, `fijarMochilaRival`) siguen siendo de quien los tenía y deben vivir
    // tanto como esto.
    CombateController(CombatePreparado& preparado, bool musicaActiva, Narracion& interfaz,
                      Reloj& reloj);
    CombateController(const CombateController&) = delete;
    CombateController& operator=(const CombateController&) = delete;

    Narracion& interfaz;
    std::shared_ptr<Criaton> jugador;
    std::shared_ptr<Criaton> enemigo;
    double vidaMaximaJugador;
    double vidaMaximaEnemigo;
    bool musicaActiva;
    // Hay un turno en marcha (o el combate ya acabó): se ignora toda elección.
    bool ocupado = false;
    // Semilla, criaturas y mochila (de la preparación) y cada elección según llega.
    RegistroCombate registro;
    // Quien acompaña el combate con sonido y animación (nulo: nadie). No es suyo.
    OyenteCombate* oyente = nullptr;
    // Se llama cada vez que vuelve a tocar elegir: al acabar la presentación y al acabar un
    // turno sin que acabe el combate. Para quien entrega elecciones sin menús (una
    // repetición); nulo: nadie.
    std::function<void()> alQuedarLibre;
    // Se llama cada vez que una elección entra en `registro.elecciones` (`delRival` false,
    // también las ignoradas) o en `registro.eleccionesRival` (true), justo tras anotarla. Nulo:
    // nadie.
    std::function<void(const EleccionRegistrada&, bool delRival)> alAnotar;

    // Arranca una secuencia sin esperarla, en el ámbito del controlador:
    //   controller.lanzar(controller.atacarJugador(ataque, pila));
    // `pila` y los objetos deben vivir tanto como el controlador.
    void lanzar(Tarea<void> tarea);

    // true desde que empieza el fin del combate; desde entonces `ocupado` no se apaga.
    bool finalizado() const noexcept { return finalizado_; }
    // Número del turno en marcha o del último jugado; 0 durante la presentación.
    int turno() const noexcept { return turno_; }

    // Las elecciones tal como llegan de los menús: la `indice`-ésima de los cuatro ataques
    // del jugador, o un objeto, que sale de `mochila` (la primera entrada que sea él) aunque
    // luego el turno lo ignore. Empiezan el turno sin esperarlo.
    void elegirAtaque(std::size_t indice, NavegacionCombate& navegacion);
    void elegirObjeto(std::vector<Item*>& mochila, Item& item, NavegacionCombate& navegacion);

    // Contra una persona, su elección para el turno siguiente: el ataque `indice` (0..3) del
    // enemigo o el objeto `indice` (0..5) de sus seis, que debe seguir en su mochila (sale de
    // ella cuando empieza el turno). Queda anotada y pendiente hasta que el jugador empiece el
    // turno. false, sin cambiar nada, si no puede ser: no es contra una persona, hay un turno
    // en marcha o el combate acabó, ya hay una pendiente o no es ninguno de los suyos.
    // Un turno contra una persona que empieza sin su elección (no pasa: quien coordina el turno
    // espera a las dos) la deja sin hacer nada en ese turno.
    bool elegirRival(ClaseEleccion clase, std::int64_t indice);
    bool tieneEleccionRival() const noexcept { return eleccionRival_.has_value(); }
    // Si `elegirRival` la tomaría por lo que elige (índice y mochila), sin mirar el momento.
    bool eleccionRivalValida(ClaseEleccion clase, std::int64_t indice) const;
    bool contraPersona() const noexcept { return registro.rival == Rival::persona; }
    // Los seis objetos de la persona y su mochila, de donde salen los que usa (la de la
    // preparación, hasta que se dé otra).
    const std::vector<Item*>& objetosRival() const noexcept { return objetosRival_; }
    void fijarMochilaRival(std::vector<Item*>& mochila) noexcept { mochilaRival_ = &mochila; }

    // Presentación de las dos criaturas.
    Tarea<void> iniciarCombate();
    // Turno con un movimiento del jugador (uno de sus cuatro).
    Tarea<void> atacarJugador(const Ataque& ataque, NavegacionCombate& navegacion);
    // Turno con un objeto de la mochila, usado sobre el jugador.
    Tarea<void> usarObjeto(NavegacionCombate& navegacion, Item& item);

    // Una acción: la criatura `atacante` usa `ataque` contra `defensor`.
    Tarea<void> ejecutarAtaque(Criaton& atacante, Criaton& defensor, const Ataque& ataque);
    // Acción del rival en un turno de objeto.
    Tarea<void> turnoEnemigo();
    // Fin del combate: música, mensaje de desmayo, pausa y pantalla final. Sólo una vez.
    Tarea<void> finalizarCombate(NavegacionCombate& navegacion);

    // Tabla de tipos y daño (puros).
    static double multiplicadorPorTipo(std::string_view tipoAtaque, std::string_view tipoDefensor);
    static double calcularDanio(const Ataque& ataque, const Criaton& defensor);

    // Efectos de los movimientos y estados.
    Tarea<void> modificarVelocidadPorAtaque(Criaton& atacante, Criaton& defensor,
                                            const Ataque& ataque);
    bool verificarParalisis(Criaton& atacante);
    void curarPorAtaque(Criaton& atacante, const Ataque& ataque, double danio);
    Tarea<void> intentarAplicarEstdadoPorAtaque(Criaton& defensor, const Ataque& ataque);
    void aplicarDanioEstados(Criaton& criaton);
    Tarea<void> actualizarEstadosCriaton(Criaton& criaton);

    // Quién elige el movimiento del rival. Sin preparación, al azar con el generador del
    // combate; con ella, la del rival del registro.
    void fijarPoliticaRival(std::unique_ptr<PoliticaMovimiento> politica);
    // Lo que ve el rival al elegir.
    SituacionCombate situacionRival(bool jugadorYaActuo) const;

    FuenteAzar& azar() noexcept { return *azar_; }
    Reloj& reloj() noexcept { return reloj_; }

  private:
    // Cierre común de los dos tipos de turno.
    void cerrarTurno(NavegacionCombate& navegacion);
    // Parte inmediata de los efectos (sorteos, cambios y mensaje); devuelven si toca la pausa
    // que sigue. Así la secuencia sólo se crea cuando de verdad hay una pausa.
    bool velocidadPorAtaque(Criaton& atacante, Criaton& defensor, const Ataque& ataque);
    bool estadoPorAtaque(Criaton& defensor, const Ataque& ataque);
    bool estadosFinDeTurno(Criaton& criaton);
    Tarea<void> pausaSuelta();
    void empezarFin(NavegacionCombate& navegacion);
    void anotar(ClaseEleccion clase, std::int64_t indice);
    const Ataque& movimientoRival(bool jugadorYaActuo);
    // Contra una persona, al empezar un turno: su elección pendiente (si la hay), que deja de
    // estarlo; un objeto sale de su mochila.
    std::optional<EleccionRegistrada> tomarEleccionRival();
    Item& objetoRival(const EleccionRegistrada& e) const;
    // El objeto de la persona, usado sobre ella, con su pausa.
    Tarea<void> usarObjetoRival(Item& item);
    void avisar(const SucesoCombate& s) {
        if (oyente) oyente->suceso(s);
    }

    Reloj& reloj_;
    std::unique_ptr<FuenteAzar> azar_;
    std::unique_ptr<PoliticaMovimiento> politicaRival_;
    bool finalizado_ = false;
    int turno_ = 0;
    std::int64_t origenMs_;           // instante del reloj al crearse: el 0 del registro
    std::vector<Item*> objetos_;      // los seis del combate, para anotar cuál se eligió
    std::vector<Item*> objetosRival_; // los seis de una persona
    std::vector<Item*>* mochilaRival_ = nullptr;      // y su mochila (no es suya)
    std::optional<EleccionRegistrada> eleccionRival_; // la de la persona para el turno siguiente
    Ambito ambito_; // el último: cancela las secuencias antes de que muera lo demás
};

} // namespace criaton
