#pragma once
// Direcciones y códigos de partida: lo que el anfitrión enseña y lo que el invitado escribe.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace criaton::red {

struct Direccion {
    QString equipo;           // IPv4, IPv6 (sin corchetes) o nombre de equipo
    std::uint16_t puerto = 0; // 0: el que se dé aparte
    bool operator==(const Direccion&) const = default;
};

// "192.168.1.20", "192.168.1.20:5000", "fe80::1", "[fe80::1]:5000", "salon", "salon:5000".
// Sin nada o con un puerto que no es 1..65535, nada.
std::optional<Direccion> leerDireccion(const QString& texto);

// Las direcciones de este equipo en la red local (sin la de bucle), IPv4 primero.
QStringList direccionesLocales();

// Un código de partida nuevo: seis letras y cifras que no se confunden entre sí (sin 0, O, 1,
// I, L), del azar del sistema.
QString codigoNuevo();
// Un código tal como lo compara el anfitrión: en mayúsculas, sin blancos ni guiones.
QString normalizarCodigo(const QString& codigo);

// Un puerto escrito por el jugador (1..65535); nada si no lo es.
std::optional<std::uint16_t> leerPuerto(const QString& texto);

} // namespace criaton::red
