#pragma once
// Un solo resalte a la vez, en todas las pantallas. Anillos de foco sólo mientras el jugador
// navega con el teclado: Tab o una flecha los encienden (y apagan el resalte de lo que está
// bajo el ratón); un clic los apaga hasta la siguiente tecla de navegación. El ratón lleva el
// foco: moverlo sobre un botón o una tarjeta pulsable se lo da (sin anillo, con el resalte de
// pasar por encima), así que Intro pulsa lo que se ve resaltado. Un único vigilante de los
// eventos de la aplicación lo decide para todas las pantallas, así que el anillo se ve igual
// llegue el foco como llegue (tabulador, flechas, al volver de otra pantalla o al cerrarse un
// menú).

#include <QObject>
#include <QPointF>

class QWidget;

namespace criaton {

class FocoTeclado : public QObject {
    Q_OBJECT
  public:
    // Si ahora se navega con el teclado. La primera llamada pone el vigilante.
    static bool activo();
    // Si `w` tiene el foco y debe mostrarlo con su anillo.
    static bool conAnillo(const QWidget& w);
    // Si `w`, bajo el ratón, debe verse resaltado (no mientras se navega con el teclado).
    static bool conResalte(const QWidget& w);
    // Las teclas que mueven el foco: Tab, Mayúsculas+Tab y las cuatro flechas.
    static bool esTeclaDeNavegacion(int tecla);

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    using QObject::QObject;
    static FocoTeclado& instancia();
    void fijar(bool teclado);
    // El puntero se movió de verdad a `global`: lo pulsable que hay debajo toma el foco.
    void seguirRaton(QPointF global);

    bool teclado_ = false;
    QPointF puntero_{-1e9, -1e9}; // la última posición del puntero
};

} // namespace criaton
