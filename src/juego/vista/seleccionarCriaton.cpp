#include "vista/seleccionarCriaton.h"

#include "adaptadores/fuentesQt.h"
#include "marco/accesible.h"
#include "marco/barraTitulo.h"
#include "marco/componentes.h"
#include "marco/contenidoConFlechas.h"
#include "marco/paleta.h"
#include "modelo/archivos.h"
#include "modelo/musica.h"
#include "vista/flujo.h"
#include "vista/nombres.h"
#include "vista/rivalElegido.h"
#include "vista/tipos.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace criaton {

void PiezasSeleccion::nombrar() const {
    Pantalla::nombrarPieza(barra, "barra");
    Pantalla::nombrarPieza(botonVolver, "botonVolver");
    Pantalla::nombrarPieza(botonRival, "botonRival");
    Pantalla::nombrarPieza(botonAtaques, "botonAtaques");
    Pantalla::nombrarPieza(botonContinuar, "botonContinuar");
    Pantalla::nombrarPieza(rejilla, "rejilla");
    Pantalla::nombrarSerie(tarjetas, "tarjeta");
}

namespace {

constexpr int kAncho = 1280;
constexpr int kAltoCuerpo = 720 - BarraTitulo::kAlto;
constexpr int kMargenRejilla = 20; // por encima de la primera fila y por debajo de la última
constexpr int kHueco = 10;         // entre tarjetas
constexpr int kColumnas = 6;
constexpr int kFilas = 3;
constexpr double kProporcion = 0.65; // ancho / alto
constexpr int kTamIcono = 32;
constexpr int kSeparacionIcono = 6;

bool esFlecha(int tecla) {
    return tecla == Qt::Key_Left || tecla == Qt::Key_Right || tecla == Qt::Key_Up ||
           tecla == Qt::Key_Down;
}

} // namespace

VentanaSeleccionarCriatonDinamica::VentanaSeleccionarCriatonDinamica(
    VentanaSeleccionarCriaton& pantalla)
    : pantalla_(pantalla) {}

VentanaSeleccionarCriatonDinamica::~VentanaSeleccionarCriatonDinamica() {
    // Los widgets mueren después que el estado; el aviso de foco no debe llegar a un estado
    // ya destruido.
    QObject::disconnect(focoCambiado_);
    QObject::disconnect(rivalCambiado_);
}

ImagenAnimada* VentanaSeleccionarCriatonDinamica::imagenExcepcion(std::string_view ruta,
                                                                  Ajuste ajuste) {
    return new ImagenAnimada(ruta, ajuste);
}

QSize VentanaSeleccionarCriatonDinamica::tamanoTarjeta() {
    // Lo justo para que las tres filas quepan en el cuerpo sin desplazarse…
    int alto = (kAltoCuerpo - 2 * kMargenRejilla - (kFilas - 1) * kHueco) / kFilas;
    int ancho = static_cast<int>(std::lround(alto * kProporcion));
    // …salvo que el nombre más largo no quepa junto a su icono: entonces la tarjeta crece y
    // la rejilla se desplaza.
    const QFontMetrics fm(fuentePixel(12, true));
    int nombreMasLargo = 0;
    for (const auto& c : criatones)
        if (c) nombreMasLargo = std::max(nombreMasLargo, fm.horizontalAdvance(nombreMostrado(*c)));
    const int necesario = 2 * 10 + kTamIcono + kSeparacionIcono + nombreMasLargo + 4;
    if (ancho < necesario) {
        ancho = necesario;
        alto = static_cast<int>(std::lround(ancho / kProporcion));
    }
    return {ancho, alto};
}

QString VentanaSeleccionarCriatonDinamica::textoNivel(std::int64_t nivel) {
    // La línea ocupa el ancho de la tarjeta menos sus márgenes de 10.
    return prefijoYNumero(tr("nivel: "), nivel, fuentePixel(12, true),
                          tamanoTarjeta().width() - 2 * 10);
}

Tarjeta* VentanaSeleccionarCriatonDinamica::targetaCriaton(
    const QString& nombre, std::string_view gifFrente, const QColor& colorIcono,
    const QString& nombreIcono, std::int64_t nivel, std::function<void()> accion) {
    auto* t = new Tarjeta;
    t->fijarRadio(15);
    t->setFixedSize(Tarjeta::conSombra(tamanoTarjeta()));
    t->alPulsar(std::move(accion));
    t->setAccessibleName(nombre);

    auto* col = new QVBoxLayout(t);
    col->setContentsMargins(10, 10, 10, 10);
    col->setSpacing(0);
    auto* imagen = imagenExcepcion(gifFrente, Ajuste::Contener);
    imagen->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    imagen->setAttribute(Qt::WA_TransparentForMouseEvents);
    // La animación se pinta sobre el color de la tarjeta: al animar no hay que repintar ni la
    // tarjeta ni el fondo de debajo.
    imagen->fijarFondo([t] { return t->colorVisible(); });
    col->addWidget(imagen, 1);
    col->addSpacing(10);

    auto* fila = new QHBoxLayout;
    fila->setSpacing(kSeparacionIcono);
    fila->addStretch();
    fila->addWidget(icono(nombreIcono, kTamIcono, colorIcono));
    auto* etiquetaNombre = textoPixel(nombre, 12, true);
    etiquetaNombre->setObjectName(QStringLiteral("nombre"));
    fila->addWidget(etiquetaNombre);
    fila->addStretch();
    col->addLayout(fila);

    auto* etiquetaNivel = textoPixel(textoNivel(nivel), 12, true);
    etiquetaNivel->setObjectName(QStringLiteral("nivel"));
    etiquetaNivel->setAlignment(Qt::AlignCenter);
    col->addWidget(etiquetaNivel);
    return t;
}

Tarjeta* VentanaSeleccionarCriatonDinamica::botonArriba(std::function<void()> accion) {
    auto* b = tarjetaTexto(tr("Continuar"), colores_juego::gris, 0, std::move(accion));
    return b;
}

Tarjeta* VentanaSeleccionarCriatonDinamica::botonTabla(std::function<void()> accion) {
    return tarjetaTexto(tr("Ataques"), colores_juego::verde, 15, std::move(accion));
}

Tarjeta* VentanaSeleccionarCriatonDinamica::botonElegirRival(std::function<void()> accion) {
    auto* t = new Tarjeta;
    t->fijarRadio(15);
    t->fijarColor(colores_juego::amarillo);
    t->fijarElevacion(15);
    t->alPulsar(std::move(accion));
    auto* col = new QVBoxLayout(t);
    col->setContentsMargins(14, 6, 14, 6);
    col->setSpacing(4);
    auto* titulo = textoPixel(tr("Rival"), 10, false);
    titulo->setAlignment(Qt::AlignCenter);
    col->addWidget(titulo);
    auto* valor = textoPixel(QString(), 12, true);
    valor->setObjectName(QStringLiteral("valor"));
    valor->setAlignment(Qt::AlignCenter);
    col->addWidget(valor);
    // Del ancho del nombre más largo: al cambiar de rival no se mueve nada.
    const QFontMetrics fm(fuentePixel(12, true));
    int ancho = fm.horizontalAdvance(titulo->text());
    for (const Rival r : {Rival::azar, Rival::listo, Rival::experto})
        ancho = std::max(ancho, fm.horizontalAdvance(RivalElegido::nombre(r)));
    valor->setMinimumWidth(ancho);
    t->setFixedSize(t->sizeHint());
    return t;
}

void VentanaSeleccionarCriatonDinamica::construir() {
    auto& p = pantalla_;

    barra = new BarraTitulo(tr("Seleccionar Criatón"), false, true, &p);
    barra->move(0, 0);
    botonVolver = barra->volver();
    QObject::connect(botonVolver, &QAbstractButton::clicked, &p, [this] { volver(); });
    botonRival = botonElegirRival([this] { cambiarRival(); });
    botonAtaques = botonTabla([this] { abrirTabla(); });
    botonContinuar = botonArriba([this] { continuar(); });
    // A la izquierda de "Ataques" y "Continuar", que siguen en su sitio.
    barra->anadirDerecha(botonRival);
    barra->anadirDerecha(botonAtaques);
    barra->anadirDerecha(botonContinuar);
    rivalCambiado_ = QObject::connect(&RivalElegido::instancia(), &RivalElegido::cambiado,
                                      botonRival, [this] { redibujar(); });

    auto* fondo = imagenExcepcion("assets/Gifs/fondoPrincipal.gif", Ajuste::Cubrir);
    fondo->setParent(&p);
    fondo->setGeometry(0, BarraTitulo::kAlto, kAncho, kAltoCuerpo);

    rejilla = new QScrollArea(&p);
    rejilla->setFrameShape(QFrame::NoFrame);
    rejilla->setWidgetResizable(true);
    rejilla->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rejilla->setFocusPolicy(Qt::NoFocus);
    rejilla->setAttribute(Qt::WA_TranslucentBackground);
    rejilla->viewport()->setAutoFillBackground(false);
    auto* contenido = new ContenidoConFlechas([this](int tecla) {
        const auto& t = tarjetas;
        return std::find(t.begin(), t.end(), QApplication::focusWidget()) != t.end() &&
               moverFoco(tecla);
    });
    contenido->setAttribute(Qt::WA_TranslucentBackground);
    auto* grid = new QGridLayout(contenido);
    // Los márgenes de sombra de las tarjetas ya separan sus cuerpos 10 en ambas direcciones.
    grid->setSpacing(0);
    grid->setContentsMargins(0, kMargenRejilla - Tarjeta::kMargenArriba, 0,
                             kMargenRejilla - Tarjeta::kMargenAbajo);
    grid->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    tarjetas.clear();
    etiquetasNivel.clear();
    for (std::size_t k = 0; k < criatones.size(); ++k) {
        const auto& c = *criatones[k];
        const auto& aspecto = aspectoDeRanura(k);
        auto* t = targetaCriaton(
            nombreMostrado(c), c.gifFrente, aspecto.color(),
            QString::fromLatin1(aspecto.icono.data(), static_cast<int>(aspecto.icono.size())),
            nivelDeRanura(k), [this, k] { alternar(k); });
        grid->addWidget(t, static_cast<int>(k) / kColumnas, static_cast<int>(k) % kColumnas);
        tarjetas.push_back(t);
        etiquetasNivel.push_back(t->findChild<QLabel*>(QStringLiteral("nivel")));
    }
    rejilla->setWidget(contenido);
    // setWidget enciende el relleno del contenido: Qt lo daría por opaco aunque no pinta nada
    // (es transparente), y entonces copiaría sus píxeles al desplazarlo, con el fondo animado
    // de debajo, y dejaría de repintar lo que hay detrás de él.
    contenido->setAutoFillBackground(false);
    rejilla->setGeometry(0, BarraTitulo::kAlto, kAncho, kAltoCuerpo);
    // Las nubes que pasan por detrás de una tarjeta o de la barra de desplazamiento (opaca)
    // no se ven: ni el fondo ni lo de encima se repintan por ellas.
    fondo->fijarTapas([this, fondo] {
        QRegion r;
        for (const Tarjeta* t : tarjetas)
            r += t->zonaOpaca().translated(t->mapTo(&pantalla_, QPoint()) - fondo->pos());
        r &= rejilla->viewport()->geometry().translated(rejilla->pos() - fondo->pos());
        if (const QScrollBar* b = rejilla->verticalScrollBar(); b->isVisible())
            r += QRect(b->mapTo(&pantalla_, QPoint()) - fondo->pos(), b->size());
        return r;
    });

    // Orden del tabulador: volver, "Rival", "Ataques", "Continuar" y las tarjetas por filas.
    QWidget* anterior = botonVolver;
    for (QWidget* w : {static_cast<QWidget*>(botonRival), static_cast<QWidget*>(botonAtaques),
                       static_cast<QWidget*>(botonContinuar)}) {
        QWidget::setTabOrder(anterior, w);
        anterior = w;
    }
    for (Tarjeta* t : tarjetas) {
        QWidget::setTabOrder(anterior, t);
        anterior = t;
    }
    // La tarjeta que recibe el foco se hace visible aunque haya que desplazar.
    focoCambiado_ = QObject::connect(
        qApp, &QApplication::focusChanged, contenido, [this](QWidget*, QWidget* a) {
            if (std::find(tarjetas.begin(), tarjetas.end(), a) != tarjetas.end())
                rejilla->ensureWidgetVisible(a, 0, kMargenRejilla);
        });
    redibujar();
    nombrar();
}

void VentanaSeleccionarCriatonDinamica::redibujar() {
    for (std::size_t k = 0; k < tarjetas.size(); ++k) {
        Tarjeta* t = tarjetas[k];
        const bool esMarcada = seleccionado && static_cast<std::int64_t>(k) == indiceSeleccionado;
        t->fijarColor(esMarcada ? colores_juego::rojo : colores_juego::blancoRoto);
        t->fijarElevacion(esMarcada ? 0 : 20);
        if (QLabel* n = etiquetasNivel[k]) n->setText(textoNivel(nivelDeRanura(k)));
        t->setAccessibleName(tr("%1, tipo %2, nivel %3")
                                 .arg(nombreMostrado(*criatones[k]), tipoMostrado(kTipos[k]))
                                 .arg(nivelDeRanura(k)));
        accesible::fijarMarcada(t, esMarcada);
    }
    if (botonRival) {
        // Contra otra persona no hay rival que elegir.
        botonRival->setVisible(!pantalla_.alElegir);
        const QString nombre = RivalElegido::nombre(RivalElegido::instancia().actual());
        if (auto* valor = botonRival->findChild<QLabel*>(QStringLiteral("valor")))
            valor->setText(nombre);
        botonRival->setAccessibleName(tr("Rival: %1").arg(nombre));
        botonRival->setToolTip(tr("Rival: %1 (pulsa para cambiarlo)").arg(nombre));
    }
    if (botonContinuar) {
        botonContinuar->fijarColor(seleccionado ? colores_juego::verde : colores_juego::gris);
        botonContinuar->fijarElevacion(seleccionado ? 15 : 0);
        botonContinuar->fijarActiva(seleccionado);
    }
}

void VentanaSeleccionarCriatonDinamica::limpiarSeleccion() {
    seleccionado = false;
    nombreSeleccionado.clear();
    criatonesElegidos.clear();
    indiceSeleccionado = -1;
}

void VentanaSeleccionarCriatonDinamica::alternar(std::size_t ranura) {
    if (seleccionado) {
        // Con una marcada, cualquier toque desmarca; la tocada tampoco queda marcada.
        limpiarSeleccion();
    } else if (ranura < criatones.size()) {
        seleccionado = true;
        nombreSeleccionado = criatones[ranura]->nombre;
        criatonesElegidos.push_back(criatones[ranura]);
        indiceSeleccionado = static_cast<std::int64_t>(ranura);
    }
    redibujar();
}

void VentanaSeleccionarCriatonDinamica::continuar() {
    if (!seleccionado || indiceSeleccionado < 0) return;
    if (pantalla_.alElegir) {
        // Una copia: la partida puede quitar esta pantalla mientras la usa.
        const auto alElegir = pantalla_.alElegir;
        alElegir(static_cast<std::size_t>(indiceSeleccionado));
        return;
    }
    if (!sorteos) sorteos = std::make_unique<SorteosCombate>();
    CombatePreparado combate =
        prepararCombate(*sorteos, static_cast<std::size_t>(indiceSeleccionado));
    combate.registro.rival = RivalElegido::instancia().actual();
    flujo::abrirCombate(pantalla_.pila(), std::move(combate), pantalla_.musicaActiva);
}

void VentanaSeleccionarCriatonDinamica::cambiarRival() {
    RivalElegido::instancia().siguiente(); // avisa, y `redibujar` lo enseña
}

void VentanaSeleccionarCriatonDinamica::abrirTabla() {
    flujo::abrirTabla(pantalla_.pila(), pantalla_.musicaActiva);
}

void VentanaSeleccionarCriatonDinamica::volver() {
    limpiarSeleccion();
    flujo::volver(pantalla_.pila());
}

VentanaSeleccionarCriaton::VentanaSeleccionarCriaton(bool musicaActiva, QWidget* padre)
    : PantallaDeTarjetas(padre), musicaActiva(musicaActiva) {
    // La vista, al apilarse (`alInsertar`), con la plantilla ya sorteada.
    estado_ = std::make_unique<VentanaSeleccionarCriatonDinamica>(*this);
}

void VentanaSeleccionarCriaton::alInsertar() {
    estado_->sorteos = std::make_unique<SorteosCombate>();
    prepararPlantilla(*estado_->sorteos);
    if (!construida_) {
        construida_ = true;
        estado_->construir();
    }
    if (musicaActiva) Musica::instance().activarMusicaMenu();
}

void VentanaSeleccionarCriaton::alCubrir() {
    focoPrevio_ = estado_->piezaConFoco(focusWidget());
}

void VentanaSeleccionarCriaton::alDescubrir() {
    estado_->redibujar();
    QWidget* foco = estado_->pieza(focoPrevio_);
    if (foco && foco->isEnabled() && foco->focusPolicy() != Qt::NoFocus)
        foco->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

namespace {
// Números de pieza de los botones de la barra, aparte de los 0..17 de las tarjetas.
constexpr int kPiezaVolver = 100;
constexpr int kPiezaAtaques = 101;
constexpr int kPiezaContinuar = 102;
constexpr int kPiezaRival = 103;
} // namespace

int VentanaSeleccionarCriatonDinamica::piezaConFoco(const QWidget* w) const {
    if (!w) return -1;
    for (std::size_t k = 0; k < tarjetas.size(); ++k)
        if (tarjetas[k] == w) return static_cast<int>(k);
    if (w == botonVolver) return kPiezaVolver;
    if (w == botonAtaques) return kPiezaAtaques;
    if (w == botonContinuar) return kPiezaContinuar;
    if (w == botonRival) return kPiezaRival;
    return -1;
}

QWidget* VentanaSeleccionarCriatonDinamica::pieza(int numero) const {
    if (numero >= 0 && static_cast<std::size_t>(numero) < tarjetas.size())
        return tarjetas[static_cast<std::size_t>(numero)];
    if (numero == kPiezaVolver) return botonVolver;
    if (numero == kPiezaAtaques) return botonAtaques;
    if (numero == kPiezaContinuar) return botonContinuar;
    if (numero == kPiezaRival) return botonRival;
    return nullptr;
}

bool VentanaSeleccionarCriatonDinamica::moverFoco(int tecla) {
    if (!esFlecha(tecla) || tarjetas.empty()) return false;
    QWidget* foco = QApplication::focusWidget();
    const auto it = std::find(tarjetas.begin(), tarjetas.end(), foco);
    if (it != tarjetas.end()) {
        const int i = static_cast<int>(it - tarjetas.begin());
        const int n = static_cast<int>(tarjetas.size());
        int destino = i;
        switch (tecla) {
        case Qt::Key_Left:
            destino = i % kColumnas > 0 ? i - 1 : i;
            break;
        case Qt::Key_Right:
            destino = (i % kColumnas < kColumnas - 1 && i + 1 < n) ? i + 1 : i;
            break;
        case Qt::Key_Up:
            destino = i - kColumnas;
            break;
        default:
            destino = i + kColumnas < n ? i + kColumnas : i;
            break;
        }
        if (destino < 0) // desde la fila de arriba se sube a la barra
            (botonContinuar->activa() ? botonContinuar : botonAtaques)
                ->setFocus(Qt::TabFocusReason);
        else
            tarjetas[static_cast<std::size_t>(destino)]->setFocus(Qt::TabFocusReason);
        return true;
    }
    const bool enBarra = foco && barra && barra->isAncestorOf(foco);
    if (enBarra && (tecla == Qt::Key_Left || tecla == Qt::Key_Right)) {
        std::vector<QWidget*> botones = {botonVolver, botonAtaques};
        if (!botonRival->isHidden()) botones.insert(botones.begin() + 1, botonRival);
        if (botonContinuar->activa()) botones.push_back(botonContinuar);
        const auto b = std::find(botones.begin(), botones.end(), foco);
        if (b != botones.end()) {
            const auto j = std::clamp<std::ptrdiff_t>(
                (b - botones.begin()) + (tecla == Qt::Key_Right ? 1 : -1), 0,
                static_cast<std::ptrdiff_t>(botones.size()) - 1);
            botones[static_cast<std::size_t>(j)]->setFocus(Qt::TabFocusReason);
        }
    } else if (!enBarra || tecla == Qt::Key_Down) {
        // Desde la barra hacia abajo, o sin foco en ninguna pieza: a la primera tarjeta.
        tarjetas.front()->setFocus(Qt::TabFocusReason);
    }
    return true;
}

} // namespace criaton
