// criaton-sim de verdad, como proceso: una salida que no se puede escribir (/dev/full), Ctrl+C
// con una señal real a mitad de una matriz larga, la barra de progreso en una terminal (un
// pseudoterminal) y nada de barra fuera de ella.

#ifndef _WIN32

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Un criaton-sim en marcha: la salida estándar va a `salida` (un archivo o /dev/full) y la de
// errores a una tubería o, con `terminal`, a un pseudoterminal, que se leen aquí.
class Proceso {
  public:
    Proceso(std::vector<std::string> args, const std::string& salida, bool terminal) {
        int errores = -1;
        if (terminal) {
            lector_ = posix_openpt(O_RDWR | O_NOCTTY);
            if (lector_ < 0 || grantpt(lector_) != 0 || unlockpt(lector_) != 0) return;
            errores = open(ptsname(lector_), O_RDWR | O_NOCTTY);
            // Sin tratar la salida: se lee lo que escribe, byte a byte ("\n" sin "\r").
            termios t{};
            if (errores < 0 || tcgetattr(errores, &t) != 0) return;
            t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
            tcsetattr(errores, TCSANOW, &t);
        } else {
            int tubo[2];
            if (pipe(tubo) != 0) return;
            lector_ = tubo[0];
            errores = tubo[1];
        }
        fcntl(lector_, F_SETFD, FD_CLOEXEC);
        args.insert(args.begin(), CRIATON_SIM);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t acciones;
        posix_spawn_file_actions_init(&acciones);
        posix_spawn_file_actions_addopen(&acciones, 1, salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&acciones, errores, 2);
        posix_spawn_file_actions_addclose(&acciones, errores);
        if (posix_spawn(&pid_, CRIATON_SIM, &acciones, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&acciones);
        close(errores);
    }
    ~Proceso() {
        if (pid_ > 0 && !terminado_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (lector_ >= 0) close(lector_);
    }
    bool enMarcha() const { return pid_ > 0; }

    // Lee lo que escriba en errores hasta que aparezca `texto` o pase `plazo`.
    bool esperarEnErrores(const std::string& texto, std::chrono::seconds plazo) {
        const auto fin = std::chrono::steady_clock::now() + plazo;
        while (errores_.find(texto) == std::string::npos) {
            if (std::chrono::steady_clock::now() > fin || !leer(100)) return false;
        }
        return true;
    }
    void senal(int s) const { kill(pid_, s); }

    // Espera a que acabe (o lo mata pasado `plazo`) y devuelve su estado de salida; -1 si no
    // salió por sí mismo (una señal que lo mató, o el plazo).
    int esperar(std::chrono::seconds plazo) {
        const auto fin = std::chrono::steady_clock::now() + plazo;
        int estado = 0;
        while (waitpid(pid_, &estado, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > fin) return -1;
            leer(50);
        }
        terminado_ = true;
        while (leer(0)) {
        }
        return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    }
    const std::string& errores() const { return errores_; }

  private:
    // Lo que haya en errores, esperando hasta `ms`; false si no queda nada que leer.
    bool leer(int ms) {
        pollfd p{lector_, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) return ms > 0 && !terminado_;
        char buf[4096];
        const auto n = read(lector_, buf, sizeof buf);
        if (n <= 0) return false; // EOF, o EIO de un terminal sin nadie al otro lado
        errores_.append(buf, static_cast<std::size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int lector_ = -1;
    bool terminado_ = false;
    std::string errores_;
};

std::string leerArchivo(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> lineas(const std::string& s) {
    std::vector<std::string> v;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);)
        v.push_back(l);
    return v;
}

class SimuladorProceso : public ::testing::Test {
  protected:
    fs::path carpeta;
    void SetUp() override {
        char plantilla[] = "/tmp/criaton-sim-XXXXXX";
        ASSERT_NE(mkdtemp(plantilla), nullptr);
        carpeta = plantilla;
    }
    void TearDown() override { fs::remove_all(carpeta); }
    // Plazo para lo que en una máquina tranquila tarda un instante: sólo evita colgarse.
    static constexpr std::chrono::seconds kPlazo{120};
    const std::vector<std::string> kLarga{"--matriz", "--combates", "1000000000000", "--semilla",
                                          "1"};

    // Tras Ctrl+C: estado 130 y, en la salida, la matriz entera de forma, marcada parcial.
    void comprobarParcial(const fs::path& salida, int estado, const std::string& errores) {
        EXPECT_EQ(estado, 130) << errores;
        const auto ls = lineas(leerArchivo(salida));
        ASSERT_EQ(ls.size(), 19u) << errores;
        EXPECT_EQ(ls[0].rfind("jugador\\rival (parcial),Electrico,Agua,", 0), 0u) << ls[0];
        EXPECT_NE(errores.find("criaton-sim: interrumpida: matriz parcial con "), std::string::npos)
            << errores;
    }
};

// Cada modo con la salida en un disco lleno: estado distinto de 0 y el motivo en errores.
TEST_F(SimuladorProceso, CadaModoConLaSalidaEnUnDiscoLlenoFallaYLoDice) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "sin /dev/full";
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--help"},
             {"--jugador", "Fuego", "--semilla", "7", "--transcripcion"},
             {"--jugador", "Fuego", "--semilla", "7", "--narrar", "--rapido"},
             {"--jugador", "Fuego", "--semilla", "7", "--narrar"},
             {"--matriz", "--combates", "1", "--semilla", "7"}}) {
        SCOPED_TRACE(args.back());
        Proceso p(args, "/dev/full", false);
        ASSERT_TRUE(p.enMarcha());
        EXPECT_EQ(p.esperar(kPlazo), 1) << p.errores();
        EXPECT_NE(p.errores().find("criaton-sim: no se pudo escribir la salida"), std::string::npos)
            << p.errores();
    }
}

// --repeticion sólo lee un archivo normal y no más de lo que lee el juego: un dispositivo sin
// fin, una FIFO sin escritor o una carpeta dicen qué son y salen con 4, sin colgarse ni agotar
// la memoria. Una ruta con un salto de línea sale entre comillas, en una sola línea.
TEST_F(SimuladorProceso, LaRepeticionDeAlgoQueNoEsUnArchivoNormalSaleConCuatroYLoDice) {
    const fs::path fifo = carpeta / "tubo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path grande = carpeta / "grande.txt";
    {
        std::ofstream g(grande, std::ios::binary);
        g << "criaton-repeticiones 1\n";
    }
    fs::resize_file(grande, 17 * 1024 * 1024); // disperso: no ocupa disco
    const fs::path raro = carpeta / "a\nb";
    fs::create_directory(raro);
    struct Caso {
        std::string ruta, dice;
    };
    const std::vector<Caso> casos = {
        {"/dev/zero", "/dev/zero no es un archivo normal (un dispositivo, una FIFO…)"},
        {"/dev/urandom", "/dev/urandom no es un archivo normal"},
        {fifo.string(), fifo.string() + " no es un archivo normal"},
        {carpeta.string(), carpeta.string() + " es una carpeta"},
        {(carpeta / "no-existe").string(), "no-existe: no existe"},
        {grande.string(), "grande.txt es demasiado grande para ser un archivo de repeticiones "
                          "(17 MB; el juego lee hasta 16 MB)"},
        {raro.string(), "\"" + carpeta.string() + "/a\\nb\" es una carpeta"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ruta);
        Proceso p({"--repeticion", c.ruta}, carpeta / "salida", false);
        ASSERT_TRUE(p.enMarcha());
        EXPECT_EQ(p.esperar(std::chrono::seconds(30)), 4) << p.errores();
        EXPECT_NE(p.errores().find(c.dice), std::string::npos) << p.errores();
        EXPECT_EQ(lineas(p.errores()).size(), 1u) << p.errores();
        EXPECT_TRUE(leerArchivo(carpeta / "salida").empty());
    }
}

// "+5" es un nivel en el archivo de niveles, y también en la orden.
TEST_F(SimuladorProceso, ElNivelConSignoMasJuegaElMismoCombate) {
    Proceso con({"--jugador", "Agua", "--nivel", "+5", "--semilla", "3", "--transcripcion"},
                carpeta / "con", false);
    ASSERT_EQ(con.esperar(kPlazo), 0) << con.errores();
    Proceso sin({"--jugador", "Agua", "--nivel", "5", "--semilla", "3", "--transcripcion"},
                carpeta / "sin", false);
    ASSERT_EQ(sin.esperar(kPlazo), 0) << sin.errores();
    EXPECT_EQ(leerArchivo(carpeta / "con"), leerArchivo(carpeta / "sin"));
    EXPECT_FALSE(leerArchivo(carpeta / "con").empty());
}

// En una terminal, una matriz larga enseña su barra (ritmo y tiempo que falta) en errores;
// Ctrl+C la para y deja lo calculado, marcado como parcial; la barra no queda en pantalla.
TEST_F(SimuladorProceso, EnUnaTerminalLaMatrizLargaMuestraSuBarraYCtrlCLaParaConLoHecho) {
    Proceso p(kLarga, carpeta / "matriz.csv", true);
    ASSERT_TRUE(p.enMarcha());
    ASSERT_TRUE(p.esperarEnErrores(" combates/s  quedan ", kPlazo)) << p.errores();
    EXPECT_NE(p.errores().find("años"), std::string::npos) << p.errores();
    p.senal(SIGINT);
    const int estado = p.esperar(kPlazo);
    comprobarParcial(carpeta / "matriz.csv", estado, p.errores());
    // La última línea escrita en la terminal es el resumen, tras borrar la barra.
    const auto ultimo = p.errores().rfind('\r');
    ASSERT_NE(ultimo, std::string::npos);
    EXPECT_EQ(p.errores().find_first_not_of(' ', ultimo + 1),
              p.errores().find("criaton-sim: interrumpida"))
        << p.errores();
}

// Fuera de una terminal (una tubería) no hay barra: sólo el resumen.
TEST_F(SimuladorProceso, FueraDeUnaTerminalNoHayBarraYCtrlCTambienDejaLoHecho) {
    Proceso p(kLarga, carpeta / "matriz.csv", false);
    ASSERT_TRUE(p.enMarcha());
    // Más que lo que tardaría en salir la barra en una terminal.
    std::this_thread::sleep_for(1500ms);
    p.senal(SIGINT);
    const int estado = p.esperar(kPlazo);
    comprobarParcial(carpeta / "matriz.csv", estado, p.errores());
    EXPECT_EQ(p.errores().find('\r'), std::string::npos) << p.errores();
    EXPECT_EQ(p.errores().find("combates/s"), std::string::npos) << p.errores();
    EXPECT_EQ(std::count(p.errores().begin(), p.errores().end(), '\n'), 1) << p.errores();
}

} // namespace

#endif
