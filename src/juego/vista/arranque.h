#pragma once
// Arranque del juego: la ventana, el archivo de niveles y la raíz de la aplicación.

#include "adaptadores/ajustesQt.h"
#include "adaptadores/mandoSdl.h"
#include "adaptadores/relojQt.h"
#include "adaptadores/senalesQt.h"
#include "adaptadores/sistemaArchivosQt.h"
#include "controllador/guardados.h"
#include "marco/pilaPantallasQt.h"
#include "marco/ventanaAjustada.h"
#include "plataforma/suceso.h"
#include "vista/atajos.h"

#include <memory>

class QApplication;

namespace criaton {

class SistemaArchivos;

// Raíz de la aplicación: tema rojo, título, pantalla de inicio (el menú principal) y los
// archivos guardados del juego (niveles, estadísticas y repeticiones) sobre el sistema de
// archivos y la consola que se le dan; las pantallas los reciben del flujo.
class MyApp {
  public:
    MyApp(SistemaArchivos& fs, Consola& consola) : guardados_(fs, consola) {}

    Guardados& guardados() noexcept { return guardados_; }
    // Aplica el tema a la aplicación, da los guardados a `ventana` y apila en ella el menú
    // principal.
    void construir(QApplication& app, PilaPantallas& ventana);

  private:
    Guardados guardados_;
};

// Ventana con título "CRIATON", tamaño fijo 1280 × 720, en (100, 100).
std::unique_ptr<PilaPantallas> crearVentana();

// Crea y lee el archivo de niveles de `guardados`; si no hay carpeta de caché, lo dice en la
// consola y sigue con dieciocho niveles 1 en memoria (y nada se guarda).
void prepararNiveles(Guardados& guardados);

// El juego entero sobre una QApplication ya creada, en el orden de arranque: reloj, fuentes,
// música, ventana, archivo de niveles y menú principal; la ventana queda a la vista, y
// SIGTERM, SIGINT y SIGHUP la cierran como "Salir" (adaptadores/senalesQt). Al
// destruirse lo cierra todo en orden (ventana, música, reloj). Lo usan el ejecutable del
// juego y las herramientas que lo conducen; `escalaReloj` acorta las pausas.
class Juego {
  public:
    explicit Juego(QApplication& app, double escalaReloj = 1.0);
    ~Juego();
    Juego(const Juego&) = delete;
    Juego& operator=(const Juego&) = delete;

    PilaPantallas& ventana() { return *ventana_; }
    // La ventana escalada que la muestra ahora (reducida o a pantalla completa), si la hay.
    VentanaEscalada* escalada() const { return ajuste_->escalada(); }

    // F11: a pantalla completa, escalada hasta llenarla; otra vez, de vuelta.
    void alternarPantallaCompleta() { ajuste_->alternarPantallaCompleta(); }
    MandoSdl& mando() { return mando_; }

  private:
    // `ajustes.ini` junto al archivo de niveles: el volumen guardado, y las teclas globales.
    void prepararAjustes();

    RelojQt reloj_;
    SistemaArchivosQt sistema_;
    MyApp app_;              // vive más que la ventana: sus pantallas usan los guardados
    Suceso primerFotograma_; // la primera pista de música lo espera
    std::unique_ptr<PilaPantallas> ventana_;
    std::unique_ptr<CierrePorSenales> senales_;
    std::unique_ptr<AjustesQt> ajustes_;
    std::unique_ptr<Atajos> atajos_;
    std::unique_ptr<VentanaAjustada> ajuste_; // la ventana en el escritorio: tal cual o escalada
    MandoSdl mando_; // empieza tras el primer fotograma; se cierra antes que la música
};

} // namespace criaton
