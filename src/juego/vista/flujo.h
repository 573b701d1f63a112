#pragma once
// El flujo de pantallas: el único sitio donde se construyen. Cada pantalla pide aquí la
// siguiente, y el flujo la apila encima de la pila que se le da; nada se reemplaza, y sólo
// `volver` (las flechas de la selección y de la tabla) desapila. Una pantalla nueva es un
// archivo nuevo en `vista/` y una función aquí.
//
//   menú ─ Jugar ─▶ selección ─ Continuar ─▶ combate ─ fin ─▶ fin de combate
//                   │  ▲                                       │ Volver a Jugar: selección
//                   └ Ataques ─▶ tabla                         └ Menú Principal: menú
//   menú ─ Repeticiones ─▶ repeticiones ─▶ combate repetido       (fin ─ R ─▶ combate repetido)
//   menú ─ Estadísticas ─▶ estadísticas
//   menú ─ Dos jugadores ─▶ sala (crear partida o unirse) ─▶ selección de cada lado
//
// Cada función devuelve la pantalla apilada (la pila es su dueña), o nula sin pila: una
// pantalla que aún no está en ninguna no abre nada.
//
// Los archivos guardados (niveles, estadísticas, repeticiones) son de la raíz de la aplicación
// (`MyApp`), que los da a su pila con `fijarGuardados` antes de abrir la primera pantalla; las
// pantallas de esa pila los reciben de aquí.

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace criaton {

class Criaton;
struct CombateGuardado;
class Guardados;
struct CombatePreparado;
struct RegistroCombate;
class InterfazDeCombate;
class MenuPrincipal;
class PilaPantallas;
class VentanaEstadisticas;
class VentanaRepeticiones;
class VentanaFinDeCombate;
class VentanaSeleccionarCriaton;
class VentanaTablaAtaques;
class VentanaSala;

namespace flujo {

// Los guardados de las pantallas de `pila`; viven más que ella.
void fijarGuardados(PilaPantallas& pila, Guardados& guardados);
// Los de la pila de `pantalla`s; lanza std::logic_error si nadie los dio (un fallo del
// programa, no del disco).
Guardados& guardados(PilaPantallas* pila);

// Un menú principal nuevo, con la música encendida: el de inicio y el de "Menú Principal".
MenuPrincipal* abrirMenu(PilaPantallas* pila);
VentanaSeleccionarCriaton* abrirSeleccion(PilaPantallas* pila, bool musicaActiva);
VentanaTablaAtaques* abrirTabla(PilaPantallas* pila, bool musicaActiva);
// El combate que preparó la selección (`prepararCombate`). Al acabar lo cierra
// (`Guardados::cerrarCombate`) y pone encima la pantalla final.
InterfazDeCombate* abrirCombate(PilaPantallas* pila, CombatePreparado combate, bool musicaActiva);
// La pantalla final de un combate ya cerrado: sólo enseña (la tarjeta, con `nivelAntes` si se
// da, el nivel con que acabó el combate) y ofrece ver otra vez el último combate.
VentanaFinDeCombate* abrirFin(PilaPantallas* pila, std::shared_ptr<Criaton> jugador,
                              bool musicaActiva, bool victoria,
                              std::optional<std::int64_t> nivelAntes = std::nullopt);
// La lista de los combates guardados y la repetición de uno en la pantalla de combate, que no
// cambia niveles, estadísticas ni música (Escape vuelve).
VentanaRepeticiones* abrirRepeticiones(PilaPantallas* pila);
InterfazDeCombate* abrirRepeticion(PilaPantallas* pila, const CombateGuardado& combate);
VentanaEstadisticas* abrirEstadisticas(PilaPantallas* pila);
// El combate de dos jugadores de `cabecera` (la que preparó el anfitrión): el anfitrión lo
// juega con su controlador; el invitado (`vistoDesdeElEnemigo`) lo ve según llega, con su
// criatura en el sitio del jugador. Los dos cuentan al acabar, cada uno con su criatura.
InterfazDeCombate* abrirCombateDeDos(PilaPantallas* pila, const RegistroCombate& cabecera,
                                     bool vistoDesdeElEnemigo, bool musicaActiva);
// La sala de una partida de dos jugadores: crear una (con `puerto`; `codigo` vacío, uno nuevo)
// o unirse a una (con `direccion` y `codigo` ya escritos y, con `unirseYa`, conectando).
VentanaSala* abrirCrearPartida(PilaPantallas* pila, bool musicaActiva, std::uint16_t puerto,
                               const QString& codigo);
VentanaSala* abrirUnirse(PilaPantallas* pila, bool musicaActiva, const QString& direccion,
                         const QString& codigo, bool unirseYa);
// Quita la pantalla de arriba y vuelve a la de debajo.
void volver(PilaPantallas* pila);

} // namespace flujo

} // namespace criaton
