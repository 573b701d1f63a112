#include "marco/imagenesQt.h"

#include "adaptadores/recursosQt.h"
#include "marco/paleta.h"
#include "plataforma/reloj.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <set>
#include <vector>

namespace criaton {

namespace {

// Lado de las casillas con que se mide lo que cambia entre fotogramas (píxeles nativos).
constexpr int kCasilla = 8;
// Alto máximo de cada franja en que se pinta una imagen.
constexpr int kFranja = 64;
// Rejilla de tiempo de las animaciones.
constexpr qint64 kPasoMs = 100;

Reloj* relojAnimaciones = nullptr;

// Amplía `img` (32 bits, opaca o con un alfa de todo o nada) a `d`, un múltiplo entero de su
// tamaño, en la zona `zona` (coordenadas del pintor), escribiendo los píxeles directamente en
// la imagen en que pinta `p` (la de la ventana, o el lienzo de la ventana escalada): lo mismo que
// drawImage sin suavizado (cada píxel de `d`, el de la imagen bajo su centro; un píxel
// transparente deja lo de debajo, uno opaco lo tapa), sin el recorte ni la mezcla de Qt.
// Devuelve false, sin tocar nada, si el pintor no pinta así en una imagen de 32 bits.
bool ampliarDirecto(QPainter& p, const QImage& img, const QRect& d, const QRegion& zona,
                    bool alfa) {
    QPaintDevice* dispositivo = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
    if (!dispositivo || dispositivo->devType() != QInternal::Image || img.isNull()) return false;
    auto* destino = static_cast<QImage*>(dispositivo);
    const auto formatoBueno = [](const QImage& i) {
        return i.format() == QImage::Format_RGB32 ||
               i.format() == QImage::Format_ARGB32_Premultiplied;
    };
    if (!formatoBueno(*destino) || !formatoBueno(img) || p.opacity() < 1.0) return false;
    const QTransform t = p.deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) ||
        t.dy() != std::floor(t.dy()))
        return false;
    if (d.width() % img.width() != 0 || d.height() % img.height() != 0) return false;
    const int kx = d.width() / img.width();
    const int ky = d.height() / img.height();
    const QPoint desde(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
    const QRect dentro = d & destino->rect().translated(-desde);
    uchar* base = destino->bits();
    const qsizetype porLinea = destino->bytesPerLine();
    for (const QRect& z : zona) {
        const QRect r = z & dentro;
        if (r.isEmpty()) continue;
        const int x0 = (r.left() - d.left()) / kx, resto0 = (r.left() - d.left()) % kx;
        const auto bytes = static_cast<std::size_t>(r.width()) * sizeof(QRgb);
        int filaAnterior = -1;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* f = reinterpret_cast<QRgb*>(base + (y + desde.y()) * porLinea) + desde.x();
            const int fila = (y - d.top()) / ky;
            if (!alfa && fila == filaAnterior) {
                // La misma fila de la imagen que la de encima: se copia.
                std::memcpy(f + r.left(), f + r.left() - porLinea / sizeof(QRgb), bytes);
                continue;
            }
            filaAnterior = fila;
            const auto* o = reinterpret_cast<const QRgb*>(img.constScanLine(fila));
            // Píxel a píxel de la imagen: su tramo de kx píxeles (el primero, quizá cortado).
            QRgb* x = f + r.left();
            QRgb* const fin = f + r.right() + 1;
            for (int sx = x0, veces = kx - resto0; x < fin; ++sx, veces = kx) {
                const QRgb c = o[sx];
                const auto cuantos =
                    static_cast<std::ptrdiff_t>(std::min<std::ptrdiff_t>(veces, fin - x));
                if (!alfa || qAlpha(c) == 255) std::fill_n(x, cuantos, c);
                x += cuantos;
            }
        }
    }
    return true;
}

QElapsedTimer& relojComun() {
    static QElapsedTimer t = [] {
        QElapsedTimer r;
        r.start();
        return r;
    }();
    return t;
}

// Temporizador único: despierta justo cuando alguna animación visible cambia de fotograma.
class Metronomo : public QObject {
  public:
    static Metronomo& instancia() {
        // Hijo de la aplicación: se destruye con ella, antes que los estáticos.
        static Metronomo* m = new Metronomo(QCoreApplication::instance());
        return *m;
    }
    void alta(ImagenAnimada* i) {
        activas_.insert(i);
        reprogramar();
    }
    void baja(ImagenAnimada* i) {
        activas_.erase(i);
        if (activas_.empty()) parar();
    }
    // Una animación terminó de decodificarse: las imágenes que la muestran empiezan a moverse.
    void completada(const Animacion* a) {
        for (ImagenAnimada* i : activas_)
            if (i->animacion() == a) i->animacionCompleta();
        reprogramar();
    }
    int activas() const { return static_cast<int>(activas_.size()); }
    // Cambió el reloj de las animaciones: lo pendiente pasa al nuevo.
    void cambioDeReloj(Reloj* nuevo) {
        parar();
        relojAnimaciones = nuevo;
        reprogramar();
    }

  private:
    explicit Metronomo(QObject* padre) : QObject(padre) {
        temporizador_.setSingleShot(true);
        QObject::connect(&temporizador_, &QTimer::timeout, [this] { tic(); });
    }
    void tic() {
        const qint64 ahora = instanteAnimacion();
        // Una copia, por si avanzar da de alta o de baja alguna; en un vector que se reutiliza
        // de un paso a otro (copiar el conjunto reservaba un nodo por imagen en cada paso).
        lista_.assign(activas_.begin(), activas_.end());
        for (ImagenAnimada* i : lista_)
            i->avanzar(ahora);
        reprogramar();
    }
    void parar() {
        temporizador_.stop();
        if (aviso_ != 0 && relojAnimaciones) relojAnimaciones->cancelar(aviso_);
        aviso_ = 0;
    }
    void reprogramar() {
        parar();
        const qint64 ahora = instanteAnimacion();
        int espera = -1;
        for (ImagenAnimada* i : activas_)
            if (const Animacion* a = i->animacion(); a && a->animada())
                espera = espera < 0 ? a->hastaSiguiente(ahora)
                                    : std::min(espera, a->hastaSiguiente(ahora));
        if (espera < 0) return;
        // Todas las animaciones cambian en la misma rejilla de tiempo: un solo repintado por
        // paso, como mucho diez por segundo, aunque sus ritmos no coincidan.
        const qint64 cuando = ahora + espera;
        const qint64 enRejilla = (cuando + kPasoMs - 1) / kPasoMs * kPasoMs;
        const auto ms = static_cast<int>(std::max<qint64>(enRejilla - ahora, 10));
        if (relojAnimaciones) {
            aviso_ = relojAnimaciones->programar(ms, [this] {
                aviso_ = 0;
                tic();
            });
        } else {
            temporizador_.start(ms);
        }
    }
    std::set<ImagenAnimada*> activas_;
    std::vector<ImagenAnimada*> lista_; // las activas al empezar un paso
    QTimer temporizador_;
    Reloj::Id aviso_ = 0; // aviso pendiente en `relojAnimaciones`
};

// Animaciones ya decodificadas del todo: se quedan hasta el final (guardan sólo lo que cambia
// de un fotograma a otro, poco), y volver a una pantalla no las decodifica otra vez.
class Conservadas : public QObject {
  public:
    static Conservadas& instancia() {
        // Hija de la aplicación: las suelta antes de que Qt descargue sus complementos.
        static Conservadas* c = new Conservadas(QCoreApplication::instance());
        return *c;
    }
    void guardar(std::shared_ptr<Animacion> a) { guardadas_.push_back(std::move(a)); }

  private:
    explicit Conservadas(QObject* padre) : QObject(padre) {}
    std::vector<std::shared_ptr<Animacion>> guardadas_;
};

// Decodifica en el bucle de eventos, a ratos de pocos milisegundos, los fotogramas que faltan.
class Decodificador : public QObject {
  public:
    static Decodificador& instancia() {
        static Decodificador* d = new Decodificador(QCoreApplication::instance());
        return *d;
    }
    void pedir(const std::shared_ptr<Animacion>& a) {
        cola_.push_back(a);
        if (!temporizador_.isActive()) temporizador_.start();
    }

  private:
    explicit Decodificador(QObject* padre) : QObject(padre) {
        temporizador_.setInterval(0);
        QObject::connect(&temporizador_, &QTimer::timeout, [this] { rato(); });
    }
    void rato() {
        QElapsedTimer t;
        t.start();
        while (!cola_.empty() && t.elapsed() < 4) {
            auto a = cola_.front().lock();
            if (!a) {
                cola_.pop_front();
                continue;
            }
            if (a->decodificarMas(2)) {
                cola_.pop_front();
                Metronomo::instancia().completada(a.get());
                Conservadas::instancia().guardar(a);
            }
        }
        if (cola_.empty()) temporizador_.stop();
    }
    std::deque<std::weak_ptr<Animacion>> cola_;
    QTimer temporizador_;
};

// Casillas de `a` que difieren de `b` (mismo tamaño).
QRegion diferencia(const QImage& a, const QImage& b) {
    QRegion r;
    if (a.size() != b.size() || a.format() != b.format()) return QRegion(QRect(QPoint(), a.size()));
    const int bytesPixel = a.depth() / 8;
    for (int y0 = 0; y0 < a.height(); y0 += kCasilla) {
        const int y1 = std::min(a.height(), y0 + kCasilla);
        int inicioTramo = -1;
        for (int x0 = 0; x0 <= a.width(); x0 += kCasilla) {
            bool cambia = false;
            if (x0 < a.width()) {
                const int ancho = std::min(kCasilla, a.width() - x0) * bytesPixel;
                for (int y = y0; y < y1 && !cambia; ++y)
                    cambia = std::memcmp(a.constScanLine(y) + x0 * bytesPixel,
                                         b.constScanLine(y) + x0 * bytesPixel,
                                         static_cast<std::size_t>(ancho)) != 0;
            }
            if (cambia && inicioTramo < 0) inicioTramo = x0;
            if (!cambia && inicioTramo >= 0) {
                r += QRect(inicioTramo, y0, x0 - inicioTramo, y1 - y0);
                inicioTramo = -1;
            }
        }
    }
    return r;
}

} // namespace

qint64 instanteAnimacion() {
    return relojAnimaciones ? relojAnimaciones->ahoraMs() : relojComun().elapsed();
}
void fijarRelojAnimaciones(Reloj* reloj) {
    Metronomo::instancia().cambioDeReloj(reloj);
}
int animacionesActivas() {
    return Metronomo::instancia().activas();
}

// --- Animacion -------------------------------------------------------------------------------

Animacion::Animacion(const QString& ruta) {
    // Un recurso que no se puede abrir es el recuadro gris, sin quejas de Qt en la consola.
    if (QFile archivo(ruta); !archivo.open(QIODevice::ReadOnly)) {
        completa_ = true;
        return;
    }
    // El formato es el de la extensión, sin adivinarlo por el contenido: así Qt no carga todos
    // sus complementos de imagen (y las bibliotecas de JPEG …) para preguntarles.
    lector_ = std::make_unique<QImageReader>(ruta, QFileInfo(ruta).suffix().toLower().toLatin1());
    lector_->setAutoDetectImageFormat(false);
    decodificarMas(1);
}

void Animacion::anadir(QImage img, int retardo) {
    // Los GIF sin retardo o con uno absurdo se muestran a 10 fotogramas por segundo.
    if (retardo <= 10) retardo = 100;
    // Todos los fotogramas, en 32 bits y en un mismo formato: con transparencia en cuanto
    // algún fotograma la tiene. Los píxeles de RGB32 (0xffRRGGBB) valen lo mismo en ARGB32
    // premultiplicado, así que lo ya guardado sirve igual.
    const bool alfa = img.hasAlphaChannel() || actual_.hasAlphaChannel();
    const auto formato = alfa ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    if (alfa && !actual_.isNull() && !actual_.hasAlphaChannel()) {
        actual_ = actual_.convertToFormat(formato);
        primero32_ = primero32_.convertToFormat(formato);
        anterior32_ = anterior32_.convertToFormat(formato);
    }
    QImage color = img.convertToFormat(formato);
    // El primero se guarda entero; cada uno de los demás, sólo donde difiere del anterior.
    const QRegion zona =
        anterior32_.isNull() ? QRegion(color.rect()) : diferencia(color, anterior32_);
    parches_.push_back(parche(color, zona));
    if (alfa && !alfaParcial_) {
        // ¿Algún píxel ni opaco ni transparente del todo? (En un GIF, nunca.)
        const Parche& nuevo = parches_.back();
        const auto parcial = [](QRgb c) { return qAlpha(c) != 0 && qAlpha(c) != 255; };
        if (!nuevo.tabla.empty()) {
            alfaParcial_ = std::any_of(nuevo.tabla.begin(), nuevo.tabla.end(), parcial);
        } else {
            const auto* c = reinterpret_cast<const QRgb*>(nuevo.datos.data());
            alfaParcial_ = std::any_of(c, c + nuevo.datos.size() / sizeof(QRgb), parcial);
        }
    }
    if (primero32_.isNull()) {
        primero32_ = color;
        actual_ = color;
        indiceActual_ = 0;
    }
    anterior32_ = std::move(color);
    retardosMs_.push_back(retardo);
    duracionMs_ += retardo;
}

Animacion::Parche Animacion::parche(const QImage& color, const QRegion& zona) {
    Parche p;
    p.zona = zona;
    std::size_t pixeles = 0;
    for (const QRect& r : zona)
        pixeles += static_cast<std::size_t>(r.width()) * static_cast<std::size_t>(r.height());
    // Un byte por píxel con su tabla, si no pasa de 256 colores (los GIF nunca pasan).
    const bool indexado = [&] {
        QHash<QRgb, uchar> indices;
        p.datos.reserve(pixeles);
        // El pixel art repite colores seguidos: el último se recuerda sin buscarlo.
        QRgb ultimo = 0;
        int indiceUltimo = -1;
        for (const QRect& r : zona)
            for (int y = r.top(); y <= r.bottom(); ++y) {
                const auto* fila = reinterpret_cast<const QRgb*>(color.constScanLine(y));
                for (int x = r.left(); x <= r.right(); ++x) {
                    if (indiceUltimo < 0 || fila[x] != ultimo) {
                        auto it = indices.constFind(fila[x]);
                        if (it == indices.constEnd()) {
                            if (p.tabla.size() == 256) return false;
                            it = indices.insert(fila[x], static_cast<uchar>(p.tabla.size()));
                            p.tabla.push_back(fila[x]);
                        }
                        ultimo = fila[x];
                        indiceUltimo = *it;
                    }
                    p.datos.push_back(static_cast<uchar>(indiceUltimo));
                }
            }
        return true;
    }();
    if (!indexado) {
        p.tabla.clear();
        p.datos.assign(pixeles * sizeof(QRgb), 0);
        uchar* destino = p.datos.data();
        for (const QRect& r : zona)
            for (int y = r.top(); y <= r.bottom(); ++y) {
                const auto bytes = static_cast<std::size_t>(r.width()) * sizeof(QRgb);
                std::memcpy(destino, color.constScanLine(y) + r.left() * sizeof(QRgb), bytes);
                destino += bytes;
            }
    }
    p.tabla.shrink_to_fit();
    p.datos.shrink_to_fit();
    return p;
}

void Animacion::aplicar(const Parche& p) const {
    uchar* base = actual_.bits();
    const qsizetype porLinea = actual_.bytesPerLine();
    const uchar* origen = p.datos.data();
    for (const QRect& r : p.zona)
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* destino = reinterpret_cast<QRgb*>(base + y * porLinea) + r.left();
            if (p.tabla.empty()) {
                const auto bytes = static_cast<std::size_t>(r.width()) * sizeof(QRgb);
                std::memcpy(destino, origen, bytes);
                origen += bytes;
            } else {
                for (int x = 0; x < r.width(); ++x)
                    destino[x] = p.tabla[*origen++];
            }
        }
}

const QImage& Animacion::fotograma(int i) const {
    const int n = cuenta();
    if (n == 0) return actual_;
    i = std::clamp(i, 0, n - 1);
    // Mientras se decodifica, el primer parche es el fotograma entero: se vuelve atrás desde él.
    if (!completa_ && i < indiceActual_) {
        aplicar(parches_.front());
        indiceActual_ = 0;
    }
    // Hacia delante, parche a parche; completa, del último se pasa al primero.
    while (indiceActual_ != i) {
        indiceActual_ = (indiceActual_ + 1) % n;
        aplicar(parches_[static_cast<std::size_t>(indiceActual_)]);
    }
    return actual_;
}

std::size_t Animacion::bytesGuardados() const {
    std::size_t total = 0;
    for (const Parche& p : parches_)
        total += p.datos.capacity() + p.tabla.capacity() * sizeof(QRgb) +
                 static_cast<std::size_t>(p.zona.rectCount()) * sizeof(QRect);
    return total;
}

bool Animacion::decodificarMas(int n) {
    if (completa_) return true;
    for (int k = 0; k < n; ++k) {
        QImage img = lector_->read();
        if (img.isNull() || parches_.size() >= 2000) {
            terminar();
            return true;
        }
        anadir(std::move(img), lector_->nextImageDelay());
        if (!lector_->supportsAnimation() || lector_->imageCount() == 1) {
            terminar();
            return true;
        }
    }
    return false;
}

void Animacion::terminar() {
    completa_ = true;
    lector_.reset();
    // El primer parche pasa a ser lo que cambia del último fotograma al primero.
    if (parches_.size() > 1)
        parches_.front() = parche(primero32_, diferencia(primero32_, anterior32_));
    primero32_ = QImage();
    anterior32_ = QImage();
}

int Animacion::fotogramaEn(qint64 ms) const {
    if (!animada()) return 0;
    qint64 t = ms % duracionMs_;
    for (std::size_t i = 0; i < retardosMs_.size(); ++i) {
        if (t < retardosMs_[i]) return static_cast<int>(i);
        t -= retardosMs_[i];
    }
    return 0;
}

int Animacion::hastaSiguiente(qint64 ms) const {
    if (!animada()) return 1000;
    qint64 t = ms % duracionMs_;
    for (int r : retardosMs_) {
        if (t < r) return static_cast<int>(r - t);
        t -= r;
    }
    return 1;
}

std::shared_ptr<Animacion> cargarAnimacion(const QString& ruta) {
    // Mientras alguna imagen la use o, una vez decodificada entera, hasta el final.
    static QHash<QString, std::weak_ptr<Animacion>> cache;
    if (auto a = cache.value(ruta).lock()) return a;
    auto a = std::make_shared<Animacion>(ruta);
    cache.insert(ruta, a);
    return a;
}

// --- ImagenAnimada ---------------------------------------------------------------------------

ImagenAnimada::ImagenAnimada(std::string_view ruta, Ajuste ajuste, QWidget* padre)
    : QWidget(padre), animacion_(cargarAnimacion(rutaRecurso(ruta))), ajuste_(ajuste) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // Un fondo que se pinta entero no necesita que Qt pinte nada debajo.
    if (cargada() && !animacion_->tieneAlfa() && ajuste == Ajuste::Cubrir)
        setAttribute(Qt::WA_OpaquePaintEvent);
}

ImagenAnimada::~ImagenAnimada() {
    Metronomo::instancia().baja(this);
}

QSize ImagenAnimada::sizeHint() const {
    return cargada() ? animacion_->tamano() : QSize(64, 64);
}

QRect ImagenAnimada::destino() const {
    if (!cargada()) return rect();
    const QSize tam = tamanoEnCaja(animacion_->tamano(), size(), ajuste_);
    return QRect(QPoint((width() - tam.width()) / 2, (height() - tam.height()) / 2), tam);
}

QSize ImagenAnimada::tamanoEnCaja(QSize natural, QSize caja, Ajuste ajuste) {
    if (natural.isEmpty() || caja.isEmpty()) return {};
    // Pixel art: cada píxel del recurso, un cuadrado de k × k píxeles de pantalla, con k entero.
    // Contener toma el mayor k con el que la imagen cabe; cubrir, el menor con el que llena.
    const int kx = caja.width() / natural.width();
    const int ky = caja.height() / natural.height();
    int k = 0;
    if (ajuste == Ajuste::Contener)
        k = std::min(kx, ky);
    else
        k = std::max(kx + (caja.width() % natural.width() != 0 ? 1 : 0),
                     ky + (caja.height() % natural.height() != 0 ? 1 : 0));
    // Una caja más pequeña que el recurso (nunca en el juego): se reduce sin factor entero.
    if (k < 1)
        return natural.scaled(caja, ajuste == Ajuste::Cubrir ? Qt::KeepAspectRatioByExpanding
                                                             : Qt::KeepAspectRatio);
    return natural * k;
}

QRegion ImagenAnimada::zonaEnPantalla(const QRegion& nativa) const {
    const QRect d = destino().translated(retoque_.desplazamiento);
    const QSize o = animacion_->tamano();
    if (o.isEmpty()) return QRegion(rect());
    QRegion r;
    if (d.width() % o.width() == 0 && d.height() % o.height() == 0) {
        // Factor entero (siempre en el juego): cada píxel del recurso es un cuadrado justo de
        // la pantalla, sin márgenes. Así la zona no se parte en tiras de un píxel de ancho
        // donde se tocan dos casillas, y se pinta y se lleva a la pantalla en pocos trozos.
        const int kx = d.width() / o.width();
        const int ky = d.height() / o.height();
        for (const QRect& c : nativa)
            r += QRect(d.x() + c.x() * kx, d.y() + c.y() * ky, c.width() * kx, c.height() * ky);
        return r & rect();
    }
    const double kx = static_cast<double>(d.width()) / o.width();
    const double ky = static_cast<double>(d.height()) / o.height();
    for (const QRect& c : nativa) {
        const int x0 = d.x() + static_cast<int>(std::floor(c.x() * kx)) - 1;
        const int y0 = d.y() + static_cast<int>(std::floor(c.y() * ky)) - 1;
        const int x1 = d.x() + static_cast<int>(std::ceil((c.x() + c.width()) * kx)) + 1;
        const int y1 = d.y() + static_cast<int>(std::ceil((c.y() + c.height()) * ky)) + 1;
        r += QRect(QPoint(x0, y0), QPoint(x1, y1));
    }
    return r & rect();
}

void ImagenAnimada::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    if (!cargada()) {
        p.fillRect(rect(), colores_juego::gris); // imagen que no se pudo cargar
        return;
    }
    // El resto de fotogramas se decodifica cuando éste ya se ve: no retrasa la primera imagen
    // de la pantalla.
    if (!animacion_->completa() && !animacion_->pedida()) {
        animacion_->marcarPedida();
        Decodificador::instancia().pedir(animacion_);
    }
    if (fondo_) {
        // Rectángulo a rectángulo: con un recorte rectangular Qt rellena línea a línea; con la
        // zona entera de recorte, píxel a píxel y repartido entre hilos.
        const QColor fondo = fondo_();
        for (const QRect& r : e->region()) {
            p.setClipRect(r);
            p.fillRect(r, fondo);
        }
    }
    const QRect d = destino().translated(retoque_.desplazamiento);
    if (d.isEmpty() || retoque_.opacidad <= 0) return;
    if (retoque_.opacidad < 255) p.setOpacity(retoque_.opacidad / 255.0);
    // El fotograma a su tamaño propio, ampliado al pintar (vecino más próximo) sólo en la zona
    // que Qt pide. Ya está en 32 bits: se amplía por el camino rápido de Qt.
    const QImage& img = animacion_->fotograma(fotograma_);
    const bool sinTinte = !retoque_.tinte.isValid() || retoque_.tinte.alpha() == 0;
    if (sinTinte && retoque_.opacidad == 255 && animacion_->alfaTodoONada() &&
        ampliarDirecto(p, img, d, e->region(), animacion_->tieneAlfa()))
        return;
    // Por franjas bajas de cada rectángulo de la zona: con un recorte rectangular Qt amplía por
    // su camino rápido, y en franjas no reparte cada copia entre hilos.
    for (const QRect& r : e->region() & d)
        for (int y = r.top(); y <= r.bottom(); y += kFranja) {
            p.setClipRect(QRect(r.left(), y, r.width(), std::min(kFranja, r.bottom() + 1 - y)));
            p.drawImage(d, img);
        }
    if (!retoque_.tinte.isValid() || retoque_.tinte.alpha() == 0) return;
    // El tinte, del tamaño propio del fotograma y ampliado igual: cubre sólo sus píxeles.
    QImage tinte = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter t(&tinte);
        t.setCompositionMode(QPainter::CompositionMode_SourceIn);
        t.fillRect(tinte.rect(), retoque_.tinte);
    }
    p.setClipRegion(e->region());
    p.drawImage(d, tinte);
}

void ImagenAnimada::fijarRetoque(const Retoque& r) {
    if (r == retoque_) return;
    retoque_ = r;
    update();
}

void ImagenAnimada::fijarFondo(std::function<QColor()> fondo) {
    fondo_ = std::move(fondo);
    setAttribute(Qt::WA_OpaquePaintEvent, static_cast<bool>(fondo_));
    update();
}

void ImagenAnimada::avanzar(qint64 ahoraMs) {
    if (!cargada() || !animacion_->animada()) return;
    const int nuevo = animacion_->fotogramaEn(ahoraMs);
    if (nuevo == fotograma_) return;
    // Lo que cambió en cada fotograma desde el que se ve (varios si el bucle de eventos se
    // retrasó y hubo que saltar alguno).
    const int n = animacion_->cuenta();
    QRegion nativa;
    for (int i = fotograma_; i != nuevo;) {
        i = (i + 1) % n;
        nativa += animacion_->cambio(i);
    }
    fotograma_ = nuevo;
    QRegion zona = zonaEnPantalla(nativa);
    if (tapas_ && !zona.isEmpty()) zona -= tapas_();
    if (zona.isEmpty()) return;
    // Sólo los trozos que cambian, sin juntarlos en su caja: pintar, reducir y ampliar cuesta
    // por píxel, y los píxeles de más costaban más que los trozos que se ahorraban.
    update(zona);
}

void ImagenAnimada::animacionCompleta() {
    // Un fotograma con transparencia que llegó tarde: lo de debajo vuelve a hacer falta.
    if (!fondo_ && animacion_->tieneAlfa()) setAttribute(Qt::WA_OpaquePaintEvent, false);
    if (!animacion_->animada()) return;
    fotograma_ = animacion_->fotogramaEn(instanteAnimacion());
    update();
}

void ImagenAnimada::showEvent(QShowEvent*) {
    if (!cargada()) return;
    fotograma_ = animacion_->fotogramaEn(instanteAnimacion());
    if (animacion_->cuenta() > 1 || !animacion_->completa()) Metronomo::instancia().alta(this);
}

void ImagenAnimada::hideEvent(QHideEvent*) {
    Metronomo::instancia().baja(this);
}

} // namespace criaton
