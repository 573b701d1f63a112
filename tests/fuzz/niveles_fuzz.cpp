// Fuzzer de la lectura del archivo de niveles (libFuzzer). Cada entrada se lee con la lectura
// del juego y con la de referencia (soporte/lecturaReferencia.h); si difieren en los valores o
// en si se leyó entera (lo que decide si guardar exige copia), o si algo falla dentro, el
// fuzzer se detiene. Además, lo que el juego escribiría tras leerla (completado a dieciocho
// ranuras) se tiene que leer de vuelta entero, con esos mismos valores, por las dos lecturas.

#include "modelo/lecturaNiveles.h"
#include "soporte/lecturaReferencia.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    const std::string bytes(reinterpret_cast<const char*>(datos), largo);
    std::vector<std::int64_t> juego{42};
    bool completa = false;
    const bool leido = criaton::interpretarNiveles(bytes, juego, &completa);
    const auto ref = criaton::referencia::leer(bytes);
    if (leido != ref.leido) std::abort();
    if (!leido) return 0;
    if (juego != ref.valores || completa != ref.completa) std::abort();

    // La reescritura: nunca menos de dieciocho ranuras y todos los valores leídos en su sitio.
    if (juego.size() < 18) juego.resize(18, 1);
    const std::string texto = criaton::textoNiveles(juego);
    std::vector<std::int64_t> relectura;
    bool relecturaCompleta = false;
    if (!criaton::interpretarNiveles(texto, relectura, &relecturaCompleta) || !relecturaCompleta ||
        relectura != juego)
        std::abort();
    const auto refTexto = criaton::referencia::leer(texto);
    if (!refTexto.completa || refTexto.valores != juego) std::abort();
    for (std::size_t i = 0; i < ref.valores.size(); ++i)
        if (refTexto.valores[i] != ref.valores[i]) std::abort();
    return 0;
}
