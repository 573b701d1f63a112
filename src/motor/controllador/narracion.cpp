#include "controllador/narracion.h"

#include "modelo/ataque.h"
#include "modelo/criaton.h"
#include "modelo/pociones.h"
#include "plataforma/reloj.h"

#include <charconv>
#include <cmath>

namespace criaton {

std::string formatearCantidad(double cantidad) {
    if (cantidad == 0) cantidad = 0.0; // sin "-0.0"
    char buf[400];
    // Notación fija más corta que se lee como el mismo double.
    const auto r = std::to_chars(buf, buf + sizeof buf, cantidad, std::chars_format::fixed);
    std::string s(buf, r.ptr);
    if (std::isfinite(cantidad) && s.find('.') == std::string::npos) s += ".0";
    return s;
}

void Narracion::mostrarInformacionCriaton(const Criaton& c) {
    fijarMensaje(c.nombre + " entra en batalla", "mostrarInformacionCriaton");
}

void Narracion::mostrarAtaque(const Criaton& c, const Ataque& a) {
    std::string t;
    t.reserve(c.nombre.size() + a.nombre.size() + 6);
    t.append(c.nombre).append(" usa ").append(a.nombre).append("!");
    fijarMensaje(std::move(t), "mostrarAtaque");
}

void Narracion::mostrarSuperEfectivo() {
    fijarMensaje(" ¡Es súper efectivo!", "mostrarSuperEfectivo");
}

void Narracion::mostrarPocoEfectivo() {
    fijarMensaje(" No es muy efectivo...", "mostrarPocoEfectivo");
}

void Narracion::mostrarNadaEfectivo() {
    fijarMensaje(" No afecta al enemigo.", "mostrarNadaEfectivo");
}

void Narracion::mostrarDanio(double danio) {
    fijarMensaje(" Causó " + formatearCantidad(danio) + " de daño.", "mostrarDanio");
}

void Narracion::mostrarParalisis() {
    fijarMensaje("El Criatón ha sido paralizado ", "mostrarParalisis");
}

void Narracion::mostrarQuemadura(const Criaton& c) {
    fijarMensaje(c.nombre + " ha sido quemado", "mostrarQuemadura");
}

void Narracion::mostrarVeneno(const Criaton& c) {
    fijarMensaje(c.nombre + " ha sido envenenado.", "mostrarVeneno");
}

void Narracion::mostrarCongelamiento(const Criaton& c) {
    fijarMensaje(c.nombre + " se ha sido congelado.", "mostrarCongelamiento");
}

void Narracion::mostrarSuenio(const Criaton& c) {
    fijarMensaje(c.nombre + " se ha dormido.", "mostrarSuenio");
}

void Narracion::mostrarDesperto(const Criaton& c) {
    fijarMensaje(c.nombre + " despertó.", "mostrarDesperto");
}

void Narracion::mostrarDescongelo(const Criaton& c) {
    fijarMensaje(c.nombre + " se descongeló.", "mostrarDescongelo");
}

void Narracion::mostrarDesmayo(const Criaton& c) {
    fijarMensaje(c.nombre + " se ha debilitado.", "mostrarDesmayo");
}

void Narracion::mostrarCambioVelocidadPropia(const Criaton& c) {
    fijarMensaje("La velocidad de " + c.nombre + " aumento un 10%.",
                 "mostrarCambioVelocidadPropia");
}

void Narracion::mostrarCambioVelocidadEnemigo(const Criaton& c) {
    fijarMensaje("La velocidad de " + c.nombre + " enemigo ha disminuido 10%.",
                 "mostrarCambioVelocidadEnemigo");
}

std::string Narracion::textoObjetoUsado(const Item& item, const Criaton& c) {
    // Por la clase exacta del objeto; una clase desconocida cae en el texto genérico.
    if (dynamic_cast<const Pocion*>(&item)) return c.nombre + " recuperó salud.";
    if (dynamic_cast<const PocionQuitarQuem*>(&item)) return c.nombre + " se curó de la quemadura.";
    if (dynamic_cast<const PocionQuitarEnven*>(&item))
        return c.nombre + " se curó del envenenamiento.";
    if (dynamic_cast<const PocionQuitarCong*>(&item)) return c.nombre + " se descongeló.";
    if (dynamic_cast<const PocionQuitarPar*>(&item)) return c.nombre + " ya no está paralizado.";
    if (dynamic_cast<const PocionDespertar*>(&item)) return c.nombre + " despertó.";
    return item.nombre + " ha sido usado en " + c.nombre + ".";
}

void Narracion::mostrarObjetoUsado(const Item& item, const Criaton& c) {
    fijarMensaje(textoObjetoUsado(item, c), "mostrarObjetoUsado");
}

void Narracion::mostrarSiguienteTurno() {
    redibujar("mostrarSiguienteTurno");
}

// --- Registro sin pantalla ---------------------------------------------------------------

std::vector<std::string> NarracionRegistrada::textos() const {
    std::vector<std::string> v;
    v.reserve(entradas.size());
    for (const auto& e : entradas)
        v.push_back(e.texto);
    return v;
}

void NarracionRegistrada::fijarMensaje(std::string texto, const char* operacion) {
    mensaje = std::move(texto);
    anotar(operacion);
}

void NarracionRegistrada::redibujar(const char* operacion) {
    anotar(operacion);
}

void NarracionRegistrada::anotar(const char* operacion) {
    entradas.push_back({operacion, mensaje, reloj_ ? reloj_->ahoraMs() : 0});
}

} // namespace criaton
