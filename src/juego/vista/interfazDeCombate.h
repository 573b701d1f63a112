#pragma once
// Pantalla de combate: las dos criaturas sobre el fondo, sus paneles de vida y de estado, el
// aviso de turno y el panel de mando con la línea de mensaje y los botones "LUCHA" y
// "MOCHILA". El controlador lo mueve todo; la pantalla sólo enseña el estado y pasa las
// elecciones de los dos menús (ataques y mochila) al controlador.

#include "controllador/combate.h"
#include "controllador/narracion.h"
#include "controllador/preparacion.h"
#include "controllador/repeticion.h"
#include "controllador/sonidoCombate.h"
#include "controllador/sucesosCombate.h"
#include "marco/botonAccion.h"
#include "marco/imagenesQt.h"
#include "marco/menuEmergente.h"
#include "marco/pilaPantallasQt.h"
#include "modelo/criaton.h"
#include "modelo/item.h"
#include "plataforma/relojAcelerable.h"

#include <QAbstractButton>
#include <QColor>
#include <QCoreApplication>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace criaton {

class BotonIcono;
class InterfazDeCombate;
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
    // Sólo en una repetición: su marca, abajo a la izquierda, y el botón de salir.
    QWidget* marcaRepeticion = nullptr;
    BotonIcono* botonSalirRepeticion = nullptr;

    // Da a cada pieza su nombre (el del campo; las series, `base-i`), por el que se la busca
    // desde fuera (`Pantalla::pieza`).
    void nombrar() const;
};

// Un mensaje del combate tal como se mostró, con el turno en que salió (0: la presentación).
struct EntradaRegistro {
    int turno;
    QString texto;
};

// Estado vivo del combate. Es la narración del controlador (cada operación cambia `mensaje`
// y redibuja) y su mango de la pila de pantallas (para apilar el fin del combate).
class GolpesVisibles;

class InterfazDeCombateDinamica final : public Narracion,
                                        public NavegacionCombate,
                                        public OyenteCombate,
                                        protected PiezasCombate {
    // Sus widgets sólo los ven la pantalla y sus piezas; desde fuera, por su nombre.
    friend class InterfazDeCombate;
    friend class GolpesVisibles;

  public:
    Q_DECLARE_TR_FUNCTIONS(InterfazDeCombateDinamica)

  public:
    explicit InterfazDeCombateDinamica(InterfazDeCombate& pantalla);
    ~InterfazDeCombateDinamica() override;

    // Reloj de las pausas del combate: el del juego, acelerable. Vive más que el controlador.
    std::unique_ptr<RelojAcelerable> relojCombate;
    std::unique_ptr<CombateController> controller;
    // Sonido y animación de cada suceso del combate.
    std::unique_ptr<GolpesVisibles> golpes;
    void suceso(const SucesoCombate& s) override;
    double vidaMaximaJugador = 0;
    double vidaMaximaEnemigo = 0;
    std::vector<std::unique_ptr<Item>> objetosDisponibles;
    std::vector<Item*> mochila; // apunta a objetos de `objetosDisponibles`
    std::string mensaje =
        QCoreApplication::translate("criaton::Narracion", "¡El combate comienza!").toStdString();
    // Todos los mensajes mostrados en este combate, del más antiguo al más nuevo.
    std::vector<EntradaRegistro> registro;

    // El combate que preparó la selección, hasta que `preparar` lo toma. Sin él, `preparar`
    // lo prepara con la pareja de la pantalla y una semilla nueva.
    std::optional<CombatePreparado> preparado;

    // Repetición de un combate guardado: las elecciones salen de este registro y no de los
    // menús (LUCHA y MOCHILA no abren nada); el final no pone la pantalla final ni cuenta
    // para nada, y Escape sale. Se fija antes de apilar la pantalla.
    std::optional<RegistroCombate> registroRepetido;
    std::unique_ptr<Repeticion> repetidor;
    bool repeticionAcabada = false;
    bool esRepeticion() const noexcept { return registroRepetido.has_value(); }
    void salirDeRepeticion();

    // Preparación, una sola vez y antes del primer fotograma: máximos, objetos, mochila,
    // controlador y música. Después construye la pantalla con esos valores.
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
    MenuEmergente* menuAbierto() const;

    // Registro del combate: un diálogo con la lista de mensajes, bajado hasta el último; sigue
    // creciendo mientras está abierto. `alternarRegistro` lo abre o, si está abierto, lo cierra.
    void mostrarRegistro();
    void alternarRegistro();
    QListWidget* listaRegistro() const;
    // "Turno 3: Lumo usa Golpe!" ("Inicio: …" en la presentación).
    static QString lineaRegistro(const EntradaRegistro& e);

    // Avance rápido: las pausas y la barra de vida, cuatro veces más deprisa mientras dure.
    static constexpr int kFactorRapido = 4;
    void fijarAvanceRapido(bool activo);
    bool avanceRapido() const;

    void mostrarFinDeCombate(std::shared_ptr<Criaton> jugador, bool musicaActiva,
                             bool victoria) override;

    // Palabra y color del estado de una criatura.
    static std::pair<QString, QColor> palabraEstado(const Criaton& c);
    static QString textoTurno(bool ocupado);

    // Coloca cada capa en su sitio según el tamaño de la pantalla.
    void colocar();
    // Ancho del aviso de turno con su texto más ancho y su contorno.
    int anchoAvisoTurno() const;
    // Cierra el menú abierto (la pantalla va a quedar cubierta) y rehace los widgets.
    void cerrarMenu();
    void rehacerPiezas();

  protected:
    void fijarMensaje(std::string texto, const char* operacion) override;

  private:
    void construir();
    void construirMarcaRepeticion();
    void abrirMenu(MenuEmergente* menu);
    // Entrega las elecciones del registro repetido según llega su momento.
    Tarea<void> conducirRepeticion();

    InterfazDeCombate& pantalla_;
    bool preparado_ = false;
    bool redibujoPendiente_ = false;
    QPointer<MenuEmergente> menu_;
    // Menús ya cerrados que esperan su borrado diferido: se borran al abrir el siguiente. Una
    // ráfaga de clics llega en un solo lote de eventos y, sin esto, cada abrir y cerrar dejaba
    // un menú entero vivo hasta el final del lote (cientos a la vez).
    std::vector<QPointer<MenuEmergente>> cerrados_;
    QPointer<QWidget> focoPrevio_;
    QPointer<QListWidget> lista_; // la del registro abierto
};

class InterfazDeCombate : public Pantalla {
    Q_OBJECT
  public:
    InterfazDeCombate(std::shared_ptr<Criaton> jugador, std::shared_ptr<Criaton> enemigo,
                      bool musicaActiva, QWidget* padre = nullptr);
    InterfazDeCombate(CombatePreparado preparado, bool musicaActiva, QWidget* padre = nullptr);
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
    void resizeEvent(QResizeEvent*) override;
    void liberarVista() override;
    void reconstruirVista() override;
    // F y el botón derecho (mantenidos) y L llegan aquí sea cual sea el widget con el foco.
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

  private:
    std::unique_ptr<InterfazDeCombateDinamica> estado_;
};

} // namespace criaton
