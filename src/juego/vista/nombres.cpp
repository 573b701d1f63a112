#include "vista/nombres.h"

#include "modelo/ataque.h"
#include "modelo/criaton.h"
#include "modelo/item.h"

#include <QCoreApplication>

namespace criaton {

namespace {

QString traducir(const char* contexto, const std::string& fuente, const char* desambiguacion = "") {
    return QCoreApplication::translate(contexto, fuente.c_str(), desambiguacion);
}

struct Dato {
    struct {
        const char* fuente;
        const char* desambiguacion;
    } texto;
    const char* contexto;
};

// Todos los datos que se enseñan, para que las herramientas de traducción los encuentren.
// Una especie, un ataque o un objeto nuevo va también aquí (las pruebas lo exigen).
const Dato kDatos[] = {
    // Criaturas: nombres propios de cada especie.
    {QT_TRANSLATE_NOOP3("Criaturas", "Voltirón", ""), "Criaturas"},
    {QT_TRANSLATE_NOOP3("Criaturas", "Marejo", ""), "Criaturas"},
    {QT_TRANSLATE_NOOP3("Criaturas", "Fogarín", ""), "Criaturas"},
    {QT_TRANSLATE_NOOP3("Criaturas", "Brotalia", ""), "Criaturas"},
    {QT_TRANSLATE_NOOP3("Criaturas", "Pelusón", ""), "Criaturas"},
    {QT_TRANSLATE_NOOP3("Criaturas", "Terrozo", ""), "Criaturas"},
    {QT_TRANSLATE_NOOP3("Criaturas", "Peñolo", ""), "Criaturas"},
    {QT_TRANSLATE_NOOP3("Criaturas", "Ferrolo", ""), "Criaturas"},
    {QT_TRANSLATE_NOOP3("Criaturas", "Menteón", ""), "Criaturas"},
    {QT_TRANSLATE_NOOP3("Criaturas", "Escamón", ""), "Criaturas"},
    {QT_TRANSLATE_NOOP3("Criaturas", "Hadelia", ""), "Criaturas"},
    {QT_TRANSLATE_NOOP3("Criaturas", "Umbrajo", ""), "Criaturas"},
    {QT_TRANSLATE_NOOP3("Criaturas", "Brumón", ""), "Criaturas"},
    {QT_TRANSLATE_NOOP3("Criaturas", "Escarchín", ""), "Criaturas"},
    {QT_TRANSLATE_NOOP3("Criaturas", "Puñetón", ""), "Criaturas"},
    {QT_TRANSLATE_NOOP3("Criaturas", "Alisco", ""), "Criaturas"},
    {QT_TRANSLATE_NOOP3("Criaturas", "Zumbajo", ""), "Criaturas"},
    {QT_TRANSLATE_NOOP3("Criaturas", "Toxilo", ""), "Criaturas"},
    // Ataques, por su identificador.
    {QT_TRANSLATE_NOOP3("Ataques", "Relámpago Sordo", "electrico1"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Cosquilla Estática", "electrico2"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Red de Voltios", "electrico3"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Empellón Rápido", "normal1"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Marea Furiosa", "agua1"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Chorro Profundo", "agua2"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Salpicón Ágil", "agua3"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Vapor Hirviente", "agua4"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Hoguera Voraz", "fuego1"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Carrera Ígnea", "fuego2"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Pavesa Ardiente", "fuego3"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Tronco Caído", "hierba1"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Zarza Punzante", "hierba2"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Raíz Trenzada", "hierba3"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Polen Cortante", "hierba4"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Grito Rotundo", "normal2"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Codazo", "normal3"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Golpe Terco", "normal4"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Topetazo", "normal5"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Alud de Barro", "tierra1"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Puño de Arcilla", "tierra2"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Polvareda", "tierra3"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Ciénaga Tóxica", "veneno1"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Peñasco Rodante", "roca1"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Grava Pesada", "roca2"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Canto Rodado", "roca3"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Impulso Basáltico", "roca4"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Yunque Brutal", "acero1"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Limadura Pegajosa", "acero2"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Remache", "acero3"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Sierra Cromada", "acero4"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Eco Mental", "psiquico1"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Empuje Astral", "psiquico2"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Nana Hipnótica", "psiquico3"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Jaqueca", "psiquico4"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Aliento Ancestral", "dragon1"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Danza Escamosa", "dragon2"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Zarpazo Antiguo", "dragon3"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Coletazo", "dragon4"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Centella Rosa", "hada1"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Caricia Vital", "hada2"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Hechizo Lento", "hada3"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Guiño Travieso", "hada4"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Zarpa Nocturna", "siniestro1"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Tajo Traicionero", "siniestro2"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Sigilo", "siniestro3"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Sombra Pegajosa", "siniestro4"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Lamento Espectral", "fantasma1"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Mano Espectral", "fantasma2"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Susurro Frío", "fantasma3"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Aparición Súbita", "fantasma4"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Carámbano Gigante", "hielo1"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Escarcha", "hielo2"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Tormenta Glacial", "hielo3"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Mordida Escarchada", "hielo4"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Puñetazo Titánico", "lucha1"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Barrido Bajo", "lucha2"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Rodillazo", "lucha3"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Manotazo", "lucha4"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Ráfaga Cortante", "volador1"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Picado Feroz", "volador2"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Plumaje Vistoso", "volador3"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Brisa Afilada", "volador4"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Mandíbula Quitinosa", "bicho1"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Enjambre", "bicho2"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Sorbo Vital", "bicho3"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Pinchazo", "bicho4"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Colmillo Ponzoñoso", "veneno2"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Baba Corrosiva", "veneno3"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Vaho Tóxico", "veneno4"), "Ataques"},
    {QT_TRANSLATE_NOOP3("Ataques", "Latigazo Acre", "veneno5"), "Ataques"},
    // Objetos de la mochila.
    {QT_TRANSLATE_NOOP3("Objetos", "Poción", ""), "Objetos"},
    {QT_TRANSLATE_NOOP3("Objetos", "Anti Envenenamiento", ""), "Objetos"},
    {QT_TRANSLATE_NOOP3("Objetos", "Anti Quemadura", ""), "Objetos"},
    {QT_TRANSLATE_NOOP3("Objetos", "Anti Congelación", ""), "Objetos"},
    {QT_TRANSLATE_NOOP3("Objetos", "Anti Paralisis", ""), "Objetos"},
    {QT_TRANSLATE_NOOP3("Objetos", "Despertar", ""), "Objetos"},
    // Palabras de tipo.
    {QT_TRANSLATE_NOOP3("Tipos", "Electrico", ""), "Tipos"},
    {QT_TRANSLATE_NOOP3("Tipos", "Agua", ""), "Tipos"},
    {QT_TRANSLATE_NOOP3("Tipos", "Fuego", ""), "Tipos"},
    {QT_TRANSLATE_NOOP3("Tipos", "Hierba", ""), "Tipos"},
    {QT_TRANSLATE_NOOP3("Tipos", "Normal", ""), "Tipos"},
    {QT_TRANSLATE_NOOP3("Tipos", "Tierra", ""), "Tipos"},
    {QT_TRANSLATE_NOOP3("Tipos", "Roca", ""), "Tipos"},
    {QT_TRANSLATE_NOOP3("Tipos", "Acero", ""), "Tipos"},
    {QT_TRANSLATE_NOOP3("Tipos", "Psiquico", ""), "Tipos"},
    {QT_TRANSLATE_NOOP3("Tipos", "Dragon", ""), "Tipos"},
    {QT_TRANSLATE_NOOP3("Tipos", "Hada", ""), "Tipos"},
    {QT_TRANSLATE_NOOP3("Tipos", "Siniestro", ""), "Tipos"},
    {QT_TRANSLATE_NOOP3("Tipos", "Fantasma", ""), "Tipos"},
    {QT_TRANSLATE_NOOP3("Tipos", "Hielo", ""), "Tipos"},
    {QT_TRANSLATE_NOOP3("Tipos", "Lucha", ""), "Tipos"},
    {QT_TRANSLATE_NOOP3("Tipos", "Volador", ""), "Tipos"},
    {QT_TRANSLATE_NOOP3("Tipos", "Bicho", ""), "Tipos"},
    {QT_TRANSLATE_NOOP3("Tipos", "Veneno", ""), "Tipos"},
    // Clases de ataque.
    {QT_TRANSLATE_NOOP3("Clases", "Fisico", ""), "Clases"},
    {QT_TRANSLATE_NOOP3("Clases", "Especial", ""), "Clases"},
    {QT_TRANSLATE_NOOP3("Clases", "Estado", ""), "Clases"},
    // Efectos de los ataques (la clave de las reglas).
    {QT_TRANSLATE_NOOP3("Efectos", "quemadura", ""), "Efectos"},
    {QT_TRANSLATE_NOOP3("Efectos", "paralisis", ""), "Efectos"},
    {QT_TRANSLATE_NOOP3("Efectos", "congelacion", ""), "Efectos"},
    {QT_TRANSLATE_NOOP3("Efectos", "envenenamiento", ""), "Efectos"},
    {QT_TRANSLATE_NOOP3("Efectos", "sueño", ""), "Efectos"},
    {QT_TRANSLATE_NOOP3("Efectos", "velocidadPropia", ""), "Efectos"},
    {QT_TRANSLATE_NOOP3("Efectos", "velocidadEnemigo", ""), "Efectos"},
    // Estados alterados y la palabra sin estado.
    {QT_TRANSLATE_NOOP3("Estados", "dormido", ""), "Estados"},
    {QT_TRANSLATE_NOOP3("Estados", "congelado", ""), "Estados"},
    {QT_TRANSLATE_NOOP3("Estados", "quemado", ""), "Estados"},
    {QT_TRANSLATE_NOOP3("Estados", "envenenado", ""), "Estados"},
    {QT_TRANSLATE_NOOP3("Estados", "paralizado", ""), "Estados"},
    {QT_TRANSLATE_NOOP3("Estados", "sin efectos", ""), "Estados"},
};

} // namespace

QString nombreMostrado(const Criaton& c) {
    return traducir("Criaturas", c.nombre);
}

QString nombreMostrado(const Ataque& a) {
    return traducir("Ataques", a.nombre, a.id.c_str());
}

QString nombreMostrado(const Item& i) {
    return traducir("Objetos", i.nombre);
}

QString tipoMostrado(std::string_view tipo) {
    return traducir("Tipos", std::string(tipo));
}

QString claseMostrada(std::string_view clase) {
    return traducir("Clases", std::string(clase));
}

QString efectoMostrado(std::string_view efecto) {
    return traducir("Efectos", std::string(efecto));
}

QString estadoMostrado(std::string_view palabra) {
    return traducir("Estados", std::string(palabra));
}

std::vector<TextoDato> textosDeDatos() {
    std::vector<TextoDato> v;
    for (const auto& d : kDatos)
        v.push_back({d.contexto, d.texto.fuente, d.texto.desambiguacion});
    return v;
}

} // namespace criaton
