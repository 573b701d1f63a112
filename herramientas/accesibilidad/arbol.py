#!/usr/bin/python3
"""Lee el árbol accesible del juego real por AT-SPI, como un lector de pantalla, y juega con
las acciones de sus botones: menú, selección, tabla, combate y menú de ataques. Escribe lo
leído en la salida estándar y sale con 1 si algo no se lee como debe."""
import sys
import time

import pyatspi
from gi.repository import GLib

MAX_CELDAS = 12  # de la tabla de ataques sólo se listan las primeras
fallos = []


def comprobar(cierto, que):
    if not cierto:
        fallos.append(que)
        print(f"!!! FALLO: {que}")


def estados(n):
    s = n.getState()
    nombres = []
    for est, txt in [(pyatspi.STATE_FOCUSABLE, "enfocable"), (pyatspi.STATE_FOCUSED, "enfocado"),
                     (pyatspi.STATE_CHECKABLE, "marcable"), (pyatspi.STATE_CHECKED, "marcado")]:
        if s.contains(est):
            nombres.append(txt)
    if not s.contains(pyatspi.STATE_ENABLED):
        nombres.append("deshabilitado")
    return nombres


def volcar(n, prof=0, salida=None):
    lineas = salida if salida is not None else []
    try:
        rol = n.getRoleName()
        nombre = n.name or ""
        desc = n.description or ""
    except Exception as e:  # un objeto que ya no existe
        lineas.append("  " * prof + f"<{e.__class__.__name__}>")
        return lineas
    if not n.getState().contains(pyatspi.STATE_SHOWING) and prof > 0:
        return lineas  # pantallas cubiertas de la pila
    texto = f"{rol}: «{nombre}»"
    if desc:
        texto += f" ({desc})"
    est = estados(n)
    if est:
        texto += " [" + ", ".join(est) + "]"
    lineas.append("  " * prof + texto)
    hijos = n.childCount
    for i in range(min(hijos, MAX_CELDAS) if rol == "table" else hijos):
        volcar(n.getChildAtIndex(i), prof + 1, lineas)
    if rol == "table" and hijos > MAX_CELDAS:
        lineas.append("  " * (prof + 1) + f"… {hijos - MAX_CELDAS} celdas más")
    return lineas


def buscar(n, pred):
    try:
        if pred(n):
            return n
    except Exception:
        pass
    for i in range(n.childCount):
        h = n.getChildAtIndex(i)
        if h is None:
            continue
        r = buscar(h, pred)
        if r is not None:
            return r
    return None


def botones(n):
    """Botones con nombre bajo `n`."""
    lista = []
    for i in range(n.childCount):
        h = n.getChildAtIndex(i)
        if h.getRoleName() == "push button" and h.name:
            lista.append(h)
        lista += botones(h)
    return lista


def aplicacion():
    escritorio = pyatspi.Registry.getDesktop(0)
    for _ in range(120):
        for i in range(escritorio.childCount):
            a = escritorio.getChildAtIndex(i)
            if a is not None and a.name.lower() == "criaton":
                return a
        time.sleep(0.25)
    sys.exit("no aparece la aplicación criaton en el bus de accesibilidad")


def pulsar(app, rol, nombre):
    b = buscar(app, lambda n: n.getRoleName() == rol and n.name == nombre
               and n.getState().contains(pyatspi.STATE_SHOWING))
    if b is None:
        sys.exit(f"no hay {rol} «{nombre}»")
    acc = b.queryAction()
    nombres = [acc.getName(i) for i in range(acc.nActions)]
    print(f"\n>>> acción «{nombres[0]}» sobre {rol} «{nombre}» (acciones: {', '.join(nombres)})")
    acc.doAction(0)


def esperar(segundos):
    """Deja correr el bucle de eventos: así llegan los avisos de cambio de nombre."""
    GLib.timeout_add(int(segundos * 1000), lambda: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()


def hasta(cond, que, limite=20.0):
    """Deja correr el bucle de eventos hasta que `cond()` dé algo y lo devuelve: con la máquina
    cargada el juego tarda en cambiar de pantalla, y una espera fija o sobra o se queda corta."""
    fin = time.monotonic() + limite
    while True:
        try:
            r = cond()
        except Exception:  # un objeto que desaparece mientras se mira
            r = None
        if r:
            return r
        if time.monotonic() > fin:
            sys.exit(f"no llega a tiempo: {que}")
        esperar(0.2)


def visible(app, rol, nombre=None, pred=None):
    """El primer nodo que se ve con ese rol (y ese nombre, o que cumple `pred`)."""
    return buscar(app, lambda n: n.getRoleName() == rol
                  and (nombre is None or n.name == nombre) and (pred is None or pred(n))
                  and n.getState().contains(pyatspi.STATE_SHOWING))


def seccion(titulo, app):
    print(f"\n=== {titulo} ===")
    ventana = app.getChildAtIndex(0)
    print("\n".join(volcar(ventana)))


def main():
    app = aplicacion()
    print(f"Aplicación: «{app.name}», {app.childCount} ventana(s)")
    avisos = []

    def al_cambiar_nombre(ev):
        if ev.source is not None and ev.source.getRoleName() in ("label", "static"):
            avisos.append(f"{ev.source.getRoleName()}: «{ev.source.name}»")

    pyatspi.Registry.registerEventListener(al_cambiar_nombre,
                                           "object:property-change:accessible-name")
    hasta(lambda: visible(app, "push button", "Jugar"), "el menú")
    seccion("Menú principal", app)
    pulsar(app, "push button", "Música")
    m = hasta(lambda: visible(app, "push button", "Música",
                              lambda n: n.description == "Apagada"), "la música apagada")
    print(f"Música tras pulsar: ({m.description}) [{', '.join(estados(m))}]")
    comprobar(m.description == "Apagada" and "marcado" not in estados(m), "Música apagada")
    pulsar(app, "push button", "Jugar")
    c = hasta(lambda: visible(app, "push button", "Continuar"), "la selección")
    seccion("Selección de criatura", app)
    comprobar("deshabilitado" in estados(c), "Continuar deshabilitado")
    pulsar(app, "push button", "Ataques")
    t = hasta(lambda: visible(app, "table"), "la tabla de ataques")
    seccion("Tabla de ataques", app)
    comprobar(t.childCount > 8 and t.getChildAtIndex(0).name == "Ataque",
              "la tabla de ataques se lee por celdas")
    pulsar(app, "push button", "Volver")
    fuego = hasta(lambda: visible(app, "push button", pred=lambda n: ", tipo Fuego," in n.name),
                  "la selección de nuevo")
    pulsar(app, "push button", fuego.name)
    hasta(lambda: "marcado" in estados(fuego), "la marca de la tarjeta")
    print(f"«{fuego.name}» tras pulsar: [{', '.join(estados(fuego))}]")
    c = buscar(app, lambda n: n.getRoleName() == "push button" and n.name == "Continuar")
    print(f"Continuar: [{', '.join(estados(c))}]")
    comprobar("marcado" in estados(fuego), "la tarjeta pulsada queda marcada")
    comprobar("deshabilitado" not in estados(c), "Continuar habilitado con una marca")
    avisos.clear()
    pulsar(app, "push button", "Continuar")
    # La presentación del combate: cada criatura "entra en batalla", con pausas de 2 s.
    hasta(lambda: len({a for a in avisos if a.endswith("entra en batalla»")}) >= 2,
          "la presentación del combate", limite=40.0)
    print("\nAvisos de cambio de nombre (lo que un lector diría solo):")
    for a in avisos:
        print("  " + a)
    comprobar(any(a.endswith("entra en batalla»") for a in avisos),
              "la línea de mensajes avisa sus cambios")
    seccion("Combate", app)
    pulsar(app, "push button", "LUCHA")
    d = hasta(lambda: visible(app, "dialog"), "el menú de ataques")
    esperar(0.3)
    seccion("Combate con el menú de ataques", app)
    comprobar(d is not None and d.name == "Selecciona un ataque: ",
              "el menú de ataques es un diálogo con su título")
    comprobar(d is not None and len(botones(d)) == 4, "cuatro ataques con nombre en el diálogo")
    if fallos:
        sys.exit(1)


if __name__ == "__main__":
    main()
