#pragma once
// Lo común a las pantallas que guardan su estado aparte (`…Dinamica`, con sus widgets apuntados
// en un registro `Piezas…` del que hereda): el estado vive lo que la pantalla; cubierta, suelta
// los widgets y los rehace (`construir()`) al volver arriba. La pantalla no es una parada del
// tabulador. Al cambiar de pantalla Qt deja el foco en el primer botón, sin que se vea: tras
// el primer fotograma lo toma la pantalla, sin anillo en ningún botón, y el teclado ya
// funciona antes de tocar nada (la primera flecha o el primer Tab entran por la lista).

#include "marco/pilaPantallasQt.h"

#include <QKeyEvent>

#include <memory>

namespace criaton {

template <class Estado, class Piezas> class PantallaConEstado : public Pantalla {
  public:
    Estado& estado() { return *estado_; }

  protected:
    explicit PantallaConEstado(QWidget* padre) : Pantalla(padre) { setFocusPolicy(Qt::ClickFocus); }

    void liberarVista() override { soltarVista<Piezas>(*estado_); }
    void reconstruirVista() override { estado_->construir(); }
    void trasPrimerFrame() override {
        if (pila() && pila()->cima() == this) setFocus(Qt::OtherFocusReason);
    }

    // Lo hace la pantalla en su constructor: el estado la conoce a ella, no a esta base.
    std::unique_ptr<Estado> estado_;
};

// Una pantalla de tarjetas: las flechas las recorren (`moverFoco`) y Escape sale (`volver`).
template <class Estado, class Piezas>
class PantallaDeTarjetas : public PantallaConEstado<Estado, Piezas> {
  protected:
    using PantallaConEstado<Estado, Piezas>::PantallaConEstado;

    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape) {
            e->accept();
            this->estado_->volver();
            return;
        }
        if (this->estado_->moverFoco(e->key())) {
            e->accept();
            return;
        }
        Pantalla::keyPressEvent(e);
    }
};

} // namespace criaton
