/*
 * Defines the binary form of every message. The small builders fill a Mensaje, codificar writes it
 * as a length followed by a class byte and its fields, and decodificar rebuilds it from the
 * content that Enlace has already separated from the length. Numbers travel with the high byte
 * first and text with a one-byte size. Writer and reader must list the same fields in the same
 * order, because nothing in the bytes names them. Reading goes on after a failure and the verdict
 * is taken once, at the end.
 */
#include "red/protocolo.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace criaton::red {

namespace {

// Un día de combate en milisegundos: más allá, un instante no es creíble.
constexpr std::int64_t kInstanteMaximoMs = 24LL * 3600 * 1000;
// Limits the turn of a choice and also the number of entries declared in fin.
constexpr std::int64_t kTurnoMaximo = 1'000'000;
constexpr std::size_t kMochilaMaxima = 6;

// Appends fields to datos_ with the high byte first, whatever the machine's own order: u32(258)
// writes 00 00 01 02.
class Escritor {
  public:
    void u8(std::uint8_t v) { datos_.push_back(static_cast<char>(v)); }
    void u32(std::uint32_t v) {
        for (int i = 3; i >= 0; --i)
            u8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void u64(std::uint64_t v) {
        for (int i = 7; i >= 0; --i)
            u8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void i64(std::int64_t v) { u64(static_cast<std::uint64_t>(v)); }
    // The exact bits are sent, so both sides hold the same double with no rounding through text.
    void real(double v) { u64(std::bit_cast<std::uint64_t>(v)); }
    // The size takes one byte, so s can't exceed 255 bytes; codificar trims its strings before
    // calling.
    void texto(const std::string& s) {
        u8(static_cast<std::uint8_t>(s.size()));
        datos_ += s;
    }
    std::string datos_;
};

// Lee campo a campo; el primer fallo deja `bien` en falso y todo lo que sigue da ceros.
class Lector {
  public:
    // Only a view is kept: the bytes must outlive the reader.
    explicit Lector(std::string_view d) : d_(d) {}
    bool bien = true;

    std::uint8_t u8() {
        if (!hay(1)) return 0;
        return static_cast<std::uint8_t>(d_[pos_++]);
    }
    std::uint32_t u32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | u8();
        return v;
    }
    std::uint64_t u64() {
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i)
            v = (v << 8) | u8();
        return v;
    }
    std::int64_t i64() { return static_cast<std::int64_t>(u64()); }
    double real() { return std::bit_cast<double>(u64()); }
    // The declared size is checked against both the field's limit and the bytes left before
    // anything is copied. A size of 9 with 5 bytes remaining fails and returns an empty string.
    std::string texto(std::size_t maximo) {
        const std::size_t n = u8();
        if (n > maximo || !hay(n)) {
            bien = false;
            return {};
        }
        std::string s(d_.substr(pos_, n));
        pos_ += n;
        // Sólo ASCII imprimible: versiones y códigos no llevan otra cosa.
        for (char c : s)
            if (c < 0x20 || c > 0x7e) bien = false;
        return s;
    }
    // Can only turn bien off, never back on, so callers ignore the result and rely on the final
    // check. The returned value also reflects earlier failures.
    bool entero(std::int64_t v, std::int64_t minimo, std::int64_t maximo) {
        if (v < minimo || v > maximo) bien = false;
        return bien;
    }
    // Lets decodificar refuse content with bytes left over after the last field.
    bool acabado() const { return pos_ == d_.size(); }

  private:
    bool hay(std::size_t n) {
        // pos_ never passes the end, so the subtraction can't wrap; adding n to pos_ isn't needed.
        if (!bien || d_.size() - pos_ < n) {
            bien = false;
            return false;
        }
        return true;
    }
    std::string_view d_;
    std::size_t pos_ = 0;
};

// leerCriatura reads these four fields in this same order; a change in one needs the same change
// in the other.
void escribirCriatura(Escritor& e, const CriaturaRegistrada& c) {
    e.i64(c.especie);
    e.i64(c.nivel);
    e.real(c.vida);
    e.real(c.velocidad);
}

CriaturaRegistrada leerCriatura(Lector& l) {
    CriaturaRegistrada c;
    c.especie = l.i64();
    c.nivel = l.i64();
    c.vida = l.real();
    c.velocidad = l.real();
    l.entero(c.especie, 0, 17);
    // The level has a floor but no ceiling beyond the type itself.
    l.entero(c.nivel, 1, std::numeric_limits<std::int64_t>::max());
    // The finite test matters for NaN, which compares false with everything and would slip past
    // the two range checks.
    if (!std::isfinite(c.vida) || !std::isfinite(c.velocidad) || c.vida <= 0 || c.velocidad < 0)
        l.bien = false;
    return c;
}

void escribirEleccion(Escritor& e, const EleccionRegistrada& x) {
    e.u8(static_cast<std::uint8_t>(x.clase));
    e.i64(x.indice);
    e.i64(x.turno);
    e.u8(x.ignorada ? 1 : 0);
    e.i64(x.instanteMs);
}

// Field order mirrors escribirEleccion. The range of indice depends on the class: 0 to 3 for an
// attack, 0 to 5 for an object, so index 4 is valid only for an object.
EleccionRegistrada leerEleccion(Lector& l) {
    EleccionRegistrada x;
    const std::uint8_t clase = l.u8();
    x.indice = l.i64();
    x.turno = l.i64();
    const std::uint8_t ignorada = l.u8();
    x.instanteMs = l.i64();
    if (clase > 1 || ignorada > 1) l.bien = false;
    // A class byte of 2 also becomes objeto here, but bien is already false and decodificar
    // discards the whole message.
    x.clase = clase == 0 ? ClaseEleccion::ataque : ClaseEleccion::objeto;
    x.ignorada = ignorada == 1;
    l.entero(x.indice, 0, x.clase == ClaseEleccion::ataque ? 3 : 5);
    l.entero(x.turno, 0, kTurnoMaximo);
    l.entero(x.instanteMs, 0, kInstanteMaximoMs);
    return x;
}

} // namespace

Mensaje saludo(std::string version, std::uint64_t huella, std::string codigo) {
    Mensaje m;
    m.clase = ClaseMensaje::saludo;
    m.versionJuego = std::move(version);
    // Set here and in bienvenida, not by the caller, so both greetings carry the protocol version
    // this build was compiled with.
    m.versionProtocolo = kVersionProtocolo;
    m.huellaReglas = huella;
    m.codigo = std::move(codigo);
    return m;
}

Mensaje bienvenida(std::string version, std::uint64_t huella) {
    Mensaje m;
    m.clase = ClaseMensaje::bienvenida;
    m.versionJuego = std::move(version);
    m.versionProtocolo = kVersionProtocolo;
    m.huellaReglas = huella;
    return m;
}

Mensaje rechazo(Motivo motivo) {
    Mensaje m;
    m.clase = ClaseMensaje::rechazo;
    m.motivo = motivo;
    return m;
}

Mensaje adios() {
    Mensaje m;
    m.clase = ClaseMensaje::adios;
    m.motivo = Motivo::salida;
    return m;
}

Mensaje latido() {
    // A default-built Mensaje is the heartbeat, so changing the default class in Mensaje would
    // change what gets sent here.
    return Mensaje{};
}

Mensaje criaturaElegida(CriaturaElegida c) {
    Mensaje m;
    m.clase = ClaseMensaje::criatura;
    m.criatura = c;
    return m;
}

Mensaje comienzo(const RegistroCombate& cabecera) {
    Mensaje m;
    m.clase = ClaseMensaje::comienzo;
    m.cabecera = cabecera;
    // Only the starting state travels. The choices are emptied because codificar doesn't write
    // them, and they arrive later as separate messages.
    m.cabecera.elecciones.clear();
    m.cabecera.eleccionesRival.clear();
    m.cabecera.rival = Rival::persona;
    m.cabecera.vistoDesdeElEnemigo = false;
    return m;
}

Mensaje eleccion(const EleccionRegistrada& e) {
    Mensaje m;
    m.clase = ClaseMensaje::eleccion;
    m.eleccion = e;
    return m;
}

Mensaje entrada(Lado lado, const EleccionRegistrada& e) {
    Mensaje m;
    m.clase = ClaseMensaje::entrada;
    m.lado = lado;
    m.eleccion = e;
    return m;
}

Mensaje fin(bool ganaAnfitrion, std::uint64_t entradas) {
    Mensaje m;
    m.clase = ClaseMensaje::fin;
    m.ganaAnfitrion = ganaAnfitrion;
    m.entradas = entradas;
    return m;
}

std::string codificar(const Mensaje& m) {
    Escritor e;
    e.u8(static_cast<std::uint8_t>(m.clase));
    switch (m.clase) {
    case ClaseMensaje::saludo:
    case ClaseMensaje::bienvenida:
        // Trimmed to the same limit decodificar enforces, so a long version isn't refused for its
        // size.
        e.texto(m.versionJuego.substr(0, kLargoVersionMaximo));
        e.u32(m.versionProtocolo);
        e.u64(m.huellaReglas);
        // Only the guest's greeting carries the code; the welcome ends at the fingerprint.
        if (m.clase == ClaseMensaje::saludo) e.texto(m.codigo.substr(0, kLargoCodigoMaximo));
        break;
    case ClaseMensaje::rechazo:
    case ClaseMensaje::adios:
        e.u8(static_cast<std::uint8_t>(m.motivo));
        break;
    case ClaseMensaje::criatura:
        // Just species and level: health and speed are drawn by the host and come back in
        // comienzo.
        e.i64(m.criatura.especie);
        e.i64(m.criatura.nivel);
        break;
    case ClaseMensaje::comienzo:
        e.u64(m.cabecera.semilla);
        escribirCriatura(e, m.cabecera.jugador);
        escribirCriatura(e, m.cabecera.enemigo);
        // A count, then one byte per object: a bag with objects 0 and 5 is written 02 00 05.
        e.u8(static_cast<std::uint8_t>(m.cabecera.mochila.size()));
        for (std::int64_t i : m.cabecera.mochila)
            e.u8(static_cast<std::uint8_t>(i));
        e.u8(static_cast<std::uint8_t>(m.cabecera.mochilaRival.size()));
        for (std::int64_t i : m.cabecera.mochilaRival)
            e.u8(static_cast<std::uint8_t>(i));
        break;
    case ClaseMensaje::eleccion:
        escribirEleccion(e, m.eleccion);
        break;
    case ClaseMensaje::entrada:
        e.u8(static_cast<std::uint8_t>(m.lado));
        escribirEleccion(e, m.eleccion);
        break;
    case ClaseMensaje::fin:
        e.u8(m.ganaAnfitrion ? 1 : 0);
        e.u64(m.entradas);
        break;
    case ClaseMensaje::latido:
        break;
    }
    Escritor trama;
    // The length leaves out its own four bytes. A heartbeat has one byte of content, so its frame
    // is 00 00 00 01 plus the class byte.
    trama.u32(static_cast<std::uint32_t>(e.datos_.size()));
    return trama.datos_ + e.datos_;
}

// Takes the content without the length prefix and returns a message only if every field is in
// range and every byte was used. Fields are filled in before they are known to be good, so m must
// not leave this function by any other way.
std::optional<Mensaje> decodificar(std::string_view contenido) {
    if (contenido.empty() || contenido.size() > kTramaMaxima) return std::nullopt;
    Lector l(contenido);
    Mensaje m;
    const std::uint8_t clase = l.u8();
    // adios acts as the highest class: one added after it would be refused here until this bound
    // moves.
    if (clase < 1 || clase > static_cast<std::uint8_t>(ClaseMensaje::adios)) return std::nullopt;
    m.clase = static_cast<ClaseMensaje>(clase);
    switch (m.clase) {
    case ClaseMensaje::saludo:
    case ClaseMensaje::bienvenida:
        m.versionJuego = l.texto(kLargoVersionMaximo);
        m.versionProtocolo = l.u32();
        m.huellaReglas = l.u64();
        if (m.clase == ClaseMensaje::saludo) m.codigo = l.texto(kLargoCodigoMaximo);
        break;
    case ClaseMensaje::rechazo:
    case ClaseMensaje::adios: {
        const std::uint8_t motivo = l.u8();
        // Zero is outside the range, so a refusal or farewell has to give a reason.
        l.entero(motivo, 1, kUltimoMotivo);
        m.motivo = static_cast<Motivo>(motivo);
        break;
    }
    case ClaseMensaje::criatura:
        m.criatura.especie = l.i64();
        m.criatura.nivel = l.i64();
        l.entero(m.criatura.especie, 0, 17);
        l.entero(m.criatura.nivel, 1, std::numeric_limits<std::int64_t>::max());
        break;
    case ClaseMensaje::comienzo: {
        m.cabecera.semilla = l.u64();
        m.cabecera.jugador = leerCriatura(l);
        m.cabecera.enemigo = leerCriatura(l);
        // El rival de un combate de dos es siempre el otro jugador, con su propia mochila.
        m.cabecera.rival = Rival::persona;
        // Both bags are read in the order codificar writes them. A count of 7 turns bien off and
        // the loop doesn't run; an object outside 0 to 5 stops it after that element.
        for (auto* mochila : {&m.cabecera.mochila, &m.cabecera.mochilaRival}) {
            const std::size_t n = l.u8();
            if (n > kMochilaMaxima) l.bien = false;
            for (std::size_t i = 0; i < n && l.bien; ++i) {
                const std::int64_t objeto = l.u8();
                l.entero(objeto, 0, 5);
                mochila->push_back(objeto);
            }
        }
        break;
    }
    case ClaseMensaje::eleccion:
        m.eleccion = leerEleccion(l);
        break;
    case ClaseMensaje::entrada: {
        const std::uint8_t lado = l.u8();
        if (lado > 1) l.bien = false;
        // The cast may hold a value outside Lado when the byte was above 1, but the final check
        // drops that message.
        m.lado = static_cast<Lado>(lado);
        m.eleccion = leerEleccion(l);
        break;
    }
    case ClaseMensaje::fin: {
        const std::uint8_t gana = l.u8();
        if (gana > 1) l.bien = false;
        m.ganaAnfitrion = gana == 1;
        m.entradas = l.u64();
        // Compared as unsigned, so a huge count can't pass as a negative number.
        if (m.entradas > static_cast<std::uint64_t>(kTurnoMaximo)) l.bien = false;
        break;
    }
    case ClaseMensaje::latido:
        break;
    }
    // The single verdict for all the reads above. A correct message followed by one extra byte is
    // refused too.
    if (!l.bien || !l.acabado()) return std::nullopt;
    return m;
}

// Inverse of the prefix written by codificar: 00 00 01 02 gives 258. Each char goes through
// uint8_t because a signed one such as FF would spread ones over the higher bytes. The caller must
// supply four readable bytes.
std::uint32_t leerLargo(const char c[4]) noexcept {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<std::uint8_t>(c[i]);
    return v;
}

std::string versionJuego() {
    return CRIATON_VERSION_JUEGO;
}

} // namespace criaton::red
