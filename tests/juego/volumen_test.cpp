// Volúmenes de la música y de los efectos: ajustes.ini en el disco real, las teclas − y +
// («,» y «.») en la ventana, el control junto a "Música" y el de los efectos junto a "Salir".

#include "adaptadores/ajustesQt.h"
#include "controllador/preparacion.h"
#include "marco/barraTitulo.h"
#include "marco/componentes.h"
#include "marco/paleta.h"
#include "marco/repintadoQt.h"
#include "marco/textoContorno.h"
#include "modelo/criaton.h"
#include "modelo/criatones.h"
#include "plataforma/azar.h"
#include "soporte/conPantallas.h"
#include "soporte/efectosGrabados.h"
#include "soporte/entradaReal.h"
#include "soporte/pixeles.h"
#include "vista/atajos.h"
#include "vista/controlIdioma.h"
#include "vista/controlVolumen.h"
#include "vista/flujo.h"
#include "vista/interfazDeCombate.h"
#include "vista/seleccionarCriaton.h"
#include "vista/volumen.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace criaton {
namespace {

struct Consola {
    std::vector<std::string> lineas;
    AjustesQt::Consola funcion() {
        return [this](std::string_view l) { lineas.emplace_back(l); };
    }
};

void escribir(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(Ajustes, LeenElVolumenGuardadoYCualquierOtraCosaDaLosDeSiempreConUnaLinea) {
    struct Caso {
        const char* nombre;
        std::optional<QByteArray> contenido; // nada: el archivo no existe
        std::optional<int> paso;
        std::size_t lineas;
    };
    const std::vector<Caso> casos = {
        {"falta: la primera partida, sin aviso", std::nullopt, std::nullopt, 0},
        {"guardado", QByteArray("[musica]\nvolumen=7\n"), 7, 0},
        {"mudo", QByteArray("[musica]\nvolumen=0\n"), 0, 0},
        {"sin volumen", QByteArray("[otra]\ncosa=1\n"), std::nullopt, 0},
        {"no es un número", QByteArray("[musica]\nvolumen=alto\n"), std::nullopt, 1},
        {"fuera de escala", QByteArray("[musica]\nvolumen=42\n"), std::nullopt, 1},
        {"negativo", QByteArray("[musica]\nvolumen=-1\n"), std::nullopt, 1},
        {"basura binaria", QByteArray("\x00\xff\xfe[\x01\n=\x80", 9), std::nullopt, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("ajustes.ini"));
        if (c.contenido) escribir(ruta, *c.contenido);
        Consola consola;
        AjustesQt ajustes(ruta, consola.funcion());
        EXPECT_EQ(ajustes.leerPasoVolumen(10), c.paso);
        EXPECT_EQ(consola.lineas.size(), c.lineas);
    }
}

TEST(Ajustes, GuardarEsLeibleDespuesYUnaEscrituraImposibleEsUnaLinea) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("ajustes.ini"));
    Consola consola;
    AjustesQt ajustes(ruta, consola.funcion());
    EXPECT_TRUE(ajustes.guardarPasoVolumen(4));
    EXPECT_EQ(AjustesQt(ruta, consola.funcion()).leerPasoVolumen(10), 4);
    EXPECT_TRUE(consola.lineas.empty());

    // Una carpeta donde iría el archivo: el sistema de archivos real rechaza la escritura.
    const QString ocupada = dir.filePath(QStringLiteral("ocupada.ini"));
    ASSERT_TRUE(QDir().mkpath(ocupada));
    AjustesQt imposible(ocupada, consola.funcion());
    EXPECT_FALSE(imposible.guardarPasoVolumen(5));
    ASSERT_EQ(consola.lineas.size(), 1u);
    EXPECT_NE(consola.lineas[0].find("No se pudieron guardar los ajustes"), std::string::npos);
    // Y leerla es "dañado": los de siempre.
    EXPECT_EQ(imposible.leerPasoVolumen(10), std::nullopt);
}

// Sólo un archivo normal se lee y se sustituye: abrir una FIFO colgaría el arranque, y
// QSettings cambiaría por un archivo el dispositivo al que lleva un enlace. Lo demás es una
// línea, los de siempre, y queda como estaba. Un enlace a un archivo normal (unos ajustes en
// una carpeta sincronizada) sigue funcionando y sigue siendo un enlace.
TEST(Ajustes, SoloSeLeeYSeSustituyeUnArchivoNormal) {
    struct Caso {
        const char* nombre;
        std::function<bool(const QString& ruta, const QString& dir)> crear;
        bool normal;
    };
    auto fifo = [](const QString& r) {
        return ::mkfifo(QFile::encodeName(r).constData(), 0600) == 0;
    };
    // Un dispositivo nulo propio: nunca se arriesga el /dev/null de la máquina.
    auto dispositivo = [](const QString& r) {
        if (::mknod(QFile::encodeName(r).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0)
            return true;
        return QFile::link(QStringLiteral("/dev/null"), r);
    };
    const std::vector<Caso> casos = {
        {"fifo", [&](const QString& r, const QString&) { return fifo(r); }, false},
        {"enlaceAUnDispositivo",
         [&](const QString& r, const QString& d) {
             return dispositivo(d + "/nulo") && QFile::link(d + "/nulo", r);
         },
         false},
        {"enlaceAUnaFifo",
         [&](const QString& r, const QString& d) {
             return fifo(d + "/tubo") && QFile::link(d + "/tubo", r);
         },
         false},
        {"carpeta", [](const QString& r, const QString&) { return QDir().mkpath(r); }, false},
        {"enlaceAUnArchivo",
         [](const QString& r, const QString& d) {
             QDir().mkpath(d + "/sincronizada");
             QFile f(d + "/sincronizada/ajustes.ini");
             return f.open(QIODevice::WriteOnly) && f.write("[musica]\nvolumen=3\n") > 0 &&
                    f.flush() && QFile::link(f.fileName(), r);
         },
         true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("ajustes.ini"));
        ASSERT_TRUE(c.crear(ruta, dir.path()));
        const QFileInfo antes(ruta);
        Consola consola;
        AjustesQt ajustes(ruta, consola.funcion());
        const auto paso = ajustes.leerPasoVolumen(10);
        const bool guardo = ajustes.guardarPasoVolumen(6);
        const QFileInfo despues(ruta);
        EXPECT_EQ(despues.isSymLink(), antes.isSymLink());
        EXPECT_EQ(despues.symLinkTarget(), antes.symLinkTarget());
        if (c.normal) {
            EXPECT_EQ(paso, 3);
            EXPECT_TRUE(guardo);
            EXPECT_TRUE(consola.lineas.empty());
            EXPECT_EQ(AjustesQt(ruta, consola.funcion()).leerPasoVolumen(10), 6);
            continue;
        }
        EXPECT_EQ(paso, std::nullopt);
        EXPECT_FALSE(guardo);
        ASSERT_EQ(consola.lineas.size(), 1u);
        EXPECT_EQ(consola.lineas[0], "Los ajustes de " + ruta.toStdString() +
                                         " no son un archivo normal: se usan los de siempre y no "
                                         "se tocan.");
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(ruta).constData(), &st), 0);
        EXPECT_FALSE(S_ISREG(st.st_mode));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoSymLinks).size(), 0)
            << "quedó un archivo nuevo junto a los ajustes: "
            << QDir(dir.path()).entryList(QDir::Files | QDir::NoSymLinks).join(" ").toStdString();
    }
}

QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lo que escribe a mano el jugador: comentarios, un valor con ";" y ajustes de otros siguen
// byte a byte tras un guardado; sólo cambia la línea del ajuste. Lo que no se entiende queda
// en una copia numerada antes de sustituirlo, y cada línea dice lo que de verdad pasó.
TEST(Ajustes, GuardarCambiaSoloSuLineaYLoQueNoEntiendeQuedaEnUnaCopia) {
    struct Caso {
        const char* nombre;
        QByteArray antes;
        QByteArray despues;              // tras guardar efectos/volumen=6
        std::vector<std::string> lineas; // sin la ruta delante
        std::optional<QByteArray> copia; // ajustes.ini.bak
    };
    const QByteArray basura("\x00\xff\xfe[\x01\n=\x80", 9);
    const std::vector<Caso> casos = {
        {"comentarios y un valor con punto y coma",
         "; mis comentarios\n# nota\n[musica]\nvolumen=3 ; bajito\n\n[otro]\nnombre=a;b\n",
         "; mis comentarios\n# nota\n[musica]\nvolumen=3 ; bajito\n\n[otro]\nnombre=a;b\n"
         "\n[efectos]\nvolumen=6\n",
         {},
         std::nullopt},
        {"su línea con comentario y fin de Windows",
         "[efectos]\r\nvolumen=2 ; antes\r\n[musica]\r\nvolumen=9\r\n",
         "[efectos]\r\nvolumen=6 ; antes\r\n[musica]\r\nvolumen=9\r\n",
         {},
         std::nullopt},
        {"basura binaria",
         basura,
         "[efectos]\nvolumen=6\n",
         {" no se pueden leer o están dañados: se usan los de siempre.",
          " no se entendían enteros: quedaron tal cual en ${ruta}.bak y se guardó lo que se "
          "entendía, con el ajuste nuevo."},
         basura},
        {"una línea que no es de un ini",
         "[musica]\nvolumen=4\nhola\n",
         "[musica]\nvolumen=4\n\n[efectos]\nvolumen=6\n",
         {" tienen líneas que no se entienden: se usan las demás.",
          " no se entendían enteros: quedaron tal cual en ${ruta}.bak y se guardó lo que se "
          "entendía, con el ajuste nuevo."},
         QByteArray("[musica]\nvolumen=4\nhola\n")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("ajustes.ini"));
        escribir(ruta, c.antes);
        Consola consola;
        AjustesQt ajustes(ruta, consola.funcion());
        ajustes.leerPasoVolumen(10);
        EXPECT_TRUE(ajustes.guardarEntero("efectos/volumen", 6));
        EXPECT_EQ(leer(ruta), c.despues);
        std::vector<std::string> esperadas;
        for (std::string l : c.lineas) {
            if (const auto i = l.find("${ruta}"); i != std::string::npos)
                l.replace(i, 7, ruta.toStdString());
            esperadas.push_back("Los ajustes de " + ruta.toStdString() + l);
        }
        EXPECT_EQ(consola.lineas, esperadas);
        EXPECT_EQ(QFile::exists(ruta + ".bak"), c.copia.has_value());
        if (c.copia) {
            EXPECT_EQ(leer(ruta + ".bak"), *c.copia);
        }
        EXPECT_EQ(AjustesQt(ruta, consola.funcion()).leerEntero("efectos/volumen", 10), 6);
        // Otro guardado: ya se entiende entero, sin más copias ni líneas.
        consola.lineas.clear();
        EXPECT_TRUE(ajustes.guardarPasoVolumen(1));
        EXPECT_TRUE(consola.lineas.empty());
        EXPECT_FALSE(QFile::exists(ruta + ".2.bak"));
    }
}

// Un volumen de los efectos que no vale se dice igual que uno de la música: la misma línea con
// su clave y su valor, entre comillas (un valor con un salto no forja otra línea).
TEST(Ajustes, UnValorQueNoValeEsLaMismaLineaParaLaMusicaYLosEfectos) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("ajustes.ini"));
    escribir(ruta, "[musica]\nvolumen=alto\n[efectos]\nvolumen=42\n[juego]\nidioma=en\n");
    Consola consola;
    AjustesQt ajustes(ruta, consola.funcion());
    EXPECT_EQ(ajustes.leerPasoVolumen(10), std::nullopt);
    EXPECT_EQ(ajustes.leerEntero("efectos/volumen", 10), std::nullopt);
    EXPECT_EQ(ajustes.leerIdioma(), QStringLiteral("en"));
    const std::string r = "Los ajustes de " + ruta.toStdString();
    EXPECT_EQ(consola.lineas,
              (std::vector<std::string>{
                  r + " tienen musica/volumen=\"alto\", que no vale (de 0 a 10): se usa el de "
                      "siempre.",
                  r + " tienen efectos/volumen=\"42\", que no vale (de 0 a 10): se usa el de "
                      "siempre."}));
}

// Un `ajustes.ini.lock` atascado (una carpeta, de otro usuario) no importa: los ajustes no usan
// cerrojo, y guardar no espera a nadie.
TEST(Ajustes, UnCerrojoDeAjustesAtascadoNoDetieneElGuardado) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("ajustes.ini"));
    ASSERT_TRUE(QDir().mkpath(ruta + ".lock/dentro"));
    Consola consola;
    AjustesQt ajustes(ruta, consola.funcion());
    EXPECT_TRUE(ajustes.guardarPasoVolumen(8));
    EXPECT_TRUE(ajustes.guardarIdioma(QStringLiteral("en")));
    EXPECT_EQ(leer(ruta), QByteArray("[musica]\nvolumen=8\n\n[juego]\nidioma=en\n"));
    EXPECT_TRUE(consola.lineas.empty());
    EXPECT_TRUE(QFileInfo(ruta + ".lock/dentro").isDir());
}

class VolumenEnPantalla : public prueba::ConPantallas {
  protected:
    void SetUp() override {
        ConPantallas::SetUp();
        ajustes = std::make_unique<AjustesQt>(tmp.filePath(QStringLiteral("ajustes.ini")),
                                              consola.funcion());
        Volumen::musica().fijarAjustes(ajustes.get());
        Volumen::efectos().fijarAjustes(ajustes.get());
        qApp->installEventFilter(&atajos);
        indicador = new IndicadorVolumen(pila);
        indicadorEfectos = new IndicadorVolumen(pila, CanalVolumen::efectos);
    }
    void TearDown() override {
        qApp->removeEventFilter(&atajos);
        Volumen::musica().fijarAjustes(nullptr);
        Volumen::efectos().fijarAjustes(nullptr);
        ConPantallas::TearDown();
    }
    int guardado() { return *AjustesQt(ajustes->ruta(), consola.funcion()).leerPasoVolumen(10); }
    std::optional<int> guardadoEfectos() {
        return AjustesQt(ajustes->ruta(), consola.funcion())
            .leerEntero(Volumen::efectos().clave(), 10);
    }

    // Barras llenas que enseña la ventana en `barras` (rojas abajo del todo de cada una).
    int barrasLlenas(QWidget& barras) {
        const QImage img = prueba::pixelesVentana(pila);
        int llenas = 0;
        for (int i = 0; i < 10; ++i) {
            const QPoint p = barras.mapTo(&pila, QPoint(i * 9 + 3, barras.height() - 2));
            if (prueba::parecido(img.pixelColor(p), colores_juego::rojo, 8)) ++llenas;
        }
        return llenas;
    }

    Consola consola;
    std::unique_ptr<AjustesQt> ajustes;
    Atajos atajos;
    prueba::EfectosGrabados efectos; // también vuelve el volumen de los efectos al de siempre
    IndicadorVolumen* indicador = nullptr; // de la pila
    IndicadorVolumen* indicadorEfectos = nullptr;
};

TEST_F(VolumenEnPantalla, MenosYMasCambianElVolumenEnCualquierPantallaYSeGuarda) {
    EXPECT_EQ(Volumen::musica().paso(), Musica::kPasoVolumenInicial);
    EXPECT_EQ(musica.volumenes, std::vector<double>{0.1}); // la pista del menú, como siempre
    prueba::teclaEnVentana(pila, Qt::Key_Plus);
    prueba::teclaEnVentana(pila, Qt::Key_Equal);
    EXPECT_EQ(Volumen::musica().paso(), 3);
    EXPECT_EQ(musica.volumenes.back(), 0.3);
    EXPECT_EQ(guardado(), 3);

    // En la selección, con el foco en una tarjeta, igual.
    pulsar(menu->pieza<Tarjeta>("botonJugar"));
    auto* sel = dynamic_cast<VentanaSeleccionarCriaton*>(pila.cima());
    ASSERT_NE(sel, nullptr);
    sel->piezas<Tarjeta>("tarjeta").front()->setFocus();
    for (int i = 0; i < 5; ++i)
        prueba::teclaEnVentana(pila, Qt::Key_Minus);
    EXPECT_EQ(Volumen::musica().paso(), 0);
    EXPECT_EQ(musica.volumenes.back(), 0.0);
    EXPECT_EQ(guardado(), 0);
    EXPECT_TRUE(consola.lineas.empty());
}

TEST_F(VolumenEnPantalla, ElControlJuntoAMusicaSubeBajaYSigueALasTeclas) {
    ControlVolumen* control = menu->pieza<ControlVolumen>("controlVolumen");
    ASSERT_NE(control, nullptr);
    // A la derecha de "Música" y a su altura; el botón sigue en la columna de los otros dos.
    const QPoint musica = menu->pieza<Tarjeta>("botonMusica")->mapTo(menu, QPoint());
    EXPECT_EQ(musica.x(), menu->pieza<Tarjeta>("botonJugar")->mapTo(menu, QPoint()).x());
    EXPECT_EQ(musica.x(), menu->pieza<Tarjeta>("botonSalir")->mapTo(menu, QPoint()).x());
    const QPoint c = control->mapTo(menu, QPoint());
    EXPECT_GE(c.x(), musica.x() + menu->pieza<Tarjeta>("botonMusica")->width());
    EXPECT_NEAR(c.y() + control->height() / 2,
                musica.y() + menu->pieza<Tarjeta>("botonMusica")->height() / 2, 4);

    prueba::clicEn(pila, prueba::centroEnVentana(*control->mas()));
    EXPECT_EQ(Volumen::musica().paso(), 2);
    prueba::clicEn(pila, prueba::centroEnVentana(*control->menos()));
    prueba::clicEn(pila, prueba::centroEnVentana(*control->menos()));
    EXPECT_EQ(Volumen::musica().paso(), 0);
    EXPECT_EQ(control->barras()->accessibleDescription(), "0 de 10");
    prueba::teclaEnVentana(pila, Qt::Key_Plus);
    EXPECT_EQ(control->barras()->accessibleDescription(), "1 de 10");
    EXPECT_EQ(guardado(), 1);

    // Un clic en una barra la deja como la última llena; arrastrar la lleva consigo.
    QWidget& barras = *control->barras();
    auto enBarra = [&](int i) {
        return barras.mapTo(&pila, QPoint(i * 9 + 3, barras.height() / 2));
    };
    prueba::clicEn(pila, enBarra(6));
    EXPECT_EQ(Volumen::musica().paso(), 7);
    EXPECT_EQ(barrasLlenas(barras), 7);
    prueba::clicEn(pila, enBarra(0));
    EXPECT_EQ(Volumen::musica().paso(), 1);
    prueba::apretar(pila, enBarra(2));
    QTest::mouseMove(prueba::ventanaDe(pila), enBarra(8));
    prueba::soltar(pila, enBarra(8));
    EXPECT_EQ(Volumen::musica().paso(), 9);
    EXPECT_EQ(barrasLlenas(barras), 9);
    EXPECT_EQ(guardado(), 9);
    EXPECT_TRUE(compararPintado(pila).coincide());
    // En el menú el control ya lo enseña: nada más encima.
    EXPECT_FALSE(indicador->isVisible());
}

// Fuera del menú, − y + enseñan las mismas diez barras arriba en el centro durante un segundo
// y medio desde la última pulsación; después no queda nada de ellas en la ventana.
TEST_F(VolumenEnPantalla, FueraDelMenuLasTeclasEnsenanElVolumenUnMomentoSinDejarRestos) {
    pulsar(menu->pieza<Tarjeta>("botonJugar"));
    ASSERT_NE(dynamic_cast<VentanaSeleccionarCriaton*>(pila.cima()), nullptr);
    EXPECT_FALSE(indicador->isVisible());
    prueba::teclaEnVentana(pila, Qt::Key_Plus);
    ASSERT_TRUE(indicador->isVisible());
    EXPECT_EQ(barrasLlenas(*indicador->barras()), 2);
    EXPECT_TRUE(compararPintado(pila).coincide());
    const QRect zona = prueba::enVentana(*indicador, indicador->rect());
    EXPECT_NEAR(zona.center().x(), pila.width() / 2, 1);

    reloj.avanzar(1000);
    prueba::teclaEnVentana(pila, Qt::Key_Minus); // vuelve a contar desde aquí
    prueba::teclaEnVentana(pila, Qt::Key_Minus);
    EXPECT_EQ(barrasLlenas(*indicador->barras()), 0);
    reloj.avanzar(IndicadorVolumen::kDuracionMs - 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(indicador->isVisible());
    EXPECT_TRUE(compararPintado(pila).coincide());
    reloj.avanzar(1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(indicador->isVisible());
    EXPECT_TRUE(compararPintado(pila).coincide());
    // Donde estaba, la barra de título de la selección: clara de punta a punta.
    const QImage img = prueba::pixelesVentana(pila);
    for (int x = zona.left(); x <= zona.right(); x += 4)
        ASSERT_GT(qGray(img.pixel(x, zona.center().y())), 200) << x;

    // Una pantalla que se apila mientras se ve no lo tapa.
    prueba::teclaEnVentana(pila, Qt::Key_Plus);
    pila.apilar(new VentanaSeleccionarCriaton(false));
    QCoreApplication::processEvents();
    EXPECT_TRUE(indicador->isVisible());
    EXPECT_EQ(pila.children().last(), indicador); // el último hijo se pinta encima de todos
    EXPECT_EQ(barrasLlenas(*indicador->barras()), 1);
}

// En combate, la marca del avance rápido y las barras del volumen nunca se tapan: en el orden
// que sea (F y luego +, o + y luego F), las barras bajan hasta dejar la marca libre, y la
// ventana no enseña ni una barra encima de ella.
TEST_F(VolumenEnPantalla, LaMarcaDelAvanceRapidoYLasBarrasNoSeTapan) {
    AzarSembrado azar(99);
    QWindow* w = prueba::ventanaDe(pila);
    for (const bool primeroF : {true, false}) {
        SCOPED_TRACE(primeroF ? "F y luego +" : "+ y luego F");
        SorteosCombate sorteos;
        auto* combate = flujo::abrirCombate(
            &pila, prepararCombate(sorteos, crearCriaton(2, 5, azar), crearCriaton(3, 5, azar)),
            false);
        QCoreApplication::processEvents();
        auto* marca = combate->pieza<TextoContorno>("marcaRapido");
        if (primeroF) QTest::keyPress(w, Qt::Key_F);
        prueba::teclaEnVentana(pila, Qt::Key_Plus);
        if (!primeroF) QTest::keyPress(w, Qt::Key_F);
        QCoreApplication::processEvents();
        ASSERT_TRUE(marca->isVisible());
        ASSERT_TRUE(indicador->isVisible());
        const QRect m = prueba::enVentana(*marca, marca->rect());
        const QRect i = prueba::enVentana(*indicador, indicador->rect());
        EXPECT_FALSE(m.intersects(i)) << "marca en " << m.y() << "–" << m.bottom() << ", barras en "
                                      << i.y() << "–" << i.bottom();
        EXPECT_NEAR(i.center().x(), pila.width() / 2, 1);
        EXPECT_TRUE(compararPintado(pila).coincide());
        QTest::keyRelease(w, Qt::Key_F);
        QCoreApplication::processEvents();
        flujo::volver(&pila);
        reloj.avanzar(IndicadorVolumen::kDuracionMs);
        QCoreApplication::processEvents();
    }
}

// El volumen de los efectos junto a "Salir", debajo del de la música: los botones de siempre
// no se mueven, y el control se maneja como el de la música, sin tocarla.
TEST_F(VolumenEnPantalla, ElControlDeLosEfectosJuntoASalirSeManejaComoElDeLaMusica) {
    ControlVolumen* control = menu->pieza<ControlVolumen>("controlVolumenEfectos");
    ASSERT_NE(control, nullptr);
    ControlVolumen* musica = menu->pieza<ControlVolumen>("controlVolumen");
    auto en = [&](const QWidget* w) { return w->mapTo(menu, QPoint()); };
    // Los controles de siempre, donde estaban antes de que llegara el de los efectos.
    const std::vector<std::pair<const QWidget*, QPoint>> sitios = {
        {menu->pieza<Tarjeta>("botonJugar"), QPoint(485, 270)},
        {menu->pieza<Tarjeta>("botonMusica"), QPoint(485, 371)},
        {menu->pieza<Tarjeta>("botonSalir"), QPoint(485, 473)},
        {menu->pieza<ControlIdioma>("controlIdioma"), QPoint(293, 392)},
        {musica, QPoint(795, 392)},
        {menu->pieza<Tarjeta>("botonReiniciar"), QPoint(1025, 657)},
        {menu->pieza<Tarjeta>("botonRepeticiones"), QPoint(15, 657)},
        {menu->pieza<Tarjeta>("botonEstadisticas"), QPoint(225, 657)},
    };
    for (const auto& [w, sitio] : sitios)
        EXPECT_EQ(en(w), sitio) << w->accessibleName().toStdString();
    // A la derecha de "Salir", a su altura, y bajo el de la música.
    EXPECT_GE(en(control).x(), en(menu->pieza<Tarjeta>("botonSalir")).x() +
                                   menu->pieza<Tarjeta>("botonSalir")->width());
    EXPECT_EQ(en(control).x(), en(musica).x());
    // Los dos controles, y el hueco del idioma al otro lado de «Música», de un ancho.
    EXPECT_EQ(control->size(), musica->size());
    EXPECT_EQ(menu->pieza<ControlIdioma>("controlIdioma")->width(), musica->width());
    EXPECT_NEAR(en(control).y() + control->height() / 2,
                en(menu->pieza<Tarjeta>("botonSalir")).y() +
                    menu->pieza<Tarjeta>("botonSalir")->height() / 2,
                4);
    // Y dentro de la pantalla, sin tapar nada.
    EXPECT_TRUE(QRect(0, 0, 1280, 720).contains(QRect(en(control), control->size())));
    EXPECT_EQ(control->barras()->accessibleName(), "Volumen de los efectos");
    EXPECT_EQ(control->barras()->accessibleDescription(), "1 de 10");
    EXPECT_EQ(control->mas()->accessibleName(), "Subir el volumen de los efectos");

    prueba::clicEn(pila, prueba::centroEnVentana(*control->mas()));
    EXPECT_EQ(Volumen::efectos().paso(), 2);
    prueba::clicEn(pila, prueba::centroEnVentana(*control->menos()));
    prueba::clicEn(pila, prueba::centroEnVentana(*control->menos()));
    EXPECT_EQ(Volumen::efectos().paso(), 0);
    EXPECT_EQ(control->barras()->accessibleDescription(), "0 de 10");
    prueba::teclaEnVentana(pila, Qt::Key_Period);
    EXPECT_EQ(control->barras()->accessibleDescription(), "1 de 10");

    QWidget& barras = *control->barras();
    auto enBarra = [&](int i) {
        return barras.mapTo(&pila, QPoint(i * 9 + 3, barras.height() / 2));
    };
    prueba::clicEn(pila, enBarra(6));
    EXPECT_EQ(Volumen::efectos().paso(), 7);
    EXPECT_EQ(barrasLlenas(barras), 7);
    prueba::apretar(pila, enBarra(2));
    QTest::mouseMove(prueba::ventanaDe(pila), enBarra(5));
    EXPECT_EQ(barrasLlenas(barras), 6);
    EXPECT_TRUE(compararPintado(pila).coincide());
    QTest::mouseMove(prueba::ventanaDe(pila), enBarra(8));
    prueba::soltar(pila, enBarra(8));
    EXPECT_EQ(Volumen::efectos().paso(), 9);
    EXPECT_EQ(barrasLlenas(barras), 9);
    EXPECT_EQ(control->barras()->accessibleDescription(), "9 de 10");
    EXPECT_EQ(guardadoEfectos(), 9);
    // La música, donde estaba: en el juego, en su control y en el archivo.
    EXPECT_EQ(Volumen::musica().paso(), 1);
    EXPECT_EQ(barrasLlenas(*musica->barras()), 1);
    EXPECT_EQ(AjustesQt(ajustes->ruta(), consola.funcion()).leerPasoVolumen(10), std::nullopt);
    // Cada cambio se oye al volumen nuevo (el mudo, no).
    ASSERT_FALSE(efectos.sonados.empty());
    EXPECT_EQ(efectos.sonados.back(),
              (prueba::EfectosGrabados::Sonado{0, "Efectos/marcar.wav", 0.9}));
    for (const auto& s : efectos.sonados)
        EXPECT_GT(s.volumen, 0.0) << s.recurso;
    EXPECT_TRUE(compararPintado(pila).coincide());
    EXPECT_FALSE(indicador->isVisible());
    EXPECT_FALSE(indicadorEfectos->isVisible());
    EXPECT_TRUE(consola.lineas.empty());
}

// Fuera del menú, «,» y «.» enseñan las barras de los efectos, con su icono y su nombre, en el
// sitio de las de la música: se ve sólo la del último volumen cambiado, y al irse no deja nada.
TEST_F(VolumenEnPantalla, FueraDelMenuLasTeclasDeLosEfectosEnsenanSusBarrasYNoLasDeLaMusica) {
    pulsar(menu->pieza<Tarjeta>("botonJugar"));
    ASSERT_NE(dynamic_cast<VentanaSeleccionarCriaton*>(pila.cima()), nullptr);
    prueba::teclaEnVentana(pila, Qt::Key_Period);
    prueba::teclaEnVentana(pila, Qt::Key_Period);
    ASSERT_TRUE(indicadorEfectos->isVisible());
    EXPECT_FALSE(indicador->isVisible());
    EXPECT_EQ(barrasLlenas(*indicadorEfectos->barras()), 3);
    EXPECT_EQ(guardadoEfectos(), 3);
    // Dice de qué son: su nombre se lee en la pastilla.
    const auto textos = indicadorEfectos->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(textos.begin(), textos.end(),
                            [](const QLabel* l) { return l->text() == "Efectos"; }));
    EXPECT_TRUE(compararPintado(pila).coincide());
    const QRect zona = prueba::enVentana(*indicadorEfectos, indicadorEfectos->rect());
    EXPECT_NEAR(zona.center().x(), pila.width() / 2, 1);

    // La música cambia: se ve la suya, y la de los efectos se va sin esperar.
    reloj.avanzar(500);
    prueba::teclaEnVentana(pila, Qt::Key_Plus);
    EXPECT_TRUE(indicador->isVisible());
    EXPECT_FALSE(indicadorEfectos->isVisible());
    EXPECT_EQ(barrasLlenas(*indicador->barras()), 2);
    EXPECT_TRUE(compararPintado(pila).coincide());
    prueba::teclaEnVentana(pila, Qt::Key_Comma);
    EXPECT_FALSE(indicador->isVisible());
    ASSERT_TRUE(indicadorEfectos->isVisible());
    EXPECT_EQ(barrasLlenas(*indicadorEfectos->barras()), 2);
    reloj.avanzar(IndicadorVolumen::kDuracionMs - 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(indicadorEfectos->isVisible());
    reloj.avanzar(1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(indicadorEfectos->isVisible());
    EXPECT_FALSE(indicador->isVisible());
    EXPECT_TRUE(compararPintado(pila).coincide());
    // Donde estaba, la barra de título de la selección: clara de punta a punta.
    const QImage img = prueba::pixelesVentana(pila);
    const QRect ancha = zona.united(prueba::enVentana(*indicador, indicador->rect()));
    for (int x = ancha.left(); x <= ancha.right(); x += 4)
        ASSERT_GT(qGray(img.pixel(x, ancha.center().y())), 200) << x;
}

} // namespace
} // namespace criaton
