#include "controllador/movimientoExperto.h"

#include "controllador/combate.h"
#include "controllador/movimientoListo.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace criaton {

namespace {

// En una partida, el turno en que el jugador ya usó su objeto: el objeto ya hizo lo suyo.
class ObjetoYaUsado final : public Item {
  public:
    ObjetoYaUsado() : Item("") {}
    void usar(Criaton&) override {}
};

constexpr std::size_t kNinguno = static_cast<std::size_t>(-1);

// Cómo juega cada bando en las partidas: el primer movimiento, si se da (`kNinguno` si no);
// después, como el listo con probabilidad `listo` y, si no, uno cualquiera.
class MovimientoDePartida final : public PoliticaMovimiento {
  public:
    MovimientoDePartida(FuenteAzar& azar, double listo, std::size_t primero)
        : azar_(azar), listo_(listo), primero_(primero) {}
    std::size_t elegir(const SituacionCombate& s) override {
        if (primero_ != kNinguno) {
            const auto k = primero_;
            primero_ = kNinguno;
            return k;
        }
        if (azar_.real() < listo_) return mejorMovimiento(s);
        return static_cast<std::size_t>(
            azar_.entero(static_cast<std::int64_t>(s.propio->ataques.size())));
    }

  private:
    FuenteAzar& azar_;
    double listo_;
    std::size_t primero_;
};

} // namespace

MovimientoExperto::MovimientoExperto(std::unique_ptr<FuenteAzar> azar, AjustesExperto ajustes)
    : propio_(std::move(azar)), azar_(propio_.get()), ajustes_(ajustes) {}

MovimientoExperto::MovimientoExperto(FuenteAzar& azar, AjustesExperto ajustes)
    : azar_(&azar), ajustes_(ajustes) {}

MovimientoExperto::~MovimientoExperto() = default;

std::size_t MovimientoExperto::elegir(const SituacionCombate& s) {
    const auto& lista = s.propio->ataques;
    const std::size_t n = lista.size();
    if (n <= 1) return 0;
    // Lo que puede hacer el otro en este turno: cada uno de sus movimientos, con el peso que le
    // da el modelo (el del listo, o cualquiera); nada si ya gastó el turno en un objeto.
    std::vector<std::size_t> suyos;
    std::vector<double> pesos;
    if (s.otroYaActuo || s.otro->ataques.empty()) {
        suyos.push_back(kNinguno);
        pesos.push_back(1);
    } else {
        const SituacionCombate vista{
            s.otro, s.propio, s.vidaMaximaOtro, s.vidaMaximaPropia, !s.propioEsJugador, false};
        const std::size_t m = s.otro->ataques.size();
        const std::size_t listo = mejorMovimiento(vista);
        for (std::size_t o = 0; o < m; ++o) {
            suyos.push_back(o);
            pesos.push_back((1 - ajustes_.listo) / static_cast<double>(m) +
                            (o == listo ? ajustes_.listo : 0));
        }
    }
    const int porRespuesta = std::max(1, ajustes_.partidas / static_cast<int>(suyos.size()));
    // Un solo sorteo propio por decisión; de él, la semilla de cada partida, la misma para cada
    // candidato.
    const auto base =
        static_cast<std::uint64_t>(azar_->entero(std::numeric_limits<std::int64_t>::max()));
    std::vector<double> ganadas(n, 0.0);
    for (std::size_t o = 0; o < suyos.size(); ++o)
        for (int i = 0; i < porRespuesta; ++i) {
            const std::uint64_t semilla =
                mezclarSemilla(base, o * 1'000'003 + static_cast<std::uint64_t>(i));
            for (std::size_t c = 0; c < n; ++c)
                ganadas[c] += pesos[o] * partida(s, c, suyos[o], semilla);
        }
    // El que más gana; a igualdad, el que el listo valora más, y si no el primero.
    std::size_t mejor = 0;
    double valorMejor = valorarMovimiento(s, *lista[0]);
    for (std::size_t c = 1; c < n; ++c) {
        const double v = valorarMovimiento(s, *lista[c]);
        if (ganadas[c] > ganadas[mejor] || (ganadas[c] == ganadas[mejor] && v > valorMejor)) {
            mejor = c;
            valorMejor = v;
        }
    }
    return mejor;
}

double MovimientoExperto::partida(const SituacionCombate& s, std::size_t candidato,
                                  std::size_t suyo, std::uint64_t semilla) {
    ++partidasJugadas_;
    const bool esJugador = s.propioEsJugador;
    // Copias: la partida cambia a sus criaturas, no a las del combate.
    auto jugador = std::make_shared<Criaton>(esJugador ? *s.propio : *s.otro);
    auto enemigo = std::make_shared<Criaton>(esJugador ? *s.otro : *s.propio);
    AzarSembrado modelo(mezclarSemilla(semilla, 1));
    MovimientoDePartida comoJugador(modelo, ajustes_.listo, esJugador ? candidato : suyo);
    NarracionMuda narracion;
    FinSinPantalla fin;
    ObjetoYaUsado objeto;
    reloj_.reiniciar();

    CombateController c(enemigo, jugador, false, narracion, reloj_,
                        std::make_unique<AzarSembrado>(semilla));
    c.vidaMaximaJugador = esJugador ? s.vidaMaximaPropia : s.vidaMaximaOtro;
    c.vidaMaximaEnemigo = esJugador ? s.vidaMaximaOtro : s.vidaMaximaPropia;
    c.fijarPoliticaRival(std::make_unique<MovimientoDePartida>(modelo, ajustes_.listo,
                                                               esJugador ? suyo : candidato));

    for (int t = 0; t < ajustes_.turnos && !c.finalizado(); ++t) {
        if (t == 0 && s.otroYaActuo) {
            c.lanzar(c.usarObjeto(fin, objeto));
        } else {
            const SituacionCombate sj{jugador.get(),       enemigo.get(), c.vidaMaximaJugador,
                                      c.vidaMaximaEnemigo, true,          false};
            c.lanzar(c.atacarJugador(*jugador->ataques[comoJugador.elegir(sj)], fin));
        }
        while (c.ocupado && !c.finalizado() && reloj_.pasoSiguiente()) {
        }
    }

    const Criaton& yo = esJugador ? *jugador : *enemigo;
    const Criaton& otro = esJugador ? *enemigo : *jugador;
    if (c.finalizado()) {
        // Si caen los dos, pierde el jugador (como en el fin del combate).
        const bool ganaJugador = jugador->vida > 0;
        return ganaJugador == esJugador ? 1.0 : 0.0;
    }
    const double mio = std::max(0.0, yo.vida) / std::max(1.0, s.vidaMaximaPropia);
    const double delOtro = std::max(0.0, otro.vida) / std::max(1.0, s.vidaMaximaOtro);
    return std::clamp(0.5 + 0.5 * (mio - delOtro), 0.0, 1.0);
}

} // namespace criaton
