#include "vista/repeticiones.h"

#include "controllador/repeticionesGuardadas.h"
#include "marco/accesible.h"
#include "marco/barraTitulo.h"
#include "marco/componentes.h"
#include "marco/contenidoConFlechas.h"
#include "marco/imagenFija.h"
#include "marco/paleta.h"
#include "modelo/criaton.h"
#include "vista/flujo.h"
#include "vista/historialCombates.h"
#include "vista/idioma.h"
#include "vista/nombres.h"

#include <QApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace criaton {

void PiezasRepeticiones::nombrar() const {
    Pantalla::nombrarPieza(barra, "barra");
    Pantalla::nombrarPieza(desplazamiento, "desplazamiento");
    Pantalla::nombrarPieza(vacia, "vacia");
    Pantalla::nombrarPieza(columna, "columna");
    Pantalla::nombrarSerie(tarjetas, "tarjeta");
    Pantalla::nombrarSerie(marcadores, "marcador");
}

namespace {

constexpr int kAncho = 1280;
constexpr QSize kFila{1080, 100};
constexpr int kLadoImagen = 84;
// Las que caben en la primera pantalla, y las que se añaden en cada vuelta del bucle de eventos.
constexpr std::size_t kFilasPrimeraPantalla = 6;
constexpr std::size_t kFilasPorTanda = 3;

QString nombreDe(const CriaturaRegistrada& c) {
    return nombreMostrado(especieDeRanura(static_cast<std::size_t>(c.especie)));
}

QString textoTurnos(std::int64_t n) {
    return n == 1 ? QCoreApplication::translate("VentanaRepeticionesDinamica", "1 turno")
                  : QCoreApplication::translate("VentanaRepeticionesDinamica", "%1 turnos").arg(n);
}

// La fecha y la hora en el formato del idioma del juego (la traducción elige el formato).
QString fecha(std::int64_t segundos) {
    const QString formato = QCoreApplication::translate(
        "VentanaRepeticionesDinamica", "dd/MM/yyyy HH:mm", "formato de fecha y hora de QDateTime");
    return QLocale(Idioma::instancia().codigo())
        .toString(QDateTime::fromSecsSinceEpoch(segundos), formato);
}

// Imagen, nombre y nivel de una criatura del combate.
QWidget* criatura(const CriaturaRegistrada& c) {
    auto* w = new QWidget;
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* fila = new QHBoxLayout(w);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(8);
    fila->addWidget(new ImagenFija(especieDeRanura(static_cast<std::size_t>(c.especie)).gifFrente,
                                   kLadoImagen));
    auto* col = new QVBoxLayout;
    col->setSpacing(6);
    col->addStretch();
    col->addWidget(textoPixel(nombreDe(c), 12, true));
    col->addWidget(textoPixel(
        QCoreApplication::translate("VentanaRepeticionesDinamica", "Nv. %1").arg(c.nivel), 10,
        false));
    col->addStretch();
    fila->addLayout(col);
    w->setFixedWidth(300);
    return w;
}

} // namespace

VentanaRepeticionesDinamica::VentanaRepeticionesDinamica(VentanaRepeticiones& pantalla)
    : pantalla_(pantalla) {}

QString VentanaRepeticionesDinamica::descripcion(const CombateGuardado& c, bool valida) {
    const auto& r = c.registro;
    QString final;
    if (!valida)
        final = tr("ya no se repite igual");
    else
        final = (c.victoria ? tr("victoria") : tr("derrota")) + tr(" en ") + textoTurnos(c.turnos);
    return tr("%1 nivel %2 contra %3 nivel %4, %5, %6%7")
        .arg(nombreDe(r.jugador))
        .arg(r.jugador.nivel)
        .arg(nombreDe(r.enemigo))
        .arg(r.enemigo.nivel)
        .arg(final, fecha(c.fecha), c.guardada ? tr(", guardada") : QString());
}

void VentanaRepeticionesDinamica::construir() {
    auto& p = pantalla_;
    ++generacion_;
    barra = new BarraTitulo(tr("Repeticiones"), true, true, &p);
    barra->move(0, 0);
    QObject::connect(barra->volver(), &QAbstractButton::clicked, &p, [this] { volver(); });

    auto* fondo = new QWidget(&p);
    fondo->setAutoFillBackground(true);
    QPalette pal = fondo->palette();
    pal.setColor(QPalette::Window, colores_juego::blancoRoto);
    fondo->setPalette(pal);
    fondo->setGeometry(0, BarraTitulo::kAlto, kAncho, 720 - BarraTitulo::kAlto);

    auto& almacen = pantalla_.archivo;
    const auto& lista = almacen.lista();
    if (lista.empty()) {
        vacia = textoPixel(tr("Aún no hay combates.\n\nJuega uno y aparecerá aquí."), 15, true);
        vacia->setParent(&p);
        vacia->setAlignment(Qt::AlignCenter);
        vacia->setGeometry(0, BarraTitulo::kAlto, kAncho, 720 - BarraTitulo::kAlto);
        return;
    }

    desplazamiento = new QScrollArea(&p);
    desplazamiento->setFrameShape(QFrame::NoFrame);
    desplazamiento->setWidgetResizable(true);
    desplazamiento->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    desplazamiento->setFocusPolicy(Qt::NoFocus);
    desplazamiento->setAccessibleName(tr("Combates guardados"));
    auto* contenido = new ContenidoConFlechas([this](int tecla) { return moverFoco(tecla); });
    contenido->setAutoFillBackground(true);
    contenido->setPalette(pal);
    auto* col = new QVBoxLayout(contenido);
    col->setContentsMargins(0, 20 - Tarjeta::kMargenArriba, 0, 20);
    col->setSpacing(8);
    col->addStretch();

    columna = col;
    desplazamiento->setWidget(contenido);
    desplazamiento->setGeometry(0, BarraTitulo::kAlto, kAncho, 720 - BarraTitulo::kAlto);
    desplazamiento->verticalScrollBar()->setSingleStep(kFila.height() / 2);

    // Antes del primer fotograma, sólo las filas de la primera pantalla (cada una comprueba que
    // su combate se repite igual); el resto, por tandas. El contenido tiene ya la altura de la
    // lista entera: la barra de desplazamiento no cambia mientras llegan.
    completarHasta(kFilasPrimeraPantalla);
    const int porFila = columna->itemAt(0)->minimumSize().height() + col->spacing();
    const auto faltan = static_cast<int>(lista.size() - tarjetas.size());
    contenido->setMinimumHeight(col->minimumSize().height() + faltan * porFila);
    seguirDespues();
    nombrar();
}

void VentanaRepeticionesDinamica::completarHasta(std::size_t n) {
    if (!columna) return;
    const auto total = std::min(n, pantalla_.archivo.lista().size());
    while (tarjetas.size() < total)
        anadirFila(tarjetas.size());
}

void VentanaRepeticionesDinamica::seguirDespues() {
    if (!columna || tarjetas.size() >= pantalla_.archivo.lista().size()) return;
    QTimer::singleShot(0, columna->parentWidget(), [this, g = generacion_] {
        if (g != generacion_) return;
        completarHasta(tarjetas.size() + kFilasPorTanda);
        seguirDespues();
    });
}

void VentanaRepeticionesDinamica::anadirFila(std::size_t i) {
    auto& almacen = pantalla_.archivo;
    const auto& c = almacen.lista()[i];
    const bool valida = almacen.valida(i);
    auto* t = new Tarjeta;
    t->fijarRadio(15);
    t->fijarElevacion(valida ? 6 : 0);
    t->fijarColor(valida ? colores_juego::fondoTarjeta : colores_juego::blancoRoto);
    t->setFixedSize(Tarjeta::conSombra(kFila));
    if (valida)
        t->alPulsar([this, i] { ver(i); });
    else
        t->fijarActiva(false);
    t->setAccessibleName(descripcion(c, valida));
    auto* fila = new QHBoxLayout(t);
    fila->setContentsMargins(Tarjeta::kMargenLado + 16, Tarjeta::kMargenArriba,
                             Tarjeta::kMargenLado + 16, Tarjeta::kMargenAbajo);
    fila->setSpacing(16);
    fila->addWidget(criatura(c.registro.jugador));
    fila->addWidget(textoPixel(tr("vs"), 12, true, colores_juego::gris));
    fila->addWidget(criatura(c.registro.enemigo));
    auto* datos = new QVBoxLayout;
    datos->setSpacing(8);
    datos->addStretch();
    QLabel* final = nullptr;
    if (!valida)
        final = textoPixel(tr("No se repite igual"), 10, true, colores_juego::gris);
    else if (c.victoria)
        final = textoPixel(tr("VICTORIA"), 15, true, colores_juego::verde);
    else
        final = textoPixel(tr("DERROTA"), 15, true, colores_juego::rojo);
    final->setObjectName(QStringLiteral("final"));
    datos->addWidget(final);
    datos->addWidget(textoPixel(textoTurnos(c.turnos), 10, false));
    datos->addWidget(textoPixel(fecha(c.fecha), 10, false));
    datos->addStretch();
    fila->addLayout(datos, 1);

    auto* marcador =
        new BotonIcono(c.guardada ? QStringLiteral("bookmark") : QStringLiteral("bookmark_border"),
                       32, c.guardada ? colores_juego::naranja : colores_juego::gris);
    marcador->setToolTip(c.guardada ? tr("Guardada: no se borrará") : tr("Guardarla para siempre"));
    marcador->setAccessibleName(tr("Guardar esta repetición"));
    accesible::fijarMarcada(marcador, c.guardada,
                            c.guardada ? tr("Guardada") : tr("Se borrará tras 50 combates"));
    QObject::connect(marcador, &QAbstractButton::clicked, marcador,
                     [this, i] { alternarGuardada(i); });

    auto* linea = new QHBoxLayout;
    linea->setSpacing(12);
    linea->addStretch();
    linea->addWidget(t);
    linea->addWidget(marcador, 0, Qt::AlignVCenter);
    linea->addSpacing(44 - 12);
    linea->addStretch();
    // Antes del estiramiento final.
    columna->insertLayout(columna->count() - 1, linea);
    // En el orden del foco, tras la fila anterior: tarjeta (si se abre) y marcador.
    QWidget* anterior = marcadores.empty() ? static_cast<QWidget*>(barra->volver())
                                           : static_cast<QWidget*>(marcadores.back());
    if (t->activa()) {
        QWidget::setTabOrder(anterior, t);
        anterior = t;
    }
    QWidget::setTabOrder(anterior, marcador);
    // Los hijos añadidos a un widget ya visible nacen ocultos.
    if (columna->parentWidget()->isVisible()) {
        t->show();
        marcador->show();
    }
    tarjetas.push_back(t);
    marcadores.push_back(marcador);
    t->setObjectName(Pantalla::nombreNumerado(QStringLiteral("tarjeta"), i));
    marcador->setObjectName(Pantalla::nombreNumerado(QStringLiteral("marcador"), i));
}

bool VentanaRepeticionesDinamica::moverFoco(int tecla) {
    QWidget* foco = QApplication::focusWidget();
    if (tecla == Qt::Key_Left || tecla == Qt::Key_Right) {
        // En la misma fila, de la tarjeta a su marcador y vuelta: el mando no tiene tabulador.
        for (std::size_t i = 0; i < tarjetas.size(); ++i) {
            QWidget* destino = nullptr;
            if (tecla == Qt::Key_Right && tarjetas[i] == foco) destino = marcadores[i];
            if (tecla == Qt::Key_Left && marcadores[i] == foco && tarjetas[i]->activa())
                destino = tarjetas[i];
            if (destino) {
                destino->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
        return false;
    }
    if (tecla != Qt::Key_Up && tecla != Qt::Key_Down) return false;
    std::ptrdiff_t actual = -1;
    bool enMarcador = false;
    for (std::size_t i = 0; i < tarjetas.size(); ++i) {
        if (tarjetas[i] == foco) actual = static_cast<std::ptrdiff_t>(i);
        if (marcadores[i] == foco) {
            actual = static_cast<std::ptrdiff_t>(i);
            enMarcador = true;
        }
    }
    const auto n = static_cast<std::ptrdiff_t>(columna ? pantalla_.archivo.lista().size() : 0);
    if (n == 0) return false;
    const std::ptrdiff_t destino =
        actual < 0 ? 0
                   : std::clamp<std::ptrdiff_t>(actual + (tecla == Qt::Key_Up ? -1 : 1), 0, n - 1);
    const auto d = static_cast<std::size_t>(destino);
    completarHasta(d + 1); // si aún no ha llegado su tanda
    QWidget* w =
        enMarcador || !tarjetas[d]->activa() ? static_cast<QWidget*>(marcadores[d]) : tarjetas[d];
    w->setFocus(Qt::TabFocusReason);
    if (desplazamiento) desplazamiento->ensureWidgetVisible(w, 0, 20);
    return true;
}

VentanaRepeticionesDinamica::Sitio VentanaRepeticionesDinamica::sitioConFoco() const {
    Sitio s;
    const QWidget* foco = QApplication::focusWidget();
    for (std::size_t i = 0; i < tarjetas.size(); ++i)
        if (tarjetas[i] == foco || marcadores[i] == foco) {
            s.fila = static_cast<std::ptrdiff_t>(i);
            s.marcador = marcadores[i] == foco;
        }
    if (desplazamiento) s.desplazado = desplazamiento->verticalScrollBar()->value();
    return s;
}

void VentanaRepeticionesDinamica::volverA(const Sitio& s) {
    if (s.fila < 0 || !columna) {
        pantalla_.setFocus(Qt::OtherFocusReason);
        return;
    }
    const auto i = static_cast<std::size_t>(s.fila);
    completarHasta(i + 1 + kFilasPrimeraPantalla);
    if (i >= tarjetas.size()) {
        pantalla_.setFocus(Qt::OtherFocusReason);
        return;
    }
    if (desplazamiento) desplazamiento->verticalScrollBar()->setValue(s.desplazado);
    QWidget* w =
        s.marcador || !tarjetas[i]->activa() ? static_cast<QWidget*>(marcadores[i]) : tarjetas[i];
    w->setFocus(Qt::OtherFocusReason);
}

void VentanaRepeticionesDinamica::ver(std::size_t i) {
    auto& almacen = pantalla_.archivo;
    if (i >= almacen.lista().size() || !almacen.valida(i)) return;
    flujo::abrirRepeticion(pantalla_.pila(), almacen.lista()[i]);
}

void VentanaRepeticionesDinamica::alternarGuardada(std::size_t i) {
    const auto& lista = pantalla_.archivo.lista();
    if (i >= lista.size()) return;
    const int desplazado = desplazamiento ? desplazamiento->verticalScrollBar()->value() : 0;
    pantalla_.archivo.marcar(i, !lista[i].guardada);
    pantalla_.archivo.guardar();
    // Se rehace la lista (una desmarcada fuera de las 50 más nuevas sale) con el foco y el
    // desplazamiento donde estaban.
    pantalla_.rehacer();
    // Las filas a la vista, ya antes del próximo fotograma.
    completarHasta(i + 1 + kFilasPrimeraPantalla);
    if (desplazamiento) desplazamiento->verticalScrollBar()->setValue(desplazado);
    if (!marcadores.empty()) marcadores[std::min(i, marcadores.size() - 1)]->setFocus();
}

void VentanaRepeticionesDinamica::volver() {
    flujo::volver(pantalla_.pila());
}

VentanaRepeticiones::VentanaRepeticiones(ArchivoRepeticiones& archivo, QWidget* padre)
    : PantallaDeTarjetas(padre), archivo(archivo) {
    estado_ = std::make_unique<VentanaRepeticionesDinamica>(*this);
    estado_->construir();
}

void VentanaRepeticiones::alCubrir() {
    sitioPrevio_ = estado_->sitioConFoco();
}

void VentanaRepeticiones::alDescubrir() {
    // Los widgets se rehicieron: el foco vuelve a la fila que lo tenía (sin él, Qt lo dejaría
    // en "volver", donde A saldría de la lista).
    estado_->volverA(sitioPrevio_);
}

} // namespace criaton
