// El archivo de niveles sobre el disco real, en una carpeta de caché temporal.

#include "adaptadores/cerrojoArchivo.h"
#include "adaptadores/sistemaArchivosQt.h"
#include "modelo/archivos.h"
#include "modelo/criatones.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace criaton {
namespace {

QByteArray contenido(const std::string& ruta) {
    QFile f(QString::fromStdString(ruta));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no se pudo leer>");
}

class ArchivosEnDisco : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        qputenv("XDG_CACHE_HOME", tmp.path().toUtf8());
        fijarSistemaArchivos(&fs);
        niveles.clear();
        archivo.clear();
    }
    void TearDown() override {
        fijarSistemaArchivos(nullptr);
        QFile::setPermissions(tmp.path() + "/criaton",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void arrancar() {
        crearArchivo().ejecutarSincrona();
        leerArchivo().ejecutarSincrona();
    }
    QTemporaryDir tmp;
    SistemaArchivosQt fs;
};

TEST_F(ArchivosEnDisco, PrimeraEjecucionCreaElArchivoYLaSegundaNoLoToca) {
    arrancar();
    EXPECT_TRUE(QString::fromStdString(archivo).startsWith(tmp.path()));
    EXPECT_TRUE(QString::fromStdString(archivo).endsWith("/niveles.txt"));
    QByteArray esperado;
    for (int i = 0; i < 18; ++i)
        esperado += "1 \n";
    EXPECT_EQ(contenido(archivo), esperado);
    EXPECT_EQ(niveles, std::vector<std::int64_t>(18, 1));

    QFile f(QString::fromStdString(archivo));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("4\n5");
    f.close();
    arrancar();
    EXPECT_EQ(contenido(archivo), QByteArray("4\n5"));
    EXPECT_EQ(niveles, (std::vector<std::int64_t>{4, 5}));
}

// Al arrancar sólo se borran los temporales que el juego dejó a medias, con su marca; todo lo
// demás junto al archivo de niveles es del jugador y se queda con sus bytes, por mucho que se
// parezca a un temporal.
TEST_F(ArchivosEnDisco, ArrancarSoloBorraTemporalesDelJuegoNuncaArchivosDelJugador) {
    arrancar();
    const QString dir = QFileInfo(QString::fromStdString(archivo)).path();
    struct Caso {
        const char* nombre;
        bool temporalDelJuego;
    };
    const std::vector<Caso> casos = {
        // Copias del jugador.
        {"niveles.txt.backup", false},
        {"niveles.txt.viejos", false},
        {"niveles.txt.COPIA1", false},
        {"niveles.txt.2024ok", false},
        {"niveles.txt.bak.backup", false},
        {"niveles.txt.123456", false},
        {"niveles.txt.Ab12Cd", false},
        {"niveles.txt.bak.Zx9Yw8", false},
        {"niveles.txt.2.bak.q1W2e3", false},
        {"niveles.txt.orig", false},
        {"niveles.txt~", false},
        {".niveles.txt.swp", false},
        {"niveles.txt.criaton-temporal", false},
        {"niveles.txt.criaton-temporal-abc", false},
        {"copia de niveles.txt.criaton-temporal-Ab12Cd", false},
        // Copias del juego: nunca se borran.
        {"niveles.txt.bak", false},
        {"niveles.txt.12.bak", false},
        // Temporales de un guardado (o de la copia de un archivo dañado) matado a medias.
        {"niveles.txt.criaton-temporal-Ab12Cd", true},
        {"niveles.txt.bak.criaton-temporal-Zx9Yw8", true},
        {"niveles.txt.2.bak.criaton-temporal-q1W2e3", true},
    };
    for (const auto& c : casos) {
        QFile f(dir + "/" + c.nombre);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("del jugador: ") + c.nombre);
    }
    // Con la marca, pero un enlace y una carpeta: el juego nunca los hace.
    ASSERT_TRUE(
        QFile::link(dir + "/niveles.txt.backup", dir + "/niveles.txt.criaton-temporal-Enl4ce"));
    ASSERT_TRUE(QDir(dir).mkdir("niveles.txt.criaton-temporal-Carpet"));

    niveles[2] = 4;
    sobreEscribir();
    arrancar();
    EXPECT_EQ(niveles[2], 4);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(QFileInfo::exists(dir + "/" + c.nombre), !c.temporalDelJuego);
        if (!c.temporalDelJuego) {
            EXPECT_EQ(contenido((dir + "/" + c.nombre).toStdString()),
                      QByteArray("del jugador: ") + c.nombre);
        }
    }
    EXPECT_TRUE(QFileInfo(dir + "/niveles.txt.criaton-temporal-Enl4ce").isSymLink());
    EXPECT_TRUE(QFileInfo(dir + "/niveles.txt.criaton-temporal-Carpet").isDir());
    // Y el guardado no dejó nada suyo por medio.
    const auto hay = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(hay.size(), static_cast<qsizetype>(casos.size()) - 3 + 1 + 2)
        << hay.join(' ').toStdString();
}

TEST_F(ArchivosEnDisco, UnDirectorioEnLugarDelArchivoNoRompeNadaYGuardarFalla) {
    QDir().mkpath(tmp.path() + "/criaton/niveles.txt");
    niveles = {7};
    arrancar();
    EXPECT_EQ(niveles, std::vector<std::int64_t>{7});
    EXPECT_THROW(sobreEscribir(), ErrorGuardado);
}

// Una FIFO colgaría el arranque al leerla y un enlace a un dispositivo seguiría siendo el
// dispositivo: lo que no es un archivo normal ni se lee ni se sustituye. Una línea al
// arrancar, niveles 1, y cada guardado falla con la suya.
TEST_F(ArchivosEnDisco, UnaFifoOUnDispositivoEnLugarDelArchivoNoSeLeeNiSeSustituye) {
    const QString dir = tmp.path() + "/criaton";
    const QString ruta = dir + "/niveles.txt";
    struct Caso {
        const char* nombre;
        std::function<bool()> crear;
    };
    const std::vector<Caso> casos = {
        {"fifo", [&] { return ::mkfifo(QFile::encodeName(ruta).constData(), 0600) == 0; }},
        {"enlaceAUnDispositivo", [&] { return QFile::link("/dev/null", ruta); }},
        {"enlaceAUnaFifo",
         [&] {
             return ::mkfifo(QFile::encodeName(dir + "/tubo").constData(), 0600) == 0 &&
                    QFile::link(dir + "/tubo", ruta);
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        QDir(dir).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir));
        ASSERT_TRUE(c.crear());
        const QFileInfo antes(ruta);
        niveles.clear();
        testing::internal::CaptureStdout();
        arrancar();
        AzarSembrado azar(1);
        auto criatura = crearCriaton(2, 3, azar);
        guardarVictoria(*criatura).ejecutarSincrona();
        const std::string salida = testing::internal::GetCapturedStdout();
        EXPECT_EQ(salida, "UBICACIÓN DEL ARCHIVO: " + archivo + "\n" + archivo +
                              " no es un archivo normal: no se lee ni se guarda nada en él\n" +
                              "No se pudo guardar el nivel: " + archivo +
                              " no es un archivo normal\n");
        EXPECT_EQ(niveles[2], 4); // en memoria
        const QFileInfo despues(ruta);
        EXPECT_EQ(despues.isSymLink(), antes.isSymLink());
        EXPECT_FALSE(despues.isFile());
        EXPECT_EQ(
            QDir(dir).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size(),
            QString(c.nombre) == "enlaceAUnaFifo" ? 2 : 1);
    }
}

TEST_F(ArchivosEnDisco, UnArchivoDeUnGigaSeApartaSinLeerloComoDemasiadoGrande) {
    arrancar();
    {
        QFile f(QString::fromStdString(archivo));
        ASSERT_TRUE(f.resize(qint64{1} << 30)); // disperso: no ocupa disco
    }
    niveles.clear();
    arrancar();
    EXPECT_TRUE(niveles.empty());
    AzarSembrado azar(1);
    auto c = crearCriaton(2, 3, azar);
    testing::internal::CaptureStdout();
    guardarVictoria(*c).ejecutarSincrona();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              archivo + " era demasiado grande (1024 MB): quedó en " + archivo +
                  ".bak y se guardaron niveles nuevos\n");
    EXPECT_EQ(QFileInfo(QString::fromStdString(archivo + ".bak")).size(), qint64{1} << 30);
    std::vector<std::int64_t> esperado(18, 1);
    esperado[2] = 4;
    EXPECT_EQ(contenido(archivo), QByteArray::fromStdString(textoNiveles(esperado)));
}

TEST_F(ArchivosEnDisco, EnUnaCarpetaDeSoloLecturaGuardarFallaConUnError) {
    if (geteuid() == 0) GTEST_SKIP() << "root escribe en cualquier carpeta";
    arrancar();
    QFile::setPermissions(tmp.path() + "/criaton", QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_THROW(sobreEscribir(), ErrorGuardado);
    EXPECT_EQ(niveles, std::vector<std::int64_t>(18, 1));
}

TEST_F(ArchivosEnDisco, UnArchivoSinPermisoDeLecturaSeApartaYSeGuardaUnoNuevo) {
    if (geteuid() == 0)
        GTEST_SKIP()
            << "root lee cualquier archivo (scripts/fallos-guardado lo prueba como nobody)";
    arrancar();
    QFile f(QString::fromStdString(archivo));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("7\n8");
    f.close();
    QFile::setPermissions(f.fileName(), QFile::WriteOwner);
    niveles.clear();
    arrancar();
    EXPECT_TRUE(niveles.empty());
    AzarSembrado azar(1);
    auto c = crearCriaton(2, 3, azar);
    testing::internal::CaptureStdout();
    guardarVictoria(*c).ejecutarSincrona();
    const std::string salida = testing::internal::GetCapturedStdout();
    EXPECT_EQ(salida, "No se podía leer " + archivo + ": quedó en " + archivo +
                          ".bak y se guardaron niveles nuevos\n");
    QFile::setPermissions(f.fileName() + ".bak", QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(contenido(archivo + ".bak"), QByteArray("7\n8"));
    std::vector<std::int64_t> esperado(18, 1);
    esperado[2] = 4;
    EXPECT_EQ(contenido(archivo), QByteArray::fromStdString(textoNiveles(esperado)));
}

// Llamadas de escritura con un guion: cada entrada responde a una llamada a write (n > 0:
// escribe como mucho n bytes; 0: no avanza; n < 0: falla con errno −n); agotado el guion,
// escriben de verdad. `errorVolcado` hace fallar fsync con ese errno.
class LlamadasGuionadas final : public LlamadasEscritura {
  public:
    std::deque<long> guion;
    int errorVolcado = 0;

    long escribir(int descriptor, const char* datos, std::size_t n) override {
        if (guion.empty()) return LlamadasEscritura::escribir(descriptor, datos, n);
        const long r = guion.front();
        guion.pop_front();
        if (r < 0) {
            errno = static_cast<int>(-r);
            return -1;
        }
        if (r == 0) return 0;
        return LlamadasEscritura::escribir(descriptor, datos,
                                           std::min(n, static_cast<std::size_t>(r)));
    }
    int sincronizar(int descriptor) override {
        if (errorVolcado) {
            errno = errorVolcado;
            return -1;
        }
        return LlamadasEscritura::sincronizar(descriptor);
    }
};

struct CasoEscritura {
    const char* nombre;
    std::deque<long> guion;
    int errorVolcado;
    bool guarda; // el guardado sale bien a pesar de todo
};

class EscrituraConFallos : public ArchivosEnDisco,
                           public ::testing::WithParamInterface<CasoEscritura> {
  protected:
    void SetUp() override {
        ArchivosEnDisco::SetUp();
        fijarSistemaArchivos(&conFallos);
    }
    // Una victoria; devuelve lo que dijo la consola.
    std::string victoria(std::size_t ranura, std::int64_t nivel) {
        AzarSembrado azar(1);
        auto c = crearCriaton(ranura, nivel, azar);
        testing::internal::CaptureStdout();
        guardarVictoria(*c).ejecutarSincrona();
        return testing::internal::GetCapturedStdout();
    }
    LlamadasGuionadas llamadas;
    SistemaArchivosQt conFallos{&llamadas};
};

TEST_P(EscrituraConFallos, ElArchivoViejoQuedaIntactoYElSiguienteGuardadoEsCorrecto) {
    const auto& c = GetParam();
    arrancar();
    for (std::size_t i = 0; i < niveles.size(); ++i)
        niveles[i] = static_cast<std::int64_t>(i) + 2;
    sobreEscribir();
    const QByteArray antes = contenido(archivo);
    const QString dir = QFileInfo(QString::fromStdString(archivo)).path();

    llamadas.guion = c.guion;
    llamadas.errorVolcado = c.errorVolcado;
    const std::string salida = victoria(10, 20);
    EXPECT_EQ(niveles[10], 21); // en memoria, pase lo que pase
    if (c.guarda) {
        EXPECT_EQ(salida, "");
        EXPECT_EQ(contenido(archivo), QByteArray::fromStdString(textoNiveles(niveles)));
        return;
    }
    EXPECT_EQ(contenido(archivo), antes);
    EXPECT_EQ(std::count(salida.begin(), salida.end(), '\n'), 1) << salida;
    EXPECT_EQ(salida.rfind("No se pudo guardar el nivel: ", 0), 0u) << salida;
    // Ni temporales ni copias: el archivo de antes se conocía.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{"niveles.txt"});

    // El juego sigue: el guardado siguiente, ya sin fallos, escribe lo que hay en memoria.
    llamadas.guion.clear();
    llamadas.errorVolcado = 0;
    EXPECT_EQ(victoria(3, 9), "");
    EXPECT_EQ(niveles[3], 10);
    EXPECT_EQ(contenido(archivo), QByteArray::fromStdString(textoNiveles(niveles)));
    EXPECT_EQ(niveles[10], 21);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, EscrituraConFallos,
    ::testing::Values(CasoEscritura{"eio", {-EIO}, 0, false},
                      CasoEscritura{"cortaYDiscoLleno", {5, -ENOSPC}, 0, false},
                      CasoEscritura{"cortaYSinAvance", {7, 0}, 0, false},
                      CasoEscritura{"volcadoConEio", {}, EIO, false},
                      CasoEscritura{"volcadoConDiscoLleno", {}, ENOSPC, false},
                      CasoEscritura{"cortasQueSiguen", {1, 2, 3, 1, 1, 4, 1}, 0, true},
                      CasoEscritura{"interrumpidas", {-EINTR, 3, -EINTR}, 0, true}),
    [](const auto& info) { return std::string(info.param.nombre); });

// El cerrojo de la partida sobre el disco real. Lo que deje una partida que murió (un archivo
// vacío, bytes al azar, el PID de otra) se toma; lo que el juego no crea (una carpeta, un
// enlace, una FIFO) no se toca ni se sigue, y se dice qué es.
TEST(CerrojoArchivo, LoQueQuedeEnElArchivoNoImpideTomarloYLoQueNoEsSuyoNoSeToca) {
    struct Caso {
        const char* nombre;
        std::function<bool(const std::string& ruta, const std::string& dir)> crear;
        CerrojoArchivo::Estado estado;
        std::string motivo;
    };
    auto archivoCon = [](const QByteArray& bytes) {
        return [bytes](const std::string& r, const std::string&) {
            QFile f(QString::fromStdString(r));
            return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
        };
    };
    QByteArray azar(100, '\0');
    for (int i = 0; i < azar.size(); ++i)
        azar[i] = static_cast<char>((i * 37 + 11) & 0xFF);
    using E = CerrojoArchivo::Estado;
    const std::vector<Caso> casos = {
        {"vacío", archivoCon(""), E::tomado, ""},
        {"bytes al azar", archivoCon(azar), E::tomado, ""},
        {"el PID de una partida muerta", archivoCon("999999\nmaquina\n"), E::tomado, ""},
        {"carpeta",
         [](const std::string& r, const std::string&) { return ::mkdir(r.c_str(), 0755) == 0; },
         E::inservible, "es una carpeta"},
        {"enlace roto",
         [](const std::string& r, const std::string& d) {
             return ::symlink((d + "/no-existe").c_str(), r.c_str()) == 0;
         },
         E::inservible, "es un enlace simbólico, y el juego no lo creó"},
        {"enlace a sí mismo",
         [](const std::string& r, const std::string&) {
             return ::symlink(r.c_str(), r.c_str()) == 0;
         },
         E::inservible, "es un enlace simbólico, y el juego no lo creó"},
        {"enlace a un archivo del jugador",
         [](const std::string& r, const std::string& d) {
             QFile f(QString::fromStdString(d + "/suyo"));
             return f.open(QIODevice::WriteOnly) && f.write("suyo") == 4 &&
                    ::symlink((d + "/suyo").c_str(), r.c_str()) == 0;
         },
         E::inservible, "es un enlace simbólico, y el juego no lo creó"},
        {"fifo",
         [](const std::string& r, const std::string&) { return ::mkfifo(r.c_str(), 0600) == 0; },
         E::inservible, "es una FIFO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        QTemporaryDir tmp;
        const std::string dir = tmp.path().toStdString();
        const std::string ruta = dir + "/criaton.lock";
        ASSERT_TRUE(c.crear(ruta, dir));
        struct stat antes {};
        ASSERT_EQ(::lstat(ruta.c_str(), &antes), 0);
        {
            CerrojoArchivo cerrojo(ruta);
            EXPECT_EQ(cerrojo.tomar(), c.estado);
            EXPECT_EQ(cerrojo.motivo(), c.motivo);
        }
        struct stat despues {};
        if (c.estado == E::tomado) {
            // Al soltarlo se borra: no queda nada.
            EXPECT_NE(::lstat(ruta.c_str(), &despues), 0);
            continue;
        }
        ASSERT_EQ(::lstat(ruta.c_str(), &despues), 0);
        EXPECT_EQ(despues.st_ino, antes.st_ino);
        EXPECT_EQ(despues.st_mode, antes.st_mode);
        if (QFile::exists(tmp.path() + "/suyo")) {
            EXPECT_EQ(contenido(dir + "/suyo"), "suyo");
        }
    }
}

// Un proceso vivo que lo tiene: ocupado. Muerto con SIGKILL (sin soltar nada), el sistema lo
// suelta y se toma en el acto, aunque el archivo siga ahí con su PID.
TEST(CerrojoArchivo, LoTieneUnProcesoVivoYAlMorirConSigkillSeToma) {
    QTemporaryDir tmp;
    const std::string ruta = tmp.path().toStdString() + "/criaton.lock";
    int tubo[2];
    ASSERT_EQ(::pipe(tubo), 0);
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        CerrojoArchivo suyo(ruta);
        const char listo = suyo.tomar() == CerrojoArchivo::Estado::tomado ? '1' : '0';
        [[maybe_unused]] const auto n = ::write(tubo[1], &listo, 1);
        ::pause();
        ::_exit(0);
    }
    ::close(tubo[1]);
    char listo = 0;
    ASSERT_EQ(::read(tubo[0], &listo, 1), 1);
    ::close(tubo[0]);
    ASSERT_EQ(listo, '1');
    CerrojoArchivo cerrojo(ruta);
    EXPECT_EQ(cerrojo.tomar(), CerrojoArchivo::Estado::ocupado);
    EXPECT_EQ(contenido(ruta), QByteArray::number(hijo) + "\n");
    ::kill(hijo, SIGKILL);
    ::waitpid(hijo, nullptr, 0);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(ruta)));
    EXPECT_EQ(cerrojo.tomar(), CerrojoArchivo::Estado::tomado);
    EXPECT_EQ(contenido(ruta), QByteArray::number(::getpid()) + "\n");
    // Un segundo cerrojo del mismo proceso sobre el mismo archivo tampoco lo consigue.
    CerrojoArchivo otro(ruta);
    EXPECT_EQ(otro.tomar(), CerrojoArchivo::Estado::ocupado);
}

} // namespace
} // namespace criaton
