/*
 * Builds one English catalogue from an included table on first use and returns a reference to it
 * that stays valid.
 */
#include "sim/textosIngles.h"

#include <iterator>

namespace criaton::sim {

namespace {
const EntradaCatalogo kCatalogo[] = {
#include "catalogoIngles.inc"
};
} // namespace

const Textos& textosIngles() {
    static const TextosCatalogo ingles(kCatalogo, std::size(kCatalogo));
    return ingles;
}

} // namespace criaton::sim
