// Fuzzer de la lectura de los archivos de repeticiones y de estadísticas, y del texto de
// ajustes.ini (libFuzzer). Cada entrada se lee como los tres archivos; cada combate que se entiende
// se juega otra vez sin pantalla (no puede fallar dentro, lanzar ni quedarse esperando) y lo que el
// juego escribiría tras leerla se tiene que leer de vuelta entero y con lo mismo.

#include "adaptadores/ajustesIni.h"
#include "controllador/repeticionesGuardadas.h"
#include "modelo/estadisticas.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    const std::string bytes(reinterpret_cast<const char*>(datos), largo);

    std::vector<criaton::CombateGuardado> lista;
    criaton::interpretarRepeticiones(bytes, lista);
    // Lo que el juego escribiría tras leerla lo entiende entero, con los mismos combates.
    const std::string texto = criaton::textoRepeticiones(lista);
    std::vector<criaton::CombateGuardado> relectura;
    if (!criaton::interpretarRepeticiones(texto, relectura) || relectura != lista) std::abort();
    for (const auto& c : lista) {
        bool igual = false;
        const auto mensajes = criaton::mensajesDeRepeticion(c, &igual);
        if (mensajes.empty() || igual != criaton::repiteIgual(c)) std::abort();
    }

    criaton::Estadisticas e;
    criaton::interpretarEstadisticas(bytes, e);
    criaton::Estadisticas otra;
    if (!criaton::interpretarEstadisticas(criaton::textoEstadisticas(e), otra) || otra != e)
        std::abort();

    // ajustes.ini: lo que el juego guarda sobre lo que se entendía se entiende entero, da el
    // valor guardado y deja cada otro ajuste como estaba.
    const std::string base = criaton::iniConValor(
        criaton::iniEntendido(bytes) ? bytes : criaton::iniLegible(bytes), "musica/volumen", "7");
    if (!criaton::iniEntendido(base) || criaton::valorIni(base, "musica/volumen") != "7")
        std::abort();
    const std::string otra = criaton::iniConValor(base, "juego/idioma", "en");
    if (!criaton::iniEntendido(otra) || criaton::valorIni(otra, "juego/idioma") != "en" ||
        criaton::valorIni(otra, "musica/volumen") != "7" ||
        criaton::valorIni(otra, "efectos/volumen") != criaton::valorIni(base, "efectos/volumen"))
        std::abort();
    return 0;
}
