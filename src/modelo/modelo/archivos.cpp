/*
 * Connects the process-wide `niveles` list to its file on disk. `crearArchivo` has to run first
 * because it gives the store its path; later operations change the list in memory, turn it into
 * text and hand it to `almacen_`, which handles copies and errors. Since the list is global, all
 * ArchivoNiveles objects share it.
 */
#include "modelo/archivos.h"

#include "modelo/archivoGuardado.h"
#include "modelo/criaton.h"
#include "modelo/criatones.h"

#include <algorithm>

namespace criaton {

std::vector<std::int64_t> niveles;
std::string archivo;

namespace {

FormatoGuardado formatoNiveles() {
    FormatoGuardado f;
    f.inicial.assign(kRanuras, "1 \n");
    // Parses into a throwaway list, so checking a file's content never alters `niveles`.
    f.entero = [](std::string_view contenido) {
        std::vector<std::int64_t> valores;
        bool completa = false;
        return interpretarNiveles(contenido, valores, &completa) && completa;
    };
    f.loGuardado = "los niveles";
    f.loNuevo = "niveles nuevos";
    return f;
}

} // namespace

ArchivoNiveles::ArchivoNiveles(SistemaArchivos& fs, Consola& consola)
    : fs_(fs), consola_(consola), almacen_(formatoNiveles()) {}

Tarea<void> ArchivoNiveles::crearArchivo() {
    const std::string directorio = fs_.directorioCache();
    archivo = directorio + "/niveles.txt";
    almacen_.fijarRuta(archivo); // un arranque nuevo no conoce nada todavía
    consola_.escribir("UBICACIÓN DEL ARCHIVO: " + rutaEnConsola(archivo));
    almacen_.preparar(fs_, consola_);
    co_return;
}

Tarea<void> ArchivoNiveles::leerArchivo() {
    const auto contenido = almacen_.leer(fs_);
    if (contenido) interpretarNiveles(*contenido, niveles);
    co_return;
}

void ArchivoNiveles::sobreEscribir() {
    almacen_.guardar(fs_, textoNiveles(niveles));
}

// `jugador` is held by reference across the suspension, so it must outlive the task. The level
// rises before the slot lookup, so a type without a slot still gains it, though nothing is saved.
Tarea<void> ArchivoNiveles::guardarVictoria(Criaton& jugador) {
    jugador.nivel = subirNivel(jugador.nivel); // en el máximo de int64 se queda
    const int ranura = indiceDeTipo(jugador.tipo);
    if (ranura < 0) co_return;
    // Without this read, the other slots would be filled with 1 and saved over their stored
    // levels.
    if (niveles.empty()) co_await leerArchivo();
    completarNiveles();
    niveles[static_cast<std::size_t>(ranura)] = jugador.nivel;
    almacen_.guardarYAvisar(fs_, consola_, textoNiveles(niveles), "No se pudo guardar el nivel: ");
}

void ArchivoNiveles::reiniciarNiveles() {
    if (niveles.empty()) leerArchivo().ejecutarSincrona();
    completarNiveles();
    // `fill_n` needs the eighteen slots to exist, which the previous call ensures; entries beyond
    // them keep their values.
    std::fill_n(niveles.begin(), kRanuras, 1);
    almacen_.guardarYAvisar(fs_, consola_, textoNiveles(niveles),
                            "No se pudieron guardar los niveles: ");
}

std::string ArchivoNiveles::rutaCopia(std::size_t k) const {
    return almacen_.rutaCopia(k);
}

std::int64_t nivelDeRanura(std::size_t ranura) {
    return ranura < niveles.size() ? niveles[ranura] : 1;
}

void completarNiveles() {
    // Only grows the list; a longer one is left whole.
    if (niveles.size() < kRanuras) niveles.resize(kRanuras, 1);
}

} // namespace criaton
