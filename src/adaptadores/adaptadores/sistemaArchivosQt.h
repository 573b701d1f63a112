#pragma once
// Sistema de archivos real, sobre QtCore: QStandardPaths para la caché; en Unix, sustituir un
// archivo escribe un temporal con la marca del juego, lo vuelca al disco y lo renombra encima
// (en Windows, QSaveFile).

#include "plataforma/sistemaArchivos.h"

#include <cstddef>

namespace criaton {

// Las dos llamadas al sistema con que se escribe y se vuelca al disco un archivo abierto al
// guardar (en Unix). Las pruebas las sustituyen para provocar EIO o escrituras cortas.
class LlamadasEscritura {
  public:
    virtual ~LlamadasEscritura() = default;
    // Como write(2): los bytes escritos, quizá menos de `n`, o −1 con errno.
    virtual long escribir(int descriptor, const char* datos, std::size_t n);
    // Como fsync(2): 0, o −1 con errno.
    virtual int sincronizar(int descriptor);
};

class SistemaArchivosQt final : public SistemaArchivos {
  public:
    // Sin `llamadas`, las del sistema.
    explicit SistemaArchivosQt(LlamadasEscritura* llamadas = nullptr);

    std::string directorioCache() override;
    void limpiarTemporales(const std::string& ruta) override;
    bool crearExclusivo(const std::string& ruta) override;
    bool anexar(const std::string& ruta, std::string_view bytes) override;
    std::optional<std::string> leer(const std::string& ruta) override;
    bool existe(const std::string& ruta) override;
    std::optional<std::uint64_t> tamanoArchivo(const std::string& ruta) override;
    void reemplazar(const std::string& ruta, std::string_view contenido) override;
    bool apartar(const std::string& origen, const std::string& destino) override;

  private:
    LlamadasEscritura* llamadas_;
};

} // namespace criaton
