/*
 * Gives the engine's sentences and names in the player's language, falling back to the source
 * text. The nombre overloads and tipo go through the virtual traducir, so TextosCatalogo changes
 * them all by overriding it. Filling numbered gaps is a separate step, done by componer.
 */
#include "controllador/textos.h"

#include "modelo/ataque.h"
#include "modelo/criaton.h"
#include "modelo/item.h"

#include <cstring>

namespace criaton {

std::string Textos::traducir(const char*, const char* fuente, const char*) const {
    return fuente;
}

std::string Textos::nombre(const Criaton& c) const {
    return traducir("Criaturas", c.nombre.c_str());
}

std::string Textos::nombre(const Ataque& a) const {
    return traducir("Ataques", a.nombre.c_str(), a.id.c_str());
}

std::string Textos::nombre(const Item& i) const {
    return traducir("Objetos", i.nombre.c_str());
}

std::string Textos::tipo(std::string_view palabraTipo) const {
    // The view may lack a final zero, which a C string needs; the temporary string lives until the
    // call returns.
    return traducir("Tipos", std::string(palabraTipo).c_str());
}

const Textos& textosEspanol() {
    static const Textos espanol;
    return espanol;
}

std::string componer(std::string_view plantilla,
                     std::initializer_list<std::string_view> argumentos) {
    std::string s;
    s.reserve(plantilla.size() + 32);
    for (std::size_t i = 0; i < plantilla.size(); ++i) {
        const char c = plantilla[i];
        if (c == '%' && i + 1 < plantilla.size() && plantilla[i + 1] >= '1' &&
            plantilla[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(plantilla[i + 1] - '1');
            // A marker without an argument stays as text: with two arguments, %3 is copied whole.
            // Only one digit counts, so %10 is argument 1 followed by 0.
            if (n < argumentos.size()) {
                s.append(*(argumentos.begin() + n));
                ++i;
                continue;
            }
        }
        s.push_back(c);
    }
    return s;
}

std::string TextosCatalogo::traducir(const char* contexto, const char* fuente,
                                     const char* desambiguacion) const {
    const char* d = desambiguacion ? desambiguacion : "";
    for (std::size_t i = 0; i < cuantas_; ++i) {
        const auto& e = entradas_[i];
        // All three texts must match exactly and the first such entry wins; an entry with another
        // disambiguation is not used instead.
        if (std::strcmp(e.fuente, fuente) == 0 && std::strcmp(e.contexto, contexto) == 0 &&
            std::strcmp(e.desambiguacion, d) == 0)
            return e.traduccion;
    }
    return fuente;
}

} // namespace criaton
