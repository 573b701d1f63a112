#pragma once
// La paleta del juego: los colores con nombre que usan las pantallas. Un color nuevo va aquí.

#include <QColor>

#include <array>

namespace criaton {

namespace colores_juego {
inline const QColor rojo{0xF4, 0x43, 0x36};
inline const QColor verde{0x4C, 0xAF, 0x50};
inline const QColor amarillo{0xFF, 0xEB, 0x3B};
inline const QColor azul{0x21, 0x96, 0xF3};
inline const QColor naranja{0xFF, 0x98, 0x00};
inline const QColor marron{0x79, 0x55, 0x48};
inline const QColor gris{0x9E, 0x9E, 0x9E};
inline const QColor azulClaro{0x03, 0xA9, 0xF4};
inline const QColor naranjaIntenso{0xFF, 0x57, 0x22};
inline const QColor morado{0x9C, 0x27, 0xB0};
inline const QColor moradoIntenso{0x67, 0x3A, 0xB7};
inline const QColor ambar{0xFF, 0xC1, 0x07};
inline const QColor textoOscuro{0x21, 0x21, 0x21};
inline const QColor fondoTarjeta{0xFA, 0xFA, 0xFA};
inline const QColor blanco{0xFF, 0xFF, 0xFF};
inline const QColor blancoRoto{0xEF, 0xF0, 0xED};   // tarjeta sin marcar
inline const QColor azulCabecera{0x44, 0x8A, 0xFF}; // cabecera de la tabla de ataques
inline const QColor naranjaMochila{0xFC, 0x9D, 0x22};
inline const QColor fondoPanelVida{255, 204, 153, 204}; // melocotón al 80 %
inline const QColor pistaVida{0xE0, 0xE0, 0xE0};

} // namespace colores_juego

} // namespace criaton
