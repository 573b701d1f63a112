/*
 * Reads the resident memory from the proc file system and, when the environment variable is set,
 * watches the application's events for the first paint inside the given window.
 */
#include "plataforma/medicionQt.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace criaton {

long memoriaResidenteKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray datos = f.readAll();
    const int i = datos.indexOf("VmRSS:");
    if (i < 0) return 0;
    const int fin = datos.indexOf('\n', i);
    // The 6 skips the label "VmRSS:", so a line such as "VmRSS: 51234 kB" yields 51234.
    return datos.mid(i + 6, fin - i - 6).replace("kB", "").trimmed().toLong();
}

namespace {
class Espia : public QObject {
public:
    explicit Espia(QWidget* ventana) : QObject(ventana), ventana_(ventana) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        // A child widget's paint counts as well, since the comparison is with its top-level
        // window.
        if (!visto_ && e->type() == QEvent::Paint && o->isWidgetType() &&
            static_cast<QWidget*>(o)->window() == ventana_) {
            visto_ = true;
            // Después de que el pintado y su volcado a la pantalla acaben.
            QTimer::singleShot(0, [] {
                std::printf("primer-fotograma rss_kb=%ld\n", memoriaResidenteKb());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        // False lets the event go on to its widget, so the measured paint really happens.
        return false;
    }

private:
    QWidget* ventana_;
    bool visto_ = false;
};
} // namespace

void medirPrimerFotograma(QWidget* ventana) {
    if (qEnvironmentVariableIsEmpty("CRIATON_MEDIR_ARRANQUE")) return;
    QCoreApplication::instance()->installEventFilter(new Espia(ventana));
}

} // namespace criaton
