#pragma once
// Fin de combate: el resultado, la criatura del jugador y dos caminos ("Volver a Jugar" y
// "Menú Principal"). Una victoria sube un nivel y se guarda en cuanto la pantalla sale, antes
// de su primer fotograma: cerrar la ventana aquí (o un SIGTERM) ya no la pierde.

#include "marco/imagenesQt.h"
#include "marco/pantallaConEstado.h"
#include "modelo/criaton.h"
#include "plataforma/tarea.h"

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

    // Sube el nivel y guarda la victoria, una sola vez por pantalla (una derrota no toca
    // nada). La pantalla lo hace al apilarse; los botones sólo llevan a su sitio.
    void guardarVictoria();
    static int obtenerIndicePorTipo(std::string_view tipo);

    void volverAJugar();
    void menuPrincipal();
    void verOtraVez();

    // La victoria ya subió de nivel y se intentó guardar.
    bool victoriaGuardada = false;

  private:
    VentanaFinDeCombate& pantalla_;
    std::optional<std::int64_t> nivelMostrado_;
    Ambito ambito_; // el último: sus secuencias mueren antes que lo demás
};

class VentanaFinDeCombate
    : public PantallaConEstado<VentanaFinDeCombateDinamica, PiezasFinDeCombate> {
    Q_OBJECT
  public:
    VentanaFinDeCombate(std::shared_ptr<Criaton> jugador, bool musicaActiva, bool victoria,
                        QWidget* padre = nullptr);

    const std::shared_ptr<Criaton> jugador;
    const bool musicaActiva;
    const bool victoria;

  protected:
    void alInsertar() override;
    bool esSuelo() const override { return true; }
    void keyPressEvent(QKeyEvent* e) override;
};

} // namespace criaton
