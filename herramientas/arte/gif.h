// Escritura de GIF animados en bucle con giflib.
#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace arte {

struct Animacion {
    std::vector<QImage> cuadros;  // ARGB32, todos del mismo tamaño
    int retardo = 10;             // centésimas de segundo por cuadro
    bool opaca = false;           // fondos: cuadros por diferencias sobre el anterior
};

// Devuelve un texto de error, vacío si todo fue bien.
QString escribirGif(const QString& ruta, const Animacion& a);

}  // namespace arte
