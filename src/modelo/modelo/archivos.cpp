#include "modelo/archivos.h"

#include "modelo/archivoGuardado.h"
#include "modelo/criaton.h"
#include "modelo/criatones.h"

#include <algorithm>
#include <stdexcept>

namespace criaton {

std::vector<std::int64_t> niveles;
std::string archivo;

namespace {

SistemaArchivos* sistemaActual = nullptr;

FormatoGuardado formatoNiveles() {
    FormatoGuardado f;
    f.inicial.assign(kRanuras, "1 \n");
    f.entero = [](std::string_view contenido) {
        std::vector<std::int64_t> valores;
        bool completa = false;
        return interpretarNiveles(contenido, valores, &completa) && completa;
    };
    f.loGuardado = "los niveles";
    f.loNuevo = "niveles nuevos";
    return f;
}

// El almacén del archivo de niveles, siempre sobre la ruta de `archivo`.
ArchivoGuardado& almacen() {
    static ArchivoGuardado a(formatoNiveles());
    if (a.ruta() != archivo) a.fijarRuta(archivo);
    return a;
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
    const std::string directorio = fs.directorioCache();
    archivo = directorio + "/niveles.txt";
    auto& a = almacen();
    a.fijarRuta(archivo); // un arranque nuevo no conoce nada todavía
    consola().escribir("UBICACIÓN DEL ARCHIVO: " + rutaEnConsola(archivo));
    a.preparar(fs, consola());
    co_return;
}

Tarea<void> leerArchivo() {
    const auto contenido = almacen().leer(sistemaArchivos());
    if (contenido) interpretarNiveles(*contenido, niveles);
    co_return;
}

void sobreEscribir() {
    almacen().guardar(sistemaArchivos(), textoNiveles(niveles));
}

Tarea<void> guardarVictoria(Criaton& jugador) {
    jugador.nivel = subirNivel(jugador.nivel); // en el máximo de int64 se queda
    const int ranura = indiceDeTipo(jugador.tipo);
    if (ranura < 0) co_return;
    if (niveles.empty()) co_await leerArchivo();
    completarNiveles();
    niveles[static_cast<std::size_t>(ranura)] = jugador.nivel;
    almacen().guardarYAvisar(sistemaArchivos(), consola(), textoNiveles(niveles),
                             "No se pudo guardar el nivel: ");
}

void reiniciarNiveles() {
    if (niveles.empty()) leerArchivo().ejecutarSincrona();
    completarNiveles();
    std::fill_n(niveles.begin(), kRanuras, 1);
    almacen().guardarYAvisar(sistemaArchivos(), consola(), textoNiveles(niveles),
                             "No se pudieron guardar los niveles: ");
}

std::string rutaCopia(std::size_t k) {
    return almacen().rutaCopia(k);
}

std::int64_t nivelDeRanura(std::size_t ranura) {
    return ranura < niveles.size() ? niveles[ranura] : 1;
}

void completarNiveles() {
    if (niveles.size() < kRanuras) niveles.resize(kRanuras, 1);
}

} // namespace criaton
