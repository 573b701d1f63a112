// Herramientas de dibujo de pixel art: máscaras, rampas de color y lienzo.
#pragma once

#include <QImage>
#include <QPointF>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace arte {

using Color = uint32_t;  // 0xAARRGGBB; 0 es transparente

constexpr Color rgb(uint32_t hex) { return 0xFF000000u | hex; }

// Rampa de sombreado: contorno, sombra, base, luz y brillo.
struct Rampa {
    Color contorno, sombra, base, luz, brillo;
};

// Rampa con desplazamiento de tono: sombras hacia el azul, luces hacia el amarillo.
Rampa rampaDe(uint32_t hex, float contraste = 1.0f);

// Conjunto de píxeles en coordenadas del dibujo (con desplazamiento del lienzo).
class Mascara {
public:
    Mascara(int ancho, int alto, int ox, int oy);

    Mascara& elipse(float cx, float cy, float rx, float ry);
    Mascara& circulo(float cx, float cy, float r) { return elipse(cx, cy, r, r); }
    Mascara& poligono(const std::vector<QPointF>& pts);
    Mascara& capsula(float x0, float y0, float x1, float y1, float r);
    Mascara& rect(float x, float y, float w, float h);
    // Forma alargada de (x0,y0) a (x1,y1) con semiancho w según el perfil.
    enum class Perfil { Hoja, Cuerno, Gota };
    Mascara& huso(float x0, float y0, float x1, float y1, float w, Perfil p);
    Mascara& punto(int x, int y);
    Mascara& restar(const Mascara& otra);
    Mascara& intersecar(const Mascara& otra);
    Mascara& unir(const Mascara& otra);
    Mascara& espejo(float eje = 32.0f);  // simetría respecto a la vertical x = eje
    Mascara& mover(int dx, int dy);

    bool en(int x, int y) const;  // coordenadas del lienzo
    void poner(int x, int y, bool v);
    bool vacia() const;
    int ancho() const { return w_; }
    int alto() const { return h_; }
    int ox() const { return ox_; }
    int oy() const { return oy_; }

private:
    template <class F>
    void rellenar(F dentro, float x0, float y0, float x1, float y1);
    int w_, h_, ox_, oy_;
    std::vector<uint8_t> px_;
};

struct Estilo {
    bool contorno = true;
    bool plano = false;      // sin sombreado
    float radio = 3.0f;      // suavizado para calcular el volumen
    float luzAlta = 0.86f;   // umbral de luz
    float sombraBaja = 0.5f; // por debajo: sombra
    float brillo = 2.0f;     // umbral de brillo (>1 desactiva)
    Color colorContorno = 0; // 0: el de la rampa
};

class Lienzo {
public:
    Lienzo(int ancho, int alto, int ox = 0, int oy = 0);

    Mascara mascara() const { return Mascara(w_, h_, ox_, oy_); }
    void pintar(const Mascara& m, const Rampa& r, const Estilo& e = {});
    void plano(const Mascara& m, Color c);
    void contorno(const Mascara& m, Color c);  // solo el borde exterior
    void pixel(int x, int y, Color c);         // coordenadas del dibujo
    Color en(int x, int y) const;              // coordenadas del dibujo
    // Sello de texto: cada carácter se busca en 'claves'; '.' no pinta.
    void sello(int x, int y, const std::vector<std::string>& filas, const std::string& claves,
               const std::vector<Color>& colores, bool espejar = false);
    // Contorno automático alrededor de lo pintado con el color dado (solo donde hay transparencia).
    void perfilar(Color c);

    QImage imagen() const;
    int ancho() const { return w_; }
    int alto() const { return h_; }
    int ox() const { return ox_; }
    int oy() const { return oy_; }

private:
    int w_, h_, ox_, oy_;
    std::vector<Color> px_;
};

// Onda periódica para animaciones que cierran el ciclo: sin(2π(f/periodo + fase)).
float onda(int f, int periodo, float fase = 0.0f);
int redondear(float v);

}  // namespace arte
