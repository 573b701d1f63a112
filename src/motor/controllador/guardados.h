#pragma once
// Lo que el juego guarda de una partida a otra, junto a "niveles.txt" en la carpeta de caché:
// los niveles (modelo/archivos), las estadísticas (modelo/estadisticas) y las repeticiones
// (controllador/repeticionesGuardadas), los tres sobre el sistema de archivos y la consola que
// se le dan. La raíz de la aplicación tiene los del juego y las pantallas los reciben del flujo;
// cada prueba monta los suyos sobre su carpeta.
//
// Un combate acabado se cierra con una sola llamada, `cerrarCombate`: sube y guarda el nivel de
// una victoria, anota las estadísticas, guarda la repetición y la deja como el último combate.
// Una repetición no se cierra: no cuenta para nada.

#include "controllador/registroCombate.h"
#include "controllador/repeticionesGuardadas.h"
#include "modelo/archivos.h"
#include "modelo/estadisticas.h"
#include "plataforma/consola.h"
#include "plataforma/sistemaArchivos.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace criaton {

class Criaton;

// Un combate que acaba de terminar, tal como lo deja el controlador.
struct CombateAcabado {
    RegistroCombate registro; // el del controlador, con todas sus elecciones
    bool victoria = false;    // la del jugador del controlador
    std::int64_t turnos = 0;
};

// Segundos desde 1970 (UTC), la fecha de cada repetición.
std::int64_t fechaActual();

class Guardados {
  public:
    Guardados(SistemaArchivos& fs, Consola& consola,
              std::function<std::int64_t()> fecha = fechaActual);
    Guardados(const Guardados&) = delete;
    Guardados& operator=(const Guardados&) = delete;

    // El de niveles: el arranque lo crea y lo lee (`crearArchivo`, `leerArchivo`); sin
    // carpeta de caché queda sin ruta.
    ArchivoNiveles& archivoNiveles() noexcept { return niveles_; }
    // Las estadísticas y las repeticiones se abren junto al de niveles la primera vez que se
    // piden; sin ruta de niveles, sólo en memoria y sin avisos.
    ArchivoEstadisticas& estadisticas();
    ArchivoRepeticiones& repeticiones();

    // Cierra un combate acabado de `jugador` (la criatura que luchó): guarda su repetición,
    // anota sus estadísticas (con el nivel que tiene al acabar, ya subido si ganó) y, si ganó,
    // le sube un nivel y lo guarda (`guardarVictoria`). Un guardado fallido es una línea en la
    // consola por archivo y el juego sigue; nunca lanza por un archivo. Con
    // `registro.vistoDesdeElEnemigo`, `jugador` es el enemigo (quien jugó en este ordenador) y
    // la victoria, el nivel y las estadísticas son los suyos; la repetición guarda su final.
    // Contra una persona, las estadísticas lo anotan aparte (`Rival::persona`).
    void cerrarCombate(const CombateAcabado& combate, Criaton& jugador);
    // El último combate cerrado en esta partida, para verlo otra vez (aunque no se pudiera
    // guardar).
    const std::optional<CombateGuardado>& ultimo() const noexcept { return ultimo_; }

  private:
    std::function<std::int64_t()> fecha_;
    ArchivoNiveles niveles_;
    ArchivoEstadisticas estadisticas_;
    ArchivoRepeticiones repeticiones_;
    bool estadisticasAbiertas_ = false;
    bool repeticionesAbiertas_ = false;
    std::optional<CombateGuardado> ultimo_;
};

} // namespace criaton
