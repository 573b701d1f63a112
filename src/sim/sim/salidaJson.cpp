/*
 * Builds JSON by appending to a string, from single values up to creatures and whole event lines.
 * The functions that write creatures rest on cadena, real and entero, and share camposCombate so
 * that both forms give the changing fields the same way. suceso wraps the caller's extra fields in
 * one line and sends it to the stream.
 */
#include "sim/salidaJson.h"

#include "controllador/narracion.h"
#include "modelo/ataque.h"
#include "modelo/estado.h"

#include <cmath>
#include <ostream>

namespace criaton::sim {

void cadena(std::string& s, std::string_view t) {
    s += '"';
    for (const char ch : t) {
        // char may be signed; as unsigned, the bytes of UTF-8 sequences are 0x80 or more and don't
        // fall into the control range below.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            s += "\\\"";
            break;
        case '\\':
            s += "\\\\";
            break;
        case '\n':
            s += "\\n";
            break;
        case '\r':
            s += "\\r";
            break;
        case '\t':
            s += "\\t";
            break;
        case '\b':
            s += "\\b";
            break;
        case '\f':
            s += "\\f";
            break;
        default:
            if (c < 0x20) {
                static const char* hex = "0123456789abcdef";
                s += "\\u00";
                s += hex[c >> 4];
                s += hex[c & 0xF];
            } else {
                s += ch; // UTF-8 tal cual
            }
        }
    }
    s += '"';
}

// JSON has no notation for NaN or infinity, hence null.
void real(std::string& s, double v) {
    if (!std::isfinite(v)) {
        s += "null";
        return;
    }
    s += formatearCantidad(v);
}

void entero(std::string& s, std::int64_t v) {
    s += std::to_string(v);
}

namespace {

// Los campos que cambian en combate, sin llaves: vida, velocidad, estado y turnosEstado.
void camposCombate(std::string& s, const Criaton& c) {
    s += "\"vida\":";
    real(s, c.vida);
    s += ",\"velocidad\":";
    real(s, c.velocidad);
    s += ",\"estado\":";
    cadena(s, palabraEstado(estadoDe(c), "ninguno"));
    s += ",\"turnosEstado\":";
    entero(s, c.turnosEstado);
}

} // namespace

void resumen(std::string& s, const Criaton& c) {
    s += '{';
    camposCombate(s, c);
    s += '}';
}

void completa(std::string& s, const Criaton& c) {
    s += "{\"nombre\":";
    cadena(s, c.nombre);
    s += ",\"tipo\":";
    cadena(s, c.tipo);
    s += ",\"nivel\":";
    entero(s, c.nivel);
    s += ',';
    camposCombate(s, c);
    s += ",\"ataques\":[";
    for (std::size_t i = 0; i < c.ataques.size(); ++i) {
        // The comma goes before every element but the first, so an empty list comes out as [].
        if (i) s += ',';
        s += "{\"id\":";
        cadena(s, c.ataques[i]->id);
        s += ",\"nombre\":";
        cadena(s, c.ataques[i]->nombre);
        s += '}';
    }
    s += "]}";
}

// The line is built whole and written in one go. resto runs before the closing brace, and what it
// adds must begin with a comma, because "ev" has just been written. Nothing is flushed here.
void suceso(std::ostream& out, std::int64_t t, const char* ev,
            const std::function<void(std::string&)>& resto) {
    std::string s = "{\"t\":";
    entero(s, t);
    s += ",\"ev\":";
    cadena(s, ev);
    resto(s);
    s += "}\n";
    out << s;
}

} // namespace criaton::sim
