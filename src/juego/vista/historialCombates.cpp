#include "vista/historialCombates.h"

#include "modelo/criaton.h"
#include "modelo/criatones.h"

#include <memory>
#include <vector>

namespace criaton {

const Criaton& especieDeRanura(std::size_t ranura) {
    static const std::vector<std::shared_ptr<Criaton>> especies = [] {
        std::vector<std::shared_ptr<Criaton>> v;
        AzarSembrado azar(1); // sólo cuentan nombre, tipo e imágenes
        for (std::size_t r = 0; r < kTipos.size(); ++r)
            v.push_back(crearCriaton(r, 1, azar));
        return v;
    }();
    return *especies.at(ranura);
}

} // namespace criaton
