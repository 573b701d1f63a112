// Imágenes con reserva gris: el recuadro sustituye a un recurso que no carga, el pixel art se
// escala sin suavizar y una imagen oculta no anima.

#include "adaptadores/recursosQt.h"
#include "marco/imagenesQt.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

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
            for (int x = 0; x < 4; ++x)
                img.setPixel(x, y, (x + y) % 2 ? 0xFF000000 : 0xFFFFFFFF);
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
    // Sin avisos de Qt en la consola: el recuadro gris ya lo dice todo.
    static QStringList avisos;
    avisos.clear();
    const auto anterior = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& m) { avisos << m; });
    for (const char* ruta : {"assets/Gifs/NoExiste.gif", "assets/Gifs/Roto.gif"}) {
        ImagenAnimada img(ruta, Ajuste::Contener);
        img.resize(250, 250);
        EXPECT_FALSE(img.cargada()) << ruta;
        const QImage c = captura(img);
        EXPECT_EQ(c.size(), QSize(250, 250));
        for (QPoint p : {QPoint(0, 0), QPoint(125, 125), QPoint(249, 249)})
            EXPECT_EQ(c.pixel(p), 0xFF9E9E9Eu) << ruta;
    }
    qInstallMessageHandler(anterior);
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('\n')).toStdString();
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

TEST_F(Imagenes, SobreUnFondoLisoSeVeLaImagenCompuestaYElFondoAlrededor) {
    // 2 × 1: un píxel rojo opaco y uno blanco a media transparencia.
    QImage img(2, 1, QImage::Format_ARGB32);
    img.setPixel(0, 0, 0xFFFF0000);
    img.setPixel(1, 0, 0x80FFFFFF);
    ASSERT_TRUE(img.save(tmp.path() + "/Gifs/Medio.png"));
    ImagenAnimada imagen("assets/Gifs/Medio.png", Ajuste::Contener);
    imagen.resize(40, 40);
    imagen.fijarFondo([] { return QColor(0, 0, 0xFF); });
    const QImage c = captura(imagen);
    // 40 × 20 centrado; arriba y abajo, el fondo.
    EXPECT_EQ(c.pixel(5, 2), 0xFF0000FFu);
    EXPECT_EQ(c.pixel(5, 35), 0xFF0000FFu);
    EXPECT_EQ(c.pixel(5, 20), 0xFFFF0000u);
    const QColor mezcla = QColor::fromRgba(c.pixel(30, 20));
    EXPECT_NEAR(mezcla.red(), 0x80, 2);
    EXPECT_NEAR(mezcla.green(), 0x80, 2);
    EXPECT_EQ(mezcla.blue(), 0xFF);
}

// Cuenta sus pintados.
class Contador : public QWidget {
  public:
    using QWidget::QWidget;
    int pintados = 0;

  protected:
    void paintEvent(QPaintEvent*) override { ++pintados; }
};

TEST_F(Imagenes, UnaAnimacionSeDecodificaAlPintarseYNoRepintaLoQueTienenTapado) {
    // Una copia propia del fondo del juego: esta prueba la carga por primera vez.
    fijarCarpetaRecursos(QString());
    const QString original = rutaRecurso("assets/Gifs/fondoPrincipal.gif");
    fijarCarpetaRecursos(tmp.path());
    ASSERT_TRUE(QFile::copy(original, tmp.path() + "/Gifs/Fondo.gif"));
    QWidget ventana;
    ventana.resize(200, 200);
    auto* fondo = new ImagenAnimada("assets/Gifs/Fondo.gif", Ajuste::Cubrir, &ventana);
    fondo->setGeometry(ventana.rect());
    auto* encima = new Contador(&ventana); // transparente: se repinta si cambia lo de debajo
    encima->setGeometry(0, 0, 200, 100);
    ASSERT_TRUE(fondo->cargada());
    QTest::qWait(100);
    EXPECT_EQ(fondo->animacion()->cuenta(), 1) << "sin pintarse, sólo el primer fotograma";

    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    // La decodificación va a ratos del bucle de eventos: con la máquina cargada tarda más. Sólo
    // se espera lo que haga falta; el plazo largo no alarga la prueba que pasa.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fondo->animacion()->completa(); }, 60000));

    // Sin tapas, lo que cambia debajo repinta el widget de encima; tapado, no.
    encima->pintados = 0;
    QTest::qWait(1500);
    EXPECT_GT(encima->pintados, 0);
    fondo->fijarTapas([] { return QRegion(0, 0, 200, 100); });
    QTest::qWait(200);
    encima->pintados = 0;
    QTest::qWait(1500);
    EXPECT_EQ(encima->pintados, 0);
}

// Cada fotograma, tal como lo da el lector de Qt, en el formato de 32 bits de la animación.
std::vector<QImage> fotogramasLeidos(const QString& ruta, QImage::Format formato) {
    std::vector<QImage> r;
    QImageReader lector(ruta);
    for (QImage img = lector.read(); !img.isNull(); img = lector.read())
        r.push_back(img.convertToFormat(formato));
    return r;
}

TEST(ImagenesDelJuego, CadaFotogramaSeRehaceIgualAUnQueSeSalteYAUnaVueltaAtras) {
    // El fondo (opaco, 320 fotogramas que cambian poco) y una criatura (con transparencia).
    for (const char* recurso : {"assets/Gifs/fondoPrincipal.gif", "assets/Gifs/FuegoA.gif"}) {
        SCOPED_TRACE(recurso);
        const QString ruta = rutaRecurso(recurso);
        Animacion a(ruta);
        ASSERT_TRUE(a.valida());
        const auto leidos = fotogramasLeidos(
            ruta, a.tieneAlfa() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        const int n = static_cast<int>(leidos.size());
        ASSERT_GT(n, 10);
        // A medio decodificar: hacia delante y otra vez al principio.
        ASSERT_FALSE(a.decodificarMas(5));
        for (int i : {5, 2, 0, 4})
            ASSERT_TRUE(a.fotograma(i) == leidos[static_cast<std::size_t>(i)]) << "fotograma " << i;
        while (!a.decodificarMas(50)) {
        }
        ASSERT_EQ(a.cuenta(), n);
        // Seguidos con la vuelta del último al primero, saltando de 7 en 7 y a saltos sueltos.
        std::vector<int> orden;
        for (int i = 0; i <= n + 1; ++i)
            orden.push_back(i % n);
        for (int i = 0; i < 3 * n; i += 7)
            orden.push_back(i % n);
        for (int i : {n - 1, 0, n / 2, 3, n - 2, 1})
            orden.push_back(i);
        for (int i : orden)
            ASSERT_TRUE(a.fotograma(i) == leidos[static_cast<std::size_t>(i)]) << "fotograma " << i;
        // De cada fotograma se guarda lo que cambia, un byte por píxel: mucho menos que enteros.
        const auto enteros = static_cast<std::size_t>(n) * leidos.front().sizeInBytes();
        EXPECT_LT(a.bytesGuardados(), enteros / 8) << a.bytesGuardados() << " de " << enteros;
    }
}

TEST_F(Imagenes, UnaImagenDeMasDe256ColoresSeGuardaSinPerderNinguno) {
    QImage degradado(40, 30, QImage::Format_ARGB32);
    for (int y = 0; y < degradado.height(); ++y)
        for (int x = 0; x < degradado.width(); ++x)
            degradado.setPixel(x, y, qRgba(x * 6, y * 8, (x * y) % 256, 128 + x));
    ASSERT_TRUE(QImageWriter(tmp.path() + "/Gifs/Degradado.png").write(degradado));
    Animacion a(tmp.path() + "/Gifs/Degradado.png");
    ASSERT_TRUE(a.valida());
    ASSERT_TRUE(a.tieneAlfa());
    EXPECT_TRUE(a.fotograma(0) == degradado.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

TEST(ImagenesDelJuego, LaAnimacionOcultaNoSeApuntaAlMetronomo) {
    ImagenAnimada img("assets/Gifs/fondoPrincipal.gif", Ajuste::Cubrir);
    ASSERT_TRUE(img.cargada());
    img.resize(100, 100);
    img.show();
    // El resto de fotogramas se decodifica poco a poco, desde que se pinta.
    ASSERT_TRUE(QTest::qWaitFor([&] { return img.animacion()->completa(); }, 60000));
    ASSERT_TRUE(img.animacion()->animada());
    img.hide();
    const int antes = animacionesActivas();
    img.show();
    EXPECT_EQ(animacionesActivas(), antes + 1);
    img.hide();
    EXPECT_EQ(animacionesActivas(), antes);
}

} // namespace
} // namespace criaton
