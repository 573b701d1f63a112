#pragma once
// Cierre por señales: SIGTERM (cierre de sesión, `kill`), SIGINT (Ctrl+C) y SIGHUP (se cierra la
// terminal) cierran el juego igual que "Salir": el bucle de eventos acaba con estado 0 y el
// juego se desmonta en orden, con la música parada. El manejador sólo escribe un byte en un
// par de sockets; el cierre ocurre en el bucle de eventos, nunca a mitad de un guardado. Una
// segunda señal igual, con el cierre ya pedido, hace lo que haría sin manejador: termina.

#include <QObject>

class QSocketNotifier;

namespace criaton {

class CierrePorSenales : public QObject {
  public:
    explicit CierrePorSenales(QObject* padre = nullptr);
    ~CierrePorSenales() override;
    CierrePorSenales(const CierrePorSenales&) = delete;
    CierrePorSenales& operator=(const CierrePorSenales&) = delete;

  private:
    void alLlegar();
    QSocketNotifier* aviso_ = nullptr;
};

} // namespace criaton
