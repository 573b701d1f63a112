#pragma once
// Idioma del juego: el español (el de siempre, sin traducción cargada) o el inglés, con las
// traducciones de Qt Linguist compiladas dentro del ejecutable (":/i18n/criaton_XX.qm").
// Cambiarlo instala o quita el traductor y Qt avisa a cada widget con LanguageChange: la
// pantalla que se ve se rehace al momento y las siguientes nacen en el idioma nuevo. Lo que
// elige el jugador en el menú se guarda en `ajustes.ini`.

#include "controllador/textos.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QTranslator;

namespace criaton {

class AjustesQt;

class Idioma : public QObject {
    Q_OBJECT
  public:
    static Idioma& instancia();

    // Los idiomas del juego, en el orden del control del menú ("es", "en").
    static QStringList disponibles();
    // El código si es uno de los disponibles ("EN" vale "en"); si no, vacío.
    static QString normalizar(const QString& codigo);
    // El elegido para esta partida, sin tocar nada: `--idioma XX` (o `--idioma=XX`) en
    // `argumentos`, si no CRIATON_IDIOMA, si no el guardado en `ajustes`; vacío si ninguno.
    static QString elegido(const QStringList& argumentos, const AjustesQt* ajustes);

    // Ajustes donde se guarda la elección del jugador (el juego los pone; las pruebas, o nada).
    void fijarAjustes(const AjustesQt* ajustes) { ajustes_ = ajustes; }

    const QString& codigo() const { return codigo_; }
    // Pasa al idioma `codigo` (uno de los disponibles; otro no cambia nada y devuelve false).
    bool fijar(const QString& codigo);
    // Lo mismo, elegido por el jugador: además queda guardado.
    bool elegir(const QString& codigo);

    // Las frases del motor en el idioma actual (siguen al idioma al cambiar).
    const Textos& textos() const;

  signals:
    void cambiado(const QString& codigo);

  private:
    Idioma();
    ~Idioma() override;

    QString codigo_ = QStringLiteral("es");
    std::unique_ptr<QTranslator> traductor_;
    const AjustesQt* ajustes_ = nullptr;
};

} // namespace criaton
