// Guarda el archivo de niveles sin parar, para matarlo a mitad de un guardado:
//   criaton-guardar-bucle CARPETA        escribe niveles "k k k … k" con k = 1, 2, 3 …
//   criaton-guardar-bucle CARPETA --leer arranca como el juego (limpia temporales), lee e
//                                        imprime la línea NIVELES: …
//   criaton-guardar-bucle CARPETA --otro N
//                                        un archivo guardado que no es el de niveles
//                                        (estadisticas.txt, con el mismo almacén): lo prepara y
//                                        lo lee como el juego y guarda N veces "version 1\n
//                                        partidas k\n"; cada aviso, una línea en la consola
// Lo usan scripts/matar-guardado y scripts/fallos-guardado.

#include "modelo/archivoGuardado.h"
#include "modelo/archivos.h"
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
    criaton::fijarSistemaArchivos(&fs);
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
    if (argc > 2 && std::strcmp(argv[2], "--leer") == 0) {
        criaton::crearArchivo().ejecutarSincrona();
        criaton::leerArchivo().ejecutarSincrona();
        std::printf("NIVELES:");
        for (auto v : criaton::niveles) std::printf(" %lld", static_cast<long long>(v));
        std::printf("\n");
        return 0;
    }
    // Como el juego: crea si falta y lee; sólo lo leído entero se sobrescribe sin copia.
    criaton::crearArchivo().ejecutarSincrona();
    criaton::leerArchivo().ejecutarSincrona();
    for (std::int64_t k = 1;; ++k) {
        criaton::niveles.assign(criaton::kRanuras, k);
        criaton::sobreEscribir();
    }
}
