#include "vista/finDeCombate.h"

#include "adaptadores/fuentesQt.h"
#include "marco/barraTitulo.h"
#include "marco/componentes.h"
#include "marco/textoContorno.h"
#include "modelo/criatones.h"
#include "modelo/efectosSonoros.h"
#include "vista/flujo.h"
#include "vista/nombres.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace criaton {

void PiezasFinDeCombate::nombrar() const {
    Pantalla::nombrarPieza(barra, "barra");
    Pantalla::nombrarPieza(botonVolverAJugar, "botonVolverAJugar");
    Pantalla::nombrarPieza(botonMenu, "botonMenu");
    Pantalla::nombrarPieza(tarjeta, "tarjeta");
    Pantalla::nombrarPieza(resultado, "resultado");
    Pantalla::nombrarPieza(lema, "lema");
    Pantalla::nombrarPieza(botonRepetir, "botonRepetir");
}

namespace {

constexpr int kAncho = 1280;
constexpr QSize kTarjeta{400, 450};
constexpr int kAltoImagen = 300;
constexpr int kContorno = 6; // trazo blanco de los textos sobre el fondo

// La fuente pixelada no trae interlineado: cada línea ocupa 1,5 veces su tamaño y el texto
// queda centrado en ella.
QLabel* linea(QLabel* l, int tamano) {
    l->setFixedHeight(tamano * 3 / 2);
    return l;
}

} // namespace

VentanaFinDeCombateDinamica::VentanaFinDeCombateDinamica(VentanaFinDeCombate& pantalla)
    : pantalla_(pantalla) {}

ImagenAnimada* VentanaFinDeCombateDinamica::imagenExcepcion(std::string_view ruta, Ajuste ajuste) {
    return new ImagenAnimada(ruta, ajuste);
}

int VentanaFinDeCombateDinamica::obtenerIndicePorTipo(std::string_view tipo) {
    return indiceDeTipo(tipo);
}

Tarjeta* VentanaFinDeCombateDinamica::botonContinuar(const QString& texto,
                                                     std::function<void()> accion) {
    return tarjetaTexto(texto, colores_juego::verde, 15, std::move(accion));
}

Tarjeta* VentanaFinDeCombateDinamica::tarjetaCriaton(std::string_view imagen, const QString& nombre,
                                                     std::int64_t nivel, const QString& tipo) {
    auto* t = new Tarjeta;
    t->fijarRadio(15);
    t->fijarElevacion(15);
    t->fijarColor(colores_juego::fondoTarjeta);
    // Sólo muestra: no se pulsa ni toma el foco.
    t->fijarActiva(false);
    t->setFixedSize(Tarjeta::conSombra(kTarjeta));

    auto* col = new QVBoxLayout(t);
    col->setContentsMargins(10, 10, 10, 10);
    col->setSpacing(0);
    col->addStretch();
    auto* img = imagenExcepcion(imagen, Ajuste::Contener);
    img->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    img->setFixedSize(kTarjeta.width() - 20, kAltoImagen);
    col->addWidget(img, 0, Qt::AlignHCenter);
    col->addSpacing(20);

    auto* lineaNombre = linea(textoPixel(tr("Nombre: ") + nombre, 12, true), 12);
    lineaNombre->setObjectName(QStringLiteral("nombre"));
    lineaNombre->setAlignment(Qt::AlignCenter);
    col->addWidget(lineaNombre);

    auto* filaNivel = new QHBoxLayout;
    filaNivel->setSpacing(0);
    filaNivel->addStretch();
    auto* lineaNivel = linea(textoPixel(tr("Nivel: %1").arg(nivel), 12, true), 12);
    lineaNivel->setObjectName(QStringLiteral("nivel"));
    filaNivel->addWidget(lineaNivel);
    if (pantalla_.victoria) {
        auto* masUno =
            linea(textoPixel(QStringLiteral(" + 1"), 12, true, colores_juego::verde), 12);
        masUno->setObjectName(QStringLiteral("masUno"));
        filaNivel->addWidget(masUno);
    }
    filaNivel->addStretch();
    col->addLayout(filaNivel);

    auto* lineaTipo = linea(textoPixel(tr("Tipo: ") + tipo, 12, true), 12);
    lineaTipo->setObjectName(QStringLiteral("tipo"));
    lineaTipo->setAlignment(Qt::AlignCenter);
    col->addWidget(lineaTipo);
    col->addStretch();
    return t;
}

void VentanaFinDeCombateDinamica::construir() {
    auto& p = pantalla_;
    barra = new BarraTitulo(tr("Fin de la batalla"), false, false, &p);
    barra->move(0, 0);
    botonVolverAJugar = botonContinuar(tr("Volver a Jugar"), [this] { volverAJugar(); });
    botonMenu = botonContinuar(tr("Menú Principal"), [this] { menuPrincipal(); });
    // Los márgenes de sombra de las dos tarjetas ya dejan 10 entre sus cuerpos.
    barra->anadirDerecha(botonVolverAJugar);
    barra->anadirDerecha(botonMenu);
    QWidget::setTabOrder(botonVolverAJugar, botonMenu);

    auto* fondo = imagenExcepcion("assets/Gifs/fondoPrincipal.gif", Ajuste::Cubrir);
    fondo->setParent(&p);
    fondo->setGeometry(0, BarraTitulo::kAlto, kAncho, 720 - BarraTitulo::kAlto);

    int y = BarraTitulo::kAlto + 20;
    resultado = p.victoria ? textoPixel(tr("VICTORIA"), 60, true, colores_juego::verde)
                           : textoPixel(tr("DERROTA"), 60, true, colores_juego::rojo);
    resultado->setObjectName(QStringLiteral("resultado"));
    resultado->setParent(&p);
    resultado->setAlignment(Qt::AlignCenter);
    resultado->setGeometry(0, y, kAncho, 60 * 3 / 2);
    y += resultado->height();

    // Va directamente sobre el cielo nocturno: con el mismo contorno blanco que los demás
    // textos sobre el arte, para que el texto oscuro se lea.
    lema = new TextoContorno(fuentePixel(18, true), kContorno, Qt::AlignHCenter, &p);
    lema->setObjectName(QStringLiteral("lema"));
    lema->fijarTramos({{p.victoria ? tr("¡¡Subes de nivel!!") : tr("Suerte para la próxima"),
                        colores_juego::textoOscuro}});
    const int altoLema = 18 * 3 / 2;
    const int altoTexto = lema->sizeHint().height();
    lema->setGeometry(0, y + (altoLema - altoTexto) / 2, kAncho, altoTexto);
    y += altoLema;

    const auto& j = *p.jugador;
    // La tarjeta muestra el nivel de la primera vez que se dibujó, aunque después suba y la
    // pantalla se rehaga al volver a ella.
    if (!nivelMostrado_) nivelMostrado_ = j.nivel;
    tarjeta = tarjetaCriaton(j.gifFrente, nombreMostrado(j), *nivelMostrado_, tipoMostrado(j.tipo));
    tarjeta->setParent(&p);
    // El cuerpo de la tarjeta empieza justo debajo del lema.
    tarjeta->move((kAncho - kTarjeta.width()) / 2 - Tarjeta::kMargenLado,
                  y - Tarjeta::kMargenArriba);

    // Fuera de la barra: los dos botones de arriba no se mueven.
    if (p.ultimo) {
        // Como las tarjetas pequeñas del menú: icono y texto, sin tocar la barra de arriba.
        botonRepetir = new Tarjeta(&p);
        botonRepetir->setFixedSize(Tarjeta::conSombra({220, 40}));
        botonRepetir->fijarElevacion(15);
        botonRepetir->fijarRadio(15);
        botonRepetir->alPulsar([this] { verOtraVez(); });
        botonRepetir->setAccessibleName(tr("Ver el combate otra vez"));
        botonRepetir->setToolTip(tr("Ver el combate otra vez (R)"));
        auto* fila = new QHBoxLayout(botonRepetir);
        fila->setContentsMargins(0, 0, 0, 0);
        fila->setSpacing(8);
        fila->addStretch();
        fila->addWidget(icono(QStringLiteral("replay"), 20, colores_juego::rojo));
        fila->addWidget(textoPixel(tr("Ver otra vez (R)"), 8, true));
        fila->addStretch();
        botonRepetir->move(kAncho - 20 - botonRepetir->width() + Tarjeta::kMargenLado,
                           720 - 20 - botonRepetir->height() + Tarjeta::kMargenAbajo);
        QWidget::setTabOrder(botonMenu, botonRepetir);
    }
    nombrar();
}

void VentanaFinDeCombateDinamica::verOtraVez() {
    if (pantalla_.ultimo) flujo::abrirRepeticion(pantalla_.pila(), *pantalla_.ultimo);
}

void VentanaFinDeCombateDinamica::volverAJugar() {
    // La nueva selección pone ella misma la música del menú si está encendida.
    flujo::abrirSeleccion(pantalla_.pila(), pantalla_.musicaActiva);
}

void VentanaFinDeCombateDinamica::menuPrincipal() {
    flujo::abrirMenu(pantalla_.pila());
}

VentanaFinDeCombate::VentanaFinDeCombate(std::shared_ptr<Criaton> jugador, bool musicaActiva,
                                         bool victoria, std::optional<CombateGuardado> ultimo,
                                         std::optional<std::int64_t> nivelAntes, QWidget* padre)
    : PantallaConEstado(padre), jugador(std::move(jugador)), musicaActiva(musicaActiva),
      victoria(victoria), ultimo(std::move(ultimo)) {
    estado_ = std::make_unique<VentanaFinDeCombateDinamica>(*this);
    estado_->nivelMostrado_ = nivelAntes;
    estado_->construir();
}

void VentanaFinDeCombate::alInsertar() {
    // El nivel ya subió al cerrarse el combate: aquí sólo suena.
    if (victoria && jugador) EfectosSonoros::instancia().sonar(Efecto::subidaNivel);
}

void VentanaFinDeCombate::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_R && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        e->accept();
        estado_->verOtraVez();
        return;
    }
    Pantalla::keyPressEvent(e);
}

} // namespace criaton
