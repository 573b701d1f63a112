#include "adaptadores/cerrojoArchivo.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#ifdef _WIN32
#include <windows.h>

#include <QString>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace criaton {

CerrojoArchivo::CerrojoArchivo(std::string ruta) : ruta_(std::move(ruta)) {}

CerrojoArchivo::~CerrojoArchivo() {
    soltar();
}

#ifdef _WIN32

CerrojoArchivo::Estado CerrojoArchivo::tomar() {
    soltar();
    const std::wstring ruta = QString::fromStdString(ruta_).toStdWString();
    const DWORD atributos = GetFileAttributesW(ruta.c_str());
    if (atributos != INVALID_FILE_ATTRIBUTES) {
        if (atributos & FILE_ATTRIBUTE_REPARSE_POINT) {
            motivo_ = "es un enlace simbólico, y el juego no lo creó";
            return Estado::inservible;
        }
        if (atributos & FILE_ATTRIBUTE_DIRECTORY) {
            motivo_ = "es una carpeta";
            return Estado::inservible;
        }
    }
    HANDLE h =
        CreateFileW(ruta.c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (atributos == INVALID_FILE_ATTRIBUTES) return Estado::sinCarpeta;
        motivo_ = error == ERROR_ACCESS_DENIED
                      ? "no hay permiso para abrirlo"
                      : "no se puede abrir (error " + std::to_string(error) + ")";
        return Estado::inservible;
    }
    OVERLAPPED desde{};
    if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &desde)) {
        const DWORD error = GetLastError();
        CloseHandle(h);
        if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) return Estado::ocupado;
        motivo_ = "no se puede bloquear (error " + std::to_string(error) + ")";
        return Estado::inservible;
    }
    manija_ = h;
    return Estado::tomado;
}

void CerrojoArchivo::soltar() {
    if (!manija_) return;
    // Al cerrar la manija el sistema suelta el bloqueo; el archivo vacío se queda.
    CloseHandle(static_cast<HANDLE>(manija_));
    manija_ = nullptr;
}

#else

namespace {
bool mismoArchivo(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string queEs(mode_t modo) {
    if (S_ISDIR(modo)) return "es una carpeta";
    if (S_ISLNK(modo)) return "es un enlace simbólico, y el juego no lo creó";
    if (S_ISFIFO(modo)) return "es una FIFO";
    if (S_ISCHR(modo) || S_ISBLK(modo)) return "es un dispositivo";
    if (S_ISSOCK(modo)) return "es un socket";
    return "no es un archivo normal";
}
} // namespace

CerrojoArchivo::Estado CerrojoArchivo::tomar() {
    soltar();
    const char* ruta = ruta_.c_str();
    // Dos vueltas bastan: la segunda sólo si la partida de antes borró el archivo justo entre
    // abrirlo y bloquearlo.
    for (int vuelta = 0; vuelta < 5; ++vuelta) {
        struct stat antes {};
        const bool existia = ::lstat(ruta, &antes) == 0;
        if (existia && !S_ISREG(antes.st_mode)) {
            motivo_ = queEs(antes.st_mode);
            return Estado::inservible;
        }
        // Sin seguir enlaces ni esperar (una FIFO puesta entre lstat y open).
        constexpr int kBanderas = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
        int fd = ::open(ruta, O_RDWR | O_CREAT | kBanderas, 0644);
        // Uno de otro usuario (una partida con sudo) o en un disco de sólo lectura: leerlo basta
        // para bloquearlo.
        if (fd < 0 && (errno == EACCES || errno == EROFS) && existia)
            fd = ::open(ruta, O_RDONLY | kBanderas);
        if (fd < 0) {
            const int error = errno;
            struct stat ahora {};
            if (::lstat(ruta, &ahora) != 0) return Estado::sinCarpeta;
            if (!S_ISREG(ahora.st_mode)) {
                motivo_ = queEs(ahora.st_mode);
            } else if (error == EACCES || error == EPERM) {
                motivo_ = "no hay permiso para abrirlo: es de otro usuario (" +
                          std::to_string(ahora.st_uid) + ")";
            } else {
                motivo_ = std::string("no se puede abrir: ") + std::strerror(error);
            }
            return Estado::inservible;
        }
        struct stat abierto {};
        if (::fstat(fd, &abierto) != 0 || !S_ISREG(abierto.st_mode)) {
            motivo_ = queEs(abierto.st_mode);
            ::close(fd);
            return Estado::inservible;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK) return Estado::ocupado;
            motivo_ = std::string("no se puede bloquear: ") + std::strerror(error);
            return Estado::inservible;
        }
        // Bloqueado: vale si la ruta sigue llevando a este archivo (la partida de antes no lo
        // borró al salir mientras tanto).
        struct stat ahora {};
        if (::lstat(ruta, &ahora) == 0 && mismoArchivo(ahora, abierto)) {
            descriptor_ = fd;
            // Para quien mire: el PID de la partida (si se puede escribir).
            if (::ftruncate(fd, 0) == 0) {
                const std::string pid = std::to_string(::getpid()) + "\n";
                [[maybe_unused]] const auto escrito = ::pwrite(fd, pid.data(), pid.size(), 0);
            }
            return Estado::tomado;
        }
        ::close(fd);
    }
    motivo_ = "cambia sin parar mientras se intenta tomar";
    return Estado::inservible;
}

void CerrojoArchivo::soltar() {
    if (descriptor_ < 0) return;
    // Se borra aún bloqueado, y sólo si la ruta sigue siendo este archivo: quien lo abrió
    // mientras tanto ve, tras bloquearlo, que ya no es el de la ruta y vuelve a empezar.
    struct stat ruta {
    }, abierto{};
    if (::lstat(ruta_.c_str(), &ruta) == 0 && ::fstat(descriptor_, &abierto) == 0 &&
        mismoArchivo(ruta, abierto))
        ::unlink(ruta_.c_str());
    ::close(descriptor_);
    descriptor_ = -1;
}

#endif

} // namespace criaton
