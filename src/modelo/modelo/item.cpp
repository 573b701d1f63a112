#include "modelo/item.h"

namespace criaton {

// Ancla de la tabla virtual en un solo objeto.
Item::~Item() = default;

} // namespace criaton
