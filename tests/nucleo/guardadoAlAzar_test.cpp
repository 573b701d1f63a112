// Propiedad del guardado: desde muchos archivos iniciales al azar (dañados, ilegibles, una
// carpeta, con copias de antes) y con secuencias al azar de arranques, victorias y reinicios
// con fallos al azar en el disco, ningún nivel legible se pierde nunca (contando las copias),
// las copias nunca cambian, cada fallo se dice en una sola línea, el guardado siguiente
// escribe lo que hay en memoria, y el archivo es siempre uno de los estados que el juego
// escribió. Semilla fija.

#include "modelo/archivos.h"
#include "modelo/criatones.h"
#include "soporte/lecturaReferencia.h"
#include "soporte/sistemaEnMemoria.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace criaton {
namespace {

using V = std::vector<std::int64_t>;
const std::string kRuta = "/cache/niveles.txt";

class GuardadoAlAzar : public ::testing::Test {
  protected:
    // El archivo de niveles de la prueba, sobre `fs` y `salida`.
    Tarea<void> crearArchivo() { return niv.crearArchivo(); }
    Tarea<void> leerArchivo() { return niv.leerArchivo(); }
    void sobreEscribir() { niv.sobreEscribir(); }
    Tarea<void> guardarVictoria(Criaton& c) { return niv.guardarVictoria(c); }
    void reiniciarNiveles() { niv.reiniciarNiveles(); }
    std::string rutaCopia(std::size_t k) { return niv.rutaCopia(k); }

    unsigned al(unsigned n) { return static_cast<unsigned>(azar() % n); }

    std::string lineaMala() {
        static const std::vector<std::string> malas = {
            "1e3", "abc", "", "1.5", "99999999999999999999", "+-1", "- 3", "\xFF", "\xC3", "٣"};
        return malas[al(static_cast<unsigned>(malas.size()))];
    }

    // Un archivo al azar: niveles con finales de línea y espacios variados, a veces con una
    // línea que no es un nivel en medio (y niveles legibles después), o bytes cualesquiera.
    std::string archivoAlAzar() {
        std::string s;
        if (al(6) == 0) {
            for (unsigned i = al(40); i > 0; --i)
                s += static_cast<char>(azar());
            return s;
        }
        if (al(8) == 0) s += "\xEF\xBB\xBF";
        const unsigned n = al(25);
        const unsigned mala = al(2) ? al(n + 1) : n + 1;
        static const char* finales[] = {"\n", "\r\n", "\r", " \n"};
        for (unsigned i = 0; i <= n; ++i) {
            if (i == mala) s += lineaMala();
            if (i == n) break;
            if (i == mala) s += finales[al(4)];
            s += std::to_string(static_cast<int>(al(60)) - 5);
            if (i + 1 < n || al(2)) s += finales[al(4)];
        }
        return s;
    }

    std::optional<std::string> contenido() const {
        auto it = fs.archivos.find(kRuta);
        if (it == fs.archivos.end()) return std::nullopt;
        return it->second;
    }

    // Lo que el juego pudo dejar en el archivo: lo de antes, su creación (quizá cortada por
    // el disco lleno) o algo que escribió entero.
    bool esEstadoDelJuego(const std::string& c) const {
        if (c == inicial) return true;
        const auto& e =
            fs.escritos.count(kRuta) ? fs.escritos.at(kRuta) : std::vector<std::string>{};
        if (std::find(e.begin(), e.end(), c) != e.end()) return true;
        std::string creacion;
        for (int i = 0; i <= 18; ++i, creacion += "1 \n")
            if (c == creacion || c == creacion + "1") return true;
        return false;
    }

    // Las copias nunca cambian ni desaparecen.
    void comprobarCopias() {
        for (const auto& [ruta, c] : copias) {
            ASSERT_TRUE(fs.archivos.count(ruta)) << "desapareció la copia " << ruta;
            ASSERT_EQ(fs.archivos.at(ruta), c) << "cambió la copia " << ruta;
        }
        for (const auto& [ruta, c] : fs.archivos)
            if (ruta != kRuta) copias.emplace(ruta, c);
    }

    // El archivo pasó de `antes` a `despues`: o `antes` sigue entero en una copia, o se leía
    // entero y cada nivel sigue en su sitio salvo los que el juego cambió a propósito.
    void comprobarSinPerdida(const std::string& antes, const std::optional<std::string>& despues) {
        for (const auto& [ruta, c] : fs.archivos)
            if (ruta != kRuta && c == antes) return;
        const auto viejo = referencia::leer(antes);
        ASSERT_TRUE(viejo.leido && viejo.completa)
            << "se sobrescribió sin copia un archivo que no se leía entero";
        ASSERT_TRUE(despues.has_value()) << "el archivo desapareció sin copia";
        const auto nuevo = referencia::leer(*despues);
        ASSERT_TRUE(nuevo.completa);
        ASSERT_GE(nuevo.valores.size(), viejo.valores.size());
        for (std::size_t i = 0; i < viejo.valores.size(); ++i) {
            if (!cambiadas.count(i)) {
                ASSERT_EQ(nuevo.valores[i], viejo.valores[i]) << "se perdió el nivel " << i;
            }
        }
    }

    void operacion() {
        salida.lineas.clear();
        const int fallosAntes = fs.fallosDeEscritura;
        const int apartadosAntes = fs.apartados;
        const auto antes = contenido();
        const V memoria = niveles;
        const bool reinicio = al(4) == 0;
        const std::size_t ranura = al(18);
        const std::int64_t nivel = static_cast<std::int64_t>(al(50)) - 2;
        if (reinicio) {
            reiniciarNiveles();
            for (std::size_t i = 0; i < kRanuras; ++i)
                cambiadas.insert(i);
        } else {
            AzarSembrado azarCriatura(al(1000));
            auto c = crearCriaton(ranura, nivel, azarCriatura);
            guardarVictoria(*c).ejecutarSincrona();
            ASSERT_EQ(c->nivel, nivel + 1);
            cambiadas.insert(ranura);
        }

        // La memoria: la ranura ganada o las dieciocho a 1; lo demás, como estaba.
        ASSERT_GE(niveles.size(), kRanuras);
        for (std::size_t i = 0; i < niveles.size(); ++i) {
            if (reinicio && i < kRanuras) {
                ASSERT_EQ(niveles[i], 1);
            } else if (!reinicio && i == ranura) {
                ASSERT_EQ(niveles[i], nivel + 1);
            } else if (!memoria.empty()) {
                ASSERT_EQ(niveles[i], i < memoria.size() ? memoria[i] : 1);
            }
        }

        // La consola: una línea por fallo o por archivo ilegible apartado, ninguna si no.
        const bool fallo = fs.fallosDeEscritura > fallosAntes || fs.carpetas.count(kRuta);
        const bool aparto = fs.apartados > apartadosAntes;
        const auto despues = contenido();
        if (fallo) {
            ASSERT_EQ(salida.lineas.size(), 1u);
            ASSERT_EQ(salida.lineas[0].rfind("No se pud", 0), 0u) << salida.lineas[0];
            // El contenido viejo, intacto en su sitio o apartado en una copia.
            if (despues) {
                ASSERT_EQ(despues, antes);
            }
        } else {
            ASSERT_EQ(salida.lineas.size(), aparto ? 1u : 0u);
            if (aparto) {
                ASSERT_EQ(salida.lineas[0].rfind("No se podía leer ", 0), 0u);
            }
            ASSERT_EQ(despues, textoNiveles(niveles));
        }

        if (antes && despues != antes) {
            comprobarSinPerdida(*antes, despues);
            cambiadas.clear();
        }
        if (despues) {
            ASSERT_TRUE(esEstadoDelJuego(*despues));
        }
        comprobarCopias();
    }

    std::mt19937 azar{20261215};
    prueba::SistemaEnMemoria fs;
    prueba::ConsolaEnMemoria salida;
    ArchivoNiveles niv{fs, salida};
    std::string inicial;
    std::map<std::string, std::string> copias;
    std::set<std::size_t> cambiadas; // ranuras cambiadas desde el último cambio del archivo
};

TEST_F(GuardadoAlAzar, NingunNivelLegibleSePierdeNuncaEntreEjecuciones) {
    int fallidos = 0, copiasHechas = 0;
    for (int caso = 0; caso < 400; ++caso) {
        SCOPED_TRACE("caso " + std::to_string(caso));
        fs = prueba::SistemaEnMemoria{};
        copias.clear();
        cambiadas.clear();
        inicial = archivoAlAzar();
        switch (al(10)) {
        case 0:
            break; // no existe
        case 1:
            fs.carpetas.insert(kRuta);
            break;
        case 2:
            fs.ilegibles.insert(kRuta);
            [[fallthrough]];
        default:
            fs.archivos[kRuta] = inicial;
        }
        if (al(4) == 0) fs.archivos[kRuta + ".bak"] = archivoAlAzar();
        if (al(8) == 0) fs.archivos["/cache/niveles.txt.2.bak"] = archivoAlAzar();
        const unsigned rareza = al(4); // 0: sin fallos; si no, uno de cada 2 + 3·rareza pasos
        fs.fallo = [this, rareza](std::string_view, const std::string&) {
            return rareza && al(2 + 3 * rareza) == 0;
        };
        comprobarCopias();

        for (unsigned arranque = 1 + al(4); arranque > 0; --arranque) {
            niveles.clear();
            archivo.clear();
            salida.lineas.clear();
            const auto antes = contenido();
            crearArchivo().ejecutarSincrona();
            leerArchivo().ejecutarSincrona();
            // Sólo la ubicación, y si no es un archivo normal, que no se tocará.
            ASSERT_EQ(salida.lineas.size(), fs.carpetas.count(kRuta) ? 2u : 1u);
            if (antes) {
                ASSERT_EQ(contenido(), antes) << "el arranque tocó el archivo";
            }
            if (auto c = contenido()) {
                ASSERT_TRUE(esEstadoDelJuego(*c));
            }
            for (unsigned op = 1 + al(5); op > 0; --op) {
                const int antesFallos = fs.fallosDeEscritura;
                const std::size_t antesCopias = copias.size();
                ASSERT_NO_FATAL_FAILURE(operacion());

                fallidos += fs.fallosDeEscritura > antesFallos;
                copiasHechas += static_cast<int>(copias.size() - antesCopias);
            }
        }
    }
    // Que la prueba recorrió de verdad los caminos que vigila.
    EXPECT_GT(fallidos, 100);
    EXPECT_GT(copiasHechas, 50);
}

} // namespace
} // namespace criaton
