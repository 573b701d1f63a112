// Preparación y registro de un combate: de una semilla sale siempre el mismo combate, el
// controlador anota cada elección (también las que ignora) y con el registro el combate se
// juega otra vez hasta el mismo final, mensaje a mensaje.

#include "controllador/combate.h"
#include "controllador/preparacion.h"
#include "controllador/repeticion.h"
#include "modelo/archivos.h"
#include "modelo/criatones.h"
#include "modelo/estado.h"
#include "modelo/pociones.h"
#include "plataforma/relojVirtual.h"
#include "soporte/azarGuionado.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace criaton {
namespace {

// Transcripción: cada operación de narración con su instante, su texto y cómo están las dos
// criaturas en ese momento (vida, velocidad, estado).
class Transcripcion final : public Narracion {
  public:
    Transcripcion(const Reloj& reloj, const CombatePreparado& p)
        : reloj_(reloj), jugador_(p.jugador), enemigo_(p.enemigo) {}
    std::vector<std::string> lineas;

  protected:
    void fijarMensaje(std::string texto, const char* operacion) override {
        anotar(operacion, texto);
    }
    void redibujar(const char* operacion) override { anotar(operacion, ""); }

  private:
    static std::string estado(const Criaton& c) {
        return std::to_string(c.vida) + "/" + std::to_string(c.velocidad) + "/" +
               palabraEstado(estadoDe(c), "-");
    }
    void anotar(const char* operacion, const std::string& texto) {
        lineas.push_back(std::to_string(reloj_.ahoraMs()) + " " + operacion + " «" + texto + "» " +
                         estado(*jugador_) + " " + estado(*enemigo_));
    }
    const Reloj& reloj_;
    std::shared_ptr<Criaton> jugador_, enemigo_;
};

// Deja los niveles, la plantilla y la fábrica de generadores como estaban.
class Registro : public ::testing::Test {
  protected:
    std::vector<std::int64_t> nivelesAntes = niveles;
    void TearDown() override {
        fijarFabricaAzar(nullptr);
        niveles = nivelesAntes;
        criatones.clear();
        criatonesElegidos.clear();
    }
};

// --- Preparación ---------------------------------------------------------------------------------

TEST_F(Registro, LaMismaSemillaDaElMismoCombateYElRegistroLoDescribe) {
    niveles = {3, 1, 7, 2, 1, 1, 1, 1, 1, 5, 1, 1, 1, 1, 1, 1, 1, 1};
    auto preparar = [](std::uint64_t semilla) {
        SorteosCombate sorteos(semilla);
        prepararPlantilla(sorteos);
        return prepararCombate(sorteos, 2);
    };
    const auto a = preparar(41);
    const CriaturaRegistrada jugador = a.registro.jugador, enemigo = a.registro.enemigo;
    const auto b = preparar(41);
    EXPECT_EQ(b.registro, a.registro);
    EXPECT_EQ(criatonesElegidos, (std::vector<std::shared_ptr<Criaton>>{b.jugador, b.enemigo}));
    EXPECT_NE(preparar(42).registro, a.registro);

    // El registro dice lo que hay: especie, nivel, vida, velocidad, mochila y semilla.
    EXPECT_EQ(a.registro.semilla, 41u);
    EXPECT_EQ(jugador, registrarCriatura(*a.jugador));
    EXPECT_EQ(enemigo, registrarCriatura(*a.enemigo));
    EXPECT_EQ(jugador.especie, 2);
    EXPECT_EQ(jugador.nivel, 7);
    EXPECT_NE(enemigo.especie, 2);
    EXPECT_GE(enemigo.nivel, 5);
    EXPECT_LE(enemigo.nivel, 10);
    ASSERT_EQ(a.registro.mochila.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(a.mochila[i], a.objetos[static_cast<std::size_t>(a.registro.mochila[i])].get());
    EXPECT_TRUE(a.registro.elecciones.empty());

    // Y la repetición lo vuelve a montar igual, sin sortear nada.
    const auto r = prepararRepeticion(a.registro);
    EXPECT_EQ(registrarCriatura(*r.jugador), jugador);
    EXPECT_EQ(registrarCriatura(*r.enemigo), enemigo);
    EXPECT_EQ(r.jugador->nombre, a.jugador->nombre);
    EXPECT_EQ(r.enemigo->ataques, a.enemigo->ataques);
    EXPECT_EQ(r.mochila.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(r.mochila[i]->nombre, a.mochila[i]->nombre);
    EXPECT_EQ(static_cast<Pocion&>(*r.objetos[0]).vidaMaxima, a.jugador->vida);
}

// Los sorteos de la selección y de la pantalla de combate siguen el orden de siempre, cada
// clase en su flujo: la plantilla (dos por especie) y después el nivel del rival en el de
// criaturas; la ranura del rival en el suyo; tres objetos en el de la mochila.
TEST_F(Registro, CadaSorteoSaleDeSuFlujoEnElOrdenDeLasPantallas) {
    niveles.assign(kRanuras, 4);
    std::vector<std::uint64_t> pedidos; // flujos, en el orden en que se piden
    fijarFabricaAzar([&](std::uint64_t semilla, std::uint64_t flujo) {
        auto g = std::make_unique<prueba::AzarGuionado>();
        switch (static_cast<Flujo>(flujo)) {
        case Flujo::criaturas:
            for (int i = 0; i < 18; ++i)
                g->enteros({i % 11}).reales({0.5});
            g->enteros({5, 2}).reales({0.0}); // rival: d = 5, k = 2
            break;
        case Flujo::seleccion:
            g->enteros({3, 3, 9});
            break;
        case Flujo::mochila:
            g->enteros({5, 0, 5});
            break;
        default:
            break;
        }
        EXPECT_EQ(semilla, 77u);
        pedidos.push_back(flujo);
        return g;
    });
    SorteosCombate sorteos(77);
    prepararPlantilla(sorteos);
    const auto p = prepararCombate(sorteos, 3);
    EXPECT_EQ(p.jugador, criatones[3]);
    EXPECT_EQ(p.enemigo, criatones[9]);
    EXPECT_EQ(p.enemigo->nivel, 7);
    EXPECT_DOUBLE_EQ(p.enemigo->vida, 192);
    EXPECT_DOUBLE_EQ(p.jugador->vida, 120 + 40 + 3);
    EXPECT_EQ(p.registro.mochila, (std::vector<std::int64_t>{5, 0, 5}));
    auto n = [](Flujo f) { return static_cast<std::uint64_t>(f); };
    EXPECT_EQ(pedidos, (std::vector<std::uint64_t>{n(Flujo::criaturas), n(Flujo::seleccion),
                                                   n(Flujo::mochila), n(Flujo::combate)}));
}

TEST_F(Registro, UnaSemillaSirveParaUnSoloCombate) {
    niveles.assign(kRanuras, 1);
    SorteosCombate sorteos(5);
    prepararPlantilla(sorteos);
    const auto primero = prepararCombate(sorteos, 0);
    const auto segundo = prepararCombate(sorteos, 0);
    EXPECT_EQ(primero.registro.semilla, 5u);
    EXPECT_NE(segundo.registro.semilla, 5u);
}

// --- El controlador anota cada elección --------------------------------------------------------

TEST_F(Registro, ElControladorAnotaCadaEleccionConSuTurnoSuInstanteYSiSeIgnoro) {
    niveles.assign(kRanuras, 1);
    SorteosCombate sorteos(9);
    prepararPlantilla(sorteos);
    auto p = prepararCombate(sorteos, 1, std::size_t{4}); // Agua contra Normal
    p.enemigo->vida = p.jugador->vida = 10'000;           // nadie cae
    p.mochila = {p.objetos[0].get(), p.objetos[5].get(), p.objetos[0].get()};
    RelojVirtual reloj;
    reloj.avanzar(123'000); // el registro cuenta desde que se crea el controlador
    Transcripcion narracion(reloj, p);
    FinSinPantalla pila;
    CombateController c(p, false, narracion, reloj);
    c.lanzar(c.iniciarCombate());

    reloj.avanzar(1000);
    c.elegirAtaque(2, pila); // en la presentación: empieza el turno 1
    reloj.avanzar(500);
    const double vida = p.jugador->vida;
    c.elegirObjeto(p.mochila, *p.objetos[0], pila); // con el turno en marcha: se pierde
    EXPECT_EQ(p.mochila, (std::vector<Item*>{p.objetos[5].get(), p.objetos[0].get()}));
    EXPECT_EQ(p.jugador->vida, vida);
    c.elegirAtaque(0, pila);
    while (c.ocupado)
        reloj.pasoSiguiente();
    const auto libre = reloj.ahoraMs() - 123'000;
    reloj.avanzar(700);
    c.elegirObjeto(p.mochila, *p.objetos[5], pila); // libre: turno 2

    using C = ClaseEleccion;
    const std::vector<EleccionRegistrada> esperadas = {
        {C::ataque, 2, 0, false, 1000},
        {C::objeto, 0, 1, true, 1500},
        {C::ataque, 0, 1, true, 1500},
        {C::objeto, 5, 1, false, libre + 700},
    };
    EXPECT_EQ(c.registro.elecciones, esperadas);
    EXPECT_EQ(c.turno(), 2);
    EXPECT_EQ(c.registro.semilla, 9u);
    EXPECT_EQ(c.registro.jugador.especie, 1);
    EXPECT_EQ(c.registro.enemigo.especie, 4);
}

// --- Mil combates al azar, grabados y repetidos --------------------------------------------------

struct Grabado {
    RegistroCombate registro;
    std::vector<std::string> transcripcion;
    bool terminado = false;
    bool victoria = false;
};

// Un combate de la selección (semilla, niveles y elegida al azar) jugado por alguien que elige
// a destiempo: a veces enseguida (en la presentación o a mitad de un turno, donde se ignora, y
// un objeto se pierde), a veces tras esperar. Cada elección es un ataque o un objeto.
Grabado grabarAlAzar(std::uint64_t semilla) {
    AzarSembrado dedo(mezclarSemilla(semilla, 1000));
    niveles.resize(kRanuras);
    for (auto& n : niveles)
        n = 1 + dedo.entero(25);
    SorteosCombate sorteos(semilla);
    prepararPlantilla(sorteos);
    auto p = prepararCombate(sorteos, static_cast<std::size_t>(dedo.entero(18)));
    RelojVirtual reloj;
    Transcripcion narracion(reloj, p);
    FinSinPantalla pila;
    Grabado g;
    {
        CombateController c(p, false, narracion, reloj);
        c.lanzar(c.iniciarCombate());
        for (int i = 0; i < 600 && !pila.puesta; ++i) {
            reloj.avanzar(dedo.entero(3) == 0 ? dedo.entero(400) : dedo.entero(16'000));
            if (pila.puesta) break;
            if (!p.mochila.empty() && dedo.entero(4) == 0)
                c.elegirObjeto(p.mochila,
                               *p.mochila[static_cast<std::size_t>(
                                   dedo.entero(static_cast<std::int64_t>(p.mochila.size())))],
                               pila);
            else
                c.elegirAtaque(static_cast<std::size_t>(dedo.entero(4)), pila);
        }
        reloj.agotar();
        g.registro = c.registro;
    }
    g.transcripcion = std::move(narracion.lineas);
    g.terminado = pila.puesta;
    g.victoria = pila.victoria;
    return g;
}

TEST_F(Registro, MilCombatesAlAzarSeJueganOtraVezHastaElMismoFinalMensajeAMensaje) {
    int terminados = 0, enPresentacion = 0, ignoradas = 0, objetosPerdidos = 0, objetos = 0;
    for (std::uint64_t i = 0; i < 1000; ++i) {
        SCOPED_TRACE("combate " + std::to_string(i));
        const Grabado original = grabarAlAzar(mezclarSemilla(2026, i));

        auto p = prepararRepeticion(original.registro);
        RelojVirtual reloj;
        Transcripcion narracion(reloj, p);
        const auto r = reproducirCombate(original.registro, p, narracion, reloj);

        ASSERT_EQ(narracion.lineas, original.transcripcion);
        ASSERT_EQ(r.registro, original.registro);
        ASSERT_EQ(r.terminado, original.terminado);
        ASSERT_EQ(r.victoria, original.victoria);

        terminados += original.terminado;
        for (const auto& e : original.registro.elecciones) {
            enPresentacion += e.turno == 0 && !e.ignorada;
            ignoradas += e.ignorada;
            objetosPerdidos += e.ignorada && e.clase == ClaseEleccion::objeto;
            objetos += !e.ignorada && e.clase == ClaseEleccion::objeto;
        }
    }
    // Los combates grabados pasan por todos los casos que la repetición debe respetar.
    EXPECT_EQ(terminados, 1000);
    EXPECT_GT(enPresentacion, 100);
    EXPECT_GT(ignoradas, 1000);
    EXPECT_GT(objetosPerdidos, 100);
    EXPECT_GT(objetos, 100);
}

// Una elección ignorada cuyo turno acabó antes de su instante (jugado con el reloj de verdad,
// los avisos llegan algo tarde): la repetición no la convierte en un turno, sólo saca su objeto
// de la mochila, y la deja en el registro como llegó.
TEST_F(Registro, UnaIgnoradaQueLlegaConSuTurnoYaAcabadoNoEmpiezaOtro) {
    niveles.assign(kRanuras, 1);
    SorteosCombate sorteos(3);
    prepararPlantilla(sorteos);
    auto original = prepararCombate(sorteos, 1, std::size_t{4});
    RegistroCombate registro = original.registro;
    registro.jugador.vida = registro.enemigo.vida = 10'000;
    registro.mochila = {0, 1, 2};
    using C = ClaseEleccion;
    registro.elecciones = {{C::ataque, 0, 0, false, 5000},
                           // Ningún turno dura 60 s: ésta llega con el turno 1 ya acabado.
                           {C::objeto, 1, 1, true, 65'000}};

    auto p = prepararRepeticion(registro);
    RelojVirtual reloj;
    Transcripcion narracion(reloj, p);
    const auto r = reproducirCombate(registro, p, narracion, reloj);
    EXPECT_EQ(r.turnos, 1);
    EXPECT_EQ(r.registro, registro);
    EXPECT_EQ(p.mochila, (std::vector<Item*>{p.objetos[0].get(), p.objetos[2].get()}));
}

} // namespace
} // namespace criaton
