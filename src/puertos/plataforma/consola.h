#pragma once
// Frontera con la consola: las líneas sueltas que el juego dice al jugador (dónde guarda, un
// guardado fallido, unos ajustes dañados). El juego escribe en la salida estándar; las pruebas
// las recogen en memoria.

#include <cstddef>
#include <string>
#include <string_view>

namespace criaton {

class Consola {
  public:
    virtual ~Consola() = default;
    // Una línea entera, sin el salto final. Una línea que no se puede escribir se pierde sin
    // más: la consola nunca para el juego.
    virtual void escribir(std::string_view linea) = 0;
};

// La consola del juego: la salida estándar, una línea cada vez y vaciada en el acto. Una
// escritura que falla (sin lector, disco lleno) pierde esa línea y nada más.
class ConsolaEstandar final : public Consola {
  public:
    void escribir(std::string_view linea) override;
};

// La consola del proceso: la salida estándar mientras nadie fije otra (las pruebas fijan una
// en memoria; nullptr vuelve a la salida estándar).
Consola& consola();
void fijarConsola(Consola* consola);

// Una ruta tal cual si se imprime en una sola línea legible; si no (un salto de línea, un
// tabulador, otro carácter de control o bytes que no son UTF-8), entre comillas dobles y con
// escapes al estilo de C (\n, \t, \r, \", \\, \xHH), para que cada aviso siga siendo una línea.
std::string rutaEnConsola(std::string_view ruta);
// Si los bytes son UTF-8 bien formado (sin formas largas, sustitutos ni puntos fuera de
// Unicode): lo que `rutaEnConsola` deja pasar sin escapes, salvo los controles.
bool esUtf8(std::string_view bytes);

// Un valor que viene de fuera (una opción, una variable de entorno, una línea de un archivo):
// siempre entre comillas dobles, con los escapes de una ruta, y cortado a `maximo` bytes (sin
// partir un carácter) con "…" antes de cerrar las comillas: "zz\nNo se pudo…" sigue siendo
// una sola línea, y un valor de un mega no hace una línea de un mega.
inline constexpr std::size_t kMaximoValorEnConsola = 80;
std::string valorEnConsola(std::string_view valor, std::size_t maximo = kMaximoValorEnConsola);

} // namespace criaton
