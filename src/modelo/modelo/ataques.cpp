#include "modelo/ataques.h"

#include <algorithm>
#include <array>

namespace criaton {

namespace {

// Todas las instancias juntas, creadas en el primer uso.
struct Movimientos {
    // An entry gives an identifier, a name to show, two whole numbers and a category; entries with
    // seven arguments add an effect and its chance, from 0 to 1. The identifier is also the last
    // argument of CRIATON_TEXTO3, the name of the member and the name of its accessor, so renaming
    // a move means changing all of them together. Members are initialised in the order written
    // here, before the constructor body fills the lists.
    const AtaqueElectrico electrico1{"electrico1",
                                     CRIATON_TEXTO3("Ataques", "Relámpago Sordo", "electrico1"), 90,
                                     0, "Especial"};
    // With 0 power and "paralisis", this move does not count as harm in puedeDaniar, which accepts
    // only power above 0 or the effects "quemadura" and "envenenamiento". CriatonElectrico passes
    // that test through its other moves, for example electrico1 with 90 when the type multiplier
    // is above 0.
    const AtaqueElectrico electrico2{"electrico2",
                                     CRIATON_TEXTO3("Ataques", "Cosquilla Estática", "electrico2"),
                                     0,
                                     0,
                                     "Estado",
                                     "paralisis",
                                     1.0};
    const AtaqueElectrico electrico3{
        "electrico3", CRIATON_TEXTO3("Ataques", "Red de Voltios", "electrico3"),
        80,           0,
        "Especial",   "paralisis",
        0.5};
    // This one object fills two places in the catalogue and is also the fourth move of
    // CriatonElectrico, so a change to its numbers shows in all of them.
    const AtaqueNormal normal1{"normal1", CRIATON_TEXTO3("Ataques", "Empellón Rápido", "normal1"),
                               40, 1, "Fisico"};
    const AtaqueAgua agua1{"agua1", CRIATON_TEXTO3("Ataques", "Marea Furiosa", "agua1"), 110, 0,
                           "Especial"};
    const AtaqueAgua agua2{"agua2", CRIATON_TEXTO3("Ataques", "Chorro Profundo", "agua2"), 90, 0,
                           "Especial"};
    const AtaqueAgua agua3{"agua3", CRIATON_TEXTO3("Ataques", "Salpicón Ágil", "agua3"), 40, 1,
                           "Fisico"};
    // The 0.3 chance of "quemadura" matters beyond the 65 of power: puedeDaniar takes any chance
    // above 0 of this effect as enough to end a combat, whatever the defender's type. Without the
    // effect, CriatonAgua would pass that test only where the type multiplier is above 0.
    const AtaqueAgua agua4{"agua4",    CRIATON_TEXTO3("Ataques", "Vapor Hirviente", "agua4"),
                           65,         0,
                           "Especial", "quemadura",
                           0.3};
    const AtaqueFuego fuego1{"fuego1",   CRIATON_TEXTO3("Ataques", "Hoguera Voraz", "fuego1"),
                             110,        0,
                             "Especial", "quemadura",
                             0.1};
    // An effect on speed, even with chance 1.0, is no harm for puedeDaniar, so here only the 50 of
    // power and the type multiplier count. By contrast, the 0.1 of "quemadura" in fuego1 and
    // fuego3 is enough by itself, because the test asks for a chance above 0 and not for a
    // minimum.
    const AtaqueFuego fuego2{"fuego2", CRIATON_TEXTO3("Ataques", "Carrera Ígnea", "fuego2"),
                             50,       0,
                             "Fisico", "velocidadPropia",
                             1.0};
    const AtaqueFuego fuego3{"fuego3",   CRIATON_TEXTO3("Ataques", "Pavesa Ardiente", "fuego3"),
                             40,         0,
                             "Especial", "quemadura",
                             0.1};
    const AtaqueHierba hierba1{"hierba1", CRIATON_TEXTO3("Ataques", "Tronco Caído", "hierba1"), 120,
                               0, "Fisico"};
    const AtaqueHierba hierba2{"hierba2", CRIATON_TEXTO3("Ataques", "Zarza Punzante", "hierba2"),
                               60, 0, "Fisico"};
    const AtaqueHierba hierba3{"hierba3", CRIATON_TEXTO3("Ataques", "Raíz Trenzada", "hierba3"), 60,
                               0, "Fisico"};
    const AtaqueHierba hierba4{"hierba4", CRIATON_TEXTO3("Ataques", "Polen Cortante", "hierba4"),
                               50, 0, "Especial"};
    const AtaqueNormal normal2{"normal2", CRIATON_TEXTO3("Ataques", "Grito Rotundo", "normal2"), 90,
                               0, "Especial"};
    const AtaqueNormal normal3{"normal3", CRIATON_TEXTO3("Ataques", "Codazo", "normal3"), 40, 0,
                               "Fisico"};
    const AtaqueNormal normal4{"normal4", CRIATON_TEXTO3("Ataques", "Golpe Terco", "normal4"), 80,
                               0, "Fisico"};
    const AtaqueNormal normal5{"normal5", CRIATON_TEXTO3("Ataques", "Topetazo", "normal5"), 50, 0,
                               "Fisico"};
    const AtaqueTierra tierra1{"tierra1", CRIATON_TEXTO3("Ataques", "Alud de Barro", "tierra1"),
                               100, 0, "Fisico"};
    const AtaqueTierra tierra2{"tierra2", CRIATON_TEXTO3("Ataques", "Puño de Arcilla", "tierra2"),
                               60, 0, "Fisico"};
    const AtaqueTierra tierra3{"tierra3", CRIATON_TEXTO3("Ataques", "Polvareda", "tierra3"), 50, 0,
                               "Fisico"};
    // It stands apart from the other poison moves, between tierra3 and roca1, and keeps that place
    // in both lists. CriatonTierra uses it as its fourth move: if a defender's multiplier against
    // the ground moves is 0, the 0.3 chance of "envenenamiento" still makes puedeDaniar return
    // true.
    const AtaqueVeneno veneno1{"veneno1",  CRIATON_TEXTO3("Ataques", "Ciénaga Tóxica", "veneno1"),
                               65,         0,
                               "Especial", "envenenamiento",
                               0.3};
    const AtaqueRoca roca1{"roca1", CRIATON_TEXTO3("Ataques", "Peñasco Rodante", "roca1"), 100, 0,
                           "Fisico"};
    const AtaqueRoca roca2{"roca2",  CRIATON_TEXTO3("Ataques", "Grava Pesada", "roca2"),
                           75,       0,
                           "Fisico", "velocidadEnemigo",
                           0.3};
    const AtaqueRoca roca3{"roca3", CRIATON_TEXTO3("Ataques", "Canto Rodado", "roca3"), 75, 0,
                           "Fisico"};
    const AtaqueRoca roca4{"roca4",    CRIATON_TEXTO3("Ataques", "Impulso Basáltico", "roca4"),
                           60,         0,
                           "Especial", "velocidadPropia",
                           1.0};
    const AtaqueAcero acero1{"acero1", CRIATON_TEXTO3("Ataques", "Yunque Brutal", "acero1"), 80, 0,
                             "Fisico"};
    // With 0 power and an effect on speed, it adds nothing to puedeDaniar against any type. For
    // CriatonAcero the answer comes from its other three moves, with 70, 80 and 80 of power.
    const AtaqueAcero acero2{"acero2", CRIATON_TEXTO3("Ataques", "Limadura Pegajosa", "acero2"),
                             0,        0,
                             "Estado", "velocidadEnemigo",
                             0.3};
    const AtaqueAcero acero3{"acero3", CRIATON_TEXTO3("Ataques", "Remache", "acero3"), 70, 0,
                             "Fisico"};
    const AtaqueAcero acero4{"acero4", CRIATON_TEXTO3("Ataques", "Sierra Cromada", "acero4"), 80, 0,
                             "Especial"};
    const AtaquePsiquico psiquico1{
        "psiquico1", CRIATON_TEXTO3("Ataques", "Eco Mental", "psiquico1"), 90, 0, "Especial"};
    const AtaquePsiquico psiquico2{
        "psiquico2", CRIATON_TEXTO3("Ataques", "Empuje Astral", "psiquico2"), 70, 0, "Fisico"};
    // The effect text contains an ñ, so code that compares it needs the same spelling and the same
    // encoding: "sueno" would not match, even though the method in Criaton is called
    // aplicarSuenio.
    const AtaquePsiquico psiquico3{
        "psiquico3", CRIATON_TEXTO3("Ataques", "Nana Hipnótica", "psiquico3"),
        0,           0,
        "Estado",    "sueño",
        1.0};
    const AtaquePsiquico psiquico4{"psiquico4", CRIATON_TEXTO3("Ataques", "Jaqueca", "psiquico4"),
                                   80, 0, "Fisico"};
    const AtaqueDragon dragon1{"dragon1", CRIATON_TEXTO3("Ataques", "Aliento Ancestral", "dragon1"),
                               85, 0, "Especial"};
    const AtaqueDragon dragon2{"dragon2", CRIATON_TEXTO3("Ataques", "Danza Escamosa", "dragon2"),
                               0,         0,
                               "Estado",  "velocidadPropia",
                               1.0};
    const AtaqueDragon dragon3{"dragon3", CRIATON_TEXTO3("Ataques", "Zarpazo Antiguo", "dragon3"),
                               80, 0, "Fisico"};
    const AtaqueDragon dragon4{"dragon4", CRIATON_TEXTO3("Ataques", "Coletazo", "dragon4"), 60, 0,
                               "Fisico"};
    const AtaqueHada hada1{"hada1", CRIATON_TEXTO3("Ataques", "Centella Rosa", "hada1"), 80, 0,
                           "Especial"};
    // The name comes from the constant in the header and not from a literal, so this entry and the
    // code that recognises the move by that constant cannot drift apart. The explicit std::string
    // is needed because a string_view does not convert to std::string by itself.
    const AtaqueHada hada2{"hada2", std::string(kNombreDrenajeTresCuartos), 50, 0, "Especial"};
    const AtaqueHada hada3{"hada3",  CRIATON_TEXTO3("Ataques", "Hechizo Lento", "hada3"),
                           100,      0,
                           "Estado", "velocidadEnemigo",
                           0.1};
    const AtaqueHada hada4{"hada4",  CRIATON_TEXTO3("Ataques", "Guiño Travieso", "hada4"),
                           0,        1,
                           "Estado", "velocidadEnemigo",
                           1.0};
    const AtaqueSiniestro siniestro1{
        "siniestro1", CRIATON_TEXTO3("Ataques", "Zarpa Nocturna", "siniestro1"), 95, 0, "Fisico"};
    const AtaqueSiniestro siniestro2{
        "siniestro2", CRIATON_TEXTO3("Ataques", "Tajo Traicionero", "siniestro2"), 60, 0, "Fisico"};
    // It changes only the user's own speed and has 0 power, so puedeDaniar passes over it and
    // looks at the rest of CriatonSiniestro's moves.
    const AtaqueSiniestro siniestro3{"siniestro3",
                                     CRIATON_TEXTO3("Ataques", "Sigilo", "siniestro3"),
                                     0,
                                     0,
                                     "Estado",
                                     "velocidadPropia",
                                     1.0};
    const AtaqueSiniestro siniestro4{
        "siniestro4", CRIATON_TEXTO3("Ataques", "Sombra Pegajosa", "siniestro4"),
        80,           0,
        "Fisico",     "velocidadEnemigo",
        0.2};
    const AtaqueFantasma fantasma1{
        "fantasma1", CRIATON_TEXTO3("Ataques", "Lamento Espectral", "fantasma1"),
        80,          0,
        "Especial",  "velocidadEnemigo",
        0.2};
    const AtaqueFantasma fantasma2{
        "fantasma2", CRIATON_TEXTO3("Ataques", "Mano Espectral", "fantasma2"), 60, 0, "Fisico"};
    const AtaqueFantasma fantasma3{
        "fantasma3", CRIATON_TEXTO3("Ataques", "Susurro Frío", "fantasma3"),
        30,          1,
        "Fisico",    "velocidadEnemigo",
        0.3};
    const AtaqueFantasma fantasma4{
        "fantasma4", CRIATON_TEXTO3("Ataques", "Aparición Súbita", "fantasma4"), 40, 1, "Fisico"};
    const AtaqueHielo hielo1{"hielo1", CRIATON_TEXTO3("Ataques", "Carámbano Gigante", "hielo1"),
                             100, 0, "Fisico"};
    // "congelacion" is not one of the effects that puedeDaniar accepts, so this move counts there
    // only through its 40 of power and the type multiplier.
    const AtaqueHielo hielo2{
        "hielo2", CRIATON_TEXTO3("Ataques", "Escarcha", "hielo2"), 40, 0, "Especial", "congelacion",
        0.1};
    const AtaqueHielo hielo3{"hielo3",   CRIATON_TEXTO3("Ataques", "Tormenta Glacial", "hielo3"),
                             110,        0,
                             "Especial", "congelacion",
                             0.1};
    const AtaqueHielo hielo4{"hielo4", CRIATON_TEXTO3("Ataques", "Mordida Escarchada", "hielo4"),
                             65, 0, "Fisico"};
    const AtaqueLucha lucha1{"lucha1", CRIATON_TEXTO3("Ataques", "Puñetazo Titánico", "lucha1"),
                             120, 0, "Fisico"};
    const AtaqueLucha lucha2{"lucha2", CRIATON_TEXTO3("Ataques", "Barrido Bajo", "lucha2"),
                             75,       0,
                             "Fisico", "velocidadEnemigo",
                             0.3};
    const AtaqueLucha lucha3{"lucha3", CRIATON_TEXTO3("Ataques", "Rodillazo", "lucha3"), 60, 0,
                             "Fisico"};
    const AtaqueLucha lucha4{"lucha4", CRIATON_TEXTO3("Ataques", "Manotazo", "lucha4"), 30, 0,
                             "Fisico"};
    const AtaqueVolador volador1{
        "volador1", CRIATON_TEXTO3("Ataques", "Ráfaga Cortante", "volador1"), 60, 0, "Especial"};
    const AtaqueVolador volador2{"volador2", CRIATON_TEXTO3("Ataques", "Picado Feroz", "volador2"),
                                 55, 0, "Fisico"};
    // With 0 power and no effect, neither test in puedeDaniar can succeed for this move; the other
    // three moves of CriatonVolador decide. Entries without an effect are also the reason that
    // function checks efecto before reading its text.
    const AtaqueVolador volador3{
        "volador3", CRIATON_TEXTO3("Ataques", "Plumaje Vistoso", "volador3"), 0, 0, "Estado"};
    const AtaqueVolador volador4{"volador4", CRIATON_TEXTO3("Ataques", "Brisa Afilada", "volador4"),
                                 40, 0, "Especial"};
    const AtaqueBicho bicho1{"bicho1", CRIATON_TEXTO3("Ataques", "Mandíbula Quitinosa", "bicho1"),
                             80, 0, "Fisico"};
    const AtaqueBicho bicho2{"bicho2", CRIATON_TEXTO3("Ataques", "Enjambre", "bicho2"), 60, 0,
                             "Fisico"};
    // As with hada2, the name is read from the header constant, so the text exists in one place
    // only. Writing a literal here would let the name shown and the constant differ after an edit.
    const AtaqueBicho bicho3{"bicho3", std::string(kNombreDrenajeMitad), 80, 0, "Fisico"};
    const AtaqueBicho bicho4{"bicho4", CRIATON_TEXTO3("Ataques", "Pinchazo", "bicho4"), 40, 0,
                             "Fisico"};
    const AtaqueVeneno veneno2{
        "veneno2", CRIATON_TEXTO3("Ataques", "Colmillo Ponzoñoso", "veneno2"),
        80,        0,
        "Fisico",  "envenenamiento",
        0.3};
    const AtaqueVeneno veneno3{"veneno3", CRIATON_TEXTO3("Ataques", "Baba Corrosiva", "veneno3"),
                               70,        0,
                               "Fisico",  "envenenamiento",
                               0.5};
    // Although its power is 0, this move alone makes puedeDaniar return true against any defender:
    // the power test fails, then "envenenamiento" with chance 1.0 passes the second test.
    const AtaqueVeneno veneno4{"veneno4", CRIATON_TEXTO3("Ataques", "Vaho Tóxico", "veneno4"),
                               0,         0,
                               "Estado",  "envenenamiento",
                               1.0};
    const AtaqueVeneno veneno5{"veneno5", CRIATON_TEXTO3("Ataques", "Latigazo Acre", "veneno5"), 65,
                               0, "Fisico"};

    // Pointers to the members above, with normal1 twice, so the list has 72 entries. Code that
    // must see each move once has to use distintos.
    std::vector<const Ataque*> catalogo;
    // One pointer per move, 71 in all. Both lists point into this same object, so a copied or
    // moved Movimientos would hold pointers to the members of the old one; movimientos() avoids
    // that by building the object where it stays.
    std::vector<const Ataque*> distintos;

    // Runs after the moves have been initialised, since member initialisers come before the
    // constructor body. A new move needs a member, an entry in this list, an accessor and its
    // declaration in the header; if the list entry is left out, buscarAtaque returns nullptr for
    // it although the accessor works.
    Movimientos() {
        // The order follows the declarations and is what callers of both lists see, so moving an
        // entry changes the order of the catalogue.
        distintos = {&electrico1, &electrico2, &electrico3, &normal1,    &agua1,      &agua2,
                     &agua3,      &agua4,      &fuego1,     &fuego2,     &fuego3,     &hierba1,
                     &hierba2,    &hierba3,    &hierba4,    &normal2,    &normal3,    &normal4,
                     &normal5,    &tierra1,    &tierra2,    &tierra3,    &veneno1,    &roca1,
                     &roca2,      &roca3,      &roca4,      &acero1,     &acero2,     &acero3,
                     &acero4,     &psiquico1,  &psiquico2,  &psiquico3,  &psiquico4,  &dragon1,
                     &dragon2,    &dragon3,    &dragon4,    &hada1,      &hada2,      &hada3,
                     &hada4,      &siniestro1, &siniestro2, &siniestro3, &siniestro4, &fantasma1,
                     &fantasma2,  &fantasma3,  &fantasma4,  &hielo1,     &hielo2,     &hielo3,
                     &hielo4,     &lucha1,     &lucha2,     &lucha3,     &lucha4,     &volador1,
                     &volador2,   &volador3,   &volador4,   &bicho1,     &bicho2,     &bicho3,
                     &bicho4,     &veneno2,    &veneno3,    &veneno4,    &veneno5};
        // El catálogo repite normal1 en la posición 20, tras normal5.
        catalogo = distintos;
        // Index 19 is position 20 counting from 1: three electric moves, normal1, four water,
        // three fire, four grass and normal2 to normal5 make 19 entries, and tierra1 shifts to
        // index 20. Adding or removing a move before this point means adjusting the 19, or normal1
        // will no longer follow normal5. Only the copy is changed, so distintos keeps a single
        // normal1.
        catalogo.insert(catalogo.begin() + 19, &normal1);
    }
};

// The single way to reach the data; the accessors, the lists and the search all go through it, so
// none of them can see the moves before they are built.
const Movimientos& movimientos() {
    // A static local is initialised when control first reaches it, and since C++11 that happens
    // once even if several threads arrive together. This lets initialisers of globals in other
    // source files ask for a move without depending on the order in which those files are
    // initialised.
    static const Movimientos m;
    return m;
}

} // namespace

// The accessors from here to veneno5 follow one pattern: they build the whole block if it does not
// exist yet and return a reference to one member. The address stays the same for the rest of the
// run, so it can be stored as a const Ataque*, as the species constructors do. The return type is
// the concrete class, while the lists and buscarAtaque give the base class.
const AtaqueElectrico& electrico1() {
    return movimientos().electrico1;
}
const AtaqueElectrico& electrico2() {
    return movimientos().electrico2;
}
const AtaqueElectrico& electrico3() {
    return movimientos().electrico3;
}
const AtaqueNormal& normal1() {
    return movimientos().normal1;
}
const AtaqueAgua& agua1() {
    return movimientos().agua1;
}
const AtaqueAgua& agua2() {
    return movimientos().agua2;
}
const AtaqueAgua& agua3() {
    return movimientos().agua3;
}
const AtaqueAgua& agua4() {
    return movimientos().agua4;
}
const AtaqueFuego& fuego1() {
    return movimientos().fuego1;
}
const AtaqueFuego& fuego2() {
    return movimientos().fuego2;
}
const AtaqueFuego& fuego3() {
    return movimientos().fuego3;
}
const AtaqueHierba& hierba1() {
    return movimientos().hierba1;
}
const AtaqueHierba& hierba2() {
    return movimientos().hierba2;
}
const AtaqueHierba& hierba3() {
    return movimientos().hierba3;
}
const AtaqueHierba& hierba4() {
    return movimientos().hierba4;
}
const AtaqueNormal& normal2() {
    return movimientos().normal2;
}
const AtaqueNormal& normal3() {
    return movimientos().normal3;
}
const AtaqueNormal& normal4() {
    return movimientos().normal4;
}
// Shared by CriatonFuego and CriatonNormal, both of which have it as their fourth move; a change
// to its numbers affects the two species.
const AtaqueNormal& normal5() {
    return movimientos().normal5;
}
// Shared by two species: the first move of CriatonTierra and the third of CriatonRoca.
const AtaqueTierra& tierra1() {
    return movimientos().tierra1;
}
const AtaqueTierra& tierra2() {
    return movimientos().tierra2;
}
const AtaqueTierra& tierra3() {
    return movimientos().tierra3;
}
const AtaqueVeneno& veneno1() {
    return movimientos().veneno1;
}
const AtaqueRoca& roca1() {
    return movimientos().roca1;
}
// Also the third move of CriatonDragon, besides being the fourth of CriatonRoca, so its effect on
// speed reaches both.
const AtaqueRoca& roca2() {
    return movimientos().roca2;
}
const AtaqueRoca& roca3() {
    return movimientos().roca3;
}
const AtaqueRoca& roca4() {
    return movimientos().roca4;
}
const AtaqueAcero& acero1() {
    return movimientos().acero1;
}
const AtaqueAcero& acero2() {
    return movimientos().acero2;
}
const AtaqueAcero& acero3() {
    return movimientos().acero3;
}
const AtaqueAcero& acero4() {
    return movimientos().acero4;
}
const AtaquePsiquico& psiquico1() {
    return movimientos().psiquico1;
}
const AtaquePsiquico& psiquico2() {
    return movimientos().psiquico2;
}
const AtaquePsiquico& psiquico3() {
    return movimientos().psiquico3;
}
const AtaquePsiquico& psiquico4() {
    return movimientos().psiquico4;
}
const AtaqueDragon& dragon1() {
    return movimientos().dragon1;
}
const AtaqueDragon& dragon2() {
    return movimientos().dragon2;
}
const AtaqueDragon& dragon3() {
    return movimientos().dragon3;
}
const AtaqueDragon& dragon4() {
    return movimientos().dragon4;
}
const AtaqueHada& hada1() {
    return movimientos().hada1;
}
const AtaqueHada& hada2() {
    return movimientos().hada2;
}
const AtaqueHada& hada3() {
    return movimientos().hada3;
}
const AtaqueHada& hada4() {
    return movimientos().hada4;
}
const AtaqueSiniestro& siniestro1() {
    return movimientos().siniestro1;
}
const AtaqueSiniestro& siniestro2() {
    return movimientos().siniestro2;
}
const AtaqueSiniestro& siniestro3() {
    return movimientos().siniestro3;
}
const AtaqueSiniestro& siniestro4() {
    return movimientos().siniestro4;
}
const AtaqueFantasma& fantasma1() {
    return movimientos().fantasma1;
}
const AtaqueFantasma& fantasma2() {
    return movimientos().fantasma2;
}
const AtaqueFantasma& fantasma3() {
    return movimientos().fantasma3;
}
const AtaqueFantasma& fantasma4() {
    return movimientos().fantasma4;
}
const AtaqueHielo& hielo1() {
    return movimientos().hielo1;
}
const AtaqueHielo& hielo2() {
    return movimientos().hielo2;
}
const AtaqueHielo& hielo3() {
    return movimientos().hielo3;
}
const AtaqueHielo& hielo4() {
    return movimientos().hielo4;
}
const AtaqueLucha& lucha1() {
    return movimientos().lucha1;
}
const AtaqueLucha& lucha2() {
    return movimientos().lucha2;
}
const AtaqueLucha& lucha3() {
    return movimientos().lucha3;
}
const AtaqueLucha& lucha4() {
    return movimientos().lucha4;
}
const AtaqueVolador& volador1() {
    return movimientos().volador1;
}
const AtaqueVolador& volador2() {
    return movimientos().volador2;
}
const AtaqueVolador& volador3() {
    return movimientos().volador3;
}
const AtaqueVolador& volador4() {
    return movimientos().volador4;
}
const AtaqueBicho& bicho1() {
    return movimientos().bicho1;
}
const AtaqueBicho& bicho2() {
    return movimientos().bicho2;
}
const AtaqueBicho& bicho3() {
    return movimientos().bicho3;
}
const AtaqueBicho& bicho4() {
    return movimientos().bicho4;
}
const AtaqueVeneno& veneno2() {
    return movimientos().veneno2;
}
const AtaqueVeneno& veneno3() {
    return movimientos().veneno3;
}
const AtaqueVeneno& veneno4() {
    return movimientos().veneno4;
}
const AtaqueVeneno& veneno5() {
    return movimientos().veneno5;
}

// Returns the list itself and not a copy. The reference stays valid for the rest of the run, and
// its constness keeps callers from reordering or extending it.
const std::vector<const Ataque*>& todosLosAtaques() {
    return movimientos().catalogo;
}

// Use this one to count or walk the moves without meeting normal1 twice. Like the catalogue, it is
// a reference to the shared list.
const std::vector<const Ataque*>& ataquesDistintos() {
    return movimientos().distintos;
}

// Compares identifiers one by one, with exact and case-sensitive matching, so an empty or unknown
// text ends in nullptr and the caller must check for it. For "fuego1" it stops at the ninth entry,
// after three electric moves, normal1 and four water moves. The pointer belongs to the shared
// block and must not be deleted.
const Ataque* buscarAtaque(std::string_view id) {
    const auto& lista = movimientos().distintos;
    // The lambda keeps only a view of the caller's text, which is enough because the search ends
    // before this function returns.
    const auto it =
        std::find_if(lista.begin(), lista.end(), [id](const Ataque* a) { return a->id == id; });
    return it == lista.end() ? nullptr : *it;
}

} // namespace criaton
