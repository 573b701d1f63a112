#include "modelo/archivos.h"

#include "modelo/criaton.h"
#include "modelo/criatones.h"

#include <algorithm>
#include <exception>
#include <optional>

namespace criaton {

std::vector<std::int64_t> niveles;
std::string archivo;

namespace {

SistemaArchivos* sistemaActual = nullptr;

// El último contenido del archivo que el juego leyó entero o escribió: el único que se
// sobrescribe sin copia.
std::optional<std::string> conocido;

// Deja a salvo el contenido actual del archivo si el juego no lo conoce: lo copia a la primera
// copia libre (salvo que alguna ya tenga esos bytes) o, si no se deja leer, lo aparta allí sin
// leerlo. Devuelve la ruta de lo apartado, o nada.
std::string conservarActual(SistemaArchivos& fs) {
    const auto actual = fs.leer(archivo);
    if (actual) {
        if (actual == conocido || actual->empty()) return {};
        for (std::size_t k = 1;; ++k) {
            const std::string copia = rutaCopia(k);
            if (fs.existe(copia)) {
                if (fs.leer(copia) == actual) return {};
                continue;
            }
            try {
                fs.reemplazar(copia, *actual);
            } catch (const ErrorGuardado& e) {
                throw ErrorGuardado(std::string("no se pudo copiar el archivo de antes a ") +
                                    copia + " (" + e.what() + ")");
            }
            return {};
        }
    }
    if (!fs.existe(archivo)) return {};
    std::size_t k = 1;
    while (fs.existe(rutaCopia(k)))
        ++k;
    if (!fs.apartar(archivo, rutaCopia(k)))
        throw ErrorGuardado(archivo + " no se puede leer ni apartar");
    return rutaCopia(k);
}

// `sobreEscribir`, que además devuelve dónde quedó un archivo ilegible apartado.
std::string escribirNiveles() {
    auto& fs = sistemaArchivos();
    if (archivo.empty()) throw ErrorGuardado("no hay carpeta donde guardar los niveles");
    const std::string texto = textoNiveles(niveles);
    const std::string apartado = conservarActual(fs);
    try {
        fs.reemplazar(archivo, texto);
    } catch (const ErrorGuardado& e) {
        if (apartado.empty()) throw;
        throw ErrorGuardado(std::string(e.what()) + "; el archivo que no se podía leer quedó en " +
                            apartado);
    }
    conocido = texto;
    return apartado;
}

// Guarda `niveles` y dice en una sola línea lo que haya que decir.
void guardarYAvisar(std::string_view fallo) {
    std::string linea;
    try {
        const std::string apartado = escribirNiveles();
        if (!apartado.empty())
            linea = "No se podía leer " + archivo + ": quedó en " + apartado +
                    " y se guardaron niveles nuevos";
    } catch (const std::exception& e) {
        linea = std::string(fallo) + e.what();
    }
    if (!linea.empty()) sistemaArchivos().consola(linea);
}

} // namespace

void fijarSistemaArchivos(SistemaArchivos* sistema) {
    sistemaActual = sistema;
}

SistemaArchivos& sistemaArchivos() {
    if (!sistemaActual) throw std::logic_error("No hay sistema de archivos");
    return *sistemaActual;
}

Tarea<void> crearArchivo() {
    auto& fs = sistemaArchivos();
    conocido.reset();
    const std::string directorio = fs.directorioCache();
    archivo = directorio + "/niveles.txt";
    fs.consola("UBICACIÓN DEL ARCHIVO: " + archivo);
    fs.limpiarTemporales(archivo);
    if (!fs.crearExclusivo(archivo)) co_return;
    for (std::size_t i = 0; i < kRanuras; ++i)
        if (!fs.anexar(archivo, "1 \n")) co_return;
}

Tarea<void> leerArchivo() {
    auto& fs = sistemaArchivos();
    const auto contenido = archivo.empty() ? std::nullopt : fs.leer(archivo);
    if (!contenido) co_return;
    bool completa = false;
    if (!interpretarNiveles(*contenido, niveles, &completa)) co_return;
    if (completa)
        conocido = contenido;
    else
        conocido.reset();
}

void sobreEscribir() {
    escribirNiveles();
}

Tarea<void> guardarVictoria(Criaton& jugador) {
    jugador.nivel = subirNivel(jugador.nivel); // en el máximo de int64 se queda
    const int ranura = indiceDeTipo(jugador.tipo);
    if (ranura < 0) co_return;
    if (niveles.empty()) co_await leerArchivo();
    completarNiveles();
    niveles[static_cast<std::size_t>(ranura)] = jugador.nivel;
    guardarYAvisar("No se pudo guardar el nivel: ");
}

void reiniciarNiveles() {
    if (niveles.empty()) leerArchivo().ejecutarSincrona();
    completarNiveles();
    std::fill_n(niveles.begin(), kRanuras, 1);
    guardarYAvisar("No se pudieron guardar los niveles: ");
}

std::string rutaCopia(std::size_t k) {
    return k <= 1 ? archivo + ".bak" : archivo + "." + std::to_string(k) + ".bak";
}

std::int64_t nivelDeRanura(std::size_t ranura) {
    return ranura < niveles.size() ? niveles[ranura] : 1;
}

void completarNiveles() {
    if (niveles.size() < kRanuras) niveles.resize(kRanuras, 1);
}

} // namespace criaton
