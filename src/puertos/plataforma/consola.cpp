#include "plataforma/consola.h"

#include <algorithm>
#include <cstdio>

namespace criaton {

namespace {

bool esControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// Longitud de la secuencia UTF-8 bien formada que empieza en `i`, o 0 si no lo es.
std::size_t largoUtf8(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t largo = c < 0x80                 ? 1
                        : c >= 0xC2 && c <= 0xDF ? 2
                        : c >= 0xE0 && c <= 0xEF ? 3
                        : c >= 0xF0 && c <= 0xF4 ? 4
                                                 : 0;
    if (largo <= 1 || i + largo > s.size()) return i + largo > s.size() ? 0 : largo;
    for (std::size_t k = 1; k < largo; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    const auto d = static_cast<unsigned char>(s[i + 1]);
    // Formas demasiado largas, sustitutos y puntos fuera de Unicode.
    if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d >= 0xA0) || (c == 0xF0 && d < 0x90) ||
        (c == 0xF4 && d >= 0x90))
        return 0;
    return largo;
}

// Los controles C1 (U+0080…U+009F) también mandan en algunas terminales (U+009B es CSI).
bool esC1(std::string_view s, std::size_t i, std::size_t largo) {
    return largo == 2 && static_cast<unsigned char>(s[i]) == 0xC2 &&
           static_cast<unsigned char>(s[i + 1]) < 0xA0;
}

bool imprimible(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t largo = largoUtf8(s, i);
        if (largo == 0 || (largo == 1 && esControl(static_cast<unsigned char>(s[i]))) ||
            esC1(s, i, largo))
            return false;
        i += largo;
    }
    return true;
}

ConsolaEstandar estandar;
Consola* actual = nullptr;

} // namespace

void ConsolaEstandar::escribir(std::string_view linea) {
    std::fwrite(linea.data(), 1, linea.size(), stdout);
    std::fputc('\n', stdout);
    // Tras un fallo (EPIPE, ENOSPC) la línea se pierde; la siguiente lo vuelve a intentar.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) std::clearerr(stdout);
}

Consola& consola() {
    return actual ? *actual : estandar;
}

void fijarConsola(Consola* c) {
    actual = c;
}

namespace {
// Entre comillas dobles y con escapes al estilo de C.
std::string entreComillas(std::string_view ruta, std::string_view cola = {}) {
    std::string r = "\"";
    for (std::size_t i = 0; i < ruta.size();) {
        const auto c = static_cast<unsigned char>(ruta[i]);
        std::size_t largo = largoUtf8(ruta, i);
        if (esC1(ruta, i, largo)) largo = 0; // cada byte con su escape
        if (largo > 1) {
            r.append(ruta.substr(i, largo));
            i += largo;
            continue;
        }
        ++i;
        switch (c) {
        case '\n':
            r += "\\n";
            break;
        case '\t':
            r += "\\t";
            break;
        case '\r':
            r += "\\r";
            break;
        case '"':
            r += "\\\"";
            break;
        case '\\':
            r += "\\\\";
            break;
        default:
            if (largo == 1 && !esControl(c)) {
                r += static_cast<char>(c);
            } else {
                char hex[5];
                std::snprintf(hex, sizeof hex, "\\x%02X", c);
                r += hex;
            }
        }
    }
    r += cola;
    r += '"';
    return r;
}
} // namespace

bool esUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t largo = largoUtf8(bytes, i);
        if (largo == 0) return false;
        i += largo;
    }
    return true;
}

std::string rutaEnConsola(std::string_view ruta) {
    return imprimible(ruta) ? std::string(ruta) : entreComillas(ruta);
}

std::string valorEnConsola(std::string_view valor, std::size_t maximo) {
    if (valor.size() <= maximo) return entreComillas(valor);
    // Se corta en el borde de un carácter entero (o de un byte suelto, que sale con escape).
    std::size_t corte = 0;
    while (corte < valor.size()) {
        const std::size_t largo = std::max<std::size_t>(largoUtf8(valor, corte), 1);
        if (corte + largo > maximo) break;
        corte += largo;
    }
    return entreComillas(valor.substr(0, corte), "…");
}

} // namespace criaton
