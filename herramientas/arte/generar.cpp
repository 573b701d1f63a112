/*
 * Turns the drawing functions into the GIF and PNG files of the game and builds two sheets for
 * looking them over. The species table drives everything: it gives salidas() its paths and
 * deferred animations, generarTodo() runs and writes them one by one, and the sheets rebuild the
 * same file names from it. Both sheets read the files back from disk under the same root, so they
 * show what was last generated, and generarTodo() has to run first. Missing pictures leave blank
 * spaces without an error; the returned text reports only a sheet that could not be saved.
 */
#include "arte.h"
#include "criaturas.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace arte {

// The list is built on the first call and lives until the program ends, which lets salidas() keep
// references to its elements. Its order also sets the place of each species in both sheets.
const std::vector<Especie>& especies() {
    static const std::vector<Especie> lista{
        {"Electrico", dibujarElectrico}, {"Agua", dibujarAgua},         {"Fuego", dibujarFuego},
        {"Hierba", dibujarHierba},       {"Normal", dibujarNormal},     {"Tierra", dibujarTierra},
        {"Roca", dibujarRoca},           {"Metal", dibujarMetal},       {"Psiquico", dibujarPsiquico},
        {"Dragon", dibujarDragon},       {"Hada", dibujarHada},         {"Siniestro", dibujarSiniestro},
        {"Fantasma", dibujarFantasma},   {"Hielo", dibujarHielo},       {"Lucha", dibujarLucha},
        {"Volador", dibujarVolador},     {"Bicho", dibujarBicho},       {"Veneno", dibujarVeneno},
    };
    return lista;
}

Animacion animacionCriatura(const Especie& e, bool espalda) {
    Animacion a;
    a.retardo = kRetardoCriatura;
    for (int f = 0; f < kCuadrosCriatura; ++f) {
        // La espalda se dibuja con la misma escala, apoyada en el borde inferior.
        Lienzo L = espalda ? Lienzo(kEspalda, kEspalda, 3, 7) : Lienzo(kFrente, kFrente, 0, 1);
        e.dibujar(L, espalda, f);
        a.cuadros.push_back(L.imagen());
    }
    return a;
}

std::vector<Salida> salidas() {
    std::vector<Salida> s;
    for (const Especie& e : especies()) {
        // The lambda holds a reference into the static list, so it would dangle if this loop ran
        // over a local copy. Nothing is drawn until it is called, which matters for memory: a
        // background of 320 frames at 320 × 180 and 4 bytes per pixel takes about 74 MB.
        s.push_back({QStringLiteral("assets/Gifs/%1A.gif").arg(e.raiz), [&e] { return animacionCriatura(e, false); }});
        s.push_back({QStringLiteral("assets/Gifs/%1B.gif").arg(e.raiz), [&e] { return animacionCriatura(e, true); }});
    }
    s.push_back({QStringLiteral("assets/Gifs/fondoPrincipal.gif"), fondoPrincipal});
    s.push_back({QStringLiteral("assets/Gifs/fondoBatalla.gif"), fondoBatalla});
    // The empty function marks a still image. generarTodo() draws titulo() for any such entry,
    // whatever its path, so another still would need its own case there.
    s.push_back({QStringLiteral("assets/Imagenes/titulo.png"), {}});
    return s;
}

QStringList generarTodo(const QString& raiz) {
    QStringList errores;
    QDir d(raiz);
    d.mkpath(QStringLiteral("assets/Gifs"));
    d.mkpath(QStringLiteral("assets/Imagenes"));
    for (const Salida& s : salidas()) {
        const QString ruta = d.filePath(s.ruta);
        if (s.animacion) {
            QString e = escribirGif(ruta, s.animacion());
            if (!e.isEmpty()) errores << e;
        } else {
            // PNG sin metadatos variables: solo píxeles.
            QImage t = titulo();
            // For PNG this number changes only the compression, not the pixels. A failure is noted
            // and the loop goes on with the remaining files.
            if (!t.save(ruta, "PNG", 100)) errores << QStringLiteral("no se pudo escribir %1").arg(ruta);
        }
    }
    return errores;
}

namespace {

// Reads salto + 1 frames and keeps the last good one: if the third read fails with salto = 2, the
// second frame is returned. An unreadable file gives a null image, which callers must allow for.
QImage primerCuadro(const QString& ruta, int salto = 0) {
    QImageReader r(ruta);
    QImage img;
    for (int i = 0; i <= salto; ++i) {
        QImage sig = r.read();
        if (sig.isNull()) break;
        img = sig;
    }
    return img.convertToFormat(QImage::Format_ARGB32);
}

// Escala sin suavizado para caber en la caja, centrada.
void dibujarContenido(QPainter& p, const QImage& img, const QRect& caja) {
    if (img.isNull()) return;
    // The smaller ratio makes both sides fit: a 64 × 64 image in a 130 × 150 box gives k = 2.03,
    // becomes 130 × 130 and is placed 10 pixels down. The null check above also prevents a
    // division by zero.
    double k = std::min(double(caja.width()) / img.width(), double(caja.height()) / img.height());
    QSize t(int(img.width() * k), int(img.height() * k));
    QImage esc = img.scaled(t, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    p.drawImage(caja.x() + (caja.width() - t.width()) / 2, caja.y() + (caja.height() - t.height()) / 2, esc);
}

void cuadricula(QPainter& p, const QRect& r) {
    p.save();
    // Trims the last squares, since 250 is not a multiple of 16; save and restore keep this clip
    // from affecting later drawing.
    p.setClipRect(r);
    for (int y = r.top(); y < r.bottom(); y += 16)
        for (int x = r.left(); x < r.right(); x += 16)
            p.fillRect(x, y, 16, 16, (((x - r.left()) / 16 + (y - r.top()) / 16) % 2) ? QColor(150, 150, 160) : QColor(175, 175, 185));
    p.restore();
}

}  // namespace

QString hojaContactos(const QString& raiz, const QString& png) {
    QDir d(raiz);
    const auto& es = especies();
    // Cada celda: carta (130×150), caja rival (250), final (300 alto), caja del jugador (350).
    const int celdaW = 130 + 250 + 300 + 350 + 5 * 12, celdaH = 380;
    const int columnas = 2, filas = (int(es.size()) + columnas - 1) / columnas;
    // 18 species make 9 rows, so H is 3420 + 1480 + 20 = 4920. The minimum width of 2590 leaves
    // room for the right-hand scenes, which end at 2580.
    const int W = std::max(columnas * celdaW, 2590), H = filas * celdaH + 2 * 740 + 20;
    QImage hoja(W, H, QImage::Format_ARGB32);
    hoja.fill(QColor(40, 40, 48));
    QPainter p(&hoja);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (int i = 0; i < int(es.size()); ++i) {
        int x = (i % columnas) * celdaW + 12, y = (i / columnas) * celdaH + 20;
        QImage a = primerCuadro(d.filePath(QStringLiteral("assets/Gifs/%1A.gif").arg(es[size_t(i)].raiz)));
        QImage b = primerCuadro(d.filePath(QStringLiteral("assets/Gifs/%1B.gif").arg(es[size_t(i)].raiz)));
        p.setPen(Qt::white);
        p.drawText(x, y - 6, QString::fromLatin1(es[size_t(i)].raiz));
        QRect carta(x, y, 130, 150);
        p.fillRect(carta, QColor(235, 235, 240));
        dibujarContenido(p, a, carta);
        x += 130 + 12;
        QRect rival(x, y, 250, 250);
        cuadricula(p, rival);
        dibujarContenido(p, a, rival);
        x += 250 + 12;
        QRect final_(x, y, 300, 300);
        p.fillRect(final_, QColor(70, 60, 110));
        dibujarContenido(p, a, final_);
        x += 300 + 12;
        QRect jugador(x, y, 350, 350);
        cuadricula(p, jugador);
        dibujarContenido(p, b, jugador);
    }
    int y0 = filas * celdaH + 10;
    // Batalla a 1280 × 720 con un rival y un jugador.
    QImage fb = primerCuadro(d.filePath(QStringLiteral("assets/Gifs/fondoBatalla.gif")));
    QRect batalla(10, y0, 1280, 720);
    if (!fb.isNull()) p.drawImage(batalla, fb.scaled(1280, 720, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    QImage rivalImg = primerCuadro(d.filePath(QStringLiteral("assets/Gifs/FuegoA.gif")));
    QImage jugadorImg = primerCuadro(d.filePath(QStringLiteral("assets/Gifs/AguaB.gif")));
    // These boxes must follow the platforms of fondoBatalla(), enlarged four times: the rival's
    // centre is 780 + 125 = 905, against 226 × 4 = 904, and the player's is 425, against 106 × 4 =
    // 424.
    dibujarContenido(p, rivalImg, QRect(batalla.x() + 1280 - 250 - 250, y0 + 120, 250, 250));
    dibujarContenido(p, jugadorImg, QRect(batalla.x() + 250, y0 + 720 - 55 - 350, 350, 350));
    p.fillRect(QRect(batalla.x(), y0 + 720 - 180, 1280, 180), QColor(255, 255, 255, 178));
    // Segunda batalla, otra pareja, junto a la primera.
    QRect batalla2(1300, y0, 1280, 720);
    if (!fb.isNull() && W >= 2580) {
        p.drawImage(batalla2, fb.scaled(1280, 720, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        dibujarContenido(p, primerCuadro(d.filePath(QStringLiteral("assets/Gifs/SiniestroA.gif"))),
                         QRect(batalla2.x() + 1280 - 500, y0 + 120, 250, 250));
        dibujarContenido(p, primerCuadro(d.filePath(QStringLiteral("assets/Gifs/HieloB.gif"))),
                         QRect(batalla2.x() + 250, y0 + 720 - 55 - 350, 350, 350));
        p.fillRect(QRect(batalla2.x(), y0 + 540, 1280, 180), QColor(255, 255, 255, 178));
    }
    // Menú con el título.
    int y1 = y0 + 730;
    QImage fp = primerCuadro(d.filePath(QStringLiteral("assets/Gifs/fondoPrincipal.gif")));
    if (!fp.isNull()) p.drawImage(QRect(10, y1, 1280, 720), fp.scaled(1280, 720, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    QImage t(d.filePath(QStringLiteral("assets/Imagenes/titulo.png")));
    if (!t.isNull()) {
        int tw = 700, th = t.height() * 700 / t.width();
        p.drawImage(QRect(10 + (1280 - tw) / 2, y1 + 60, tw, th), t.scaled(tw, th, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    // Selección: tarjetas sobre el fondo principal recortado a 1280 × 650.
    if (!fp.isNull() && W >= 2580) {
        QRect sel(1300, y1, 1280, 650);
        p.save();
        p.setClipRect(sel);
        // The background is 70 rows taller than the clip, so starting 35 higher trims the same
        // amount above and below.
        p.drawImage(QRect(1300, y1 - 35, 1280, 720), fp.scaled(1280, 720, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        for (int i = 0; i < int(es.size()); ++i) {
            // Six cards per row and three rows hold 18 species, the third row ending at 620 of
            // 650. A fourth would start at 640 and be cut by the clip.
            QRect c(1300 + 40 + (i % 6) * 205, y1 + 40 + (i / 6) * 200, 180, 180);
            p.fillRect(c, QColor(255, 255, 255, 200));
            dibujarContenido(p, primerCuadro(d.filePath(QStringLiteral("assets/Gifs/%1A.gif").arg(es[size_t(i)].raiz))),
                             QRect(c.x() + 25, c.y() + 10, 130, 150));
        }
        p.restore();
    }
    // The painter must let go of the image before it is saved.
    p.end();
    if (!hoja.save(png)) return QStringLiteral("no se pudo escribir %1").arg(png);
    return {};
}

QString tirasCuadros(const QString& raiz, const QString& png, int escala) {
    QDir d(raiz);
    const auto& es = especies();
    const int lado = kEspalda * escala;
    // Each species takes two rows, A above B, and half the frames fit across because only even
    // ones are painted.
    QImage hoja(lado * kCuadrosCriatura / 2, int(es.size()) * 2 * lado, QImage::Format_ARGB32);
    hoja.fill(QColor(120, 150, 120));
    QPainter p(&hoja);
    for (int i = 0; i < int(es.size()); ++i)
        for (int v = 0; v < 2; ++v) {
            QImageReader r(d.filePath(QStringLiteral("assets/Gifs/%1%2.gif").arg(es[size_t(i)].raiz, v ? "B" : "A")));
            for (int f = 0; f < kCuadrosCriatura; ++f) {
                QImage c = r.read();
                if (c.isNull()) break;
                // Odd frames still have to be read, because the reader only moves forward; frame 6
                // lands in column 3.
                if (f % 2) continue;
                p.drawImage(QPoint((f / 2) * lado, (i * 2 + v) * lado),
                            c.scaled(c.width() * escala, c.height() * escala, Qt::IgnoreAspectRatio, Qt::FastTransformation));
            }
        }
    p.end();
    if (!hoja.save(png)) return QStringLiteral("no se pudo escribir %1").arg(png);
    return {};
}

}  // namespace arte
