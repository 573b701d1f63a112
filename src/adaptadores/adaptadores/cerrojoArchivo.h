#pragma once
// Un cerrojo que acaba con el proceso: un archivo abierto y bloqueado por el sistema (flock en
// Unix, LockFileEx en Windows). Lo suelta el sistema cuando el proceso acaba, también con
// SIGKILL o un corte: no queda nada que impida arrancar. Lo que haya en el archivo (vacío,
// bytes al azar, el PID de una partida de otro usuario) no importa: sólo importa si alguien vivo
// lo tiene bloqueado. Nunca sustituye ni sigue lo que el juego no crea: una carpeta, un enlace
// simbólico (también uno roto o que se apunta a sí mismo), una FIFO o un dispositivo con ese
// nombre dejan el cerrojo sin tomar, con el motivo, y no se tocan.

#include <string>

namespace criaton {

class CerrojoArchivo {
  public:
    enum class Estado {
        tomado,     // es nuestro hasta soltarlo (o acabar el proceso)
        ocupado,    // otro proceso vivo lo tiene
        inservible, // hay algo en su lugar que no se puede usar: `motivo()` dice qué
        sinCarpeta, // no existe y no se puede crear (una caché de sólo lectura, llena…)
    };

    explicit CerrojoArchivo(std::string ruta);
    // Suelta el cerrojo y borra el archivo si sigue siendo el suyo.
    ~CerrojoArchivo();
    CerrojoArchivo(const CerrojoArchivo&) = delete;
    CerrojoArchivo& operator=(const CerrojoArchivo&) = delete;

    // Intenta tomarlo sin esperar.
    Estado tomar();
    // Por qué no se pudo usar ("es una carpeta", "es un enlace simbólico"…).
    const std::string& motivo() const noexcept { return motivo_; }
    const std::string& ruta() const noexcept { return ruta_; }

  private:
    void soltar();

    std::string ruta_;
    std::string motivo_;
#ifdef _WIN32
    void* manija_ = nullptr;
#else
    int descriptor_ = -1;
#endif
};

} // namespace criaton
