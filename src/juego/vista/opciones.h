#pragma once
// Las opciones del juego en la línea de órdenes, en una sola tabla (`opciones.cpp`): cada opción
// es una entrada con sus nombres, su valor (si lleva) y su ayuda. Se leen con QCommandLineParser
// antes de crear la aplicación: --help y --version escriben y salen sin abrir pantalla ni tocar
// la carpeta de guardado, y una opción desconocida escribe el uso y sale con 2.

#include <QString>
#include <QStringList>

#include <optional>

namespace criaton {

// Lo que se pidió al arrancar.
struct OpcionesJuego {
    QString idioma; // --idioma XX (vacío: sin la opción)
    // Dos jugadores: --anfitrion [--puerto P] [--codigo C] o --unirse DIRECCIÓN[:P] --codigo C.
    bool anfitrion = false;
    QString unirse;
    QString puerto;
    QString codigo;
};

// Lee `argumentos` (el primero, el programa). Con --help o --version, o con una opción que no
// entiende, escribe lo suyo y devuelve el estado de salida (0, o 2 con el uso en errores); si
// no, nada y deja lo pedido en `opciones`.
std::optional<int> leerOpciones(const QStringList& argumentos, OpcionesJuego& opciones);

// Lo mismo sin escribir ni salir: lo que se entienda de `argumentos` (las pruebas y las
// herramientas pasan otras opciones suyas, que aquí se ignoran).
OpcionesJuego opcionesDe(const QStringList& argumentos);

// Los argumentos de main como lista.
QStringList argumentosDe(int argc, char** argv);

} // namespace criaton
