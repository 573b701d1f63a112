#pragma once
// Estadísticas: las dieciocho criaturas con su imagen, sus victorias y derrotas y una barra con
// su proporción de victorias. Pulsar una enseña sus rachas, su nivel más alto y, en dieciocho
// casillas con los colores de los tipos, lo ganado y perdido contra cada uno. "Reiniciar
// estadísticas" las pone a cero tras preguntar (los niveles no se tocan).

#include "marco/menuEmergente.h"
#include "marco/pantallaConEstado.h"
#include "modelo/estadisticas.h"

#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

namespace criaton {

class BarraTitulo;
class MenuEmergente;
class Tarjeta;
class VentanaEstadisticas;

// Barra pequeña con la proporción de victorias: verde lo ganado, rojo lo perdido, gris sin
// combates.
class BarraVictorias : public QWidget {
    Q_OBJECT
  public:
    BarraVictorias(std::int64_t victorias, std::int64_t derrotas, QWidget* padre = nullptr);
    // De 0 a 1; nada sin combates.
    double proporcion() const;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    std::int64_t victorias_;
    std::int64_t derrotas_;
};

// Las dieciocho casillas de una criatura contra cada tipo, pintadas de una vez, de seis en
// seis, cada una en el color de su tipo. El lector de pantalla las lee como una tabla.
class TablaContraTipos : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kColumnas = 6;
    static constexpr QSize kCasilla{150, 74};
    explicit TablaContraTipos(const FichaCriatura& ficha, QWidget* padre = nullptr);
    QString texto(int fila, int columna) const;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    FichaCriatura ficha_;
};

struct PiezasEstadisticas {
    BarraTitulo* barra = nullptr;
    Tarjeta* botonReiniciar = nullptr;
    std::vector<Tarjeta*> tarjetas; // las dieciocho, en orden de ranura

    // Da a cada pieza su nombre (el del campo; las series, `base-i`), por el que se la busca
    // desde fuera (`Pantalla::pieza`).
    void nombrar() const;
};

// Sus widgets sólo los ve la pantalla; desde fuera se llega a ellos por su nombre.
class VentanaEstadisticasDinamica : protected PiezasEstadisticas {
    template <class, class> friend class PantallaConEstado;

  public:
    Q_DECLARE_TR_FUNCTIONS(VentanaEstadisticasDinamica)

  public:
    explicit VentanaEstadisticasDinamica(VentanaEstadisticas& pantalla);
    void construir();
    // "Fuego: 3 victorias, 1 derrota, 75 % de victorias".
    static QString resumen(std::size_t ranura, const FichaCriatura& f);
    void mostrarFicha(std::size_t ranura);
    void pedirReinicio();
    void volver();
    // Las flechas recorren la rejilla de seis en seis.
    bool moverFoco(int tecla);
    MenuEmergente* menuAbierto() const;

  private:
    void abrir(MenuEmergente* menu);
    VentanaEstadisticas& pantalla_;
    AnfitrionMenus menus_;
};

class VentanaEstadisticas
    : public PantallaDeTarjetas<VentanaEstadisticasDinamica, PiezasEstadisticas> {
    Q_OBJECT
  public:
    // Enseña y reinicia las de `archivo`, que vive más que la pantalla.
    explicit VentanaEstadisticas(ArchivoEstadisticas& archivo, QWidget* padre = nullptr);

    ArchivoEstadisticas& archivo;
};

} // namespace criaton
