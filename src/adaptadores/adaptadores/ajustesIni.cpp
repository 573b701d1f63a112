/*
 * Reads and edits INI settings as text in memory, without touching a file or keeping state between
 * calls. A lookup or an edit splits the whole text afresh into classified lines and walks them in
 * order, tracking the current section. Reading and writing share that splitting and the same
 * "section/name" keys, so a value written by one is looked for in the same place by the other. An
 * edit returns a new text in which the other lines keep their content and order, comments and odd
 * lines included.
 */
#include "adaptadores/ajustesIni.h"

#include "plataforma/consola.h"

#include <vector>

namespace criaton {

namespace {

constexpr std::string_view kMarcaOrden = "\xEF\xBB\xBF";

// '\r' is dropped only at the end, so lines ending in CRLF give the same names and values as those
// ending in LF.
std::string_view sinBlancos(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

enum class Clase { blanco, comentario, seccion, clave, rara };

// Una línea (sin el salto) con su clase; `nombre` es el de la sección o el de la clave, y
// `valor` el de la clave (sin comentario detrás).
struct Linea {
    // The views point into the text given to lineas(), which must outlive the Linea.
    std::string_view bytes;
    Clase clase = Clase::rara;
    std::string_view nombre, valor, comentario;
};

Linea clasificar(std::string_view bytes) {
    Linea l;
    l.bytes = bytes;
    const std::string_view t = sinBlancos(bytes);
    if (t.empty()) {
        l.clase = Clase::blanco;
    } else if (t.front() == ';' || t.front() == '#') {
        l.clase = Clase::comentario;
    } else if (t.front() == '[' && t.back() == ']') {
        l.clase = Clase::seccion;
        l.nombre = sinBlancos(t.substr(1, t.size() - 2));
    } else if (const auto igual = t.find('='); igual != std::string_view::npos && igual > 0) {
        l.clase = Clase::clave;
        l.nombre = sinBlancos(t.substr(0, igual));
        std::string_view v = t.substr(igual + 1);
        // The first ';' after the '=' ends the value, quotes or not: `volumen=40 ; alto` gives
        // "40" and "; alto". A '#' here stays in the value.
        if (const auto pc = v.find(';'); pc != std::string_view::npos) {
            l.comentario = v.substr(pc);
            v = v.substr(0, pc);
        }
        l.valor = sinBlancos(v);
        // Having something before the '=' is not enough: in "\r=5" the name is empty once trimmed.
        if (l.nombre.empty()) l.clase = Clase::rara;
    }
    return l;
}

std::vector<Linea> lineas(std::string_view texto) {
    // Left in place, the mark would stick to the first line, and a "[musica]" there would no
    // longer begin with '['.
    if (texto.starts_with(kMarcaOrden)) texto.remove_prefix(kMarcaOrden.size());
    std::vector<Linea> r;
    std::size_t i = 0;
    // A final '\n' adds no blank line: "a=1\n" is one line, so repeated edits do not lengthen the
    // text.
    while (i < texto.size()) {
        auto fin = texto.find('\n', i);
        if (fin == std::string_view::npos) fin = texto.size();
        r.push_back(clasificar(texto.substr(i, fin - i)));
        i = fin + 1;
    }
    return r;
}

// "musica/volumen" → "musica" y "volumen"; sin barra, la sección General (la de QSettings).
void partir(std::string_view clave, std::string_view& seccion, std::string_view& nombre) {
    // Only the first slash splits: "a/b/c" is the name "b/c" in section "a".
    const auto barra = clave.find('/');
    seccion =
        barra == std::string_view::npos ? std::string_view("General") : clave.substr(0, barra);
    nombre = barra == std::string_view::npos ? clave : clave.substr(barra + 1);
}

} // namespace

bool iniEsTexto(std::string_view texto) {
    // A null byte is valid UTF-8, so it needs its own test.
    return texto.find('\0') == std::string_view::npos && esUtf8(texto);
}

bool iniEntendido(std::string_view texto) {
    if (!iniEsTexto(texto)) return false;
    for (const auto& l : lineas(texto))
        if (l.clase == Clase::rara) return false;
    return true;
}

std::optional<std::string> valorIni(std::string_view texto, std::string_view clave) {
    if (!iniEsTexto(texto)) return std::nullopt;
    std::string_view seccion, nombre;
    partir(clave, seccion, nombre);
    std::string_view actual = "General";
    for (const auto& l : lineas(texto)) {
        if (l.clase == Clase::seccion) actual = l.nombre;
        // The first match wins if the key is repeated. A key with nothing after '=' gives an empty
        // string, not nullopt.
        if (l.clase == Clase::clave && actual == seccion && l.nombre == nombre)
            return std::string(l.valor);
    }
    return std::nullopt;
}

std::string iniLegible(std::string_view texto) {
    if (!iniEsTexto(texto)) return {};
    std::string r;
    for (const auto& l : lineas(texto))
        if (l.clase != Clase::rara) {
            r += l.bytes;
            r += '\n';
        }
    return r;
}

std::string iniConValor(std::string_view texto, std::string_view clave, std::string_view valor) {
    std::string_view seccion, nombre;
    partir(clave, seccion, nombre);
    const bool marca = texto.starts_with(kMarcaOrden);
    const auto ls = lineas(texto);
    const std::string nueva = std::string(nombre) + '=' + std::string(valor);
    // La línea que se cambia, o tras la que se añade (la última no en blanco de la sección).
    std::size_t cambiar = ls.size(), trasDe = ls.size();
    bool enSeccion = seccion == "General";
    for (std::size_t i = 0; i < ls.size(); ++i) {
        const auto& l = ls[i];
        if (l.clase == Clase::seccion) {
            // A named section ends at the next header, even if its name returns later; a key added
            // here comes before that later block, so valorIni finds it first. General goes on,
            // since its keys may stand both before the first header and under a [General] further
            // down.
            if (enSeccion && seccion != "General") break;
            enSeccion = l.nombre == seccion;
            if (enSeccion) trasDe = i;
            continue;
        }
        if (!enSeccion) continue;
        if (l.clase == Clase::clave && l.nombre == nombre) {
            cambiar = i;
            break;
        }
        // Blanks do not count, so in "[musica]\nvolumen=40\n\n[video]" a new key goes right after
        // volumen, before the gap.
        if (l.clase != Clase::blanco) trasDe = i;
    }
    std::string r = marca ? std::string(kMarcaOrden) : std::string();
    auto anadir = [&r](std::string_view linea) {
        r += linea;
        r += '\n';
    };
    for (std::size_t i = 0; i < ls.size(); ++i) {
        const auto& l = ls[i];
        if (i == cambiar) {
            std::string linea = nueva;
            if (!l.comentario.empty()) linea += ' ' + std::string(sinBlancos(l.comentario));
            // The comment was trimmed and the line rebuilt, so its '\r' has to be put back.
            if (l.bytes.ends_with('\r')) linea += '\r';
            anadir(linea);
        } else {
            anadir(l.bytes);
        }
        if (cambiar == ls.size() && i == trasDe) anadir(nueva);
    }
    if (cambiar == ls.size() && trasDe == ls.size()) {
        // Ni la clave ni su sección: la sección al final, separada por una línea en blanco.
        if (!ls.empty() && ls.back().clase != Clase::blanco) anadir("");
        // Only an empty text can take a General key without a header; after other lines, the key
        // could fall into the last section.
        if (seccion != "General" || !ls.empty()) {
            // Por partes: `"[" + std::string(...)` hace que GCC 12 con -O3 avise de un solape
            // imposible (-Wrestrict) al compilar para Windows.
            std::string cabecera;
            cabecera.reserve(seccion.size() + 2);
            cabecera += '[';
            cabecera += seccion;
            cabecera += ']';
            anadir(cabecera);
        }
        anadir(nueva);
    }
    return r;
}

} // namespace criaton
