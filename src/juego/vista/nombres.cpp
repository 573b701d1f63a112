/*
 * Looks up the display text for model data through Qt's translator, using one fixed context for
 * each kind of data. The public functions differ just in the context and key they pass to a shared
 * helper.
 */
#include "vista/nombres.h"

#include "modelo/ataque.h"
#include "modelo/criaton.h"
#include "modelo/item.h"

#include <QCoreApplication>

namespace criaton {

namespace {

// When no translation is found, Qt returns the source text, so an untranslated name still appears.
QString traducir(const char* contexto, const std::string& fuente, const char* desambiguacion = "") {
    return QCoreApplication::translate(contexto, fuente.c_str(), desambiguacion);
}

} // namespace

QString nombreMostrado(const Criaton& c) {
    return traducir("Criaturas", c.nombre);
}

QString nombreMostrado(const Ataque& a) {
    // The id is the disambiguation, so two attacks sharing a name can be translated differently.
    return traducir("Ataques", a.nombre, a.id.c_str());
}

QString nombreMostrado(const Item& i) {
    return traducir("Objetos", i.nombre);
}

QString tipoMostrado(std::string_view tipo) {
    // The view may lack a final null, hence the copy into a string before c_str() is taken.
    return traducir("Tipos", std::string(tipo));
}

QString claseMostrada(std::string_view clase) {
    return traducir("Clases", std::string(clase));
}

QString efectoMostrado(std::string_view efecto) {
    return traducir("Efectos", std::string(efecto));
}

QString estadoMostrado(std::string_view palabra) {
    return traducir("Estados", std::string(palabra));
}

} // namespace criaton
