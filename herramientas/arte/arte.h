// Generador de todas las imágenes de Criaton.
#pragma once

#include "gif.h"
#include "lienzo.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace arte {

constexpr int kCuadrosCriatura = 24;
constexpr int kRetardoCriatura = 10;
constexpr int kFrente = 64;   // lado del frente
constexpr int kEspalda = 70;  // lado de la espalda (350 px = ×5)

struct Especie {
    const char* raiz;   // nombre de archivo: <raiz>A.gif y <raiz>B.gif
    std::function<void(Lienzo&, bool espalda, int cuadro)> dibujar;
};

const std::vector<Especie>& especies();
Animacion animacionCriatura(const Especie& e, bool espalda);
Animacion fondoPrincipal();
Animacion fondoBatalla();
QImage titulo();

// Archivo de salida con su ruta relativa a la raíz del repositorio.
struct Salida {
    QString ruta;
    std::function<Animacion()> animacion;  // vacío para el PNG del título
};
std::vector<Salida> salidas();

// Escribe todo bajo 'raiz'; devuelve los errores.
QStringList generarTodo(const QString& raiz);

// Hoja de contactos a partir de los archivos ya escritos en 'raiz'.
QString hojaContactos(const QString& raiz, const QString& png);
// Todos los cuadros pares de cada criatura, para revisar los bucles.
QString tirasCuadros(const QString& raiz, const QString& png, int escala);

}  // namespace arte
