#pragma once
// Selección de criatura: dieciocho tarjetas, una por tipo, sobre el fondo animado. Se marca
// una, "Continuar" sortea el rival y empieza el combate contra el rival elegido en "Rival" (al
// azar, listo o experto; cada pulsación pasa al siguiente); "Ataques" abre la tabla de
// movimientos y la flecha vuelve a la pantalla de debajo.

#include "controllador/preparacion.h"
#include "marco/imagenesQt.h"
#include "marco/pantallaConEstado.h"
#include "modelo/criatones.h"

#include <QColor>
#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QScrollArea;

namespace criaton {

class BarraTitulo;
class BotonIcono;
class Tarjeta;
class VentanaSeleccionarCriaton;

// Widgets de la selección (nulos y vacíos mientras está cubierta).
struct PiezasSeleccion {
    BarraTitulo* barra = nullptr;
    BotonIcono* botonVolver = nullptr;
    Tarjeta* botonRival = nullptr;
    Tarjeta* botonAtaques = nullptr;
    Tarjeta* botonContinuar = nullptr;
    std::vector<Tarjeta*> tarjetas;
    std::vector<QLabel*> etiquetasNivel;
    QScrollArea* rejilla = nullptr;

    // Da a cada pieza su nombre (el del campo; las series, `base-i`), por el que se la busca
    // desde fuera (`Pantalla::pieza`).
    void nombrar() const;
};

// Sus widgets sólo los ve la pantalla; desde fuera se llega a ellos por su nombre.
class VentanaSeleccionarCriatonDinamica : protected PiezasSeleccion {
    friend class VentanaSeleccionarCriaton;
    template <class, class> friend class PantallaConEstado;

  public:
    Q_DECLARE_TR_FUNCTIONS(VentanaSeleccionarCriatonDinamica)

  public:
    explicit VentanaSeleccionarCriatonDinamica(VentanaSeleccionarCriaton& pantalla);
    ~VentanaSeleccionarCriatonDinamica();

    bool seleccionado = false;
    std::string nombreSeleccionado;
    std::int64_t indiceSeleccionado = -1;
    // Sorteos del combate que se empieza desde aquí: la plantilla al abrir, el resto al
    // pulsar "Continuar".
    std::unique_ptr<SorteosCombate> sorteos;

    // Construye la pantalla con la plantilla actual (una vez, al insertarla).
    void construir();
    // Refleja el estado: tarjeta marcada, niveles y el botón "Continuar".
    void redibujar();

    Tarjeta* targetaCriaton(const QString& nombre, std::string_view gifFrente,
                            const QColor& colorIcono, const QString& icono, std::int64_t nivel,
                            std::function<void()> accion);
    Tarjeta* botonArriba(std::function<void()> accion);
    Tarjeta* botonTabla(std::function<void()> accion);
    // "Rival" y el elegido, uno bajo otro; del ancho del nombre más largo.
    Tarjeta* botonElegirRival(std::function<void()> accion);
    ImagenAnimada* imagenExcepcion(std::string_view ruta, Ajuste ajuste);

    // Acciones.
    void alternar(std::size_t ranura);
    void continuar();
    void cambiarRival();
    void abrirTabla();
    void volver();

    // Tamaño del cuerpo de cada tarjeta de la rejilla.
    static QSize tamanoTarjeta();
    // "nivel: " y el nivel, recortado si no cabe en la tarjeta.
    static QString textoNivel(std::int64_t nivel);

    // Número estable de una pieza con foco (0–17 tarjetas, 100 volver, 101 ataques,
    // 102 continuar, 103 rival; −1 ninguna) y la pieza actual con ese número.
    int piezaConFoco(const QWidget* w) const;
    QWidget* pieza(int numero) const;
    // Flechas: en la rejilla, a la tarjeta vecina (desde la fila de arriba, a la barra); en la
    // barra, izquierda y derecha recorren sus botones y abajo baja a la rejilla; sin foco en
    // ninguna pieza, a la primera tarjeta. Devuelve si la tecla era una flecha.
    bool moverFoco(int tecla);

  private:
    void limpiarSeleccion();

    VentanaSeleccionarCriaton& pantalla_;
    QMetaObject::Connection focoCambiado_;
    QMetaObject::Connection rivalCambiado_;
};

class VentanaSeleccionarCriaton
    : public PantallaDeTarjetas<VentanaSeleccionarCriatonDinamica, PiezasSeleccion> {
    Q_OBJECT
  public:
    explicit VentanaSeleccionarCriaton(bool musicaActiva, QWidget* padre = nullptr);

    const bool musicaActiva;
    // En una partida de dos jugadores: "Continuar" da la ranura elegida (a su nivel guardado)
    // en vez de sortear un rival y abrir el combate.
    std::function<void(std::size_t ranura)> alElegir;

  protected:
    void alInsertar() override;
    void alCubrir() override;
    void alDescubrir() override;

  private:
    bool construida_ = false;
    // Pieza con el foco al quedar cubierta (ver `piezaConFoco`): los widgets se rehacen.
    int focoPrevio_ = -1;
};

} // namespace criaton
