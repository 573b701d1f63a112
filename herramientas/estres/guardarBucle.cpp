// Guarda el archivo de niveles sin parar, para matarlo a mitad de un guardado:
//   criaton-guardar-bucle CARPETA        escribe niveles "k k k … k" con k = 1, 2, 3 …
//   criaton-guardar-bucle CARPETA --leer arranca como el juego (limpia temporales), lee e
//                                        imprime la línea NIVELES: …
//   criaton-guardar-bucle CARPETA --otro N
//                                        un archivo guardado que no es el de niveles
//                                        (estadisticas.txt, con el mismo almacén): lo prepara y
//                                        lo lee como el juego y guarda N veces "version 1\n
//                                        partidas k\n"; cada aviso, una línea en la consola
//   criaton-guardar-bucle CARPETA --estadisticas N | --repeticiones N
//                                        los archivos de estadísticas y de repeticiones del
//                                        juego: los abre como el juego y N veces anota un
//                                        combate y guarda (N = 0: sin parar, para matarlo)
//   criaton-guardar-bucle CARPETA --leer-estadisticas | --leer-repeticiones
//                                        los abre como el juego e imprime si se entendían
//                                        enteros y cuántos combates tienen
// Lo usan scripts/matar-guardado y scripts/fallos-guardado.

#include "controllador/repeticionesGuardadas.h"
#include "modelo/archivoGuardado.h"
#include "modelo/archivos.h"
#include "modelo/estadisticas.h"
#include "adaptadores/sistemaArchivosQt.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "uso: criaton-guardar-bucle CARPETA [--leer | --otro N]\n");
        return 2;
    }
    qputenv("XDG_CACHE_HOME", argv[1]);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("criaton"));
    criaton::SistemaArchivosQt fs;
    criaton::ArchivoNiveles niveles(fs, criaton::consola());
    if (argc > 3 && std::strcmp(argv[2], "--otro") == 0) {
        criaton::FormatoGuardado formato;
        formato.inicial = {"version 1\n", "partidas 0\n"};
        formato.entero = [](std::string_view c) { return c.substr(0, 10) == "version 1\n"; };
        formato.loGuardado = "las estadísticas";
        formato.loNuevo = "estadísticas nuevas";
        criaton::ArchivoGuardado otro(formato);
        otro.fijarRuta(fs.directorioCache() + "/estadisticas.txt");
        otro.preparar(fs, criaton::consola());
        otro.leer(fs);
        for (long k = 1; k <= std::atol(argv[3]); ++k)
            otro.guardarYAvisar(fs, criaton::consola(),
                                "version 1\npartidas " + std::to_string(k) + "\n",
                                "No se pudieron guardar las estadísticas: ");
        return 0;
    }
    const std::string modo = argc > 2 ? argv[2] : "";
    const std::string carpeta = fs.directorioCache();
    if (modo == "--estadisticas" || modo == "--leer-estadisticas") {
        criaton::ArchivoEstadisticas e(fs, criaton::consola());
        e.abrir(carpeta + "/estadisticas.txt");
        if (modo == "--leer-estadisticas") {
            const auto contenido = fs.leer(e.ruta());
            criaton::Estadisticas leidas;
            std::printf("ENTERO: %d COMBATES: %lld\n",
                        contenido && criaton::interpretarEstadisticas(*contenido, leidas),
                        static_cast<long long>(e.datos()[2].combates));
            return 0;
        }
        const long n = argc > 3 ? std::atol(argv[3]) : 0;
        for (long k = 1; n == 0 || k <= n; ++k) {
            e.anotar(2, 3, k % 3 != 0, k + 1);
            e.guardar();
        }
        return 0;
    }
    if (modo == "--repeticiones" || modo == "--leer-repeticiones") {
        criaton::ArchivoRepeticiones r(fs, criaton::consola());
        r.abrir(carpeta + "/repeticiones.txt");
        if (modo == "--leer-repeticiones") {
            const auto contenido = fs.leer(r.ruta());
            std::vector<criaton::CombateGuardado> lista;
            std::printf("ENTERO: %d COMBATES: %zu\n",
                        contenido && criaton::interpretarRepeticiones(*contenido, lista),
                        r.lista().size());
            return 0;
        }
        // Un combate con sus elecciones, como los del juego (de tamaño, no jugado).
        criaton::CombateGuardado c;
        c.registro.semilla = 20261216;
        c.registro.jugador = {2, 5, 178, 12.5};
        c.registro.enemigo = {17, 5, 180, 11.25};
        c.registro.mochila = {0, 3, 5};
        for (std::int64_t t = 0; t < 12; ++t)
            c.registro.elecciones.push_back(
                {criaton::ClaseEleccion::ataque, t % 4, t, false, 4500 + 9000 * t});
        c.turnos = 12;
        const long n = argc > 3 ? std::atol(argv[3]) : 0;
        for (long k = 1; n == 0 || k <= n; ++k) {
            c.fecha = 1'765'000'000 + k;
            c.victoria = k % 2 == 0;
            r.anadir(c);
            r.guardar();
        }
        return 0;
    }
    if (argc > 2 && std::strcmp(argv[2], "--leer") == 0) {
        niveles.crearArchivo().ejecutarSincrona();
        niveles.leerArchivo().ejecutarSincrona();
        std::printf("NIVELES:");
        for (auto v : criaton::niveles) std::printf(" %lld", static_cast<long long>(v));
        std::printf("\n");
        return 0;
    }
    // Como el juego: crea si falta y lee; sólo lo leído entero se sobrescribe sin copia.
    niveles.crearArchivo().ejecutarSincrona();
    niveles.leerArchivo().ejecutarSincrona();
    for (std::int64_t k = 1;; ++k) {
        criaton::niveles.assign(criaton::kRanuras, k);
        niveles.sobreEscribir();
    }
}
