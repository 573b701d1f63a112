/*
 * Parses the command line, settles a seed and plays automatic fights in one of three modes: event
 * log, told story or table of win rates. The first two share preparar, which fills the global
 * creature lists, and then follow jugarCombate through callbacks on narration, draws and choices.
 * The matrix builds fresh creatures for each fight and spreads the pairs over up to two threads.
 * The fight generators are derived from the one seed through mezclar, each with its own stream
 * number, so changing those numbers or the order of draws changes the results for a given seed.
 */
#include "sim/simulador.h"

#include "controllador/combateAutomatico.h"
#include "controllador/narracion.h"
#include "modelo/archivos.h"
#include "modelo/ataque.h"
#include "modelo/criatones.h"
#include "modelo/pociones.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <thread>

namespace criaton::sim {

namespace {

// The defaults told in the last lines repeat the initialisers of Opciones and have to change with
// them.
constexpr const char* kUso =
    "Uso:\n"
    "  criaton-sim --jugador TIPO [--nivel N] [--rival TIPO] [--semilla S]\n"
    "              [--politica azar|primero] --transcripcion\n"
    "      Juega un combate y escribe cada suceso como una línea JSON.\n"
    "  criaton-sim --jugador TIPO [...] --narrar [--rapido]\n"
    "      Cuenta el combate en la terminal, a dos segundos por mensaje (o de golpe con\n"
    "      --rapido).\n"
    "  criaton-sim --matriz [--nivel N] [--combates K] [--semilla S]\n"
    "      Juega K combates por cada pareja de tipos posible y escribe, en CSV, la\n"
    "      proporción de victorias del jugador (filas) contra el rival (columnas).\n"
    "  criaton-sim --help\n"
    "\n"
    "N es cualquier entero de 64 bits, como los del archivo de niveles (el rival nunca baja\n"
    "de 1).\n"
    "TIPO es una palabra de tipo: Electrico, Agua, Fuego, Hierba, Normal, Tierra, Roca,\n"
    "Acero, Psiquico, Dragon, Hada, Siniestro, Fantasma, Hielo, Lucha, Volador, Bicho, Veneno.\n"
    "Por omisión: nivel 1, rival sorteado, política azar, 100 combates por pareja y una\n"
    "semilla nueva en cada ejecución. La misma semilla da el mismo resultado.\n";

// Stops fights that would go on without a winner. The single-fight modes then return 3, and the
// matrix counts the fight as cut.
constexpr std::int64_t kLimiteTurnos = 10'000;

// --- Semillas ---------------------------------------------------------------------------------

// Mezcla splitmix64: un flujo independiente por generador a partir de una sola semilla.
std::uint64_t mezclar(std::uint64_t semilla, std::uint64_t flujo) {
    // The + 1 keeps stream 0 from starting at the bare seed. Unsigned arithmetic wraps, and since
    // the multipliers are odd and each shift-xor can be undone, two different streams of the same
    // seed can't give the same result.
    std::uint64_t z = semilla + 0x9E3779B97F4A7C15ULL * (flujo + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// The values run from 1 to 5 and are part of what a seed means: renumbering or inserting one
// changes the fights that seed gives. The matrix numbers its fights from 16 up, clear of these.
enum Flujo : std::uint64_t { fCriaturas = 1, fSeleccion, fMochila, fPolitica, fCombate };

// --- Opciones -----------------------------------------------------------------------------------

enum class Modo { ninguno, transcripcion, narrar, matriz, ayuda };

// In jugador and rival, -1 means "not given". The seed is optional instead, because every 64-bit
// value, 0 included, is a valid seed.
struct Opciones {
    Modo modo = Modo::ninguno;
    int jugador = -1;
    int rival = -1;
    std::int64_t nivel = 1;
    std::int64_t combates = 100;
    std::optional<std::uint64_t> semilla;
    Politica politica = Politica::azar;
    bool rapido = false;
};

// Doesn't derive from std::exception, so a handler for that type wouldn't catch it; ejecutar
// catches it by its own type.
struct ErrorArgumentos {
    std::string mensaje;
};

// Un entero de T entero, sin nada detrás; con `minimo`, además no menor que él.
template <class T>
T numero(const std::string& opcion, const std::string& texto, std::optional<T> minimo) {
    // from_chars takes no leading blanks and no plus sign. Empty text, overflow and trailing
    // characters all end in the same error, and without a minimum every value of T is accepted.
    T v{};
    const auto r = std::from_chars(texto.data(), texto.data() + texto.size(), v);
    if (r.ec != std::errc{} || r.ptr != texto.data() + texto.size() || (minimo && v < *minimo)) {
        // The wording follows the minimum: none for --nivel, 1 for --combates, 0 for --semilla.
        const std::string rango = !minimo       ? " de 64 bits"
                                  : *minimo > 0 ? " mayor que 0"
                                                : " no negativo";
        throw ErrorArgumentos{opcion + " necesita un número entero" + rango + ", no \"" + texto +
                              "\""};
    }
    return v;
}

// Turns the negative index of an unknown word into an error, so it can't be mistaken for an option
// that was left out.
int tipo(const std::string& opcion, const std::string& texto) {
    const int i = indiceDeTipo(texto);
    if (i < 0) throw ErrorArgumentos{opcion + ": \"" + texto + "\" no es un tipo"};
    return i;
}

// The same mode twice is harmless; two different modes are an error, whatever their order.
void fijarModo(Opciones& o, Modo m) {
    if (o.modo != Modo::ninguno && o.modo != m)
        throw ErrorArgumentos{"elige sólo una de --transcripcion, --narrar y --matriz"};
    o.modo = m;
}

// The loop only converts and records; the combinations are judged afterwards in the switch, so the
// order of the options doesn't matter.
Opciones leerOpciones(const std::vector<std::string>& args) {
    Opciones o;
    bool vistoNivel = false, vistoCombates = false, vistoRapido = false, vistaPolitica = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value and returns it, so the loop's increment goes on with the next
        // option. a stays bound to the option itself, which the message names.
        auto valor = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw ErrorArgumentos{a + " necesita un valor"};
            return args[++i];
        };
        // Returns without the checks below, so help works even without a mode.
        if (a == "--help" || a == "-h") {
            o.modo = Modo::ayuda;
            return o;
        } else if (a == "--jugador") {
            o.jugador = tipo(a, valor());
        } else if (a == "--rival") {
            o.rival = tipo(a, valor());
        } else if (a == "--nivel") {
            // Cualquier nivel que pueda traer el archivo de niveles, negativos incluidos.
            o.nivel = numero<std::int64_t>(a, valor(), std::nullopt);
            vistoNivel = true;
        } else if (a == "--combates") {
            o.combates = numero<std::int64_t>(a, valor(), std::int64_t{1});
            vistoCombates = true;
        } else if (a == "--semilla") {
            o.semilla = numero<std::uint64_t>(a, valor(), std::uint64_t{0});
        } else if (a == "--politica") {
            const std::string& p = valor();
            if (p == "azar")
                o.politica = Politica::azar;
            else if (p == "primero")
                o.politica = Politica::primero;
            else
                throw ErrorArgumentos{"--politica admite azar o primero, no \"" + p + "\""};
            // Noted apart from the value, because azar is also the default: --matriz refuses
            // --politica even when it names azar.
            vistaPolitica = true;
        } else if (a == "--transcripcion") {
            fijarModo(o, Modo::transcripcion);
        } else if (a == "--narrar") {
            fijarModo(o, Modo::narrar);
        } else if (a == "--matriz") {
            fijarModo(o, Modo::matriz);
        } else if (a == "--rapido") {
            o.rapido = true;
            vistoRapido = true;
        } else {
            throw ErrorArgumentos{"opción desconocida: " + a};
        }
    }
    (void)vistoNivel;
    // Only here is the whole command known. Each mode turns down the options that would have no
    // effect in it, instead of ignoring them.
    switch (o.modo) {
    case Modo::ninguno:
        throw ErrorArgumentos{"falta el modo: --transcripcion, --narrar o --matriz"};
    case Modo::matriz:
        if (o.jugador >= 0 || o.rival >= 0 || vistaPolitica || vistoRapido)
            throw ErrorArgumentos{"--matriz sólo admite --nivel, --combates y --semilla"};
        break;
    case Modo::transcripcion:
    case Modo::narrar:
        // Comes before the comparison with the rival, since two missing types are both -1 and
        // would look equal.
        if (o.jugador < 0) throw ErrorArgumentos{"falta --jugador TIPO"};
        if (o.rival == o.jugador)
            throw ErrorArgumentos{"el rival tiene que ser de otro tipo que el jugador"};
        if (vistoCombates) throw ErrorArgumentos{"--combates sólo vale con --matriz"};
        if (vistoRapido && o.modo != Modo::narrar)
            throw ErrorArgumentos{"--rapido sólo vale con --narrar"};
        break;
    // Help left from inside the loop; the case completes the list of modes.
    case Modo::ayuda:
        break;
    }
    return o;
}

// --- JSON ---------------------------------------------------------------------------------------

void cadena(std::string& s, std::string_view t) {
    s += '"';
    for (const char ch : t) {
        // With a signed char, UTF-8 bytes would be negative and pass the test for control
        // characters below.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            s += "\\\"";
            break;
        case '\\':
            s += "\\\\";
            break;
        case '\n':
            s += "\\n";
            break;
        case '\r':
            s += "\\r";
            break;
        case '\t':
            s += "\\t";
            break;
        case '\b':
            s += "\\b";
            break;
        case '\f':
            s += "\\f";
            break;
        default:
            if (c < 0x20) {
                static const char* hex = "0123456789abcdef";
                s += "\\u00";
                s += hex[c >> 4];
                s += hex[c & 0xF];
            } else {
                s += ch; // UTF-8 tal cual
            }
        }
    }
    s += '"';
}

void real(std::string& s, double v) {
    // NaN and infinity can't be written in JSON, so they become null.
    if (!std::isfinite(v)) {
        s += "null";
        return;
    }
    s += formatearCantidad(v);
}

void entero(std::string& s, std::int64_t v) {
    s += std::to_string(v);
}

// One word is given even if several flags are set: the first in this order wins, and "ninguno"
// means none is.
const char* estado(const Criaton& c) {
    if (c.quemado) return "quemado";
    if (c.congelado) return "congelado";
    if (c.paralizado) return "paralizado";
    if (c.envenenado) return "envenenado";
    if (c.dormido) return "dormido";
    return "ninguno";
}

// Los campos que cambian en combate, sin llaves: vida, velocidad, estado y turnosEstado.
void camposCombate(std::string& s, const Criaton& c) {
    s += "\"vida\":";
    real(s, c.vida);
    s += ",\"velocidad\":";
    real(s, c.velocidad);
    s += ",\"estado\":";
    cadena(s, estado(c));
    s += ",\"turnosEstado\":";
    entero(s, c.turnosEstado);
}

// The short form, for events that repeat during the fight; the fixed data are given once by
// completa in the opening event.
void resumen(std::string& s, const Criaton& c) {
    s += '{';
    camposCombate(s, c);
    s += '}';
}

void completa(std::string& s, const Criaton& c) {
    s += "{\"nombre\":";
    cadena(s, c.nombre);
    s += ",\"tipo\":";
    cadena(s, c.tipo);
    s += ",\"nivel\":";
    entero(s, c.nivel);
    s += ',';
    camposCombate(s, c);
    s += ",\"ataques\":[";
    for (std::size_t i = 0; i < c.ataques.size(); ++i) {
        // Separates from the previous attack, so the first has no comma before it.
        if (i) s += ',';
        s += "{\"id\":";
        cadena(s, c.ataques[i]->id);
        s += ",\"nombre\":";
        cadena(s, c.ataques[i]->nombre);
        s += '}';
    }
    s += "]}";
}

// Un suceso: {"t":…,"ev":"…" y lo que añada `resto`.
void suceso(std::ostream& out, std::int64_t t, const char* ev,
            const std::function<void(std::string&)>& resto) {
    std::string s = "{\"t\":";
    entero(s, t);
    s += ",\"ev\":";
    cadena(s, ev);
    // resto must start with a comma, as it continues the object right after "ev".
    resto(s);
    s += "}\n";
    out << s;
}

// --- Azar anotado ------------------------------------------------------------------------------

// Envuelve el generador del controlador y avisa de cada sorteo en el momento en que se hace.
class AzarAnotado final : public FuenteAzar {
  public:
    using Aviso = std::function<void(bool esEntero, std::int64_t n, double valor)>;
    // Takes ownership of the wrapped generator. The results pass through unchanged, so noting the
    // draws doesn't alter the fight.
    AzarAnotado(std::unique_ptr<FuenteAzar> base, Aviso aviso)
        : base_(std::move(base)), aviso_(std::move(aviso)) {}
    std::int64_t entero(std::int64_t n) override {
        const auto k = base_->entero(n);
        // The draw is made first and announced before it is used. The integer travels as a double
        // to share one callback with real(), which is exact up to 2^53.
        aviso_(true, n, static_cast<double>(k));
        return k;
    }
    double real() override {
        const double u = base_->real();
        // The range has no meaning for a real draw, so n is passed as 0.
        aviso_(false, 0, u);
        return u;
    }

  private:
    std::unique_ptr<FuenteAzar> base_;
    Aviso aviso_;
};

// Narración que sólo reenvía cada operación con el mensaje resultante.
class NarracionReenviada final : public Narracion {
  public:
    // The text in force until the first fijarMensaje.
    std::string mensaje = "¡El combate comienza!";
    std::function<void(const char* operacion)> aviso;

  protected:
    void fijarMensaje(std::string texto, const char* operacion) override {
        // Stored before the notice, because the callbacks read mensaje and would otherwise see the
        // previous text.
        mensaje = std::move(texto);
        if (aviso) aviso(operacion);
    }
    void redibujar(const char* operacion) override {
        // Announces a redraw without touching the message, so listeners may find the same text
        // with different health. The check is needed because calling an empty std::function
        // throws.
        if (aviso) aviso(operacion);
    }
};

// Narración que no guarda nada (la matriz sólo quiere el resultado).
class NarracionMuda final : public Narracion {
  protected:
    void fijarMensaje(std::string, const char*) override {}
    void redibujar(const char*) override {}
};

// --- Un combate como en el juego -----------------------------------------------------------------

struct Preparado {
    // objetos owns the items and mochila only points to them, so objetos has to live until the
    // fight is over. Moving the struct is fine, because the items themselves stay where they are.
    std::shared_ptr<Criaton> jugador;
    std::shared_ptr<Criaton> enemigo;
    std::vector<std::unique_ptr<Item>> objetos;
    std::vector<Item*> mochila;
};

// Plantilla con todos los niveles a N, la elegida del jugador, el rival (sorteado u
// obligado) con su nivel alrededor, y la mochila: lo mismo que hacen la selección y la
// pantalla de combate.
Preparado preparar(const Opciones& o, std::uint64_t semilla) {
    // The levels and the generator are set before inicializarCriatones, so that the creatures come
    // out at level N and the same for the same seed.
    niveles.assign(kRanuras, o.nivel);
    Criaton::fijarRandom(std::make_unique<AzarSembrado>(mezclar(semilla, fCriaturas)));
    inicializarCriatones();
    const auto j = static_cast<std::size_t>(o.jugador);
    // The player goes in first and the rival second; the reads of [0] and [1] below count on that
    // order and on a list that is empty at this point.
    criatonesElegidos.push_back(criatones[j]);
    if (o.rival >= 0) {
        const auto rival = criatones[static_cast<std::size_t>(o.rival)];
        criatonesElegidos.push_back(rival);
        // A forced rival still has its level drawn around the player's; otherwise sortearRival
        // takes care of the rival.
        rival->generarNivelRival(criatones[j]->nivel);
    } else {
        AzarSembrado seleccion(mezclar(semilla, fSeleccion));
        sortearRival(o.jugador, seleccion);
    }
    Preparado p;
    p.jugador = criatonesElegidos[0];
    p.enemigo = criatonesElegidos[1];
    // The items depend on the player's health, read here before the fight changes it.
    p.objetos = crearObjetosDisponibles(p.jugador->vida);
    AzarSembrado azarMochila(mezclar(semilla, fMochila));
    p.mochila = llenarMochila(p.objetos, azarMochila);
    return p;
}

// Writes the opening state, then one line for each thing the fight reports while it runs, and last
// the outcome. The callbacks capture local variables by reference, which works because
// jugarCombate returns before these go away.
int transcripcion(const Opciones& o, std::uint64_t semilla, std::ostream& out, std::ostream& err) {
    Preparado p = preparar(o, semilla);
    RelojVirtual reloj;
    // References to the creatures that fight, not copies, so each event shows their state at that
    // moment.
    const auto& jugador = *p.jugador;
    const auto& enemigo = *p.enemigo;

    suceso(out, 0, "inicio", [&](std::string& s) {
        s += ",\"jugador\":";
        completa(s, jugador);
        s += ",\"enemigo\":";
        completa(s, enemigo);
        s += ",\"mochila\":[";
        for (std::size_t i = 0; i < p.mochila.size(); ++i) {
            if (i) s += ',';
            cadena(s, p.mochila[i]->nombre);
        }
        s += ']';
    });

    NarracionReenviada narracion;
    // Reads the text from narracion itself, which has already stored it when the notice arrives.
    narracion.aviso = [&](const char* op) {
        suceso(out, reloj.ahoraMs(), "narracion", [&](std::string& s) {
            s += ",\"op\":";
            cadena(s, op);
            s += ",\"texto\":";
            cadena(s, narracion.mensaje);
            s += ",\"jugador\":";
            resumen(s, jugador);
            s += ",\"enemigo\":";
            resumen(s, enemigo);
        });
    };
    auto azar =
        std::make_unique<AzarAnotado>(std::make_unique<AzarSembrado>(mezclar(semilla, fCombate)),
                                      [&](bool esEntero, std::int64_t n, double v) {
                                          suceso(out, reloj.ahoraMs(), "azar", [&](std::string& s) {
                                              if (esEntero) {
                                                  s += ",\"clase\":\"entero\",\"n\":";
                                                  entero(s, n);
                                                  s += ",\"valor\":";
                                                  // Undoes the conversion to double made by
                                                  // AzarAnotado, so that the value is written as an
                                                  // integer.
                                                  entero(s, static_cast<std::int64_t>(v));
                                              } else {
                                                  s += ",\"clase\":\"real\",\"valor\":";
                                                  real(s, v);
                                              }
                                          });
                                      });

    OpcionesCombate oc;
    oc.politica = o.politica;
    oc.limiteTurnos = kLimiteTurnos;
    oc.alElegir = [&](const Eleccion& e) {
        suceso(out, reloj.ahoraMs(), "eleccion", [&](std::string& s) {
            // A choice without an attack is an item; the pointer tells which.
            if (e.ataque) {
                s += ",\"accion\":\"ataque\",\"id\":";
                cadena(s, e.ataque->id);
            } else {
                s += ",\"accion\":\"objeto\",\"nombre\":";
                cadena(s, e.item->nombre);
            }
        });
    };
    // The policy draws from its own stream, outside AzarAnotado: its draws don't appear as "azar"
    // events and don't shift those of the fight.
    AzarSembrado azarPolitica(mezclar(semilla, fPolitica));
    const auto r = jugarCombate(p.jugador, p.enemigo, p.mochila, narracion, reloj, std::move(azar),
                                azarPolitica, oc);
    // A cut fight leaves the log without a "fin" event; the explanation goes to err and the status
    // is 3.
    if (!r.terminado) {
        out.flush();
        err << "criaton-sim: combate detenido tras " << kLimiteTurnos
            << " turnos sin que caiga nadie (" << jugador.tipo << " contra " << enemigo.tipo
            << ")\n";
        return 3;
    }
    suceso(out, reloj.ahoraMs(), "fin", [&](std::string& s) {
        s += ",\"victoria\":";
        s += r.victoria ? "true" : "false";
        s += ",\"jugador\":";
        resumen(s, jugador);
        s += ",\"enemigo\":";
        resumen(s, enemigo);
    });
    out.flush();
    return 0;
}

// --- Narración para una persona ------------------------------------------------------------------

std::string vida(const Criaton& c, double maxima) {
    // Health below zero is shown as 0, without changing the creature.
    return c.nombre + " " + formatearCantidad(std::max(0.0, c.vida)) + "/" +
           formatearCantidad(maxima) + " HP";
}

int narrar(const Opciones& o, std::uint64_t semilla, std::ostream& out, std::ostream& err) {
    Preparado p = preparar(o, semilla);
    RelojVirtual reloj;
    const auto& jugador = *p.jugador;
    const auto& enemigo = *p.enemigo;
    // Copied before the fight, because vida goes down and is no longer the maximum afterwards.
    const double maxJ = jugador.vida, maxE = enemigo.vida;

    out << jugador.nombre << " (" << jugador.tipo << ", nivel " << jugador.nivel << ") contra "
        << enemigo.nombre << " (" << enemigo.tipo << ", nivel " << enemigo.nivel << ")\n";
    out << "Mochila:";
    for (const Item* i : p.mochila)
        out << " [" << i->nombre << "]";
    out << "\n" << std::flush;

    // La línea de mensaje muestra el último texto de cada paso, con la vida de ese momento:
    // se escribe al acabar el paso (cuando la pantalla redibuja), tras esperar lo mismo que
    // la pantalla, y no se repite si nada cambió.
    bool cambio = false;
    std::string ultima;
    std::int64_t tEscrito = 0;
    NarracionReenviada narracion;
    // Writes at most one line per step, however many notices the step caused. The comparison
    // covers text and health together, so the same message is written again when the health has
    // changed.
    auto escribir = [&] {
        if (!cambio) return;
        cambio = false;
        std::string linea =
            narracion.mensaje + "   | " + vida(jugador, maxJ) + " · " + vida(enemigo, maxE);
        // Leaves before tEscrito moves on, so the time of a skipped line is added to the wait for
        // the next one.
        if (linea == ultima) return;
        const auto t = reloj.ahoraMs();
        // Waits in real time for what the virtual clock has advanced since the last line: from
        // 2000 to 4000 it sleeps 2 s.
        if (!o.rapido && t > tEscrito)
            std::this_thread::sleep_for(std::chrono::milliseconds(t - tEscrito));
        tEscrito = t;
        out << linea << "\n" << std::flush;
        ultima = std::move(linea);
    };
    narracion.aviso = [&](const char*) { cambio = true; };

    OpcionesCombate oc;
    oc.politica = o.politica;
    oc.limiteTurnos = kLimiteTurnos;
    oc.alAcabarPaso = escribir;
    oc.alElegir = [&](const Eleccion& e) {
        // The pending message goes out first; otherwise the choice would appear above the text
        // that led to it.
        escribir();
        out << "  > " << (e.ataque ? e.ataque->nombre : e.item->nombre) << "\n" << std::flush;
    };
    AzarSembrado azarPolitica(mezclar(semilla, fPolitica));
    const auto r =
        jugarCombate(p.jugador, p.enemigo, p.mochila, narracion, reloj,
                     std::make_unique<AzarSembrado>(mezclar(semilla, fCombate)), azarPolitica, oc);
    // Brings out a change that came after the last finished step; it does nothing if there was
    // none.
    escribir();
    if (!r.terminado) {
        err << "criaton-sim: combate detenido tras " << kLimiteTurnos
            << " turnos sin que caiga nadie\n";
        return 3;
    }
    // Waits for the time left after the last line, so the result doesn't appear early.
    if (!o.rapido && reloj.ahoraMs() > tEscrito)
        std::this_thread::sleep_for(std::chrono::milliseconds(reloj.ahoraMs() - tEscrito));
    out << (r.victoria ? "¡Victoria! " : "Derrota. ") << r.turnos << " turnos, "
        << formatearCantidad(static_cast<double>(reloj.ahoraMs()) / 1000) << " s.\n";
    return 0;
}

// --- Matriz --------------------------------------------------------------------------------------

struct Pareja {
    // Only one thread touches a given Pareja, so its counters need no lock.
    std::size_t jugador, rival;
    std::int64_t victorias = 0, cortados = 0, turnos = 0;
};

// Plays all the fights of one pair and adds them to its counters. Everything random comes from the
// pair's index and the fight number, so the result is the same whichever thread plays it.
void jugarPareja(Pareja& par, std::int64_t nivel, std::int64_t combates, std::uint64_t semilla,
                 std::uint64_t indice) {
    NarracionMuda narracion;
    RelojSimulado reloj;
    for (std::int64_t b = 0; b < combates; ++b) {
        // Gives each fight its own stream: pair 2, fight 5, with 100 fights per pair, uses 2 * 100
        // + 5 + 16 = 221. As combates is a factor, asking for another number of fights also
        // changes those of every pair but the first.
        const std::uint64_t s = mezclar(semilla, indice * static_cast<std::uint64_t>(combates) +
                                                     static_cast<std::uint64_t>(b) + 16);
        // One generator makes the player, the rival and the bag, in that order; swapping these
        // steps changes every fight. Both creatures get the same level.
        AzarSembrado azar(s);
        auto jugador = crearCriaton(par.jugador, nivel, azar);
        auto enemigo = crearCriaton(par.rival, nivel, azar);
        // Kept in a local because it owns the items; the bag moved into jugarCombate only points
        // to them.
        const auto objetos = crearObjetosDisponibles(jugador->vida);
        auto mochila = llenarMochila(objetos, azar);
        AzarSembrado azarPolitica(mezclar(s, fPolitica));
        // The clock is shared by all the fights of the pair, so each one starts it again.
        reloj.reiniciar();
        OpcionesCombate oc;
        oc.limiteTurnos = kLimiteTurnos;
        const auto r = jugarCombate(
            std::move(jugador), std::move(enemigo), std::move(mochila), narracion, reloj,
            std::make_unique<AzarSembrado>(mezclar(s, fCombate)), azarPolitica, oc);
        par.victorias += r.victoria ? 1 : 0;
        // Cut fights are counted apart but stay in the total that the win rate is divided by.
        par.cortados += r.terminado ? 0 : 1;
        par.turnos += r.turnos;
    }
}

int matriz(const Opciones& o, std::uint64_t semilla, std::ostream& out, std::ostream& err) {
    const auto inicio = std::chrono::steady_clock::now();
    std::vector<Pareja> parejas;
    // Leaves out a type against itself and the pairs that parejaPuedeTerminar rules out; their
    // cells stay empty in the table.
    for (std::size_t j = 0; j < kTipos.size(); ++j)
        for (std::size_t r = 0; r < kTipos.size(); ++r)
            if (j != r && parejaPuedeTerminar(j, r)) parejas.push_back({j, r});

    // Dos hilos que se reparten las parejas; cada uno con sus criaturas y generadores.
    std::atomic<std::size_t> siguiente{0};
    auto trabajar = [&] {
        // fetch_add hands each index to one thread only, and a thread stops when its index is past
        // the end. A free thread takes the next pair, so a slow one doesn't hold up the rest.
        for (std::size_t i; (i = siguiente.fetch_add(1)) < parejas.size();)
            jugarPareja(parejas[i], o.nivel, o.combates, semilla, i);
    };
    // hardware_concurrency may return 0 when it doesn't know; the lower bound turns that into 1.
    const unsigned hilos = std::clamp(std::thread::hardware_concurrency(), 1u, 2u);
    std::vector<std::thread> otros;
    // Starts at 1 because the current thread also works, in the call below.
    for (unsigned h = 1; h < hilos; ++h)
        otros.emplace_back(trabajar);
    trabajar();
    // The counters may be read only after every thread has been joined.
    for (auto& t : otros)
        t.join();

    // An optional tells a pair that wasn't played from one with no wins, which is written as 0.
    std::array<std::array<std::optional<double>, 18>, 18> tasa{};
    std::int64_t cortados = 0, turnos = 0;
    for (const auto& p : parejas) {
        tasa[p.jugador][p.rival] =
            static_cast<double>(p.victorias) / static_cast<double>(o.combates);
        cortados += p.cortados;
        turnos += p.turnos;
    }
    std::string s = "jugador\\rival";
    for (auto t : kTipos)
        (s += ',') += t;
    s += '\n';
    for (std::size_t j = 0; j < kTipos.size(); ++j) {
        s += kTipos[j];
        for (std::size_t r = 0; r < kTipos.size(); ++r) {
            s += ',';
            if (tasa[j][r]) {
                char buf[32];
                // to_chars gives the shortest text that reads back as the same double, with a
                // point in any locale. It adds no terminating zero, so the end is taken from ptr.
                const auto fin = std::to_chars(buf, buf + sizeof buf, *tasa[j][r]).ptr;
                s.append(buf, fin);
            }
        }
        s += '\n';
    }
    out << s << std::flush;

    const double segundos =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    const auto total = static_cast<std::int64_t>(parejas.size()) * o.combates;
    // The summary goes to err, leaving out with nothing but the CSV.
    err << "criaton-sim: " << total << " combates (" << turnos << " turnos) en " << segundos
        << " s con " << hilos << " hilo(s)";
    if (cortados) err << "; " << cortados << " cortados a los " << kLimiteTurnos << " turnos";
    err << "\n";
    return 0;
}

} // namespace

// Gives 2 for invalid arguments, 0 for help, and otherwise the status of the mode.
int ejecutar(const std::vector<std::string>& argumentos, std::ostream& salida,
             std::ostream& errores) {
    Opciones o;
    try {
        o = leerOpciones(argumentos);
    } catch (const ErrorArgumentos& e) {
        errores << "criaton-sim: " << e.mensaje << "\n(criaton-sim --help para ver el uso)\n";
        return 2;
    }
    // Help leaves before the seed is settled, so none is drawn or announced.
    if (o.modo == Modo::ayuda) {
        salida << kUso;
        return 0;
    }
    const std::uint64_t semilla = o.semilla ? *o.semilla : std::random_device{}();
    // Only a drawn seed is announced, so that the run can be repeated with --semilla; it goes to
    // errores to keep the output clear.
    if (!o.semilla) errores << "criaton-sim: semilla " << semilla << "\n";
    switch (o.modo) {
    case Modo::transcripcion:
        return transcripcion(o, semilla, salida, errores);
    case Modo::narrar:
        return narrar(o, semilla, salida, errores);
    case Modo::matriz:
        return matriz(o, semilla, salida, errores);
    // leerOpciones throws when no mode is given, so this only completes the switch.
    default:
        return 2;
    }
}

} // namespace criaton::sim
