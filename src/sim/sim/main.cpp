#include "sim/simulador.h"

#include <iostream>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> argumentos(argv + 1, argv + argc);
    return criaton::sim::ejecutar(argumentos, std::cout, std::cerr);
}
