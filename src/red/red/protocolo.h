#pragma once
// Mensajes entre los dos jugadores y su forma en la red. Cada trama lleva delante su largo
// (4 bytes, big-endian) y nunca pasa de `kTramaMaxima`; dentro, un byte con la clase del
// mensaje y sus campos en un orden fijo. Leer una trama comprueba cada campo: una que no se
// entiende entera (largo, clase, valores fuera de rango, bytes de más) no es un mensaje.
//
// Lo que viaja: el saludo (versión del juego, del protocolo, huella de las reglas y el código
// de la partida), la criatura elegida de cada lado (especie y nivel), la cabecera del combate
// que prepara el anfitrión (semilla, criaturas, mochila), las elecciones del invitado con su
// turno y su instante, las entradas del registro del anfitrión, el fin y los latidos. Nada
// más: ni nombres de archivo, ni niveles de otras criaturas, ni estadísticas.

#include "controllador/registroCombate.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace criaton::red {

inline constexpr std::uint32_t kVersionProtocolo = 2;
// Tope de una trama (sin los 4 bytes del largo). Los mensajes de verdad no llegan a 200.
inline constexpr std::uint32_t kTramaMaxima = 1024;
inline constexpr std::size_t kLargoVersionMaximo = 32;
inline constexpr std::size_t kLargoCodigoMaximo = 16;
// Puerto por omisión (`ajustes.ini` puede fijar otro).
inline constexpr std::uint16_t kPuertoPorOmision = 41234;

enum class ClaseMensaje : std::uint8_t {
    saludo = 1,     // invitado → anfitrión
    bienvenida = 2, // anfitrión → invitado: aceptado
    rechazo = 3,    // cualquiera: el enlace se cierra por `motivo`
    criatura = 4,   // invitado → anfitrión: su elegida
    comienzo = 5,   // anfitrión → invitado: la cabecera del combate
    eleccion = 6,   // invitado → anfitrión: LUCHA o MOCHILA, con turno e instante
    entrada = 7,    // anfitrión → invitado: una elección del registro
    fin = 8,        // anfitrión → invitado: el combate acabó
    latido = 9,     // cualquiera: sigo aquí
    adios = 10,     // cualquiera: el jugador se fue
};

// Por qué se cierra un enlace. Los textos que ve el jugador los pone la pantalla.
enum class Motivo : std::uint8_t {
    ninguno = 0,
    version = 1,       // otra versión del juego o del protocolo
    reglas = 2,        // las mismas versiones con otras tablas de reglas
    codigo = 3,        // código de partida equivocado
    ocupado = 4,       // el anfitrión ya tiene invitado
    malformado = 5,    // una trama que no se entiende
    fueraDeOrden = 6,  // un mensaje que no toca ahora
    imposible = 7,     // un ataque u objeto que no tiene
    silencio = 8,      // 30 s sin saber nada del otro
    salida = 9,        // el otro jugador se fue (o nos vamos)
    caido = 10,        // la conexión se cortó sin despedida
    sinRespuesta = 11, // no se pudo llegar al anfitrión
};
inline constexpr std::uint8_t kUltimoMotivo = 11;

// De qué lado es una entrada del registro.
enum class Lado : std::uint8_t { anfitrion = 0, invitado = 1 };

// La criatura que elige un jugador en su selección, a su nivel guardado.
struct CriaturaElegida {
    std::int64_t especie = 0; // ranura 0..17
    std::int64_t nivel = 1;
    bool operator==(const CriaturaElegida&) const = default;
};

// Un mensaje cualquiera: `clase` dice qué campos cuentan.
struct Mensaje {
    ClaseMensaje clase = ClaseMensaje::latido;
    // saludo y bienvenida
    std::string versionJuego;
    std::uint32_t versionProtocolo = 0;
    std::uint64_t huellaReglas = 0;
    std::string codigo; // sólo el saludo
    // rechazo y adios
    Motivo motivo = Motivo::ninguno;
    // criatura
    CriaturaElegida criatura;
    // comienzo: semilla, criaturas (jugador = anfitrión, enemigo = invitado) y la mochila de
    // cada uno, sin elecciones; su rival es siempre `Rival::persona`
    RegistroCombate cabecera;
    // eleccion y entrada
    EleccionRegistrada eleccion;
    Lado lado = Lado::anfitrion; // sólo la entrada
    // fin
    bool ganaAnfitrion = false;
    std::uint64_t entradas = 0; // cuántas entradas envió el anfitrión en total

    bool operator==(const Mensaje&) const = default;
};

// Constructores de cada clase.
Mensaje saludo(std::string versionJuego, std::uint64_t huella, std::string codigo);
Mensaje bienvenida(std::string versionJuego, std::uint64_t huella);
Mensaje rechazo(Motivo motivo);
Mensaje adios();
Mensaje latido();
Mensaje criaturaElegida(CriaturaElegida c);
Mensaje comienzo(const RegistroCombate& cabecera);
Mensaje eleccion(const EleccionRegistrada& e);
Mensaje entrada(Lado lado, const EleccionRegistrada& e);
Mensaje fin(bool ganaAnfitrion, std::uint64_t entradas);

// La trama entera (largo y contenido).
std::string codificar(const Mensaje& m);
// El contenido de una trama (sin el largo): nada si no es un mensaje válido.
std::optional<Mensaje> decodificar(std::string_view contenido);
// El largo de la cabecera de 4 bytes (sin comprobar el tope).
std::uint32_t leerLargo(const char cabecera[4]) noexcept;

// La versión de este juego, tal como viaja en el saludo.
std::string versionJuego();

} // namespace criaton::red
