// Lectura del archivo de niveles: cada forma de archivo da exactamente los niveles previstos.

#include "modelo/archivos.h"
#include "modelo/criatones.h"
#include "soporte/sistemaEnMemoria.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace criaton {
namespace {

using V = std::vector<std::int64_t>;

struct Caso {
    const char* nombre;
    std::string bytes;
    bool leido; // la lectura en sí tuvo éxito
    V valores;  // niveles tras leer (si no se leyó: los de antes, {99})
    bool completa;
};

const std::string k18(std::string linea) {
    std::string s;
    for (int i = 0; i < 18; ++i)
        s += linea;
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
    ::testing::Values(Caso{"primeraForma", k18("1 \n"), true, V(18, 1), true},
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
                      Caso{"vacio", "", true, V{}, true}, Caso{"soloSalto", "\n", true, V{}, false},
                      Caso{"marcaDeOrden",
                           "\xEF\xBB\xBF"
                           "4\n5",
                           true, V{4, 5}, true},
                      Caso{"utf8NoValido", "1\n\xFF\n2", false, V{99}, false},
                      Caso{"utf8Truncado", "1\n\xC3", false, V{99}, false},
                      Caso{"utf8Sustituto", "\xED\xA0\x80", false, V{99}, false},
                      Caso{"utf8ValidoNoNumero", "1\nñ\n", true, V{1}, false},
                      Caso{"nulEnMedio", std::string("1\n2\0 3\n", 7), true, V{1}, false}),
    [](const auto& info) { return std::string(info.param.nombre); });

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
    prueba::SistemaEnMemoria fs;
    prueba::ConsolaEnMemoria salida;
};

TEST_F(Archivos, PrimeraEjecucionCreaLos54BytesYLeeDieciochoUnos) {
    arrancar();
    EXPECT_EQ(archivo, "/cache/niveles.txt");
    EXPECT_EQ(fs.archivos.at(archivo), k18("1 \n"));
    EXPECT_EQ(fs.archivos.at(archivo).size(), 54u);
    EXPECT_EQ(niveles, V(18, 1));
    EXPECT_EQ(salida.lineas,
              (std::vector<std::string>{"UBICACIÓN DEL ARCHIVO: /cache/niveles.txt"}));
}

TEST_F(Archivos, UnArchivoExistenteNoSeTocaYSeLeeTalCual) {
    fs.archivos["/cache/niveles.txt"] = "2\n3";
    arrancar();
    EXPECT_EQ(fs.archivos.at(archivo), "2\n3");
    EXPECT_EQ(niveles, (V{2, 3}));
    EXPECT_EQ(salida.lineas.size(), 1u);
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

TEST_F(Archivos, LasRanurasQueFaltanCuentanComoNivelUno) {
    fs.archivos["/cache/niveles.txt"] = "7\n8\nbasura";
    arrancar();
    EXPECT_EQ(niveles, (V{7, 8}));
    EXPECT_EQ(nivelDeRanura(1), 8);
    EXPECT_EQ(nivelDeRanura(5), 1);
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
    fs.fallo = [](std::string_view op, const std::string&) { return op == "reemplazar"; };
    EXPECT_THROW(sobreEscribir(), ErrorGuardado);
    EXPECT_EQ(niveles[0], 2);
    EXPECT_EQ(fs.archivos.at(archivo), k18("1 \n"));
}

// --- Guardar una victoria y reiniciar ----------------------------------------------------------

const std::string kRuta = "/cache/niveles.txt";

// Texto de dieciocho niveles (o más) con algunos cambiados.
std::string texto(V v) {
    return textoNiveles(v);
}
V con(V v, std::size_t ranura, std::int64_t nivel) {
    if (v.size() < 18) v.resize(18, 1);
    v[ranura] = nivel;
    return v;
}

class Guardado : public Archivos {
  protected:
    // Una victoria de la criatura de `ranura` que llegó con `nivel`.
    void victoria(std::size_t ranura, std::int64_t nivel) {
        AzarSembrado azar(1);
        auto c = crearCriaton(ranura, nivel, azar);
        guardarVictoria(*c).ejecutarSincrona();
        EXPECT_EQ(c->nivel, nivel + 1);
    }
    // Un arranque nuevo del juego, con la memoria vacía.
    void arrancarDeNuevo() {
        niveles.clear();
        salida.lineas.clear();
        arrancar();
        salida.lineas.clear();
    }
};

TEST_F(Guardado, UnaVictoriaEscribeSuNivelYNadaMas) {
    fs.archivos[kRuta] = texto({3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 7, 14, 15, 16, 17, 18, 19, 20});
    arrancarDeNuevo();
    victoria(10, 7);
    EXPECT_EQ(fs.archivos.at(kRuta),
              texto({3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 8, 14, 15, 16, 17, 18, 19, 20}));
    EXPECT_TRUE(salida.lineas.empty());
    EXPECT_EQ(fs.archivos.size(), 1u); // sin copias
}

// Victoria y reinicio escriben siempre dieciocho ranuras como mínimo, y nunca menos líneas de
// las que el archivo tenía.
struct CasoRanuras {
    const char* nombre;
    V antes;
    bool reinicio; // si no, victoria de Hada (ranura 10) que llega con nivel 7
    V despues;
};

class Ranuras : public Guardado, public ::testing::WithParamInterface<CasoRanuras> {};

TEST_P(Ranuras, NuncaMenosDeDieciochoNiDeLasQueHabia) {
    const auto& c = GetParam();
    fs.archivos[kRuta] = texto(c.antes);
    arrancarDeNuevo();
    if (c.reinicio)
        reiniciarNiveles();
    else
        victoria(10, 7);
    EXPECT_EQ(fs.archivos.at(kRuta), texto(c.despues));
    EXPECT_EQ(niveles, c.despues);
    EXPECT_TRUE(salida.lineas.empty());
}

V veinte() {
    V v(20);
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = static_cast<std::int64_t>(i) + 2;
    return v;
}
V veinteReiniciado() {
    V v = veinte();
    std::fill_n(v.begin(), 18, 1);
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Ranuras,
    ::testing::Values(CasoRanuras{"victoriaCorto", {4, 5, 6}, false, con({4, 5, 6}, 10, 8)},
                      CasoRanuras{"reinicioCorto", {4, 5, 6}, true, V(18, 1)},
                      CasoRanuras{"victoriaVacio", {}, false, con({}, 10, 8)},
                      CasoRanuras{"victoriaLargo", veinte(), false, con(veinte(), 10, 8)},
                      CasoRanuras{"reinicioLargo", veinte(), true, veinteReiniciado()}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Guardado, LaCopiaDeUnArchivoDanadoSobreviveALosArranquesSiguientes) {
    // La tercera línea no es un nivel: se leen dos, pero los de después siguen en el archivo.
    const std::string danado = "4\n5\n1e3\n7\n8\n9";
    fs.archivos[kRuta] = danado;
    arrancarDeNuevo();
    EXPECT_EQ(niveles, (V{4, 5}));
    victoria(2, 3);
    EXPECT_EQ(fs.archivos.at(kRuta), texto(con({4, 5}, 2, 4)));
    EXPECT_EQ(fs.archivos.at(kRuta + ".bak"), danado);

    // El archivo reescrito ya es entero: los arranques y guardados siguientes no copian nada.
    for (int i = 0; i < 2; ++i) {
        arrancarDeNuevo();
        victoria(0, 4 + i);
        reiniciarNiveles();
    }
    EXPECT_EQ(fs.archivos.at(kRuta + ".bak"), danado);
    EXPECT_EQ(fs.archivos.size(), 2u);

    // Otro daño distinto va a la copia siguiente; el mismo otra vez, a ninguna.
    for (int i = 0; i < 2; ++i) {
        fs.archivos[kRuta] = "9\nxx";
        arrancarDeNuevo();
        reiniciarNiveles();
    }
    EXPECT_EQ(fs.archivos.at(kRuta + ".bak"), danado);
    EXPECT_EQ(fs.archivos.at("/cache/niveles.txt.2.bak"), "9\nxx");
    EXPECT_EQ(fs.archivos.size(), 3u);
    EXPECT_TRUE(salida.lineas.empty());
}

TEST_F(Guardado, LoQueElJuegoNoLeyoEnteroSeCopiaAntesDeSobrescribirlo) {
    struct Caso {
        const char* nombre;
        std::function<void()> entreMedias; // tras el arranque, antes de guardar
        bool copia;
    };
    const std::vector<Caso> casos = {
        {"nadaCambio", [] {}, false},
        {"otroProgramaLoCambio", [this] { fs.archivos[kRuta] = "9\n9\n9"; }, true},
        {"bytesQueNoSonUtf8", [this] { fs.archivos[kRuta] = "\xFF"; }, true},
        {"vaciado", [this] { fs.archivos[kRuta] = ""; }, false}, // nada que perder
        {"borrado", [this] { fs.archivos.erase(kRuta); }, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        fs.archivos = {{kRuta, "2\n3"}};
        arrancarDeNuevo();
        const auto antes = fs.archivos.count(kRuta) ? fs.archivos[kRuta] : "";
        c.entreMedias();
        const auto cambiado = fs.archivos.count(kRuta) ? fs.archivos[kRuta] : "";
        reiniciarNiveles();
        EXPECT_EQ(fs.archivos.at(kRuta), texto(V(18, 1)));
        EXPECT_EQ(fs.archivos.count(kRuta + ".bak"), c.copia ? 1u : 0u);
        if (c.copia) {
            EXPECT_EQ(fs.archivos.at(kRuta + ".bak"), cambiado);
        }
        EXPECT_TRUE(salida.lineas.empty());
    }
}

TEST_F(Guardado, UnaLecturaFallidaAlArrancarNoHaceSobrescribirASiegas) {
    // La lectura del arranque falla una vez (EIO); la victoria vuelve a leer y sigue bien.
    fs.archivos[kRuta] = texto({6, 7, 8});
    int lecturas = 0;
    fs.fallo = [&](std::string_view op, const std::string&) {
        return op == "leer" && ++lecturas == 1;
    };
    arrancarDeNuevo();
    EXPECT_TRUE(niveles.empty());
    victoria(1, 7);
    EXPECT_EQ(fs.archivos.at(kRuta), texto(con({6, 7, 8}, 1, 8)));
    EXPECT_EQ(fs.archivos.count(kRuta + ".bak"), 0u);

    // Si también falla esa, lo que haya se copia antes de escribir los niveles en memoria.
    fs.archivos[kRuta] = texto({6, 7, 8});
    lecturas = 0;
    fs.fallo = [&](std::string_view op, const std::string&) {
        return op == "leer" && ++lecturas <= 2;
    };
    arrancarDeNuevo();
    victoria(1, 7);
    EXPECT_EQ(fs.archivos.at(kRuta), texto(con({}, 1, 8)));
    EXPECT_EQ(fs.archivos.at(kRuta + ".bak"), texto({6, 7, 8}));
}

TEST_F(Guardado, UnArchivoIlegibleSeApartaSinLeerloYSeGuardaUnoNuevo) {
    fs.archivos[kRuta] = "7\n8";
    fs.ilegibles.insert(kRuta);
    fs.archivos[kRuta + ".bak"] = "una copia de antes";
    arrancarDeNuevo();
    EXPECT_TRUE(niveles.empty());
    victoria(4, 1);
    // Los bytes, intactos y todavía sin permiso de lectura, en la primera copia libre.
    EXPECT_EQ(fs.archivos.at("/cache/niveles.txt.2.bak"), "7\n8");
    EXPECT_TRUE(fs.ilegibles.count("/cache/niveles.txt.2.bak"));
    EXPECT_EQ(fs.archivos.at(kRuta + ".bak"), "una copia de antes");
    EXPECT_EQ(fs.archivos.at(kRuta), texto(con({}, 4, 2)));
    EXPECT_EQ(salida.lineas,
              std::vector<std::string>{"No se podía leer /cache/niveles.txt: quedó en "
                                       "/cache/niveles.txt.2.bak y se guardaron niveles nuevos"});
    // El archivo nuevo sí se lee: el guardado siguiente no dice nada ni aparta nada.
    salida.lineas.clear();
    victoria(4, 2);
    EXPECT_TRUE(salida.lineas.empty());
    EXPECT_EQ(fs.archivos.size(), 3u);
}

TEST_F(Guardado, UnArchivoDemasiadoGrandeSeApartaSinLeerloYLaLineaLoDice) {
    fs.archivos[kRuta] = "7\n8";
    fs.enormes.insert(kRuta); // 1 GB
    arrancarDeNuevo();
    EXPECT_TRUE(niveles.empty());
    std::vector<std::string> leidos;
    fs.fallo = [&](std::string_view op, const std::string& r) {
        if (op == "leer") leidos.push_back(r);
        return false;
    };
    victoria(4, 1);
    EXPECT_EQ(leidos, std::vector<std::string>{}) << "leyó un archivo de 1 GB";
    EXPECT_EQ(fs.archivos.at(kRuta + ".bak"), "7\n8");
    EXPECT_TRUE(fs.enormes.count(kRuta + ".bak"));
    EXPECT_EQ(fs.archivos.at(kRuta), texto(con({}, 4, 2)));
    EXPECT_EQ(salida.lineas, std::vector<std::string>{
                                 "/cache/niveles.txt era demasiado grande (1024 MB): quedó en "
                                 "/cache/niveles.txt.bak y se guardaron niveles nuevos"});
}

// Una ruta que existe pero no es un archivo normal: una línea al arrancar, niveles 1, y cada
// guardado falla con la suya sin tocar nada. Con un salto de línea en la ruta, cada aviso
// sigue siendo una sola línea.
TEST_F(Guardado, LoQueNoEsUnArchivoNormalSeDiceAlArrancarYNuncaSeToca) {
    struct Caso {
        const char* nombre;
        std::string cache;
        std::string rutaEnLinea;
    };
    const std::vector<Caso> casos = {
        {"rutaCorriente", "/cache", "/cache/niveles.txt"},
        {"rutaConSaltoDeLinea", "/ca\nche", "\"/ca\\nche/niveles.txt\""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        fs = prueba::SistemaEnMemoria{};
        fs.cache = c.cache;
        fs.carpetas.insert(c.cache + "/niveles.txt");
        niveles.clear();
        salida.lineas.clear();
        arrancar();
        victoria(2, 3);
        reiniciarNiveles();
        EXPECT_EQ(niveles, V(18, 1));
        EXPECT_EQ(salida.lineas,
                  (std::vector<std::string>{
                      "UBICACIÓN DEL ARCHIVO: " + c.rutaEnLinea,
                      c.rutaEnLinea + " no es un archivo normal: no se lee ni se guarda nada en él",
                      "No se pudo guardar el nivel: " + c.rutaEnLinea + " no es un archivo normal",
                      "No se pudieron guardar los niveles: " + c.rutaEnLinea +
                          " no es un archivo normal"}));
        EXPECT_TRUE(fs.archivos.empty());
    }
}

struct CasoRuta {
    const char* nombre;
    std::string ruta, enConsola;
};

class RutaEnConsola : public ::testing::TestWithParam<CasoRuta> {};

TEST_P(RutaEnConsola, SoloSeEscapaLoQuePartiriaLaLinea) {
    EXPECT_EQ(rutaEnConsola(GetParam().ruta), GetParam().enConsola);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RutaEnConsola,
    ::testing::Values(
        CasoRuta{"corriente", "/home/ana/.cache/criaton/niveles.txt",
                 "/home/ana/.cache/criaton/niveles.txt"},
        CasoRuta{"tildesYEspacios", "/home/José Núñez/caché/niveles.txt",
                 "/home/José Núñez/caché/niveles.txt"},
        CasoRuta{"comillasYBarraInvertida", "/tmp/\"x\"\\y", "/tmp/\"x\"\\y"},
        CasoRuta{"saltoDeLinea", "/tmp/a\nb/niveles.txt", "\"/tmp/a\\nb/niveles.txt\""},
        CasoRuta{"retornoYTabulador", "/a\rb\tc", "\"/a\\rb\\tc\""},
        CasoRuta{"controlYSuprimir", std::string("/a\x1b[31m\x7f", 8), "\"/a\\x1B[31m\\x7F\""},
        CasoRuta{"noUtf8", "/a\xFF\xC3/b", "\"/a\\xFF\\xC3/b\""},
        CasoRuta{"escapadaConComillas", "/\"\n\\ñ", "\"/\\\"\\n\\\\ñ\""},
        CasoRuta{"controlC1",
                 "/a\xC2\x9B"
                 "31m",
                 "\"/a\\xC2\\x9B31m\""}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Un valor de fuera (el idioma pedido, una opción del simulador) sale siempre entre comillas,
// con los escapes de una ruta, y cortado: nunca forja otra línea ni pinta la terminal.
TEST(ValorEnConsola, EntreComillasConEscapesYCortado) {
    struct Caso {
        const char* nombre;
        std::string valor, enConsola;
    };
    const std::string mega(1 << 20, 'x');
    const std::string as(kMaximoValorEnConsola - 1, 'a');
    const std::vector<Caso> casos = {
        {"corriente", "en", "\"en\""},
        {"lineaForjada", "zz\nNo se pudo guardar el nivel: disco roto",
         "\"zz\\nNo se pudo guardar el nivel: disco roto\""},
        {"escapeDeTerminal", "\x1b]0;hola\x07\x1b[2J", "\"\\x1B]0;hola\\x07\\x1B[2J\""},
        {"unMega", mega, "\"" + std::string(kMaximoValorEnConsola, 'x') + "…\""},
        // El corte no parte la ñ: se queda antes de ella.
        {"corteSinPartirUnCaracter", as + "ñb", "\"" + as + "…\""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(valorEnConsola(c.valor), c.enConsola);
    }
}

// Un nivel negativo en el archivo: para su vida y su velocidad la criatura cuenta como nivel 1
// (antes un -99 daba -870 de vida y empezaba el combate caída), pero enseña el nivel que trae,
// y el archivo no cambia: tampoco cuando gana otra.
TEST_F(Guardado, UnNivelNegativoJuegaComoElUnoYElArchivoLoConserva) {
    const std::string antes = texto(con({}, 3, -99));
    fs.archivos[kRuta] = antes;
    arrancarDeNuevo();
    AzarSembrado azar(4);
    inicializarCriatones(azar);
    const Criaton& c = *criatones.at(3);
    EXPECT_EQ(c.nivel, -99);
    EXPECT_GE(c.vida, 130);
    EXPECT_LE(c.vida, 140);
    EXPECT_GE(c.velocidad, 1.0);
    EXPECT_LT(c.velocidad, 1.2);
    EXPECT_EQ(fs.archivos.at(kRuta), antes);
    victoria(5, 1);
    EXPECT_EQ(fs.archivos.at(kRuta), texto(con(con({}, 3, -99), 5, 2)));
    criatones.clear();
}

TEST_F(Guardado, UnTipoSinRanuraSoloSubeElNivelEnMemoria) {
    arrancarDeNuevo();
    AzarSembrado azar(1);
    auto c = crearCriaton(3, 5, azar);
    c->tipo = "Planta";
    guardarVictoria(*c).ejecutarSincrona();
    EXPECT_EQ(c->nivel, 6);
    EXPECT_EQ(niveles, V(18, 1));
    EXPECT_EQ(fs.archivos.at(kRuta), k18("1 \n"));
}

// Cada fallo al guardar: el contenido viejo queda intacto byte a byte, una sola línea en la
// consola, la memoria ya cambiada, y el guardado siguiente (sin el fallo) escribe lo correcto.
struct CasoFallo {
    const char* nombre;
    std::string contenido;                                           // el archivo de antes
    std::function<void(prueba::SistemaEnMemoria&)> provocar, quitar; // el fallo
    bool copia; // el guardado bueno deja antes el contenido de antes en niveles.txt.bak
    bool aviso; // y lo dice en una línea (lo apartó sin poder leerlo)
};

class Fallos : public Guardado,
               public ::testing::WithParamInterface<std::tuple<CasoFallo, bool>> {};

TEST_P(Fallos, ElArchivoQuedaIntactoUnaLineaYElSiguienteGuardadoEsCorrecto) {
    const auto& [c, reinicio] = GetParam();
    fs.archivos[kRuta] = c.contenido;
    arrancarDeNuevo();
    c.provocar(fs);
    const auto antes = fs.archivos;
    if (reinicio)
        reiniciarNiveles();
    else
        victoria(10, 7);
    EXPECT_EQ(fs.archivos, antes);
    ASSERT_EQ(salida.lineas.size(), 1u);
    EXPECT_EQ(salida.lineas[0].rfind(reinicio ? "No se pudieron guardar los niveles: "
                                              : "No se pudo guardar el nivel: ",
                                     0),
              0u)
        << salida.lineas[0];
    const V memoria = niveles;
    EXPECT_EQ(memoria.at(10), reinicio ? 1 : 8);

    c.quitar(fs);
    salida.lineas.clear();
    reiniciarNiveles();
    if (!reinicio) victoria(10, 7);
    EXPECT_EQ(fs.archivos.at(kRuta), texto(niveles));
    EXPECT_EQ(niveles.at(10), reinicio ? 1 : 8);
    EXPECT_EQ(salida.lineas.size(), c.aviso ? 1u : 0u);
    EXPECT_EQ(fs.archivos.count(kRuta + ".bak"), c.copia ? 1u : 0u);
    if (c.copia) {
        EXPECT_EQ(fs.archivos.at(kRuta + ".bak"), c.contenido);
    }
}

auto fallaEn(std::string op, std::string ruta) {
    return [op, ruta](prueba::SistemaEnMemoria& fs) {
        fs.fallo = [op, ruta](std::string_view o, const std::string& r) {
            return o == op && r == ruta;
        };
    };
}
void sinFallos(prueba::SistemaEnMemoria& fs) {
    fs.fallo = nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Fallos,
    ::testing::Combine(
        ::testing::Values(CasoFallo{"discoLleno", texto({5, 6, 7}), fallaEn("reemplazar", kRuta),
                                    sinFallos, false, false},
                          CasoFallo{"noSePuedeCopiarElDanado", "5\n6\n1e3\n7",
                                    fallaEn("reemplazar", kRuta + ".bak"), sinFallos, true, false},
                          CasoFallo{"ilegibleQueNoSePuedeApartar", "5\n6\n7",
                                    [](auto& fs) {
                                        fs.ilegibles.insert(kRuta);
                                        fallaEn("apartar", kRuta)(fs);
                                    },
                                    sinFallos, true, true},
                          CasoFallo{"unaCarpeta", "",
                                    [](auto& fs) {
                                        fs.archivos.erase(kRuta);
                                        fs.carpetas.insert(kRuta);
                                    },
                                    [](auto& fs) { fs.carpetas.clear(); }, false, false}),
        ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).nombre) +
               (std::get<1>(info.param) ? "_reinicio" : "_victoria");
    });

} // namespace
} // namespace criaton
