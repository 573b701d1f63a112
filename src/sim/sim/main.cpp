/*
 * Command-line entry point: it gathers the arguments and the terminal facilities in an Entorno and
 * returns the result of ejecutar as the exit status. The Ctrl+C handler is handed over as a
 * function, so SIGINT keeps its previous action until that function is called.
 */
#include "sim/simulador.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

std::atomic<bool> interrumpido{false};
static_assert(std::atomic<bool>::is_always_lock_free, "la bandera se pone desde una señal");

// El primer Ctrl+C pide parar; el segundo termina como siempre.
void alInterrumpir(int) {
    interrumpido.store(true);
    std::signal(SIGINT, SIG_DFL);
}

const std::atomic<bool>* atraparCtrlC() {
    std::signal(SIGINT, alInterrumpir);
    // The flag is static, so the pointer stays valid for the whole run.
    return &interrumpido;
}

bool erroresEnTerminal() {
#ifdef _WIN32
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(STDERR_FILENO) != 0;
#endif
}

} // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> argumentos(argv + 1, argv + argc);
    criaton::sim::Entorno entorno;
    entorno.erroresEnTerminal = erroresEnTerminal();
    entorno.atraparCtrlC = atraparCtrlC;
    return criaton::sim::ejecutar(argumentos, std::cout, std::cerr, entorno);
}
