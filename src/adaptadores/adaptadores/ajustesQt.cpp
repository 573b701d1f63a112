#include "adaptadores/ajustesQt.h"

#include "plataforma/consola.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>

#include <utility>

namespace criaton {

namespace {
const QString kClaveIdioma = QStringLiteral("juego/idioma");

std::string enTexto(const QString& s) {
    return rutaEnConsola(s.toStdString());
}
} // namespace

AjustesQt::AjustesQt(QString ruta, Consola consola)
    : ruta_(std::move(ruta)), consola_(std::move(consola)) {}

bool AjustesQt::noEsArchivo(const std::string& linea) const {
    // Abrir una FIFO para leerla espera a quien escriba, y QSettings sustituiría un
    // dispositivo (al que lleva un enlace) por un archivo: ni lo uno ni lo otro.
    const QFileInfo info(ruta_);
    if (!info.exists() || info.isFile()) return false;
    if (!avisado_) consola_(linea);
    avisado_ = true;
    return true;
}

std::optional<int> AjustesQt::leerPasoVolumen(int maximo) const {
    const QFileInfo info(ruta_);
    if (noEsArchivo("Los ajustes de " + enTexto(ruta_) +
                    " no son un archivo normal: se usan los de siempre y no se tocan."))
        return std::nullopt;
    // Sin archivo (la primera partida) no hay nada que decir: se usan los de siempre.
    if (!info.exists()) return std::nullopt;
    QSettings ajustes(ruta_, QSettings::IniFormat);
    // QSettings saca claves hasta de bytes sueltos: un archivo que no es texto está dañado.
    bool texto = false;
    if (QFile f(ruta_); f.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = f.read(1 << 20);
        QStringDecoder utf8(QStringDecoder::Utf8);
        [[maybe_unused]] const QString leido = utf8(bytes);
        texto = !utf8.hasError() && !bytes.contains('\0');
    }
    // Ajustes de otras cosas, sin volumen elegido: nada que decir. Un archivo con bytes en el
    // que no se reconoce ni una clave, en cambio, está dañado.
    if (texto && ajustes.status() == QSettings::NoError && info.isFile() &&
        !ajustes.contains(QLatin1String(kClaveVolumen)) && !ajustes.allKeys().isEmpty())
        return std::nullopt;
    bool numero = false;
    const int paso =
        ajustes.value(QLatin1String(kClaveVolumen)).toString().trimmed().toInt(&numero);
    if (!texto || !info.isFile() || ajustes.status() != QSettings::NoError || !numero || paso < 0 ||
        paso > maximo) {
        consola_("Los ajustes de " + enTexto(ruta_) +
                 " no se pueden leer o están dañados: se usan los de siempre.");
        return std::nullopt;
    }
    return paso;
}

bool AjustesQt::guardarPasoVolumen(int paso) const {
    return guardarEntero(kClaveVolumen, paso);
}

std::optional<QString> AjustesQt::leerIdioma() const {
    // Lo que no sea un archivo normal ya lo dice la lectura del volumen.
    const QFileInfo info(ruta_);
    if (!info.isFile()) return std::nullopt;
    QSettings ajustes(ruta_, QSettings::IniFormat);
    const QString codigo = ajustes.value(kClaveIdioma).toString().trimmed();
    if (ajustes.status() != QSettings::NoError || codigo.isEmpty()) return std::nullopt;
    return codigo;
}

bool AjustesQt::guardarIdioma(const QString& codigo) const {
    if (noEsArchivo("No se pudieron guardar los ajustes en " + enTexto(ruta_) +
                    ": no es un archivo normal."))
        return false;
    QSettings ajustes(ruta_, QSettings::IniFormat);
    ajustes.setValue(kClaveIdioma, codigo);
    ajustes.sync();
    if (ajustes.status() == QSettings::NoError) return true;
    consola_("No se pudieron guardar los ajustes en " + enTexto(ruta_) + ".");
    return false;
}

std::optional<int> AjustesQt::leerEntero(const char* clave, int maximo) const {
    const QFileInfo info(ruta_);
    if (!info.isFile()) return std::nullopt;
    QSettings ajustes(ruta_, QSettings::IniFormat);
    bool numero = false;
    const int valor = ajustes.value(QString::fromUtf8(clave)).toString().trimmed().toInt(&numero);
    if (ajustes.status() != QSettings::NoError || !numero || valor < 0 || valor > maximo)
        return std::nullopt;
    return valor;
}

bool AjustesQt::guardarEntero(const char* clave, int valor) const {
    if (noEsArchivo("No se pudieron guardar los ajustes en " + enTexto(ruta_) +
                    ": no es un archivo normal."))
        return false;
    QSettings ajustes(ruta_, QSettings::IniFormat);
    ajustes.setValue(QString::fromUtf8(clave), valor);
    ajustes.sync();
    if (ajustes.status() == QSettings::NoError) return true;
    consola_("No se pudieron guardar los ajustes en " + enTexto(ruta_) + ".");
    return false;
}

} // namespace criaton
