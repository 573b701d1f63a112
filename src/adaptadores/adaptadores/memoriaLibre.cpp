#include "adaptadores/memoriaLibre.h"

#include <cstdlib> // define __GLIBC__ con la biblioteca de C de GNU

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace criaton {

void devolverMemoriaLibre() noexcept {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void limitarMemoriaRetenida() noexcept {
#if defined(__GLIBC__)
    // Fijarlo apaga el ajuste automático del umbral. El de recorte del final del montón, que
    // el ajuste automático ya pudo subir antes de llegar aquí, vuelve al de siempre.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
}

namespace {
// Antes de main: los bloques grandes que suelta el arranque (Qt, la ventana) ya siguen la
// regla, y el umbral aún no subió.
[[maybe_unused]] const bool kLimitadaAlArrancar = (limitarMemoriaRetenida(), true);
} // namespace

} // namespace criaton
