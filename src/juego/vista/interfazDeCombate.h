#pragma once
// Pantalla de combate: las dos criaturas sobre el fondo, sus paneles de vida y de estado, el
// aviso de turno y el panel de mando con la línea de mensaje y los botones "LUCHA" y
// "MOCHILA". El controlador lo mueve todo; la pantalla sólo enseña el estado y pasa las
// elecciones de los dos menús (ataques y mochila) al controlador.

#include "controllador/combate.h"
#include "controllador/narracion.h"
#include "controllador/sesionCombate.h"
#include "marco/botonAccion.h"
#include "marco/imagenesQt.h"
#include "marco/menuEmergente.h"
#include "marco/pilaPantallasQt.h"
#include "modelo/criaton.h"
#include "modelo/item.h"
#include "vista/listaMensajes.h"

#include <QAbstractButton>
#include <QColor>
#include <QCoreApplication>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace criaton {

class BotonIcono;
class InterfazDeCombate;
class TeclasCombate;
class PanelInfo;
class TextoContorno;

// Widgets de la pantalla de combate (nulos mientras está cubierta).
struct PiezasCombate {
    ImagenAnimada* fondo = nullptr;
    ImagenAnimada* imagenEnemigo = nullptr;
    PanelInfo* panelEnemigo = nullptr;
    ImagenAnimada* imagenJugador = nullptr;
    PanelInfo* panelJugador = nullptr;
    TextoContorno* estadoJugador = nullptr;
    TextoContorno* estadoEnemigo = nullptr;
    TextoContorno* indicadorTurno = nullptr;
    QWidget* panelMando = nullptr;
    QLabel* lineaMensaje = nullptr;
    BotonAccion* botonLucha = nullptr;
    BotonAccion* botonBolsa = nullptr;
    BotonIcono* botonRegistro = nullptr;
    TextoContorno* marcaRapido = nullptr; // "» ×4" mientras dura el avance rápido
    TextoContorno* marcaRival = nullptr;  // "Rival: Listo", bajo el aviso de turno
    // Sólo en una repetición: su marca, abajo a la izquierda, y el botón de salir.
    QWidget* marcaRepeticion = nullptr;
    BotonIcono* botonSalirRepeticion = nullptr;

    // Da a cada pieza su nombre (el del campo; las series, `base-i`), por el que se la busca
    // desde fuera (`Pantalla::pieza`).
    void nombrar() const;
};

class GolpesVisibles;

// Estado vivo de la pantalla de combate: la narración del controlador (cada operación cambia
// `mensaje` y redibuja) y lo que se ve. El combate en sí (reloj, controlador, objetos, mochila,
// mensajes dichos, repetición y fin) es de su `sesion`; los nombres de siempre (`controller`,
// `objetosDisponibles`, `mochila`) lo enseñan.
class InterfazDeCombateDinamica final : public Narracion, protected PiezasCombate {
    // Sus widgets sólo los ven la pantalla y sus piezas; desde fuera, por su nombre.
    friend class InterfazDeCombate;
    friend class GolpesVisibles;

  public:
    Q_DECLARE_TR_FUNCTIONS(InterfazDeCombateDinamica)

  public:
    InterfazDeCombateDinamica(InterfazDeCombate& pantalla, MontajeCombate montaje);
    ~InterfazDeCombateDinamica() override;

    const std::unique_ptr<SesionCombate> sesion;
    CombateController* const controller;
    // Visto desde el enemigo (el invitado de un combate de dos jugadores): su criatura ocupa el
    // sitio del jugador, y sus objetos y su mochila son los del rival del controlador.
    const bool vistoDesdeElEnemigo;
    // Un combate de dos jugadores que llega por la red mientras se juega: repetición por
    // dentro, pero con los menús abiertos y con pantalla final.
    const bool enVivo;
    std::vector<std::unique_ptr<Item>>& objetosDisponibles;
    std::vector<Item*>& mochila; // apunta a objetos de `objetosDisponibles`
    double vidaMaximaJugador = 0;
    double vidaMaximaEnemigo = 0;
    std::string mensaje;
    // Sonido y animación de cada suceso del combate.
    std::unique_ptr<GolpesVisibles> golpes;

    // Repetición: las elecciones salen de un registro y no de los menús (LUCHA y MOCHILA no
    // abren nada); el final no pone la pantalla final ni cuenta para nada, y Escape sale.
    // Uno en vivo no lo es: se juega con los menús y cuenta.
    bool esRepeticion() const noexcept { return sesion->esRepeticion() && !enVivo; }

    // Combate de dos jugadores: quien recibe las elecciones de los menús en vez del
    // controlador, y si la de este lado espera a la del otro (el aviso de turno lo dice).
    std::function<void(std::size_t indice)> alElegirAtaque;
    std::function<void(Item& item)> alElegirObjeto;
    std::function<bool()> esperandoAlOtro;
    // Un combate que cuenta acaba, justo antes de poner la pantalla final.
    std::function<void(const FinDeSesion&)> alAcabar;
    // Lo que acompaña a este combate (el enlace de uno de dos jugadores): muere antes que la
    // sesión, porque usa su controlador.
    std::unique_ptr<QObject> acompanante;
    bool repeticionAcabada = false;
    void salirDeRepeticion();

    // Preparación, una sola vez y antes del primer fotograma: máximos y música. Después
    // construye la pantalla con esos valores.
    void preparar();
    // Tras el primer fotograma: el controlador presenta a las criaturas.
    void trasPrimerFrame();

    // Pide redibujar: se hace una vez, al volver al bucle de eventos, con los valores que
    // haya entonces (varios mensajes seguidos dejan sólo el último).
    void redibujar();
    void redibujar(const char* operacion) override;
    // Lleva ya mismo los valores actuales a la pantalla.
    void refrescar();

    // Piezas de la pantalla.
    ImagenAnimada* imagenExcepcion(std::string_view ruta, Ajuste ajuste);
    BotonAccion* botonBatalla(std::function<void()> accion);
    BotonAccion* botonMochila(std::function<void()> accion);

    // Menús de ataque y de mochila.
    void mostrarMenuAtaques(NavegacionCombate& navegacion);
    void mostrarMenuMochila();
    // Menú abierto ahora mismo, si lo hay.
    MenuEmergente* menuAbierto() const { return menus_.abierto(); }

    // Registro del combate: un diálogo con la lista de mensajes dichos, bajado hasta el
    // último; sigue creciendo mientras está abierto. `alternarRegistro` lo abre o, si está
    // abierto, lo cierra.
    void mostrarRegistro();
    void alternarRegistro();
    QListWidget* listaRegistro() const;
    // Cada línea de la lista, `lineaAnotada`: "Turno 3: Lumo usa Golpe!" ("Inicio: …").

    // Avance rápido: las pausas y la barra de vida, cuatro veces más deprisa mientras dure.
    static constexpr int kFactorRapido = 4;
    void fijarAvanceRapido(bool activo);
    bool avanceRapido() const;

    // Palabra y color del estado de una criatura.
    static std::pair<QString, QColor> palabraEstado(const Criaton& c);
    static QString textoTurno(bool ocupado);
    static QString textoEsperandoAlOtro();

    // Coloca cada capa en su sitio según el tamaño de la pantalla.
    void colocar();
    // Ancho del aviso de turno con su texto más ancho y su contorno.
    int anchoAvisoTurno() const;
    // Cierra el menú abierto (la pantalla va a quedar cubierta) y rehace los widgets.
    void cerrarMenu() { menus_.cerrar(); }
    void rehacerPiezas();

  protected:
    void fijarMensaje(std::string texto, const char* operacion) override;

  private:
    void construir();
    void construirMarcaRepeticion();
    // Un combate que cuenta, ya cerrado: la pantalla final encima.
    void mostrarFin(const FinDeSesion& fin);

    InterfazDeCombate& pantalla_;
    bool preparado_ = false;
    bool redibujoPendiente_ = false;
    AnfitrionMenus menus_;
    QPointer<ListaMensajes> lista_; // la del registro abierto
};

class InterfazDeCombate : public Pantalla {
    Q_OBJECT
  public:
    // El combate que dice `montaje` (ver `MontajeCombate`): uno de la selección, uno repetido,
    // uno cuyo registro llega mientras se ve.
    explicit InterfazDeCombate(MontajeCombate montaje, QWidget* padre = nullptr);
    ~InterfazDeCombate() override;

    const std::shared_ptr<Criaton> jugador;
    const std::shared_ptr<Criaton> enemigo;
    const bool musicaActiva;

    InterfazDeCombateDinamica& estado() { return *estado_; }

  protected:
    void alInsertar() override;
    void trasPrimerFrame() override;
    // Un combate sólo se deja por su pantalla final; una repetición, con Escape.
    bool esSuelo() const override { return !estado_->esRepeticion(); }
    // La criatura que enseña cada sitio (en un combate visto desde el enemigo, al revés que en
    // el controlador).
    static std::shared_ptr<Criaton> propia(const MontajeCombate& m);
    static std::shared_ptr<Criaton> ajena(const MontajeCombate& m);
    void resizeEvent(QResizeEvent*) override;
    void liberarVista() override;
    void reconstruirVista() override;
    // Mientras se ve, F, el botón derecho, L y Escape valen en toda ella (`TeclasCombate`).
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

  private:
    std::unique_ptr<InterfazDeCombateDinamica> estado_;
    std::unique_ptr<TeclasCombate> teclas_;
};

} // namespace criaton
