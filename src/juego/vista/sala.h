#pragma once
// Sala de una partida de dos jugadores. "Crear partida" (anfitrión): las direcciones de este
// equipo en la red local, el puerto y el código, esperando a otro jugador; con el puerto
// ocupado lo dice y deja probar otro. "Unirse" (invitado): la dirección del anfitrión (IPv4,
// IPv6 o nombre, con ":puerto" si no es el de siempre) y el código. Unidos, cada uno elige su
// criatura en su propia selección, a su nivel guardado; la sala dice qué pasa en cada momento
// (quién eligió, por qué se cortó) y la flecha o Escape vuelven siempre al menú.

#include "marco/pantallaConEstado.h"
#include "red/partidaEnRed.h"

#include <QCoreApplication>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;

namespace criaton {

class BarraTitulo;
class CombateEnRed;
class Tarjeta;
class VentanaSala;

struct PiezasSala {
    BarraTitulo* barra = nullptr;
    // Anfitrión
    std::vector<QLabel*> direcciones; // una por dirección de este equipo
    QLabel* etiquetaPuerto = nullptr;
    QLabel* etiquetaCodigo = nullptr;
    QLineEdit* campoPuerto = nullptr; // sólo con el puerto ocupado
    Tarjeta* botonOtroPuerto = nullptr;
    // Invitado
    QLineEdit* campoDireccion = nullptr;
    QLineEdit* campoCodigo = nullptr;
    Tarjeta* botonUnirse = nullptr;
    // Los dos
    QLabel* etiquetaEstado = nullptr;
    Tarjeta* botonElegir = nullptr; // unidos y sin criatura: vuelve a la selección

    void nombrar() const;
};

class VentanaSalaDinamica : protected PiezasSala {
    friend class VentanaSala;
    template <class, class> friend class PantallaConEstado;

  public:
    Q_DECLARE_TR_FUNCTIONS(VentanaSalaDinamica)

  public:
    VentanaSalaDinamica(VentanaSala& pantalla, red::Rol rol);
    ~VentanaSalaDinamica();

    const red::Rol rol;
    // Lo escrito en los campos (sobrevive a soltar la vista).
    QString direccion;
    QString codigo;
    QString puertoEscrito;
    std::uint16_t puerto = red::kPuertoPorOmision;
    // La línea de estado y si es un aviso (en rojo).
    QString estadoTexto;
    bool estadoEsAviso = false;
    bool puertoOcupado = false;
    std::unique_ptr<red::PartidaEnRed> partida;
    // El combate de esta partida, mientras su pantalla vive.
    QPointer<CombateEnRed> combate;

    void construir();
    void redibujar();

    // Anfitrión: abre el puerto (`puerto`); con él ocupado, lo dice.
    void abrirPuerto();
    void probarOtroPuerto();
    // Invitado: conecta con lo escrito.
    void unirse();
    // Abre la selección de este lado (unidos y sin criatura elegida).
    void abrirSeleccion();
    // Los dos eligieron: abre el combate encima de la sala.
    void abrirCombate();
    void volver();
    bool moverFoco(int tecla);

    // Texto para el jugador de cada motivo, según quién cerró.
    static QString textoMotivo(red::Motivo motivo, bool porElOtro, red::Rol rol);

  private:
    void conectarPartida();
    void fijarEstado(const QString& texto, bool aviso);
    // Vuelve a la sala si había algo encima (la selección de esta partida).
    void volverALaSala();
    std::vector<QWidget*> paradas() const;

    VentanaSala& pantalla_;
};

class VentanaSala : public PantallaDeTarjetas<VentanaSalaDinamica, PiezasSala> {
    Q_OBJECT
  public:
    // Anfitrión: `puerto` y `codigo` (vacío: uno nuevo). Invitado: `direccion` y `codigo`
    // escritos de antemano y, con `unirseYa`, conectando al abrirse.
    VentanaSala(red::Rol rol, bool musicaActiva, std::uint16_t puerto, QString direccion,
                QString codigo, bool unirseYa, QWidget* padre = nullptr);

    const bool musicaActiva;

  protected:
    void alInsertar() override;

  private:
    bool unirseYa_;
    bool insertada_ = false;
};

} // namespace criaton
