/*
 * Saves combats as text, one line each, reads them back, and checks them by playing them again.
 * `lineaRepeticion` and `interpretarLineaRepeticion` are inverses and must change together, field
 * by field. `ArchivoRepeticiones` holds the list with the newest combat first, next to a parallel
 * list of cached verdicts that has to keep the same indices. Adding, marking and trimming change
 * memory only; `guardar` takes the list to disk. Reading keeps the lines it understands even when
 * others are damaged.
 */
#include "controllador/repeticionesGuardadas.h"

#include "controllador/narracion.h"
#include "controllador/repeticion.h"
#include "modelo/estadisticas.h"
#include "plataforma/relojVirtual.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

namespace criaton {

namespace {

// Compared with the whole first line: a file with any other header is rejected entirely, so
// changing this text leaves existing files unread.
constexpr std::string_view kCabecera = "criaton-repeticiones 1";

// Without a format, `to_chars` writes the shortest text that reads back as exactly the same
// double, whatever the locale, so the replay starts from identical values.
std::string numero(double v) {
    char b[64];
    const auto r = std::to_chars(b, b + sizeof b, v);
    return std::string(b, r.ptr);
}

// The number must fill the whole word: "12x", an empty word, a leading plus sign or a value too
// big for the type all fail.
template <class T> bool leer(std::string_view t, T& v) {
    if (t.empty()) return false;
    const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return ec == std::errc() && p == t.data() + t.size();
}

// Lector de palabras separadas por un espacio.
class Palabras {
  public:
    explicit Palabras(std::string_view s) : s_(s) {}
    bool siguiente(std::string_view& p) {
        while (i_ < s_.size() && s_[i_] == ' ')
            ++i_;
        if (i_ >= s_.size()) return false;
        // On the last word `find` returns `npos`, and the minimum turns it into the end of the
        // text.
        const auto j = std::min(s_.find(' ', i_), s_.size());
        p = s_.substr(i_, j - i_);
        i_ = j;
        return true;
    }
    template <class T> bool valor(T& v) {
        std::string_view p;
        return siguiente(p) && leer(p, v);
    }
    // Consumes a word if one is left, so it only serves as the last question about a line.
    bool acabado() {
        std::string_view p;
        return !siguiente(p);
    }

  private:
    std::string_view s_;
    std::size_t i_ = 0;
};

bool leerBandera(Palabras& ps, bool& b) {
    int v = 0;
    if (!ps.valor(v) || (v != 0 && v != 1)) return false;
    b = v == 1;
    return true;
}

std::string textoCriatura(const CriaturaRegistrada& c) {
    return std::to_string(c.especie) + ' ' + std::to_string(c.nivel) + ' ' + numero(c.vida) + ' ' +
           numero(c.velocidad);
}

bool leerCriatura(Palabras& ps, CriaturaRegistrada& c) {
    // `from_chars` also accepts "inf" and "nan" for a double, hence the finite checks. The species
    // has to be one of the slots 0..17.
    return ps.valor(c.especie) && c.especie >= 0 && c.especie < 18 && ps.valor(c.nivel) &&
           ps.valor(c.vida) && std::isfinite(c.vida) && ps.valor(c.velocidad) &&
           std::isfinite(c.velocidad);
}

// "a1,3,8200": clase (en mayúscula si se ignoró), índice, turno e instante.
// Sin cadenas de paso: un combate largo son miles de elecciones.
void anadirNumero(std::string& t, std::int64_t v) {
    // The longest 64-bit integer takes 20 characters, 19 digits and the sign, so it always fits.
    char b[24];
    t.append(b, std::to_chars(b, b + sizeof b, v).ptr);
}

void anadirEleccion(std::string& t, const EleccionRegistrada& e) {
    char clase = e.clase == ClaseEleccion::ataque ? 'a' : 'o';
    // Moves the letter to upper case: an ignored object 2 in turn 4 at 9100 ms becomes
    // "O2,4,9100".
    if (e.ignorada) clase = static_cast<char>(clase - 'a' + 'A');
    t += clase;
    anadirNumero(t, e.indice);
    t += ',';
    anadirNumero(t, e.turno);
    t += ',';
    anadirNumero(t, e.instanteMs);
}

bool leerEleccion(std::string_view t, EleccionRegistrada& e) {
    if (t.size() < 2) return false;
    switch (t[0]) {
    case 'a':
        e = {ClaseEleccion::ataque, 0, 0, false, 0};
        break;
    case 'A':
        e = {ClaseEleccion::ataque, 0, 0, true, 0};
        break;
    case 'o':
        e = {ClaseEleccion::objeto, 0, 0, false, 0};
        break;
    case 'O':
        e = {ClaseEleccion::objeto, 0, 0, true, 0};
        break;
    default:
        return false;
    }
    t.remove_prefix(1);
    // For "a1,3,8200" the rest is "1,3,8200", with commas at 1 and 3, which gives "1", "3" and
    // "8200". An extra comma would stay in the last piece, and `leer` would refuse it.
    const auto c1 = t.find(',');
    if (c1 == std::string_view::npos) return false;
    const auto c2 = t.find(',', c1 + 1);
    if (c2 == std::string_view::npos) return false;
    const std::int64_t maxIndice = e.clase == ClaseEleccion::ataque ? 3 : 5;
    return leer(t.substr(0, c1), e.indice) && e.indice >= 0 && e.indice <= maxIndice &&
           leer(t.substr(c1 + 1, c2 - c1 - 1), e.turno) && e.turno >= 0 &&
           leer(t.substr(c2 + 1), e.instanteMs) && e.instanteMs >= 0;
}

} // namespace

RegistroCombate registroParaGuardar(RegistroCombate r) {
    // An ignored attack changes nothing in the combat, so it takes up no space. Ignored objects
    // stay because they do leave the bag.
    std::erase_if(r.elecciones, [](const EleccionRegistrada& e) {
        return e.ignorada && e.clase == ClaseEleccion::ataque;
    });
    return r;
}

std::string lineaRepeticion(const CombateGuardado& c) {
    const auto& r = c.registro;
    // Each list is preceded by its length, since the words carry no names and the reader needs to
    // know where the list ends.
    std::string t = "combate " + std::to_string(c.fecha) + ' ' + (c.guardada ? '1' : '0') + ' ' +
                    (c.victoria ? '1' : '0') + ' ' + std::to_string(c.turnos) + ' ' +
                    std::to_string(r.semilla) + ' ' + textoCriatura(r.jugador) + ' ' +
                    textoCriatura(r.enemigo) + ' ' + std::to_string(r.mochila.size());
    for (auto m : r.mochila)
        t += ' ' + std::to_string(m);
    t += ' ' + std::to_string(r.elecciones.size());
    t.reserve(t.size() + r.elecciones.size() * 16);
    for (const auto& e : r.elecciones) {
        t += ' ';
        anadirEleccion(t, e);
    }
    // El rival, sólo si no es el de siempre: una línea sin él es un combate al azar.
    if (r.rival != Rival::azar) (t += " rival ") += palabraRival(r.rival);
    // Contra una persona, su mochila y sus elecciones; "enemigo" si este lado jugó con ella.
    if (r.rival == Rival::persona) {
        t += ' ' + std::to_string(r.mochilaRival.size());
        for (auto m : r.mochilaRival)
            t += ' ' + std::to_string(m);
        t += ' ' + std::to_string(r.eleccionesRival.size());
        for (const auto& e : r.eleccionesRival) {
            t += ' ';
            anadirEleccion(t, e);
        }
        if (r.vistoDesdeElEnemigo) t += " enemigo";
    }
    return t;
}

bool interpretarLineaRepeticion(std::string_view linea, CombateGuardado& c) {
    Palabras ps(linea);
    std::string_view p;
    if (!ps.siguiente(p) || p != "combate") return false;
    // Starts from a clean combat, so an absent optional part keeps its default value. After a
    // failure `c` may be half filled and must be discarded.
    c = {};
    auto& r = c.registro;
    std::size_t n = 0;
    if (!ps.valor(c.fecha) || !leerBandera(ps, c.guardada) || !leerBandera(ps, c.victoria) ||
        !ps.valor(c.turnos) || c.turnos < 0 || !ps.valor(r.semilla) ||
        !leerCriatura(ps, r.jugador) || !leerCriatura(ps, r.enemigo) || !ps.valor(n) || n > 6)
        return false;
    r.mochila.resize(n);
    for (auto& m : r.mochila)
        if (!ps.valor(m) || m < 0 || m > 5) return false;
    // The count is checked before the resize, so a damaged number cannot request a huge amount of
    // memory.
    if (!ps.valor(n) || n > kMaxEleccionesGuardadas) return false;
    r.elecciones.resize(n);
    for (auto& e : r.elecciones)
        if (!ps.siguiente(p) || !leerEleccion(p, e)) return false;
    if (!ps.siguiente(p)) return true;
    if (p != "rival" || !ps.siguiente(p)) return false;
    const auto rival = rivalDePalabra(p);
    if (!rival) return false;
    r.rival = *rival;
    // No other rival has further data, so any extra word invalidates the line.
    if (r.rival != Rival::persona) return ps.acabado();
    if (!ps.valor(n) || n > 6) return false;
    r.mochilaRival.resize(n);
    for (auto& m : r.mochilaRival)
        if (!ps.valor(m) || m < 0 || m > 5) return false;
    if (!ps.valor(n) || n > kMaxEleccionesGuardadas) return false;
    r.eleccionesRival.resize(n);
    // An ignored rival choice is refused because these go one per turn, and the replay throws if
    // it finds one.
    for (auto& e : r.eleccionesRival)
        if (!ps.siguiente(p) || !leerEleccion(p, e) || e.ignorada) return false;
    if (!ps.siguiente(p)) return true;
    if (p != "enemigo") return false;
    r.vistoDesdeElEnemigo = true;
    return ps.acabado();
}

std::string textoRepeticiones(const std::vector<CombateGuardado>& lista) {
    std::string t(kCabecera);
    t += '\n';
    for (const auto& c : lista) {
        t += lineaRepeticion(c);
        t += '\n';
    }
    return t;
}

// Returns true only if everything was understood, but `destino` keeps the good lines in either
// case: with three combats and the second one broken, it holds two and the result is false. Text
// with nothing but blank lines has no header and also gives false.
bool interpretarRepeticiones(std::string_view contenido, std::vector<CombateGuardado>& destino) {
    destino.clear();
    if (contenido.empty()) return true; // vaciado por fuera: ningún combate, nada que copiar
    // Un editor pudo dejar una marca de orden de bytes al principio.
    if (contenido.starts_with("\xEF\xBB\xBF")) contenido.remove_prefix(3);
    bool cabecera = false;
    bool entero = true;
    std::size_t inicio = 0;
    while (inicio < contenido.size()) {
        auto fin = contenido.find('\n', inicio);
        if (fin == std::string_view::npos) fin = contenido.size();
        std::string_view linea = contenido.substr(inicio, fin - inicio);
        // After a last line without a line break this goes past the end, which simply finishes the
        // loop.
        inicio = fin + 1;
        // Accepts files whose lines end in CR LF.
        if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
        const bool enBlanco = linea.find_first_not_of(" \t\r") == std::string_view::npos;
        if (!cabecera && enBlanco) continue;
        if (!cabecera) {
            cabecera = true;
            if (linea != kCabecera) {
                destino.clear();
                return false; // de otro formato o de otra versión: nada se toma
            }
            continue;
        }
        if (linea.find_first_not_of(' ') == std::string_view::npos) continue;
        CombateGuardado c;
        if (interpretarLineaRepeticion(linea, c))
            destino.push_back(std::move(c));
        else
            entero = false;
    }
    return cabecera && entero;
}

namespace {
// Anota cada mensaje con el turno del controlador, como la pantalla de combate.
class NarracionConTurnos final : public Narracion {
  public:
    explicit NarracionConTurnos(bool anotar) : anotar_(anotar) {
        if (anotar_) mensajes.push_back({0, textoInicial()});
    }
    // Not owned: it points to the controller inside `reproducirCombate` and is valid only during
    // that call.
    const CombateController* controller = nullptr;
    std::vector<MensajeCombate> mensajes;

  protected:
    void fijarMensaje(std::string texto, const char*) override {
        // Messages that arrive before the controller is known count as turn 0.
        if (anotar_) mensajes.push_back({controller ? controller->turno() : 0, std::move(texto)});
    }
    void redibujar(const char*) override {}

  private:
    bool anotar_;
};

// Plays the combat on its own virtual clock and compares the ending, winner, number of turns and
// record. An exception counts as not repeating, and in both exits the controller pointer is
// cleared because the controller no longer exists.
bool jugar(const CombateGuardado& c, NarracionConTurnos& narracion) {
    try {
        RelojVirtual reloj;
        const auto r =
            reproducirCombate(c.registro, narracion, reloj,
                              [&](const CombateController& k) { narracion.controller = &k; });
        narracion.controller = nullptr;
        // La victoria guardada es la de este lado.
        const bool victoria = c.registro.vistoDesdeElEnemigo ? !r.victoria : r.victoria;
        // Both records are filtered, so ignored attacks present in only one of them do not count
        // as a difference.
        return r.terminado && victoria == c.victoria && r.turnos == c.turnos &&
               registroParaGuardar(r.registro) == registroParaGuardar(c.registro);
    } catch (const std::exception&) {
        narracion.controller = nullptr;
        return false;
    }
}
} // namespace

bool repiteIgual(const CombateGuardado& c) {
    NarracionConTurnos narracion(false);
    return jugar(c, narracion);
}

// If the replay fails halfway, the messages noted up to then are still returned, and `igual` tells
// whether they can be relied on as the same combat. It may be null.
std::vector<MensajeCombate> mensajesDeRepeticion(const CombateGuardado& c, bool* igual) {
    NarracionConTurnos narracion(true);
    const bool i = jugar(c, narracion);
    if (igual) *igual = i;
    // The explicit move is needed because a member of a local object is not moved implicitly on
    // return.
    return std::move(narracion.mensajes);
}

// --- Archivo -----------------------------------------------------------------------------------

namespace {
FormatoGuardado formatoRepeticiones() {
    FormatoGuardado f;
    f.inicial = {std::string(kCabecera) + '\n'};
    // Uses the same reader as `abrir`, with a throwaway list, so both agree on what a whole file
    // is.
    f.entero = [](std::string_view c) {
        std::vector<CombateGuardado> lista;
        return interpretarRepeticiones(c, lista);
    };
    f.tamanoMaximo = kTamanoMaximoRepeticiones;
    f.loGuardado = "las repeticiones";
    f.loNuevo = "repeticiones nuevas";
    return f;
}
} // namespace

ArchivoRepeticiones::ArchivoRepeticiones(SistemaArchivos& fs, Consola& consola)
    : fs_(fs), consola_(consola), archivo_(formatoRepeticiones()) {}

void ArchivoRepeticiones::abrir(std::string ruta) {
    archivo_.fijarRuta(std::move(ruta));
    // Emptied before reading, so nothing from the previous path remains if the new file gives no
    // content.
    lista_.clear();
    validas_.clear();
    archivo_.preparar(fs_, consola_);
    const auto contenido = archivo_.leer(fs_);
    // On a damaged file the list already holds the combats that were understood, and the
    // replacement text is built from them. If there were none, that text is just the header.
    if (contenido && !interpretarRepeticiones(*contenido, lista_))
        sustituirDanado(archivo_, fs_, consola_, *contenido, textoRepeticiones(lista_),
                        lista_.empty() ? "no había ningún combate que se pudiera ver: se empieza "
                                         "sin repeticiones"
                                       : "se siguió con los combates que se entendían",
                        lista_.empty());
    // The new entries are empty, meaning not yet checked: playing every combat on opening is put
    // off until `valida` asks for each one.
    validas_.resize(lista_.size());
}

bool ArchivoRepeticiones::valida(std::size_t i) {
    if (i >= lista_.size()) return false;
    // Tests whether there is a verdict, not its value, so a combat that failed is not played again
    // either.
    if (!validas_[i]) validas_[i] = repiteIgual(lista_[i]);
    return *validas_[i];
}

void ArchivoRepeticiones::guardar() {
    if (ruta().empty()) return;
    // `marcar` only leaves its message ready; it is written here and emptied at once so that it
    // appears a single time.
    if (!marcaRechazada_.empty()) consola_.escribir(std::exchange(marcaRechazada_, {}));
    const std::string texto = textoRepeticiones(lista_);
    // Measured before writing, so a text over the limit never reaches `archivo_`.
    if (texto.size() > kTamanoMaximoRepeticiones) {
        consola_.escribir("No se pudieron guardar las repeticiones: pasarían de " +
                          std::to_string(kTamanoMaximoRepeticiones / (1024 * 1024)) +
                          " MB, y un archivo así no se podría volver a leer");
        return;
    }
    archivo_.guardarYAvisar(fs_, consola_, texto, "No se pudieron guardar las repeticiones: ");
}

void ArchivoRepeticiones::recortar() {
    std::size_t k = 0;
    std::vector<CombateGuardado> lista;
    std::vector<std::optional<bool>> validas;
    // The first `kRepeticionesRecientes` places stay whether marked or not, and beyond them only
    // marked ones do. Marked combats near the front therefore also take up recent places. Both
    // lists are rebuilt in step.
    for (; k < lista_.size(); ++k)
        if (k < kRepeticionesRecientes || lista_[k].guardada) {
            lista.push_back(std::move(lista_[k]));
            validas.push_back(validas_[k]);
        }
    lista_ = std::move(lista);
    validas_ = std::move(validas);
}

void ArchivoRepeticiones::anadir(CombateGuardado c) {
    c.registro = registroParaGuardar(std::move(c.registro));
    // Goes to the front of both lists, which shifts every earlier index by one. Trimming comes
    // last, so the new combat counts among the recent ones.
    lista_.insert(lista_.begin(), std::move(c));
    // También se comprueba al pedirlo: un combate cambiado a mano mientras se jugaba (las
    // herramientas lo hacen) no se repite igual.
    validas_.insert(validas_.begin(), std::nullopt);
    recortar();
}

bool ArchivoRepeticiones::marcar(std::size_t i, bool guardada) {
    // True means the combat ends up with the requested mark, even if it already had it. An index
    // out of range gives false.
    if (i >= lista_.size() || lista_[i].guardada == guardada) return lista_.size() > i;
    if (guardada) {
        // Lo que ocuparían las guardadas con ésta, sin contar las 50 más nuevas sin marcar.
        std::uint64_t n = kCabecera.size() + 1;
        // Counts as `textoRepeticiones` writes: the 22-character header and its line break make
        // 23, and lines of 300 and 500 characters bring the total to 825.
        for (std::size_t k = 0; k < lista_.size(); ++k)
            if (lista_[k].guardada || k == i) n += lineaRepeticion(lista_[k]).size() + 1;
        // The reserve is left for the recent unmarked combats, which share the same file. On
        // refusal the list does not change.
        if (n > kTamanoMaximoRepeticiones - kReservaRecientes) {
            marcaRechazada_ =
                "No se guarda esta repetición: las guardadas ya llenan " +
                std::to_string((kTamanoMaximoRepeticiones - kReservaRecientes) / (1024 * 1024)) +
                " MB de " + rutaEnConsola(ruta().empty() ? "repeticiones.txt" : ruta()) +
                ", lo más que el juego guarda; quita la marca a otra para guardar ésta.";
            return false;
        }
    }
    // Una desmarcada se queda en su sitio hasta `soltarDesmarcadas`.
    lista_[i].guardada = guardada;
    return true;
}

bool ArchivoRepeticiones::soltarDesmarcadas() {
    const auto antes = lista_.size();
    recortar();
    // Trimming only removes, so a different size is enough to know that something was dropped and
    // that indices may have moved.
    return lista_.size() != antes;
}

} // namespace criaton
