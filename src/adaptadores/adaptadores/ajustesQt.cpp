#include "adaptadores/ajustesQt.h"

#include "adaptadores/ajustesIni.h"
#include "plataforma/consola.h"

#include <QFile>
#include <QFileInfo>

#include <charconv>
#include <cstdint>
#include <exception>
#include <utility>

namespace criaton {

namespace {
constexpr const char* kClaveIdioma = "juego/idioma";
// Un archivo más grande no son unos ajustes: ni se lee.
constexpr std::uint64_t kTamanoMaximo = 1024 * 1024;
} // namespace

AjustesQt::AjustesQt(QString ruta, Consola consola)
    : ruta_(std::move(ruta)), rutaLocal_(ruta_.toStdString()), consola_(std::move(consola)) {}

bool AjustesQt::noEsArchivo(const std::string& linea) const {
    // Abrir una FIFO para leerla espera a quien escriba, y sustituir un dispositivo (al que
    // lleva un enlace) por un archivo sería peor: ni lo uno ni lo otro.
    const QFileInfo info(ruta_);
    if (!info.exists() || info.isFile()) return false;
    if (!avisado_) consola_(linea);
    avisado_ = true;
    return true;
}

std::optional<std::string> AjustesQt::texto() const {
    if (noEsArchivo("Los ajustes de " + rutaEnConsola(rutaLocal_) +
                    " no son un archivo normal: se usan los de siempre y no se tocan."))
        return std::nullopt;
    // Sin archivo (la primera partida) no hay nada que decir: se usan los de siempre.
    if (!QFileInfo::exists(ruta_)) return std::nullopt;
    const auto tamano = fs_.tamanoArchivo(rutaLocal_);
    auto t = tamano && *tamano <= kTamanoMaximo ? fs_.leer(rutaLocal_) : std::nullopt;
    std::string problema;
    if (!t || !iniEsTexto(*t))
        problema = " no se pueden leer o están dañados: se usan los de siempre.";
    else if (!iniEntendido(*t))
        problema = " tienen líneas que no se entienden: se usan las demás.";
    if (!problema.empty() && !avisado_)
        consola_("Los ajustes de " + rutaEnConsola(rutaLocal_) + problema);
    if (!problema.empty()) avisado_ = true;
    if (t && !iniEsTexto(*t)) return std::nullopt;
    return t;
}

std::optional<int> AjustesQt::leerPasoVolumen(int maximo) const {
    return leerEntero(kClaveVolumen, maximo);
}

bool AjustesQt::guardarPasoVolumen(int paso) const {
    return guardarEntero(kClaveVolumen, paso);
}

std::optional<QString> AjustesQt::leerIdioma() const {
    const auto t = texto();
    if (!t) return std::nullopt;
    const auto codigo = valorIni(*t, kClaveIdioma);
    if (!codigo || codigo->empty()) return std::nullopt;
    return QString::fromStdString(*codigo);
}

bool AjustesQt::guardarIdioma(const QString& codigo) const {
    return guardar(kClaveIdioma, codigo.toStdString());
}

std::optional<int> AjustesQt::leerEntero(const char* clave, int maximo) const {
    const auto t = texto();
    if (!t) return std::nullopt;
    const auto valor = valorIni(*t, clave);
    if (!valor) return std::nullopt;
    std::string_view cifras = *valor;
    if (cifras.starts_with('+')) cifras.remove_prefix(1);
    int v = -1;
    const auto [p, ec] = std::from_chars(cifras.data(), cifras.data() + cifras.size(), v);
    if (ec == std::errc() && p == cifras.data() + cifras.size() && !cifras.empty() && v >= 0 &&
        v <= maximo)
        return v;
    consola_("Los ajustes de " + rutaEnConsola(rutaLocal_) + " tienen " + clave + "=" +
             valorEnConsola(*valor) + ", que no vale (de 0 a " + std::to_string(maximo) +
             "): se usa el de siempre.");
    return std::nullopt;
}

bool AjustesQt::guardarEntero(const char* clave, int valor) const {
    return guardar(clave, std::to_string(valor));
}

std::string AjustesQt::rutaCopia(std::size_t k) const {
    return k <= 1 ? rutaLocal_ + ".bak" : rutaLocal_ + "." + std::to_string(k) + ".bak";
}

std::string AjustesQt::conservar(const std::optional<std::string>& actual) const {
    const std::string ruta = rutaEnConsola(rutaLocal_);
    if (!actual) {
        // No se deja leer o es enorme: se aparta sin leerlo, con sus bytes y sus permisos.
        if (!fs_.existe(rutaLocal_)) return {};
        std::size_t k = 1;
        while (fs_.existe(rutaCopia(k)))
            ++k;
        if (!fs_.apartar(rutaLocal_, rutaCopia(k)))
            throw ErrorGuardado(ruta + " no se puede leer ni apartar");
        return "Los ajustes de " + ruta + " no se podían leer: quedaron en " +
               rutaEnConsola(rutaCopia(k)) + " y se guardaron ajustes nuevos.";
    }
    if (actual->empty() || iniEntendido(*actual)) return {};
    // Una copia numerada que nunca se sobrescribe; el mismo contenido no se copia dos veces.
    std::size_t k = 1;
    for (; fs_.existe(rutaCopia(k)); ++k)
        if (fs_.leer(rutaCopia(k)) == actual) break;
    if (!fs_.existe(rutaCopia(k))) fs_.reemplazar(rutaCopia(k), *actual);
    return "Los ajustes de " + ruta + " no se entendían enteros: quedaron tal cual en " +
           rutaEnConsola(rutaCopia(k)) + " y se guardó lo que se entendía, con el ajuste nuevo.";
}

bool AjustesQt::guardar(std::string_view clave, std::string_view valor) const {
    if (noEsArchivo("No se pudieron guardar los ajustes en " + rutaEnConsola(rutaLocal_) +
                    ": no es un archivo normal."))
        return false;
    if (!std::exchange(limpio_, true)) fs_.limpiarTemporales(rutaLocal_);
    // Se parte de lo que hay ahora en el disco (quizá tocado a mano mientras se jugaba).
    const auto tamano = fs_.tamanoArchivo(rutaLocal_);
    const auto actual =
        tamano && *tamano <= kTamanoMaximo ? fs_.leer(rutaLocal_) : std::optional<std::string>();
    const bool entendido = actual && iniEntendido(*actual);
    const std::string nuevo =
        iniConValor(entendido ? *actual : iniLegible(actual.value_or("")), clave, valor);
    try {
        const std::string aviso = conservar(actual);
        fs_.reemplazar(rutaLocal_, nuevo);
        if (!aviso.empty()) consola_(aviso);
    } catch (const std::exception& e) {
        consola_(std::string("No se pudieron guardar los ajustes: ") + e.what());
        return false;
    }
    return true;
}

} // namespace criaton
