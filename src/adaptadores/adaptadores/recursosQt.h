#pragma once
// Localización de los recursos del juego ("assets/Gifs/…", "assets/Musica/…") desde
// cualquier carpeta de arranque: junto al ejecutable al compilar, o en share/criaton
// tras instalar.

#include <QString>

#include <string_view>

namespace criaton {

// Ruta absoluta de un recurso dado como "assets/…". Si no existe en ningún sitio, devuelve la
// primera candidata (la carga fallará y se verá el recuadro gris).
QString rutaRecurso(std::string_view relativa);

// Carpeta "assets" en uso, o vacía si no se encuentra.
QString carpetaRecursos();

// Para pruebas: fija la carpeta "assets" (vacía vuelve a la búsqueda normal).
void fijarCarpetaRecursos(const QString& carpeta);

} // namespace criaton
