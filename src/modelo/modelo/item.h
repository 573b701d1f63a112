#pragma once
// Objeto de la mochila: un nombre y una operación que cambia a la criatura en el acto.

#include <string>

namespace criaton {

class Criaton;

class Item {
  public:
    std::string nombre;

    virtual ~Item();
    virtual void usar(Criaton& criaton) = 0;

  protected:
    explicit Item(std::string nombre) : nombre(std::move(nombre)) {}
    Item(const Item&) = default;
    Item& operator=(const Item&) = default;
};

} // namespace criaton
