#include "adaptadores/sistemaArchivosQt.h"

#include "plataforma/consola.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace criaton {

namespace {
QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// La ruta para un mensaje que acaba en la consola.
std::string c(const std::string& ruta) {
    return rutaEnConsola(ruta);
}

// Los guardados que no pasan de este tamaño son los nuestros; leer más es leer basura.
constexpr qint64 kTamanoMaximo = 64 * 1024 * 1024;

LlamadasEscritura llamadasDelSistema;

bool esAlfanumerico(QChar l) {
    return (l >= u'a' && l <= u'z') || (l >= u'A' && l <= u'Z') || (l >= u'0' && l <= u'9');
}

// Nombre de un temporal del juego para `nombre`: la marca y seis letras o cifras.
bool esTemporalDe(const QString& candidato, const QString& nombre) {
    static const QString marca =
        QString::fromUtf8(kMarcaTemporal.data(), static_cast<qsizetype>(kMarcaTemporal.size()));
    if (!candidato.startsWith(nombre) || candidato.size() < nombre.size() + marca.size() + 6)
        return false;
    const QString sufijo = candidato.right(6);
    return candidato.chopped(6).endsWith(marca) &&
           std::all_of(sufijo.begin(), sufijo.end(), esAlfanumerico);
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
    // Sólo lo que el juego hizo: un archivo normal, no un enlace, del usuario que juega, con
    // la marca de los temporales tras el nombre del archivo o de una de sus copias
    // ("niveles.txt.bak.criaton-temporal-Ab12Cd"). Un archivo del jugador con cualquier otro
    // nombre ("niveles.txt.backup", "niveles.txt.Ab12Cd") nunca se toca.
    const QFileInfo info(q(ruta));
    const QDir dir = info.dir();
    const QString nombre = info.fileName();
    const auto candidatos = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& candidato : candidatos) {
        if (!esTemporalDe(candidato.fileName(), nombre) || candidato.isSymLink() ||
            !candidato.isFile())
            continue;
#ifdef Q_OS_UNIX
        if (candidato.ownerId() != ::getuid()) continue;
#endif
        QFile::remove(candidato.filePath());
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

std::optional<std::uint64_t> SistemaArchivosQt::tamanoArchivo(const std::string& ruta) {
    const QFileInfo info(q(ruta));
    if (!info.isFile()) return std::nullopt;
    return static_cast<std::uint64_t>(info.size());
}

void SistemaArchivosQt::reemplazar(const std::string& ruta, std::string_view contenido) {
    // Como QSaveFile, un enlace simbólico se sigue y se sustituye el archivo al que apunta (un
    // jugador que guarda en una carpeta sincronizada), y un archivo sin permiso de escritura se
    // respeta. Pero sólo un archivo normal: nunca una FIFO ni un dispositivo.
    QString destino = q(ruta);
    for (int saltos = 0; saltos < 40 && QFileInfo(destino).isSymLink(); ++saltos)
        destino = QFileInfo(destino).symLinkTarget();
    const QFileInfo info(destino);
    if (info.exists() && !info.isFile()) throw ErrorGuardado(c(ruta) + " no es un archivo normal");
    if (info.exists() && !info.isWritable())
        throw ErrorGuardado("no se pudo abrir " + c(ruta) + ": el archivo no admite escritura");
#ifdef Q_OS_UNIX
    // El temporal lleva la marca del juego: sólo esos se barren al arrancar. Nace sólo para
    // el usuario y, si sustituye a otro, toma sus permisos antes de ponerse en su lugar.
    struct stat viejo {};
    const bool habia = ::stat(QFile::encodeName(destino).constData(), &viejo) == 0;
    const QByteArray base =
        QFile::encodeName(destino) + QByteArray(kMarcaTemporal.data(), kMarcaTemporal.size());
    static constexpr char kLetras[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray temporal;
    int fd = -1;
    for (int intento = 0; intento < 100 && fd < 0; ++intento) {
        temporal = base;
        for (int k = 0; k < 6; ++k)
            temporal += kLetras[QRandomGenerator::global()->bounded(62)];
        fd = ::open(temporal.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    habia ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        const int error = errno;
        throw ErrorGuardado("no se pudo abrir " + c(ruta) + ": " + std::strerror(error));
    }
    // Cualquier salida antes del renombrado cierra y borra el temporal: el viejo no se toca.
    struct Temporal {
        int fd;
        const QByteArray& ruta;
        bool puesto = false;
        ~Temporal() {
            if (fd >= 0) ::close(fd);
            if (!puesto) ::unlink(ruta.constData());
        }
    } t{fd, temporal, false};
    const char* datos = contenido.data();
    std::size_t quedan = contenido.size();
    while (quedan > 0) {
        const long n = llamadas_->escribir(fd, datos, quedan);
        const int error = errno;
        if (n < 0 && error == EINTR) continue;
        if (n <= 0 || static_cast<std::size_t>(n) > quedan)
            throw ErrorGuardado("no se pudo escribir " + c(ruta) + ": " +
                                (n < 0 ? std::strerror(error) : "el sistema no acepta más bytes"));
        datos += n;
        quedan -= static_cast<std::size_t>(n);
    }
    if (habia) ::fchmod(fd, viejo.st_mode & 07777);
    if (llamadas_->sincronizar(fd) != 0) {
        const int error = errno;
        throw ErrorGuardado("no se pudo volcar " + c(ruta) + " al disco: " + std::strerror(error));
    }
    t.fd = -1;
    if (::close(fd) != 0 ||
        ::rename(temporal.constData(), QFile::encodeName(destino).constData()) != 0) {
        const int error = errno;
        throw ErrorGuardado("no se pudo escribir " + c(ruta) + ": " + std::strerror(error));
    }
    t.puesto = true;
    sincronizarCarpeta(destino);
#else
    // En Windows se escribe por QSaveFile, comprobando escritura y vaciado; si algo falla
    // antes de `commit`, borra su temporal y el archivo viejo no se toca.
    QSaveFile f(destino);
    auto escribir = [&] {
        return f.open(QIODevice::WriteOnly) &&
               f.write(contenido.data(), static_cast<qint64>(contenido.size())) ==
                   static_cast<qint64>(contenido.size()) &&
               f.flush();
    };
    // Un antivirus o el indexador pueden retener el archivo un instante y el renombrado
    // falla; se reintenta unas pocas veces antes de rendirse.
    for (int intento = 0; intento < 5 && escribir(); ++intento) {
        if (f.commit()) return;
        QThread::msleep(20);
        f.setFileName(destino);
    }
    throw ErrorGuardado("no se pudo escribir " + c(ruta) + ": " + f.errorString().toStdString());
#endif
}

bool SistemaArchivosQt::apartar(const std::string& origen, const std::string& destino) {
    // Renombrar sólo pide poder escribir en la carpeta: sirve para un archivo que no se
    // puede leer. QFile::rename nunca sustituye un destino que exista.
    if (!QFileInfo(q(origen)).isFile() || QFileInfo::exists(q(destino))) return false;
    return QFile::rename(q(origen), q(destino));
}

} // namespace criaton
