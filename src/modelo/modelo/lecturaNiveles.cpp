/*
 * Reads a list of levels, one integer per line, and writes it back in the same form.
 * interpretarNiveles first checks the encoding of the whole text, then cuts it into lines and
 * passes each to interpretarNivel, stopping at the first that is not a number.
 */
#include "modelo/lecturaNiveles.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace criaton {

namespace {

bool esUtf8Valido(std::string_view s) {
    std::size_t i = 0;
    const auto n = s.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t largo;
        std::uint32_t punto;
        // C0 and C1 are left out because they could only start overlong forms of ASCII characters.
        if (c >= 0xC2 && c <= 0xDF) {
            largo = 2;
            punto = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            largo = 3;
            punto = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            largo = 4;
            punto = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is rejected here, before the loop reads its
        // remaining bytes.
        if (i + largo > n) return false;
        for (std::size_t k = 1; k < largo; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 and then to
            // 0x20AC.
            punto = (punto << 6) | (d & 0x3F);
        }
        // Formas demasiado largas, sustitutos y puntos fuera de Unicode.
        if ((largo == 3 && punto < 0x800) || (largo == 4 && punto < 0x10000) ||
            (punto >= 0xD800 && punto <= 0xDFFF) || punto > 0x10FFFF)
            return false;
        i += largo;
    }
    return true;
}

bool esBlanco(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view recortar(std::string_view s) {
    while (!s.empty() && esBlanco(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && esBlanco(s.back()))
        s.remove_suffix(1);
    return s;
}

// Signo opcional y cifras decimales, dentro de 64 bits con signo.
bool interpretarEntero(std::string_view s, std::int64_t& valor) {
    // from_chars does not accept a plus sign, so it is removed first. Without the check that
    // follows, "+-5" would be read as -5.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return false;
    }
    if (s.empty()) return false;
    const bool negativo = s.front() == '-';
    const std::string_view cifras = negativo ? s.substr(1) : s;
    if (cifras.empty()) return false;
    for (char c : cifras)
        if (c < '0' || c > '9') return false;
    auto [fin, ec] = std::from_chars(s.data(), s.data() + s.size(), valor);
    return ec == std::errc{} && fin == s.data() + s.size();
}

} // namespace

// valor changes only on success.
bool interpretarNivel(std::string_view linea, std::int64_t& valor) {
    std::int64_t v = 0;
    if (!interpretarEntero(recortar(linea), v)) return false;
    valor = v;
    return true;
}

// Invalid UTF-8 returns false without touching destino or completa. A bad or blank line still
// returns true: "5\nx\n7" leaves just 5 in destino and sets completa to false.
bool interpretarNiveles(std::string_view bytes, std::vector<std::int64_t>& destino,
                        bool* completa) {
    if (!esUtf8Valido(bytes)) return false;
    // Una marca de orden de bytes al principio no es parte de la primera línea.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    destino.clear();
    bool todas = true;
    std::size_t inicio = 0;
    while (inicio < bytes.size()) {
        std::size_t fin = bytes.find_first_of("\r\n", inicio);
        std::size_t siguiente;
        if (fin == std::string_view::npos) {
            fin = bytes.size();
            siguiente = fin;
        } else if (bytes[fin] == '\r' && fin + 1 < bytes.size() && bytes[fin + 1] == '\n') {
            // CRLF must count as one break; otherwise an empty line would appear between the two
            // characters and end the reading.
            siguiente = fin + 2;
        } else {
            siguiente = fin + 1;
        }
        std::int64_t valor = 0;
        if (!interpretarNivel(bytes.substr(inicio, fin - inicio), valor)) {
            todas = false;
            break;
        }
        destino.push_back(valor);
        inicio = siguiente;
    }
    if (completa) *completa = todas;
    return true;
}

// No line break follows the last value, and an empty list gives an empty text, which reads back as
// an empty list.
std::string textoNiveles(const std::vector<std::int64_t>& valores) {
    std::string texto;
    for (std::size_t i = 0; i < valores.size(); ++i) {
        if (i) texto += '\n';
        texto += std::to_string(valores[i]);
    }
    return texto;
}

} // namespace criaton
