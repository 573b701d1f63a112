/*
 * Encodes a list of equally sized ARGB32 frames as an endlessly looping GIF through giflib. Every
 * pixel is scanned first, so that one palette shared by all frames is settled and unusable input
 * is rejected before the output file is opened. The screen header, the loop extension and then the
 * control block, descriptor and rows of each frame follow in that order, because a GIF is a
 * sequential stream. With opaca set, frames after the first are stored as differences from the one
 * before.
 */
#include "gif.h"

#include <QFile>

#include <gif_lib.h>

#include <algorithm>
#include <map>
#include <set>

namespace arte {

namespace {

// Closes the giflib handle on the early error returns. The success path nulls g first, so that the
// handle is closed once and the result of that close can be reported.
struct Cierre {
    GifFileType* g;
    ~Cierre() {
        if (g) {
            int e = 0;
            EGifCloseFile(g, &e);
        }
    }
};

}  // namespace

QString escribirGif(const QString& ruta, const Animacion& a) {
    if (a.cuadros.empty()) return QStringLiteral("animación vacía");
    const int W = a.cuadros[0].width(), H = a.cuadros[0].height();

    // Paleta común: el índice 0 queda para lo transparente (o lo que no cambia).
    std::set<QRgb> colores;
    for (const QImage& c : a.cuadros) {
        if (c.width() != W || c.height() != H) return QStringLiteral("cuadros de tamaños distintos");
        for (int y = 0; y < H; ++y) {
            const auto* f = reinterpret_cast<const QRgb*>(c.constScanLine(y));
            for (int x = 0; x < W; ++x)
                if (qAlpha(f[x]) == 255) colores.insert(f[x] & 0xFFFFFFu);
                else if (qAlpha(f[x]) != 0) return QStringLiteral("transparencia parcial en %1").arg(ruta);
        }
    }
    // Index 0 is reserved, so 255 colours plus that entry fill the 256 a GIF table can hold.
    if (colores.size() > 255) return QStringLiteral("%1: demasiados colores (%2)").arg(ruta).arg(colores.size());
    // The table length must be a power of two with room for index 0: 3 colours need 4 entries and
    // give 2 bits, while 4 colours need 5 and give 3 bits.
    int bits = 1;
    while ((1 << bits) < int(colores.size()) + 1) ++bits;
    std::vector<GifColorType> tabla(size_t(1) << bits, GifColorType{0, 0, 0});
    std::map<QRgb, GifByteType> indice;
    int n = 1;
    // The set iterates in ascending order, so indices depend on the colours alone and not on where
    // they first appear.
    for (QRgb c : colores) {
        tabla[size_t(n)] = GifColorType{GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
        indice[c] = GifByteType(n++);
    }
    auto idx = [&](QRgb p) -> GifByteType { return qAlpha(p) == 0 ? 0 : indice.at(p & 0xFFFFFFu); };

    int err = 0;
    GifFileType* g = EGifOpenFileName(ruta.toLocal8Bit().constData(), false, &err);
    if (!g) return QStringLiteral("no se pudo abrir %1 (%2)").arg(ruta).arg(err);
    Cierre cierre{g};
    EGifSetGifVersion(g, true);
    ColorMapObject* mapa = GifMakeMapObject(1 << bits, tabla.data());
    // giflib copies the map, so it can be freed before ok is tested, which also covers the error
    // return.
    int ok = EGifPutScreenDesc(g, W, H, bits, 0, mapa);
    GifFreeMapObject(mapa);
    if (ok != GIF_OK) return QStringLiteral("cabecera de %1").arg(ruta);

    // Bucle infinito (NETSCAPE2.0).
    const GifByteType app[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // Sub-block 1 carries a 16-bit repeat count, low byte first; zero means repeat without end.
    const GifByteType bucle[] = {1, 0, 0};
    EGifPutExtensionLeader(g, APPLICATION_EXT_FUNC_CODE);
    EGifPutExtensionBlock(g, sizeof app, app);
    EGifPutExtensionBlock(g, sizeof bucle, bucle);
    EGifPutExtensionTrailer(g);

    std::vector<GifByteType> fila;
    for (size_t i = 0; i < a.cuadros.size(); ++i) {
        const QImage& c = a.cuadros[i];
        int x0 = 0, y0 = 0, x1 = W - 1, y1 = H - 1;
        // Non-opaque frames are wiped after display, so they cannot build on the previous one and
        // are written whole.
        const QImage* previo = (a.opaca && i > 0) ? &a.cuadros[i - 1] : nullptr;
        if (previo) {
            // Solo el rectángulo que cambia; lo que no cambia queda transparente.
            x0 = W;
            y0 = H;
            x1 = -1;
            y1 = -1;
            for (int y = 0; y < H; ++y) {
                const auto* f = reinterpret_cast<const QRgb*>(c.constScanLine(y));
                const auto* p = reinterpret_cast<const QRgb*>(previo->constScanLine(y));
                for (int x = 0; x < W; ++x)
                    if (f[x] != p[x]) {
                        x0 = std::min(x0, x);
                        x1 = std::max(x1, x);
                        y0 = std::min(y0, y);
                        y1 = std::max(y1, y);
                    }
            }
            // Two identical frames leave x1 at -1. A one-pixel rectangle of index 0 is written
            // instead, which changes nothing on screen but keeps the frame's delay.
            if (x1 < 0) x0 = y0 = x1 = y1 = 0;
        }
        GraphicsControlBlock gcb{};
        // Differences need the previous picture left in place; frames with transparency need it
        // cleared, or old pixels would show through.
        gcb.DisposalMode = a.opaca ? DISPOSE_DO_NOT : DISPOSE_BACKGROUND;
        gcb.UserInputFlag = false;
        gcb.DelayTime = a.retardo;
        gcb.TransparentColor = (a.opaca && i == 0) ? NO_TRANSPARENT_COLOR : 0;
        GifByteType ext[4];
        size_t len = EGifGCBToExtension(&gcb, ext);
        if (EGifPutExtension(g, GRAPHICS_EXT_FUNC_CODE, int(len), ext) != GIF_OK)
            return QStringLiteral("extensión de %1").arg(ruta);
        // Both bounds are inclusive: x0 = 10 and x1 = 12 make w = 3.
        const int w = x1 - x0 + 1, h = y1 - y0 + 1;
        if (EGifPutImageDesc(g, x0, y0, w, h, false, nullptr) != GIF_OK)
            return QStringLiteral("cuadro de %1").arg(ruta);
        fila.assign(size_t(w), 0);
        for (int y = y0; y <= y1; ++y) {
            const auto* f = reinterpret_cast<const QRgb*>(c.constScanLine(y));
            const auto* p = previo ? reinterpret_cast<const QRgb*>(previo->constScanLine(y)) : nullptr;
            for (int x = x0; x <= x1; ++x)
                fila[size_t(x - x0)] = (p && p[x] == f[x]) ? 0 : idx(f[x]);
            if (EGifPutLine(g, fila.data(), w) != GIF_OK) return QStringLiteral("línea de %1").arg(ruta);
        }
    }
    cierre.g = nullptr;
    if (EGifCloseFile(g, &err) != GIF_OK) return QStringLiteral("cierre de %1 (%2)").arg(ruta).arg(err);
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return {};
}

}  // namespace arte
