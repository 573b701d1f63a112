#include "red/huellaReglas.h"

#include "modelo/ataques.h"
#include "modelo/criaton.h"
#include "modelo/criatones.h"
#include "modelo/pociones.h"
#include "modelo/tablaTipos.h"
#include "plataforma/azar.h"

#include <bit>
#include <string_view>

namespace criaton::red {

namespace {

// FNV-1a de 64 bits: estable entre sistemas y compiladores.
class Huella {
  public:
    void bytes(std::string_view s) {
        for (char c : s) {
            h_ ^= static_cast<std::uint8_t>(c);
            h_ *= 0x100000001b3ULL;
        }
        // Separador: "ab"+"c" y "a"+"bc" no dan lo mismo.
        h_ ^= 0xff;
        h_ *= 0x100000001b3ULL;
    }
    void entero(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h_ ^= (v >> (8 * i)) & 0xff;
            h_ *= 0x100000001b3ULL;
        }
    }
    void real(double v) { entero(std::bit_cast<std::uint64_t>(v)); }
    void criatura(const Criaton& c) {
        bytes(c.nombre);
        bytes(c.tipo);
        entero(static_cast<std::uint64_t>(c.nivel));
        real(c.vida);
        real(c.velocidad);
        entero(c.quemado | c.congelado << 1 | c.paralizado << 2 | c.envenenado << 3 |
               c.dormido << 4);
        entero(static_cast<std::uint64_t>(c.turnosEstado));
        for (const Ataque* a : c.ataques)
            bytes(a ? a->id : "");
    }
    std::uint64_t valor() const { return h_; }

  private:
    std::uint64_t h_ = 0xcbf29ce484222325ULL;
};

} // namespace

std::uint64_t huellaReglas() {
    Huella h;
    // Movimientos: todo lo que usa el motor.
    for (const Ataque* a : ataquesDistintos()) {
        h.bytes(a->id);
        h.bytes(a->tipo);
        h.entero(static_cast<std::uint64_t>(a->potencia));
        h.entero(static_cast<std::uint64_t>(a->prioridad));
        h.bytes(a->categoria);
        h.bytes(a->efecto.value_or(""));
        h.real(a->probabilidadEfecto.value_or(-1));
    }
    // Tabla de tipos.
    for (int a = 0; a < 18; ++a)
        for (int d = 0; d < 18; ++d)
            h.real(multiplicadorPorRanuras(a, d));
    // Especies: sus movimientos y sus sorteos de vida, velocidad y nivel de rival, con una
    // semilla fija. Con otras fórmulas, otra huella.
    for (std::size_t ranura = 0; ranura < kTipos.size(); ++ranura) {
        AzarSembrado azar(0x5eed + ranura);
        auto c = crearCriaton(ranura, 7, azar);
        h.criatura(*c);
        c->generarNivelRival(9, azar);
        h.criatura(*c);
    }
    // Objetos: su efecto sobre una criatura con todos los estados y poca vida.
    AzarSembrado azar(0x0b7e);
    auto objetos = crearObjetosDisponibles(100);
    for (const auto& objeto : objetos) {
        auto c = crearCriaton(0, 3, azar);
        c->vida = 5;
        c->quemado = c->congelado = c->paralizado = c->envenenado = c->dormido = true;
        c->turnosEstado = 2;
        objeto->usar(*c);
        h.criatura(*c);
    }
    return h.valor();
}

} // namespace criaton::red
