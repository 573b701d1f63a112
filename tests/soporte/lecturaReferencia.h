#pragma once
// Lectura de referencia del archivo de niveles, escrita aparte de la del juego y lo más simple
// posible: la usan el fuzzer y la prueba de propiedades del guardado para juzgar a la otra.

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace criaton::referencia {

struct Lectura {
    bool leido = false;                // UTF-8 válido
    std::vector<std::int64_t> valores; // los de las líneas hasta la primera que no es un nivel
    bool completa = false;             // todas las líneas eran niveles
};

// UTF-8 válido según el estándar, comprobado punto por punto con otra forma de contar.
inline bool utf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + static_cast<std::size_t>(n) > s.size()) return false;
        unsigned long cp = n == 1 ? c : n == 2 ? (c & 31u) : n == 3 ? (c & 15u) : (c & 7u);
        for (int k = 1; k < n; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((d >> 6) != 2) return false;
            cp = cp * 64 + (d & 63u);
        }
        const unsigned long minimo[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < minimo[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return false;
        i += static_cast<std::size_t>(n);
    }
    return true;
}

inline Lectura leer(std::string s) {
    Lectura r;
    if (!utf8(s)) return r;
    r.leido = true;
    if (s.rfind("\xEF\xBB\xBF", 0) == 0) s.erase(0, 3);
    // Normaliza los finales de línea a "\n" y quita el último si cierra el archivo.
    std::string t;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            t += '\n';
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else {
            t += s[i];
        }
    }
    std::vector<std::string> lineas;
    std::string actual;
    for (char c : t) {
        if (c == '\n') {
            lineas.push_back(actual);
            actual.clear();
        } else {
            actual += c;
        }
    }
    if (!actual.empty()) lineas.push_back(actual);
    for (std::string l : lineas) {
        const std::string blancos = " \t\n\v\f\r";
        const auto a = l.find_first_not_of(blancos);
        if (a == std::string::npos) return r;
        l = l.substr(a, l.find_last_not_of(blancos) - a + 1);
        std::size_t p = 0;
        if (l[0] == '+' || l[0] == '-') p = 1;
        if (p == l.size()) return r;
        bool cifras = true;
        for (std::size_t k = p; k < l.size(); ++k)
            cifras = cifras && l[k] >= '0' && l[k] <= '9';
        if (!cifras) return r;
        errno = 0;
        char* fin = nullptr;
        const long long v = std::strtoll(l.c_str(), &fin, 10);
        if (errno == ERANGE || *fin != '\0') return r;
        r.valores.push_back(v);
    }
    r.completa = true;
    return r;
}

} // namespace criaton::referencia
