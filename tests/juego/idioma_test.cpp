// El juego en inglés: cada pantalla recorrida como la juega alguien, con el idioma cambiado en
// el menú, sin palabras en español en lo que se pinta ni en lo que oye un lector de pantalla,
// y ningún texto más ancho que su caja; lo mismo con una pseudotraducción un 40 % más larga
// que el español, que descubre las cajas que sólo valen para un idioma.

#include "adaptadores/ajustesQt.h"
#include "marco/barraTitulo.h"
#include "marco/componentes.h"
#include "marco/imagenesQt.h"
#include "marco/menuEmergente.h"
#include "marco/textoContorno.h"
#include "modelo/ataques.h"
#include "modelo/criatones.h"
#include "modelo/estado.h"
#include "modelo/pociones.h"
#include "plataforma/azar.h"
#include "soporte/conPantallas.h"
#include "vista/controlIdioma.h"
#include "vista/finDeCombate.h"
#include "vista/idioma.h"
#include "vista/interfazDeCombate.h"
#include "vista/nombres.h"
#include "vista/seleccionarCriaton.h"
#include "vista/tablaAtaques.h"

#include <QAccessible>
#include <QFile>
#include <QListWidget>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTextItem>
#include <QTranslator>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace criaton {
namespace {

// --- Textos pintados ---------------------------------------------------------------------------

struct TextoPintado {
    QString texto;
    QRectF caja;   // lo que ocupa el texto, en coordenadas del dispositivo
    QRect recorte; // la parte del widget que lo pinta que se ve (vacía si no se sabe)
};

// Motor de pintado que no pinta: anota cada texto con su caja y el recorte de su widget.
class MotorAnotador final : public QPaintEngine {
  public:
    std::vector<TextoPintado> textos;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    Type type() const override { return User; }
    void drawTextItem(const QPointF& p, const QTextItem& ti) override {
        const QTransform t = painter()->deviceTransform();
        const QRectF caja(p.x(), p.y() - ti.ascent(), ti.width(), ti.ascent() + ti.descent());
        textos.push_back({ti.text(), t.mapRect(caja), systemClip().boundingRect()});
    }
};

class Anotador final : public QPaintDevice {
  public:
    explicit Anotador(QSize tam) : tam_(tam) {}
    QPaintEngine* paintEngine() const override { return &motor_; }
    std::vector<TextoPintado>& textos() { return motor_.textos; }

  protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
            return tam_.width();
        case PdmHeight:
            return tam_.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(m);
        }
    }

  private:
    QSize tam_;
    mutable MotorAnotador motor_;
};

std::vector<TextoPintado> textosPintados(QWidget& w) {
    Anotador a(w.size());
    w.render(&a);
    return a.textos();
}

// --- Lo que oye un lector de pantalla ----------------------------------------------------------

void textosAccesibles(QAccessibleInterface* i, QWidget* dueno, std::vector<QString>& v) {
    if (!i) return;
    for (auto t : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
        if (QString s = i->text(t); !s.isEmpty()) v.push_back(s);
    // Las celdas y demás hijos sin widget propio (los que tienen widget se visitan aparte).
    for (int k = 0; k < i->childCount(); ++k) {
        QAccessibleInterface* h = i->child(k);
        if (h && (!h->object() || !h->object()->isWidgetType() || h->object() == dueno))
            textosAccesibles(h, dueno, v);
    }
}

std::vector<QString> textosAccesibles(QWidget& raiz) {
    std::vector<QString> v;
    for (QWidget* w : raiz.findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        // Cada idioma se nombra en su propia lengua: «Español» es la descripción del control.
        if (qobject_cast<ControlIdioma*>(w)) {
            v.push_back(w->accessibleName());
            continue;
        }
        textosAccesibles(QAccessible::queryAccessibleInterface(w), w, v);
    }
    return v;
}

// --- Palabras que sólo son españolas -----------------------------------------------------------

std::vector<QString> palabras(const QString& s) {
    std::vector<QString> v;
    static const QRegularExpression re(QStringLiteral("[\\p{L}]{3,}"));
    for (auto it = re.globalMatch(s); it.hasNext();)
        v.push_back(it.next().captured().toLower());
    return v;
}

// Las palabras de los textos de origen que no usa ninguna traducción inglesa.
std::set<QString> palabrasEspanolas() {
    QFile f(QStringLiteral(CRIATON_TRADUCCIONES_TS));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << CRIATON_TRADUCCIONES_TS;
    QXmlStreamReader xml(&f);
    std::set<QString> origen, ingles;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const bool esOrigen = xml.name() == QLatin1String("source");
        if (!esOrigen && xml.name() != QLatin1String("translation")) continue;
        for (const QString& p : palabras(xml.readElementText()))
            (esOrigen ? origen : ingles).insert(p);
    }
    std::set<QString> v;
    for (const QString& p : origen)
        if (!ingles.count(p)) v.insert(p);
    return v;
}

// --- Una pseudotraducción ----------------------------------------------------------------------

// Cada texto, el español con un 40 % más de letras al final de cada línea.
class Pseudotraductor final : public QTranslator {
  public:
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* fuente, const char*, int) const override {
        QStringList lineas = QString::fromUtf8(fuente).split(QLatin1Char('\n'));
        for (QString& l : lineas)
            if (!l.trimmed().isEmpty()) l += QString((l.size() * 4 + 9) / 10, QLatin1Char('x'));
        return lineas.join(QLatin1Char('\n'));
    }
};

// --- El recorrido --------------------------------------------------------------------------------

class EnIngles : public prueba::ConPantallas {
  protected:
    void SetUp() override {
        // Las animaciones, quietas en el reloj virtual: dos capturas del mismo menú hechas en
        // instantes distintos enseñan el mismo fotograma.
        fijarRelojAnimaciones(&reloj);
        prueba::ConPantallas::SetUp();
        fijarFabricaAzar([](std::uint64_t semilla, std::uint64_t flujo) {
            return std::make_unique<AzarSembrado>(semilla * 31 + flujo + 7);
        });
    }
    void TearDown() override {
        if (pseudo_) QCoreApplication::removeTranslator(pseudo_.get());
        Idioma::instancia().fijar(QStringLiteral("es"));
        prueba::ConPantallas::TearDown();
        fijarRelojAnimaciones(nullptr);
    }

    void eventos() {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }
    void avanzar(std::int64_t ms) {
        reloj.avanzar(ms);
        eventos();
    }
    void clic(QWidget* w, QPoint p) {
        QTest::mouseClick(w, Qt::LeftButton, {}, p);
        eventos();
    }
    void clic(QWidget* w) { clic(w, w->rect().center()); }

    // Cada pantalla y cada diálogo, con su nombre, tal como se ve tras la entrada que lo abre.
    void recorrer(const std::function<void(const std::string&, QWidget&)>& revisar) {
        revisar("menú", pila);
        clic(menu->pieza<Tarjeta>("botonJugar"));
        auto* sel = qobject_cast<VentanaSeleccionarCriaton*>(pila.cima());
        ASSERT_NE(sel, nullptr);
        revisar("selección", pila);
        clic(sel->piezas<Tarjeta>("tarjeta")[2]);
        revisar("selección con una marcada", pila);
        clic(sel->pieza<Tarjeta>("botonAtaques"));
        auto* tabla = qobject_cast<VentanaTablaAtaques*>(pila.cima());
        ASSERT_NE(tabla, nullptr);
        revisar("tabla de ataques", pila);
        // La tabla entera, también las filas que quedan bajo el desplazamiento.
        revisar("tabla de ataques (entera)", *tabla->pieza<TablaMovimientos>("tabla"));
        clic(tabla->pieza<BotonIcono>("botonVolver"));
        ASSERT_EQ(pila.cima(), sel);
        clic(sel->pieza<Tarjeta>("botonContinuar"));
        auto* combate = qobject_cast<InterfazDeCombate*>(pila.cima());
        ASSERT_NE(combate, nullptr);
        auto& c = combate->estado();
        avanzar(0);
        revisar("combate", pila);
        // Cada estado alterado, en el panel.
        for (auto estado : {&Criaton::quemado, &Criaton::envenenado, &Criaton::dormido,
                            &Criaton::congelado, &Criaton::paralizado}) {
            (*c.controller->jugador).*estado = true;
            c.redibujar();
            eventos();
            revisar("combate con un estado", pila);
            (*c.controller->jugador).*estado = false;
        }
        while (c.controller->ocupado)
            avanzar(1000);
        clic(combate->pieza<BotonAccion>("botonBolsa"));
        ASSERT_NE(c.menuAbierto(), nullptr);
        revisar("mochila", pila);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        eventos();
        clic(combate->pieza<BotonAccion>("botonLucha"));
        ASSERT_NE(c.menuAbierto(), nullptr);
        revisar("ataques", pila);
        clic(c.menuAbierto()->botones()[0]);
        // Cada mensaje del turno, con la pausa entre ellos.
        for (int paso = 0; paso < 40 && c.controller->ocupado && pila.cima() == combate; ++paso) {
            revisar("turno", pila);
            avanzar(1000);
        }
        if (pila.cima() == combate) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_L);
            eventos();
            revisar("registro del combate", pila);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            eventos();
        }
        for (bool victoria : {true, false}) {
            flujo::abrirFin(&pila, c.controller->jugador, false, victoria);
            eventos();
            revisar(victoria ? "victoria" : "derrota", pila);
        }
    }

    // Los textos más anchos que su caja o con puntos suspensivos que no tenían.
    static void sinDesbordes(const std::string& pantalla, QWidget& w) {
        const bool desplazable = &w == w.window() && w.findChild<QScrollArea*>() &&
                                 w.findChild<QScrollArea*>()->isVisible();
        for (const TextoPintado& t : textosPintados(w)) {
            EXPECT_FALSE(t.texto.contains(QChar(0x2026)))
                << pantalla << ": «" << t.texto.toStdString() << "» sale recortado";
            // Dentro de una zona desplazable, la fila de abajo puede asomar a medias.
            if (t.recorte.isEmpty() || desplazable) continue;
            EXPECT_TRUE(QRectF(t.recorte).adjusted(-0.5, -0.5, 0.5, 0.5).contains(t.caja))
                << pantalla << ": «" << t.texto.toStdString() << "» ocupa " << t.caja.width()
                << " × " << t.caja.height() << " en (" << t.caja.x() << ", " << t.caja.y()
                << ") y su caja es de " << t.recorte.width() << " × " << t.recorte.height()
                << " en (" << t.recorte.x() << ", " << t.recorte.y() << ")";
        }
        // Los rótulos con contorno se pintan como trazos: su tamaño pedido es el del texto.
        for (const TextoContorno* r : w.findChildren<TextoContorno*>()) {
            if (!r->isVisible()) continue;
            EXPECT_LE(r->sizeHint().width(), r->width())
                << pantalla << ": «" << r->texto().toStdString() << "» no cabe";
        }
    }

    std::unique_ptr<Pseudotraductor> pseudo_;
};

TEST_F(EnIngles, CadaPantallaSinPalabrasEnEspanolNiTextosQueNoCaben) {
    const std::set<QString> espanolas = palabrasEspanolas();
    ASSERT_GT(espanolas.size(), 100u);
    // El idioma se elige en el menú, con el ratón, y el menú que se ve cambia en el acto.
    auto* control = menu->findChild<ControlIdioma*>();
    ASSERT_NE(control, nullptr);
    clic(control, control->zona(1).center());
    ASSERT_EQ(Idioma::instancia().codigo(), QStringLiteral("en"));
    int textos = 0;
    recorrer([&](const std::string& pantalla, QWidget& w) {
        std::vector<QString> vistos;
        for (const TextoPintado& t : textosPintados(w))
            vistos.push_back(t.texto);
        // Los rótulos con contorno se pintan como trazos, no como texto.
        for (const TextoContorno* r : w.findChildren<TextoContorno*>())
            if (r->isVisible()) vistos.push_back(r->texto());
        const std::size_t pintados = vistos.size();
        for (QString& s : textosAccesibles(w))
            vistos.push_back(std::move(s));
        for (std::size_t i = 0; i < vistos.size(); ++i)
            for (const QString& p : palabras(vistos[i]))
                EXPECT_FALSE(espanolas.count(p))
                    << pantalla << ": «" << p.toStdString() << "» en «" << vistos[i].toStdString()
                    << "» (" << (i < pintados ? "pintado" : "lector de pantalla") << ")";
        textos += static_cast<int>(vistos.size());
        sinDesbordes(pantalla, w);
    });
    EXPECT_GT(textos, 300);
}

TEST_F(EnIngles, ConUnaPseudotraduccionUnCuarentaPorCientoMasLargaTodoCabe) {
    pseudo_ = std::make_unique<Pseudotraductor>();
    QCoreApplication::installTranslator(pseudo_.get());
    menu = flujo::abrirMenu(&pila);
    eventos();
    ASSERT_TRUE(
        menu->pieza<Tarjeta>("botonJugar")->accessibleName().endsWith(QStringLiteral("xx")));
    recorrer([](const std::string& pantalla, QWidget& w) { sinDesbordes(pantalla, w); });
}

TEST_F(EnIngles, CambiarDeIdiomaEnElMenuLoGuardaYVolverAlEspanolDejaElMenuComoEra) {
    const AjustesQt ajustes(tmp.path() + QStringLiteral("/ajustes.ini"), [](std::string_view) {});
    Idioma::instancia().fijarAjustes(&ajustes);
    eventos();
    const QImage antes = menu->grab().toImage();
    auto* control = menu->findChild<ControlIdioma*>();
    ASSERT_NE(control, nullptr);
    // Con el teclado: el control es una parada entre «Jugar» y «Música», e Intro cambia.
    QTest::keyClick(&pila, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), control);
    QTest::keyClick(control, Qt::Key_Return);
    eventos();
    EXPECT_EQ(Idioma::instancia().codigo(), QStringLiteral("en"));
    EXPECT_EQ(menu->pieza<Tarjeta>("botonJugar")->accessibleName(), QStringLiteral("Play"));
    EXPECT_EQ(ajustes.leerIdioma().value_or(QString()), QStringLiteral("en"));
    // El foco sigue en el control rehecho, y otra vez Intro vuelve al español.
    ASSERT_EQ(QApplication::focusWidget(), menu->findChild<ControlIdioma*>());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    eventos();
    EXPECT_EQ(ajustes.leerIdioma().value_or(QString()), QStringLiteral("es"));
    pila.setFocus();
    eventos();
    EXPECT_EQ(menu->grab().toImage(), antes);
    Idioma::instancia().fijarAjustes(nullptr);
    // Un clic en el fondo: las pantallas que vengan después no heredan la navegación por teclado.
    QTest::mouseClick(&pila, Qt::LeftButton, {}, QPoint(5, 700));
}

TEST(Idioma, ElElegidoVieneDeLaOrdenDelEntornoODeLosAjustesEnEseOrden) {
    QTemporaryDir tmp;
    const QString ruta = tmp.path() + QStringLiteral("/ajustes.ini");
    const AjustesQt ajustes(ruta, [](std::string_view) {});
    ASSERT_TRUE(ajustes.guardarIdioma(QStringLiteral("en")));
    struct Caso {
        const char* nombre;
        QStringList argumentos;
        const char* entorno; // nulo: sin CRIATON_IDIOMA
        QString esperado;
    };
    const QString prog = QStringLiteral("criaton");
    const std::vector<Caso> casos = {
        {"sólo los ajustes", {prog}, nullptr, QStringLiteral("en")},
        {"el entorno manda sobre los ajustes", {prog}, "es", QStringLiteral("es")},
        {"la orden manda sobre todo",
         {prog, QStringLiteral("--idioma"), QStringLiteral("es")},
         "en",
         QStringLiteral("es")},
        {"la orden con igual",
         {prog, QStringLiteral("--idioma=EN")},
         nullptr,
         QStringLiteral("EN")},
    };
    for (const Caso& c : casos) {
        if (c.entorno)
            qputenv("CRIATON_IDIOMA", c.entorno);
        else
            qunsetenv("CRIATON_IDIOMA");
        EXPECT_EQ(Idioma::elegido(c.argumentos, &ajustes), c.esperado) << c.nombre;
    }
    qunsetenv("CRIATON_IDIOMA");
    EXPECT_EQ(Idioma::normalizar(QStringLiteral("EN")), QStringLiteral("en"));
    EXPECT_TRUE(Idioma::normalizar(QStringLiteral("fr")).isEmpty());
    EXPECT_FALSE(Idioma::instancia().fijar(QStringLiteral("fr")));
    EXPECT_EQ(Idioma::instancia().codigo(), QStringLiteral("es"));
}

TEST(Idioma, CadaDatoDelJuegoQueSeEnsenaTieneSuTraduccionInglesa) {
    // Los nombres salen del modelo tal cual: si uno no lleva su marca, o la lleva con otro
    // contexto o identificador, se queda en español.
    std::vector<std::pair<std::string, QString>> mostrados; // español, inglés
    ASSERT_TRUE(Idioma::instancia().fijar(QStringLiteral("en")));
    AzarSembrado azar(1);
    for (std::size_t k = 0; k < kTipos.size(); ++k) {
        const auto c = crearCriaton(k, 1, azar);
        mostrados.push_back({c->nombre, nombreMostrado(*c)});
        mostrados.push_back({std::string(kTipos[k]), tipoMostrado(kTipos[k])});
    }
    for (const Ataque* a : todosLosAtaques())
        mostrados.push_back({a->nombre, nombreMostrado(*a)});
    for (std::string_view clase : kCategorias)
        mostrados.push_back({std::string(clase), claseMostrada(clase)});
    for (std::string_view efecto : kEfectos)
        mostrados.push_back({std::string(efecto), efectoMostrado(efecto)});
    for (const auto& o : crearObjetosDisponibles(100))
        mostrados.push_back({o->nombre, nombreMostrado(*o)});
    for (Estado e : {Estado::ninguno, Estado::dormido, Estado::congelado, Estado::quemado,
                     Estado::envenenado, Estado::paralizado}) {
        const char* palabra = palabraEstado(e, kSinEstado);
        mostrados.push_back({palabra, estadoMostrado(palabra)});
    }
    Idioma::instancia().fijar(QStringLiteral("es"));
    // Distinta del español salvo las palabras que son iguales en los dos idiomas.
    const std::set<std::string> iguales = {"Normal", "Dragon"};
    for (const auto& [es, en] : mostrados) {
        EXPECT_FALSE(en.isEmpty()) << es;
        if (!iguales.count(es)) {
            EXPECT_NE(en, QString::fromStdString(es)) << es;
        }
    }
}

} // namespace
} // namespace criaton
