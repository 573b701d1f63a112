#pragma once
// Sistema de archivos real, sobre QtCore: QStandardPaths para la caché, QSaveFile para
// sustituir el archivo de forma atómica.

#include "plataforma/sistemaArchivos.h"

namespace criaton {

class SistemaArchivosQt final : public SistemaArchivos {
public:
    std::string directorioCache() override;
    void limpiarTemporales(const std::string& ruta) override;
    bool crearExclusivo(const std::string& ruta) override;
    bool anexar(const std::string& ruta, std::string_view bytes) override;
    std::optional<std::string> leer(const std::string& ruta) override;
    bool existe(const std::string& ruta) override;
    void reemplazar(const std::string& ruta, std::string_view contenido) override;
    bool copiar(const std::string& origen, const std::string& destino) override;
    void consola(std::string_view linea) override;
};

} // namespace criaton
