// Combates de dos: el anfitrión juega el combate con su controlador y junta las dos elecciones de
// cada turno (`TurnoDeDos`); el invitado es el rival `persona`, con sus propios objetos y su
// mochila. Un combate entero en el reloj virtual con cada clase de turno, y el mismo registro
// jugado otra vez: sin pantalla, en la sesión del invitado (un registro que crece, entrada a
// entrada, la suya antes que la del anfitrión), guardado y leído, y cerrado desde cada lado.

#include "controllador/guardados.h"
#include "controllador/preparacion.h"
#include "controllador/repeticion.h"
#include "controllador/repeticionesGuardadas.h"
#include "controllador/sesionCombate.h"
#include "controllador/turnoDeDos.h"
#include "modelo/archivos.h"
#include "modelo/criatones.h"
#include "modelo/estadisticas.h"
#include "modelo/pociones.h"
#include "plataforma/relojVirtual.h"
#include "soporte/sistemaEnMemoria.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace criaton {
namespace {

constexpr std::size_t kFuego = 2; // el anfitrión
constexpr std::size_t kAgua = 1;  // el invitado
constexpr std::int64_t kPausa = CombateController::kPausaMs;

// Objetos, por su sitio entre los seis.
constexpr std::int64_t kPocion = 0;
constexpr std::int64_t kAntiParalisis = 4;
constexpr std::int64_t kDespertar = 5;

struct Eleccion {
    ClaseEleccion clase;
    std::int64_t indice; // objeto: 0..5; ataque: se usa el primero sin efecto
};
constexpr Eleccion kAtaque{ClaseEleccion::ataque, 0};
constexpr Eleccion objeto(std::int64_t i) {
    return {ClaseEleccion::objeto, i};
}

enum class Llega {
    propiaPrimero,         // el anfitrión elige y espera al invitado
    ajenaPrimero,          // el invitado elige y el anfitrión empieza el turno
    ajenaConTurnoEnMarcha, // el invitado elige a mitad del turno anterior (el anfitrión también:
                           // la suya se ignora)
};

struct Turno {
    const char* nombre;
    Eleccion propia;
    Eleccion ajena;
    Llega llega;
};

// Cada clase de turno; después, ataque contra ataque hasta el final.
const std::vector<Turno> kGuion = {
    {"ataque y ataque", kAtaque, kAtaque, Llega::propiaPrimero},
    {"objeto y ataque", objeto(kPocion), kAtaque, Llega::ajenaPrimero},
    {"ataque y objeto", kAtaque, objeto(kPocion), Llega::propiaPrimero},
    {"objeto y objeto", objeto(kDespertar), objeto(kDespertar), Llega::ajenaPrimero},
    {"ataque del invitado con un turno en marcha", kAtaque, kAtaque, Llega::ajenaConTurnoEnMarcha},
    {"objeto del invitado con un turno en marcha", kAtaque, objeto(kAntiParalisis),
     Llega::ajenaConTurnoEnMarcha},
};

// Su primer movimiento sin efecto: los turnos no sortean nada.
std::size_t ataqueSinEfecto(const Criaton& c) {
    for (std::size_t i = 0; i < c.ataques.size(); ++i)
        if (!c.ataques[i]->efecto) return i;
    ADD_FAILURE() << c.nombre << " no tiene ningún movimiento sin efecto";
    return 0;
}

class Sucesos final : public OyenteCombate {
  public:
    std::vector<SucesoCombate> lista;
    void suceso(const SucesoCombate& s) override { lista.push_back(s); }
};

// El combate de dos tal como lo juega el anfitrión.
struct Partida {
    RelojVirtual reloj;
    NarracionRegistrada narracion{&reloj};
    FinSinPantalla fin;
    Sucesos sucesos;
    CombatePreparado p;
    std::unique_ptr<CombateController> c;
    std::unique_ptr<TurnoDeDos> turno;
    // Lo que el anfitrión manda al invitado, en orden (`alAnotar`).
    std::vector<std::pair<EleccionRegistrada, bool>> enviadas;
    std::vector<std::int64_t> inicios; // instante en que empieza cada turno
    std::int64_t libreAlFinal = -1;    // el último instante en que quedó libre
    std::vector<std::string> fallos;

    Eleccion concreta(const Eleccion& e, const Criaton& quien) const {
        if (e.clase == ClaseEleccion::objeto) return e;
        return {e.clase, static_cast<std::int64_t>(ataqueSinEfecto(quien))};
    }
    void propia(const Eleccion& e) {
        const auto x = concreta(e, *p.jugador);
        if (x.clase == ClaseEleccion::ataque)
            turno->propiaAtaque(static_cast<std::size_t>(x.indice));
        else
            turno->propiaObjeto(*p.objetos[static_cast<std::size_t>(x.indice)]);
    }
    bool ajena(const Eleccion& e) {
        const auto x = concreta(e, *p.enemigo);
        return turno->ajena(x.clase, x.indice);
    }
    const Turno& guion(std::size_t k) const {
        static const Turno kResto{"ataque y ataque", kAtaque, kAtaque, Llega::propiaPrimero};
        return k < kGuion.size() ? kGuion[k] : kResto;
    }

    // Empieza el turno k: la segunda elección lo arranca.
    void alEmpezar(std::size_t k) {
        inicios.push_back(reloj.ahoraMs());
        if (!c->ocupado) fallos.push_back("el turno " + std::to_string(k + 1) + " no empezó");
        if (guion(k + 1).llega != Llega::ajenaConTurnoEnMarcha) return;
        reloj.programar(100, [this, k] {
            if (!ajena(guion(k + 1).ajena) || !turno->otroHaElegido() || c->tieneEleccionRival())
                fallos.push_back("la del invitado no esperó al turno " + std::to_string(k + 2));
            // La del anfitrión, con el turno en marcha: se ignora y se anota.
            propia(kAtaque);
            if (turno->esperandoAlOtro()) fallos.push_back("se retuvo una con el turno en marcha");
        });
    }

    void alQuedarLibre() {
        libreAlFinal = reloj.ahoraMs();
        const auto k = static_cast<std::size_t>(c->turno());
        const Turno& t = guion(k);
        if (t.llega == Llega::ajenaConTurnoEnMarcha) {
            // Entró en el instante en que quedó libre (antes que este aviso).
            if (!c->tieneEleccionRival() ||
                c->registro.eleccionesRival.back().instanteMs != reloj.ahoraMs())
                fallos.push_back("la retenida no entró al quedar libre el turno " +
                                 std::to_string(k));
            reloj.programar(700, [this, k] {
                propia(guion(k).propia);
                alEmpezar(k);
            });
        } else if (t.llega == Llega::propiaPrimero) {
            reloj.programar(300, [this, k] {
                propia(guion(k).propia);
                if (!turno->esperandoAlOtro() || c->ocupado)
                    fallos.push_back("la del anfitrión no esperó en el turno " +
                                     std::to_string(k + 1));
            });
            reloj.programar(700, [this, k] {
                if (!ajena(guion(k).ajena)) fallos.push_back("se rechazó la del invitado");
                alEmpezar(k);
            });
        } else {
            reloj.programar(300, [this, k] {
                if (!ajena(guion(k).ajena) || !turno->otroHaElegido() || turno->esperandoAlOtro())
                    fallos.push_back("se rechazó la del invitado");
            });
            reloj.programar(700, [this, k] {
                propia(guion(k).propia);
                alEmpezar(k);
            });
        }
    }

    Partida() {
        niveles.assign(kRanuras, 3);
        AzarSembrado azar(9);
        SorteosCombate sorteos(77);
        p = prepararCombateDeDos(sorteos, crearCriaton(kFuego, 200, azar),
                                 crearCriaton(kAgua, 200, azar));
        // Mochilas fijas, con su registro.
        p.registro.mochila = {kPocion, kDespertar, kPocion};
        p.registro.mochilaRival = {kPocion, kDespertar, kAntiParalisis};
        p.mochila.clear();
        p.mochilaRival.clear();
        for (auto i : p.registro.mochila)
            p.mochila.push_back(p.objetos[static_cast<std::size_t>(i)].get());
        for (auto i : p.registro.mochilaRival)
            p.mochilaRival.push_back(p.objetosRival[static_cast<std::size_t>(i)].get());

        c = std::make_unique<CombateController>(p, false, narracion, reloj);
        c->oyente = &sucesos;
        c->alQuedarLibre = [this] { alQuedarLibre(); }; // lo encadena `TurnoDeDos`
        turno = std::make_unique<TurnoDeDos>(*c, p.mochila, fin);
        c->alAnotar = [this](const EleccionRegistrada& e, bool delRival) {
            enviadas.emplace_back(e, delRival);
        };
        c->lanzar(c->iniciarCombate());
        for (int paso = 0; paso < 100'000 && !fin.puesta && reloj.pasoSiguiente(); ++paso) {
        }
    }
    ~Partida() {
        turno.reset();
        c.reset();
    }

    // Los mensajes (sin redibujados) dichos desde `desde` hasta antes de `hasta`.
    std::vector<NarracionRegistrada::Entrada> mensajes(std::int64_t desde,
                                                       std::int64_t hasta) const {
        std::vector<NarracionRegistrada::Entrada> r;
        for (const auto& e : narracion.entradas)
            if (e.t >= desde && e.t < hasta && e.operacion != "mostrarSiguienteTurno")
                r.push_back(e);
        return r;
    }
};

class CombateDeDos : public ::testing::Test {
  protected:
    void TearDown() override {
        niveles.clear();
        archivo.clear();
        criatones.clear();
        criatonesElegidos.clear();
    }
};

std::string usa(const Criaton& c, std::size_t ataque) {
    return c.nombre + " usa " + c.ataques[ataque]->nombre + "!";
}

TEST_F(CombateDeDos, CadaClaseDeTurnoJuegaSusReglasYQuedaEnElRegistro) {
    Partida h;
    for (const auto& f : h.fallos)
        ADD_FAILURE() << f;
    ASSERT_TRUE(h.fin.puesta);
    ASSERT_GT(h.inicios.size(), kGuion.size());
    const Criaton& jugador = *h.p.jugador;
    const Criaton& enemigo = *h.p.enemigo;
    const std::size_t aj = ataqueSinEfecto(jugador), ae = ataqueSinEfecto(enemigo);
    const bool jugadorPrimero = jugador.velocidad >= enemigo.velocidad;

    for (std::size_t k = 0; k < kGuion.size(); ++k) {
        const Turno& t = kGuion[k];
        SCOPED_TRACE(t.nombre);
        const std::int64_t t0 = h.inicios[k];
        const auto m = h.mensajes(t0, h.inicios[k + 1]);
        ASSERT_GE(m.size(), 2u);
        EXPECT_EQ(m[0].t, t0);
        const bool propiaObjeto = t.propia.clase == ClaseEleccion::objeto;
        const bool ajenaObjeto = t.ajena.clase == ClaseEleccion::objeto;
        if (!propiaObjeto && !ajenaObjeto) {
            // Como siempre: el más rápido primero, y los dos atacan.
            EXPECT_EQ(m[0].texto, jugadorPrimero ? usa(jugador, aj) : usa(enemigo, ae));
            int ataques = 0;
            for (const auto& e : m)
                ataques += e.texto == usa(jugador, aj) || e.texto == usa(enemigo, ae);
            EXPECT_EQ(ataques, 2);
        } else if (propiaObjeto && !ajenaObjeto) {
            EXPECT_EQ(m[0].texto, jugador.nombre + " recuperó salud.");
            EXPECT_EQ(m[1].texto, usa(enemigo, ae));
            EXPECT_EQ(m[1].t, t0 + kPausa);
        } else if (!propiaObjeto && ajenaObjeto) {
            // El objeto del invitado antes, sobre él, y el ataque del anfitrión 2 s después.
            EXPECT_EQ(m[0].texto,
                      enemigo.nombre + (t.ajena.indice == kPocion ? " recuperó salud."
                                                                  : " ya no está paralizado."));
            EXPECT_EQ(m[1].texto, usa(jugador, aj));
            EXPECT_EQ(m[1].t, t0 + kPausa);
        } else {
            // Los dos objetos, el del anfitrión primero, con sus pausas; luego libre.
            ASSERT_EQ(m.size(), 2u);
            EXPECT_EQ(m[0].texto, jugador.nombre + " despertó.");
            EXPECT_EQ(m[1].texto, enemigo.nombre + " despertó.");
            EXPECT_EQ(m[1].t, t0 + kPausa);
            EXPECT_EQ(h.inicios[k + 1], t0 + 2 * kPausa + 700);
        }
    }
    // Cada objeto del invitado se usó sobre él.
    int objetosDelInvitado = 0;
    for (const auto& s : h.sucesos.lista)
        objetosDelInvitado += s.clase == ClaseSuceso::objeto && s.sujeto == h.p.enemigo.get();
    EXPECT_EQ(objetosDelInvitado, 3);

    // El registro: las del invitado, una por turno y aceptadas; las del anfitrión, con la
    // ignorada de cada turno en que el invitado eligió a mitad.
    const RegistroCombate& r = h.c->registro;
    EXPECT_EQ(r.rival, Rival::persona);
    EXPECT_EQ(r.mochilaRival, (std::vector<std::int64_t>{kPocion, kDespertar, kAntiParalisis}));
    EXPECT_TRUE(h.p.mochilaRival.empty());
    EXPECT_EQ(h.p.mochila, (std::vector<Item*>{h.p.objetos[kPocion].get()}));
    ASSERT_GE(r.eleccionesRival.size(), static_cast<std::size_t>(h.c->turno()));
    for (std::size_t k = 0; k < r.eleccionesRival.size(); ++k) {
        EXPECT_EQ(r.eleccionesRival[k].turno, static_cast<std::int64_t>(k));
        EXPECT_FALSE(r.eleccionesRival[k].ignorada);
    }
    EXPECT_EQ(r.eleccionesRival[2],
              (EleccionRegistrada{ClaseEleccion::objeto, kPocion, 2, false, h.inicios[2]}));
    // La retenida entró al quedar libre, 700 ms antes de que el anfitrión empezara el turno.
    EXPECT_EQ(r.eleccionesRival[5].instanteMs, h.inicios[5] - 700);
    std::size_t ignoradas = 0;
    for (const auto& e : r.elecciones)
        ignoradas += e.ignorada;
    EXPECT_EQ(ignoradas, 2u);
    // Lo enviado: cada elección una vez, la del invitado antes que la que empieza su turno.
    ASSERT_EQ(h.enviadas.size(), r.elecciones.size() + r.eleccionesRival.size());
    std::size_t rivales = 0;
    for (const auto& [e, delRival] : h.enviadas) {
        if (delRival) {
            EXPECT_EQ(e, r.eleccionesRival[rivales]);
            ++rivales;
        } else if (!e.ignorada) {
            EXPECT_GT(rivales, static_cast<std::size_t>(e.turno)) << "turno " << e.turno + 1;
        }
    }
    // Acabado, nadie elige ya.
    EXPECT_FALSE(h.turno->ajena(ClaseEleccion::ataque, 0));
}

TEST_F(CombateDeDos, LasDosEleccionesDeLaPresentacionEsperanASuFin) {
    // El invitado recibe el registro un poco después de cada instante: un turno que empezara en
    // la presentación mezclaría allí sus mensajes de otra forma. Empieza al acabar ella.
    niveles.assign(kRanuras, 3);
    AzarSembrado azar(3);
    SorteosCombate sorteos(5);
    auto p =
        prepararCombateDeDos(sorteos, crearCriaton(kFuego, 5, azar), crearCriaton(kAgua, 5, azar));
    RelojVirtual reloj;
    NarracionRegistrada narracion(&reloj);
    FinSinPantalla fin;
    CombateController c(p, false, narracion, reloj);
    TurnoDeDos turno(c, p.mochila, fin);
    c.lanzar(c.iniciarCombate());
    reloj.avanzar(1000);
    turno.propiaAtaque(0);
    EXPECT_TRUE(turno.ajena(ClaseEleccion::ataque, 1));
    reloj.avanzar(2999);
    EXPECT_EQ(c.turno(), 0);
    EXPECT_TRUE(turno.otroHaElegido());
    reloj.avanzar(1);
    EXPECT_EQ(c.turno(), 1);
    ASSERT_EQ(c.registro.elecciones.size(), 1u);
    ASSERT_EQ(c.registro.eleccionesRival.size(), 1u);
    EXPECT_EQ(c.registro.elecciones[0].instanteMs, 2 * CombateController::kPausaMs);
    EXPECT_EQ(c.registro.eleccionesRival[0].instanteMs, 2 * CombateController::kPausaMs);
    EXPECT_EQ(c.registro.eleccionesRival[0].indice, 1);
}

TEST_F(CombateDeDos, LoImposibleSeRechazaSinCambiarNada) {
    niveles.assign(kRanuras, 3);
    AzarSembrado azar(3);
    SorteosCombate sorteos(5);
    auto p =
        prepararCombateDeDos(sorteos, crearCriaton(kFuego, 5, azar), crearCriaton(kAgua, 5, azar));
    // La poción del invitado lleva su vida de tope; su mochila sale de su propio flujo.
    EXPECT_EQ(dynamic_cast<const Pocion&>(*p.objetosRival[kPocion]).vidaMaxima, p.enemigo->vida);
    EXPECT_EQ(p.registro.mochilaRival.size(), 3u);
    p.mochilaRival = {p.objetosRival[kDespertar].get()};
    RelojVirtual reloj;
    NarracionRegistrada narracion(&reloj);
    FinSinPantalla fin;
    CombateController c(p, false, narracion, reloj);
    TurnoDeDos turno(c, p.mochila, fin);
    c.lanzar(c.iniciarCombate());
    reloj.avanzar(2 * CombateController::kPausaMs); // tras la presentación
    const struct {
        const char* nombre;
        ClaseEleccion clase;
        std::int64_t indice;
    } imposibles[] = {
        {"un quinto ataque", ClaseEleccion::ataque, 4},
        {"un ataque negativo", ClaseEleccion::ataque, -1},
        {"un séptimo objeto", ClaseEleccion::objeto, 6},
        {"un objeto que no está en su mochila", ClaseEleccion::objeto, kPocion},
    };
    for (const auto& i : imposibles) {
        EXPECT_FALSE(turno.ajena(i.clase, i.indice)) << i.nombre;
        EXPECT_FALSE(c.elegirRival(i.clase, i.indice)) << i.nombre;
    }
    EXPECT_TRUE(c.registro.eleccionesRival.empty());
    EXPECT_FALSE(turno.otroHaElegido());
    EXPECT_TRUE(turno.ajena(ClaseEleccion::objeto, kDespertar));
    EXPECT_FALSE(turno.ajena(ClaseEleccion::ataque, 0)) << "ya eligió para este turno";
    EXPECT_FALSE(c.elegirRival(ClaseEleccion::ataque, 0));
    EXPECT_EQ(c.registro.eleccionesRival.size(), 1u);
    // El objeto sigue en su mochila hasta que empieza el turno.
    EXPECT_EQ(p.mochilaRival.size(), 1u);

    // La sesión del anfitrión trae el suyo, con la mochila del invitado.
    {
        MontajeCombate m;
        SorteosCombate deDos(8);
        m.preparado = prepararCombateDeDos(deDos, crearCriaton(kFuego, 5, azar),
                                           crearCriaton(kAgua, 5, azar));
        SesionCombate sesion(std::move(m), reloj, narracion, "inicio");
        ASSERT_NE(sesion.turnoDeDos(), nullptr);
        sesion.empezar();
        reloj.avanzar(2 * CombateController::kPausaMs); // tras la presentación
        ASSERT_EQ(sesion.mochilaRival().size(), 3u);
        const auto i =
            std::find_if(sesion.objetosRival().begin(), sesion.objetosRival().end(),
                         [&](const auto& o) { return o.get() == sesion.mochilaRival().front(); }) -
            sesion.objetosRival().begin();
        EXPECT_TRUE(sesion.turnoDeDos()->ajena(ClaseEleccion::objeto, i));
        EXPECT_TRUE(sesion.controller().tieneEleccionRival());
    }

    // Contra el ordenador no hay elección del rival.
    SorteosCombate otros(6);
    auto solo = prepararCombate(otros, crearCriaton(kFuego, 5, azar), crearCriaton(kAgua, 5, azar));
    CombateController uno(solo, false, narracion, reloj);
    EXPECT_FALSE(uno.elegirRival(ClaseEleccion::ataque, 0));
    EXPECT_TRUE(solo.objetosRival.empty());
}

// El registro sin las elecciones, como lo tiene el invitado al empezar.
RegistroCombate cabecera(RegistroCombate r) {
    r.elecciones.clear();
    r.eleccionesRival.clear();
    return r;
}

TEST_F(CombateDeDos, ElRegistroSeRepiteIgualSinPantallaYEnLaSesionDelInvitado) {
    Partida h;
    const RegistroCombate& original = h.c->registro;

    // Sin pantalla, entero.
    {
        RelojVirtual reloj;
        NarracionRegistrada narracion(&reloj);
        const auto r = reproducirCombate(original, narracion, reloj);
        EXPECT_TRUE(r.terminado);
        EXPECT_EQ(r.victoria, h.fin.victoria);
        EXPECT_EQ(r.registro, original);
        ASSERT_EQ(narracion.entradas.size(), h.narracion.entradas.size());
        for (std::size_t i = 0; i < narracion.entradas.size(); ++i) {
            EXPECT_EQ(narracion.entradas[i].texto, h.narracion.entradas[i].texto) << i;
            EXPECT_EQ(narracion.entradas[i].t, h.narracion.entradas[i].t) << i;
        }
    }

    // En la sesión del invitado: el registro crece con lo que manda el anfitrión, en su orden,
    // medio segundo antes de su instante; se cierra en su lado al acabar.
    prueba::SistemaEnMemoria fs;
    prueba::ConsolaEnMemoria consola;
    Guardados g(fs, consola, [] { return std::int64_t{1'765'000'000}; });
    g.archivoNiveles().crearArchivo().ejecutarSincrona();
    g.archivoNiveles().leerArchivo().ejecutarSincrona();
    MontajeCombate m;
    m.preparado = prepararRepeticion(cabecera(original));
    m.guardados = &g;
    m.repetido = cabecera(original);
    m.repetido->vistoDesdeElEnemigo = true;
    m.registroRepetido = Repeticion::Registro::abierto;
    m.enVivo = true;
    RelojVirtual reloj;
    NarracionRegistrada narracion(&reloj);
    SesionCombate sesion(std::move(m), reloj, narracion, "inicio");
    std::optional<FinDeSesion> fin;
    sesion.alCerrar = [&](const FinDeSesion& f) { fin = f; };
    sesion.alAcabarRepeticion = [] { ADD_FAILURE() << "en vivo se cierra como uno normal"; };
    EXPECT_EQ(sesion.mochilaRival().size(), 3u);
    sesion.empezar();
    std::size_t dadas = 0;
    for (int paso = 0; paso < 100'000 && !fin; ++paso) {
        while (dadas < h.enviadas.size() &&
               reloj.ahoraMs() + 500 >= h.enviadas[dadas].first.instanteMs) {
            const auto& [e, delRival] = h.enviadas[dadas++];
            if (delRival)
                sesion.repeticion()->anadirRival(e);
            else
                sesion.repeticion()->anadir(e);
        }
        if (!reloj.pasoSiguiente()) reloj.avanzar(100);
    }
    ASSERT_TRUE(fin);
    EXPECT_EQ(sesion.turnoDeDos(), nullptr);
    EXPECT_EQ(sesion.repeticion()->error(), nullptr);
    EXPECT_TRUE(sesion.mochilaRival().empty());
    ASSERT_EQ(narracion.entradas.size(), h.narracion.entradas.size());
    for (std::size_t i = 0; i < narracion.entradas.size(); ++i) {
        EXPECT_EQ(narracion.entradas[i].texto, h.narracion.entradas[i].texto) << i;
        EXPECT_EQ(narracion.entradas[i].t, h.narracion.entradas[i].t) << i;
    }
    RegistroCombate esperado = original;
    esperado.vistoDesdeElEnemigo = true;
    EXPECT_EQ(sesion.controller().registro, esperado);
    // Su final es el del invitado, con su criatura.
    EXPECT_EQ(fin->victoria, !h.fin.victoria);
    EXPECT_EQ(fin->jugador, sesion.controller().enemigo);
    ASSERT_TRUE(g.ultimo());
    EXPECT_TRUE(g.ultimo()->registro.vistoDesdeElEnemigo);
    EXPECT_EQ(g.ultimo()->victoria, !h.fin.victoria);
    EXPECT_TRUE(repiteIgual(*g.ultimo()));

    // Guardada y leída, la misma, y se sigue repitiendo.
    std::vector<CombateGuardado> leidas;
    ASSERT_TRUE(interpretarRepeticiones(fs.archivos.at("/cache/repeticiones.txt"), leidas));
    ASSERT_EQ(leidas.size(), 1u);
    EXPECT_EQ(leidas[0], *g.ultimo());
    ArchivoRepeticiones archivo(fs, consola);
    archivo.abrir("/cache/repeticiones.txt");
    EXPECT_TRUE(archivo.valida(0));
}

// Con un registro abierto, la elección del anfitrión que empieza un turno espera a la del
// invitado para ese turno, aunque llegue antes que ella.
TEST_F(CombateDeDos, SinLaEleccionDelInvitadoElTurnoNoEmpieza) {
    Partida h;
    RelojVirtual reloj;
    NarracionRegistrada narracion(&reloj);
    FinSinPantalla fin;
    auto p = prepararRepeticion(cabecera(h.c->registro));
    CombateController c(p, false, narracion, reloj);
    Repeticion repeticion(cabecera(h.c->registro), c, p.objetos, p.mochila, fin,
                          Repeticion::Registro::abierto);
    c.lanzar(c.iniciarCombate());
    repeticion.arrancar(reloj, Repeticion::Ritmo::exacto);
    for (const auto& [e, delRival] : h.enviadas)
        if (!delRival) repeticion.anadir(e);
    while (reloj.pasoSiguiente()) {
    }
    EXPECT_EQ(c.turno(), 0);
    EXPECT_FALSE(c.ocupado);
    EXPECT_TRUE(c.registro.elecciones.empty());

    // Llegan las del invitado, tarde: el combate sigue hasta el mismo final.
    reloj.avanzar(5000);
    for (const auto& [e, delRival] : h.enviadas)
        if (delRival) repeticion.anadirRival(e);
    repeticion.terminar();
    while (!fin.puesta && reloj.pasoSiguiente()) {
    }
    EXPECT_EQ(repeticion.error(), nullptr);
    EXPECT_TRUE(fin.puesta);
    EXPECT_EQ(fin.victoria, h.fin.victoria);
    EXPECT_EQ(c.turno(), h.c->turno());
}

TEST_F(CombateDeDos, LaLineaDeUnCombateDeDosSeLeeIgualYLaMalHechaNo) {
    CombateGuardado c;
    c.fecha = 1'765'000'000;
    c.victoria = true;
    c.turnos = 2;
    c.registro.semilla = 77;
    c.registro.rival = Rival::persona;
    c.registro.jugador = {2, 30, 120, 5.5};
    c.registro.enemigo = {1, 12, 99.5, 4.25};
    c.registro.mochila = {0, 5, 0};
    c.registro.mochilaRival = {0, 5, 4};
    c.registro.elecciones = {{ClaseEleccion::ataque, 1, 0, false, 4700},
                             {ClaseEleccion::ataque, 2, 1, true, 5000},
                             {ClaseEleccion::objeto, 0, 1, false, 15'000}};
    c.registro.eleccionesRival = {{ClaseEleccion::objeto, 4, 0, false, 4300},
                                  {ClaseEleccion::ataque, 3, 1, false, 14'000}};
    for (const bool desdeEnemigo : {false, true}) {
        c.registro.vistoDesdeElEnemigo = desdeEnemigo;
        const std::string linea = lineaRepeticion(c);
        CombateGuardado leido;
        ASSERT_TRUE(interpretarLineaRepeticion(linea, leido)) << linea;
        EXPECT_EQ(leido, c) << linea;
    }
    const std::string buena = lineaRepeticion(c); // visto desde el enemigo
    const std::string sinRival = buena.substr(0, buena.find(" rival "));
    const struct {
        const char* nombre;
        std::string linea;
    } malas[] = {
        {"sin la mochila del invitado", sinRival + " rival persona"},
        {"sin sus elecciones", sinRival + " rival persona 1 4"},
        {"un séptimo objeto", sinRival + " rival persona 1 6 0"},
        {"una suya ignorada", sinRival + " rival persona 0 1 A1,0,10"},
        {"un quinto ataque suyo", sinRival + " rival persona 0 1 a4,0,10"},
        {"faltan elecciones", sinRival + " rival persona 0 2 a1,0,10"},
        {"visto desde el enemigo contra el ordenador", sinRival + " rival listo enemigo"},
        {"visto desde el enemigo sin rival", sinRival + " enemigo"},
        {"algo detrás", buena + " enemigo"},
        {"otra palabra", sinRival + " rival persona 0 0 amigo"},
    };
    for (const auto& m : malas) {
        CombateGuardado leido;
        EXPECT_FALSE(interpretarLineaRepeticion(m.linea, leido)) << m.nombre << ": " << m.linea;
    }
}

// El final desde cada lado: sólo el que ganó sube de nivel, en su ordenador; las estadísticas
// lo anotan contra personas.
struct Lado {
    const char* nombre;
    bool desdeEnemigo;
    bool ganaAnfitrion;
    bool sube; // la criatura de este lado
};

class FinalDeDos : public CombateDeDos, public ::testing::WithParamInterface<Lado> {};

TEST_P(FinalDeDos, SubeSoloQuienGanaEnSuLado) {
    const Lado& l = GetParam();
    prueba::SistemaEnMemoria fs;
    prueba::ConsolaEnMemoria consola;
    Guardados g(fs, consola, [] { return std::int64_t{1'765'000'000}; });
    g.archivoNiveles().crearArchivo().ejecutarSincrona();
    g.archivoNiveles().leerArchivo().ejecutarSincrona();
    niveles.assign(kRanuras, 3);
    AzarSembrado azar(1);
    auto propia = crearCriaton(l.desdeEnemigo ? kAgua : kFuego, 3, azar);
    RegistroCombate r;
    r.rival = Rival::persona;
    r.jugador = {static_cast<std::int64_t>(kFuego), 3, 100, 5};
    r.enemigo = {static_cast<std::int64_t>(kAgua), 3, 100, 4};
    r.vistoDesdeElEnemigo = l.desdeEnemigo;
    g.cerrarCombate({r, l.ganaAnfitrion, 4}, *propia);

    const std::size_t mia = l.desdeEnemigo ? kAgua : kFuego;
    const std::size_t otra = l.desdeEnemigo ? kFuego : kAgua;
    EXPECT_EQ(propia->nivel, l.sube ? 4 : 3);
    EXPECT_EQ(niveles[mia], l.sube ? 4 : 3);
    EXPECT_EQ(niveles[otra], 3);
    const auto& e = g.estadisticas().datos();
    const auto persona = static_cast<std::size_t>(Rival::persona);
    EXPECT_EQ(e[mia].victoriasRival[persona], l.sube ? 1 : 0);
    EXPECT_EQ(e[mia].derrotasRival[persona], l.sube ? 0 : 1);
    EXPECT_EQ(e[mia].victoriasRival[static_cast<std::size_t>(Rival::azar)], 0);
    EXPECT_EQ(e[otra].combates, 0);
    ASSERT_TRUE(g.ultimo());
    EXPECT_EQ(g.ultimo()->victoria, l.sube);
    EXPECT_EQ(g.ultimo()->registro.vistoDesdeElEnemigo, l.desdeEnemigo);
    // Las estadísticas contra personas se guardan y se leen.
    Estadisticas leidas;
    ASSERT_TRUE(interpretarEstadisticas(fs.archivos.at("/cache/estadisticas.txt"), leidas));
    EXPECT_EQ(leidas, e);
}

INSTANTIATE_TEST_SUITE_P(CombateDeDos, FinalDeDos,
                         ::testing::Values(Lado{"anfitrionGana", false, true, true},
                                           Lado{"anfitrionPierde", false, false, false},
                                           Lado{"invitadoGana", true, false, true},
                                           Lado{"invitadoPierde", true, true, false}),
                         [](const auto& i) { return std::string(i.param.nombre); });

} // namespace
} // namespace criaton
