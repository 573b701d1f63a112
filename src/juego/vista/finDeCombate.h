#pragma once
// Fin de combate: el resultado, la criatura del jugador y dos caminos ("Volver a Jugar" y
// "Menú Principal"). Sólo enseña: el combate ya se cerró (`Guardados::cerrarCombate`, que
// sube y guarda el nivel de una victoria) antes de ponerla, así que cerrar la ventana aquí (o
// un SIGTERM) no pierde nada.

#include "controllador/repeticionesGuardadas.h"
#include "marco/imagenesQt.h"
#include "marco/pantallaConEstado.h"
#include "modelo/criaton.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QLabel;

namespace criaton {

class BarraTitulo;
class Tarjeta;
class TextoContorno;
class VentanaFinDeCombate;

// Widgets de la pantalla final (nulos mientras está cubierta).
struct PiezasFinDeCombate {
    BarraTitulo* barra = nullptr;
    Tarjeta* botonVolverAJugar = nullptr;
    Tarjeta* botonMenu = nullptr;
    Tarjeta* tarjeta = nullptr;
    QLabel* resultado = nullptr;
    TextoContorno* lema = nullptr;
    Tarjeta* botonRepetir = nullptr; // abajo a la derecha: ver el combate otra vez (R)

    // Da a cada pieza su nombre (el del campo; las series, `base-i`), por el que se la busca
    // desde fuera (`Pantalla::pieza`).
    void nombrar() const;
};

// Sus widgets sólo los ve la pantalla; desde fuera se llega a ellos por su nombre.
class VentanaFinDeCombateDinamica : protected PiezasFinDeCombate {
    template <class, class> friend class PantallaConEstado;

  public:
    Q_DECLARE_TR_FUNCTIONS(VentanaFinDeCombateDinamica)

  public:
    explicit VentanaFinDeCombateDinamica(VentanaFinDeCombate& pantalla);

    void construir();

    Tarjeta* tarjetaCriaton(std::string_view imagen, const QString& nombre, std::int64_t nivel,
                            const QString& tipo);
    Tarjeta* botonContinuar(const QString& texto, std::function<void()> accion);
    ImagenAnimada* imagenExcepcion(std::string_view ruta, Ajuste ajuste);

    static int obtenerIndicePorTipo(std::string_view tipo);

    void volverAJugar();
    void menuPrincipal();
    void verOtraVez();

  private:
    friend class VentanaFinDeCombate;
    VentanaFinDeCombate& pantalla_;
    std::optional<std::int64_t> nivelMostrado_;
};

class VentanaFinDeCombate
    : public PantallaConEstado<VentanaFinDeCombateDinamica, PiezasFinDeCombate> {
    Q_OBJECT
  public:
    // `ultimo`: el combate que se puede ver otra vez (R); `nivelAntes`: el nivel que enseña la
    // tarjeta (por omisión, el que tiene `jugador`), el de antes de subir por la victoria.
    VentanaFinDeCombate(std::shared_ptr<Criaton> jugador, bool musicaActiva, bool victoria,
                        std::optional<CombateGuardado> ultimo = std::nullopt,
                        std::optional<std::int64_t> nivelAntes = std::nullopt,
                        QWidget* padre = nullptr);

    const std::shared_ptr<Criaton> jugador;
    const bool musicaActiva;
    const bool victoria;
    const std::optional<CombateGuardado> ultimo;

  protected:
    void alInsertar() override;
    bool esSuelo() const override { return true; }
    void keyPressEvent(QKeyEvent* e) override;
};

} // namespace criaton
