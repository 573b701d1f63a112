// criaton-sim --repeticion: los mensajes de un combate guardado.

#include "controllador/repeticionesGuardadas.h"
#include "plataforma/consola.h"
#include "sim/modos.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <system_error>

namespace criaton::sim {

namespace {

// Lee el archivo de repeticiones como el juego: sólo un archivo normal (o un enlace a uno) y no
// más de lo que el juego lee. Si no, lo dice en `err` y devuelve false.
bool leerArchivo(const std::string& ruta, std::string& bytes, std::ostream& err) {
    namespace fs = std::filesystem;
    // Used only in messages; the file is opened with the path as given.
    const std::string enConsola = rutaEnConsola(ruta);
    std::error_code ec;
    // status follows links, and with an error_code it reports failures there instead of throwing.
    const auto estado = fs::status(ruta, ec);
    // Tested before ec, because a missing file may set ec as well and deserves the plainer
    // message.
    if (estado.type() == fs::file_type::not_found) {
        err << "criaton-sim: no se puede leer " << enConsola << ": no existe\n";
        return false;
    }
    if (ec) {
        err << "criaton-sim: no se puede leer " << enConsola << ": " << ec.message() << "\n";
        return false;
    }
    // Must come before opening: opening a FIFO with no writer can block the program.
    if (!fs::is_regular_file(estado)) {
        err << "criaton-sim: " << enConsola
            << (fs::is_directory(estado) ? " es una carpeta"
                                         : " no es un archivo normal (un dispositivo, una FIFO…)")
            << ": hace falta un archivo de repeticiones (repeticiones.txt, junto a niveles.txt)\n";
        return false;
    }
    // Shared by the two size checks; it returns false so that the caller can return its result
    // directly.
    auto demasiado = [&](std::uintmax_t tamano) {
        err << "criaton-sim: " << enConsola << " es demasiado grande para ser un archivo de "
            << "repeticiones (" << tamano / (1024 * 1024) << " MB; el juego lee hasta "
            << kTamanoMaximoRepeticiones / (1024 * 1024) << " MB)\n";
        return false;
    };
    const auto tamano = fs::file_size(ruta, ec);
    // A failure to get the size isn't fatal, since the read below enforces the limit again.
    if (!ec && tamano > kTamanoMaximoRepeticiones) return demasiado(tamano);
    std::ifstream archivo(ruta, std::ios::binary);
    if (!archivo) {
        err << "criaton-sim: no se puede leer " << enConsola << ": " << std::strerror(errno)
            << "\n";
        return false;
    }
    // Uno que crece mientras se lee tampoco pasa del límite.
    bytes.resize(kTamanoMaximoRepeticiones + 1);
    // One byte more than the limit is requested, so getting it proves the file is too long. A
    // shorter file ends in eof and fail, which is normal; that is why only bad() is treated as an
    // error.
    archivo.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (archivo.bad()) {
        err << "criaton-sim: no se puede leer " << enConsola << ": error de lectura\n";
        return false;
    }
    // Drops the tail that was never filled.
    bytes.resize(static_cast<std::size_t>(archivo.gcount()));
    if (bytes.size() > kTamanoMaximoRepeticiones) return demasiado(bytes.size());
    return true;
}

} // namespace

// Problems with the file or the index give kArchivoMalo before anything is written to out.
int repeticion(const Opciones& o, std::ostream& out, std::ostream& err) {
    std::string bytes;
    if (!leerArchivo(o.archivoRepeticiones, bytes, err)) return kArchivoMalo;
    const std::string enConsola = rutaEnConsola(o.archivoRepeticiones);
    std::vector<CombateGuardado> lista;
    const bool entero = interpretarRepeticiones(bytes, lista);
    // Nothing understood and errors found means a foreign file. An empty list without errors goes
    // on, and ends in the index message with 0 combates.
    if (lista.empty() && !entero) {
        err << "criaton-sim: " << enConsola
            << " no es un archivo de repeticiones del juego: no se entiende ningún combate\n";
        return kArchivoMalo;
    }
    if (!entero)
        err << "criaton-sim: " << enConsola
            << " tiene líneas que no se entienden; se leen las demás\n";
    // The sign is checked first, because a negative index cast to unsigned would turn into a huge
    // number.
    if (o.indice < 0 || static_cast<std::uint64_t>(o.indice) >= lista.size()) {
        err << "criaton-sim: " << enConsola << " tiene " << lista.size() << " combates; no hay el "
            << o.indice << "\n";
        return kArchivoMalo;
    }
    // Filled in by mensajesDeRepeticion when the loop starts, and read only after the messages are
    // out.
    bool igual = false;
    for (const auto& m : mensajesDeRepeticion(lista[static_cast<std::size_t>(o.indice)], &igual))
        out << lineaDeRegistro(m) << '\n';
    // Flushing before the test brings out write errors still hidden in the buffer. A failed output
    // takes precedence over a replay that differs.
    if (!(out << std::flush)) return salidaFallida(err);
    if (!igual) {
        err << "criaton-sim: este combate ya no llega a su final guardado (de otra versión del "
               "juego o tocado a mano)\n";
        return kDistinta;
    }
    return 0;
}

} // namespace criaton::sim
