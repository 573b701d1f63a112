#pragma once
// Los últimos combates, guardados para verlos otra vez: cada uno su registro (semilla,
// criaturas, mochila y elecciones con su turno), su final, sus turnos y su fecha. Se guardan en
// "repeticiones.txt", junto a "niveles.txt", con el mismo almacén (modelo/archivoGuardado).
// Quedan los 50 más nuevos y, además, los que el jugador marca como guardados, que nunca
// salen.

#include "controllador/narracion.h"
#include "controllador/registroCombate.h"
#include "modelo/archivoGuardado.h"
#include "plataforma/consola.h"
#include "plataforma/sistemaArchivos.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace criaton {

inline constexpr std::size_t kRepeticionesRecientes = 50;
// Un registro con más elecciones no es de este juego (un combate normal tiene decenas).
inline constexpr std::size_t kMaxEleccionesGuardadas = 20'000;
// Un archivo de repeticiones más grande no se lee (se aparta); el juego tampoco lo escribe.
inline constexpr std::uint64_t kTamanoMaximoRepeticiones = 16 * 1024 * 1024;
// Lo que se deja libre, bajo ese límite, a las 50 más nuevas: con las guardadas más allá,
// otra marca se rechaza.
inline constexpr std::uint64_t kReservaRecientes = 1024 * 1024;

struct CombateGuardado {
    RegistroCombate registro;
    bool victoria = false; // la de este lado (visto desde el enemigo, la del enemigo)
    std::int64_t turnos = 0;
    std::int64_t fecha = 0; // segundos desde 1970, UTC
    bool guardada = false;  // el jugador la quiere conservar

    bool operator==(const CombateGuardado&) const = default;
};

// El registro tal como se guarda: sin los ataques elegidos a mitad de un turno, que las reglas
// ignoran sin más (los objetos ignorados sí cuentan: salen de la mochila).
RegistroCombate registroParaGuardar(RegistroCombate registro);

// Contenido del archivo: "criaton-repeticiones 1" y una línea por combate, del más nuevo al
// más viejo. Un combate contra un rival que no es el de siempre acaba en "rival listo",
// "rival experto" o "rival persona"; sin eso, es uno al azar (así se leen también los archivos
// de antes). Tras "rival persona" van su mochila y sus elecciones (como las del jugador) y,
// si este lado jugó con el enemigo, "enemigo".
std::string textoRepeticiones(const std::vector<CombateGuardado>& lista);
// Una línea del archivo (sin el salto).
std::string lineaRepeticion(const CombateGuardado& c);
bool interpretarLineaRepeticion(std::string_view linea, CombateGuardado& destino);
// Lectura pura: los combates de las líneas que se entienden, en orden. Devuelve si se entendió
// todo. Una marca de orden de bytes (UTF-8) y las líneas en blanco antes de la cabecera se
// saltan, como en el archivo de niveles.
bool interpretarRepeticiones(std::string_view contenido, std::vector<CombateGuardado>& destino);

// Si el registro, jugado otra vez sin pantalla, llega al mismo final en los mismos turnos y
// con las mismas elecciones. Un registro de otra versión del juego, o tocado a mano, puede no
// hacerlo; nunca lanza ni se queda esperando.
bool repiteIgual(const CombateGuardado& c);

// Los mensajes que la pantalla de combate enseña al jugar el registro, en orden, empezando por
// "¡El combate comienza!"; en `igual`, si llegó al final guardado (`repiteIgual`). Nunca lanza:
// un registro que no se puede jugar da los mensajes hasta donde llegó. Cada línea de la lista
// de mensajes, con `Narracion::lineaAnotada`.
std::vector<MensajeCombate> mensajesDeRepeticion(const CombateGuardado& c, bool* igual = nullptr);

// Las repeticiones del juego y su archivo, sobre el sistema de archivos y la consola que se le
// dan. Sin ruta (sin carpeta de caché) todo queda en memoria, sin avisos.
class ArchivoRepeticiones {
  public:
    ArchivoRepeticiones(SistemaArchivos& fs, Consola& consola);
    ArchivoRepeticiones(const ArchivoRepeticiones&) = delete;
    ArchivoRepeticiones& operator=(const ArchivoRepeticiones&) = delete;

    // Trabaja en `ruta`: la prepara y la lee. Un contenido que no se entiende entero se copia
    // aparte, se sigue con las líneas que se entendían y se dice en una línea.
    void abrir(std::string ruta);
    const std::string& ruta() const noexcept { return archivo_.ruta(); }

    const std::vector<CombateGuardado>& lista() const noexcept { return lista_; }
    // Si el combate `i` de la lista se repite hasta su final (se comprueba una vez).
    bool valida(std::size_t i);

    // Un combate recién jugado, en memoria, el primero de la lista (sin las elecciones que el
    // registro guardado no lleva, `registroParaGuardar`).
    void anadir(CombateGuardado c);
    // Marca o desmarca en memoria el combate `i` como guardado. Una marca con la que el archivo
    // pasaría de `kTamanoMaximoRepeticiones - kReservaRecientes` se rechaza (false), y el
    // siguiente `guardar` dice por qué en una línea: el juego nunca escribe un archivo que no
    // leería. Uno desmarcado sigue en su sitio (la lista no cambia de orden ni de tamaño) hasta
    // `soltarDesmarcadas` o el próximo combate.
    bool marcar(std::size_t i, bool guardada);
    // Deja salir los desmarcados que ya no están entre los 50 más nuevos; devuelve si salió
    // alguno.
    bool soltarDesmarcadas();
    // Guarda lo de memoria; un fallo es una línea y el juego sigue igual. Si aun así pasara
    // del límite de lectura (combates enormes puestos a mano), no se escribe y se dice. Sin
    // ruta, nada.
    void guardar();

  private:
    // Deja las 50 más nuevas y las guardadas.
    void recortar();

    SistemaArchivos& fs_;
    Consola& consola_;
    ArchivoGuardado archivo_;
    std::vector<CombateGuardado> lista_;
    std::vector<std::optional<bool>> validas_; // junto a `lista_`
    std::string marcaRechazada_;               // la línea pendiente de una marca rechazada
};

} // namespace criaton
