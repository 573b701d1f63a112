// Lectura del archivo de niveles: cada forma de archivo da exactamente los niveles previstos.

#include "modelo/archivos.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include <string>
#include <vector>

namespace criaton {
namespace {

using V = std::vector<std::int64_t>;

struct Caso {
    const char* nombre;
    std::string bytes;
    bool leido;  // la lectura en sí tuvo éxito
    V valores;   // niveles tras leer (si no se leyó: los de antes, {99})
    bool completa;
};

const std::string k18(std::string linea) {
    std::string s;
    for (int i = 0; i < 18; ++i) s += linea;
    return s;
}

class Interpretar : public ::testing::TestWithParam<Caso> {};

TEST_P(Interpretar, DaLosNivelesPrevistos) {
    const Caso& c = GetParam();
    V destino{99};
    bool completa = false;
    EXPECT_EQ(interpretarNiveles(c.bytes, destino, &completa), c.leido);
    EXPECT_EQ(destino, c.valores);
    if (c.leido) {
        EXPECT_EQ(completa, c.completa);
    }
}

INSTANTIATE_TEST_SUITE_P(
    FormasDeArchivo, Interpretar,
    ::testing::Values(
        Caso{"primeraForma", k18("1 \n"), true, V(18, 1), true},
        Caso{"reescrito", "3\n1\n4\n1\n5", true, V{3, 1, 4, 1, 5}, true},
        Caso{"finesDeLineaMezclados", "1\r\n2\r3\n4\r\n", true, V{1, 2, 3, 4}, true},
        Caso{"terceraLineaNoEsNumero", "5\n6\nabc\n7", true, V{5, 6}, false},
        Caso{"terceraLineaVacia", "5\n6\n\n7", true, V{5, 6}, false},
        Caso{"lineaVaciaAlFinal", "5\n6\n\n", true, V{5, 6}, false},
        Caso{"espaciosYSignos", " 7 \n+7\n-2\n\t8\t", true, V{7, 7, -2, 8}, true},
        Caso{"signosNoValidos", "+-3", true, V{}, false},
        Caso{"signoSolo", "-", true, V{}, false},
        Caso{"decimalNoEsEntero", "1.5", true, V{}, false},
        Caso{"hexadecimalNo", "0x10", true, V{}, false},
        Caso{"limites64", "9223372036854775807\n-9223372036854775808", true,
             V{INT64_MAX, INT64_MIN}, true},
        Caso{"fueraDeRango", "9223372036854775808", true, V{}, false},
        Caso{"milCifras", std::string(1000, '9'), true, V{}, false},
        Caso{"vacio", "", true, V{}, true},
        Caso{"soloSalto", "\n", true, V{}, false},
        Caso{"marcaDeOrden", "\xEF\xBB\xBF" "4\n5", true, V{4, 5}, true},
        Caso{"utf8NoValido", "1\n\xFF\n2", false, V{99}, false},
        Caso{"utf8Truncado", "1\n\xC3", false, V{99}, false},
        Caso{"utf8Sustituto", "\xED\xA0\x80", false, V{99}, false},
        Caso{"utf8ValidoNoNumero", "1\nñ\n", true, V{1}, false},
        Caso{"nulEnMedio", std::string("1\n2\0 3\n", 7), true, V{1}, false}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Sistema de archivos en memoria para seguir cada paso de las tres operaciones.
class SistemaEnMemoria : public SistemaArchivos {
public:
    std::map<std::string, std::string> archivos;
    std::vector<std::string> lineas;
    bool sinCache = false;
    bool fallaEscritura = false;

    std::string directorioCache() override {
        if (sinCache) throw std::runtime_error("sin caché");
        return "/cache";
    }
    void limpiarTemporales(const std::string&) override {}
    bool crearExclusivo(const std::string& r) override {
        return archivos.emplace(r, std::string()).second;
    }
    bool anexar(const std::string& r, std::string_view b) override {
        archivos[r] += b;
        return true;
    }
    std::optional<std::string> leer(const std::string& r) override {
        auto it = archivos.find(r);
        if (it == archivos.end()) return std::nullopt;
        return it->second;
    }
    bool existe(const std::string& r) override { return archivos.count(r) > 0; }
    void reemplazar(const std::string& r, std::string_view c) override {
        if (fallaEscritura) throw ErrorGuardado("disco lleno");
        archivos[r] = std::string(c);
    }
    bool copiar(const std::string& o, const std::string& d) override {
        archivos[d] = archivos[o];
        return true;
    }
    void consola(std::string_view l) override { lineas.emplace_back(l); }
};

class Archivos : public ::testing::Test {
protected:
    void SetUp() override {
        fijarSistemaArchivos(&fs);
        niveles.clear();
        archivo.clear();
    }
    void TearDown() override { fijarSistemaArchivos(nullptr); }
    void arrancar() {
        crearArchivo().ejecutarSincrona();
        leerArchivo().ejecutarSincrona();
    }
    SistemaEnMemoria fs;
};

TEST_F(Archivos, PrimeraEjecucionCreaLos54BytesYLeeDieciochoUnos) {
    arrancar();
    EXPECT_EQ(archivo, "/cache/niveles.txt");
    EXPECT_EQ(fs.archivos.at(archivo), k18("1 \n"));
    EXPECT_EQ(fs.archivos.at(archivo).size(), 54u);
    EXPECT_EQ(niveles, V(18, 1));
    EXPECT_EQ(fs.lineas, (std::vector<std::string>{"UBICACIÓN DEL ARCHIVO: /cache/niveles.txt"}));
}

TEST_F(Archivos, UnArchivoExistenteNoSeTocaYSeLeeTalCual) {
    fs.archivos["/cache/niveles.txt"] = "2\n3";
    arrancar();
    EXPECT_EQ(fs.archivos.at(archivo), "2\n3");
    EXPECT_EQ(niveles, (V{2, 3}));
    EXPECT_EQ(fs.lineas.size(), 1u);
}

TEST_F(Archivos, ReescribirUneConSaltosSinSaltoFinalYSeReleeIgual) {
    arrancar();
    niveles[2] = 4;
    niveles[17] = -3;
    sobreEscribir();
    const std::string& t = fs.archivos.at(archivo);
    EXPECT_EQ(t, "1\n1\n4\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n-3");
    const V escritos = niveles;
    leerArchivo().ejecutarSincrona();
    EXPECT_EQ(niveles, escritos);
    // Un archivo limpio no deja copia.
    EXPECT_EQ(fs.archivos.count(archivo + ".bak"), 0u);
}

TEST_F(Archivos, UnaLecturaFallidaConservaLosNivelesDeAntes) {
    arrancar();
    niveles = {5, 6};
    fs.archivos[archivo] = "\xFF";
    leerArchivo().ejecutarSincrona();
    EXPECT_EQ(niveles, (V{5, 6}));
    fs.archivos.erase(archivo);
    leerArchivo().ejecutarSincrona();
    EXPECT_EQ(niveles, (V{5, 6}));
}

TEST_F(Archivos, AntesDeReescribirUnArchivoDanadoGuardaUnaCopiaUnaSolaVez) {
    fs.archivos["/cache/niveles.txt"] = "7\n8\nbasura";
    arrancar();
    EXPECT_EQ(niveles, (V{7, 8}));
    EXPECT_EQ(nivelDeRanura(1), 8);
    EXPECT_EQ(nivelDeRanura(5), 1); // las ranuras que faltan cuentan como nivel 1
    completarNiveles();
    sobreEscribir();
    EXPECT_EQ(fs.archivos.at(archivo + ".bak"), "7\n8\nbasura");
    niveles[0] = 9;
    sobreEscribir();
    EXPECT_EQ(fs.archivos.at(archivo + ".bak"), "7\n8\nbasura");
    EXPECT_EQ(fs.archivos.at(archivo).substr(0, 4), "9\n8\n");
}

TEST_F(Archivos, SinCarpetaDeCacheCrearFallaYEscribirLanza) {
    fs.sinCache = true;
    EXPECT_THROW(crearArchivo().ejecutarSincrona(), std::runtime_error);
    EXPECT_TRUE(archivo.empty());
    niveles.assign(18, 1);
    EXPECT_THROW(sobreEscribir(), ErrorGuardado);
}

TEST_F(Archivos, UnaEscrituraFallidaLlegaAlLlamanteConLaMemoriaYaCambiada) {
    arrancar();
    niveles[0] = 2;
    fs.fallaEscritura = true;
    EXPECT_THROW(sobreEscribir(), ErrorGuardado);
    EXPECT_EQ(niveles[0], 2);
    EXPECT_EQ(fs.archivos.at(archivo), k18("1 \n"));
}

} // namespace
} // namespace criaton
