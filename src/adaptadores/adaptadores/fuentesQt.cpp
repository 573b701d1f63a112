/*
 * Registers two embedded fonts with Qt and builds QFont objects from their family names. The names
 * sit in one static object that starts with defaults and is overwritten by registrarFuentes, so a
 * font built before that call carries the default name.
 */
#include "adaptadores/fuentesQt.h"

#include <QFontDatabase>
#include <QStringList>

namespace criaton {

namespace {
struct Familias {
    QString pixel = QStringLiteral("Press Start 2P");
    QString iconos = QStringLiteral("Material Icons");
};

Familias& familias() {
    static Familias f;
    return f;
}

// A font that fails to load gives a negative id, and both that and an empty family list leave the
// caller's default name in place. Otherwise the first family reported by Qt is used.
QString registrar(const QString& recurso, const QString& porOmision) {
    const int id = QFontDatabase::addApplicationFont(recurso);
    if (id < 0) return porOmision;
    const auto nombres = QFontDatabase::applicationFontFamilies(id);
    return nombres.isEmpty() ? porOmision : nombres.front();
}
} // namespace

void registrarFuentes() {
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    familias().pixel =
        registrar(QStringLiteral(":/fuentes/PressStart2P-Regular.ttf"), familias().pixel);
    familias().iconos = registrar(QStringLiteral(":/fuentes/iconos.ttf"), familias().iconos);
}

QString familiaPixel() {
    return familias().pixel;
}

QFont fuentePixel(int tamano, bool negrita) {
    QFont f(familias().pixel);
    f.setPixelSize(tamano);
    f.setBold(negrita);
    // La fuente es de mapa de bits dibujado con vectores: sin suavizado queda nítida.
    f.setStyleStrategy(QFont::NoSubpixelAntialias);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QString familiaIconos() {
    return familias().iconos;
}

QFont fuenteIconos(int tamano) {
    QFont f(familias().iconos);
    f.setPixelSize(tamano);
    return f;
}

} // namespace criaton
