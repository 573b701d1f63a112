#include "plataforma/sistemaArchivosQt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

#include <cstdio>

namespace criaton {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

// Los guardados que no pasan de este tamaño son los nuestros; leer más es leer basura.
constexpr qint64 kTamanoMaximo = 64 * 1024 * 1024;
} // namespace

std::string SistemaArchivosQt::directorioCache() {
    QString ruta = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // Los directorios base de XDG no admiten una ruta relativa en XDG_CACHE_HOME: se ignora,
    // como si no estuviera (~/.cache), en vez de guardar junto a la carpeta desde la que se
    // arrancó el juego. QStandardPaths la usa tal cual.
    const QString xdg = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!xdg.isEmpty() && QDir::isRelativePath(xdg) && !QStandardPaths::isTestModeEnabled()) {
        ruta = QDir::homePath() + QStringLiteral("/.cache");
        for (const QString& parte :
             {QCoreApplication::organizationName(), QCoreApplication::applicationName()})
            if (!parte.isEmpty()) ruta += u'/' + parte;
    }
#endif
    if (ruta.isEmpty()) throw std::runtime_error("el sistema no ofrece carpeta de caché");
    // Qt no la crea; si no se puede crear, la creación del archivo fallará en silencio.
    QDir().mkpath(ruta);
    return ruta.toStdString();
}

void SistemaArchivosQt::limpiarTemporales(const std::string& ruta) {
    // QSaveFile escribe en "niveles.txt.XXXXXX" y renombra; un proceso matado a medias deja
    // ese temporal.
    const QFileInfo info(q(ruta));
    QDir dir = info.dir();
    const QString base = info.fileName() + ".";
    const auto restos = dir.entryList({base + "??????"}, QDir::Files | QDir::Hidden);
    for (const QString& nombre : restos) {
        if (nombre == base + "bak") continue;
        dir.remove(nombre);
    }
}

bool SistemaArchivosQt::crearExclusivo(const std::string& ruta) {
    QFile f(q(ruta));
    return f.open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

bool SistemaArchivosQt::anexar(const std::string& ruta, std::string_view bytes) {
    QFile f(q(ruta));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    const auto escritos = f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return escritos == static_cast<qint64>(bytes.size()) && f.flush();
}

std::optional<std::string> SistemaArchivosQt::leer(const std::string& ruta) {
    QFile f(q(ruta));
    if (!QFileInfo(f).isFile() || !f.open(QIODevice::ReadOnly)) return std::nullopt;
    if (f.size() > kTamanoMaximo) return std::nullopt;
    const QByteArray datos = f.readAll();
    if (f.error() != QFileDevice::NoError) return std::nullopt;
    return datos.toStdString();
}

bool SistemaArchivosQt::existe(const std::string& ruta) { return QFileInfo::exists(q(ruta)); }

void SistemaArchivosQt::reemplazar(const std::string& ruta, std::string_view contenido) {
    QSaveFile f(q(ruta));
    if (!f.open(QIODevice::WriteOnly))
        throw ErrorGuardado("no se pudo abrir " + ruta + ": " + f.errorString().toStdString());
    f.write(contenido.data(), static_cast<qint64>(contenido.size()));
#ifdef Q_OS_WIN
    // En Windows un antivirus o el indexador pueden retener el archivo un instante y el
    // renombrado falla; se reintenta unas pocas veces antes de rendirse.
    for (int intento = 0; intento < 5; ++intento) {
        if (f.commit()) return;
        QThread::msleep(20);
        f.setFileName(q(ruta));
        if (!f.open(QIODevice::WriteOnly)) break;
        f.write(contenido.data(), static_cast<qint64>(contenido.size()));
    }
#else
    if (f.commit()) return;
#endif
    throw ErrorGuardado("no se pudo escribir " + ruta + ": " + f.errorString().toStdString());
}

bool SistemaArchivosQt::copiar(const std::string& origen, const std::string& destino) {
    const auto datos = leer(origen);
    if (!datos) return false;
    try {
        reemplazar(destino, *datos);
        return true;
    } catch (const ErrorGuardado&) {
        return false;
    }
}

void SistemaArchivosQt::consola(std::string_view linea) {
    std::fwrite(linea.data(), 1, linea.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace criaton
