// El final de un combate por un solo sitio (`Guardados::cerrarCombate`, al que llega la sesión
// de la pantalla) y la repetición de un registro con su único conductor: en su instante, con
// las esperas largas acortadas como las ve el jugador, y con un registro que crece mientras se
// juega.

#include "controllador/combateAutomatico.h"
#include "controllador/guardados.h"
#include "controllador/preparacion.h"
#include "controllador/repeticion.h"
#include "controllador/sesionCombate.h"
#include "modelo/archivos.h"
#include "modelo/criatones.h"
#include "plataforma/relojVirtual.h"
#include "soporte/sistemaEnMemoria.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace criaton {
namespace {

class NarracionMuda final : public Narracion {
  protected:
    void fijarMensaje(std::string, const char*) override {}
    void redibujar(const char*) override {}
};

struct Jugado {
    ResultadoCombate resultado;
    std::shared_ptr<Criaton> jugador;
};

// Un combate del jugador automático, preparado como en el juego.
Jugado jugar(std::uint64_t semilla, std::size_t ranura) {
    SorteosCombate sorteos(semilla);
    prepararPlantilla(sorteos);
    auto preparado = prepararCombate(sorteos, ranura);
    Jugado j;
    j.jugador = preparado.jugador;
    NarracionMuda narracion;
    RelojVirtual reloj;
    AzarSembrado politica(semilla);
    j.resultado = jugarCombate(std::move(preparado), narracion, reloj, politica);
    return j;
}

// El primero de los combates de la ranura 2 (Fuego) que acaba como se pide.
Jugado jugarHasta(bool victoria) {
    for (std::uint64_t semilla = 1;; ++semilla) {
        auto j = jugar(semilla, 2);
        if (j.resultado.terminado && j.resultado.victoria == victoria) return j;
    }
}

class CierreCombate : public ::testing::Test {
  protected:
    void SetUp() override { niveles.assign(kRanuras, 3); }
    void TearDown() override {
        niveles.clear();
        archivo.clear();
        criatones.clear();
        criatonesElegidos.clear();
    }
};

// --- Cerrar un combate ---------------------------------------------------------------------------

struct Final {
    const char* nombre;
    bool victoria;
    bool repetido; // jugado otra vez desde su registro: no se cierra
    bool sinCarpeta;
    bool discoLleno;
    // Lo que debe quedar.
    std::int64_t nivelFuego; // en la criatura, en `niveles` y en el archivo
    std::vector<std::string> lineas;
};

class FinalesDeCombate : public CierreCombate, public ::testing::WithParamInterface<Final> {};

TEST_P(FinalesDeCombate, UnaSolaLlamadaGuardaTodoLoDelFinal) {
    const Final& f = GetParam();
    const Jugado j = jugarHasta(f.victoria);
    prueba::SistemaEnMemoria fs;
    fs.sinCache = f.sinCarpeta;
    prueba::ConsolaEnMemoria consola;
    Guardados g(fs, consola, [] { return std::int64_t{1'765'000'000}; });
    if (!f.sinCarpeta) {
        g.archivoNiveles().crearArchivo().ejecutarSincrona();
        g.archivoNiveles().leerArchivo().ejecutarSincrona();
    }
    niveles.assign(kRanuras, 3);
    j.jugador->nivel = 3;
    consola.lineas.clear();
    if (f.discoLleno)
        fs.fallo = [](std::string_view op, const std::string&) { return op == "reemplazar"; };

    if (f.repetido) {
        // La pantalla de una repetición: la sesión la juega entera y no cierra nada.
        MontajeCombate m;
        m.preparado = prepararRepeticion(j.resultado.registro);
        m.guardados = &g;
        m.repetido = j.resultado.registro;
        RelojVirtual reloj;
        NarracionMuda narracion;
        SesionCombate sesion(std::move(m), reloj, narracion, "inicio");
        bool acabada = false;
        sesion.alCerrar = [](const FinDeSesion&) { ADD_FAILURE() << "una repetición se cerró"; };
        sesion.alAcabarRepeticion = [&] { acabada = true; };
        sesion.empezar();
        while (!acabada && reloj.pasoSiguiente()) {
        }
        EXPECT_TRUE(acabada);
        EXPECT_EQ(sesion.controller().turno(), j.resultado.turnos);
    } else {
        g.cerrarCombate({j.resultado.registro, j.resultado.victoria, j.resultado.turnos},
                        *j.jugador);
    }

    EXPECT_EQ(j.jugador->nivel, f.nivelFuego);
    EXPECT_EQ(niveles[2], f.nivelFuego);
    EXPECT_EQ(consola.lineas, f.lineas);
    const auto enDisco = [&](const char* nombre) -> std::optional<std::string> {
        const auto it = fs.archivos.find(std::string("/cache/") + nombre);
        if (it == fs.archivos.end()) return std::nullopt;
        return it->second;
    };
    const bool guardado = !f.repetido && !f.sinCarpeta && !f.discoLleno;
    // Niveles: el nivel ganado en la línea de Fuego.
    if (!f.sinCarpeta) {
        ASSERT_TRUE(enDisco("niveles.txt"));
        EXPECT_EQ(enDisco("niveles.txt")->find("4") != std::string::npos, guardado && f.victoria);
    }
    // Repetición y estadísticas: en el archivo sólo si se guardó; en memoria si se cerró.
    ASSERT_EQ(g.ultimo().has_value(), !f.repetido);
    const auto& repeticiones = g.repeticiones().lista();
    EXPECT_EQ(repeticiones.size(), f.repetido ? 0u : 1u);
    if (!f.repetido) {
        EXPECT_EQ(*g.ultimo(), repeticiones.front());
        EXPECT_EQ(g.ultimo()->victoria, f.victoria);
        EXPECT_EQ(g.ultimo()->turnos, j.resultado.turnos);
        EXPECT_EQ(g.ultimo()->fecha, 1'765'000'000);
        EXPECT_EQ(g.ultimo()->registro, registroParaGuardar(j.resultado.registro));
    }
    const auto& ficha = g.estadisticas().datos()[2];
    EXPECT_EQ(ficha.combates, f.repetido ? 0 : 1);
    EXPECT_EQ(ficha.victorias, !f.repetido && f.victoria ? 1 : 0);
    EXPECT_EQ(ficha.nivelMaximo, f.repetido ? 1 : f.nivelFuego);
    if (guardado) {
        std::vector<CombateGuardado> leidas;
        ASSERT_TRUE(enDisco("repeticiones.txt"));
        ASSERT_TRUE(interpretarRepeticiones(*enDisco("repeticiones.txt"), leidas));
        EXPECT_EQ(leidas, repeticiones);
        ASSERT_TRUE(enDisco("estadisticas.txt"));
        EXPECT_EQ(*enDisco("estadisticas.txt"), textoEstadisticas(g.estadisticas().datos()));
    } else if (!f.repetido && !f.sinCarpeta) {
        // Disco lleno: los archivos siguen como se crearon.
        EXPECT_EQ(*enDisco("repeticiones.txt"), "criaton-repeticiones 1\n");
        EXPECT_EQ(*enDisco("estadisticas.txt"), textoEstadisticas({}));
    }
    if (f.sinCarpeta) {
        EXPECT_TRUE(fs.archivos.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    CierreCombate, FinalesDeCombate,
    ::testing::Values(
        Final{"victoria", true, false, false, false, 4, {}},
        Final{"derrota", false, false, false, false, 3, {}},
        Final{"repeticion", true, true, false, false, 3, {}},
        // Sin carpeta de caché todo queda en memoria; el nivel lo dice, como siempre.
        Final{"sinCarpeta",
              true,
              false,
              true,
              false,
              4,
              {"No se pudo guardar el nivel: no hay carpeta donde guardar los niveles"}},
        // Cada archivo dice su fallo en una línea, en el orden en que se guardan.
        Final{"discoLleno",
              true,
              false,
              false,
              true,
              4,
              {"No se pudieron guardar las repeticiones: disco lleno",
               "No se pudieron guardar las estadísticas: disco lleno",
               "No se pudo guardar el nivel: disco lleno"}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(CierreCombate, DosGuardadosEnDosCarpetasNoSeMezclan) {
    const Jugado ganado = jugarHasta(true);
    const Jugado perdido = jugarHasta(false);
    prueba::SistemaEnMemoria fs;
    prueba::ConsolaEnMemoria consola;
    fs.cache = "/una";
    Guardados una(fs, consola);
    una.archivoNiveles().crearArchivo().ejecutarSincrona();
    fs.cache = "/otra";
    Guardados otra(fs, consola);
    otra.archivoNiveles().crearArchivo().ejecutarSincrona();
    EXPECT_EQ(una.archivoNiveles().ruta(), "/una/niveles.txt");
    EXPECT_EQ(otra.archivoNiveles().ruta(), "/otra/niveles.txt");

    una.cerrarCombate({ganado.resultado.registro, true, ganado.resultado.turnos}, *ganado.jugador);
    otra.cerrarCombate({perdido.resultado.registro, false, perdido.resultado.turnos},
                       *perdido.jugador);
    otra.cerrarCombate({perdido.resultado.registro, false, perdido.resultado.turnos},
                       *perdido.jugador);

    EXPECT_EQ(una.repeticiones().lista().size(), 1u);
    EXPECT_EQ(otra.repeticiones().lista().size(), 2u);
    EXPECT_TRUE(una.ultimo()->victoria);
    EXPECT_FALSE(otra.ultimo()->victoria);
    EXPECT_EQ(una.estadisticas().datos()[2].victorias, 1);
    EXPECT_EQ(otra.estadisticas().datos()[2].derrotas, 2);
    // Cada una en su carpeta, leída de nuevo como en otro arranque.
    for (const auto& [carpeta, combates] : {std::pair{"/una", 1u}, std::pair{"/otra", 2u}}) {
        std::vector<CombateGuardado> leidas;
        ASSERT_TRUE(interpretarRepeticiones(
            fs.archivos.at(std::string(carpeta) + "/repeticiones.txt"), leidas));
        EXPECT_EQ(leidas.size(), combates) << carpeta;
    }
    // La victoria sólo en la primera; la segunda no ganó y su archivo sigue como se creó.
    EXPECT_EQ(fs.archivos.at("/una/niveles.txt"), textoNiveles(niveles));
    EXPECT_EQ(niveles[2], 4);
    std::string creado;
    for (std::size_t i = 0; i < kRanuras; ++i)
        creado += "1 \n";
    EXPECT_EQ(fs.archivos.at("/otra/niveles.txt"), creado);
    EXPECT_EQ(consola.lineas.size(), 2u); // sólo las dos ubicaciones
}

// --- Repetir un registro -------------------------------------------------------------------------

// Instante del primer mensaje que sale después de `desde`.
std::int64_t primeroDespues(const NarracionRegistrada& n, std::int64_t desde) {
    for (const auto& e : n.entradas)
        if (e.t > desde && e.operacion != "mostrarSiguienteTurno") return e.t;
    return -1;
}

struct Repetido {
    ResultadoCombate resultado;
    NarracionRegistrada narracion;
    std::int64_t fin = 0;
};

// Juega `registro` otra vez con el conductor de la pantalla, en el reloj virtual. `alPaso`
// corre antes de cada paso del reloj (para dar elecciones a un registro abierto).
void repetir(const RegistroCombate& registro, Repeticion::Ritmo ritmo, Repetido& r,
             Repeticion::Registro estado = Repeticion::Registro::acabado,
             const std::function<void(Repeticion&, RelojVirtual&)>& alPaso = {}) {
    RelojVirtual reloj;
    NarracionRegistrada narracion(&reloj);
    FinSinPantalla fin;
    auto p = prepararRepeticion(registro);
    RegistroCombate cabecera = registro;
    if (estado == Repeticion::Registro::abierto) cabecera.elecciones.clear();
    CombateController c(p, false, narracion, reloj);
    Repeticion repeticion(cabecera, c, p.objetos, p.mochila, fin, estado);
    c.lanzar(c.iniciarCombate());
    repeticion.arrancar(reloj, ritmo);
    for (int paso = 0; paso < 100'000 && !fin.puesta; ++paso) {
        if (alPaso) alPaso(repeticion, reloj);
        if (!reloj.pasoSiguiente() && !alPaso) break;
    }
    repeticion.entregar();
    r.resultado.terminado = fin.puesta;
    r.resultado.victoria = fin.victoria;
    r.resultado.turnos = c.turno();
    r.resultado.registro = c.registro;
    r.narracion.entradas = narracion.entradas;
    r.fin = reloj.ahoraMs();
}

// El jugador se pensó 7 s la primera elección (la presentación acaba a los 4 s): en su
// instante sin pantalla; en pantalla, 2 s después de su turno libre, a los 4 s de presentarse
// el rival. Las siguientes, elegidas en cuanto acabó su turno, llegan exactas.
TEST_F(CierreCombate, LaPrimeraEleccionPensadaDeMasLlegaCuatroSegundosTrasElRival) {
    const Jugado j = jugarHasta(true);
    RegistroCombate registro = j.resultado.registro;
    ASSERT_GE(registro.elecciones.size(), 2u);
    ASSERT_EQ(registro.elecciones[0].instanteMs, 2 * CombateController::kPausaMs);
    for (auto& e : registro.elecciones)
        e.instanteMs += 7000;

    Repetido exacto, acortado;
    repetir(registro, Repeticion::Ritmo::exacto, exacto);
    repetir(registro, Repeticion::Ritmo::acortado, acortado);
    for (const Repetido* r : {&exacto, &acortado}) {
        EXPECT_TRUE(r->resultado.terminado);
        EXPECT_EQ(r->resultado.victoria, j.resultado.victoria);
        EXPECT_EQ(r->resultado.turnos, j.resultado.turnos);
    }
    // Sin pantalla el registro sale igual, instante a instante.
    EXPECT_EQ(registroParaGuardar(exacto.resultado.registro), registroParaGuardar(registro));
    // El rival se presenta a los 2 s; su turno, libre a los 4 s.
    ASSERT_GE(acortado.narracion.entradas.size(), 3u);
    EXPECT_EQ(acortado.narracion.entradas[1].t, CombateController::kPausaMs);
    EXPECT_EQ(primeroDespues(exacto.narracion, 4000), 11'000);
    EXPECT_EQ(primeroDespues(acortado.narracion, 4000),
              CombateController::kPausaMs + 4000); // 2 s de pausa y 2 s pensando
    // Lo demás, igual que sin pantalla pero 5 s antes.
    ASSERT_EQ(exacto.narracion.entradas.size(), acortado.narracion.entradas.size());
    for (std::size_t i = 3; i < exacto.narracion.entradas.size(); ++i) {
        EXPECT_EQ(acortado.narracion.entradas[i].texto, exacto.narracion.entradas[i].texto);
        EXPECT_EQ(acortado.narracion.entradas[i].t, exacto.narracion.entradas[i].t - 5000) << i;
    }
    EXPECT_EQ(acortado.fin, exacto.fin - 5000);
}

// Un combate en red: el registro empieza vacío y cada elección llega poco antes de su
// instante. Sin ella el combate espera en su turno libre; con ellas acaba igual que el
// original, y no acaba la repetición hasta que se dice que no vendrán más.
TEST_F(CierreCombate, UnRegistroQueCreceSeJuegaIgualQueElEntero) {
    const Jugado j = jugarHasta(false);
    const RegistroCombate& registro = j.resultado.registro;
    std::size_t dadas = 0;
    std::int64_t esperandoHasta = -1;
    Repetido r;
    repetir(registro, Repeticion::Ritmo::exacto, r, Repeticion::Registro::abierto,
            [&](Repeticion& rep, RelojVirtual& reloj) {
                // La primera llega tarde: 3 s después de su instante.
                while (dadas < registro.elecciones.size() &&
                       reloj.ahoraMs() + (dadas == 0 ? -3000 : 500) >=
                           registro.elecciones[dadas].instanteMs)
                    rep.anadir(registro.elecciones[dadas++]);
                if (dadas == registro.elecciones.size() && rep.abierta()) rep.terminar();
                if (!reloj.proximoAviso() && dadas < registro.elecciones.size()) {
                    // Nada más que hacer en el combate: el reloj avanza solo hasta la siguiente.
                    if (dadas == 0 && esperandoHasta < 0) esperandoHasta = reloj.ahoraMs();
                    reloj.avanzar(100);
                }
            });
    EXPECT_TRUE(r.resultado.terminado);
    EXPECT_EQ(r.resultado.victoria, j.resultado.victoria);
    EXPECT_EQ(r.resultado.turnos, j.resultado.turnos);
    // Esperó a la primera con el turno libre, sin avisos propios (no sondea).
    EXPECT_EQ(esperandoHasta, 2 * CombateController::kPausaMs);
    // Llegada 3 s tarde, entró en cuanto llegó; el resto del combate, 3 s después.
    EXPECT_EQ(primeroDespues(r.narracion, 4000), registro.elecciones[0].instanteMs + 3000);
}

} // namespace
} // namespace criaton
