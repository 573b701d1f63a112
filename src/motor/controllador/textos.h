#pragma once
// Textos que el motor enseña al jugador, en su idioma. El motor compone sus frases en español
// (el idioma de origen, tal cual en el código) y pide a este puerto la traducción de cada una:
// el juego la busca con las herramientas de traducción de Qt; el simulador, en el catálogo
// que se genera del mismo archivo de traducciones. Sin traducción, el español.
//
// Las frases y los nombres se buscan por su contexto y su texto de origen; los nombres de
// los ataques, además, por su identificador (`fuego1`), nunca por la palabra que comparan
// las reglas.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace criaton {

class Ataque;
class Criaton;
class Item;

class Textos {
  public:
    virtual ~Textos() = default;

    // La traducción de `fuente` en `contexto` (con `desambiguacion` si dos textos iguales se
    // traducen distinto); por omisión, `fuente` tal cual.
    virtual std::string traducir(const char* contexto, const char* fuente,
                                 const char* desambiguacion = nullptr) const;

    // Lo que se enseña de cada dato del juego; las reglas siguen comparando el original.
    std::string nombre(const Criaton& c) const;
    std::string nombre(const Ataque& a) const;
    std::string nombre(const Item& i) const;
    std::string tipo(std::string_view palabraTipo) const;
};

// Los textos en español, tal cual (el idioma del juego si nadie elige otro).
const Textos& textosEspanol();

// `plantilla` con %1, %2… (hasta %9) sustituidos por `argumentos`, como QString::arg.
std::string componer(std::string_view plantilla,
                     std::initializer_list<std::string_view> argumentos);

// Catálogo fijo de traducciones (lo genera la compilación desde un archivo .ts).
struct EntradaCatalogo {
    const char* contexto;
    const char* fuente;
    const char* desambiguacion; // "" si no hay
    const char* traduccion;
};

class TextosCatalogo : public Textos {
  public:
    TextosCatalogo(const EntradaCatalogo* entradas, std::size_t cuantas)
        : entradas_(entradas), cuantas_(cuantas) {}

    std::string traducir(const char* contexto, const char* fuente,
                         const char* desambiguacion = nullptr) const override;

  private:
    const EntradaCatalogo* entradas_;
    std::size_t cuantas_;
};

} // namespace criaton
