/*
 * Turns combat events into lines of text and hands them to two virtual hooks. The `mostrar…`
 * methods look up a phrase by its Spanish text, fill in names or amounts where needed and call
 * `fijarMensaje`; the next-turn one calls `redibujar` instead. The recorder at the end implements
 * both hooks, keeping the current message and appending an entry per call.
 */
#include "controllador/narracion.h"

#include "controllador/textos.h"
#include "modelo/ataque.h"
#include "modelo/criaton.h"
#include "modelo/pociones.h"
#include "plataforma/reloj.h"

#include <charconv>
#include <cmath>

namespace criaton {

std::string formatearCantidad(double cantidad) {
    if (cantidad == 0) cantidad = 0.0; // sin "-0.0"
    // The largest double takes 309 digits in fixed notation and the tiniest ones over 320
    // characters, so a smaller buffer could make the conversion fail.
    char buf[400];
    // Notación fija más corta que se lee como el mismo double.
    const auto r = std::to_chars(buf, buf + sizeof buf, cantidad, std::chars_format::fixed);
    std::string s(buf, r.ptr);
    // 90 comes out as "90" and becomes "90.0", while 32.5 already has its point. Infinity and NaN
    // stay as words, without the suffix.
    if (std::isfinite(cantidad) && s.find('.') == std::string::npos) s += ".0";
    return s;
}

Narracion::Narracion() : textos_(&textosEspanol()) {}

void Narracion::fijarTextos(const Textos& textos) {
    // Affects only phrases composed from now on: a message already handed to a hook is a finished
    // string and keeps its language.
    textos_ = &textos;
}

std::string Narracion::frase(const char* fuente) const {
    // The Spanish phrase itself is what `traducir` looks up, so rewording a literal in this file
    // also means updating its translations.
    return textos_->traducir("criaton::Narracion", fuente);
}

std::string Narracion::textoInicial() const {
    return frase("¡El combate comienza!");
}

void Narracion::mostrarInformacionCriaton(const Criaton& c) {
    fijarMensaje(componer(frase("%1 entra en batalla"), {textos_->nombre(c)}),
                 "mostrarInformacionCriaton");
}

void Narracion::mostrarAtaque(const Criaton& c, const Ataque& a) {
    fijarMensaje(componer(frase("%1 usa %2!"), {textos_->nombre(c), textos_->nombre(a)}),
                 "mostrarAtaque");
}

void Narracion::mostrarSuperEfectivo() {
    fijarMensaje(frase(" ¡Es súper efectivo!"), "mostrarSuperEfectivo");
}

void Narracion::mostrarPocoEfectivo() {
    fijarMensaje(frase(" No es muy efectivo..."), "mostrarPocoEfectivo");
}

void Narracion::mostrarNadaEfectivo() {
    fijarMensaje(frase(" No afecta al enemigo."), "mostrarNadaEfectivo");
}

void Narracion::mostrarDanio(double danio) {
    fijarMensaje(componer(frase(" Causó %1 de daño."), {formatearCantidad(danio)}), "mostrarDanio");
}

void Narracion::mostrarParalisis() {
    fijarMensaje(frase("El Criatón ha sido paralizado "), "mostrarParalisis");
}

void Narracion::mostrarQuemadura(const Criaton& c) {
    fijarMensaje(componer(frase("%1 ha sido quemado"), {textos_->nombre(c)}), "mostrarQuemadura");
}

void Narracion::mostrarVeneno(const Criaton& c) {
    fijarMensaje(componer(frase("%1 ha sido envenenado."), {textos_->nombre(c)}), "mostrarVeneno");
}

void Narracion::mostrarCongelamiento(const Criaton& c) {
    fijarMensaje(componer(frase("%1 se ha sido congelado."), {textos_->nombre(c)}),
                 "mostrarCongelamiento");
}

void Narracion::mostrarSuenio(const Criaton& c) {
    fijarMensaje(componer(frase("%1 se ha dormido."), {textos_->nombre(c)}), "mostrarSuenio");
}

void Narracion::mostrarDesperto(const Criaton& c) {
    fijarMensaje(componer(frase("%1 despertó."), {textos_->nombre(c)}), "mostrarDesperto");
}

void Narracion::mostrarDescongelo(const Criaton& c) {
    fijarMensaje(componer(frase("%1 se descongeló."), {textos_->nombre(c)}), "mostrarDescongelo");
}

void Narracion::mostrarDesmayo(const Criaton& c) {
    fijarMensaje(componer(frase("%1 se ha debilitado."), {textos_->nombre(c)}), "mostrarDesmayo");
}

void Narracion::mostrarCambioVelocidadPropia(const Criaton& c) {
    // The 10% is fixed text: nothing here computes or changes the speed, so the phrase has to
    // follow the rule if that changes.
    fijarMensaje(componer(frase("La velocidad de %1 aumento un 10%."), {textos_->nombre(c)}),
                 "mostrarCambioVelocidadPropia");
}

void Narracion::mostrarCambioVelocidadEnemigo(const Criaton& c) {
    fijarMensaje(
        componer(frase("La velocidad de %1 enemigo ha disminuido 10%."), {textos_->nombre(c)}),
        "mostrarCambioVelocidadEnemigo");
}

std::string Narracion::textoObjetoUsado(const Item& item, const Criaton& c) const {
    // Por la clase exacta del objeto; una clase desconocida cae en el texto genérico.
    const std::string n = textos_->nombre(c);
    // Only the item's class picks the phrase; the creature's state isn't checked. `dynamic_cast`
    // also accepts derived classes, so a class derived from one of these has to be tested before
    // its base.
    if (dynamic_cast<const Pocion*>(&item)) return componer(frase("%1 recuperó salud."), {n});
    if (dynamic_cast<const PocionQuitarQuem*>(&item))
        return componer(frase("%1 se curó de la quemadura."), {n});
    if (dynamic_cast<const PocionQuitarEnven*>(&item))
        return componer(frase("%1 se curó del envenenamiento."), {n});
    if (dynamic_cast<const PocionQuitarCong*>(&item))
        return componer(frase("%1 se descongeló."), {n});
    if (dynamic_cast<const PocionQuitarPar*>(&item))
        return componer(frase("%1 ya no está paralizado."), {n});
    if (dynamic_cast<const PocionDespertar*>(&item)) return componer(frase("%1 despertó."), {n});
    return componer(frase("%1 ha sido usado en %2."), {textos_->nombre(item), n});
}

void Narracion::mostrarObjetoUsado(const Item& item, const Criaton& c) {
    fijarMensaje(textoObjetoUsado(item, c), "mostrarObjetoUsado");
}

void Narracion::mostrarSiguienteTurno() {
    redibujar("mostrarSiguienteTurno");
}

// --- Registro sin pantalla ---------------------------------------------------------------

std::vector<std::string> NarracionRegistrada::textos() const {
    // A redraw without a new message leaves an entry too, so a text can appear twice in a row.
    // This method hides the base `textos()`, which returns the translations.
    std::vector<std::string> v;
    v.reserve(entradas.size());
    for (const auto& e : entradas)
        v.push_back(e.texto);
    return v;
}

void NarracionRegistrada::fijarMensaje(std::string texto, const char* operacion) {
    // Stored before `anotar`, which copies `mensaje` into the entry; the other way round the entry
    // would carry the previous text.
    mensaje = std::move(texto);
    anotar(operacion);
}

void NarracionRegistrada::redibujar(const char* operacion) {
    anotar(operacion);
}

void NarracionRegistrada::anotar(const char* operacion) {
    // Without a clock the instant is 0. The clock is borrowed and must still exist here.
    entradas.push_back({operacion, mensaje, reloj_ ? reloj_->ahoraMs() : 0});
}

} // namespace criaton
