// Medida de las pantallas de repeticiones y estadísticas con el historial lleno:
//   criaton-bench-historial [COMBATES]
// Juega COMBATES combates sin pantalla (50 por omisión) y los anota como al acabar, en la
// caché de XDG_CACHE_HOME; después, como en un arranque nuevo, los lee del disco y mide cuánto
// tarda cada pantalla en abrirse y pintar su primer fotograma (la primera vez, con la
// comprobación de las repeticiones a la vista; la segunda, ya hecha), y el tamaño de los dos
// archivos. Lo llama scripts/bench-historial.

#include "adaptadores/fuentesQt.h"
#include "adaptadores/sistemaArchivosQt.h"
#include "controllador/combateAutomatico.h"
#include "controllador/guardados.h"
#include "controllador/preparacion.h"
#include "controllador/repeticionesGuardadas.h"
#include "marco/pilaPantallasQt.h"
#include "modelo/archivos.h"
#include "modelo/estadisticas.h"
#include "plataforma/relojVirtual.h"
#include "vista/estadisticas.h"
#include "vista/flujo.h"
#include "vista/historialCombates.h"
#include "vista/repeticiones.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// Milisegundos de abrir la pantalla, pintarla entera y volver.
double medir(criaton::PilaPantallas& pila, const std::function<void()>& abrir) {
    QElapsedTimer t;
    t.start();
    abrir();
    pila.grab();
    const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    criaton::flujo::volver(&pila);
    QCoreApplication::processEvents();
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    using namespace criaton;
    const int combates = argc > 1 ? std::atoi(argv[1]) : 50;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("criaton"));
    registrarFuentes();
    SistemaArchivosQt fs;
    Guardados guardados(fs, consola());
    guardados.archivoNiveles().crearArchivo().ejecutarSincrona();
    guardados.archivoNiveles().leerArchivo().ejecutarSincrona();

    for (int k = 0; k < combates; ++k) {
        SorteosCombate sorteos(1000 + static_cast<std::uint64_t>(k));
        prepararPlantilla(sorteos);
        auto preparado = prepararCombate(sorteos, static_cast<std::size_t>(k) % 18);
        const auto jugador = preparado.jugador;
        RelojVirtual reloj;
        NarracionRegistrada narracion;
        AzarSembrado politica(static_cast<std::uint64_t>(k));
        const auto r = jugarCombate(std::move(preparado), narracion, reloj, politica);
        guardados.cerrarCombate({r.registro, r.victoria, r.turnos}, *jugador);
    }

    // Como un arranque nuevo: los dos archivos se vuelven a leer del disco.
    Guardados deNuevo(fs, consola());
    deNuevo.archivoNiveles().crearArchivo().ejecutarSincrona();
    QElapsedTimer lectura;
    lectura.start();
    const auto enLista = deNuevo.repeticiones().lista().size();
    deNuevo.estadisticas();
    const double msLectura = static_cast<double>(lectura.nsecsElapsed()) / 1e6;

    PilaPantallas pila;
    pila.resize(1280, 720);
    pila.show();
    flujo::fijarGuardados(pila, deNuevo);
    flujo::abrirMenu(&pila);
    QCoreApplication::processEvents();
    const double repeticiones1 = medir(pila, [&] { flujo::abrirRepeticiones(&pila); });
    const double repeticiones2 = medir(pila, [&] { flujo::abrirRepeticiones(&pila); });
    const double estadisticas1 = medir(pila, [&] { flujo::abrirEstadisticas(&pila); });
    const double estadisticas2 = medir(pila, [&] { flujo::abrirEstadisticas(&pila); });

    const auto tamano = [&](const char* nombre) {
        return QFileInfo(QString::fromStdString(rutaJunto(archivo, nombre))).size();
    };
    std::printf("combates en la lista: %zu\n", enLista);
    std::printf("leer los dos archivos al arrancar: %.1f ms\n", msLectura);
    std::printf("pantalla de repeticiones: %.1f ms la primera vez (comprueba los combates a la "
                "vista), %.1f ms después\n",
                repeticiones1, repeticiones2);
    std::printf("pantalla de estadísticas: %.1f ms la primera vez, %.1f ms después\n",
                estadisticas1, estadisticas2);
    std::printf("repeticiones.txt: %lld bytes\n", static_cast<long long>(tamano("repeticiones.txt")));
    std::printf("estadisticas.txt: %lld bytes\n", static_cast<long long>(tamano("estadisticas.txt")));
    return 0;
}
