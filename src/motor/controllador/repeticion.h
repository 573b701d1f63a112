#pragma once
// Repetición de un combate registrado con el mismo controlador y el mismo código: cada
// elección entra otra vez en su turno y en su instante, por el mismo camino que las de los
// menús. Una aceptada entra con el controlador libre en su turno (en la presentación, el
// instante decide cómo se mezclan sus mensajes con los del turno); una ignorada, con su turno
// aún en marcha, y las reglas la vuelven a ignorar (un objeto sale igualmente de la mochila).
//
// En el reloj virtual cada pausa dura exactamente 2 s; jugado en el reloj de verdad, un aviso
// puede llegar unos milisegundos tarde. Por eso una aceptada que encuentra el turno ya acabado
// antes de su instante espera a ese instante, y una ignorada cuyo turno ya acabó al llegar su
// instante sólo saca su objeto de la mochila, sin pasar por el controlador, y queda en su
// registro tal como llegó. Así pasa con la elegida en los últimos milisegundos de un turno de
// verdad y con la elegida en el mismo milisegundo en que acaba su turno, antes del aviso que
// lo acaba: la repetición entrega las elecciones cuando ya pasó todo lo de su instante.
//
// Contra una persona, antes de la elección aceptada que empieza el turno t entra la de la
// persona para ese turno (`elegirRival`), en su propio instante (nunca después de la del
// jugador); con un registro abierto, la del jugador espera a que llegue (`anadirRival`).

#include "controllador/combate.h"
#include "controllador/combateAutomatico.h"
#include "controllador/registroCombate.h"
#include "plataforma/reloj.h"
#include "plataforma/relojVirtual.h"
#include "plataforma/tarea.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace criaton {

class Repeticion {
  public:
    // Si el registro ya está entero (un combate guardado) o crece mientras se juega (un combate
    // en red: las elecciones del otro llegan con `anadir` y `terminar` dice que no vendrán más).
    enum class Registro { acabado, abierto };
    // Cómo se espera a cada elección. `exacto`: en su instante (sin pantalla; el registro sale
    // igual). `acortado`, como lo ve el jugador: lo que se pensó una elección con el turno ya
    // libre, más de `kPensarMaxMs`, se acorta a eso (las que vienen detrás se adelantan lo
    // mismo; sus mensajes no cambian). Las que llegaron durante la presentación o a mitad de un
    // turno van siempre en su instante: deciden cómo se mezclan los mensajes.
    enum class Ritmo { exacto, acortado };
    static constexpr std::int64_t kPensarMaxMs = 2000;

    // `objetos` y `mochila` son los del combate que lleva `controller` (de
    // `prepararRepeticion`); todo debe vivir tanto como la repetición. Las elecciones salen de
    // `registro` (se copian); uno `abierto` espera más.
    Repeticion(const RegistroCombate& registro, CombateController& controller,
               const std::vector<std::unique_ptr<Item>>& objetos, std::vector<Item*>& mochila,
               NavegacionCombate& navegacion, Registro estado = Registro::acabado);
    ~Repeticion();
    Repeticion(const Repeticion&) = delete;
    Repeticion& operator=(const Repeticion&) = delete;

    // Un registro abierto: una elección más, detrás de las que ya tiene (con su turno y su
    // instante, como las anota el controlador que la tomó), y el final del registro.
    void anadir(const EleccionRegistrada& eleccion);
    // Contra una persona: una elección suya más (llega antes que la del jugador que empieza su
    // turno).
    void anadirRival(const EleccionRegistrada& eleccion);
    void terminar();
    bool abierta() const noexcept { return abierta_; }

    // Empieza a conducir la repetición en `reloj` (el del combate), justo después de lanzar
    // `iniciarCombate`, hasta entregar la última elección de un registro acabado: cada una entra
    // cuando ya pasó todo lo de su instante, como al elegir de verdad. No sondea: despierta en
    // el instante de la siguiente, al quedar libre el controlador o al llegar una elección
    // nueva. Un registro que no es de este combate la para donde llegó (`error`). La secuencia
    // es de la repetición: muere con ella, que muere antes que el controlador.
    void arrancar(Reloj& reloj, Ritmo ritmo);
    // El fallo que paró `conducir`, si lo hubo.
    std::exception_ptr error() const noexcept { return error_; }

    // Entrega todas las elecciones que ya tocan (lo que hace `conducir` cada vez que despierta).
    void entregar();
    // Milisegundos que faltan para la siguiente elección si sólo espera a su instante; nada si
    // espera a que cambie el combate (o no quedan).
    std::optional<std::int64_t> esperaMs() const;
    // Entregadas todas, y no vendrán más.
    bool acabada() const noexcept {
        return !abierta_ && siguiente_ >= elecciones_.size() &&
               siguienteRival_ >= eleccionesRival_.size();
    }
    // Milisegundos del combate desde que empezó la repetición, y adelantar ese reloj `ms`:
    // las elecciones que faltan llegan antes.
    std::int64_t ahoraMs() const;
    void adelantar(std::int64_t ms) noexcept { origenMs_ -= ms; }

  private:
    class Espera;
    Tarea<void> conducir(Reloj& reloj, Ritmo ritmo);
    // El controlador está donde estaba al llegar la elección (su turno, ocupado o libre).
    bool enSuTurno(const EleccionRegistrada& e) const;
    // Una ignorada cuyo turno ya pasó.
    bool perdida(const EleccionRegistrada& e) const;
    // La aceptada `e` espera aún a la elección de la persona para su turno.
    bool faltaRival(const EleccionRegistrada& e) const;
    // La siguiente de la persona, si ya toca: entra (true). Lanza si no es de este combate.
    bool entregarRival();
    // Si la siguiente de la persona está en su turno, lo que falta para su instante.
    std::optional<std::int64_t> esperaRivalMs() const;
    // Algo cambió (el controlador quedó libre, llegó una elección): `conducir` mira otra vez.
    void despertar();
    // Con `Ritmo::acortado`, adelanta lo que la siguiente se pensó de más con el turno libre.
    void acortarEspera();

    CombateController& controller_;
    const std::vector<std::unique_ptr<Item>>& objetos_;
    std::vector<Item*>& mochila_;
    NavegacionCombate& navegacion_;
    std::vector<EleccionRegistrada> elecciones_;
    bool abierta_;
    std::int64_t origenMs_;
    std::size_t siguiente_ = 0;
    std::vector<EleccionRegistrada> eleccionesRival_;
    std::size_t siguienteRival_ = 0;
    // Desde cuándo (en `ahoraMs`) está libre el controlador para la siguiente elección.
    std::optional<std::int64_t> libreDesdeMs_;
    Espera* esperando_ = nullptr;
    std::exception_ptr error_;
    Ambito ambito_; // el último: la secuencia de `conducir` muere antes que lo demás
};

// Juega un registro entero sobre un reloj virtual, desde la presentación hasta el instante en
// que se pondría la pantalla final; narra en `narracion`. `preparado` es el combate del
// registro (`prepararRepeticion`): sus criaturas quedan como acaba el combate. El resultado
// trae el registro que anotó el controlador al repetirlo, que debe ser igual al de partida.
// `alCrear` recibe el controlador en cuanto existe (la narración puede querer su turno).
ResultadoCombate
reproducirCombate(const RegistroCombate& registro, CombatePreparado& preparado,
                  Narracion& narracion, RelojVirtual& reloj,
                  const std::function<void(const CombateController&)>& alCrear = {});
ResultadoCombate
reproducirCombate(const RegistroCombate& registro, Narracion& narracion, RelojVirtual& reloj,
                  const std::function<void(const CombateController&)>& alCrear = {});

} // namespace criaton
