#pragma once
// La lista del registro del combate: los mensajes dichos, uno por fila ("Turno 3: …"), en la
// letra pixelada y sin nada que elegir (la fila actual no lleva marco de foco: las flechas sólo
// desplazan). Crece mientras se ve y sigue lo último si se estaba leyendo lo último.

#include <QListWidget>
#include <QString>

namespace criaton {

class ListaMensajes final : public QListWidget {
  public:
    explicit ListaMensajes(QWidget* padre = nullptr);

    // Una fila más, al final.
    void anadir(const QString& linea);
};

} // namespace criaton
