/*
 * Keeps two copies of the game from using the same save folder, by taking a lock file there, and
 * tells the player when another copy holds it. Taking the lock refuses to start just when it is
 * held elsewhere; other failures let the game run without it. The notice goes to the console first
 * and then, where there is a screen, to a message box.
 */
#include "vista/partidaUnica.h"

#include "adaptadores/ajustesQt.h"
#include "adaptadores/cerrojoArchivo.h"
#include "vista/idioma.h"

#include "adaptadores/sistemaArchivosQt.h"
#include "plataforma/consola.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>

#include <exception>

namespace criaton {

PartidaUnica::PartidaUnica() = default;
PartidaUnica::~PartidaUnica() = default;

bool PartidaUnica::tomar() {
    // La misma carpeta que la del archivo de niveles (Juego pone los mismos nombres).
    QCoreApplication::setApplicationName(QStringLiteral("criaton"));
    // Both names are set before the folder is requested because Qt builds its standard paths from
    // them.
    QCoreApplication::setOrganizationName(QString());
    try {
        carpeta_ = QString::fromStdString(SistemaArchivosQt().directorioCache());
    } catch (const std::exception&) {
        // With no folder there is nowhere to put a lock, so the game goes on with carpeta_ unset
        // and no lock object.
        return true;
    }
    cerrojo_ = std::make_unique<CerrojoArchivo>(carpeta_.toStdString() + "/criaton.lock");
    switch (cerrojo_->tomar()) {
    case CerrojoArchivo::Estado::tomado:
        // The lock object stays in the member, unlike in the other outcomes, which reset it.
        return true;
    case CerrojoArchivo::Estado::ocupado:
        cerrojo_.reset();
        return false;
    case CerrojoArchivo::Estado::inservible: {
        // The path and the reason are read here, before the reset below destroys the lock object.
        const std::string ruta = rutaEnConsola(cerrojo_->ruta());
        consola().escribir("El cerrojo " + ruta + " no se puede usar (" + cerrojo_->motivo() +
                           "): se juega sin él. Bórralo para que el juego vuelva a impedir "
                           "dos partidas a la vez.");
        break;
    }
    case CerrojoArchivo::Estado::sinCarpeta:
        break;
    }
    cerrojo_.reset();
    return true;
}

int avisarPartidaAbierta(const QString& carpeta) {
    // En el idioma de la partida abierta (el que elegiría esta copia).
    const AjustesQt ajustes(carpeta + QStringLiteral("/ajustes.ini"), [](std::string_view) {});
    // The language has to be set before the first translate call below, or the notice would use
    // the previous one.
    Idioma::instancia().fijar(Idioma::elegido(QCoreApplication::arguments(), &ajustes));
    consola().escribir(QCoreApplication::translate(
                           "criaton::PartidaUnica",
                           "Criaton ya está abierto (guarda en %1): esta copia se cierra sin "
                           "tocar nada.")
                           .arg(QString::fromStdString(rutaEnConsola(carpeta.toStdString())))
                           .toStdString());
    const QString plataforma = QGuiApplication::platformName();
    // These platforms show no window, so a modal box would wait for a click nobody can make.
    if (plataforma == QLatin1String("offscreen") || plataforma == QLatin1String("minimal"))
        return 0;
    QMessageBox caja(
        QMessageBox::Information, QStringLiteral("Criaton"),
        QCoreApplication::translate("criaton::PartidaUnica", "Criaton ya está abierto."),
        QMessageBox::Ok);
    caja.setInformativeText(QCoreApplication::translate(
        "criaton::PartidaUnica", "Sólo puede haber una partida a la vez con los mismos niveles."));
    caja.setEscapeButton(QMessageBox::Ok);
    // Closes the box after ten seconds if nobody answers. Having the box as context cancels the
    // timer when it is destroyed, so the captured reference is not used afterwards.
    QTimer::singleShot(10'000, &caja, [&caja] { caja.done(QMessageBox::Ok); });
    caja.exec();
    return 0;
}

} // namespace criaton
