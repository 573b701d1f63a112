#pragma once
// Volumen de la música para todo el juego: lo cambian las teclas − y + en cualquier pantalla
// y el control del menú principal. Cada cambio va a la música y se guarda en los ajustes (si
// el juego los tiene); quien lo enseña escucha `cambiado`.

#include <QObject>

namespace criaton {

class AjustesQt;

class Volumen : public QObject {
    Q_OBJECT
  public:
    static Volumen& instancia();

    // Ajustes donde se guarda cada cambio (el juego los pone; las pruebas, o nada).
    void fijarAjustes(const AjustesQt* ajustes) { ajustes_ = ajustes; }

    int paso() const;
    int pasos() const;
    void subir() { fijar(paso() + 1); }
    void bajar() { fijar(paso() - 1); }
    // Lo lleva a la música y, si cambió, lo guarda y avisa.
    void fijar(int paso);

  signals:
    void cambiado(int paso);

  private:
    Volumen() = default;
    const AjustesQt* ajustes_ = nullptr;
};

} // namespace criaton
