// Tramas y mensajes: cada clase vuelve igual tras ir y venir, y lo que no es un mensaje
// entero y en rango no se lee.

#include "red/direccion.h"
#include "red/protocolo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace criaton::red {
namespace {

RegistroCombate cabeceraDePrueba() {
    RegistroCombate r;
    // The eight bytes of the seed are all different, so losing or repeating one in the round trip
    // gives another number.
    r.semilla = 0x1234'5678'9abc'def0ULL;
    r.jugador = {2, 7, 91.5, 60.25};
    // The level, 1,000,000,000,000, does not fit in 32 bits: a field narrowed along the way would
    // come back changed.
    r.enemigo = {17, 1'000'000'000'000LL, 120.0, 33.0};
    r.mochila = {0, 5, 3};
    return r;
}

// El contenido de la trama, sin los 4 bytes del largo.
std::string contenido(const Mensaje& m) {
    return codificar(m).substr(4);
}

TEST(Protocolo, CadaClaseVuelveIgualYLaTramaLlevaSuLargo) {
    EleccionRegistrada e{ClaseEleccion::objeto, 5, 12, true, 86'399'000};
    const Mensaje casos[] = {
        saludo("1.0.0", 0xfeedULL, "AB-3K9"),
        bienvenida("1.0.0", 0xfeedULL),
        rechazo(Motivo::codigo),
        adios(),
        latido(),
        criaturaElegida({16, 42}),
        comienzo(cabeceraDePrueba()),
        eleccion(e),
        entrada(Lado::invitado, e),
        fin(true, 31),
    };
    // EXPECT_EQ compares whole messages with their own operator==, so a field left out of that
    // comparison would not be checked here.
    for (const Mensaje& m : casos) {
        const std::string t = codificar(m);
        // Four bytes of length plus at least the class byte. It is an ASSERT because leerLargo and
        // substr(4) below need those bytes to exist.
        ASSERT_GE(t.size(), 5u);
        // The length counts only the content, not its own 4 bytes: a frame of 5 bytes announces 1.
        EXPECT_EQ(leerLargo(t.data()), t.size() - 4);
        EXPECT_LE(t.size() - 4, kTramaMaxima);
        const auto leido = decodificar(std::string_view(t).substr(4));
        // It has to stop the test here, since the next line dereferences the optional.
        ASSERT_TRUE(leido) << static_cast<int>(m.clase);
        EXPECT_EQ(*leido, m) << static_cast<int>(m.clase);
    }
}

TEST(Protocolo, LoQueNoEsUnMensajeEnteroYEnRangoNoSeLee) {
    // Takes the string by value, so the good message stays intact for the other cases. Only one
    // byte changes and the size stays the same, so the rejection cannot come from the length.
    auto cambiar = [](std::string s, std::size_t pos, char c) {
        s[pos] = c;
        return s;
    };
    // Positions passed to cambiar count from the class byte, which is 0 because contenido removes
    // the length. If the field layout changes, they must be moved too, or a case may go on being
    // rejected for a different reason than its name says.
    const std::string eleccionBuena = contenido(eleccion({ClaseEleccion::ataque, 3, 1, false, 5}));
    const std::string criaturaBuena = contenido(criaturaElegida({0, 1}));
    const std::string comienzoBueno = contenido(comienzo(cabeceraDePrueba()));
    RegistroCombate sinVida = cabeceraDePrueba();
    // NaN makes every ordered comparison false, so a check written as "below the minimum or above
    // the maximum" would let it through.
    sinVida.jugador.vida = std::numeric_limits<double>::quiet_NaN();
    RegistroCombate mochilaLarga = cabeceraDePrueba();
    // Seven entries, all below the 6 that another case rejects, so what is out of range is the
    // count and not an object.
    mochilaLarga.mochila = {0, 1, 2, 3, 4, 5, 0};
    struct Caso {
        const char* nombre;
        std::string bytes;
    };
    // Several cases go through codificar with bad values (level 0, NaN, seven objects), so they
    // rely on it writing them as given and leave the rejection to decodificar. Literals containing
    // a zero byte carry an explicit size, because otherwise the string would end at that byte. In
    // the long version, \x21 announces 33 bytes and 33 letters follow, so the announced length is
    // true.
    const Caso casos[] = {
        {"vacío", ""},
        {"clase 0", std::string(1, '\0')},
        {"clase desconocida", std::string(1, '\x0b')},
        {"latido con un byte de más", std::string("\x09\x00", 2)},
        {"elección cortada", eleccionBuena.substr(0, eleccionBuena.size() - 1)},
        {"elección con un byte de más", eleccionBuena + "x"},
        {"ataque 4", cambiar(eleccionBuena, 9, '\x04')},
        {"clase de elección 2", cambiar(eleccionBuena, 1, '\x02')},
        {"especie 18", cambiar(criaturaBuena, 8, '\x12')},
        {"nivel 0", contenido(criaturaElegida({0, 0}))},
        {"vida NaN", contenido(comienzo(sinVida))},
        {"mochila de 7", contenido(comienzo(mochilaLarga))},
        {"objeto 6 en la mochila", cambiar(comienzoBueno, comienzoBueno.size() - 1, '\x06')},
        {"motivo 0", std::string("\x03\x00", 2)},
        {"motivo 200", std::string("\x03\xc8", 2)},
        {"versión larga",
         std::string("\x01\x21", 2) + std::string(33, 'v') + std::string(12, '\0') + '\0'},
        {"código con bytes de control", contenido(saludo("1.0.0", 1, std::string("a\nb")))},
        {"demasiado largo", std::string(kTramaMaxima + 1, '\x09')},
    };
    for (const Caso& c : casos)
        EXPECT_FALSE(decodificar(c.bytes)) << c.nombre;
}

TEST(Direccion, SeLeenIPv4IPv6YNombresConYSinPuerto) {
    struct Caso {
        const char* texto;
        std::optional<Direccion> esperada;
    };
    // Port 0 stands for "none given", which is why writing it explicitly, as in "salon:0", is
    // rejected. An IPv6 address needs brackets to carry a port: in "fe80::1:2" the final 2 belongs
    // to the address. 65535 is the largest port that fits in 16 bits, and 65536 is already
    // rejected.
    const Caso casos[] = {
        {"192.168.1.20", Direccion{"192.168.1.20", 0}},
        {" 192.168.1.20:5000 ", Direccion{"192.168.1.20", 5000}},
        {"::1", Direccion{"::1", 0}},
        {"fe80::1:2", Direccion{"fe80::1:2", 0}},
        {"[::1]:41234", Direccion{"::1", 41234}},
        {"[2001:db8::7]", Direccion{"2001:db8::7", 0}},
        {"salon", Direccion{"salon", 0}},
        {"pc-salon.local:65535", Direccion{"pc-salon.local", 65535}},
        {"", std::nullopt},
        {"salon:", std::nullopt},
        {"salon:0", std::nullopt},
        {"salon:65536", std::nullopt},
        {"salon:12a", std::nullopt},
        {"[::1]:", std::nullopt},
        {"[::1", std::nullopt},
        {"[salon]:80", std::nullopt},
        {"::zz", std::nullopt},
        {"mi casa", std::nullopt},
        {"-salon", std::nullopt},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(leerDireccion(QString::fromUtf8(c.texto)), c.esperada) << c.texto;
}

TEST(Direccion, ElCodigoNoLlevaLetrasQueSeConfundenYSeComparaSinMayusculasNiGuiones) {
    // The letters are checked by sampling: 200 codes of 6 characters give 1200 checks.
    for (int i = 0; i < 200; ++i) {
        const QString c = codigoNuevo();
        ASSERT_EQ(c.size(), 6);
        for (QChar ch : c)
            EXPECT_FALSE(QStringLiteral("01OIL").contains(ch)) << c.toStdString();
        // A new code is already in normal form, so normalizing it again changes nothing.
        EXPECT_EQ(normalizarCodigo(c), c);
    }
    // Inner spaces go as well as outer ones, and the length is not enforced: five characters
    // remain.
    EXPECT_EQ(normalizarCodigo(QStringLiteral(" ab-3k 9 ")), QStringLiteral("AB3K9"));
}

} // namespace
} // namespace criaton::red
