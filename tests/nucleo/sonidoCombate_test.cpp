// Efectos de sonido del combate: cada uno suena en el instante exacto de su mensaje, con un
// reproductor falso sobre el reloj virtual, y acompañarlos no cambia el combate.

#include "controllador/combate.h"
#include "controllador/sonidoCombate.h"
#include "modelo/pociones.h"
#include "plataforma/relojVirtual.h"
#include "soporte/azarGuionado.h"
#include "soporte/efectosGrabados.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace criaton {
namespace {

using Sonado = prueba::EfectosGrabados::Sonado;

class PilaMuda final : public NavegacionCombate {
  public:
    void mostrarFinDeCombate(std::shared_ptr<Criaton>, bool, bool v) override { victoria = v; }
    bool victoria = false;
};

std::shared_ptr<Criaton> criatura(std::string nombre, std::string tipo, double velocidad,
                                  std::vector<const Ataque*> ataques) {
    prueba::AzarGuionado a;
    a.enteros({0}).reales({0.0});
    auto c = std::make_shared<Criaton>(std::move(ataques), 1, std::move(nombre), "", "",
                                       std::move(tipo), a);
    c->vida = 200;
    c->velocidad = velocidad;
    return c;
}

// Un combate guionado de dos turnos: un golpe súper efectivo que quema, uno poco efectivo que
// duerme, la quemadura al cerrar el turno, una poción y el desmayo del rival quemado. Devuelve
// la narración (instante y operación); los sonidos quedan en los efectos grabados.
struct Partida {
    std::vector<std::pair<std::int64_t, std::string>> narracion;
    bool victoria = false;
};

Partida jugar(bool conSonido, RelojVirtual& reloj) {
    const Ataque llama("p", "Llama", "Fuego", 40, 0, "Especial", "quemadura", 1.0);
    const Ataque somnifero("p", "Somnífero", "Hierba", 20, 0, "Especial", "sueño", 1.0);
    auto jugador = criatura("Lumo", "Fuego", 10, {&llama, &llama, &llama, &llama});
    auto enemigo = criatura("Rano", "Hierba", 5, {&somnifero, &somnifero, &somnifero, &somnifero});
    auto azar = std::make_unique<prueba::AzarGuionado>();
    azar->enteros({0}).reales({0.0, 0.0}).enteros({0}).reales({0.5});
    NarracionRegistrada narracion(&reloj);
    PilaMuda pila;
    SonidoCombate sonido(EfectosSonoros::instancia());
    CombateController c(jugador, enemigo, false, narracion, reloj, std::move(azar));
    if (conSonido) c.oyente = &sonido;

    c.lanzar(c.atacarJugador(llama, pila));
    reloj.avanzar(18'000);
    enemigo->vida = 1; // la quemadura del cierre del turno siguiente lo debilita
    Pocion pocion(200);
    c.lanzar(c.usarObjeto(pila, pocion));
    reloj.agotar();

    Partida p;
    for (const auto& e : narracion.entradas)
        p.narracion.emplace_back(e.t, e.operacion);
    p.victoria = pila.victoria;
    return p;
}

TEST(SonidoCombate, CadaEfectoSuenaEnElInstanteDeSuMensajeYElCombateNoCambia) {
    RelojVirtual reloj;
    prueba::EfectosGrabados grabados(&reloj);
    const auto conSonido = jugar(true, reloj);
    constexpr double v = 0.1; // el paso de siempre
    EXPECT_EQ(grabados.sonados, (std::vector<Sonado>{
                                    {4000, "Efectos/golpe-super.wav", v},
                                    {6000, "Efectos/quemadura.wav", v},
                                    {14000, "Efectos/golpe-poco.wav", v},
                                    {16000, "Efectos/suenio.wav", v},
                                    {18000, "Efectos/quemadura.wav", v}, // daño al cerrar
                                    {18000, "Efectos/curacion.wav", v},
                                    {24000, "Efectos/golpe-poco.wav", v},
                                    {26000, "Efectos/suenio.wav", v},
                                    {28000, "Efectos/quemadura.wav", v},
                                    {28000, "Efectos/desmayo.wav", v},
                                }));
    // Cada sonido, en el mismo instante que un mensaje.
    for (const auto& s : grabados.sonados) {
        bool conMensaje = false;
        for (const auto& [t, op] : conSonido.narracion)
            conMensaje = conMensaje || t == s.t;
        EXPECT_TRUE(conMensaje) << s.recurso << " a los " << s.t << " ms";
    }

    // El mismo combate sin nadie que lo oiga: mismos mensajes en los mismos instantes.
    RelojVirtual otroReloj;
    prueba::EfectosGrabados mudos(&otroReloj);
    const auto sinSonido = jugar(false, otroReloj);
    EXPECT_TRUE(mudos.sonados.empty());
    EXPECT_EQ(conSonido.narracion, sinSonido.narracion);
    EXPECT_TRUE(conSonido.victoria);
    EXPECT_EQ(conSonido.narracion.back(),
              (std::pair<std::int64_t, std::string>{28000, "mostrarDesmayo"}));
}

TEST(SonidoCombate, ElVolumenDeEfectosVaEnDiezPasosYElCeroNoLlegaAlReproductor) {
    prueba::EfectosGrabados grabados;
    auto& e = EfectosSonoros::instancia();
    EXPECT_EQ(e.fijarPasoVolumen(14), 10);
    e.sonar(Efecto::marcar);
    EXPECT_EQ(e.fijarPasoVolumen(-2), 0);
    e.sonar(Efecto::golpe);
    e.fijarPasoVolumen(3);
    e.sonar(Efecto::subidaNivel);
    EXPECT_EQ(grabados.sonados, (std::vector<Sonado>{{0, "Efectos/marcar.wav", 1.0},
                                                     {0, "Efectos/subida-nivel.wav", 0.3}}));
}

TEST(SonidoCombate, CadaEfectoTieneSuArchivoEnLosRecursos) {
    const std::filesystem::path assets(CRIATON_ASSETS);
    if (!std::filesystem::is_directory(assets)) GTEST_SKIP() << "sin la carpeta " << CRIATON_ASSETS;
    for (std::size_t i = 0; i < kNombresEfectos.size(); ++i) {
        const auto recurso = recursoEfecto(static_cast<Efecto>(i));
        EXPECT_TRUE(std::filesystem::is_regular_file(assets / recurso)) << recurso;
    }
}

} // namespace
} // namespace criaton
