#pragma once
// Los tres modos de criaton-sim. Cada uno devuelve el estado de salida: 0 bien, 1 la salida no
// se pudo escribir, 3 combate cortado por el límite de turnos, 130 matriz interrumpida.

#include "sim/opciones.h"

#include <atomic>
#include <cstdint>
#include <iosfwd>

namespace criaton::sim {

// Lo que el simulador sabe de dónde corre.
struct Entorno {
    // Los errores van a una terminal: las ejecuciones largas enseñan allí su progreso.
    bool erroresEnTerminal = false;
    // Pide que Ctrl+C no mate el proceso sino que ponga la bandera que devuelve; la matriz lo
    // pide para dar lo calculado hasta entonces como parcial. Sin él, Ctrl+C hace lo de siempre.
    const std::atomic<bool>* (*atraparCtrlC)() = nullptr;
};

// Estados de salida.
constexpr int kSalidaFallida = 1;
constexpr int kCortado = 3;
constexpr int kInterrumpido = 130;
constexpr int kArchivoMalo = 4; // el archivo de repeticiones no se lee o no tiene ese combate
constexpr int kDistinta =
    5; // el combate guardado ya no llega a su final // como un proceso que Ctrl+C termina

// Dice en `err` que la salida no se pudo escribir y devuelve kSalidaFallida.
int salidaFallida(std::ostream& err);

// Un combate como en el juego, en JSON Lines: cada narración, sorteo y elección con su
// instante en el reloj virtual.
int transcripcion(const Opciones& o, std::uint64_t semilla, std::ostream& out, std::ostream& err);
// El mismo combate contado para una persona, al ritmo de la pantalla (o de golpe).
int narrar(const Opciones& o, std::uint64_t semilla, std::ostream& out, std::ostream& err);
// Proporción de victorias de cada pareja de tipos, en CSV. Interrumpida, escribe la de los
// combates jugados hasta entonces, con "(parcial)" en la primera celda.
int matriz(const Opciones& o, std::uint64_t semilla, std::ostream& out, std::ostream& err,
           const Entorno& entorno = {});

// Los mensajes de un combate guardado, uno por línea como en el registro del combate del juego
// ("Inicio: …", "Turno 3: …"). Uno que ya no llega a su final da sus mensajes hasta donde
// llega, lo dice en `err` y sale con kDistinta.
int repeticion(const Opciones& o, std::ostream& out, std::ostream& err);

} // namespace criaton::sim
