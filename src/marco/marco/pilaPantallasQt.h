#pragma once
// Pila de pantallas sobre la ventana principal. Cada avance apila una pantalla nueva encima
// de la actual; sólo algunas flechas de volver desapilan. Una pantalla cubierta queda oculta,
// y con ella se detienen sus animaciones: una sesión larga con muchas pantallas debajo no
// gasta CPU en ellas. Lo que queda bajo una pantalla de la que no se vuelve (un suelo: el
// menú, el combate, su final) no se puede volver a ver: la pila lo olvida, y una sesión de
// mil combates ocupa lo mismo que una de diez.

#include <QStackedWidget>
#include <QString>
#include <QWidget>

#include <vector>

namespace criaton {

class PilaPantallas;

class Pantalla : public QWidget {
    Q_OBJECT
  public:
    explicit Pantalla(QWidget* padre = nullptr) : QWidget(padre) {}

    // Pila en la que está la pantalla (nula antes de apilarla).
    PilaPantallas* pila() const { return pila_; }

    // Rehace la vista de una pantalla que se está viendo (otro idioma, datos nuevos): la suelta,
    // la construye otra vez y enseña los hijos nuevos, que en un widget visible nacen ocultos.
    void rehacer();

    // Una pieza de la pantalla por su nombre (`objectName`), o nula si no la hay (o la pantalla
    // está cubierta y soltó su vista). Desde fuera (pruebas, herramientas) se llega así a los
    // controles, sin conocer cómo guarda la pantalla sus widgets.
    template <class T = QWidget> T* pieza(const QString& nombre) const {
        return findChild<T*>(nombre);
    }
    template <class T = QWidget> T* pieza(const char* nombre) const {
        return pieza<T>(QString::fromLatin1(nombre));
    }
    // Las piezas numeradas `base-0`, `base-1`… en orden, hasta la primera que falte.
    template <class T = QWidget> std::vector<T*> piezas(const QString& base) const {
        std::vector<T*> v;
        while (T* p = pieza<T>(nombreNumerado(base, v.size())))
            v.push_back(p);
        return v;
    }
    // "base-i": el nombre de la pieza `i` de una serie (tarjetas, filas).
    static QString nombreNumerado(const QString& base, std::size_t i);
    // Pone a `o` (si lo hay) su nombre de pieza; a cada una de `serie`, `base-i`.
    static void nombrarPieza(QObject* o, const char* nombre);
    template <class T> static void nombrarSerie(const std::vector<T*>& serie, const char* base) {
        for (std::size_t i = 0; i < serie.size(); ++i)
            if (serie[i]) serie[i]->setObjectName(nombreNumerado(QLatin1String(base), i));
    }

  protected:
    friend class PilaPantallas;
    // Al apilarse, antes de su primer fotograma.
    virtual void alInsertar() {}
    // Justo después de su primer fotograma.
    virtual void trasPrimerFrame() {}
    // Si nunca se desapila (no tiene vuelta atrás): lo que quede debajo ya no se verá más.
    virtual bool esSuelo() const { return false; }
    // Al ir a quedar cubierta por otra pantalla (aún visible, con su foco), y al volver a ser la
    // de arriba.
    virtual void alCubrir() {}
    virtual void alDescubrir() {}

    // Una pantalla cubierta suelta sus widgets y conserva sólo su estado; si vuelve a quedar
    // arriba, los rehace con los valores de ese estado (y si ya no puede volver, la pila la
    // olvida entera). Por omisión no suelta nada.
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
    // Las pantallas apiladas y no desapiladas, también las olvidadas.
    int profundidad() const { return count() + olvidadas_; }
    // Las que siguen en memoria.
    int enMemoria() const { return count(); }

  signals:
    void cambioCima(criaton::Pantalla* nueva);

  private:
    // Borra lo que quedó bajo el penúltimo suelo. Bajo el último ya no se puede volver, pero
    // lo de justo debajo (el combate bajo su pantalla final) aún puede estar acabando lo suyo.
    void olvidarEnterradas();

    int olvidadas_ = 0;
};

} // namespace criaton
