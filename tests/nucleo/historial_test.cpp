// Lo que queda de cada combate: su repetición (el archivo de repeticiones, la ventana de los 50
// más nuevos con los guardados, la comprobación de que llega a su final) y las estadísticas
// de cada criatura, con sus archivos sobre el mismo almacén que el de niveles.

#include "controllador/combateAutomatico.h"
#include "controllador/preparacion.h"
#include "controllador/repeticionesGuardadas.h"
#include "modelo/archivos.h"
#include "modelo/criatones.h"
#include "modelo/estadisticas.h"
#include "plataforma/relojVirtual.h"
#include "soporte/sistemaEnMemoria.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace criaton {
namespace {

// Los mensajes tal como llegan a la línea de mensajes.
class Mensajes final : public Narracion {
  public:
    std::vector<std::string> textos{"¡El combate comienza!"};

  protected:
    void fijarMensaje(std::string texto, const char*) override { textos.push_back(texto); }
    void redibujar(const char*) override {}
};

struct Jugado {
    CombateGuardado guardado;
    std::vector<std::string> textos;
};

// Un combate del jugador automático, como lo prepara el juego con esa semilla.
Jugado jugar(std::uint64_t semilla, std::size_t ranura) {
    SorteosCombate sorteos(semilla);
    prepararPlantilla(sorteos);
    auto preparado = prepararCombate(sorteos, ranura);
    Mensajes narracion;
    RelojVirtual reloj;
    AzarSembrado politica(semilla);
    const auto r = jugarCombate(std::move(preparado), narracion, reloj, politica);
    Jugado j;
    j.guardado.registro = registroParaGuardar(r.registro);
    j.guardado.victoria = r.victoria;
    j.guardado.turnos = r.turnos;
    j.guardado.fecha = 1'765'000'000 + static_cast<std::int64_t>(semilla);
    j.textos = std::move(narracion.textos);
    return j;
}

class Historial : public ::testing::Test {
  protected:
    std::vector<std::int64_t> nivelesAntes = niveles;
    void TearDown() override {
        niveles = nivelesAntes;
        criatones.clear();
        criatonesElegidos.clear();
    }
};

// --- Repeticiones ------------------------------------------------------------------------------

TEST_F(Historial, UnCombateGuardadoSeLeeIgualYSeRepiteMensajeAMensaje) {
    niveles = {3, 1, 7, 2, 1, 1, 1, 1, 1, 5, 1, 1, 1, 1, 1, 1, 1, 1};
    std::vector<CombateGuardado> lista;
    std::vector<std::vector<std::string>> textos;
    for (std::uint64_t semilla = 1; semilla <= 40; ++semilla) {
        auto j = jugar(semilla * 7919, semilla % 18);
        lista.insert(lista.begin(), j.guardado);
        textos.insert(textos.begin(), std::move(j.textos));
    }
    // Del archivo sale lo mismo que entró, con la vida y la velocidad exactas.
    const std::string texto = textoRepeticiones(lista);
    std::vector<CombateGuardado> leida;
    ASSERT_TRUE(interpretarRepeticiones(texto, leida));
    ASSERT_EQ(leida, lista);
    for (std::size_t i = 0; i < leida.size(); ++i) {
        SCOPED_TRACE("combate " + std::to_string(i));
        bool igual = false;
        const auto mensajes = mensajesDeRepeticion(leida[i], &igual);
        EXPECT_TRUE(igual);
        EXPECT_TRUE(repiteIgual(leida[i]));
        std::vector<std::string> repetidos;
        for (const auto& m : mensajes)
            repetidos.push_back(m.texto);
        EXPECT_EQ(repetidos, textos[i]);
        // Los turnos de las líneas sólo crecen, de la presentación al último.
        for (std::size_t k = 1; k < mensajes.size(); ++k)
            EXPECT_LE(mensajes[k - 1].turno, mensajes[k].turno);
        EXPECT_EQ(mensajes.back().turno, leida[i].turnos);
    }
}

// Un registro de otra versión del juego, o tocado a mano, se lee pero no llega a su final: se
// dice, sin lanzar ni quedarse esperando.
TEST_F(Historial, UnRegistroCambiadoNoLlegaASuFinalYNuncaLanza) {
    const CombateGuardado bueno = jugar(4242, 2).guardado;
    ASSERT_TRUE(repiteIgual(bueno));
    ASSERT_GE(bueno.registro.elecciones.size(), 2u);
    const std::vector<std::pair<const char*, std::function<void(CombateGuardado&)>>> cambios = {
        {"otro final", [](auto& c) { c.victoria = !c.victoria; }},
        {"otros turnos", [](auto& c) { c.turnos += 1; }},
        {"un rival que no cae", [](auto& c) { c.registro.enemigo.vida = 1e300; }},
        {"un jugador sin vida", [](auto& c) { c.registro.jugador.vida = 0; }},
        {"una elección de un turno que no llega",
         [](auto& c) { c.registro.elecciones.back().turno = 1'000'000; }},
        {"sin elecciones", [](auto& c) { c.registro.elecciones.clear(); }},
        {"una elección de más",
         [](auto& c) {
             c.registro.elecciones.push_back(c.registro.elecciones.back());
             c.registro.elecciones.back().turno += 1;
         }},
        {"el rival en lugar del jugador",
         [](auto& c) { std::swap(c.registro.jugador, c.registro.enemigo); }},
    };
    for (const auto& [nombre, cambiar] : cambios) {
        CombateGuardado c = bueno;
        cambiar(c);
        EXPECT_FALSE(repiteIgual(c)) << nombre;
        bool igual = true;
        EXPECT_NO_THROW(mensajesDeRepeticion(c, &igual)) << nombre;
        EXPECT_FALSE(igual) << nombre;
    }
}

TEST_F(Historial, QuedanLosCincuentaMasNuevosYLosGuardadosNuncaSalen) {
    const CombateGuardado base = jugar(31, 4).guardado;
    prueba::SistemaEnMemoria fs;
    prueba::ConsolaEnMemoria consola;
    // Sin ruta: sólo en memoria.
    ArchivoRepeticiones enMemoria(fs, consola);
    for (std::int64_t i = 0; i < 70; ++i) {
        CombateGuardado c = base;
        c.fecha = i;
        c.guardada = i == 3 || i == 15;
        enMemoria.anadir(c);
    }
    enMemoria.guardar();
    EXPECT_TRUE(fs.archivos.empty());
    // Del más nuevo (69) al 20, y los dos guardados, en su sitio.
    std::vector<std::int64_t> fechas;
    for (const auto& c : enMemoria.lista())
        fechas.push_back(c.fecha);
    std::vector<std::int64_t> esperadas;
    for (std::int64_t i = 69; i >= 20; --i)
        esperadas.push_back(i);
    esperadas.push_back(15);
    esperadas.push_back(3);
    EXPECT_EQ(fechas, esperadas);

    // En el archivo: desmarcar uno viejo lo deja en su sitio (se puede volver a marcar) hasta
    // soltar los desmarcados, y entonces sale; uno de los 50 más nuevos se queda.
    fs.archivos["/cache/repeticiones.txt"] = textoRepeticiones(enMemoria.lista());
    ArchivoRepeticiones archivo(fs, consola);
    archivo.abrir("/cache/repeticiones.txt");
    ASSERT_EQ(archivo.lista().size(), 52u);
    archivo.marcar(0, true);
    archivo.marcar(51, false); // el 3
    ASSERT_EQ(archivo.lista().size(), 52u);
    EXPECT_FALSE(archivo.lista()[51].guardada);
    archivo.marcar(51, true);
    EXPECT_FALSE(archivo.soltarDesmarcadas());
    archivo.marcar(51, false);
    EXPECT_TRUE(archivo.soltarDesmarcadas());
    archivo.guardar();
    ASSERT_EQ(archivo.lista().size(), 51u);
    EXPECT_EQ(archivo.lista().back().fecha, 15);
    archivo.marcar(0, false);
    EXPECT_EQ(archivo.lista().size(), 51u);
    CombateGuardado nuevo = base;
    nuevo.fecha = 70;
    archivo.anadir(nuevo);
    archivo.guardar();
    EXPECT_EQ(archivo.lista().size(), 51u); // sale el 20, el 15 sigue
    EXPECT_EQ(archivo.lista().front().fecha, 70);
    EXPECT_EQ(archivo.lista()[49].fecha, 21);
    std::vector<CombateGuardado> enDisco;
    ASSERT_TRUE(interpretarRepeticiones(fs.archivos["/cache/repeticiones.txt"], enDisco));
    EXPECT_EQ(enDisco, archivo.lista());
    EXPECT_TRUE(consola.lineas.empty());
}

TEST_F(Historial, LasLineasQueNoSonDeUnCombateSeDejanYLasDemasSeLeen) {
    const CombateGuardado bueno = jugar(99, 5).guardado;
    const std::string linea = lineaRepeticion(bueno);
    CombateGuardado leido;
    ASSERT_TRUE(interpretarLineaRepeticion(linea, leido));
    EXPECT_EQ(leido, bueno);
    auto cambiada = [&](std::size_t palabra, const std::string& por) {
        std::vector<std::string> ps;
        std::size_t i = 0;
        while (i <= linea.size()) {
            const auto j = std::min(linea.find(' ', i), linea.size());
            ps.push_back(linea.substr(i, j - i));
            i = j + 1;
        }
        ps.at(palabra) = por;
        std::string r;
        for (const auto& p : ps)
            r += (r.empty() ? "" : " ") + p;
        return r;
    };
    // Palabras: combate fecha guardada victoria turnos semilla, jugador (4), rival (4), mochila.
    const std::vector<std::pair<const char*, std::string>> malas = {
        {"vacía", ""},
        {"otra palabra", cambiada(0, "combat")},
        {"guardada 2", cambiada(2, "2")},
        {"turnos negativos", cambiada(4, "-1")},
        {"semilla negativa", cambiada(5, "-3")},
        {"especie 18", cambiada(6, "18")},
        {"especie -1", cambiada(6, "-1")},
        {"vida nan", cambiada(8, "nan")},
        {"velocidad inf", cambiada(9, "inf")},
        {"nivel con letras", cambiada(11, "5x")},
        {"mochila de 7", cambiada(14, "7")},
        {"cortada", linea.substr(0, linea.size() / 2)},
        {"con una palabra de más", linea + " 1"},
        {"un ataque 4", linea + " a4,1,1"},
        {"una elección sin instante", linea.substr(0, linea.rfind(','))},
        {"un número enorme", cambiada(1, "99999999999999999999")},
    };
    for (const auto& [nombre, mala] : malas)
        EXPECT_FALSE(interpretarLineaRepeticion(mala, leido)) << nombre << ": " << mala;

    // En un archivo, las buenas se quedan y el archivo no se da por entero.
    std::vector<CombateGuardado> lista;
    EXPECT_FALSE(interpretarRepeticiones(
        "criaton-repeticiones 1\n" + linea + "\n" + malas[5].second + "\n" + linea + "\n", lista));
    EXPECT_EQ(lista.size(), 2u);
    // Otra versión del archivo: nada.
    EXPECT_FALSE(interpretarRepeticiones("criaton-repeticiones 2\n" + linea + "\n", lista));
    EXPECT_TRUE(lista.empty());
}

// --- Estadísticas -------------------------------------------------------------------------------

TEST(Estadisticas, UnaSerieDeVictoriasYDerrotas) {
    struct Combate {
        std::size_t especie, rival;
        bool victoria;
        std::int64_t nivel;
    };
    // Fuego (2) gana tres, pierde uno y gana dos; Agua (1) pierde dos.
    const std::vector<Combate> serie = {
        {2, 1, true, 2},  {2, 3, true, 3},  {1, 2, false, 1}, {2, 1, true, 4},
        {2, 9, false, 4}, {1, 3, false, 1}, {2, 3, true, 5},  {2, 1, true, 6},
    };
    Estadisticas e{};
    for (const auto& c : serie)
        anotarCombate(e, c.especie, c.rival, c.victoria, c.nivel);
    FichaCriatura fuego;
    fuego.combates = 6;
    fuego.victorias = 5;
    fuego.derrotas = 1;
    fuego.racha = 2;
    fuego.mejorRacha = 3;
    fuego.nivelMaximo = 6;
    fuego.victoriasContra[1] = 3;
    fuego.victoriasContra[3] = 2;
    fuego.derrotasContra[9] = 1;
    fuego.victoriasRival[0] = 5; // todos contra el rival al azar
    fuego.derrotasRival[0] = 1;
    EXPECT_EQ(e[2], fuego);
    FichaCriatura agua;
    agua.combates = 2;
    agua.derrotas = 2;
    agua.derrotasContra[2] = 1;
    agua.derrotasContra[3] = 1;
    agua.derrotasRival[0] = 2;
    EXPECT_EQ(e[1], agua);
    for (std::size_t r : {0u, 3u, 17u})
        EXPECT_EQ(e[r], FichaCriatura{}) << r;

    // Ida y vuelta por el archivo.
    Estadisticas leidas;
    ASSERT_TRUE(interpretarEstadisticas(textoEstadisticas(e), leidas));
    EXPECT_EQ(leidas, e);

    // En el máximo de int64 las cuentas se quedan, sin desbordar.
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    e[4].combates = e[4].victorias = e[4].racha = e[4].victoriasContra[0] = kMax;
    anotarCombate(e, 4, 0, true, kMax);
    EXPECT_EQ(e[4].combates, kMax);
    EXPECT_EQ(e[4].racha, kMax);
    EXPECT_EQ(e[4].mejorRacha, kMax);
    EXPECT_EQ(e[4].victoriasContra[0], kMax);
    ASSERT_TRUE(interpretarEstadisticas(textoEstadisticas(e), leidas));
    EXPECT_EQ(leidas, e);
}

// Lo ganado y perdido contra cada rival elegido. Un archivo de antes (sin esas cuentas) se lee
// como todo contra el rival al azar y se escribe otra vez igual, byte a byte; las cuentas sólo
// se añaden a la línea de la criatura que jugó contra otro rival.
TEST(Estadisticas, PorRivalElegidoYLosArchivosDeAntes) {
    Estadisticas e{};
    anotarCombate(e, 2, 1, true, 2);
    anotarCombate(e, 2, 3, false, 2);
    anotarCombate(e, 6, 1, true, 3);
    const std::string antes = textoEstadisticas(e);
    // Como se escribía antes: 43 números por línea.
    for (std::size_t i = antes.find('\n'); i + 1 < antes.size(); i = antes.find('\n', i + 1)) {
        const auto fin = antes.find('\n', i + 1);
        std::istringstream linea(antes.substr(i + 1, fin - i - 1));
        EXPECT_EQ(std::distance(std::istream_iterator<std::string>(linea),
                                std::istream_iterator<std::string>()),
                  43);
    }
    Estadisticas leidas;
    ASSERT_TRUE(interpretarEstadisticas(antes, leidas));
    EXPECT_EQ(leidas, e);
    EXPECT_EQ(leidas[2].victoriasRival, (std::array<std::int64_t, kRivalesConPersona>{1, 0, 0, 0}));
    EXPECT_EQ(leidas[2].derrotasRival, (std::array<std::int64_t, kRivalesConPersona>{1, 0, 0, 0}));

    anotarCombate(e, 2, 4, true, 3, Rival::listo);
    anotarCombate(e, 2, 4, false, 3, Rival::experto);
    anotarCombate(e, 2, 5, false, 3, Rival::experto);
    EXPECT_EQ(e[2].combates, 5);
    EXPECT_EQ(e[2].victoriasRival, (std::array<std::int64_t, kRivalesConPersona>{1, 1, 0, 0}));
    EXPECT_EQ(e[2].derrotasRival, (std::array<std::int64_t, kRivalesConPersona>{1, 0, 2, 0}));
    const std::string despues = textoEstadisticas(e);
    ASSERT_TRUE(interpretarEstadisticas(despues, leidas));
    EXPECT_EQ(leidas, e);
    EXPECT_NE(despues.find("\n2 5 2 3 0 1 3 0 0 1 0 0 0 0 1 1 1 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 "
                           "0 0 0 0 0 0 0 0 0 1 1 1 0 0 2\n"),
              std::string::npos)
        << despues;
    // Las demás líneas no cambian.
    EXPECT_NE(despues.find("\n6 1 1 0 1 1 3 0 0 1 0"), std::string::npos);
    EXPECT_EQ(despues.substr(0, despues.find("\n2 ")), antes.substr(0, antes.find("\n2 ")));
}

TEST(Estadisticas, LasLineasQueNoSeEntiendenSeDejanYLasDemasSeLeen) {
    Estadisticas e{};
    anotarCombate(e, 0, 1, true, 2);
    anotarCombate(e, 5, 1, false, 1);
    std::string texto = textoEstadisticas(e);
    Estadisticas leidas;
    for (const std::string& malo :
         {std::string("0 1 2"), std::string("18") + std::string(43 * 2, ' '), std::string("x"),
          std::string("5 -1") + std::string(42, ' ')}) {
        ASSERT_FALSE(interpretarEstadisticas(texto + malo + "\n", leidas)) << malo;
        EXPECT_EQ(leidas, e) << malo;
    }
    // Una ranura dos veces: la segunda no se toma.
    const auto linea0 = texto.substr(texto.find('\n') + 1,
                                     texto.find('\n', texto.find('\n') + 1) - texto.find('\n'));
    EXPECT_FALSE(interpretarEstadisticas(texto + linea0, leidas));
    EXPECT_EQ(leidas, e);
    EXPECT_FALSE(interpretarEstadisticas("criaton-estadisticas 2\n", leidas));
    EXPECT_TRUE(interpretarEstadisticas("", leidas)); // vacío: todo a cero
    EXPECT_EQ(leidas, Estadisticas{});
}

// --- Archivos sobre el almacén -----------------------------------------------------------------

// Un archivo dañado se copia aparte con una línea y el juego sigue con lo que se entendía; con
// el disco lleno, una línea por guardado y lo de memoria sigue.
TEST_F(Historial, UnArchivoDanadoSeCopiaYElDiscoLlenoEsUnaLinea) {
    prueba::SistemaEnMemoria fs;
    prueba::ConsolaEnMemoria consola;
    const CombateGuardado c = jugar(5, 1).guardado;
    const std::string danado = "criaton-repeticiones 1\n" + lineaRepeticion(c) + "\nbasura\n";
    fs.archivos["/cache/repeticiones.txt"] = danado;
    ArchivoRepeticiones repeticiones(fs, consola);
    repeticiones.abrir("/cache/repeticiones.txt");
    ASSERT_EQ(consola.lineas.size(), 1u);
    EXPECT_EQ(consola.lineas[0], "/cache/repeticiones.txt no se entendía entero: quedó en "
                                 "/cache/repeticiones.txt.bak y se siguió con los combates que "
                                 "se entendían");
    EXPECT_EQ(fs.archivos["/cache/repeticiones.txt.bak"], danado);
    ASSERT_EQ(repeticiones.lista().size(), 1u);
    EXPECT_TRUE(repeticiones.valida(0));

    const std::string malas = "criaton-estadisticas 1\n3 1 1 0 1 1 2\n";
    fs.archivos["/cache/estadisticas.txt"] = malas;
    ArchivoEstadisticas estadisticas(fs, consola);
    estadisticas.abrir("/cache/estadisticas.txt");
    ASSERT_EQ(consola.lineas.size(), 2u);
    EXPECT_EQ(fs.archivos["/cache/estadisticas.txt.bak"], malas);
    EXPECT_EQ(fs.archivos["/cache/estadisticas.txt"], textoEstadisticas({}));

    // Disco lleno: una línea por guardado, y lo de memoria sigue.
    fs.fallo = [](std::string_view op, const std::string&) { return op == "reemplazar"; };
    consola.lineas.clear();
    estadisticas.anotar(2, 3, true, 4);
    estadisticas.guardar();
    repeticiones.anadir(c);
    repeticiones.guardar();
    ASSERT_EQ(consola.lineas.size(), 2u);
    EXPECT_EQ(consola.lineas[0], "No se pudieron guardar las estadísticas: disco lleno");
    EXPECT_EQ(consola.lineas[1], "No se pudieron guardar las repeticiones: disco lleno");
    EXPECT_EQ(estadisticas.datos()[2].victorias, 1);
    EXPECT_EQ(repeticiones.lista().size(), 2u);
    EXPECT_EQ(fs.archivos["/cache/estadisticas.txt"], textoEstadisticas({}));
}

// Una marca de orden de bytes o líneas en blanco antes de la cabecera (lo que deja un editor)
// no tiran nada: se leen enteros, sin copia ni aviso, como el archivo de niveles. Lo que no
// deja usar nada lo dice así, sin prometer lo que «se entendía».
TEST_F(Historial, UnaMarcaDeOrdenOLineasEnBlancoAlPrincipioNoTiranNada) {
    std::vector<CombateGuardado> lista;
    for (std::uint64_t semilla : {7u, 8u, 9u})
        lista.insert(lista.begin(), jugar(semilla, semilla % 18).guardado);
    lista[1].guardada = true;
    Estadisticas e{};
    anotarCombate(e, 2, 1, true, 3);
    anotarCombate(e, 7, 4, false, 1);
    const std::vector<std::pair<const char*, std::string>> prefijos = {
        {"marca de orden", "\xEF\xBB\xBF"},
        {"línea en blanco", "\n"},
        {"línea en blanco de Windows", "\r\n"},
        {"blancos y tabulador", "  \t\n\n"},
        {"marca y línea en blanco", "\xEF\xBB\xBF\n"},
    };
    for (const auto& [nombre, prefijo] : prefijos) {
        SCOPED_TRACE(nombre);
        prueba::SistemaEnMemoria fs;
        prueba::ConsolaEnMemoria consola;
        fs.archivos["/cache/repeticiones.txt"] = prefijo + textoRepeticiones(lista);
        fs.archivos["/cache/estadisticas.txt"] = prefijo + textoEstadisticas(e);
        ArchivoRepeticiones repeticiones(fs, consola);
        repeticiones.abrir("/cache/repeticiones.txt");
        ArchivoEstadisticas estadisticas(fs, consola);
        estadisticas.abrir("/cache/estadisticas.txt");
        EXPECT_EQ(repeticiones.lista(), lista);
        EXPECT_EQ(estadisticas.datos(), e);
        EXPECT_TRUE(consola.lineas.empty()) << consola.lineas.front();
        EXPECT_FALSE(fs.archivos.contains("/cache/repeticiones.txt.bak"));
        EXPECT_FALSE(fs.archivos.contains("/cache/estadisticas.txt.bak"));
        // El siguiente combate guarda los cuatro y las cuentas de antes, sin copia.
        repeticiones.anadir(jugar(10, 3).guardado);
        repeticiones.guardar();
        estadisticas.anotar(2, 5, true, 4);
        estadisticas.guardar();
        std::vector<CombateGuardado> enDisco;
        ASSERT_TRUE(interpretarRepeticiones(fs.archivos["/cache/repeticiones.txt"], enDisco));
        EXPECT_EQ(enDisco.size(), 4u);
        Estadisticas leidas;
        ASSERT_TRUE(interpretarEstadisticas(fs.archivos["/cache/estadisticas.txt"], leidas));
        EXPECT_EQ(leidas[2].victorias, 2);
        EXPECT_EQ(leidas[7].derrotas, 1);
        EXPECT_TRUE(consola.lineas.empty());
        EXPECT_FALSE(fs.archivos.contains("/cache/repeticiones.txt.bak"));
    }

    // Nada que usar: la línea lo dice tal cual.
    prueba::SistemaEnMemoria fs;
    prueba::ConsolaEnMemoria consola;
    fs.archivos["/cache/repeticiones.txt"] = "repeticiones de otra cosa\n1 2 3\n";
    fs.archivos["/cache/estadisticas.txt"] = "criaton-estadisticas 1\nbasura\n";
    ArchivoRepeticiones repeticiones(fs, consola);
    repeticiones.abrir("/cache/repeticiones.txt");
    ArchivoEstadisticas estadisticas(fs, consola);
    estadisticas.abrir("/cache/estadisticas.txt");
    EXPECT_EQ(consola.lineas,
              (std::vector<std::string>{
                  "/cache/repeticiones.txt no se entendía: quedó en /cache/repeticiones.txt.bak y "
                  "no había ningún combate que se pudiera ver: se empieza sin repeticiones",
                  "/cache/estadisticas.txt no se entendía: quedó en /cache/estadisticas.txt.bak y "
                  "no había ninguna línea que se pudiera usar: las estadísticas empiezan de "
                  "cero"}));
}

// Un combate con el máximo de elecciones: unos cientos de KB en su línea.
CombateGuardado combateEnorme(std::int64_t fecha, bool guardada) {
    CombateGuardado c;
    c.fecha = fecha;
    c.guardada = guardada;
    c.registro.jugador.especie = 1;
    c.registro.enemigo.especie = 2;
    c.registro.elecciones.assign(kMaxEleccionesGuardadas,
                                 {ClaseEleccion::ataque, 1, 123, false, 1'234'567});
    return c;
}

// El juego nunca escribe un archivo de repeticiones que luego no leería: la marca que llevaría
// las guardadas más allá del límite (menos lo que se deja a las 50 más nuevas) se rechaza con
// una línea, y un archivo que aun así pasaría del límite no se escribe. Todo lo escrito se lee
// de vuelta entero.
TEST_F(Historial, LasGuardadasNoPasanDelLimiteDeLecturaYLoEscritoSeLeeSiempre) {
    const std::string ruta = "/cache/repeticiones.txt";
    const std::size_t porLinea = lineaRepeticion(combateEnorme(0, true)).size() + 1;
    const std::size_t caben = (kTamanoMaximoRepeticiones - kReservaRecientes) / porLinea;
    std::vector<CombateGuardado> lista;
    for (std::size_t i = 0; i < caben - 1; ++i)
        lista.push_back(combateEnorme(static_cast<std::int64_t>(1000 + i), true));
    prueba::SistemaEnMemoria fs;
    prueba::ConsolaEnMemoria consola;
    fs.archivos[ruta] = textoRepeticiones(lista);
    ArchivoRepeticiones archivo(fs, consola);
    archivo.abrir(ruta);
    ASSERT_EQ(archivo.lista().size(), caben - 1);

    // Una más cabe; la siguiente no, y se dice por qué.
    archivo.anadir(combateEnorme(5000, false));
    EXPECT_TRUE(archivo.marcar(0, true));
    archivo.anadir(combateEnorme(5001, false));
    EXPECT_FALSE(archivo.marcar(0, true));
    EXPECT_FALSE(archivo.lista()[0].guardada);
    archivo.guardar();
    ASSERT_EQ(consola.lineas.size(), 1u);
    EXPECT_EQ(consola.lineas[0].rfind("No se guarda esta repetición: las guardadas ya llenan 15 MB "
                                      "de /cache/repeticiones.txt",
                                      0),
              0u)
        << consola.lineas[0];
    ASSERT_LE(fs.archivos[ruta].size(), kTamanoMaximoRepeticiones);
    ArchivoRepeticiones otra(fs, consola);
    otra.abrir(ruta);
    EXPECT_EQ(otra.lista(), archivo.lista());
    EXPECT_EQ(consola.lineas.size(), 1u);

    // Con las 50 más nuevas enormes (puestas a mano), pasaría del límite: no se escribe.
    consola.lineas.clear();
    const std::string antes = fs.archivos[ruta];
    for (std::int64_t i = 0; i < 50; ++i)
        archivo.anadir(combateEnorme(6000 + i, false));
    archivo.guardar();
    EXPECT_EQ(fs.archivos[ruta], antes);
    EXPECT_EQ(consola.lineas, (std::vector<std::string>{
                                  "No se pudieron guardar las repeticiones: pasarían de 16 MB, y "
                                  "un archivo así no se podría volver a leer"}));
}

} // namespace
} // namespace criaton
