/*
 * Turns a resource path into a widget that paints its current frame. Decoded frames come from a
 * cache keyed by path, and are scaled on the first paint at a given size. The frame to show is
 * computed from one common clock instead of being counted per widget, so images of the same
 * animation stay in step. Showing an animated widget registers it with the timer object, and
 * hiding or destroying it takes it out. A tick only requests repaints; drawing happens later in
 * the paint event.
 */
#include "plataforma/imagenesQt.h"

#include "plataforma/recursosQt.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <map>
#include <set>

namespace criaton {

namespace {

const QColor kGrisReserva(0x9E, 0x9E, 0x9E);

// Starts counting on the first call. The clock is monotonic, so a change of system time cannot
// make an animation jump.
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
    // Removing an image that was not registered is harmless, which the destructor and the hide
    // event rely on for still images.
    void baja(ImagenAnimada* i) {
        activas_.erase(i);
        if (activas_.empty()) temporizador_.stop();
    }
    int activas() const { return static_cast<int>(activas_.size()); }

private:
    explicit Metronomo(QObject* padre) : QObject(padre) {
        temporizador_.setSingleShot(true);
        QObject::connect(&temporizador_, &QTimer::timeout, [this] { tic(); });
    }
    void tic() {
        const qint64 ahora = instanteAnimacion();
        // Copia: pintar no cambia el conjunto, pero una imagen podría ocultarse al avanzar.
        const auto lista = activas_;
        for (ImagenAnimada* i : lista) i->avanzar(ahora);
        reprogramar();
    }
    // Waits for the earliest frame change among the registered images, between 10 and 1000 ms.
    // Starting the timer again replaces the pending wait, so a newly shown fast image is not held
    // back by a slower one.
    void reprogramar() {
        if (activas_.empty()) return;
        const qint64 ahora = instanteAnimacion();
        int espera = 1000;
        for (ImagenAnimada* i : activas_)
            if (const Animacion* a = i->animacion(); a && a->animada())
                espera = std::min(espera, a->hastaSiguiente(ahora));
        temporizador_.start(std::max(espera, 10));
    }
    std::set<ImagenAnimada*> activas_;
    QTimer temporizador_;
};

// Fotogramas escalados compartidos por (ruta, tamaño).
using Escalados = std::vector<QPixmap>;
// The weak pointers let scaled frames be freed once no widget uses that size. The raw pointer in
// the key stays valid because the decoding cache keeps its animations.
std::map<std::pair<const Animacion*, std::pair<int, int>>, std::weak_ptr<const Escalados>>&
cacheEscalados() {
    static std::map<std::pair<const Animacion*, std::pair<int, int>>,
                    std::weak_ptr<const Escalados>>
        c;
    return c;
}

} // namespace

qint64 instanteAnimacion() { return relojComun().elapsed(); }
int animacionesActivas() { return Metronomo::instancia().activas(); }

// With delays 100, 50 and 200, instant 480 wraps to 130 (480 % 350); taking off the first 100
// leaves 30, which is below 50, so the result is frame 1.
int Animacion::fotogramaEn(qint64 ms) const {
    if (!animada()) return 0;
    qint64 t = ms % duracionMs;
    for (std::size_t i = 0; i < retardosMs.size(); ++i) {
        if (t < retardosMs[i]) return static_cast<int>(i);
        t -= retardosMs[i];
    }
    return 0;
}

// With the same delays and instant 480, 30 ms of frame 1 have passed, so 20 remain.
int Animacion::hastaSiguiente(qint64 ms) const {
    if (!animada()) return 1000;
    qint64 t = ms % duracionMs;
    for (int r : retardosMs) {
        if (t < r) return static_cast<int>(r - t);
        t -= r;
    }
    return 1;
}

// A failed load is cached too, as an animation with no frames, so that path is not decoded again.
std::shared_ptr<const Animacion> cargarAnimacion(const QString& ruta) {
    static QHash<QString, std::shared_ptr<const Animacion>> cache;
    if (auto it = cache.find(ruta); it != cache.end()) return *it;
    auto a = std::make_shared<Animacion>();
    QImageReader lector(ruta);
    lector.setDecideFormatFromContent(true);
    while (true) {
        QImage img = lector.read();
        if (img.isNull()) break;
        int retardo = lector.nextImageDelay();
        // Los GIF sin retardo o con uno absurdo se muestran a 10 fotogramas por segundo.
        if (retardo <= 10) retardo = 100;
        a->fotogramas.push_back(img.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        a->retardosMs.push_back(retardo);
        a->duracionMs += retardo;
        // Still images stop here after one read; reading on could return the same picture again.
        if (!lector.supportsAnimation() || lector.imageCount() == 1) break;
        // Checked after adding, so at most 1001 frames are kept.
        if (a->fotogramas.size() > 1000) break;
    }
    cache.insert(ruta, a);
    return a;
}

ImagenAnimada::ImagenAnimada(std::string_view ruta, Ajuste ajuste, QWidget* padre)
    : QWidget(padre), animacion_(cargarAnimacion(rutaRecurso(ruta))), ajuste_(ajuste) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

ImagenAnimada::~ImagenAnimada() { Metronomo::instancia().baja(this); }

QSize ImagenAnimada::sizeHint() const {
    return cargada() ? animacion_->fotogramas.front().size() : QSize(64, 64);
}

// A 100x50 image in a 200x200 widget gives 200x100 at (0, 50) with Contener, and 400x200 at (-100,
// 0) with Cubrir, whose negative offset crops both sides equally.
QRect ImagenAnimada::destino() const {
    if (!cargada()) return rect();
    const QSize origen = animacion_->fotogramas.front().size();
    const QSize tam = origen.scaled(size(), ajuste_ == Ajuste::Cubrir ? Qt::KeepAspectRatioByExpanding
                                                                      : Qt::KeepAspectRatio);
    return QRect(QPoint((width() - tam.width()) / 2, (height() - tam.height()) / 2), tam);
}

// Looks first at this widget's own frames, then at those shared by other widgets, and scales only
// if both miss. The returned reference lasts until a call with another size replaces the pointer.
const std::vector<QPixmap>& ImagenAnimada::escalados(QSize tam) {
    if (escalados_ && tamEscalado_ == tam) return *escalados_;
    auto& cache = cacheEscalados();
    const auto clave = std::pair{animacion_.get(), std::pair{tam.width(), tam.height()}};
    auto existente = cache[clave].lock();
    if (!existente) {
        auto nuevos = std::make_shared<Escalados>();
        for (const QImage& f : animacion_->fotogramas)
            nuevos->push_back(QPixmap::fromImage(
                f.scaled(tam, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
        existente = nuevos;
        cache[clave] = existente;
    }
    escalados_ = existente;
    tamEscalado_ = tam;
    return *escalados_;
}

void ImagenAnimada::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!cargada()) {
        p.fillRect(rect(), kGrisReserva);
        return;
    }
    const QRect d = destino();
    if (d.isEmpty()) return;
    const auto& fotos = escalados(d.size());
    const int i = std::clamp(fotograma_, 0, static_cast<int>(fotos.size()) - 1);
    p.setClipRect(rect());
    p.drawPixmap(d.topLeft(), fotos[static_cast<std::size_t>(i)]);
}

void ImagenAnimada::avanzar(qint64 ahoraMs) {
    if (!cargada()) return;
    const int nuevo = animacion_->fotogramaEn(ahoraMs);
    if (nuevo != fotograma_) {
        fotograma_ = nuevo;
        update();
    }
}

// Ticks do not reach a hidden image, so its frame is brought up to date before it joins the timer
// again.
void ImagenAnimada::showEvent(QShowEvent*) {
    if (cargada() && animacion_->animada()) {
        fotograma_ = animacion_->fotogramaEn(instanteAnimacion());
        Metronomo::instancia().alta(this);
    }
}

void ImagenAnimada::hideEvent(QHideEvent*) { Metronomo::instancia().baja(this); }

} // namespace criaton
