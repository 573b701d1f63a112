/*
 * Keeps one record per creature slot, updates it after each fight and converts the whole table to
 * and from a line-based text. ArchivoEstadisticas holds the table in memory: abrir fills it from
 * the file, anotar and reiniciar change only memory, and guardar writes it out. Writer and reader
 * must agree on the word counts of a line, because the count alone tells which optional pairs are
 * present. Damaged content is replaced through sustituirDanado with whatever could still be read.
 */
#include "modelo/estadisticas.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <vector>

namespace criaton {

namespace {

constexpr std::string_view kCabecera = "criaton-estadisticas 1";
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Stops at the maximum because adding one more would be signed overflow, which is undefined
// behaviour.
std::int64_t mas1(std::int64_t v) {
    return v < kMax ? v + 1 : v;
}

// The pieces are views into linea, so they are valid only while the original text lives. Counting
// '\r' as a blank lets files with CRLF line ends read the same as those with LF.
std::vector<std::string_view> palabras(std::string_view linea) {
    std::vector<std::string_view> r;
    std::size_t i = 0;
    while (i < linea.size()) {
        while (i < linea.size() && (linea[i] == ' ' || linea[i] == '\t' || linea[i] == '\r'))
            ++i;
        std::size_t j = i;
        while (j < linea.size() && linea[j] != ' ' && linea[j] != '\t' && linea[j] != '\r')
            ++j;
        if (j > i) r.push_back(linea.substr(i, j - i));
        i = j;
    }
    return r;
}

// Un entero de 64 bits en cifras decimales, sin blancos ni signo +.
bool cifra(std::string_view t, std::int64_t& v) {
    if (t.empty()) return false;
    const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // Both checks are needed: ec reports a value out of range, while the end pointer rejects a
    // number followed by something else, such as "12x".
    return ec == std::errc() && p == t.data() + t.size();
}

// Las parejas contra cada rival elegido: al final de la línea, sólo si hacen falta.
constexpr std::size_t kBase = 7 + 2 * kRanurasEstadisticas;
// With 18 slots the base line has 7 + 36 = 43 words, and each rival kind adds two more.
constexpr std::size_t kConRivales = kBase + 2 * kRivales;
constexpr std::size_t kConPersonas = kBase + 2 * kRivalesConPersona;
constexpr auto kPersona = static_cast<std::size_t>(Rival::persona);

bool contraPersonas(const FichaCriatura& f) {
    return f.victoriasRival[kPersona] != 0 || f.derrotasRival[kPersona] != 0;
}

// Decides whether the rival pairs can be left out without losing anything. leerFicha rebuilds a
// short line by copying the totals to the random rival, so the totals must match that rival's
// counts exactly as well as the other rivals being zero.
bool soloAlAzar(const FichaCriatura& f) {
    const auto azar = static_cast<std::size_t>(Rival::azar);
    for (std::size_t r = 0; r < kRivalesConPersona; ++r)
        if (r != azar && (f.victoriasRival[r] != 0 || f.derrotasRival[r] != 0)) return false;
    return f.victoriasRival[azar] == f.victorias && f.derrotasRival[azar] == f.derrotas;
}

// Every check comes before the first write to ranura or f, so a rejected line leaves both as they
// were.
bool leerFicha(std::string_view linea, std::size_t& ranura, FichaCriatura& f) {
    const auto ps = palabras(linea);
    // Must come before the loop below: it limits the words to the size of v.
    if (ps.size() != kBase && ps.size() != kConRivales && ps.size() != kConPersonas) return false;
    std::int64_t v[kConPersonas];
    for (std::size_t i = 0; i < ps.size(); ++i)
        if (!cifra(ps[i], v[i]) || v[i] < 0) return false;
    if (v[0] >= static_cast<std::int64_t>(kRanurasEstadisticas)) return false;
    ranura = static_cast<std::size_t>(v[0]);
    f.combates = v[1];
    f.victorias = v[2];
    f.derrotas = v[3];
    f.racha = v[4];
    f.mejorRacha = v[5];
    f.nivelMaximo = v[6];
    // Pairs start at word 7: slot 0 takes words 7 and 8, slot 17 takes 41 and 42.
    for (std::size_t k = 0; k < kRanurasEstadisticas; ++k) {
        f.victoriasContra[k] = v[7 + 2 * k];
        f.derrotasContra[k] = v[8 + 2 * k];
    }
    if (ps.size() == kBase) {
        // Antes sólo había un rival: el de siempre.
        f.victoriasRival[static_cast<std::size_t>(Rival::azar)] = f.victorias;
        f.derrotasRival[static_cast<std::size_t>(Rival::azar)] = f.derrotas;
    } else {
        // The pair count comes from the length of the line; a rival kind the line does not carry
        // keeps its zero default.
        for (std::size_t r = 0; r < (ps.size() - kBase) / 2; ++r) {
            f.victoriasRival[r] = v[kBase + 2 * r];
            f.derrotasRival[r] = v[kBase + 2 * r + 1];
        }
    }
    return true;
}

} // namespace

void anotarCombate(Estadisticas& e, std::size_t especie, std::size_t rival, bool victoria,
                   std::int64_t nivel, Rival contra) {
    // An unknown especie discards the whole fight, while a rival or contra out of range skips only
    // its own breakdown and the totals still count.
    if (especie >= e.size()) return;
    auto& f = e[especie];
    f.combates = mas1(f.combates);
    if (victoria) {
        f.victorias = mas1(f.victorias);
        f.racha = mas1(f.racha);
        // Must follow the increment of racha, so that a streak of 4 with a best of 4 becomes 5 and
        // 5. A defeat clears racha but leaves mejorRacha alone.
        f.mejorRacha = std::max(f.mejorRacha, f.racha);
    } else {
        f.derrotas = mas1(f.derrotas);
        f.racha = 0;
    }
    f.nivelMaximo = std::max(f.nivelMaximo, nivel);
    if (rival < kRanurasEstadisticas) {
        auto& c = victoria ? f.victoriasContra[rival] : f.derrotasContra[rival];
        c = mas1(c);
    }
    const auto r = static_cast<std::size_t>(contra);
    if (r < kRivalesConPersona) {
        auto& c = victoria ? f.victoriasRival[r] : f.derrotasRival[r];
        c = mas1(c);
    }
}

std::string textoEstadisticas(const Estadisticas& e) {
    std::string t(kCabecera);
    for (std::size_t r = 0; r < e.size(); ++r) {
        const auto& f = e[r];
        t += '\n' + std::to_string(r);
        for (auto v : {f.combates, f.victorias, f.derrotas, f.racha, f.mejorRacha, f.nivelMaximo})
            t += ' ' + std::to_string(v);
        for (std::size_t k = 0; k < kRanurasEstadisticas; ++k)
            t += ' ' + std::to_string(f.victoriasContra[k]) + ' ' +
                 std::to_string(f.derrotasContra[k]);
        // Fights against people also make soloAlAzar false, so the longest form is never skipped
        // by this test.
        if (!soloAlAzar(f))
            for (std::size_t k = 0; k < (contraPersonas(f) ? kRivalesConPersona : kRivales); ++k)
                t += ' ' + std::to_string(f.victoriasRival[k]) + ' ' +
                     std::to_string(f.derrotasRival[k]);
    }
    t += '\n';
    return t;
}

// A false result does not mean destino is empty: bad lines are skipped one by one and good ones
// kept. Only a wrong header discards everything. Slots with no line stay at their defaults without
// making the result false, but content with nothing except blank lines returns false for lack of a
// header.
bool interpretarEstadisticas(std::string_view contenido, Estadisticas& destino) {
    destino = {};
    if (contenido.empty()) return true; // vaciado por fuera: todo a cero, nada que copiar
    // Un editor pudo dejar una marca de orden de bytes al principio.
    if (contenido.starts_with("\xEF\xBB\xBF")) contenido.remove_prefix(3);
    bool entero = true;
    bool cabecera = false;
    std::array<bool, kRanurasEstadisticas> vista{};
    std::size_t inicio = 0;
    while (inicio < contenido.size()) {
        auto fin = contenido.find('\n', inicio);
        if (fin == std::string_view::npos) fin = contenido.size();
        const std::string_view linea = contenido.substr(inicio, fin - inicio);
        // When the last line has no line break this goes one past the end, which also finishes the
        // loop.
        inicio = fin + 1;
        if (!cabecera) {
            const auto ps = palabras(linea);
            if (ps.empty()) continue; // líneas en blanco antes de la cabecera
            cabecera = true;
            if (ps.size() != 2 || ps[0] != "criaton-estadisticas" || ps[1] != "1") {
                destino = {};
                return false; // de otro formato o de otra versión: nada se toma
            }
            continue;
        }
        std::size_t ranura = 0;
        FichaCriatura f;
        if (palabras(linea).empty()) continue;
        // If a slot appears twice the first line wins and the content counts as not fully
        // understood. vista is indexed only after leerFicha has accepted the line, which
        // guarantees a slot in range.
        if (!leerFicha(linea, ranura, f) || vista[ranura]) {
            entero = false;
            continue;
        }
        vista[ranura] = true;
        destino[ranura] = f;
    }
    return cabecera && entero;
}

// --- Archivo -----------------------------------------------------------------------------------

std::string rutaJunto(std::string_view rutaNiveles, std::string_view nombre) {
    // Accepts both separators: "a/b/niveles.txt" with "x.txt" gives "a/b/x.txt", and a bare file
    // name gives "./x.txt".
    const auto barra = rutaNiveles.find_last_of("/\\");
    const std::string carpeta = barra == std::string_view::npos
                                    ? std::string(".")
                                    : std::string(rutaNiveles.substr(0, barra));
    return carpeta + "/" + std::string(nombre);
}

// Exceptions derived from std::exception end as a console line instead of reaching the caller. The
// returned path is empty when no matching copy was found.
std::string sustituirDanado(ArchivoGuardado& archivo, SistemaArchivos& fs, Consola& consola,
                            std::string_view danado, std::string_view nuevo,
                            std::string_view queSigue, bool nadaUsable) {
    std::string copia;
    try {
        const std::string aviso = archivo.guardar(fs, nuevo);
        // The copy is identified by content: numbered copies are compared with the damaged text
        // from 1 upwards, stopping at the first number that does not exist.
        for (std::size_t k = 1; fs.existe(archivo.rutaCopia(k)); ++k)
            if (fs.leer(archivo.rutaCopia(k)) == std::string(danado)) {
                copia = archivo.rutaCopia(k);
                break;
            }
        consola.escribir(rutaEnConsola(archivo.ruta()) +
                         (nadaUsable ? " no se entendía" : " no se entendía entero") +
                         ": quedó en " +
                         (copia.empty() ? std::string("una copia") : rutaEnConsola(copia)) + " y " +
                         std::string(queSigue));
    } catch (const std::exception& e) {
        consola.escribir(rutaEnConsola(archivo.ruta()) +
                         (nadaUsable ? " no se entendía" : " no se entendía entero") +
                         " y no se pudo sustituir: " + e.what());
    }
    return copia;
}

namespace {
FormatoGuardado formatoEstadisticas() {
    FormatoGuardado f;
    f.inicial = {textoEstadisticas({})};
    // Uses the same parser as abrir, so both agree on what counts as whole; the parsed table is
    // thrown away.
    f.entero = [](std::string_view c) {
        Estadisticas e;
        return interpretarEstadisticas(c, e);
    };
    f.tamanoMaximo = 1024 * 1024;
    f.loGuardado = "las estadísticas";
    f.loNuevo = "estadísticas nuevas";
    return f;
}
} // namespace

ArchivoEstadisticas::ArchivoEstadisticas(SistemaArchivos& fs, Consola& consola)
    : fs_(fs), consola_(consola), archivo_(formatoEstadisticas()) {}

void ArchivoEstadisticas::abrir(std::string ruta) {
    archivo_.fijarRuta(std::move(ruta));
    // Cleared before reading, so that if nothing can be read the previous file's counts do not
    // remain.
    datos_ = {};
    archivo_.preparar(fs_, consola_);
    const auto contenido = archivo_.leer(fs_);
    if (!contenido) return;
    // The parser has already put the usable lines in datos_ when it returns false, so the same
    // data is kept in memory and written as the replacement.
    if (!interpretarEstadisticas(*contenido, datos_)) {
        // Compares with a fresh table, whose nivelMaximo is 1 and not 0.
        const bool nada = datos_ == Estadisticas{};
        sustituirDanado(archivo_, fs_, consola_, *contenido, textoEstadisticas(datos_),
                        nada ? "no había ninguna línea que se pudiera usar: las estadísticas "
                               "empiezan de cero"
                             : "se siguió con las líneas que se entendían",
                        nada);
    }
}

void ArchivoEstadisticas::anotar(std::size_t especie, std::size_t rival, bool victoria,
                                 std::int64_t nivel, Rival contra) {
    anotarCombate(datos_, especie, rival, victoria, nivel, contra);
}

// The file keeps its old counts until guardar is called.
void ArchivoEstadisticas::reiniciar() {
    datos_ = {};
}

void ArchivoEstadisticas::guardar() {
    if (ruta().empty()) return;
    archivo_.guardarYAvisar(fs_, consola_, textoEstadisticas(datos_),
                            "No se pudieron guardar las estadísticas: ");
}

} // namespace criaton
