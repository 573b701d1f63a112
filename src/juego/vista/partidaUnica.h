#pragma once
// Una sola partida por carpeta de guardado: dos copias del juego sobre los mismos niveles se
// pisarían las victorias (la segunda en guardar borraría la de la primera). La primera toma un
// cerrojo, `criaton.lock` junto a `niveles.txt` (QLockFile, con el PID y la máquina dentro), y
// lo suelta al salir; el de una partida muerta sin soltarlo (SIGKILL, un corte) se reconoce
// porque su proceso ya no existe, y se toma igual: nunca impide arrancar.

#include <QString>

#include <memory>

class QLockFile;

namespace criaton {

class PartidaUnica {
  public:
    PartidaUnica();
    ~PartidaUnica();
    PartidaUnica(const PartidaUnica&) = delete;
    PartidaUnica& operator=(const PartidaUnica&) = delete;

    // Toma el cerrojo de la carpeta de guardado; false si lo tiene otra partida viva. Sin
    // carpeta, o si el cerrojo no se puede ni crear (una caché de sólo lectura o llena), se
    // juega sin él, como siempre: los guardados ya dirán lo suyo.
    bool tomar();
    const QString& carpeta() const { return carpeta_; }

  private:
    QString carpeta_;
    std::unique_ptr<QLockFile> cerrojo_;
};

// Otra partida ya está abierta: lo dice en una línea de la consola y en un diálogo pequeño que
// se cierra solo a los diez segundos (o con Aceptar, Intro o Escape), sin abrir el juego ni
// tocar nada. Sin pantalla de verdad (offscreen, minimal) sólo queda la línea. Devuelve el
// estado de salida: 0.
int avisarPartidaAbierta(const QString& carpeta);

} // namespace criaton
