// Guarda el archivo de niveles sin parar, para matarlo a mitad de un guardado:
//   criaton-guardar-bucle CARPETA        escribe niveles "k k k … k" con k = 1, 2, 3 …
//   criaton-guardar-bucle CARPETA --leer arranca como el juego (limpia temporales), lee e
//                                        imprime la línea NIVELES: …
// Lo usa scripts/matar-guardado.

#include "modelo/archivos.h"
#include "adaptadores/sistemaArchivosQt.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "uso: criaton-guardar-bucle CARPETA [--leer]\n");
        return 2;
    }
    qputenv("XDG_CACHE_HOME", argv[1]);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("criaton"));
    criaton::SistemaArchivosQt fs;
    criaton::fijarSistemaArchivos(&fs);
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
