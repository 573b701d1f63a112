/*
 * Holds the current language and swaps the Qt translator that goes with it. `elegido` only works
 * out which code was asked for; `fijar` validates it, installs the translator and emits
 * `cambiado`, and `elegir` does the same and then saves the choice. The engine's sentences go
 * through the same installed translator, by way of `textos`.
 */
#include "vista/idioma.h"

#include "adaptadores/ajustesQt.h"
#include "vista/opciones.h"

#include <QCoreApplication>
#include <QTranslator>

namespace criaton {

namespace {

// El puerto de textos del motor sobre el traductor de Qt: las mismas frases que las pantallas.
class TextosQt final : public Textos {
  public:
    // Looked up on each call and not cached, so the same object answers in the new language after
    // a change.
    std::string traducir(const char* contexto, const char* fuente,
                         const char* desambiguacion) const override {
        return QCoreApplication::translate(contexto, fuente, desambiguacion).toStdString();
    }
};

} // namespace

Idioma& Idioma::instancia() {
    static Idioma idioma;
    return idioma;
}

Idioma::Idioma() = default;
Idioma::~Idioma() = default;

QStringList Idioma::disponibles() {
    return {QStringLiteral("es"), QStringLiteral("en")};
}

QString Idioma::normalizar(const QString& codigo) {
    const QString c = codigo.trimmed().toLower();
    return disponibles().contains(c) ? c : QString();
}

QString Idioma::elegido(const QStringList& argumentos, const AjustesQt* ajustes) {
    // The first source found wins, and its text is returned as written: checking it against the
    // available codes is left to `fijar`.
    if (QString pedido = opcionesDe(argumentos).idioma; !pedido.isEmpty()) return pedido;
    if (qEnvironmentVariableIsSet("CRIATON_IDIOMA")) return qEnvironmentVariable("CRIATON_IDIOMA");
    if (ajustes)
        if (auto guardado = ajustes->leerIdioma()) return *guardado;
    return {};
}

bool Idioma::fijar(const QString& codigo) {
    const QString c = normalizar(codigo);
    if (c.isEmpty()) return false;
    // Already in that language: it counts as success, but nothing is reloaded and `cambiado` is
    // not emitted.
    if (c == codigo_) return true;
    // El español es el idioma de origen: sin traductor.
    std::unique_ptr<QTranslator> nuevo;
    if (c != QLatin1String("es")) {
        nuevo = std::make_unique<QTranslator>();
        // Loaded before the old translator is touched, so a failed load leaves the current
        // language whole.
        if (!nuevo->load(QStringLiteral(":/i18n/criaton_%1.qm").arg(c))) return false;
        // Qt does not take ownership of an installed translator: `traductor_` must keep it alive.
        QCoreApplication::installTranslator(nuevo.get());
    }
    if (traductor_) QCoreApplication::removeTranslator(traductor_.get());
    traductor_ = std::move(nuevo);
    codigo_ = c;
    emit cambiado(codigo_);
    return true;
}

bool Idioma::elegir(const QString& codigo) {
    if (!fijar(codigo)) return false;
    // Saves the normalised code, not the argument: " EN " is stored as "en".
    if (ajustes_) ajustes_->guardarIdioma(codigo_);
    return true;
}

const Textos& Idioma::textos() const {
    static const TextosQt qt;
    return qt;
}

} // namespace criaton
