#pragma once
// Lo que se enseña de los datos del juego en el idioma del jugador: nombres de criaturas,
// ataques y objetos, tipos, clases, efectos y estados. Se buscan por su identidad (un ataque,
// por su identificador) sólo donde se enseñan; las reglas siguen comparando el original. El
// modelo marca cada uno donde lo define, con el mismo contexto (modelo/traducible.h).

#include <QString>

#include <string_view>

namespace criaton {

class Ataque;
class Criaton;
class Item;

QString nombreMostrado(const Criaton& c);
QString nombreMostrado(const Ataque& a);
QString nombreMostrado(const Item& i);
QString tipoMostrado(std::string_view tipo);
QString claseMostrada(std::string_view clase);
QString efectoMostrado(std::string_view efecto);
QString estadoMostrado(std::string_view palabra);

} // namespace criaton
