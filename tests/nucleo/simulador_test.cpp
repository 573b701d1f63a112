// Simulador por terminal: transcripción reproducible y bien formada, códigos de salida,
// matriz; y el reloj de simulación en que corre la matriz.

#include "sim/progreso.h"
#include "sim/simulador.h"
#include "sim/textosIngles.h"

#include "controllador/narracion.h"
#include "modelo/archivos.h"
#include "modelo/criatones.h"

#include <gtest/gtest.h>

#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

namespace criaton {
namespace {

// Validador mínimo de JSON: un valor completo, sin nada detrás.
class Json {
  public:
    // The checker keeps only a view, so the text must outlive it; `Json(l).valido()` satisfies
    // this because `l` is still in scope.
    explicit Json(std::string_view s) : s_(s) {}
    // The cursor `i_` is not rewound, so each object serves a single call: a second call on valid
    // text would start at the end and return false. The final comparison is what rejects leftovers
    // after a complete value, such as a second object on the same line.
    bool valido() {
        espacios();
        if (!valor()) return false;
        espacios();
        return i_ == s_.size();
    }

  private:
    // Picks the parser from the first character and expects the cursor to be on it, with blanks
    // already skipped. Literals match by prefix only: in `truex` the cursor stops at `x`, and the
    // caller rejects it for not being a comma, a closing bracket or the end. Whatever matches
    // nothing else goes to `numero`, which fails if it can't consume a number.
    bool valor() {
        if (i_ >= s_.size()) return false;
        const char c = s_[i_];
        if (c == '{') return objeto();
        if (c == '[') return lista();
        if (c == '"') return cadena();
        if (s_.substr(i_, 4) == "true" || s_.substr(i_, 4) == "null") return (i_ += 4), true;
        if (s_.substr(i_, 5) == "false") return (i_ += 5), true;
        return numero();
    }
    // Enters with the cursor on the opening brace and, on success, leaves it just past the closing
    // one. The empty object is accepted only before the loop; after a comma a key is compulsory,
    // so `{"a":1,}` fails in `cadena`.
    bool objeto() {
        ++i_;
        espacios();
        if (mira('}')) return ++i_, true;
        for (;;) {
            espacios();
            if (!cadena()) return false;
            espacios();
            if (!mira(':')) return false;
            ++i_;
            espacios();
            if (!valor()) return false;
            espacios();
            if (mira('}')) return ++i_, true;
            if (!mira(',')) return false;
            ++i_;
        }
    }
    // Follows the same scheme as `objeto`. In `[1,]` the comma brings the loop back to `valor`,
    // which sees `]`, falls through to `numero`, consumes nothing and returns false.
    bool lista() {
        ++i_;
        espacios();
        if (mira(']')) return ++i_, true;
        for (;;) {
            espacios();
            if (!valor()) return false;
            espacios();
            if (mira(']')) return ++i_, true;
            if (!mira(',')) return false;
            ++i_;
        }
    }
    bool cadena() {
        if (!mira('"')) return false;
        for (++i_; i_ < s_.size(); ++i_) {
            // The cast matters for accented text: where `char` is signed, UTF-8 bytes from 0x80 up
            // would be negative and the control-character test below would reject them.
            const auto c = static_cast<unsigned char>(s_[i_]);
            if (c == '"') return ++i_, true;
            if (c < 0x20) return false;
            // Skips the escaped character together with its backslash, so an escaped quote doesn't
            // close the string. If the backslash is the last character, the cursor passes the end,
            // the loop stops and the result is false.
            if (c == '\\') ++i_;
        }
        return false;
    }
    // First takes the longest run of characters that can occur in a number, then requires
    // `from_chars` to consume exactly that run. With `1-2` the run has three characters but the
    // conversion stops after the `1`, so it is rejected. The `i_ > inicio` condition covers the
    // empty run, where both pointers would coincide. Only the end pointer is examined, so `v` may
    // stay unset.
    bool numero() {
        const auto inicio = i_;
        if (mira('-')) ++i_;
        while (i_ < s_.size() &&
               std::string_view("0123456789.eE+-").find(s_[i_]) != std::string_view::npos)
            ++i_;
        double v;
        const auto r = std::from_chars(s_.data() + inicio, s_.data() + i_, v);
        return i_ > inicio && r.ptr == s_.data() + i_;
    }
    bool mira(char c) const { return i_ < s_.size() && s_[i_] == c; }
    void espacios() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n'))
            ++i_;
    }
    std::string_view s_;
    std::size_t i_ = 0;
};

class Simulador : public ::testing::Test {
  protected:
    // `niveles` is shared by the whole process, so a copy is taken as each test's fixture is built
    // and put back in `TearDown`. The two creature lists are simply emptied, which means no test
    // may count on finding creatures left by another.
    std::vector<std::int64_t> nivelesAntes = niveles;
    void TearDown() override {
        niveles = nivelesAntes;
        criatones.clear();
        criatonesElegidos.clear();
    }
    struct Salida {
        int estado;
        std::string out, err;
    };
    // Runs the simulator inside the test process, with string streams in place of the terminal.
    // Two calls in one test share the global state, since `TearDown` runs only when the test ends.
    static Salida correr(std::vector<std::string> args) {
        std::ostringstream out, err;
        const int e = sim::ejecutar(args, out, err);
        return {e, out.str(), err.str()};
    }
    // `getline` removes the line breaks, and a final one adds no empty element. Empty output gives
    // an empty vector, so callers have to know there are lines before using `front()` or `back()`.
    static std::vector<std::string> lineas(const std::string& s) {
        std::vector<std::string> v;
        std::istringstream in(s);
        for (std::string l; std::getline(in, l);)
            v.push_back(l);
        return v;
    }
    // Relies on the line starting with `{"t":`, which is five characters long, and reads up to the
    // first comma: `{"t":4000,"ev"...` gives 4000. `stoll` throws if there is no number there, so
    // the caller checks the prefix first.
    static std::int64_t instante(const std::string& l) {
        return std::stoll(l.substr(5, l.find(',') - 5));
    }
};

TEST_F(Simulador, LaMismaSemillaDaLaMismaTranscripcionYOtraSemillaOtra) {
    const auto a = correr({"--jugador", "Fuego", "--semilla", "12", "--transcripcion"});
    // Same options in a different order: besides repeatability, this checks that the order on the
    // command line has no effect.
    const auto b = correr({"--transcripcion", "--semilla", "12", "--jugador", "Fuego"});
    const auto c = correr({"--jugador", "Fuego", "--semilla", "13", "--transcripcion"});
    ASSERT_EQ(a.estado, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out, c.out);
    EXPECT_TRUE(a.err.empty());
}

// `nombre` becomes the last part of the GoogleTest test name, so within a suite it must be unique
// and free of spaces and punctuation.
struct Caso {
    const char* nombre;
    std::vector<std::string> args;
};

class TranscripcionBienFormada : public Simulador, public ::testing::WithParamInterface<Caso> {};

TEST_P(TranscripcionBienFormada, CadaLineaEsUnSucesoJsonEnOrdenDeTiempo) {
    const auto r = correr(GetParam().args);
    ASSERT_EQ(r.estado, 0) << r.err;
    const auto ls = lineas(r.out);
    // Fatal on purpose: the checks after the loop read the first, second and last lines.
    ASSERT_GE(ls.size(), 3u);
    std::int64_t t = 0;
    int elecciones = 0, narraciones = 0;
    for (const auto& l : ls) {
        EXPECT_TRUE(Json(l).valido()) << l;
        ASSERT_EQ(l.rfind("{\"t\":", 0), 0u) << l;
        const auto ti = instante(l);
        // Instants may repeat but not go back, because several events can share one moment.
        EXPECT_GE(ti, t) << l;
        t = ti;
        elecciones += l.find("\"ev\":\"eleccion\"") != std::string::npos;
        narraciones += l.find("\"ev\":\"narracion\"") != std::string::npos;
        if (l.find("\"clase\":\"entero\"") != std::string::npos) {
            EXPECT_NE(l.find("\"n\":4,"), std::string::npos) << l; // sólo movimientos del rival
        }
    }
    EXPECT_EQ(ls.front().rfind("{\"t\":0,\"ev\":\"inicio\",\"jugador\":{\"nombre\":", 0), 0u);
    EXPECT_NE(ls.front().find("\"mochila\":[\""), std::string::npos);
    EXPECT_NE(ls[1].find("\"op\":\"mostrarInformacionCriaton\""), std::string::npos);
    // The first comma closes the `t` field, so this requires `ev` to be the second key and to be
    // `fin`, not merely that the text appears somewhere in the line.
    EXPECT_EQ(ls.back().find("\"ev\":\"fin\""), static_cast<std::size_t>(ls.back().find(',') + 1));
    // El que cae queda a 0 exacto.
    EXPECT_NE(ls.back().find("{\"vida\":0.0,"), std::string::npos) << ls.back();
    EXPECT_GE(elecciones, 1);
    EXPECT_GE(narraciones, 4);
    // La primera elección llega al acabar la presentación.
    const auto primera = std::find_if(ls.begin(), ls.end(), [](const std::string& l) {
        return l.find("\"ev\":\"eleccion\"") != std::string::npos;
    });
    EXPECT_EQ(instante(*primera), 4000);
}

// The lambda turns each case's `nombre` into the test suffix, so a failure shows `PorOmision`
// rather than an index. Between them the cases cover a rival left to the simulator, a forced rival
// with the `primero` policy, and a high level.
INSTANTIATE_TEST_SUITE_P(
    Simulador, TranscripcionBienFormada,
    ::testing::Values(
        Caso{"PorOmision", {"--jugador", "Agua", "--semilla", "1", "--transcripcion"}},
        Caso{"PrimeroConRival",
             {"--jugador", "Hielo", "--rival", "Dragon", "--politica", "primero", "--nivel", "5",
              "--semilla", "2", "--transcripcion"}},
        Caso{"AltoNivel",
             {"--jugador", "Veneno", "--nivel", "30", "--semilla", "3", "--transcripcion"}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Simulador, ConPrimeroSiempreEligeElPrimerMovimiento) {
    const auto r =
        correr({"--jugador", "Roca", "--politica", "primero", "--semilla", "4", "--transcripcion"});
    for (const auto& l : lineas(r.out))
        if (l.find("\"ev\":\"eleccion\"") != std::string::npos) {
            // The expected id is tied to the move data: if the first move of the Roca creature
            // changes, this literal has to change with it.
            EXPECT_NE(l.find("\"id\":\"roca4\""), std::string::npos) << l;
        }
}

TEST_F(Simulador, UnaParejaSinFinalSeCortaConEstadoTres) {
    const auto r =
        correr({"--jugador", "Normal", "--rival", "Fantasma", "--semilla", "1", "--transcripcion"});
    // Status 3 sets a fight cut off by the turn limit apart from a finished one (0) and from bad
    // arguments (2). The transcript then carries no `fin` event, so a reader can tell the cut from
    // the output alone.
    EXPECT_EQ(r.estado, 3);
    EXPECT_NE(r.err.find("10000 turnos"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("\"ev\":\"fin\""), std::string::npos);
}

class ArgumentosMalos : public Simulador, public ::testing::WithParamInterface<Caso> {};

TEST_P(ArgumentosMalos, MensajeEnErroresYEstadoDos) {
    const auto r = correr(GetParam().args);
    EXPECT_EQ(r.estado, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(r.err.rfind("criaton-sim: ", 0), 0u) << r.err;
    // Lo que viene de la orden nunca parte la línea ni llega entero si es enorme.
    const auto fin = r.err.find("\n(criaton-sim --help");
    EXPECT_EQ(r.err.find('\n'), fin) << r.err;
    // Bounds the message even when the argument is 1 MiB long, as in `TipoEnorme`. It also fails
    // if the hint is absent, because `npos` is the largest possible value.
    EXPECT_LT(fin, 300u);
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
}

// Several cases mark the edge of something accepted elsewhere. `agua` fails because type names are
// case-sensitive, 9223372036854775808 is one more than the int64 maximum, and `primero` is valid
// for `--politica` but not for `--rival-politica`. `RivalPoliticaSinValor` and `FaltaValor` end
// just where a value was due. The last few put line breaks, terminal escapes or huge text into an
// argument to exercise the message checks above.
INSTANTIATE_TEST_SUITE_P(
    Simulador, ArgumentosMalos,
    ::testing::Values(
        Caso{"SinModo", {"--jugador", "Agua"}}, Caso{"SinJugador", {"--transcripcion"}},
        Caso{"TipoDesconocido", {"--jugador", "agua", "--transcripcion"}},
        Caso{"NivelFueraDeInt64",
             {"--jugador", "Agua", "--nivel", "9223372036854775808", "--narrar"}},
        Caso{"NivelNoNumero", {"--jugador", "Agua", "--nivel", "x2", "--narrar"}},
        Caso{"NivelDosSignos", {"--jugador", "Agua", "--nivel", "+-2", "--narrar"}},
        Caso{"NivelVacio", {"--jugador", "Agua", "--nivel", "", "--narrar"}},
        Caso{"RivalIgual", {"--jugador", "Agua", "--rival", "Agua", "--narrar"}},
        Caso{"DosModos", {"--jugador", "Agua", "--narrar", "--transcripcion"}},
        Caso{"PoliticaRara", {"--jugador", "Agua", "--politica", "x", "--narrar"}},
        Caso{"RivalQueSoloEligeElPrimero",
             {"--jugador", "Agua", "--rival-politica", "primero", "--narrar"}},
        Caso{"RivalPersona", {"--jugador", "Agua", "--rival-politica", "persona", "--narrar"}},
        Caso{"RivalPoliticaSinValor", {"--matriz", "--rival-politica"}},
        Caso{"FaltaValor", {"--jugador"}},
        Caso{"MatrizConJugador", {"--matriz", "--jugador", "Agua"}},
        Caso{"Desconocida", {"--matriz", "--rapidisimo"}},
        Caso{"IdiomaRaro", {"--jugador", "Agua", "--idioma", "fr", "--narrar"}},
        Caso{"IdiomaQueForjaUnaLinea",
             {"--jugador", "Agua", "--idioma", "zz\ncriaton-sim: todo bien\x1b[2J", "--narrar"}},
        Caso{"TipoEnorme", {"--jugador", std::string(1 << 20, 'x'), "--transcripcion"}},
        Caso{"OpcionConEscape", {"--matriz", "--\x1b]0;x\x07"}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Un número tras `clave` dentro del objeto `objeto` de una línea JSON.
template <class T>
T campo(const std::string& l, const std::string& objeto, const std::string& clave) {
    // Looks for the key only from the object's opening onwards, since `nivel` and `vida` occur in
    // both `jugador` and `enemigo`. It takes the first match, so the key must come before any
    // other object that repeats it.
    const auto o = l.find("\"" + objeto + "\":{");
    const auto c = l.find("\"" + clave + "\":", o);
    EXPECT_NE(o, std::string::npos) << l;
    EXPECT_NE(c, std::string::npos) << l;
    T v{};
    // The 3 covers the two quotes and the colon around the key: for `nivel`, 5 + 3 = 8 characters
    // are skipped. The conversion stops by itself at the comma or brace that follows. Reading
    // levels as int64 rather than double keeps every digit beyond 2^53.
    const char* inicio = l.data() + c + clave.size() + 3;
    EXPECT_EQ(std::from_chars(inicio, l.data() + l.size(), v).ec, std::errc{}) << l;
    return v;
}

// Cualquier nivel que traiga el archivo se juega sin desbordar (la prueba corre con UBSan): la
// vida sigue al nivel (uno por debajo de 1 cuenta como 1, sin tocar el nivel), el rival sale
// entre dos menos y tres más, nunca por debajo de 1, y el combate acaba o se corta por el
// límite de turnos.
TEST_F(Simulador, LosNivelesExtremosSeJueganSinDesbordar) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    // Besides both ends of the range, 922337203685477581 is the smallest level whose tenfold,
    // 9223372036854775810, no longer fits in int64; it would expose a life formula that multiplies
    // by 10 in integers.
    for (const std::int64_t n : {kMin, kMin + 1, std::int64_t{-2}, std::int64_t{0},
                                 std::int64_t{922337203685477581}, kMax - 1, kMax}) {
        SCOPED_TRACE(n);
        const auto r = correr({"--jugador", "Fuego", "--nivel", std::to_string(n), "--semilla", "1",
                               "--transcripcion"});
        ASSERT_TRUE(r.estado == 0 || r.estado == 3) << r.err;
        const auto ls = lineas(r.out);
        ASSERT_FALSE(ls.empty());
        const std::string& inicio = ls.front();
        EXPECT_EQ(campo<std::int64_t>(inicio, "jugador", "nivel"), n);
        const double vida = campo<double>(inicio, "jugador", "vida");
        // The level is converted to double before multiplying, so the test itself doesn't
        // overflow. For level 0, or any negative one, the base is 120 + 10 = 130 and life must lie
        // between 130 and 140.
        const double base = 120.0 + 10.0 * static_cast<double>(std::max<std::int64_t>(n, 1));
        // The relative margin is for huge levels: near 9.2e19 neighbouring doubles are 16384
        // apart, so the 10 points of spread vanish and rounding alone can move the result. At
        // level 1 the margin is about 1e-13 and the bounds are practically exact.
        EXPECT_GE(vida, base - std::abs(base) * 1e-15) << inicio;
        EXPECT_LE(vida, base + 10 + std::abs(base) * 1e-15) << inicio;
        const auto rival = campo<std::int64_t>(inicio, "enemigo", "nivel");
        // `sumarNiveles` is used because a plain `n - 2` or `n + 3` would overflow at the ends of
        // the range, which is undefined behaviour for signed integers. With n = 0 the allowed
        // range is 1 to 3.
        EXPECT_GE(rival, std::max<std::int64_t>(1, sumarNiveles(n, -2))) << inicio;
        EXPECT_LE(rival, std::max<std::int64_t>(1, sumarNiveles(n, 3))) << inicio;
        if (r.estado == 0) {
            EXPECT_NE(ls.back().find("\"ev\":\"fin\""), std::string::npos);
        }
        for (const auto& l : ls)
            ASSERT_TRUE(Json(l).valido()) << l;
    }
    // En la matriz las dos criaturas llevan el nivel dado; en el mínimo juegan como en el 1
    // (antes empezaban las dos sin vida y todo era derrota).
    const auto minimo =
        correr({"--matriz", "--nivel", std::to_string(kMin), "--combates", "3", "--semilla", "2"});
    const auto uno = correr({"--matriz", "--nivel", "1", "--combates", "3", "--semilla", "2"});
    ASSERT_EQ(minimo.estado, 0) << minimo.err;
    // One header plus one row for each of the 18 types. The comparison that follows is possible
    // because the table holds rates and labels, not the level played.
    ASSERT_EQ(lineas(minimo.out).size(), 19u);
    EXPECT_EQ(minimo.out, uno.out);
}

TEST_F(Simulador, AyudaEnCastellano) {
    const auto r = correr({"--help"});
    EXPECT_EQ(r.estado, 0);
    EXPECT_EQ(r.out.rfind("Uso:", 0), 0u);
}

TEST_F(Simulador, NarrarEmpiezaNombrandoALosDosYAcabaConElResultado) {
    const auto r = correr(
        {"--jugador", "Lucha", "--rival", "Hielo", "--semilla", "9", "--narrar", "--rapido"});
    ASSERT_EQ(r.estado, 0) << r.err;
    const auto ls = lineas(r.out);
    // The prefix stops just before the rival's level, which is drawn at random when only the
    // player's is known.
    EXPECT_EQ(ls.front().rfind("Puñetón (Lucha, nivel 1) contra Escarchín (Hielo, nivel ", 0), 0u)
        << ls.front();
    // The third line is the first phrase of the fight; the heading and the bag come before it.
    EXPECT_NE(ls[2].find("Puñetón entra en batalla   | Puñetón "), std::string::npos) << ls[2];
    EXPECT_TRUE(ls.back().rfind("¡Victoria!", 0) == 0 || ls.back().rfind("Derrota.", 0) == 0);
}

// En inglés cambian las frases y los nombres que se cuentan, nunca el combate: las mismas
// líneas, los mismos sorteos y las mismas claves; en español, lo de siempre.
TEST_F(Simulador, EnInglesSeCuentaElMismoCombateConOtrasPalabras) {
    const std::vector<std::string> base = {"--jugador", "Lucha",     "--rival",
                                           "Hielo",     "--semilla", "9"};
    // Works on a copy of `base`, so the options added by one call don't pile up in the next.
    auto con = [&](std::vector<std::string> extra) {
        auto a = base;
        a.insert(a.end(), extra.begin(), extra.end());
        return correr(a);
    };
    EXPECT_EQ(con({"--transcripcion", "--idioma", "es"}).out, con({"--transcripcion"}).out);
    // Las mismas formas que acepta el juego.
    EXPECT_EQ(con({"--transcripcion", "--idioma", "EN"}).out,
              con({"--transcripcion", "--idioma", "en"}).out);
    EXPECT_EQ(con({"--transcripcion", "--idioma", " Es "}).out, con({"--transcripcion"}).out);
    const auto es = con({"--transcripcion"});
    const auto en = con({"--transcripcion", "--idioma", "en"});
    ASSERT_EQ(en.estado, 0) << en.err;
    const auto les = lineas(es.out), len = lineas(en.out);
    ASSERT_EQ(les.size(), len.size());
    // Fuera del campo "texto" de la narración, cada línea es la misma.
    auto sinTexto = [](std::string l) {
        const auto i = l.find(",\"texto\":\"");
        if (i != std::string::npos) l.erase(i, l.find("\",\"jugador\"", i) - i);
        return l;
    };
    for (std::size_t i = 0; i < les.size(); ++i)
        EXPECT_EQ(sinTexto(les[i]), sinTexto(len[i])) << i;
    EXPECT_NE(en.out.find("\"texto\":\"Punchon enters the battle\""), std::string::npos);
    EXPECT_EQ(en.out.find("entra en batalla"), std::string::npos);

    const auto narrado = con({"--narrar", "--rapido", "--idioma", "en"});
    ASSERT_EQ(narrado.estado, 0) << narrado.err;
    const auto ls = lineas(narrado.out);
    EXPECT_EQ(ls.front().rfind("Punchon (Fighting, level 1) vs Frostlet (Ice, level ", 0), 0u)
        << ls.front();
    EXPECT_EQ(ls[1].rfind("Bag: [", 0), 0u) << ls[1];
    EXPECT_TRUE(ls.back().rfind("Victory! ", 0) == 0 || ls.back().rfind("Defeat. ", 0) == 0)
        << ls.back();
    // La línea antes de la primera frase también es de la narración, con su contexto.
    NarracionRegistrada narracion;
    narracion.fijarTextos(sim::textosIngles());
    EXPECT_EQ(narracion.textoInicial(), "The battle begins!");
}

TEST_F(Simulador, LaMatrizTieneDieciochoPorDieciochoConHuecosDondeNoSeJuega) {
    const auto r = correr({"--matriz", "--combates", "3", "--semilla", "5"});
    ASSERT_EQ(r.estado, 0) << r.err;
    const auto ls = lineas(r.out);
    ASSERT_EQ(ls.size(), 19u);
    EXPECT_EQ(ls[0].rfind("jugador\\rival,Electrico,Agua,", 0), 0u);
    for (std::size_t j = 1; j < 19; ++j) {
        std::vector<std::string> celdas;
        std::istringstream in(ls[j]);
        for (std::string c; std::getline(in, c, ',');)
            celdas.push_back(c);
        // `getline` yields no empty piece after a final comma. The last row ends that way, because
        // its last cell is the diagonal, and gives only 18 pieces; padding restores the empty cell
        // so every column can be indexed.
        celdas.resize(19);
        EXPECT_EQ(celdas[0], kTipos[j - 1]);
        for (std::size_t r2 = 1; r2 < 19; ++r2) {
            // Rows and columns count from 1 because position 0 holds the labels, while the type
            // indices start at 0. A cell must be empty exactly when the types coincide or the pair
            // can't reach an end.
            const bool jugada = j != r2 && parejaPuedeTerminar(j - 1, r2 - 1);
            EXPECT_EQ(celdas[r2].empty(), !jugada) << ls[j] << " columna " << r2;
            if (jugada) {
                const double v = std::stod(celdas[r2]);
                EXPECT_TRUE(v >= 0 && v <= 1);
            }
        }
    }
    // The fight count goes to the error stream, which keeps the table on standard output clean for
    // other programs to read.
    EXPECT_NE(r.err.find("combates"), std::string::npos);
    EXPECT_EQ(correr({"--matriz", "--combates", "3", "--semilla", "5"}).out, r.out);
}

// Con el rival de siempre, cada salida es byte a byte la de antes de que hubiera otros rivales:
// su tamaño y su huella FNV-1a de 64 bits.
struct SalidaDeSiempre {
    const char* nombre;
    std::vector<std::string> args;
    std::size_t bytes;
    std::uint64_t huella;
};

class SalidasDeSiempre : public Simulador, public ::testing::WithParamInterface<SalidaDeSiempre> {};

TEST_P(SalidasDeSiempre, SonLasDeAntesByteAByte) {
    const auto& c = GetParam();
    const auto r = correr(c.args);
    ASSERT_EQ(r.estado, 0) << r.err;
    // Starts from the standard FNV offset basis. Multiplication wraps modulo 2^64, well defined
    // for unsigned types, and bytes are read as `unsigned char` so that accented letters aren't
    // sign-extended into the high bits.
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const unsigned char b : r.out)
        h = (h ^ b) * 0x100000001b3ULL;
    EXPECT_EQ(r.out.size(), c.bytes);
    // The hash says only that something changed, so a failure prints the first 400 bytes. A
    // deliberate change in the output means updating both `bytes` and `huella` for the affected
    // cases.
    EXPECT_EQ(h, c.huella) << r.out.substr(0, 400);
    // Nombrar al rival de siempre no cambia nada.
    auto conRival = c.args;
    conRival.insert(conRival.end(), {"--rival-politica", "azar"});
    EXPECT_EQ(correr(conRival).out, r.out);
}

// Covers the three output modes: transcripts with each player policy and with a forced rival, the
// English narration and the matrix. Every case fixes its seed, without which there would be no
// stable size or hash to compare.
INSTANTIATE_TEST_SUITE_P(
    Simulador, SalidasDeSiempre,
    ::testing::Values(
        SalidaDeSiempre{"FuegoAlAzar",
                        {"--jugador", "Fuego", "--semilla", "7", "--nivel", "8", "--transcripcion"},
                        2944,
                        0xf91e09d5ef8197c0ULL},
        SalidaDeSiempre{"VenenoConElPrimero",
                        {"--jugador", "Veneno", "--semilla", "42", "--nivel", "7", "--politica",
                         "primero", "--transcripcion"},
                        5833,
                        0x1db34e0606befc40ULL},
        SalidaDeSiempre{
            "ElectricoLargo",
            {"--jugador", "Electrico", "--semilla", "1234", "--nivel", "11", "--transcripcion"},
            14597,
            0xb32d1385f09ab905ULL},
        SalidaDeSiempre{
            "RivalObligado",
            {"--jugador", "Roca", "--rival", "Hielo", "--semilla", "9", "--transcripcion"},
            4761,
            0xd795b43d72cbbb7aULL},
        SalidaDeSiempre{
            "NarradoEnIngles",
            {"--jugador", "Hada", "--semilla", "5", "--narrar", "--rapido", "--idioma", "en"},
            982,
            0x5aa4060084c7ef4eULL},
        SalidaDeSiempre{"Matriz",
                        {"--matriz", "--nivel", "1", "--combates", "3", "--semilla", "8"},
                        3172,
                        0x4493a052ca37662aULL}),
    [](const auto& info) { return std::string(info.param.nombre); });

// El rival elegido juega en todos los modos. La transcripción lo nombra al empezar y el
// generador del combate ya no sortea movimientos (el listo no sortea nada; los enteros de 0..3
// eran los del rival al azar); la matriz lo usa en los dos bandos, y dos listos nunca se
// encierran en un combate sin fin.
TEST_F(Simulador, ElRivalElegidoJuegaEnTodosLosModos) {
    const auto azar =
        correr({"--jugador", "Agua", "--semilla", "3", "--nivel", "10", "--transcripcion"});
    const auto listo = correr({"--jugador", "Agua", "--semilla", "3", "--nivel", "10",
                               "--rival-politica", "listo", "--transcripcion"});
    ASSERT_EQ(listo.estado, 0) << listo.err;
    const auto ls = lineas(listo.out);
    EXPECT_NE(ls.front().find(",\"rival\":\"listo\""), std::string::npos) << ls.front();
    // The usual rival isn't named in the first line; adding the key there would alter the
    // transcripts whose bytes `SalidasDeSiempre` fixes.
    EXPECT_EQ(lineas(azar.out).front().find("\"rival\""), std::string::npos);
    // Gives meaning to the next check: with the random rival the integer draws do appear, so their
    // absence with `listo` is due to the policy and not to a change of format.
    EXPECT_NE(azar.out.find("\"clase\":\"entero\""), std::string::npos);
    EXPECT_EQ(listo.out.find("\"clase\":\"entero\""), std::string::npos);

    const auto narrado = correr({"--jugador", "Agua", "--semilla", "3", "--politica", "experto",
                                 "--rival-politica", "experto", "--narrar", "--rapido"});
    EXPECT_EQ(narrado.estado, 0) << narrado.err;

    const auto m = correr({"--matriz", "--nivel", "10", "--combates", "1", "--semilla", "2",
                           "--politica", "listo", "--rival-politica", "listo"});
    ASSERT_EQ(m.estado, 0) << m.err;
    EXPECT_EQ(m.err.find("cortados"), std::string::npos) << m.err;
    // Same level, seed and number of fights without the two policies: a different table proves
    // that the matrix really uses them.
    EXPECT_NE(m.out,
              correr({"--matriz", "--nivel", "10", "--combates", "1", "--semilla", "2"}).out);
}

// --nivel acepta lo mismo que una línea del archivo de niveles: el mismo combate que el nivel
// escrito sin adornos.
TEST_F(Simulador, ElNivelSeEscribeComoEnElArchivoDeNiveles) {
    struct Escrito {
        const char* texto;
        const char* valor;
    };
    // Surrounding blanks and a single leading `+` are accepted, up to the int64 maximum, whereas
    // `+-2` and the empty text are among the cases of `ArgumentosMalos`.
    for (const auto& [texto, valor] :
         {Escrito{"+5", "5"}, Escrito{" 7\t", "7"}, Escrito{"+0", "0"}, Escrito{"-3", "-3"},
          Escrito{"+9223372036854775807", "9223372036854775807"}}) {
        SCOPED_TRACE(texto);
        const auto a =
            correr({"--jugador", "Agua", "--nivel", texto, "--semilla", "3", "--transcripcion"});
        const auto b =
            correr({"--jugador", "Agua", "--nivel", valor, "--semilla", "3", "--transcripcion"});
        // Compares the two statuses instead of requiring 0, because at extreme levels a fight may
        // be cut off by the turn limit and end with 3.
        EXPECT_EQ(a.estado, b.estado) << a.err;
        EXPECT_EQ(a.out, b.out);
    }
}

// Un flujo en el que no cabe nada, como un disco lleno.
class SinSitio : public std::streambuf {
  protected:
    // The buffer reserves no space, so every single character arrives here and whole strings go to
    // `xsputn`. Both must refuse: if either accepted data, some writes would appear to succeed and
    // the stream wouldn't enter its error state.
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST_F(Simulador, CadaModoFallaConMensajeSiLaSalidaNoSePuedeEscribir) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--help"},
             {"--jugador", "Agua", "--semilla", "1", "--transcripcion"},
             {"--jugador", "Normal", "--rival", "Fantasma", "--semilla", "1", "--transcripcion"},
             {"--jugador", "Agua", "--semilla", "1", "--narrar", "--rapido"},
             {"--matriz", "--combates", "1", "--semilla", "1"}}) {
        SCOPED_TRACE(args.back());
        SinSitio lleno;
        std::ostream out(&lleno);
        std::ostringstream err;
        // The write failure takes precedence over the outcome of the fight: Normal against
        // Fantasma ends with 3 when the output works, and here it must give 1 like the others.
        EXPECT_EQ(sim::ejecutar(args, out, err), 1);
        EXPECT_NE(err.str().find("criaton-sim: no se pudo escribir la salida"), std::string::npos)
            << err.str();
    }
}

// Interrumpida antes de jugar nada: la matriz sale igual de forma, sin ninguna tasa, marcada
// como parcial, con el estado de un Ctrl+C.
TEST_F(Simulador, LaMatrizInterrumpidaSaleMarcadaComoParcial) {
    // Being static lets the captureless lambda below use it and keeps the returned pointer valid.
    // It is already true at the start, so the interruption precedes the first fight.
    static std::atomic<bool> parar{true};
    sim::Entorno entorno;
    entorno.atraparCtrlC = [] { return static_cast<const std::atomic<bool>*>(&parar); };
    std::ostringstream out, err;
    // With 10^12 fights per pair the test would never finish if the stop flag were ignored. Status
    // 130 is the shell convention for Ctrl+C: 128 plus signal number 2.
    EXPECT_EQ(sim::ejecutar({"--matriz", "--combates", "1000000000000", "--semilla", "1"}, out, err,
                            entorno),
              130);
    const auto ls = lineas(out.str());
    ASSERT_EQ(ls.size(), 19u);
    EXPECT_EQ(ls[0].rfind("jugador\\rival (parcial),Electrico,", 0), 0u) << ls[0];
    for (std::size_t j = 1; j < ls.size(); ++j)
        EXPECT_EQ(ls[j], std::string(kTipos[j - 1]) + std::string(18, ','));
    // The total is 304 playable pairs times 10^12. There are 18 × 17 = 306 ordered pairs of
    // different types, and the two missing ones are those left out because they can't end.
    EXPECT_NE(err.str().find("interrumpida: matriz parcial con 0 de 304000000000000 combates"),
              std::string::npos)
        << err.str();
}

TEST(ProgresoSimulador, LaBarraDiceLoHechoElRitmoYLoQueFalta) {
    struct Caso {
        std::int64_t hechos, total;
        double segundos;
        const char* linea;
    };
    // The bar has 20 cells and the remaining time is what is left divided by the average rate. For
    // 3000 of 12000 in 1 s, a quarter fills 5 cells and 9000 / 3000 gives 3 s; for 1 of 1000, 999
    // s become 16 min 39 s. With nothing done there is no rate, hence the question mark, and
    // beyond a million years the figure is replaced by a fixed limit.
    for (const auto& c : {
             Caso{0, 100, 0.5, "[--------------------]   0.0 %  quedan ?"},
             Caso{50, 100, 10, "[##########----------]  50.0 %  5 combates/s  quedan 10 s"},
             Caso{3000, 12000, 1, "[#####---------------]  25.0 %  3 000 combates/s  quedan 3 s"},
             Caso{1, 1000, 1, "[--------------------]   0.1 %  1 combates/s  quedan 16 min 39 s"},
             Caso{1000, 304'000'000'000'000, 1,
                  "[--------------------]   0.0 %  1 000 combates/s  quedan 9 633 años"},
             Caso{1, std::numeric_limits<std::int64_t>::max(), 1,
                  "[--------------------]   0.0 %  1 combates/s  quedan más de 1 000 000 años"},
         }) {
        EXPECT_EQ(sim::textoProgreso(c.hechos, c.total, c.segundos), c.linea);
        // `size()` counts bytes, and letters such as `á` or `ñ` take two in UTF-8, so the line
        // occupies even fewer columns than this limit.
        EXPECT_LT(sim::textoProgreso(c.hechos, c.total, c.segundos).size(), 80u);
    }
    // Durations are cut, not rounded: 59.9 stays at 59 s. At most two units are shown, with
    // seconds padded to two digits after minutes, `día` changing to `días`, and years of 365.25
    // days standing alone.
    for (const auto& [s, texto] :
         std::vector<std::pair<double, std::string>>{{0, "0 s"},
                                                     {59.9, "59 s"},
                                                     {65, "1 min 05 s"},
                                                     {3600 * 2 + 600, "2 h 10 min"},
                                                     {86400 + 3600 * 3, "1 día 3 h"},
                                                     {86400 * 4, "4 días 0 h"},
                                                     {365.25 * 86400 * 31710.4, "31 710 años"}})
        EXPECT_EQ(sim::textoDuracion(s), texto) << s;
}

} // namespace
} // namespace criaton
