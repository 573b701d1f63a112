#include "marco/ventanaEscalada.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QHoverEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QtWidgets/private/qgraphicsitem_p.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace criaton {

namespace {
// Lo que suman los pesos de una media (en una dirección).
constexpr int kPesoTotal = 1 << 12;
// El ratón deja de estar sobre `raiz` y lo que lleva dentro: lo que se veía resaltado al pasar
// por encima se apaga. Al pasar la pantalla de una ventana a otra, Qt no avisa de la salida a
// lo que estaba bajo el puntero en la de antes; al moverse en la nueva, entra lo que toque.
void olvidarRaton(QWidget* raiz) {
    QList<QWidget*> todos = raiz->findChildren<QWidget*>();
    todos.prepend(raiz);
    for (QWidget* w : std::as_const(todos)) {
        if (!w->testAttribute(Qt::WA_UnderMouse)) continue;
        w->setAttribute(Qt::WA_UnderMouse, false);
        QEvent salida(QEvent::Leave);
        QCoreApplication::sendEvent(w, &salida);
        if (w->testAttribute(Qt::WA_Hover)) {
            const QPointF fuera(-1, -1);
            QHoverEvent h(QEvent::HoverLeave, fuera, fuera, fuera);
            QCoreApplication::sendEvent(w, &h);
        }
    }
}

} // namespace

// El apoderado de la pantalla en la escena. Con su imagen propia (ItemCoordinateCache), Qt
// apunta cada rectángulo que cambia de la pantalla (en la lista de expuestos de esa imagen); la
// escena, en cambio, sólo sabe de una caja que los encierra todos (con dieciocho tarjetas
// animadas, casi la pantalla entera). Esa imagen no llega a pintarse nunca: la vista lee la
// lista, pinta esos rectángulos en su lienzo y los escala.
class VentanaEscalada::Apoderado : public QGraphicsProxyWidget {
  public:
    // Lo que cambió desde la última vez (en coordenadas de la pantalla); la lista queda vacía.
    QRegion tomarCambiado() {
        QGraphicsItemCache* cache = QGraphicsItemPrivate::get(this)->extraItemCache();
        QRegion r;
        if (cache->allExposed) {
            r = rect().toAlignedRect();
        } else {
            for (const QRectF& c : std::as_const(cache->exposed))
                r += c.toAlignedRect();
        }
        cache->allExposed = false;
        cache->exposed.clear();
        return r;
    }
};

double VentanaEscalada::factorPara(QSize contenido, QSize area, bool completa) {
    if (contenido.isEmpty() || area.isEmpty()) return 1.0;
    const double f = std::min(static_cast<double>(area.width()) / contenido.width(),
                              static_cast<double>(area.height()) / contenido.height());
    // A pantalla completa, un múltiplo entero en cuanto cabe el doble: píxeles iguales.
    if (completa && f >= 2.0) return std::floor(f);
    return f;
}

VentanaEscalada::VentanaEscalada(QWidget* contenido)
    : contenido_(contenido), foco_(contenido->focusWidget()) {
    setWindowTitle(contenido->windowTitle());
    setWindowIcon(contenido->windowIcon());
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBackgroundBrush(Qt::black);
    // Vecino más próximo: sin SmoothPixmapTransform las imágenes escaladas no se emborronan.
    setRenderHints(QPainter::TextAntialiasing);
    setAlignment(Qt::AlignCenter);
    setViewportUpdateMode(QGraphicsView::NoViewportUpdate);
    // Lo pinta todo paintEvent (el lienzo escalado): Qt no tiene que borrar nada antes.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    if (contenido->internalWinId()) {
        // Con ventana nativa propia se pintaría ella sola, sin escalar: se le quita pasándola
        // un momento por un padre.
        QWidget paso;
        contenido->setParent(&paso);
        contenido->setParent(nullptr);
    }
    auto* escena = new QGraphicsScene(this);
    escena->setBackgroundBrush(Qt::black);
    posicion_ = contenido->pos();
    olvidarRaton(contenido);
    proxy_ = new Apoderado;
    proxy_->setWidget(contenido);
    escena->addItem(proxy_);
    proxy_->setPos(0, 0); // el apoderado nace donde estaba la ventana
    // La pantalla se pinta a su tamaño propio en una imagen, y sólo lo que cambió; esa zona se
    // amplía sin suavizado. Así cada borde cae en píxeles enteros de la pantalla (sin rendijas
    // entre piezas vecinas).
    proxy_->setCacheMode(QGraphicsItem::ItemCoordinateCache, contenido->size());
    // La pila no toma el foco por sí misma, pero sus pantallas sí: el apoderado debe aceptarlo.
    proxy_->setFocusPolicy(Qt::StrongFocus);
    contenido->show(); // dentro de la escena: el apoderado la enseña a través de la vista
    escena->setSceneRect(QRectF(QPointF(0, 0), QSizeF(contenido->size())));
    // La escena avisa de que algo cambió (con una caja que lo abarca todo); la zona exacta la
    // sabe el apoderado, y sólo ésa se pinta, se escala y se repinta. La vista no repinta por
    // su cuenta (ni pinta la escena).
    connect(escena, &QGraphicsScene::changed, this, [this] { traerCambios(); });
    setScene(escena);
    setFocusPolicy(Qt::StrongFocus);
    ajustar();
}

VentanaEscalada::~VentanaEscalada() {
    soltar();
}

QWidget* VentanaEscalada::soltar() {
    if (!proxy_) return nullptr;
    QWidget* foco = contenido_->focusWidget();
    proxy_->setWidget(nullptr); // el contenido vuelve a ser una ventana sin padre
    olvidarRaton(contenido_);
    scene()->removeItem(proxy_);
    delete proxy_;
    proxy_ = nullptr;
    lienzo_ = QImage();
    dispositivo_ = QSize();
    escala_ = 0.0;
    contenido_->hide();
    contenido_->move(posicion_);
    if (foco) foco->setFocus(Qt::OtherFocusReason);
    return contenido_;
}

void VentanaEscalada::ajustar() {
    if (!proxy_) return;
    factor_ = factorPara(contenido_->size(), viewport()->size(), isFullScreen());
    setTransform(QTransform::fromScale(factor_, factor_));
    centerOn(proxy_);
    viewport()->update(); // la vista no repinta sola: otra escala, otras bandas
}

void VentanaEscalada::showEvent(QShowEvent* e) {
    QGraphicsView::showEvent(e);
    restaurarFoco();
}

bool VentanaEscalada::event(QEvent* e) {
    const bool hecho = QGraphicsView::event(e);
    // La escena sólo da el foco a sus piezas cuando la ventana ya es la activa.
    if (e->type() == QEvent::WindowActivate) restaurarFoco();
    return hecho;
}

void VentanaEscalada::restaurarFoco() {
    // El teclado sigue donde estaba: la vista, su apoderado y, dentro, el mismo widget.
    if (!proxy_) return;
    if (QWidget* f = contenido_->focusWidget()) foco_ = f;
    setFocus(Qt::ActiveWindowFocusReason);
    proxy_->setFocus(Qt::ActiveWindowFocusReason);
    if (foco_ && contenido_->isAncestorOf(foco_))
        foco_->setFocus(Qt::ActiveWindowFocusReason);
    else
        contenido_->setFocus(Qt::ActiveWindowFocusReason);
}

void VentanaEscalada::resizeEvent(QResizeEvent* e) {
    QGraphicsView::resizeEvent(e);
    ajustar();
}

void VentanaEscalada::changeEvent(QEvent* e) {
    QGraphicsView::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange) ajustar();
}

void VentanaEscalada::prepararEscala() {
    const double dpr = viewport()->devicePixelRatioF();
    const QSize dispositivo(static_cast<int>(std::ceil(viewport()->width() * dpr)),
                            static_cast<int>(std::ceil(viewport()->height() * dpr)));
    // La esquina de la pantalla según la propia vista: se dibuja donde la vista lleva el ratón.
    const QPointF origen = viewportTransform().map(QPointF(0, 0)) * dpr;
    const double escala = factor_ * dpr;
    const QSize tam = contenido_->size();
    if (dispositivo_ == dispositivo && origen == origen_ && escala == escala_ &&
        lienzo_.size() == tam)
        return;
    dispositivo_ = dispositivo;
    origen_ = origen;
    escala_ = escala;
    reduce_ = escala < 1.0;
    // Vecino más próximo: cada píxel del dispositivo enseña el del lienzo bajo su centro.
    const auto vecino = [escala](int n, double o, int lado, std::vector<int>& de,
                                 std::vector<int>& desde, std::vector<int>& hasta) {
        de.assign(static_cast<std::size_t>(n), -1);
        desde.assign(static_cast<std::size_t>(lado), n);
        hasta.assign(static_cast<std::size_t>(lado), 0);
        for (int i = 0; i < n; ++i) {
            const auto c = static_cast<int>(std::floor((i + 0.5 - o) / escala));
            if (c < 0 || c >= lado) continue;
            const auto k = static_cast<std::size_t>(c);
            de[static_cast<std::size_t>(i)] = c;
            desde[k] = std::min(desde[k], i);
            hasta[k] = std::max(hasta[k], i + 1);
        }
    };
    // Media: cada píxel del dispositivo cubre un tramo del lienzo de 1 / escala píxeles; cada
    // píxel del lienzo que toca pesa lo que cubre de él.
    const auto media = [escala](int n, double o, int lado, Media& m, std::vector<int>& desde,
                                std::vector<int>& hasta) {
        m.tramo.assign(1, 0);
        m.fuente.clear();
        m.peso.clear();
        desde.assign(static_cast<std::size_t>(lado), n);
        hasta.assign(static_cast<std::size_t>(lado), 0);
        for (int i = 0; i < n; ++i) {
            const double a = std::max(0.0, (i - o) / escala);
            const double b = std::min(static_cast<double>(lado), (i + 1 - o) / escala);
            if (b > a) {
                const auto c0 = static_cast<int>(std::floor(a));
                const auto c1 = static_cast<int>(std::ceil(b));
                int resto = kPesoTotal;
                for (int c = c0; c < c1; ++c) {
                    const double cubre = std::min(b, c + 1.0) - std::max(a, static_cast<double>(c));
                    const int peso =
                        c + 1 == c1 ? std::max(0, resto)
                                    : static_cast<int>(std::lround(cubre / (b - a) * kPesoTotal));
                    resto -= peso;
                    m.fuente.push_back(c);
                    m.peso.push_back(peso);
                    const auto k = static_cast<std::size_t>(c);
                    desde[k] = std::min(desde[k], i);
                    hasta[k] = std::max(hasta[k], i + 1);
                }
            }
            m.tramo.push_back(static_cast<int>(m.fuente.size()));
        }
        // Los mismos tramos, todos del largo del mayor: los que faltan repiten la última columna
        // con peso 0 (no cambian la suma) y el bucle de cada píxel es siempre igual.
        m.largo = 1;
        for (int i = 0; i < n; ++i) {
            const auto k = static_cast<std::size_t>(i);
            m.largo = std::max(m.largo, m.tramo[k + 1] - m.tramo[k]);
        }
        const auto largo = static_cast<std::size_t>(m.largo);
        m.fuenteFija.assign(static_cast<std::size_t>(n) * largo, 0);
        m.pesoFijo.assign(static_cast<std::size_t>(n) * largo, 0);
        for (int i = 0; i < n; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const auto t0 = static_cast<std::size_t>(m.tramo[k]);
            const auto t1 = static_cast<std::size_t>(m.tramo[k + 1]);
            for (std::size_t j = 0; j < largo; ++j) {
                const std::size_t t = t0 + j;
                m.fuenteFija[k * largo + j] =
                    t < t1 ? m.fuente[t] : (t1 > t0 ? m.fuente[t1 - 1] : 0);
                m.pesoFijo[k * largo + j] = t < t1 ? m.peso[t] : 0;
            }
        }
    };
    if (reduce_) {
        media(dispositivo.width(), origen.x(), tam.width(), mediaX_, desdeX_, hastaX_);
        media(dispositivo.height(), origen.y(), tam.height(), mediaY_, desdeY_, hastaY_);
    } else {
        vecino(dispositivo.width(), origen.x(), tam.width(), columna_, desdeX_, hastaX_);
        vecino(dispositivo.height(), origen.y(), tam.height(), fila_, desdeY_, hastaY_);
    }
    if (lienzo_.size() != tam) lienzo_ = QImage(tam, QImage::Format_RGB32);
    todoPendiente_ = true;
}

void VentanaEscalada::escalar(const QImage& origen, QImage& destino, QPoint desde,
                              const QRect& zona) const {
    const QRect r = zona & QRect(QPoint(), dispositivo_);
    if (r.isEmpty()) return;
    constexpr QRgb negro = 0xff000000; // las bandas
    uchar* base = destino.bits();
    const qsizetype porLinea = destino.bytesPerLine();
    if (reduce_) {
        reducir(origen, destino, desde, r);
        return;
    }
    const auto bytes = static_cast<std::size_t>(r.width()) * sizeof(QRgb);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* d = reinterpret_cast<QRgb*>(base + (y + desde.y()) * porLinea) + desde.x();
        const int fy = fila_[static_cast<std::size_t>(y)];
        if (y > r.top() && fy == fila_[static_cast<std::size_t>(y) - 1]) {
            // La misma fila del lienzo que la de encima: se copia.
            std::memcpy(d + r.left(), d + r.left() - porLinea / sizeof(QRgb), bytes);
            continue;
        }
        if (fy < 0) {
            std::fill(d + r.left(), d + r.right() + 1, negro);
            continue;
        }
        const auto* o = reinterpret_cast<const QRgb*>(origen.constScanLine(fy));
        for (int x = r.left(); x <= r.right(); ++x) {
            const int c = columna_[static_cast<std::size_t>(x)];
            d[x] = c < 0 ? negro : o[c];
        }
    }
}

void VentanaEscalada::reducir(const QImage& origen, QImage& destino, QPoint desde,
                              const QRect& r) const {
    constexpr QRgb negro = 0xff000000; // las bandas
    uchar* base = destino.bits();
    const qsizetype porLinea = destino.bytesPerLine();
    const uchar* fuenteBits = origen.constBits();
    const qsizetype porLineaFuente = origen.bytesPerLine();
    const auto& my = mediaY_;
    const auto& mx = mediaX_;
    const int ancho = r.width();
    const auto n = static_cast<std::size_t>(ancho);
    // Por separado: primero cada fila del lienzo que hace falta, reducida a lo ancho; luego cada
    // fila de la zona, la suma con sus pesos de las de su tramo. Las mismas sumas exactas que
    // píxel a píxel, pero cada fila del lienzo se reduce una sola vez aunque la compartan dos
    // filas de la ventana. Las filas reducidas van en un anillo: las de un tramo son seguidas y
    // crecen con la fila de la ventana.
    //
    // Cada suma de un canal cabe en 32 bits (como mucho 255 · kPesoTotal², más el medio para
    // redondear), así que el rojo y el azul van juntos en 64 bits, uno en cada mitad, y se
    // multiplican a la vez sin que uno se desborde en el otro; el verde, aparte.
    constexpr std::uint32_t total = static_cast<std::uint32_t>(kPesoTotal) * kPesoTotal;
    static_assert(255ull * total + total / 2 <= 0xffffffffull);
    int alto = 1;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto fy = static_cast<std::size_t>(y);
        alto = std::max(alto, my.tramo[fy + 1] - my.tramo[fy]);
    }
    filasRojoAzul_.resize(static_cast<std::size_t>(alto) * n);
    filasVerde_.resize(static_cast<std::size_t>(alto) * n);
    filaEnAnillo_.assign(static_cast<std::size_t>(alto), -1);
    const auto reducida = [&](int fila) -> std::size_t {
        const auto hueco = static_cast<std::size_t>(fila % alto);
        if (filaEnAnillo_[hueco] == fila) return hueco * n;
        filaEnAnillo_[hueco] = fila;
        const auto* o = reinterpret_cast<const QRgb*>(fuenteBits + fila * porLineaFuente);
        const auto largo = static_cast<std::size_t>(mx.largo);
        const int* __restrict fuente =
            mx.fuenteFija.data() + static_cast<std::size_t>(r.left()) * largo;
        const int* __restrict peso =
            mx.pesoFijo.data() + static_cast<std::size_t>(r.left()) * largo;
        std::uint64_t* __restrict rb = filasRojoAzul_.data() + hueco * n;
        std::uint32_t* __restrict g = filasVerde_.data() + hueco * n;
        for (std::size_t k = 0; k < n; ++k) {
            std::uint64_t srb = 0;
            std::uint32_t sg = 0;
            for (std::size_t j = 0; j < largo; ++j) {
                const QRgb p = o[fuente[k * largo + j]];
                const auto w = static_cast<std::uint32_t>(peso[k * largo + j]);
                srb += ((static_cast<std::uint64_t>(p & 0xff0000) << 16) | (p & 0xff)) * w;
                sg += ((p >> 8) & 0xff) * w;
            }
            rb[k] = srb;
            g[k] = sg;
        }
        return hueco * n;
    };
    constexpr std::uint64_t medioRB = (static_cast<std::uint64_t>(total / 2) << 32) | (total / 2);
    const auto canal = [](std::uint32_t v) {
        return static_cast<int>(std::min<std::uint32_t>(255, v / total));
    };
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* d = reinterpret_cast<QRgb*>(base + (y + desde.y()) * porLinea) + desde.x() + r.left();
        const auto fy = static_cast<std::size_t>(y);
        const int t0 = my.tramo[fy], t1 = my.tramo[fy + 1];
        if (t0 == t1) {
            std::fill(d, d + ancho, negro);
            continue;
        }
        sumasRojoAzul_.assign(n, medioRB); // con el medio para redondear
        sumasVerde_.assign(n, total / 2);
        std::uint64_t* __restrict srb = sumasRojoAzul_.data();
        std::uint32_t* __restrict sg = sumasVerde_.data();
        for (int t = t0; t < t1; ++t) {
            const auto ti = static_cast<std::size_t>(t);
            const std::size_t desdeFila = reducida(my.fuente[ti]);
            const std::uint64_t* __restrict rb = filasRojoAzul_.data() + desdeFila;
            const std::uint32_t* __restrict g = filasVerde_.data() + desdeFila;
            const auto wy = static_cast<std::uint32_t>(my.peso[ti]);
            for (std::size_t k = 0; k < n; ++k) {
                srb[k] += rb[k] * wy;
                sg[k] += g[k] * wy;
            }
        }
        const int* tramo = mx.tramo.data() + r.left();
        for (std::size_t k = 0; k < n; ++k)
            d[k] = tramo[k] == tramo[k + 1]
                       ? negro
                       : qRgb(canal(static_cast<std::uint32_t>(srb[k] >> 32)), canal(sg[k]),
                              canal(static_cast<std::uint32_t>(srb[k])));
    }
}

void VentanaEscalada::aLienzo(const QRegion& zona) {
    if (zona.isEmpty()) return;
    contenido_->render(&lienzo_, zona.boundingRect().topLeft(), zona);
}

QRegion VentanaEscalada::enVista(const QRegion& zona) const {
    const double dpr = viewport()->devicePixelRatioF();
    QRegion r;
    const QRegion dentro = zona.intersected(QRect(QPoint(), lienzo_.size()));
    for (const QRect& c : dentro) {
        // Los píxeles del dispositivo que dependen de ese rectángulo del lienzo.
        const double x0 = desdeX_[static_cast<std::size_t>(c.left())];
        const double x1 = hastaX_[static_cast<std::size_t>(c.right())];
        const double y0 = desdeY_[static_cast<std::size_t>(c.top())];
        const double y1 = hastaY_[static_cast<std::size_t>(c.bottom())];
        if (x1 <= x0 || y1 <= y0) continue;
        r += QRect(
            QPoint(static_cast<int>(std::floor(x0 / dpr)), static_cast<int>(std::floor(y0 / dpr))),
            QPoint(static_cast<int>(std::ceil(x1 / dpr)) - 1,
                   static_cast<int>(std::ceil(y1 / dpr)) - 1));
    }
    return r;
}

void VentanaEscalada::traerCambios() {
    if (!proxy_) return;
    if (dispositivo_.isEmpty() || todoPendiente_) {
        viewport()->update(); // sin escala, o con una nueva: el pintado lo hace todo
        return;
    }
    const QRegion cambiada = proxy_->tomarCambiado() & QRect(QPoint(), lienzo_.size());
    if (cambiada.isEmpty()) return;
    aLienzo(cambiada);
    viewport()->update(enVista(cambiada));
}

void VentanaEscalada::paintEvent(QPaintEvent* e) {
    if (!proxy_) {
        QGraphicsView::paintEvent(e);
        return;
    }
    QPainter p(viewport());
    // Un pintado que no va a la ventana (grab, render) se hace entero y de nuevo.
    QBackingStore* bs = viewport()->backingStore();
    if (!bs || p.paintEngine()->paintDevice() != bs->paintDevice()) {
        p.drawImage(QPointF(0, 0), pintadoNuevo());
        return;
    }
    prepararEscala();
    if (todoPendiente_) {
        // Otro tamaño o escala: la pantalla entera, y la ventana entera con sus bandas.
        todoPendiente_ = false;
        const QRect todo(QPoint(), lienzo_.size());
        aLienzo(todo);
        proxy_->tomarCambiado();
        if (e->region() != QRegion(viewport()->rect())) viewport()->update();
    } else {
        traerCambios();
    }
    // Los píxeles que pide el pintado se amplían del lienzo directamente en la imagen de la
    // ventana, si es de 32 bits (siempre, en la práctica); si no, rectángulo a rectángulo por
    // una imagen aparte.
    const QTransform t = p.deviceTransform();
    const QPoint desde(qRound(t.dx()), qRound(t.dy()));
    QPaintDevice* dispositivo = p.paintEngine()->paintDevice();
    auto* imagen =
        dispositivo->devType() == QInternal::Image ? static_cast<QImage*>(dispositivo) : nullptr;
    const bool directo =
        imagen && t.type() <= QTransform::TxScale &&
        (imagen->format() == QImage::Format_RGB32 || imagen->format() == QImage::Format_ARGB32 ||
         imagen->format() == QImage::Format_ARGB32_Premultiplied);
    for (const QRect& r : e->region()) {
        const QRect d =
            t.mapRect(QRectF(r)).toAlignedRect().translated(-desde) & QRect(QPoint(), dispositivo_);
        if (d.isEmpty()) continue;
        if (directo) {
            escalar(lienzo_, *imagen, desde, d);
            continue;
        }
        QImage trozo(d.size(), QImage::Format_RGB32);
        escalar(lienzo_, trozo, -d.topLeft(), d);
        trozo.setDevicePixelRatio(t.m11());
        p.setClipRect(r);
        p.drawImage(QPointF(d.topLeft()) / t.m11(), trozo);
    }
}

QImage VentanaEscalada::pintadoNuevo() {
    const double dpr = viewport()->devicePixelRatioF();
    const QSize dispositivo(static_cast<int>(std::ceil(viewport()->width() * dpr)),
                            static_cast<int>(std::ceil(viewport()->height() * dpr)));
    QImage r(dispositivo, QImage::Format_RGB32);
    r.fill(Qt::black); // sin contenido, todo banda; con él, `escalar` pinta las bandas
    r.setDevicePixelRatio(dpr);
    if (!proxy_) return r;
    prepararEscala();
    QImage nuevo(contenido_->size(), QImage::Format_RGB32);
    nuevo.fill(Qt::black);
    contenido_->render(&nuevo, QPoint(), QRegion(contenido_->rect()));
    escalar(nuevo, r, QPoint(), QRect(QPoint(), dispositivo));
    return r;
}

} // namespace criaton
