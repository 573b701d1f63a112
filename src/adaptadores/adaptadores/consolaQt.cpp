#include "adaptadores/consolaQt.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace criaton {

namespace {

QtMessageHandler manejadorAnterior = nullptr;

// Sólo se descarta este aviso concreto; todo lo demás sigue como antes.
void filtrarMensajes(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
    if (tipo == QtWarningMsg &&
        texto.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    manejadorAnterior(tipo, contexto, texto);
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
// Sin HOME, fontconfig no puede guardar la caché de las fuentes del sistema en ~/.cache y se
// queja una vez por carpeta. Se le da una configuración que incluye la del sistema y añade una
// caché en la carpeta temporal. Con XDG_CACHE_HOME absoluto, o si el usuario ya eligió su
// FONTCONFIG_FILE, no se toca nada.
void darCacheAFontconfig() {
    if (qEnvironmentVariableIsSet("HOME") || qEnvironmentVariableIsSet("FONTCONFIG_FILE")) return;
    if (QDir::isAbsolutePath(qEnvironmentVariable("XDG_CACHE_HOME"))) return;
    const QString carpeta =
        QDir::tempPath() + QStringLiteral("/criaton-fontconfig-%1").arg(::getuid());
    // Sólo una carpeta propia: otra con el mismo nombre de otro usuario no vale.
    if (!QDir().mkpath(carpeta) || QFileInfo(carpeta).ownerId() != ::getuid()) return;
    QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString ruta = carpeta + QStringLiteral("/fonts.conf");
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    const QByteArray conf = "<?xml version=\"1.0\"?>\n"
                            "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                            "<fontconfig>\n"
                            "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                            "  <cachedir>" +
                            carpeta.toUtf8() +
                            "</cachedir>\n"
                            "</fontconfig>\n";
    if (f.write(conf) != conf.size() || !f.flush()) return;
    f.close();
    qputenv("FONTCONFIG_FILE", ruta.toUtf8());
}
#endif

} // namespace

void prepararProceso() {
#ifdef Q_OS_UNIX
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // Los de más abajo ya están abiertos: el primero libre es este.
        const int nulo = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (nulo >= 0 && nulo != fd) {
            ::dup2(nulo, fd);
            ::close(nulo);
        }
    }
    ::signal(SIGPIPE, SIG_IGN);
#endif
}

void prepararConsola() {
    manejadorAnterior = qInstallMessageHandler(filtrarMensajes);
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    darCacheAFontconfig();
#endif
}

} // namespace criaton
