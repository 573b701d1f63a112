#pragma once
// Opciones de la línea de órdenes de las partidas de dos jugadores:
//   criaton --anfitrion [--puerto P] [--codigo C]   abre "Crear partida" escuchando
//   criaton --unirse DIRECCIÓN[:P] --codigo C      abre "Unirse" y conecta
// (también --opcion=valor). Funcionan igual en la plataforma sin pantalla.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace criaton {

class PilaPantallas;

struct OpcionesRed {
    bool anfitrion = false;
    std::optional<std::uint16_t> puerto;
    QString unirse; // dirección del anfitrión, tal como se escribió
    QString codigo;
    // Lo que no se entendió, para decirlo en la consola.
    QString error;
};

// Nada si no hay ninguna de las dos.
std::optional<OpcionesRed> leerOpcionesRed(const QStringList& argumentos);

// Con `--anfitrion` o `--unirse`, abre su sala sobre el menú; un error lo dice en la consola.
void abrirSalaDeLaLineaDeOrdenes(PilaPantallas& pila, const QStringList& argumentos);

} // namespace criaton
