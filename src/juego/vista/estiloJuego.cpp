/*
 * Wraps Fusion in a proxy style and sets the game's colours in the palette while Qt polishes it.
 */
#include "vista/estiloJuego.h"

#include "marco/paleta.h"

#include <QPalette>
#include <QStyleFactory>

namespace criaton {

EstiloJuego::EstiloJuego() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void EstiloJuego::polish(QPalette& p) {
    // The base style goes first, because it may write to the palette itself and would otherwise
    // undo the colours below.
    QProxyStyle::polish(p);
    p.setColor(QPalette::Highlight, colores_juego::rojo);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, colores_juego::rojo);
    p.setColor(QPalette::Window, colores_juego::fondoTarjeta);
    p.setColor(QPalette::Button, colores_juego::fondoTarjeta);
    p.setColor(QPalette::ButtonText, colores_juego::rojo);
    p.setColor(QPalette::WindowText, colores_juego::textoOscuro);
    p.setColor(QPalette::Text, colores_juego::textoOscuro);
}

} // namespace criaton
