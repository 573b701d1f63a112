#include "adaptadores/senalesQt.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace criaton {

#ifdef Q_OS_UNIX
namespace {
constexpr int kSenales[] = {SIGTERM, SIGINT, SIGHUP};
int extremos[2] = {-1, -1}; // [0] lo lee el bucle de eventos, [1] lo escribe el manejador

extern "C" void alRecibirSenal(int) {
    const int error = errno;
    const char byte = 1;
    // Sin bloquear: si el par ya está lleno, el cierre ya está pedido.
    [[maybe_unused]] const auto escritos = ::write(extremos[1], &byte, 1);
    errno = error;
}
} // namespace

CierrePorSenales::CierrePorSenales(QObject* padre) : QObject(padre) {
    if (extremos[0] >= 0) return; // uno por proceso
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, extremos) != 0) {
        extremos[0] = extremos[1] = -1;
        return;
    }
    aviso_ = new QSocketNotifier(extremos[0], QSocketNotifier::Read, this);
    connect(aviso_, &QSocketNotifier::activated, this, [this] { alLlegar(); });
    struct sigaction sa {};
    sa.sa_handler = alRecibirSenal;
    sigemptyset(&sa.sa_mask);
    // SA_RESETHAND: la segunda señal ya no pasa por aquí y termina el proceso.
    sa.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int s : kSenales)
        ::sigaction(s, &sa, nullptr);
}

CierrePorSenales::~CierrePorSenales() {
    if (!aviso_) return;
    for (const int s : kSenales)
        ::signal(s, SIG_DFL);
    delete aviso_;
    aviso_ = nullptr;
    ::close(extremos[0]);
    ::close(extremos[1]);
    extremos[0] = extremos[1] = -1;
}

void CierrePorSenales::alLlegar() {
    char basura[16];
    while (::read(extremos[0], basura, sizeof basura) > 0) {
    }
    // Lo mismo que "Salir" en el menú principal.
    QCoreApplication::exit(0);
}
#else
// Windows cierra las aplicaciones con mensajes de ventana, que Qt ya atiende.
CierrePorSenales::CierrePorSenales(QObject* padre) : QObject(padre) {}
CierrePorSenales::~CierrePorSenales() = default;
void CierrePorSenales::alLlegar() {}
#endif

} // namespace criaton
