/*
 * Turns what a player types into an address, a port or a comparable game code, and produces the
 * local addresses and the fresh code that the host shows. The functions keep no state between
 * calls. leerDireccion splits the host from whatever follows it and passes that rest to
 * leerPuerto, so both entry points share one range check. A failed parse gives nullopt, never a
 * half-filled result.
 */
#include "red/direccion.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace criaton::red {

namespace {
// 31 symbols plus the terminating NUL, which is why codigoNuevo draws below sizeof - 1: indexes 0
// to 30.
constexpr char kAlfabeto[] = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
constexpr int kLargoCodigo = 6;
} // namespace

std::optional<std::uint16_t> leerPuerto(const QString& texto) {
    bool bien = false;
    // Parsed wider than 16 bits so that 70000 is seen and refused instead of wrapping to 4464.
    const uint n = texto.trimmed().toUInt(&bien, 10);
    if (!bien || n < 1 || n > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(n);
}

std::optional<Direccion> leerDireccion(const QString& escrito) {
    const QString texto = escrito.trimmed();
    if (texto.isEmpty()) return std::nullopt;
    Direccion d;
    QString resto;
    if (texto.startsWith(u'[')) {
        // [IPv6] o [IPv6]:puerto
        const qsizetype cierre = texto.indexOf(u']');
        if (cierre < 0) return std::nullopt;
        // For "[fe80::1]:5000" cierre is 8, so these are the 7 characters "fe80::1" and tras
        // becomes ":5000".
        d.equipo = texto.mid(1, cierre - 1);
        if (QHostAddress(d.equipo).protocol() != QAbstractSocket::IPv6Protocol) return std::nullopt;
        const QString tras = texto.mid(cierre + 1);
        if (!tras.isEmpty()) {
            if (!tras.startsWith(u':') || tras.size() == 1) return std::nullopt;
            resto = tras.mid(1);
        }
    } else if (texto.count(u':') > 1) {
        // IPv6 sin corchetes: todo es la dirección.
        if (QHostAddress(texto).protocol() != QAbstractSocket::IPv6Protocol) return std::nullopt;
        d.equipo = texto;
    } else {
        const qsizetype dos = texto.indexOf(u':');
        d.equipo = dos < 0 ? texto : texto.left(dos);
        if (dos >= 0) {
            resto = texto.mid(dos + 1);
            if (resto.isEmpty()) return std::nullopt;
        }
        // Un nombre de equipo: letras, cifras, puntos y guiones.
        static const QRegularExpression nombre(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]*)$"));
        if (!nombre.match(d.equipo).hasMatch()) return std::nullopt;
    }
    if (!resto.isEmpty()) {
        const auto p = leerPuerto(resto);
        // leerPuerto trims its input, so this comparison is what refuses "salon: 5000".
        if (!p || resto.trimmed() != resto) return std::nullopt;
        d.puerto = *p;
    }
    if (d.equipo.isEmpty()) return std::nullopt;
    return d;
}

QStringList direccionesLocales() {
    QStringList v4, v6;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        const auto banderas = i.flags();
        if (!(banderas & QNetworkInterface::IsUp) || !(banderas & QNetworkInterface::IsRunning) ||
            (banderas & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& e : i.addressEntries()) {
            QHostAddress a = e.ip();
            if (a.isLoopback() || a.isNull()) continue;
            if (a.protocol() == QAbstractSocket::IPv4Protocol)
                v4 << a.toString();
            else if (a.protocol() == QAbstractSocket::IPv6Protocol && !a.isLinkLocal()) {
                // Without the scope, the text is the bare address and removeDuplicates can match
                // it across interfaces.
                a.setScopeId({});
                v6 << a.toString();
            }
        }
    }
    v4.removeDuplicates();
    v6.removeDuplicates();
    return v4 + v6;
}

QString codigoNuevo() {
    QString c;
    auto* azar = QRandomGenerator::system();
    for (int i = 0; i < kLargoCodigo; ++i)
        c += QLatin1Char(kAlfabeto[azar->bounded(static_cast<int>(sizeof(kAlfabeto) - 1))]);
    return c;
}

QString normalizarCodigo(const QString& codigo) {
    QString c;
    for (QChar ch : codigo)
        if (!ch.isSpace() && ch != u'-') c += ch.toUpper();
    return c;
}

} // namespace criaton::red
