#pragma once
// Narración del combate: cada operación compone su texto (aquí, en un solo sitio) y lo pone
// en la línea de mensaje a través de un único gancho. La pantalla de combate y el registro
// sin pantalla sólo implementan los ganchos.

#include <cstdint>
#include <string>
#include <vector>

namespace criaton {

class Ataque;
class Criaton;
class Item;
class Reloj;
class Textos;

// Cantidad de vida o daño con punto decimal: la forma decimal más corta que se lee como el
// mismo double, con ".0" en los enteros (90.0, 32.5, 0.0). El −0 se escribe 0.0.
std::string formatearCantidad(double cantidad);

class Narracion {
  public:
    Narracion();
    virtual ~Narracion() = default;

    void mostrarInformacionCriaton(const Criaton& criaton);
    void mostrarAtaque(const Criaton& criaton, const Ataque& ataque);
    void mostrarSuperEfectivo();
    void mostrarPocoEfectivo();
    void mostrarNadaEfectivo();
    void mostrarDanio(double danio);
    void mostrarParalisis();
    void mostrarQuemadura(const Criaton& criaton);
    void mostrarVeneno(const Criaton& criaton);
    void mostrarCongelamiento(const Criaton& criaton);
    void mostrarSuenio(const Criaton& criaton);
    void mostrarDesperto(const Criaton& criaton);
    void mostrarDescongelo(const Criaton& criaton);
    void mostrarDesmayo(const Criaton& criaton);
    void mostrarCambioVelocidadPropia(const Criaton& criaton);
    void mostrarCambioVelocidadEnemigo(const Criaton& criaton);
    void mostrarObjetoUsado(const Item& item, const Criaton& criaton);
    // Sólo pide redibujar: el mensaje no cambia.
    void mostrarSiguienteTurno();

    // La línea de mensaje antes de la primera operación ("¡El combate comienza!").
    std::string textoInicial() const;
    // Texto de cada operación (las de arriba los usan).
    std::string textoObjetoUsado(const Item& item, const Criaton& criaton) const;

    // Idioma de las frases (por omisión, el español); `textos` vive más que la narración.
    void fijarTextos(const Textos& textos);
    const Textos& textos() const { return *textos_; }

  protected:
    // La frase `fuente` (en español) en el idioma de la narración.
    std::string frase(const char* fuente) const;

    // Sustituye la línea de mensaje por `texto` y pide redibujar. `operacion` es el nombre
    // de la operación que lo manda ("mostrarAtaque"…), un literal que vive siempre.
    virtual void fijarMensaje(std::string texto, const char* operacion) = 0;
    // Pide redibujar sin cambiar el mensaje.
    virtual void redibujar(const char* operacion) = 0;

  private:
    const Textos* textos_;
};

// Narración sin pantalla: guarda cada operación con su texto y, si tiene reloj, su instante.
class NarracionRegistrada : public Narracion {
  public:
    struct Entrada {
        std::string operacion;
        std::string texto; // la línea de mensaje tras la operación
        std::int64_t t = 0;
    };

    explicit NarracionRegistrada(const Reloj* reloj = nullptr) : reloj_(reloj) {}

    std::string mensaje = "¡El combate comienza!";
    std::vector<Entrada> entradas;

    // Textos en orden (atajo para pruebas).
    std::vector<std::string> textos() const;

  protected:
    void fijarMensaje(std::string texto, const char* operacion) override;
    void redibujar(const char* operacion) override;

  private:
    void anotar(const char* operacion);
    const Reloj* reloj_;
};

} // namespace criaton
