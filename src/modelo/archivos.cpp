#include "modelo/archivos.h"

namespace criaton {

std::vector<std::int64_t> niveles;
std::string archivo;

namespace {

SistemaArchivos* sistemaActual = nullptr;

// Si la última lectura no fue limpia, la primera reescritura guarda antes una copia.
bool copiaPendiente = false;

} // namespace

void fijarSistemaArchivos(SistemaArchivos* sistema) { sistemaActual = sistema; }

SistemaArchivos& sistemaArchivos() {
    if (!sistemaActual) throw std::logic_error("No hay sistema de archivos");
    return *sistemaActual;
}

Tarea<void> crearArchivo() {
    auto& fs = sistemaArchivos();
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
    if (!contenido) {
        copiaPendiente = !archivo.empty() && fs.existe(archivo);
        co_return;
    }
    bool completa = false;
    const bool leido = interpretarNiveles(*contenido, niveles, &completa);
    copiaPendiente = !leido || !completa || niveles.size() < kRanuras;
    co_return;
}

void sobreEscribir() {
    std::string texto;
    for (std::size_t i = 0; i < niveles.size(); ++i) {
        if (i) texto += '\n';
        texto += std::to_string(niveles[i]);
    }
    auto& fs = sistemaArchivos();
    if (archivo.empty()) throw ErrorGuardado("no hay carpeta donde guardar los niveles");
    if (copiaPendiente && fs.existe(archivo)) {
        if (!fs.copiar(archivo, archivo + ".bak"))
            throw ErrorGuardado("no se pudo copiar el archivo dañado a niveles.txt.bak");
    }
    copiaPendiente = false;
    fs.reemplazar(archivo, texto);
}

std::int64_t nivelDeRanura(std::size_t ranura) {
    return ranura < niveles.size() ? niveles[ranura] : 1;
}

void completarNiveles() {
    if (niveles.size() < kRanuras) niveles.resize(kRanuras, 1);
}

} // namespace criaton
