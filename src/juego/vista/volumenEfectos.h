#pragma once
// Volumen de los efectos de sonido para todo el juego, en diez pasos como el de la música y
// aparte de él: las teclas «,» (baja) y «.» (sube) en cualquier pantalla y su control en el
// menú. Cada cambio va a los efectos, se oye (el sonido de marcar, al volumen nuevo), se
// guarda en los ajustes y se avisa (`cambiado`) a quien lo enseña.

#include <QObject>

namespace criaton {

class AjustesQt;

class VolumenEfectos : public QObject {
    Q_OBJECT
  public:
    static constexpr const char* kClave = "efectos/volumen";

    static VolumenEfectos& instancia();
    void fijarAjustes(const AjustesQt* ajustes) { ajustes_ = ajustes; }

    int paso() const;
    int pasos() const;
    void subir() { fijar(paso() + 1); }
    void bajar() { fijar(paso() - 1); }
    void fijar(int paso);

  signals:
    void cambiado(int paso);

  private:
    VolumenEfectos() = default;
    const AjustesQt* ajustes_ = nullptr;
};

} // namespace criaton
