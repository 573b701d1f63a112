#pragma once
// Pila de pantallas sobre la ventana principal. Cada avance apila una pantalla nueva encima
// de la actual; sólo algunas flechas de volver desapilan. Una pantalla cubierta queda oculta,
// y con ella se detienen sus animaciones: una sesión larga con muchas pantallas debajo no
// gasta CPU en ellas.

#include <QStackedWidget>
#include <QWidget>

namespace criaton {

class PilaPantallas;

class Pantalla : public QWidget {
    Q_OBJECT
  public:
    explicit Pantalla(QWidget* padre = nullptr) : QWidget(padre) {}

    // Pila en la que está la pantalla (nula antes de apilarla).
    PilaPantallas* pila() const { return pila_; }

  protected:
    friend class PilaPantallas;
    // Al apilarse, antes de su primer fotograma.
    virtual void alInsertar() {}
    // Justo después de su primer fotograma.
    virtual void trasPrimerFrame() {}
    // Al ir a quedar cubierta por otra pantalla (aún visible, con su foco), y al volver a ser la
    // de arriba.
    virtual void alCubrir() {}
    virtual void alDescubrir() {}

    // Una pantalla cubierta suelta sus widgets y conserva sólo su estado; si vuelve a quedar
    // arriba, los rehace con los valores de ese estado. Así cien partidas dejan en la pila
    // cien estados pequeños, no cien pantallas enteras. Por omisión no suelta nada.
    virtual void liberarVista() {}
    virtual void reconstruirVista() {}
    // Borra (al volver al bucle de eventos) todos los widgets hijos de la pantalla.
    void borrarHijos();
    // Borra los widgets y devuelve a su valor inicial, de una vez, el registro `piezas` donde la
    // pantalla los apunta (punteros nulos, listas vacías): ninguno queda colgando.
    template <class Piezas> void soltarVista(Piezas& piezas) {
        borrarHijos();
        piezas = Piezas{};
    }

  private:
    PilaPantallas* pila_ = nullptr;
    bool vistaLiberada_ = false;
};

class PilaPantallas : public QStackedWidget {
    Q_OBJECT
  public:
    explicit PilaPantallas(QWidget* padre = nullptr);

    // Apila `p` (la pila pasa a ser su dueña) y la muestra.
    void apilar(Pantalla* p);
    // Quita la pantalla de arriba (se destruye al volver al bucle de eventos, nunca dentro de
    // su propio manejador) y muestra la de debajo. Con una sola pantalla no hace nada.
    void desapilar();

    Pantalla* cima() const;
    int profundidad() const { return count(); }

  signals:
    void cambioCima(criaton::Pantalla* nueva);
};

} // namespace criaton
