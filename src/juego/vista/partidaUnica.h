#pragma once
// Una sola partida por carpeta de guardado: dos copias del juego sobre los mismos niveles se
// pisarían las victorias (la segunda en guardar borraría la de la primera). La primera toma un
// cerrojo, `criaton.lock` junto a `niveles.txt` (adaptadores/cerrojoArchivo: un archivo
// bloqueado por el sistema, con el PID dentro), y lo suelta y lo borra al salir. El sistema lo
// suelta también cuando la partida muere (SIGKILL, un corte), así que lo que quede en el
// archivo (vacío, bytes al azar, el PID de otro usuario) nunca impide arrancar. Lo que el juego
// no puede usar como cerrojo (una carpeta, un enlace, un archivo sin permiso) se dice en una
// línea con qué borrar, y se juega sin él.

#include <QString>

#include <memory>

namespace criaton {

class CerrojoArchivo;

class PartidaUnica {
  public:
    PartidaUnica();
    ~PartidaUnica();
    PartidaUnica(const PartidaUnica&) = delete;
    PartidaUnica& operator=(const PartidaUnica&) = delete;

    // Toma el cerrojo de la carpeta de guardado; false si lo tiene otra partida viva. Sin
    // carpeta, o si el cerrojo no se puede ni crear (una caché de sólo lectura o llena), se
    // juega sin él, como siempre: los guardados ya dirán lo suyo. Si hay en su lugar algo que
    // no sirve, también, con una línea que dice qué es y qué borrar.
    bool tomar();
    const QString& carpeta() const { return carpeta_; }

  private:
    QString carpeta_;
    std::unique_ptr<CerrojoArchivo> cerrojo_;
};

// Otra partida ya está abierta: lo dice en una línea de la consola y en un diálogo pequeño que
// se cierra solo a los diez segundos (o con Aceptar, Intro o Escape), sin abrir el juego ni
// tocar nada. Sin pantalla de verdad (offscreen, minimal) sólo queda la línea. Devuelve el
// estado de salida: 0.
int avisarPartidaAbierta(const QString& carpeta);

} // namespace criaton
