// El almacén de archivos guardados con un formato que no es el de niveles (unas estadísticas de
// juguete): sus garantías no dependen del formato, y un archivo guardado nuevo las tiene todas.

#include "modelo/archivoGuardado.h"
#include "soporte/sistemaEnMemoria.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace criaton {
namespace {

const std::string kRuta = "/cache/estadisticas.txt";
const std::string kEntendido = "version 1\npartidas 3\n";

FormatoGuardado estadisticas() {
    FormatoGuardado f;
    f.inicial = {"version 1\n", "partidas 0\n"};
    f.entero = [](std::string_view c) { return c.substr(0, 10) == "version 1\n"; };
    f.tamanoMaximo = 1024;
    f.loGuardado = "las estadísticas";
    f.loNuevo = "estadísticas nuevas";
    return f;
}

class Almacen : public ::testing::Test {
  protected:
    void SetUp() override { almacen.fijarRuta(kRuta); }
    // Un arranque: preparar y leer, como hace el juego con el de niveles.
    void arrancar() {
        almacen.fijarRuta(kRuta);
        almacen.preparar(fs, salida);
        almacen.leer(fs);
    }
    prueba::SistemaEnMemoria fs;
    prueba::ConsolaEnMemoria salida;
    ArchivoGuardado almacen{estadisticas()};
};

TEST_F(Almacen, SeCreaPiezaAPiezaSiFaltaYUnoQueExisteNoSeToca) {
    arrancar();
    EXPECT_EQ(fs.archivos.at(kRuta), "version 1\npartidas 0\n");
    fs.archivos[kRuta] = "otra cosa";
    arrancar();
    EXPECT_EQ(fs.archivos.at(kRuta), "otra cosa");
    EXPECT_TRUE(salida.lineas.empty());
}

// Sólo lo que el formato entiende entero (o lo que el juego escribió) se sobrescribe sin copia.
TEST_F(Almacen, LoQueElFormatoNoEntiendeQuedaEnUnaCopiaAntesDeGuardar) {
    struct Caso {
        const char* nombre;
        std::string antes;
        bool copia;
    };
    const std::vector<Caso> casos = {
        {"entendido", kEntendido, false},
        {"deOtroFormato", "partidas=3", true},
        {"vacio", "", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        fs = prueba::SistemaEnMemoria{};
        fs.archivos[kRuta] = c.antes;
        arrancar();
        EXPECT_EQ(almacen.guardar(fs, "version 1\npartidas 4\n"), "");
        EXPECT_EQ(fs.archivos.at(kRuta), "version 1\npartidas 4\n");
        EXPECT_EQ(fs.archivos.count(kRuta + ".bak"), c.copia ? 1u : 0u);
        if (c.copia) {
            EXPECT_EQ(fs.archivos.at(kRuta + ".bak"), c.antes);
        }
        // Lo que escribió él mismo ya lo conoce: el guardado siguiente no copia nada.
        almacen.guardar(fs, "version 1\npartidas 5\n");
        EXPECT_EQ(fs.archivos.size(), c.copia ? 2u : 1u);
    }
    EXPECT_TRUE(salida.lineas.empty());
}

// Uno que no se deja leer o no cabe en el formato se aparta sin leerlo, con una línea que lo
// dice con las palabras del formato.
TEST_F(Almacen, IlegibleODemasiadoGrandeSeApartaSinLeerloConSuLinea) {
    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
        std::string linea;
    };
    const std::vector<Caso> casos = {
        {"ilegible", [&] { fs.ilegibles.insert(kRuta); },
         "No se podía leer " + kRuta + ": quedó en " + kRuta +
             ".bak y se guardaron estadísticas nuevas"},
        {"demasiadoGrande", [&] { fs.archivos[kRuta] = std::string(1025, 'x'); },
         kRuta + " era demasiado grande (1025 bytes): quedó en " + kRuta +
             ".bak y se guardaron estadísticas nuevas"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        fs = prueba::SistemaEnMemoria{};
        salida.lineas.clear();
        fs.archivos[kRuta] = kEntendido;
        c.preparar();
        const std::string antes = fs.archivos.at(kRuta);
        arrancar();
        almacen.guardarYAvisar(fs, salida, "version 1\npartidas 9\n", "No se pudieron guardar: ");
        EXPECT_EQ(salida.lineas, std::vector<std::string>{c.linea});
        EXPECT_EQ(fs.archivos.at(kRuta + ".bak"), antes);
        EXPECT_EQ(fs.archivos.at(kRuta), "version 1\npartidas 9\n");
    }
}

// Cada fallo: una sola línea tras el prefijo del que guarda, y el archivo como estaba.
TEST_F(Almacen, CadaFalloEsUnaSolaLineaYNadaCambia) {
    struct Caso {
        const char* nombre;
        std::function<void()> provocar;
        std::string motivo;
    };
    const std::vector<Caso> casos = {
        {"discoLleno",
         [&] {
             fs.fallo = [](std::string_view op, const std::string&) { return op == "reemplazar"; };
         },
         "disco lleno"},
        {"ilegibleQueNoSePuedeApartar",
         [&] {
             fs.ilegibles.insert(kRuta);
             fs.fallo = [](std::string_view op, const std::string&) { return op == "apartar"; };
         },
         kRuta + " no se puede leer ni apartar"},
        {"noEsUnArchivoNormal",
         [&] {
             fs.archivos.erase(kRuta);
             fs.carpetas.insert(kRuta);
         },
         kRuta + " no es un archivo normal"},
        {"sinCarpeta", [&] { almacen.fijarRuta(""); },
         "no hay carpeta donde guardar las estadísticas"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        fs = prueba::SistemaEnMemoria{};
        salida.lineas.clear();
        fs.archivos[kRuta] = kEntendido;
        arrancar();
        c.provocar();
        const auto antes = fs.archivos;
        almacen.guardarYAvisar(fs, salida, "version 1\npartidas 9\n",
                               "No se pudieron guardar las estadísticas: ");
        EXPECT_EQ(salida.lineas,
                  std::vector<std::string>{"No se pudieron guardar las estadísticas: " + c.motivo});
        EXPECT_EQ(fs.archivos, antes);
    }
}

} // namespace
} // namespace criaton
