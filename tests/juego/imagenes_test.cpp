// Imágenes con reserva gris: el recuadro sustituye a un recurso que no carga, el pixel art se
// escala sin suavizar y una imagen oculta no anima.

#include "plataforma/imagenesQt.h"
#include "plataforma/recursosQt.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace criaton {
namespace {

class Imagenes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        QDir().mkpath(tmp.path() + "/Gifs");
        fijarCarpetaRecursos(tmp.path());
    }
    void TearDown() override { fijarCarpetaRecursos(QString()); }

    // Dos fotogramas de 4 × 2: un tablero blanco y negro y su inverso.
    void escribirGif(const QString& nombre) {
        QImageWriter w(tmp.path() + "/Gifs/" + nombre, "png");
        QImage img(4, 2, QImage::Format_ARGB32);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) img.setPixel(x, y, (x + y) % 2 ? 0xFF000000 : 0xFFFFFFFF);
        ASSERT_TRUE(w.write(img));
    }
    QTemporaryDir tmp;
};

QImage captura(QWidget& w) {
    QImage img(w.size(), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    w.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

TEST_F(Imagenes, UnRecursoQueNoCargaEsUnRecuadroGrisDelMismoTamano) {
    const QByteArray basura("esto no es una imagen");
    QFile f(tmp.path() + "/Gifs/Roto.gif");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(basura);
    f.close();
    for (const char* ruta : {"assets/Gifs/NoExiste.gif", "assets/Gifs/Roto.gif"}) {
        ImagenAnimada img(ruta, Ajuste::Contener);
        img.resize(250, 250);
        EXPECT_FALSE(img.cargada()) << ruta;
        const QImage c = captura(img);
        EXPECT_EQ(c.size(), QSize(250, 250));
        for (QPoint p : {QPoint(0, 0), QPoint(125, 125), QPoint(249, 249)})
            EXPECT_EQ(c.pixel(p), 0xFF9E9E9Eu) << ruta;
    }
}

TEST_F(Imagenes, ElPixelArtSeEscalaSinSuavizarYSeAjustaContenerOCubrir) {
    escribirGif("Tablero.png");
    ImagenAnimada contener("assets/Gifs/Tablero.png", Ajuste::Contener);
    contener.resize(40, 40);
    ASSERT_TRUE(contener.cargada());
    QImage c = captura(contener);
    // 4 × 2 en 40 × 40: 40 × 20 centrado; cada píxel es un bloque de 10 × 10 sin mezclas.
    EXPECT_EQ(c.pixel(0, 5), 0x00000000u);
    EXPECT_EQ(c.pixel(0, 10), 0xFFFFFFFFu);
    EXPECT_EQ(c.pixel(9, 19), 0xFFFFFFFFu);
    EXPECT_EQ(c.pixel(10, 10), 0xFF000000u);
    EXPECT_EQ(c.pixel(10, 20), 0xFFFFFFFFu);

    ImagenAnimada cubrir("assets/Gifs/Tablero.png", Ajuste::Cubrir);
    cubrir.resize(40, 40);
    c = captura(cubrir);
    // Cubrir: 80 × 40 recortado por los lados, sin huecos; se ven las columnas 1 y 2.
    EXPECT_EQ(c.pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(c.pixel(39, 39), 0xFF000000u);
    EXPECT_EQ(c.pixel(0, 20), 0xFFFFFFFFu);
    EXPECT_EQ(c.pixel(20, 0), 0xFFFFFFFFu);
}

TEST(ImagenesDelJuego, LaAnimacionOcultaNoSeApuntaAlMetronomo) {
    ImagenAnimada img("assets/Gifs/fondoPrincipal.gif", Ajuste::Cubrir);
    ASSERT_TRUE(img.cargada());
    // El resto de fotogramas se decodifica poco a poco en el bucle de eventos.
    ASSERT_TRUE(QTest::qWaitFor([&] { return img.animacion()->completa(); }, 5000));
    ASSERT_TRUE(img.animacion()->animada());
    const int antes = animacionesActivas();
    img.resize(100, 100);
    img.show();
    EXPECT_EQ(animacionesActivas(), antes + 1);
    img.hide();
    EXPECT_EQ(animacionesActivas(), antes);
}

} // namespace
} // namespace criaton
