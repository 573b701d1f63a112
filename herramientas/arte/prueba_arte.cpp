// Comprueba que el generador reproduce byte a byte las imágenes del repositorio
// y que cada GIF se decodifica como animación con los cuadros que se pidieron.
//   prueba_arte RAIZ_DEL_REPO DIRECTORIO_TEMPORAL
#include "arte.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>

#include <cstdio>

namespace {

int fallos = 0, aciertos = 0;

// Counts and reports without stopping, so one run can list several failures; main turns fallos
// into the exit code.
void comprobar(bool ok, const QString& que) {
    if (ok) {
        ++aciertos;
    } else {
        ++fallos;
        std::fprintf(stderr, "FALLO: %s\n", qPrintable(que));
    }
}

// A file that cannot be opened and an empty one both give an empty array, so callers must test for
// emptiness separately.
QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Generates everything into the temporary directory, compares the bytes with the repository, then
// decodes the new files and compares their pixels with freshly drawn frames. The byte comparison
// detects any change in output; the decoding shows that the output is also a correct picture.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "uso: prueba_arte RAIZ TEMPORAL\n");
        return 2;
    }
    const QDir repo(QString::fromLocal8Bit(argv[1]));
    QDir tmp(QString::fromLocal8Bit(argv[2]));
    // Deletes the given directory with all its contents, so the argument must be a disposable one.
    // Without this, files from an earlier run could pass as newly generated.
    tmp.removeRecursively();
    tmp.mkpath(QStringLiteral("."));

    const QStringList errores = arte::generarTodo(tmp.path());
    comprobar(errores.isEmpty(), QStringLiteral("el generador dio errores: ") + errores.join(QLatin1Char(';')));

    // Todo lo generado coincide con lo que está en el repositorio.
    for (const arte::Salida& s : arte::salidas()) {
        const QByteArray nuevo = leer(tmp.filePath(s.ruta));
        const QByteArray guardado = leer(repo.filePath(s.ruta));
        // Needed beside the comparison below, which would also succeed if both files were missing.
        comprobar(!nuevo.isEmpty(), s.ruta + QStringLiteral(" no se generó"));
        comprobar(nuevo == guardado, s.ruta + QStringLiteral(" difiere de la versión guardada"));
    }

    // Cada GIF decodifica con Qt como animación y con los mismos píxeles que se dibujaron.
    qint64 total = 0;
    for (const arte::Salida& s : arte::salidas()) {
        // Adds up the stored files, not the new ones, for the size limit at the end.
        total += QFileInfo(repo.filePath(s.ruta)).size();
        // Entries without an animacion function are still images: they only need to load, have an
        // alpha channel and be transparent at the top left corner.
        if (!s.animacion) {
            QImage t(tmp.filePath(s.ruta));
            comprobar(!t.isNull() && t.hasAlphaChannel() && qAlpha(t.pixel(0, 0)) == 0,
                      s.ruta + QStringLiteral(": el título debe tener fondo transparente"));
            continue;
        }
        // Draws the frames again in memory, to serve as the reference for the decoded file.
        const arte::Animacion esperada = s.animacion();
        const bool criatura = !esperada.opaca;
        QImageReader r(tmp.filePath(s.ruta));
        comprobar(r.supportsAnimation(), s.ruta + QStringLiteral(" no se reconoce como animación"));
        comprobar(r.imageCount() == int(esperada.cuadros.size()) && r.imageCount() > 1,
                  s.ruta + QStringLiteral(": número de cuadros %1").arg(r.imageCount()));
        // Qt uses -1 for endless repetition, which corresponds to the zero count in the loop
        // extension written by escribirGif.
        comprobar(r.loopCount() == -1, s.ruta + QStringLiteral(" no se repite sin fin"));
        bool iguales = true, transparente = false, opaco = true;
        for (size_t i = 0; i < esperada.cuadros.size(); ++i) {
            // Each read moves on one frame and gives the composed picture, so frames stored as
            // differences can be compared with whole ones. A failed read stays null through the
            // conversion and ends the loop.
            QImage c = r.read().convertToFormat(QImage::Format_ARGB32);
            if (c.isNull()) {
                iguales = false;
                break;
            }
            // The animation counts hundredths of a second and Qt milliseconds: a retardo of 10
            // must come back as 100.
            if (i == 0 || i == esperada.cuadros.size() / 2)
                comprobar(r.nextImageDelay() == esperada.retardo * 10 || i == 0,
                          s.ruta + QStringLiteral(": retardo inesperado"));
            const QImage& e = esperada.cuadros[i];
            // The inner break leaves only the row; testing iguales here ends the remaining rows as
            // well.
            for (int y = 0; y < e.height() && iguales; ++y)
                for (int x = 0; x < e.width(); ++x) {
                    QRgb a = c.pixel(x, y), b = e.pixel(x, y);
                    // Two fully transparent pixels count as equal whatever colour bits they carry,
                    // since GIF keeps only an index for them.
                    if (qAlpha(a) == 0 && qAlpha(b) == 0) {
                        transparente = true;
                        continue;
                    }
                    if (a != b) {
                        iguales = false;
                        break;
                    }
                    if (qAlpha(a) != 255) opaco = false;
                }
        }
        comprobar(iguales, s.ruta + QStringLiteral(": los cuadros decodificados no coinciden con los dibujados"));
        if (criatura) {
            comprobar(transparente, s.ruta + QStringLiteral(": la criatura debe tener fondo transparente"));
            const QImage& c0 = esperada.cuadros[0];
            comprobar(qAlpha(c0.pixel(0, 0)) == 0 && qAlpha(c0.pixel(c0.width() - 1, 0)) == 0,
                      s.ruta + QStringLiteral(": las esquinas deben ser transparentes"));
            bool mueve = false;
            // Compares the later frames with the first and stops at the first difference; one
            // changed frame is enough.
            for (size_t i = 1; i < esperada.cuadros.size() && !mueve; ++i) mueve = esperada.cuadros[i] != c0;
            comprobar(mueve, s.ruta + QStringLiteral(": la animación no cambia"));
        } else {
            // Both flags are needed: transparente records pixels with alpha 0 on both sides, which
            // skip the opaco test.
            comprobar(!transparente && opaco, s.ruta + QStringLiteral(": el fondo debe ser opaco"));
            comprobar(esperada.cuadros[0].size() == QSize(320, 180), s.ruta + QStringLiteral(": tamaño nativo"));
        }
    }
    // The limit is 10 MiB for all stored images together, stills included.
    comprobar(total < 10 * 1024 * 1024, QStringLiteral("las imágenes ocupan demasiado: %1 bytes").arg(total));

    std::printf("%d passed, %d failed\n", aciertos, fallos);
    return fallos ? 1 : 0;
}
