#pragma once
// Registro de un combate: su semilla, las dos criaturas como empezaron, la mochila, el rival
// que elige y cada elección del jugador con su turno. Con él y el mismo código el combate se
// juega otra vez hasta el mismo final, mensaje a mensaje (`repeticion.h`), sea cual sea el
// rival: el listo no sortea y el experto sortea con su propio flujo de la semilla. Contra una
// persona (un combate de dos) lleva además la mochila del otro jugador y sus elecciones. Sólo
// valores simples, para poder guardarlo y leerlo tal cual.

#include "modelo/rival.h"

#include <cstdint>
#include <vector>

namespace criaton {

// Una criatura al empezar el combate; su especie da nombre, tipo, imágenes y movimientos.
struct CriaturaRegistrada {
    std::int64_t especie = -1; // ranura 0..17
    std::int64_t nivel = 1;
    double vida = 0; // también su vida máxima en este combate
    double velocidad = 0;

    bool operator==(const CriaturaRegistrada&) const = default;
};

enum class ClaseEleccion : std::uint8_t { ataque, objeto };

// Una elección tal como llegó al controlador, aceptada o no.
struct EleccionRegistrada {
    ClaseEleccion clase = ClaseEleccion::ataque;
    // Ataque: 0..3 entre los del jugador. Objeto: 0..5 entre los seis del combate. −1 si no
    // era ninguno de ellos (un combate montado a mano).
    std::int64_t indice = -1;
    // Turno del controlador al llegar: el que estaba en marcha o el último jugado (0 en la
    // presentación). Una elección aceptada empieza el turno siguiente.
    std::int64_t turno = 0;
    // Llegó con un turno en marcha o con el combate acabado: las reglas la ignoran, y un
    // objeto sale igualmente de la mochila, sin efecto.
    bool ignorada = false;
    // Milisegundos del reloj del combate desde que se creó el controlador.
    std::int64_t instanteMs = 0;

    bool operator==(const EleccionRegistrada&) const = default;
};

struct RegistroCombate {
    // Semilla del combate: el generador del controlador sale de ella (flujo `combate`).
    std::uint64_t semilla = 0;
    // Quién elige los movimientos del rival.
    Rival rival = Rival::azar;
    CriaturaRegistrada jugador;
    CriaturaRegistrada enemigo;
    // La mochila al empezar: índices 0..5 de los seis objetos, en su orden.
    std::vector<std::int64_t> mochila;
    // En el orden en que llegaron.
    std::vector<EleccionRegistrada> elecciones;
    // Sólo contra una persona: su mochila al empezar (índices 0..5 entre sus seis objetos) y
    // sus elecciones aceptadas, una por turno y en orden: la k-ésima (desde 0) se juega en el
    // turno k+1. Su turno y su instante son los del controlador al recibirla; nunca ignoradas.
    std::vector<std::int64_t> mochilaRival;
    std::vector<EleccionRegistrada> eleccionesRival;
    // Este lado jugó con el enemigo (el invitado de un combate de dos): la pantalla lo pone en
    // el sitio del jugador y el final, el nivel y las estadísticas son los suyos. Sólo se guarda
    // en el archivo de repeticiones; nunca viaja por la red.
    bool vistoDesdeElEnemigo = false;

    bool operator==(const RegistroCombate&) const = default;
};

} // namespace criaton
