/*
 * Turns the command-line arguments into an Opciones, or throws ErrorArgumentos with a message
 * written for the user. One left-to-right pass converts each value and notes which options
 * appeared; only after it do the checks on combinations run, so options may come in any order. The
 * small helpers each validate one value and name the option at fault. The result keeps the
 * defaults of Opciones wherever nothing was given.
 */
#include "sim/opciones.h"

#include "modelo/criatones.h"
#include "modelo/lecturaNiveles.h"

#include "plataforma/consola.h"

#include <charconv>
#include <string_view>

namespace criaton::sim {

// The extern declaration in opciones.h gives this const pointer external linkage; without it, a
// const at namespace scope would be local to this source file. The defaults told at the end repeat
// the initialisers of Opciones, so both have to change together.
const char* const kUso =
    "Uso:\n"
    "  criaton-sim --jugador TIPO [--nivel N] [--rival TIPO] [--semilla S]\n"
    "              [--politica P] [--rival-politica R] --transcripcion\n"
    "      Juega un combate y escribe cada suceso como una línea JSON.\n"
    "  criaton-sim --jugador TIPO [...] --narrar [--rapido]\n"
    "      Cuenta el combate en la terminal, a dos segundos por mensaje (o de golpe con\n"
    "      --rapido).\n"
    "  criaton-sim --matriz [--nivel N] [--combates K] [--semilla S] [--politica P]\n"
    "              [--rival-politica R]\n"
    "      Juega K combates por cada pareja de tipos posible y escribe, en CSV, la\n"
    "      proporción de victorias del jugador (filas) contra el rival (columnas).\n"
    "  criaton-sim --repeticion ARCHIVO [--indice N]\n"
    "      Escribe los mensajes de un combate guardado en un archivo de repeticiones\n"
    "      (repeticiones.txt, junto a niveles.txt), como el registro del combate del juego:\n"
    "      N = 0 el más nuevo (por omisión), 1 el anterior...\n"
    "  criaton-sim --help\n"
    "Con --idioma en, --transcripcion y --narrar cuentan el combate en inglés (por omisión,\n"
    "--idioma es).\n"
    "\n"
    "N es cualquier entero de 64 bits, como los del archivo de niveles (el rival nunca baja\n"
    "de 1).\n"
    "TIPO es una palabra de tipo: Electrico, Agua, Fuego, Hierba, Normal, Tierra, Roca,\n"
    "Acero, Psiquico, Dragon, Hada, Siniestro, Fantasma, Hielo, Lucha, Volador, Bicho, Veneno.\n"
    "P, cómo elige el jugador: azar (un movimiento o, una vez de cada cuatro, un objeto),\n"
    "primero (siempre el primer movimiento), listo o experto (como esos rivales).\n"
    "R, el rival: azar (el de siempre), listo (mira un turno por delante) o experto (juega\n"
    "partidas simuladas con el motor).\n"
    "Por omisión: nivel 1, rival sorteado, políticas azar, 100 combates por pareja y una\n"
    "semilla nueva en cada ejecución. La misma semilla da el mismo resultado.\n";

namespace {

// Un entero de T entero, sin nada detrás, no menor que `minimo`.
// El código de idioma como lo entiende el juego: sin blancos alrededor y en minúsculas.
std::string codigoDeIdioma(std::string_view texto) {
    constexpr std::string_view kBlancos = " \t\n\r\v\f";
    const auto a = texto.find_first_not_of(kBlancos);
    // Text made only of blanks gives an empty code, which the caller rejects as neither "es" nor
    // "en".
    if (a == std::string_view::npos) return {};
    // Last minus first plus one is the trimmed length: in " en " they are 2 and 1, so two
    // characters are kept.
    std::string c(texto.substr(a, texto.find_last_not_of(kBlancos) - a + 1));
    for (char& ch : c)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return c;
}

// from_chars accepts no leading blanks and no plus sign, and for an unsigned T no minus sign
// either, so the text has to be the bare number.
template <class T> T numero(const std::string& opcion, const std::string& texto, T minimo) {
    T v{};
    const auto r = std::from_chars(texto.data(), texto.data() + texto.size(), v);
    // Three different failures meet here: no number or one too big for T (ec), leftovers such as
    // the "x" of "5x" (ptr stops short of the end), and a value below the minimum.
    if (r.ec != std::errc{} || r.ptr != texto.data() + texto.size() || v < minimo) {
        // The wording follows the minimum: 1 for --combates gives "mayor que 0", 0 for --indice
        // and --semilla gives "no negativo".
        const std::string rango = minimo > 0 ? " mayor que 0" : " no negativo";
        throw ErrorArgumentos{opcion + " necesita un número entero" + rango + ", no " +
                              valorEnConsola(texto)};
    }
    return v;
}

// A negative index means the word is unknown; it is turned into an error here so that -1 in
// Opciones can keep meaning "not given".
int tipo(const std::string& opcion, const std::string& texto) {
    const int i = indiceDeTipo(texto);
    if (i < 0) throw ErrorArgumentos{opcion + ": " + valorEnConsola(texto) + " no es un tipo"};
    return i;
}

// Repeating the same mode is accepted; only two different ones clash.
void fijarModo(Opciones& o, Modo m) {
    if (o.modo != Modo::ninguno && o.modo != m)
        throw ErrorArgumentos{
            "elige sólo una de --transcripcion, --narrar, --matriz y --repeticion"};
    o.modo = m;
}

} // namespace

Opciones leerOpciones(const std::vector<std::string>& args) {
    Opciones o;
    // These flags are needed because a default can't be told from the same value typed by hand:
    // --combates 100 leaves o.combates as it was, yet still has to be rejected outside the matrix.
    bool vistoNivel = false, vistoCombates = false, vistoRapido = false;
    bool vistoIndice = false, vistoOtro = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i onto it, so the loop's own ++i then steps past the
        // value: with "--nivel" at 0 and "5" at 1, the next option read is at 2. The reference a
        // was bound before the move and still names the option in the error. A value that starts
        // with dashes is taken as a value too.
        auto valor = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw ErrorArgumentos{a + " necesita un valor"};
            return args[++i];
        };
        // Help wins at once: later arguments aren't read and no combination is checked. An error
        // in an earlier argument has already been thrown by then.
        if (a == "--help" || a == "-h") {
            o.modo = Modo::ayuda;
            return o;
        } else if (a == "--repeticion") {
            // This branch and the next leave with continue, so they don't reach vistoOtro; that is
            // how --repeticion can later refuse every option except --indice.
            fijarModo(o, Modo::repeticion);
            o.archivoRepeticiones = valor();
            continue;
        } else if (a == "--indice") {
            o.indice = numero<std::int64_t>(a, valor(), std::int64_t{0});
            vistoIndice = true;
            continue;
        }
        vistoOtro = true;
        if (a == "--jugador") {
            o.jugador = tipo(a, valor());
        } else if (a == "--rival") {
            o.rival = tipo(a, valor());
        } else if (a == "--nivel") {
            // Lo mismo que acepta una línea del archivo de niveles: "+5", " 7", negativos.
            const std::string& texto = valor();
            // The level goes straight into o.nivel, with no minimum, because negative levels are
            // valid here.
            if (!interpretarNivel(texto, o.nivel))
                throw ErrorArgumentos{a + " necesita un número entero de 64 bits, no " +
                                      valorEnConsola(texto)};
            vistoNivel = true;
        } else if (a == "--combates") {
            o.combates = numero<std::int64_t>(a, valor(), std::int64_t{1});
            vistoCombates = true;
        } else if (a == "--semilla") {
            o.semilla = numero<std::uint64_t>(a, valor(), std::uint64_t{0});
        } else if (a == "--politica") {
            const std::string& p = valor();
            const auto politica = politicaDePalabra(p);
            if (!politica)
                throw ErrorArgumentos{"--politica admite azar, primero, listo o experto, no " +
                                      valorEnConsola(p)};
            o.politica = *politica;
        } else if (a == "--rival-politica") {
            const std::string& p = valor();
            const auto rival = rivalDePalabra(p);
            // Rival::persona is a known value, but only automatic rivals can be asked for here, so
            // it gets the same error as an unknown word.
            if (!rival || *rival == Rival::persona)
                throw ErrorArgumentos{"--rival-politica admite azar, listo o experto, no " +
                                      valorEnConsola(p)};
            o.rivalPolitica = *rival;
        } else if (a == "--transcripcion") {
            fijarModo(o, Modo::transcripcion);
        } else if (a == "--narrar") {
            fijarModo(o, Modo::narrar);
        } else if (a == "--matriz") {
            fijarModo(o, Modo::matriz);
        } else if (a == "--idioma") {
            // Las mismas formas que acepta el juego: "EN", " en ".
            const std::string& i = valor();
            o.idioma = codigoDeIdioma(i);
            // The comparison uses the normalised code, while the error shows the text as typed.
            if (o.idioma != "es" && o.idioma != "en")
                throw ErrorArgumentos{"--idioma admite es o en, no " + valorEnConsola(i)};
        } else if (a == "--rapido") {
            o.rapido = true;
            vistoRapido = true;
        } else {
            throw ErrorArgumentos{"opción desconocida: " + valorEnConsola(a)};
        }
    }
    (void)vistoNivel;
    // Checked before the switch because it concerns all the other modes; --indice given without
    // any mode gets this message and not the one about the missing mode.
    if (vistoIndice && o.modo != Modo::repeticion)
        throw ErrorArgumentos{"--indice sólo vale con --repeticion"};
    switch (o.modo) {
    case Modo::repeticion:
        if (vistoOtro) throw ErrorArgumentos{"--repeticion sólo admite --indice"};
        break;
    case Modo::ninguno:
        throw ErrorArgumentos{"falta el modo: --transcripcion, --narrar o --matriz"};
    case Modo::matriz:
        // In jugador and rival, -1 stands for "not given", so zero or more means the option was
        // used.
        if (o.jugador >= 0 || o.rival >= 0 || vistoRapido)
            throw ErrorArgumentos{"--matriz sólo admite --nivel, --combates, --semilla, --politica "
                                  "y --rival-politica"};
        break;
    case Modo::transcripcion:
    case Modo::narrar:
        // This has to come before the comparison with the rival: with neither given, both are -1
        // and would pass for the same type. Once jugador is valid, an unset rival can't be equal
        // to it and stays to be drawn.
        if (o.jugador < 0) throw ErrorArgumentos{"falta --jugador TIPO"};
        if (o.rival == o.jugador)
            throw ErrorArgumentos{"el rival tiene que ser de otro tipo que el jugador"};
        if (vistoCombates) throw ErrorArgumentos{"--combates sólo vale con --matriz"};
        if (vistoRapido && o.modo != Modo::narrar)
            throw ErrorArgumentos{"--rapido sólo vale con --narrar"};
        break;
    // Help has already returned inside the loop; the case keeps the switch covering every value of
    // Modo.
    case Modo::ayuda:
        break;
    }
    return o;
}

} // namespace criaton::sim
