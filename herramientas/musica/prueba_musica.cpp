// Pruebas del compositor: medidas exactas del bucle, costura sin salto, colas que dan la
// vuelta, medidor de sonoridad y pistas igualadas.

#include "efectos.h"
#include "normalizar.h"
#include "sintesis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace musica {
namespace {

const std::vector<PistaIgualada>& pistas() {
    static const auto p = componerIgualadas();
    return p;
}

TEST(Medidor, UnSenoDeEscalaCompletaMideMenosTresLufs) {
    // Referencia de la norma: seno de 997 Hz a 0 dBFS en un canal = −3,01 LUFS.
    std::vector<float> seno(static_cast<std::size_t>(frecuenciaMuestreo) * 5);
    for (std::size_t i = 0; i < seno.size(); ++i)
        seno[i] = static_cast<float>(std::sin(2 * 3.14159265358979 * 997.0 * i / frecuenciaMuestreo));
    EXPECT_NEAR(sonoridadLufs(seno), -3.01, 0.05);
    for (float& v : seno) v *= 0.1f;
    EXPECT_NEAR(sonoridadLufs(seno), -23.01, 0.05);
}

TEST(Secuenciador, LasMarcasDeCompasDescuadradasSeRechazan) {
    Voz v{"prueba", {}, {}};
    EXPECT_EQ(escribir(v, 0, "C4/8 E4/4 G4/4 | C5/16 |"), 32);
    EXPECT_EQ(v.notas.size(), 4u);
    EXPECT_THROW(escribir(v, 0, "C4/8 E4/4 | G4/4"), std::invalid_argument);
    EXPECT_NEAR(frecuenciaDe("A4"), 440.0, 1e-9);
    EXPECT_NEAR(frecuenciaDe("C#5"), frecuenciaDe("Db5"), 1e-9);
}

TEST(Sintesis, LaColaDeUnaNotaAlFinalSuenaAlPrincipio) {
    Pieza p{"prueba", 105, 1, {}};
    Instrumento largo;
    largo.liberacion = 0.3;
    Voz v{"v", largo, {}};
    escribir(v, 15, "A4/1");
    p.voces = {v};
    const auto m = sintetizar(p);
    double inicio = 0;
    for (std::size_t i = 0; i < 2000; ++i) inicio = std::max(inicio, std::abs(double(m[i])));
    EXPECT_GT(inicio, 0.05);
}

TEST(Pistas, CadaBucleEsDeCompasesEnterosYTramasDeMp3Enteras) {
    ASSERT_EQ(pistas().size(), 3u);
    for (const auto& p : pistas()) {
        SCOPED_TRACE(p.nombre);
        const double compasSegundos = 4 * 60.0 / p.pulsosPorMinuto;
        EXPECT_DOUBLE_EQ(p.muestras.size() / (compasSegundos * frecuenciaMuestreo), p.compases);
        EXPECT_EQ(p.muestras.size() % muestrasPorTrama, 0u);
        EXPECT_GE(p.segundos, 30.0);
        EXPECT_LE(p.segundos, 90.0);
    }
}

TEST(Pistas, SuenanIgualDeFuertesSinPasarDelTecho) {
    for (const auto& p : pistas()) {
        SCOPED_TRACE(p.nombre);
        EXPECT_NEAR(p.lufs, pistas().front().lufs, 0.05);
        EXPECT_LE(p.lufs, sonoridadObjetivo + 0.05);
        EXPECT_LE(pico(p.muestras), techoPico + 1e-6);
        EXPECT_GT(p.lufs, -20.0);
    }
}

TEST(Pistas, LaCosturaDelBucleNoSaltaMasQueLaMusicaMisma) {
    for (const auto& p : pistas()) {
        SCOPED_TRACE(p.nombre);
        const auto& m = p.muestras;
        std::vector<double> saltos;
        for (std::size_t i = 1; i < m.size(); ++i) saltos.push_back(std::abs(double(m[i]) - m[i - 1]));
        std::nth_element(saltos.begin(), saltos.begin() + saltos.size() * 99 / 100, saltos.end());
        const double habitual = saltos[saltos.size() * 99 / 100];
        EXPECT_LE(std::abs(double(m.front()) - m.back()), habitual);
        // Y la música suena a ambos lados de la costura: los 20 ms de cada lado no bajan
        // más de 20 dB de la media de la pista.
        double total = 0, antes = 0, despues = 0;
        for (float v : m) total += double(v) * v;
        const std::size_t ms20 = frecuenciaMuestreo / 50;
        for (std::size_t i = 0; i < ms20; ++i) {
            antes += double(m[m.size() - 1 - i]) * m[m.size() - 1 - i];
            despues += double(m[i]) * m[i];
        }
        const double media = total / double(m.size());
        EXPECT_GT(antes / double(ms20), media / 100);
        EXPECT_GT(despues / double(ms20), media / 100);
    }
}

TEST(Pistas, LaSintesisEsDeterminista) {
    const auto otra = sintetizar(piezaFinal());
    const auto& final = pistas().back();
    ASSERT_EQ(otra.size(), final.muestras.size());
    // Misma forma, a la ganancia de la igualación.
    const double g = final.muestras[1000] / otra[1000];
    for (std::size_t i = 0; i < otra.size(); i += 97)
        ASSERT_NEAR(otra[i] * g, final.muestras[i], 1e-5);
}

const std::vector<EfectoIgualado>& efectos() {
    static const auto e = componerEfectos(pistas());
    return e;
}

TEST(Efectos, NingunoPasaDelPicoNiDeLaSonoridadDeLaMusica) {
    double picoMusica = 1.0;
    for (const auto& p : pistas()) picoMusica = std::min(picoMusica, pico(p.muestras));
    // Los de la tabla del sintetizador, en su orden.
    std::vector<std::string> nombres;
    for (const auto& e : efectos()) nombres.push_back(e.nombre);
    ASSERT_EQ(nombres, nombresEfectos());
    for (const auto& e : efectos()) {
        SCOPED_TRACE(e.nombre);
        EXPECT_LE(pico(e.muestras), picoMusica);
        EXPECT_LE(sonoridadMaximaLufs(e.muestras), pistas().front().lufs + 0.05);
        // Se oye: no más de 10 dB por debajo de la música.
        EXPECT_GT(sonoridadMaximaLufs(e.muestras), pistas().front().lufs - 10.0);
        EXPECT_LE(e.muestras.size(), static_cast<std::size_t>(frecuenciaMuestreo * 12 / 10));
    }
}

TEST(Efectos, EmpiezanYAcabanEnSilencioSinChasquido) {
    for (const auto& e : efectos()) {
        SCOPED_TRACE(e.nombre);
        const auto& m = e.muestras;
        // En 16 bits, la primera y la última muestra son cero.
        EXPECT_LT(std::abs(m.front()) * 32767.0, 0.5);
        EXPECT_LT(std::abs(m.back()) * 32767.0, 0.5);
        // Ningún salto del primer y el último milisegundo pasa de una décima del pico: la
        // rampa lleva al sonido sin escalón.
        const std::size_t ms = frecuenciaMuestreo / 1000;
        for (std::size_t i = 1; i < ms; ++i) {
            EXPECT_LE(std::abs(double(m[i]) - m[i - 1]), 0.1 * pico(m)) << "al principio, " << i;
            const std::size_t j = m.size() - i;
            EXPECT_LE(std::abs(double(m[j]) - m[j - 1]), 0.1 * pico(m)) << "al final, " << i;
        }
    }
}

TEST(Efectos, LosArchivosDelJuegoSonLosQueSeRegeneranByteAByte) {
    // Ni uno de más en el juego: cada archivo tiene su fila en la tabla.
    const auto nombres = nombresEfectos();
    for (const auto& a : std::filesystem::directory_iterator(CRIATON_EFECTOS))
        EXPECT_NE(std::find(nombres.begin(), nombres.end(), a.path().stem().string()), nombres.end())
            << a.path() << " no sale de la tabla de efectos";
    for (const auto& e : efectos()) {
        SCOPED_TRACE(e.nombre);
        const std::string nuevo = ::testing::TempDir() + "efecto-" + e.nombre + ".wav";
        escribirWav(nuevo, e.muestras);
        auto leer = [](const std::string& ruta) {
            std::ifstream f(ruta, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(f), {});
        };
        const std::string enJuego = leer(std::string(CRIATON_EFECTOS) + "/" + e.nombre + ".wav");
        EXPECT_FALSE(enJuego.empty()) << "falta en assets/Efectos: scripts/generar-musica";
        EXPECT_TRUE(enJuego == leer(nuevo)) << "distinto: scripts/generar-musica";
        std::remove(nuevo.c_str());
    }
}

} // namespace
} // namespace musica
