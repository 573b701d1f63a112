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
#include <vector>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace criaton {

class BarraTitulo;
class BotonIcono;
class Tarjeta;
class VentanaRepeticiones;
class ArchivoRepeticiones;
struct CombateGuardado;

// Widgets de la pantalla (nulos mientras está cubierta).
struct PiezasRepeticiones {
    BarraTitulo* barra = nullptr;
    QScrollArea* desplazamiento = nullptr;
    QLabel* vacia = nullptr;             // sin combates guardados
    QVBoxLayout* columna = nullptr;      // las filas, dentro del desplazamiento
    std::vector<Tarjeta*> tarjetas;      // las construidas, en el orden de la lista
    std::vector<BotonIcono*> marcadores; // junto a cada tarjeta

    // Da a cada pieza su nombre (el del campo; las filas, `tarjeta-i` y `marcador-i`, al llegar),
    // por el que se la busca desde fuera (`Pantalla::pieza`).
    void nombrar() const;
};

// Sus widgets sólo los ve la pantalla; desde fuera se llega a ellos por su nombre.
class VentanaRepeticionesDinamica : protected PiezasRepeticiones {
    template <class, class> friend class PantallaConEstado;

  public:
    Q_DECLARE_TR_FUNCTIONS(VentanaRepeticionesDinamica)

  public:
    explicit VentanaRepeticionesDinamica(VentanaRepeticiones& pantalla);
    void construir();
    // Lo que dice la tarjeta de un combate, en palabras (para el lector de pantalla).
    static QString descripcion(const CombateGuardado& c, bool valida);
    // Acciones.
    void ver(std::size_t i);
    void alternarGuardada(std::size_t i);
    void volver();
    // Flechas arriba y abajo: a la tarjeta anterior o siguiente; derecha e izquierda: de la
    // tarjeta a su marcador y vuelta.
    bool moverFoco(int tecla);
    // Construye las filas que faltan hasta tener `n` (o todas).
    void completarHasta(std::size_t n);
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
    void anadirFila(std::size_t i);
    // Las filas que faltan llegan por tandas desde el bucle de eventos.
    void seguirDespues();

    VentanaRepeticiones& pantalla_;
    unsigned generacion_ = 0; // cambia al rehacer la vista: las tandas pendientes se descartan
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

  private:
    VentanaRepeticionesDinamica::Sitio sitioPrevio_;
};

} // namespace criaton
