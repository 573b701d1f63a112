#pragma once
// Menú principal: "Jugar", "Música", "Salir" y "Reiniciar niveles" sobre el fondo animado, con
// el idioma y los volúmenes de la música y de los efectos a los lados, y abajo a la izquierda
// las repeticiones, las estadísticas y las partidas de dos jugadores.

#include "marco/imagenesQt.h"
#include "marco/pantallaConEstado.h"

#include <QCoreApplication>
#include <QPointer>

#include <functional>
#include <vector>

class QLabel;

namespace criaton {

class Tarjeta;
class MenuEmergente;
class ControlIdioma;
class ControlVolumen;
class MenuPrincipal;

// Estado vivo del menú: el interruptor de la música y las piezas que se redibujan con él.
// Widgets del menú (nulos mientras está cubierto).
struct PiezasMenu {
    Tarjeta* botonJugar = nullptr;
    Tarjeta* botonMusica = nullptr;
    Tarjeta* botonSalir = nullptr;
    Tarjeta* botonReiniciar = nullptr;
    // Abajo a la izquierda, fuera de la columna: repeticiones y estadísticas.
    Tarjeta* botonRepeticiones = nullptr;
    Tarjeta* botonEstadisticas = nullptr;
    // Tras ellos, en la misma fila: partidas de dos jugadores por la red local.
    Tarjeta* botonDosJugadores = nullptr;
    QLabel* iconoMusica = nullptr;
    ControlVolumen* controlVolumen = nullptr;
    // El de los efectos, a la derecha de "Salir" (debajo del de la música).
    ControlVolumen* controlVolumenEfectos = nullptr;
    ControlIdioma* controlIdioma = nullptr;

    // Da a cada pieza su nombre (el del campo; las series, `base-i`), por el que se la busca
    // desde fuera (`Pantalla::pieza`).
    void nombrar() const;
};

// Sus widgets sólo los ve la pantalla; desde fuera se llega a ellos por su nombre.
class MenuPrincipalDinamico : protected PiezasMenu {
    friend class MenuPrincipal;
    template <class, class> friend class PantallaConEstado;

  public:
    Q_DECLARE_TR_FUNCTIONS(MenuPrincipalDinamico)

  public:
    explicit MenuPrincipalDinamico(MenuPrincipal& pantalla);

    bool musicaActiva = true;

    // Construye la pantalla entera.
    void construir();
    // Refleja el estado actual (el icono de la música).
    void redibujar();

    Tarjeta* crearBoton(const QString& icono, const QString& texto, const QColor& colorIcono,
                        std::function<void()> accion);
    Tarjeta* botonExtra(std::function<void()> accion);
    // Tarjeta pequeña con icono y texto, como "Reiniciar niveles".
    Tarjeta* botonEsquina(const QString& icono, const QString& texto, const QColor& colorIcono,
                          std::function<void()> accion);
    ImagenAnimada* imagenExcepcion(std::string_view ruta, Ajuste ajuste = Ajuste::Contener);

    // Acciones de los botones.
    void jugar();
    void alternarMusica();
    void salir();
    void reiniciarNiveles();
    // "Dos jugadores": pregunta si crear una partida o unirse a una.
    void dosJugadores();
    MenuEmergente* menuAbierto() const;

    // Los botones (los cuatro de siempre y los dos de la esquina) en el orden en que los recorren
    // el tabulador y las flechas.
    std::vector<Tarjeta*> botones() const;
    // Las paradas del tabulador y de las flechas, en orden de lectura: los botones y el idioma.
    std::vector<QWidget*> paradas() const;
    // Flecha arriba o izquierda: al botón anterior; abajo o derecha: al siguiente. Devuelve si
    // la tecla era una flecha.
    bool moverFoco(int tecla);
    // Índice del botón con el foco (−1 ninguno) y devolvérselo tras rehacer la pantalla.
    int botonConFoco() const;
    void enfocarBoton(int indice);

  private:
    MenuPrincipal& pantalla_;
    QPointer<MenuEmergente> menu_;
};

class MenuPrincipal : public PantallaConEstado<MenuPrincipalDinamico, PiezasMenu> {
    Q_OBJECT
  public:
    explicit MenuPrincipal(QWidget* padre = nullptr);

  protected:
    void alInsertar() override;
    bool esSuelo() const override { return true; }
    void alCubrir() override;
    void alDescubrir() override;
    void reconstruirVista() override;
    void keyPressEvent(QKeyEvent* e) override;
    // Otro idioma: la pantalla se rehace en él, con el foco donde estaba.
    void changeEvent(QEvent* e) override;

  private:
    int focoPrevio_ = -1;
    QString idiomaConstruido_;
};

} // namespace criaton
