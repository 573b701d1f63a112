/*
 * Stores one file so that saving does not silently discard content the game has not recognised.
 * `fijarRuta` must come first; `preparar` then creates a missing file, and `leer` remembers
 * content that the format accepts as whole. `guardar` compares what is on disk with that memory,
 * preserves anything different through `conservarActual`, and only then replaces the file.
 * `guardarYAvisar` wraps this and turns the outcome into at most one console line.
 */
#include "modelo/archivoGuardado.h"

#include <exception>
#include <utility>

namespace criaton {

ArchivoGuardado::ArchivoGuardado(FormatoGuardado formato) : formato_(std::move(formato)) {}

void ArchivoGuardado::fijarRuta(std::string ruta) {
    ruta_ = std::move(ruta);
    conocido_.reset();
}

void ArchivoGuardado::preparar(SistemaArchivos& fs, Consola& consola) {
    if (ruta_.empty()) return;
    fs.limpiarTemporales(ruta_);
    if (fs.existe(ruta_) && !fs.tamanoArchivo(ruta_)) {
        consola.escribir(rutaEnConsola(ruta_) +
                         " no es un archivo normal: no se lee ni se guarda nada en él");
        return;
    }
    // The initial pieces are appended only when this call created the file, so existing content
    // never receives them. A failed append stops there and leaves the pieces already written.
    if (!fs.crearExclusivo(ruta_)) return;
    for (const std::string& pieza : formato_.inicial)
        if (!fs.anexar(ruta_, pieza)) return;
}

std::optional<std::string> ArchivoGuardado::leer(SistemaArchivos& fs) {
    if (ruta_.empty()) return std::nullopt;
    // The size is checked before reading so that an oversized file is never loaded into memory.
    const auto tamano = fs.tamanoArchivo(ruta_);
    if (!tamano || *tamano > formato_.tamanoMaximo) return std::nullopt;
    auto contenido = fs.leer(ruta_);
    if (!contenido) return std::nullopt;
    // Calling an empty std::function would throw, hence the first test. Content that is not whole
    // is still returned, but forgetting it makes the next save copy it first.
    if (formato_.entero && formato_.entero(*contenido))
        conocido_ = contenido;
    else
        conocido_.reset();
    return contenido;
}

std::size_t ArchivoGuardado::primeraCopiaLibre(SistemaArchivos& fs) const {
    std::size_t k = 1;
    while (fs.existe(rutaCopia(k)))
        ++k;
    return k;
}

// Deja a salvo el contenido actual si el juego no lo conoce: lo copia a la primera copia
// libre (salvo que alguna ya tenga esos bytes) o, si no se deja leer o es demasiado grande, lo
// aparta allí sin leerlo.
ArchivoGuardado::Apartado ArchivoGuardado::conservarActual(SistemaArchivos& fs) {
    constexpr std::uint64_t kMega = 1024 * 1024;
    const std::string ruta = rutaEnConsola(ruta_);
    const auto tamano = fs.tamanoArchivo(ruta_);
    // No size means either that nothing exists, so there is nothing to preserve, or that the path
    // is not a normal file, and the save stops before touching it.
    if (!tamano) {
        if (!fs.existe(ruta_)) return {};
        throw ErrorGuardado(ruta + " no es un archivo normal");
    }
    Apartado a;
    if (*tamano > formato_.tamanoMaximo) {
        a.porque = "demasiado grande";
        a.aviso = ruta + " era demasiado grande (" +
                  (*tamano >= kMega ? std::to_string(*tamano / kMega) + " MB"
                                    : std::to_string(*tamano) + " bytes") +
                  ")";
    } else {
        const auto actual = fs.leer(ruta_);
        if (actual) {
            // The disk is read again at each save, so a change made from outside no longer matches
            // `conocido_` and gets copied.
            if (actual == conocido_ || actual->empty()) return {};
            for (std::size_t k = 1;; ++k) {
                const std::string copia = rutaCopia(k);
                if (fs.existe(copia)) {
                    // If "x.bak" holds other bytes and "x.2.bak" these same ones, no copy is
                    // added. A copy that cannot be read compares unequal and is skipped.
                    if (fs.leer(copia) == actual) return {};
                    continue;
                }
                try {
                    fs.reemplazar(copia, *actual);
                } catch (const ErrorGuardado& e) {
                    throw ErrorGuardado("no se pudo copiar el archivo de antes a " +
                                        rutaEnConsola(copia) + " (" + e.what() + ")");
                }
                return {};
            }
        }
        // The file may have disappeared since its size was taken; then there is nothing to set
        // aside.
        if (!fs.existe(ruta_)) return {};
        a.porque = "que no se podía leer";
        a.aviso = "No se podía leer " + ruta;
    }
    a.copia = rutaCopia(primeraCopiaLibre(fs));
    if (!fs.apartar(ruta_, a.copia))
        throw ErrorGuardado(ruta + (a.porque == "demasiado grande"
                                        ? " es demasiado grande y no se puede apartar"
                                        : " no se puede leer ni apartar"));
    a.aviso += ": quedó en " + rutaEnConsola(a.copia) + " y se guardaron " + formato_.loNuevo;
    return a;
}

std::string ArchivoGuardado::guardar(SistemaArchivos& fs, std::string_view contenido) {
    if (ruta_.empty()) throw ErrorGuardado("no hay carpeta donde guardar " + formato_.loGuardado);
    const Apartado a = conservarActual(fs);
    try {
        fs.reemplazar(ruta_, contenido);
    } catch (const ErrorGuardado& e) {
        // With nothing set aside the original error goes on unchanged; otherwise the message must
        // also say where the old file went, since it is no longer at its path.
        if (a.copia.empty()) throw;
        throw ErrorGuardado(std::string(e.what()) + "; el archivo " + a.porque + " quedó en " +
                            rutaEnConsola(a.copia));
    }
    // Updated only after the replacement succeeds, so a failed save never marks unwritten content
    // as known.
    conocido_ = std::string(contenido);
    return a.aviso;
}

void ArchivoGuardado::guardarYAvisar(SistemaArchivos& fs, Consola& consola,
                                     std::string_view contenido, std::string_view fallo) {
    std::string linea;
    try {
        linea = guardar(fs, contenido);
    } catch (const std::exception& e) {
        linea = std::string(fallo) + e.what();
    }
    if (!linea.empty()) consola.escribir(linea);
}

// Both 0 and 1 give ".bak"; numbering shows from 2 on, as ".2.bak".
std::string ArchivoGuardado::rutaCopia(std::size_t k) const {
    return k <= 1 ? ruta_ + ".bak" : ruta_ + "." + std::to_string(k) + ".bak";
}

} // namespace criaton
