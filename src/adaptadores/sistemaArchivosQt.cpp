#include "adaptadores/sistemaArchivosQt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace criaton {

namespace {
QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Los guardados que no pasan de este tamaño son los nuestros; leer más es leer basura.
constexpr qint64 kTamanoMaximo = 64 * 1024 * 1024;

LlamadasEscritura llamadasDelSistema;

bool esAlfanumerico(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

#ifdef Q_OS_UNIX
// Tras renombrar, vuelca también la carpeta para que el nombre nuevo sobreviva a un corte de
// luz. El contenido ya está en su sitio: un fallo aquí no deshace el guardado.
void sincronizarCarpeta(const QString& ruta) {
    const QByteArray carpeta = QFile::encodeName(QFileInfo(ruta).absolutePath());
    const int fd = ::open(carpeta.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
#endif
} // namespace

long LlamadasEscritura::escribir(int descriptor, const char* datos, std::size_t n) {
#ifdef Q_OS_UNIX
    return static_cast<long>(::write(descriptor, datos, n));
#else
    (void)descriptor, (void)datos, (void)n;
    errno = ENOSYS;
    return -1;
#endif
}

int LlamadasEscritura::sincronizar(int descriptor) {
#ifdef Q_OS_UNIX
    return ::fsync(descriptor);
#else
    (void)descriptor;
    errno = ENOSYS;
    return -1;
#endif
}

SistemaArchivosQt::SistemaArchivosQt(LlamadasEscritura* llamadas)
    : llamadas_(llamadas ? llamadas : &llamadasDelSistema) {}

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
    // QSaveFile escribe en "niveles.txt.XXXXXX" (seis letras o cifras) y renombra; un proceso
    // matado a medias deja ese temporal, o el de una copia ("niveles.txt.bak.XXXXXX",
    // "niveles.txt.2.bak.XXXXXX"). Las copias mismas no acaban así: nunca se borran.
    const QFileInfo info(q(ruta));
    QDir dir = info.dir();
    const QString base = info.fileName();
    const auto candidatos = dir.entryList({base + ".*"}, QDir::Files | QDir::Hidden);
    for (const QString& nombre : candidatos) {
        if (nombre.size() < base.size() + 7 || nombre[nombre.size() - 7] != u'.') continue;
        const QString sufijo = nombre.right(6);
        if (!std::all_of(sufijo.begin(), sufijo.end(), esAlfanumerico)) continue;
        const QString duenio = nombre.left(nombre.size() - 7);
        if (duenio == base || (duenio.startsWith(base + ".") && duenio.endsWith(".bak")))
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

bool SistemaArchivosQt::existe(const std::string& ruta) {
    return QFileInfo::exists(q(ruta));
}

void SistemaArchivosQt::reemplazar(const std::string& ruta, std::string_view contenido) {
    // Si algo falla antes de `commit`, QSaveFile borra el temporal al destruirse y el archivo
    // viejo no se toca. `commit` no basta para saberlo: con el disco lleno falla el vaciado de
    // su búfer, pero renombra igual un temporal vacío, y no mira si el volcado al disco fue
    // bien. Por eso cada escritura y el volcado se comprueban antes de renombrar.
    QSaveFile f(q(ruta));
    if (!f.open(QIODevice::WriteOnly))
        throw ErrorGuardado("no se pudo abrir " + ruta + ": " + f.errorString().toStdString());
#ifdef Q_OS_UNIX
    const int fd = f.handle();
    const char* datos = contenido.data();
    std::size_t quedan = contenido.size();
    while (quedan > 0) {
        const long n = llamadas_->escribir(fd, datos, quedan);
        const int error = errno;
        if (n < 0 && error == EINTR) continue;
        if (n <= 0 || static_cast<std::size_t>(n) > quedan)
            throw ErrorGuardado("no se pudo escribir " + ruta + ": " +
                                (n < 0 ? std::strerror(error) : "el sistema no acepta más bytes"));
        datos += n;
        quedan -= static_cast<std::size_t>(n);
    }
    if (llamadas_->sincronizar(fd) != 0) {
        const int error = errno;
        throw ErrorGuardado("no se pudo volcar " + ruta + " al disco: " + std::strerror(error));
    }
    if (!f.commit())
        throw ErrorGuardado("no se pudo escribir " + ruta + ": " + f.errorString().toStdString());
    sincronizarCarpeta(q(ruta));
#else
    // En Windows el descriptor no es de C: se escribe por Qt, comprobando escritura y vaciado.
    auto escribir = [&] {
        return f.write(contenido.data(), static_cast<qint64>(contenido.size())) ==
                   static_cast<qint64>(contenido.size()) &&
               f.flush();
    };
    // Un antivirus o el indexador pueden retener el archivo un instante y el renombrado
    // falla; se reintenta unas pocas veces antes de rendirse.
    for (int intento = 0; intento < 5 && escribir(); ++intento) {
        if (f.commit()) return;
        QThread::msleep(20);
        f.setFileName(q(ruta));
        if (!f.open(QIODevice::WriteOnly)) break;
    }
    throw ErrorGuardado("no se pudo escribir " + ruta + ": " + f.errorString().toStdString());
#endif
}

bool SistemaArchivosQt::apartar(const std::string& origen, const std::string& destino) {
    // Renombrar sólo pide poder escribir en la carpeta: sirve para un archivo que no se
    // puede leer. QFile::rename nunca sustituye un destino que exista.
    if (!QFileInfo(q(origen)).isFile() || QFileInfo::exists(q(destino))) return false;
    return QFile::rename(q(origen), q(destino));
}

void SistemaArchivosQt::consola(std::string_view linea) {
    std::fwrite(linea.data(), 1, linea.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace criaton
