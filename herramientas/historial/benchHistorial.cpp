// Medida de las pantallas de repeticiones y estadísticas con el historial lleno:
//   criaton-bench-historial [COMBATES] [GUARDADAS]
// Juega COMBATES combates sin pantalla (50 por omisión) y los anota como al acabar, en la
// caché de XDG_CACHE_HOME; después, como en un arranque nuevo, los lee del disco y mide cuánto
// tarda cada pantalla en abrirse y pintar su primer fotograma (la primera vez, con la
// comprobación de las repeticiones a la vista; la segunda, ya hecha), y el tamaño de los dos
// archivos. Con GUARDADAS (más de 0), escribe después un archivo con tantos combates guardados
// (copias de los jugados, con otra fecha) y, como en un arranque nuevo, mide la lista con
// ellos: su primer fotograma (leyendo el archivo) y la memoria que añade, y bajar con la barra
// hasta el último. Lo llama scripts/bench-historial.

#include "adaptadores/fuentesQt.h"
#include "adaptadores/sistemaArchivosQt.h"
#include "controllador/combateAutomatico.h"
#include "controllador/guardados.h"
#include "controllador/preparacion.h"
#include "controllador/repeticionesGuardadas.h"
#include "marco/medicionQt.h"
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
#include <QFile>
#include <QFileInfo>
#include <QScrollArea>
#include <QScrollBar>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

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

double mb(long kb) {
    return static_cast<double>(kb) / 1024.0;
}

// La lista con `n` combates guardados, como en un arranque nuevo: el archivo se lee al abrirla.
void medirGuardadas(criaton::PilaPantallas& pila, criaton::SistemaArchivos& fs, std::size_t n) {
    using namespace criaton;
    {
        const auto& jugados = flujo::guardados(&pila).repeticiones().lista();
        std::vector<CombateGuardado> lista;
        lista.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            CombateGuardado c = jugados[i % jugados.size()];
            c.fecha -= static_cast<std::int64_t>(i) * 60;
            c.guardada = true;
            lista.push_back(std::move(c));
        }
        QFile f(QString::fromStdString(rutaJunto(archivo, "repeticiones.txt")));
        if (!f.open(QIODevice::WriteOnly) ||
            f.write(QByteArray::fromStdString(textoRepeticiones(lista))) < 0) {
            std::printf("no se pudo escribir el archivo de %zu guardadas\n", n);
            return;
        }
    }
    // Como un arranque nuevo: otros guardados, que leen el archivo del disco al pedirlo.
    Guardados nuevos(fs, consola());
    nuevos.archivoNiveles().crearArchivo().ejecutarSincrona();
    flujo::fijarGuardados(pila, nuevos);
    QCoreApplication::processEvents();
    const long antes = memoriaResidenteKb();

    QElapsedTimer t;
    t.start();
    flujo::abrirRepeticiones(&pila);
    pila.grab();
    const double msAbrir = static_cast<double>(t.nsecsElapsed()) / 1e6;
    const long abierta = memoriaResidenteKb();
    QCoreApplication::processEvents();

    // Hasta la última con la barra, una pantalla cada vez.
    auto* area = pila.cima()->pieza<QScrollArea>("desplazamiento");
    t.restart();
    if (area) {
        QScrollBar* barra = area->verticalScrollBar();
        // Entre una y otra, lo que haría el bucle de eventos: las filas de alrededor y el
        // borrado de las que quedaron lejos.
        while (barra->value() < barra->maximum()) {
            barra->setValue(barra->value() + barra->pageStep());
            pila.grab();
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    const double msBajar = static_cast<double>(t.nsecsElapsed()) / 1e6;
    QCoreApplication::processEvents();
    const long abajo = memoriaResidenteKb();
    criaton::flujo::volver(&pila);
    QCoreApplication::processEvents();

    std::printf("lista con %zu guardadas: primer fotograma en %.1f ms (con leer el archivo), "
                "+%.1f MB\n",
                nuevos.repeticiones().lista().size(), msAbrir, mb(abierta - antes));
    std::printf("lista con %zu guardadas: de la primera a la última con la barra, pantalla a "
                "pantalla: %.1f s, +%.1f MB desde antes de abrirla\n",
                n, msBajar / 1000.0, mb(abajo - antes));
    std::printf("repeticiones.txt con %zu guardadas: %lld bytes\n", n,
                static_cast<long long>(
                    QFileInfo(QString::fromStdString(rutaJunto(archivo, "repeticiones.txt")))
                        .size()));
}

} // namespace

int main(int argc, char** argv) {
    using namespace criaton;
    const int combates = argc > 1 ? std::atoi(argv[1]) : 50;
    const int guardadas = argc > 2 ? std::atoi(argv[2]) : 0;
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
    if (guardadas > 0 && enLista > 0)
        medirGuardadas(pila, fs, static_cast<std::size_t>(guardadas));
    return 0;
}
