#pragma once
// El rival que el jugador elige en la selección (al azar, listo o experto) para los combates
// que empieza desde ahí. La elección se guarda en `ajustes.ini` y se avisa (`cambiado`) a quien
// la enseña. Su nombre en pantalla, en el idioma del juego.

#include "modelo/rival.h"

#include <QObject>
#include <QString>

namespace criaton {

class AjustesQt;

class RivalElegido : public QObject {
    Q_OBJECT
  public:
    static RivalElegido& instancia();

    // Su clave en `ajustes.ini` (0 al azar, 1 listo, 2 experto).
    static constexpr const char* kClave = "combate/rival";
    // Ajustes donde se guarda cada elección (el juego los pone; las pruebas, o nada).
    void fijarAjustes(const AjustesQt* ajustes) { ajustes_ = ajustes; }

    Rival actual() const { return actual_; }
    // Lo fija sin guardarlo (el guardado al arrancar, las pruebas).
    void fijar(Rival rival);
    // Elegido por el jugador: lo fija, lo guarda y avisa.
    void elegir(Rival rival);
    // El siguiente en el orden del control: al azar, listo, experto, y vuelta.
    void siguiente();

    // "Al azar", "Listo", "Experto" (Random, Smart, Expert).
    static QString nombre(Rival rival);

  signals:
    void cambiado(Rival rival);

  private:
    RivalElegido() = default;

    Rival actual_ = Rival::azar;
    const AjustesQt* ajustes_ = nullptr;
};

} // namespace criaton
