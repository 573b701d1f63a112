#pragma once
// Anillos de foco sólo mientras el jugador navega con el teclado. Tab o una flecha los
// encienden; un clic los apaga hasta la siguiente tecla de navegación. Un único vigilante de
// los eventos de la aplicación lo decide para todas las pantallas, así que el anillo se ve
// igual llegue el foco como llegue (tabulador, flechas, al volver de otra pantalla o al
// cerrarse un menú).

#include <QObject>

class QWidget;

namespace criaton {

class FocoTeclado : public QObject {
    Q_OBJECT
  public:
    // Si ahora se navega con el teclado. La primera llamada pone el vigilante.
    static bool activo();
    // Si `w` tiene el foco y debe mostrarlo con su anillo.
    static bool conAnillo(const QWidget& w);
    // Las teclas que mueven el foco: Tab, Mayúsculas+Tab y las cuatro flechas.
    static bool esTeclaDeNavegacion(int tecla);

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    using QObject::QObject;
    static FocoTeclado& instancia();
    void fijar(bool teclado);

    bool teclado_ = false;
};

} // namespace criaton
