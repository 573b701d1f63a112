// La música a través de SDL2_mixer de verdad. Con el controlador de audio "disk", SDL escribe
// en un archivo lo que sonaría: cada pista suena, al volumen 13/128 de su propio nivel, y al
// llegar al final sigue por el principio sin hueco. Sin dispositivo de audio, la pista falla
// en el acto con el aviso de la música.

#include "adaptadores/recursosQt.h"
#include "adaptadores/reproductorSdl.h"
#include "modelo/efectosSonoros.h"
#include "modelo/musica.h"
#include "vista/arranque.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace criaton {
namespace {

namespace fs = std::filesystem;

// Las variables de entorno de SDL se leen al iniciar el audio: cada prueba fija las suyas y
// deja las de antes al acabar.
class EntornoAudio {
  public:
    EntornoAudio(const char* nombre, const std::string& valor) : nombre_(nombre) {
        if (const char* v = std::getenv(nombre)) previo_ = v;
        ::setenv(nombre, valor.c_str(), 1);
    }
    ~EntornoAudio() {
        if (previo_.empty())
            ::unsetenv(nombre_);
        else
            ::setenv(nombre_, previo_.c_str(), 1);
    }

  private:
    const char* nombre_;
    std::string previo_;
};

std::string rutaDe(const std::string& recurso) {
    return rutaRecurso("assets/" + recurso).toStdString();
}

// Muestras estéreo intercaladas de 16 bits.
using Pcm = std::vector<std::int16_t>;

Pcm leerCrudo(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    Pcm datos(static_cast<std::size_t>(fs::file_size(ruta)) / sizeof(std::int16_t));
    f.read(reinterpret_cast<char*>(datos.data()),
           static_cast<std::streamsize>(datos.size() * sizeof(std::int16_t)));
    return datos;
}

// Lo que el mezclador hace con cada muestra a un volumen de la escala 0 … 128.
std::int16_t aVolumen(std::int16_t s, int volumen) {
    return static_cast<std::int16_t>((static_cast<int>(s) * volumen) / MIX_MAX_VOLUME);
}

int picoDe(const Pcm& p, std::size_t desde, std::size_t hasta) {
    int m = 0;
    for (std::size_t i = desde; i < hasta; ++i)
        m = std::max(m, std::abs(static_cast<int>(p[i])));
    return m;
}

double rms(const Pcm& p, std::size_t desde, std::size_t hasta) {
    double s = 0;
    for (std::size_t i = desde; i < hasta; ++i)
        s += static_cast<double>(p[i]) * p[i];
    return std::sqrt(s / static_cast<double>(hasta - desde));
}

constexpr int frecuencia = 44100;
constexpr std::size_t muestrasPorSegundo = 2 * frecuencia; // estéreo

struct CasoPista {
    const char* recurso;
    std::size_t tramas; // muestras por canal de un bucle exacto (compases enteros)
};
void PrintTo(const CasoPista& c, std::ostream* os) {
    *os << c.recurso;
}

class MusicaSdlTest : public ::testing::TestWithParam<CasoPista> {};

TEST_P(MusicaSdlTest, SuenaAUnDecimoYAlAcabarSigueSinHueco) {
    const CasoPista caso = GetParam();
    const fs::path captura =
        fs::temp_directory_path() / ("criaton-musica-" + std::to_string(::getpid()) + ".raw");
    EntornoAudio driver("SDL_AUDIODRIVER", "disk");
    EntornoAudio archivo("SDL_DISKAUDIOFILE", captura.string());
    // El controlador de disco marca el ritmo con una pausa por bloque; corta, la prueba va
    // varias veces más deprisa que el tiempo real.
    EntornoAudio pausa("SDL_DISKAUDIODELAY", "4");

    Pcm pista;
    {
        ReproductorSdl reproductor(rutaDe);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "el dispositivo se abre con la primera pista";
        reproductor.setReleaseModeLoop().ejecutarSincrona();
        ASSERT_TRUE(reproductor.play(caso.recurso, 0.1).ejecutarSincrona());
        ASSERT_TRUE(reproductor.dispositivoAbierto());

        // Al último segundo y medio de la pista, para que el bucle llegue pronto.
        const double segundos = static_cast<double>(caso.tramas) / frecuencia;
        ASSERT_EQ(Mix_SetMusicPosition(segundos - 1.5), 0) << Mix_GetError();

        int f = 0, c = 0;
        Uint16 formato = 0;
        ASSERT_EQ(Mix_QuerySpec(&f, &formato, &c), 1);
        ASSERT_EQ(f, frecuencia);
        ASSERT_EQ(c, 2);
        ASSERT_EQ(formato, AUDIO_S16SYS);

        // La pista entera decodificada por el mismo mezclador, a volumen completo.
        Mix_Chunk* entera = Mix_LoadWAV(rutaDe(caso.recurso).c_str());
        ASSERT_NE(entera, nullptr) << Mix_GetError();
        const auto* datos = reinterpret_cast<const std::int16_t*>(entera->abuf);
        pista.assign(datos, datos + entera->alen / sizeof(std::int16_t));
        Mix_FreeChunk(entera);

        // Tres segundos de salida bastan: 1,5 antes del final y 1,5 tras la vuelta.
        const auto bytes = static_cast<std::uintmax_t>(3.5 * muestrasPorSegundo * 2);
        for (int i = 0; i < 2000; ++i) {
            std::error_code e;
            if (fs::file_size(captura, e) >= bytes) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        reproductor.stop().ejecutarSincrona();
    }
    EXPECT_EQ(SDL_WasInit(0), 0u) << "SDL queda cerrado al destruir el reproductor";

    const Pcm salida = leerCrudo(captura);
    fs::remove(captura);

    // El decodificador quita el retardo y el relleno del codificador: da el bucle exacto,
    // que suena de punta a punta (sin silencio al principio ni al final).
    ASSERT_EQ(pista.size(), 2 * caso.tramas);
    const std::size_t n = pista.size();
    const std::size_t ms20 = muestrasPorSegundo / 50;
    const double media = rms(pista, 0, n);
    EXPECT_GT(rms(pista, 0, ms20), media / 10);
    EXPECT_GT(rms(pista, n - ms20, n), media / 10);

    // Buscamos en la salida el último tercio de segundo de la pista…
    const int volumen = ReproductorSdl::volumenMezclador(0.1);
    ASSERT_EQ(volumen, 13);
    const std::size_t cola = muestrasPorSegundo / 3;
    const std::size_t inicioCola = n - cola;
    std::size_t encontrado = salida.size();
    for (std::size_t o = 0; o + cola <= salida.size() && encontrado == salida.size(); o += 2) {
        std::size_t k = 0;
        while (k < cola && std::abs(salida[o + k] - aVolumen(pista[inicioCola + k], volumen)) <= 1)
            ++k;
        if (k == cola) encontrado = o;
    }
    ASSERT_LT(encontrado, salida.size()) << "la salida no contiene el final de la pista";

    // …y tras él tiene que venir el principio, muestra a muestra, durante más de un segundo.
    const std::size_t tras = encontrado + cola;
    const std::size_t seguido = muestrasPorSegundo + muestrasPorSegundo / 5;
    ASSERT_GE(salida.size(), tras + seguido) << "la captura se quedó corta";
    std::size_t iguales = 0;
    while (iguales < seguido &&
           std::abs(salida[tras + iguales] - aVolumen(pista[iguales], volumen)) <= 1)
        ++iguales;
    EXPECT_EQ(iguales, seguido) << "la vuelta al principio se aparta en la muestra " << iguales;

    // No es silencio, y su pico es el de la pista en ese tramo por 13/128.
    const std::size_t desde = encontrado, hasta = tras + seguido;
    EXPECT_GT(rms(salida, desde, hasta), media * 13 / 128 / 4);
    const double propio = picoDe(pista, inicioCola, n) > picoDe(pista, 0, seguido)
                              ? picoDe(pista, inicioCola, n)
                              : picoDe(pista, 0, seguido);
    const double razon = picoDe(salida, desde, hasta) / propio;
    EXPECT_NEAR(razon, 13.0 / 128.0, 0.003);
}

// Los efectos quedan en memoria en mono, como sus archivos (la mitad que en estéreo), y suenan
// igual: lo grabado es cada muestra del archivo en los dos canales. La copia en estéreo de uno
// que acabó se suelta al sonar el siguiente.
TEST(EfectosSdl, QuedanEnMonoYSuenanEnLosDosCanalesMuestraAMuestra) {
    const fs::path captura =
        fs::temp_directory_path() / ("criaton-efectos-" + std::to_string(::getpid()) + ".raw");
    EntornoAudio driver("SDL_AUDIODRIVER", "disk");
    EntornoAudio archivo("SDL_DISKAUDIOFILE", captura.string());
    EntornoAudio pausa("SDL_DISKAUDIODELAY", "4");
    std::vector<std::string> recursos;
    std::size_t bytesArchivos = 0;
    for (auto nombre : kNombresEfectos) {
        recursos.push_back("Efectos/" + std::string(nombre) + ".wav");
        bytesArchivos += fs::file_size(rutaDe(recursos.back())) - 44; // cabecera de 44 bytes
    }
    Pcm golpe; // el archivo, mono
    {
        ReproductorSdl reproductor(rutaDe);
        reproductor.cargarEfectos(recursos);
        ASSERT_EQ(reproductor.efectosCargados(), recursos.size());
        EXPECT_EQ(reproductor.bytesEfectos(), bytesArchivos);
        {
            std::ifstream f(rutaDe("Efectos/golpe.wav"), std::ios::binary);
            f.seekg(44);
            golpe.resize((fs::file_size(rutaDe("Efectos/golpe.wav")) - 44) / 2);
            f.read(reinterpret_cast<char*>(golpe.data()),
                   static_cast<std::streamsize>(golpe.size() * 2));
        }
        std::error_code sinArchivo;
        const auto antes = fs::exists(captura) ? fs::file_size(captura, sinArchivo) : 0;
        reproductor.sonarEfecto("Efectos/golpe.wav", 1.0);
        EXPECT_EQ(reproductor.copiasSonando(), 1u);
        // Hasta que haya pasado el efecto entero y medio segundo más.
        const auto bytes =
            static_cast<std::uintmax_t>(antes + golpe.size() * 4 + muestrasPorSegundo);
        for (int i = 0; i < 2000; ++i) {
            std::error_code e;
            if (fs::file_size(captura, e) >= bytes) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        reproductor.sonarEfecto("Efectos/marcar.wav", 1.0);
        EXPECT_EQ(reproductor.copiasSonando(), 1u) << "la copia del golpe sigue en memoria";
    }
    const Pcm salida = leerCrudo(captura);
    fs::remove(captura);
    // El golpe, entero, en los dos canales.
    std::size_t primera = 0;
    while (primera < salida.size() && salida[primera] == 0)
        ++primera;
    std::size_t inicio = golpe.size();
    for (std::size_t g = 0; g < golpe.size(); ++g)
        if (golpe[g] != 0) {
            inicio = g;
            break;
        }
    ASSERT_LT(inicio, golpe.size());
    ASSERT_EQ(primera % 2, 0u);
    const std::size_t o = primera - 2 * inicio;
    ASSERT_GE(salida.size(), o + 2 * golpe.size());
    std::size_t iguales = 0;
    while (iguales < golpe.size() && std::abs(salida[o + 2 * iguales] - golpe[iguales]) <= 1 &&
           std::abs(salida[o + 2 * iguales + 1] - golpe[iguales]) <= 1)
        ++iguales;
    EXPECT_EQ(iguales, golpe.size()) << "la salida se aparta del archivo en la muestra " << iguales;
}

// Compases enteros de cada pista: menú 24 a 105 ppm, batalla 32 a 175 ppm, final 16 a 100.
INSTANTIATE_TEST_SUITE_P(Pistas, MusicaSdlTest,
                         ::testing::Values(CasoPista{"Musica/Menu.mp3", 2419200},
                                           CasoPista{"Musica/Batalla.mp3", 1935360},
                                           CasoPista{"Musica/Final.mp3", 1693440}),
                         [](const auto& info) {
                             std::string r = info.param.recurso;
                             return r.substr(7, r.size() - 11);
                         });

TEST(MusicaSdlSinDispositivo, LaPistaFallaEnElActoConElAvisoYNoRompeNada) {
    EntornoAudio driver("SDL_AUDIODRIVER", "no-existe-este-audio");
    Musica::fijarFabrica([] { return std::make_unique<ReproductorSdl>(rutaDe); });
    Musica::reiniciar();

    ::testing::internal::CaptureStdout();
    Musica::instance().musicaBatalla();
    // Sin esperar nada ni mover ningún bucle de eventos: la petición ya ha terminado.
    const std::string primera = ::testing::internal::GetCapturedStdout();
    ::testing::internal::CaptureStdout();
    Musica::instance().stop();
    Musica::instance().activarMusicaMenu();
    const std::string segunda = ::testing::internal::GetCapturedStdout();

    EXPECT_EQ(primera, "Error al reproducir la música\n");
    EXPECT_EQ(segunda, "Error al reproducir la música\n");
    auto& sdl = dynamic_cast<ReproductorSdl&>(Musica::instance().reproductor());
    EXPECT_FALSE(sdl.dispositivoAbierto());
    EXPECT_EQ(SDL_WasInit(0), 0u);

    Musica::reiniciar();
    Musica::fijarFabrica(nullptr);
}

TEST(MusicaSdl, ElJuegoAbreElAudioDespuesDeSuPrimerFotograma) {
    EntornoAudio driver("SDL_AUDIODRIVER", "dummy");
    Musica::reiniciar();
    {
        Juego juego(*qApp);
        // El menú ya ha pedido su pista, pero la ventana aún no se ha pintado.
        auto& sdl = dynamic_cast<ReproductorSdl&>(Musica::instance().reproductor());
        EXPECT_FALSE(sdl.dispositivoAbierto());
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        EXPECT_TRUE(QTest::qWaitFor([&] { return sdl.dispositivoAbierto(); }, 10000));
        EXPECT_TRUE(Mix_PlayingMusic());
    }
    EXPECT_EQ(SDL_WasInit(0), 0u);
}

TEST(MusicaSdl, UnaPistaQueNoExisteFallaYLaSiguienteSuena) {
    EntornoAudio driver("SDL_AUDIODRIVER", "dummy");
    ReproductorSdl reproductor(rutaDe);
    reproductor.setReleaseModeLoop().ejecutarSincrona();
    EXPECT_THROW(reproductor.play("Musica/NoEsta.mp3", 0.1).ejecutarSincrona(), std::runtime_error);
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_TRUE(reproductor.play("Musica/Final.mp3", 0.1).ejecutarSincrona());
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_VolumeMusic(-1), 13);
    reproductor.stop().ejecutarSincrona();
    EXPECT_FALSE(Mix_PlayingMusic());
}

} // namespace
} // namespace criaton
