/*
 * Finds the assets folder and builds resource paths on it. A folder set by fijarCarpetaRecursos
 * wins; otherwise the first existing candidate is used, starting beside the executable and ending
 * in the working directory.
 */
#include "adaptadores/recursosQt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace criaton {

namespace {
QString& carpetaFijada() {
    static QString c;
    return c;
}

QStringList candidatas() {
    const QString exe = QCoreApplication::applicationDirPath();
    return {
        exe + "/assets",
#ifdef CRIATON_DATOS_INSTALADOS
        exe + "/../" CRIATON_DATOS_INSTALADOS "/assets",
#endif
        exe + "/../assets",
        QDir::currentPath() + "/assets",
    };
}
} // namespace

QString carpetaRecursos() {
    if (!carpetaFijada().isEmpty()) return carpetaFijada();
    // The search runs once per process and an empty result is kept too, so a folder created later
    // goes unnoticed.
    static const QString encontrada = [] {
        for (const QString& c : candidatas())
            if (QFileInfo(c).isDir()) return QDir(c).canonicalPath();
        return QString();
    }();
    return encontrada;
}

void fijarCarpetaRecursos(const QString& carpeta) {
    carpetaFijada() = carpeta;
}

QString rutaRecurso(std::string_view relativa) {
    QString rel = QString::fromUtf8(relativa.data(), static_cast<qsizetype>(relativa.size()));
    // "assets/Gifs/a" becomes "Gifs/a", since the base already ends in the assets folder.
    if (rel.startsWith("assets/")) rel = rel.mid(7);
    const QString base = carpetaRecursos();
    return (base.isEmpty() ? candidatas().front() : base) + "/" + rel;
}

} // namespace criaton
