#include "vista/arranque.h"

#include "adaptadores/efectosSdl.h"
#include "adaptadores/fuentesQt.h"
#include "adaptadores/recursosQt.h"
#include "adaptadores/reproductorSdl.h"
#include "marco/medicionQt.h"
#include "marco/primerFotogramaQt.h"
#include "modelo/archivos.h"
#include "modelo/efectosSonoros.h"
#include "modelo/musica.h"
#include "vista/controlVolumen.h"
#include "vista/estiloJuego.h"
#include "vista/flujo.h"
#include "vista/golpesVisibles.h"
#include "vista/idioma.h"
#include "vista/rivalElegido.h"
#include "vista/volumen.h"
#ifdef CRIATON_CON_RED
#include "vista/ajustesRed.h"
#include "vista/opcionesRed.h"
#endif

#include <QApplication>
#include <QFileInfo>
#include <QThreadPool>
#include <QTimer>

#include <exception>

namespace criaton {

void MyApp::construir(QApplication& app, PilaPantallas& ventana) {
    // Qt reparte los rellenos altos entre hilos; con imágenes tan pequeñas como las nuestras el
    // ir y venir entre hilos cuesta más de lo que ahorra (medido: un tercio de la CPU de la
    // selección).
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    QApplication::setApplicationDisplayName(QString());
    // Fusion con la paleta derivada del rojo como color primario.
    app.setStyle(new EstiloJuego);
    // Los avisos del volumen no se ven hasta que se cambia: se hacen cuando el menú ya se ve, y
    // sus fuentes y tamaños no retrasan la primera imagen.
    alPrimerFotograma(&ventana, [&ventana] {
        new IndicadorVolumen(ventana);
        new IndicadorVolumen(ventana, CanalVolumen::efectos);
    });
    flujo::fijarGuardados(ventana, guardados_);
    flujo::abrirMenu(&ventana);
}

std::unique_ptr<PilaPantallas> crearVentana() {
    auto v = std::make_unique<PilaPantallas>();
    v->setWindowTitle(QStringLiteral("CRIATON"));
    v->setMinimumSize(1280, 720);
    v->setMaximumSize(1280, 720);
    v->setGeometry(100, 100, 800, 600);
    return v;
}

Juego::Juego(QApplication& app, double escalaReloj)
    : reloj_(escalaReloj), app_(sistema_, consola()) {
    QApplication::setApplicationName(QStringLiteral("criaton"));
    QApplication::setOrganizationName(QString());
    // SIGTERM, SIGINT y SIGHUP cierran como "Salir"; una que llegue durante el arranque
    // cierra en cuanto empieza el bucle de eventos.
    senales_ = std::make_unique<CierrePorSenales>();
    fijarRelojJuego(&reloj_);
    registrarFuentes();
    marcarFase("fuentes");
    // La música empieza cuando el menú ya se ve: cargar SDL y abrir el dispositivo de audio
    // no retrasa la primera imagen.
    Musica::fijarFabrica([this] {
        return std::make_unique<ReproductorSdl>(
            [](const std::string& recurso) {
                return rutaRecurso("assets/" + recurso).toStdString();
            },
            &primerFotograma_);
    });
    // Los efectos comparten el dispositivo de la música y se cargan después del primer
    // fotograma, como ella.
    EfectosSonoros::fijarFabrica([]() -> std::unique_ptr<ReproductorEfectos> {
        if (auto* sdl = dynamic_cast<ReproductorSdl*>(&Musica::instance().reproductor()))
            return std::make_unique<EfectosSdl>(*sdl);
        return nullptr;
    });
    ventana_ = crearVentana();
    ajuste_ = std::make_unique<VentanaAjustada>(*ventana_);
    alPrimerFotograma(ventana_.get(), [this] {
        primerFotograma_.ocurrir();
        ajuste_->comprobar();
        mando_.iniciar();
        QTimer::singleShot(0, ventana_.get(), [] { EfectosSonoros::instancia().cargar(); });
    });
    prepararNiveles(app_.guardados());
    prepararAjustes();
    marcarFase("niveles");
    app_.construir(app, *ventana_);
#ifdef CRIATON_CON_RED
    // --anfitrion o --unirse: su sala encima del menú.
    abrirSalaDeLaLineaDeOrdenes(*ventana_, QCoreApplication::arguments());
#endif
    marcarFase("menu");
    medirPrimerFotograma(ventana_.get());
    ajuste_->mostrar();
    marcarFase("show");
}

void Juego::prepararAjustes() {
    // Junto al archivo de niveles; sin carpeta para él, tampoco hay ajustes que guardar.
    if (!archivo.empty()) {
        ajustes_ =
            std::make_unique<AjustesQt>(QFileInfo(QString::fromStdString(archivo)).absolutePath() +
                                            QStringLiteral("/ajustes.ini"),
                                        [](std::string_view linea) { consola().escribir(linea); });
        if (auto paso = ajustes_->leerPasoVolumen(Musica::kPasosVolumen))
            Musica::instance().fijarPasoVolumen(*paso);
        Volumen::musica().fijarAjustes(ajustes_.get());
        Idioma::instancia().fijarAjustes(ajustes_.get());
#ifdef CRIATON_CON_RED
        fijarAjustesRed(ajustes_.get());
#endif
        if (auto paso =
                ajustes_->leerEntero(Volumen::efectos().clave(), EfectosSonoros::kPasosVolumen))
            EfectosSonoros::instancia().fijarPasoVolumen(*paso);
        Volumen::efectos().fijarAjustes(ajustes_.get());
        if (auto r = ajustes_->leerEntero("pantalla/movimientoReducido", 1))
            GolpesVisibles::fijarMovimientoReducido(*r == 1);
        if (auto r = ajustes_->leerEntero(RivalElegido::kClave, static_cast<int>(kRivales) - 1))
            RivalElegido::instancia().fijar(static_cast<Rival>(*r));
        RivalElegido::instancia().fijarAjustes(ajustes_.get());
    }
    // Antes de la primera pantalla: --idioma, CRIATON_IDIOMA o el guardado; el español si no.
    const QString idioma = Idioma::elegido(QCoreApplication::arguments(), ajustes_.get());
    if (!idioma.isEmpty() && !Idioma::instancia().fijar(idioma))
        consola().escribir("Idioma desconocido: " + valorEnConsola(idioma.toStdString()) +
                           " (hay es y en); se juega en español.");
    atajos_ = std::make_unique<Atajos>([this] { ajuste_->alternarPantallaCompleta(); });
    qApp->installEventFilter(atajos_.get());
}

Juego::~Juego() {
    atajos_.reset();
    ajuste_.reset(); // suelta la pila antes de destruirla
    Volumen::musica().fijarAjustes(nullptr);
    Idioma::instancia().fijarAjustes(nullptr);
    Volumen::efectos().fijarAjustes(nullptr);
#ifdef CRIATON_CON_RED
    fijarAjustesRed(nullptr);
#endif
    RivalElegido::instancia().fijarAjustes(nullptr);
    senales_.reset();
    ventana_.reset();
    // Los efectos usan el reproductor de la música: se van antes. La música (y con ella SDL)
    // se cierra antes que el reloj en el que espera.
    EfectosSonoros::reiniciar();
    EfectosSonoros::fijarFabrica(nullptr);
    Musica::reiniciar();
    Musica::fijarFabrica(nullptr);
    fijarRelojJuego(nullptr);
}

void prepararNiveles(Guardados& guardados) {
    auto& archivoNiveles = guardados.archivoNiveles();
    try {
        archivoNiveles.crearArchivo().ejecutarSincrona();
    } catch (const std::exception& e) {
        consola().escribir(QCoreApplication::translate("criaton::Juego",
                                                       "No se pudo preparar el archivo de niveles "
                                                       "(%1); los niveles de esta partida no se "
                                                       "guardarán.")
                               .arg(QString::fromUtf8(e.what()))
                               .toStdString());
        niveles.assign(kRanuras, 1);
        return;
    }
    archivoNiveles.leerArchivo().ejecutarSincrona();
}

} // namespace criaton
