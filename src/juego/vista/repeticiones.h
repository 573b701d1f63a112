#pragma once
// Repeticiones: los combates guardados, del más nuevo al más viejo, cada uno en una tarjeta con
// las dos criaturas (imagen, nombre y nivel), el final, los turnos y la fecha. Pulsar una la
// juega otra vez en la pantalla de combate; el marcador de la derecha la conserva para
// siempre. Una que ya no llega al mismo final (de otra versión del juego, tocada a mano) se ve
// como tal y no se abre.

#include "marco/pantallaConEstado.h"

#include <QCoreApplication>
#include <QString>

#include <cstddef>
#include <optional>

class QLabel;

namespace criaton {

class ArchivoRepeticiones;
class BarraTitulo;
class ListaVirtual;
class VentanaRepeticiones;
class ArchivoRepeticiones;
struct CombateGuardado;

// Widgets de la pantalla (nulos mientras está cubierta). Las filas de la lista las construye
// ésta sólo mientras se ven: su tarjeta y su marcador se llaman `tarjeta-i` y `marcador-i`, con
// `i` su número en la lista.
struct PiezasRepeticiones {
    BarraTitulo* barra = nullptr;
    ListaVirtual* desplazamiento = nullptr;
    QLabel* vacia = nullptr; // sin combates guardados

    // Da a cada pieza su nombre (el del campo), por el que se la busca desde fuera
    // (`Pantalla::pieza`).
    void nombrar() const;
};

// Sus widgets sólo los ve la pantalla; desde fuera se llega a ellos por su nombre.
class VentanaRepeticionesDinamica : protected PiezasRepeticiones {
    template <class, class> friend class PantallaConEstado;
    friend class VentanaRepeticiones;

  public:
    Q_DECLARE_TR_FUNCTIONS(VentanaRepeticionesDinamica)

  public:
    explicit VentanaRepeticionesDinamica(VentanaRepeticiones& pantalla);
    void construir();
    // Lo que dice la tarjeta de un combate, en palabras (para el lector de pantalla).
    static QString descripcion(const CombateGuardado& c, bool valida);
    // Acciones.
    void ver(std::size_t i);
    // Guarda o deja de guardar el combate `i`. Uno que deja de estar guardado sigue en la lista
    // (y se puede volver a guardar) hasta que se cierra la pantalla: un clic nunca quita una
    // fila ni deja otra bajo el puntero.
    void alternarGuardada(std::size_t i);
    void volver();
    // Flechas arriba y abajo: a la tarjeta anterior o siguiente; derecha e izquierda: de la
    // tarjeta a su marcador y vuelta.
    bool moverFoco(int tecla);
    // El tabulador por la lista, en orden y en círculo: "volver" y, de cada combate, su
    // tarjeta (si se abre) y su marcador, aunque esa fila aún no esté construida. Sin valor si
    // el foco no está en la pantalla, en la lista ni en "volver".
    std::optional<bool> tabular(bool adelante);
    // La fila con el foco (−1 ninguna), si es en su marcador, y lo desplazada que está la
    // lista: al volver de una repetición la vista se rehace y todo queda como estaba.
    struct Sitio {
        std::ptrdiff_t fila = -1;
        bool marcador = false;
        int desplazado = 0;
    };
    Sitio sitioConFoco() const;
    void volverA(const Sitio& sitio);

  private:
    // El almacén de las repeticiones que enseña la lista.
    ArchivoRepeticiones& repeticiones() const;
    QWidget* construirFila(std::size_t i);
    // En la fila `i` (que se construye si hace falta), la tarjeta si se abre o si no
    // `enMarcador`; si no, el marcador.
    QWidget* paradaDe(std::size_t i, bool enMarcador);
    void enfocar(QWidget* w, Qt::FocusReason razon, int margen);

    VentanaRepeticiones& pantalla_;
};

class VentanaRepeticiones
    : public PantallaDeTarjetas<VentanaRepeticionesDinamica, PiezasRepeticiones> {
    Q_OBJECT
  public:
    // Enseña, marca y repite las de `archivo`, que vive más que la pantalla.
    explicit VentanaRepeticiones(ArchivoRepeticiones& archivo, QWidget* padre = nullptr);

    ArchivoRepeticiones& archivo;

  protected:
    void alCubrir() override;
    void alDescubrir() override;
    bool focusNextPrevChild(bool adelante) override;

  private:
    VentanaRepeticionesDinamica::Sitio sitioPrevio_;
};

} // namespace criaton
