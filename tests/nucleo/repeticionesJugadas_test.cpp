// Todo combate recién jugado se repite igual desde el archivo de repeticiones: grabado por el
// controlador, anotado como al acabar (`ArchivoRepeticiones::anadir`), escrito en
// repeticiones.txt, leído otra vez y jugado de nuevo sobre el reloj virtual, da los mismos
// mensajes en los mismos instantes y el mismo final. Con jugadores de toda clase: el automático
// del juego, uno que elige a destiempo (en la presentación y a mitad de un turno), uno que
// elige en el mismo milisegundo en que acaba el turno y uno que piensa mucho.

#include "controllador/combate.h"
#include "controllador/combateAutomatico.h"
#include "controllador/preparacion.h"
#include "controllador/repeticion.h"
#include "controllador/repeticionesGuardadas.h"
#include "modelo/archivos.h"
#include "modelo/criatones.h"
#include "plataforma/relojVirtual.h"
#include "soporte/sistemaEnMemoria.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

namespace criaton {
namespace {

// Cada mensaje y cada redibujado con su instante.
class ConInstantes final : public Narracion {
  public:
    explicit ConInstantes(const Reloj& reloj) : reloj_(reloj) {}
    std::vector<std::string> lineas;

  protected:
    void fijarMensaje(std::string texto, const char* operacion) override {
        lineas.push_back(std::to_string(reloj_.ahoraMs()) + " " + operacion + " " + texto);
    }
    void redibujar(const char* operacion) override {
        lineas.push_back(std::to_string(reloj_.ahoraMs()) + " " + operacion);
    }

  private:
    const Reloj& reloj_;
};

enum class Jugador {
    automatico,   // el de criaton-sim: elige en cuanto el turno queda libre
    primero,      // el mismo, siempre el primer ataque
    aDestiempo,   // tras esperas cortas o largas, esté el turno libre o no
    alFinDeTurno, // un objeto en el milisegundo en que acaba el turno, antes de su último aviso
    pensativo,    // sólo con el turno libre, tras pensar hasta dos minutos
};
constexpr std::array kJugadores = {Jugador::automatico, Jugador::primero, Jugador::aDestiempo,
                                   Jugador::alFinDeTurno, Jugador::pensativo};

struct Grabado {
    RegistroCombate registro;
    std::vector<std::string> lineas;
    bool terminado = false;
    bool victoria = false;
    std::int64_t turnos = 0;
};

// Instantes en que acaba cada turno (cuando el controlador apaga `ocupado`), de una partida
// del mismo combate en la que nadie elige a mitad de turno.
using FinesDeTurno = std::set<std::int64_t>;

void elegirAlAzar(CombateController& c, CombatePreparado& p, NavegacionCombate& pila,
                  FuenteAzar& dedo, bool objetoSiempre = false) {
    if (!p.mochila.empty() && (objetoSiempre || dedo.entero(4) == 0))
        c.elegirObjeto(p.mochila,
                       *p.mochila[static_cast<std::size_t>(
                           dedo.entero(static_cast<std::int64_t>(p.mochila.size())))],
                       pila);
    else
        c.elegirAtaque(static_cast<std::size_t>(dedo.entero(4)), pila);
}

// El combate de la selección con `semilla`, la criatura `ranura` y los niveles de ahora.
Grabado grabar(std::uint64_t semilla, std::size_t ranura, Jugador jugador,
               FinesDeTurno* fines = nullptr, const FinesDeTurno* finesConocidos = nullptr) {
    SorteosCombate sorteos(semilla);
    prepararPlantilla(sorteos);
    auto p = prepararCombate(sorteos, ranura);
    RelojVirtual reloj;
    ConInstantes narracion(reloj);
    Grabado g;
    if (jugador == Jugador::automatico || jugador == Jugador::primero) {
        AzarSembrado politica(semilla);
        OpcionesCombate opciones;
        opciones.politica = jugador == Jugador::primero ? Politica::primero : Politica::azar;
        const auto r = jugarCombate(std::move(p), narracion, reloj, politica, opciones);
        g = {r.registro, std::move(narracion.lineas), r.terminado, r.victoria, r.turnos};
        return g;
    }
    AzarSembrado dedo(mezclarSemilla(semilla, 77));
    // Los objetos del fin de turno salen de otro generador y, con ellos, el jugador sólo
    // ataca: la partida que da los fines de turno y la que elige en ellos son la misma.
    AzarSembrado objeto(mezclarSemilla(semilla, 78));
    FinSinPantalla pila;
    {
        CombateController c(p, false, narracion, reloj);
        c.lanzar(c.iniciarCombate());
        for (int i = 0; i < 100'000 && !pila.puesta; ++i) {
            if (jugador == Jugador::aDestiempo) {
                reloj.avanzar(dedo.entero(3) == 0 ? dedo.entero(400) : dedo.entero(16'000));
            } else if (jugador == Jugador::pensativo) {
                while (!pila.puesta && (c.ocupado || reloj.ahoraMs() < 4000))
                    if (!reloj.pasoSiguiente()) break;
                reloj.avanzar(dedo.entero(2) == 0 ? dedo.entero(3000) : dedo.entero(120'000));
            } else {
                // Aviso a aviso; al quedar libre elige enseguida, y en el milisegundo en que
                // acaba un turno, con su último aviso aún pendiente, saca un objeto.
                const bool alFin = finesConocidos && c.ocupado && !c.finalizado() &&
                                   finesConocidos->count(reloj.ahoraMs()) &&
                                   reloj.proximoAviso() == reloj.ahoraMs();
                if (alFin && !p.mochila.empty()) {
                    elegirAlAzar(c, p, pila, objeto, true);
                    continue;
                }
                const bool libre = !c.ocupado && reloj.ahoraMs() >= 4000;
                if (!libre) {
                    if (!reloj.pasoSiguiente()) break;
                    if (fines && !c.ocupado) fines->insert(reloj.ahoraMs());
                    continue;
                }
            }
            if (pila.puesta) break;
            if (jugador == Jugador::alFinDeTurno)
                c.elegirAtaque(static_cast<std::size_t>(dedo.entero(4)), pila);
            else
                elegirAlAzar(c, p, pila, dedo);
        }
        reloj.agotar();
        g.registro = c.registro;
        g.turnos = c.turno();
    }
    g.lineas = std::move(narracion.lineas);
    g.terminado = pila.puesta;
    g.victoria = pila.victoria;
    return g;
}

Grabado grabarAlFinDeTurno(std::uint64_t semilla, std::size_t ranura) {
    FinesDeTurno fines;
    grabar(semilla, ranura, Jugador::alFinDeTurno, &fines);
    return grabar(semilla, ranura, Jugador::alFinDeTurno, nullptr, &fines);
}

class RepeticionesJugadas : public ::testing::Test {
  protected:
    std::vector<std::int64_t> nivelesAntes = niveles;
    void SetUp() override { niveles.assign(kRanuras, 1); }
    void TearDown() override {
        niveles = nivelesAntes;
        criatones.clear();
        criatonesElegidos.clear();
    }

    // Como al acabar un combate en el juego: anotado en las repeticiones y guardado; después
    // leído del archivo por otro, como al abrir el juego otra vez.
    CombateGuardado guardarYLeer(const Grabado& g, bool* valida) {
        fs.archivos.clear();
        fs.escritos.clear();
        CombateGuardado c;
        c.registro = g.registro;
        c.victoria = g.victoria;
        c.turnos = g.turnos;
        c.fecha = 1'765'000'000;
        {
            ArchivoRepeticiones archivo(fs, consola);
            archivo.abrir(kRuta);
            archivo.anadir(c);
            archivo.guardar();
        }
        ArchivoRepeticiones leido(fs, consola);
        leido.abrir(kRuta);
        EXPECT_FALSE(leido.lista().empty());
        if (leido.lista().empty()) return {};
        *valida = leido.valida(0);
        return leido.lista().front();
    }

    // Jugado otra vez desde lo leído: mismos mensajes en los mismos instantes, mismo final.
    void compararRepeticion(const Grabado& g) {
        ASSERT_TRUE(g.terminado);
        bool valida = false;
        const CombateGuardado leido = guardarYLeer(g, &valida);
        EXPECT_TRUE(valida) << lineaRepeticion(leido);
        auto p = prepararRepeticion(leido.registro);
        RelojVirtual reloj;
        ConInstantes narracion(reloj);
        const auto r = reproducirCombate(leido.registro, p, narracion, reloj);
        EXPECT_EQ(narracion.lineas, g.lineas);
        EXPECT_TRUE(r.terminado);
        EXPECT_EQ(r.victoria, g.victoria);
        EXPECT_EQ(r.turnos, g.turnos);
        EXPECT_EQ(registroParaGuardar(r.registro), leido.registro);
    }

    static constexpr const char* kRuta = "/cache/repeticiones.txt";
    prueba::SistemaEnMemoria fs;
    prueba::ConsolaEnMemoria consola;
};

// El de la lista larga de la pantalla de repeticiones: Umbrajo con la semilla 11 y el jugador
// automático, con los niveles de un archivo nuevo.
TEST_F(RepeticionesJugadas, UmbrajoConLaSemilla11SeRepiteIgual) {
    const Grabado g = grabar(11, 11, Jugador::automatico);
    EXPECT_EQ(criatonesElegidos.front()->nombre, "Umbrajo");
    compararRepeticion(g);
}

// Un objeto elegido en el milisegundo en que acaba su turno, antes del aviso que lo acaba: el
// combate lo ignora, y la repetición, que entrega las elecciones cuando ya pasó todo lo de su
// instante, lo encuentra con el turno acabado. Antes no quedaba en el registro repetido y el
// combate salía como «No se repite igual».
TEST_F(RepeticionesJugadas, UnObjetoElegidoAlAcabarSuTurnoNoLaRompe) {
    const Grabado g = grabarAlFinDeTurno(23, 0);
    // El registro tiene el caso: una ignorada y una aceptada en el mismo turno e instante.
    bool hayCaso = false;
    const auto& es = g.registro.elecciones;
    for (std::size_t i = 1; i < es.size(); ++i)
        hayCaso |= es[i - 1].ignorada && es[i - 1].clase == ClaseEleccion::objeto &&
                   !es[i].ignorada && es[i].turno == es[i - 1].turno &&
                   es[i].instanteMs == es[i - 1].instanteMs;
    ASSERT_TRUE(hayCaso) << lineaRepeticion({g.registro, g.victoria, g.turnos, 0, false});
    compararRepeticion(g);
}

// Dos mil combates: semillas, criaturas, niveles y jugadores variados, cada uno por el camino
// del juego hasta el archivo y de vuelta.
TEST_F(RepeticionesJugadas, DosMilCombatesDeTodaClaseSeRepitenIgualDesdeElArchivo) {
    int ignoradas = 0, objetosIgnoradosAlFin = 0, objetos = 0, esperasLargas = 0;
    for (std::uint64_t i = 0; i < 2000; ++i) {
        const Jugador jugador = kJugadores[i % kJugadores.size()];
        SCOPED_TRACE("combate " + std::to_string(i) + ", jugador " +
                     std::to_string(static_cast<int>(jugador)));
        AzarSembrado dedo(mezclarSemilla(2027, i));
        for (auto& n : niveles)
            n = i % 2 ? 1 : 1 + dedo.entero(30);
        const auto semilla = mezclarSemilla(4321, i);
        const auto ranura = static_cast<std::size_t>(dedo.entero(18));
        const Grabado g = jugador == Jugador::alFinDeTurno ? grabarAlFinDeTurno(semilla, ranura)
                                                           : grabar(semilla, ranura, jugador);
        compararRepeticion(g);
        if (HasFailure()) break; // el primero que falla basta

        const auto& es = g.registro.elecciones;
        for (std::size_t k = 0; k < es.size(); ++k) {
            ignoradas += es[k].ignorada;
            objetos += !es[k].ignorada && es[k].clase == ClaseEleccion::objeto;
            if (k > 0 && !es[k].ignorada) {
                esperasLargas += es[k].instanteMs - es[k - 1].instanteMs > 60'000;
                objetosIgnoradosAlFin += es[k - 1].ignorada &&
                                         es[k - 1].clase == ClaseEleccion::objeto &&
                                         es[k - 1].instanteMs == es[k].instanteMs;
            }
        }
    }
    // Los combates pasan por los casos que la repetición debe respetar.
    EXPECT_GT(ignoradas, 1000);
    EXPECT_GT(objetosIgnoradosAlFin, 20);
    EXPECT_GT(objetos, 300);
    EXPECT_GT(esperasLargas, 100);
}

} // namespace
} // namespace criaton
