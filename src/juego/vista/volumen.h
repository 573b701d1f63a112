#pragma once
// Los dos volúmenes del juego, de diez pasos cada uno: el de la música (teclas − y +) y el de
// los efectos de sonido (teclas «,» y «.»), en cualquier pantalla y con su control en el menú.
// Cada cambio va a lo que suena, se guarda en los ajustes (si el juego los tiene) bajo su
// clave y se avisa (`cambiado`) a quien lo enseña. El de los efectos, además, se oye: el
// sonido de marcar, al volumen nuevo.

#include <QObject>

namespace criaton {

class AjustesQt;

// Qué volumen enseña y cambia un control o un indicador.
enum class CanalVolumen { musica, efectos };

class Volumen : public QObject {
    Q_OBJECT
  public:
    static Volumen& musica();
    static Volumen& efectos();
    static Volumen& de(CanalVolumen canal);

    // Su clave en `ajustes.ini`: "musica/volumen", "efectos/volumen".
    const char* clave() const { return clave_; }
    // Ajustes donde se guarda cada cambio (el juego los pone; las pruebas, o nada).
    void fijarAjustes(const AjustesQt* ajustes) { ajustes_ = ajustes; }

    int paso() const { return sonido_.paso(); }
    int pasos() const { return sonido_.pasos; }
    void subir() { fijar(paso() + 1); }
    void bajar() { fijar(paso() - 1); }
    // Lo lleva a lo que suena y, si cambió, lo guarda y avisa.
    void fijar(int paso);

  signals:
    void cambiado(int paso);

  private:
    // Lo que suena a este volumen: su paso, cómo fijarlo (devuelve el que queda, dentro de
    // 0 … pasos) y qué se oye al cambiarlo (nada, si nulo).
    struct Sonido {
        int pasos;
        int (*paso)();
        int (*fijar)(int);
        void (*alCambiar)();
    };
    Volumen(const char* clave, Sonido sonido) : clave_(clave), sonido_(sonido) {}

    const char* clave_;
    Sonido sonido_;
    const AjustesQt* ajustes_ = nullptr;
};

} // namespace criaton
