# Pantalla virtual propia para los scripts que abren el juego en X (se carga con `source`).
# Xvfb escoge él mismo un número libre (-displayfd) y lo escribe cuando ya acepta conexiones:
# nada de adivinar números ni de esperar a ojo, aunque arranquen otras pantallas a la vez. Y nunca
# se reinicia al irse su último cliente (-noreset): el lanzador del bus de accesibilidad entra y
# sale de X al arrancar, y el juego que conectaba durante ese reinicio no llegaba a abrir.
# Es la única forma en que los scripts abren una pantalla virtual.
#   pantalla_virtual ANCHOxALTO [ARGUMENTOS DE Xvfb...]   exporta DISPLAY; el PID queda en $xvfb
#   cerrar_pantalla                                       la cierra y espera a que suelte el número
#   en_pantalla_virtual ANCHOxALTO ORDEN [ARGUMENTOS...]  ORDEN (un programa o una función) en una
#                                                         pantalla propia que se cierra al acabar;
#                                                         sale con el estado de ORDEN
xvfb=""

pantalla_virtual() {
    local geometria=$1 numero
    shift
    cerrar_pantalla
    numero="$(mktemp)"
    Xvfb -displayfd 3 -screen 0 "${geometria}x24" -nolisten tcp -noreset "$@" 3>"$numero" \
        >/dev/null 2>&1 &
    xvfb=$!
    # Hasta 30 s: con las máquinas cargadas Xvfb tarda en estar listo.
    for _ in $(seq 300); do
        grep -q '^[0-9]' "$numero" 2>/dev/null && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.1
    done
    if ! grep -q '^[0-9]' "$numero" 2>/dev/null; then
        rm -f "$numero"
        echo "Xvfb no arrancó" >&2
        return 1
    fi
    export DISPLAY=":$(head -1 "$numero")"
    rm -f "$numero"
}

cerrar_pantalla() {
    [ -n "$xvfb" ] || return 0
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    xvfb=""
}

en_pantalla_virtual() {
    local geometria=$1
    shift
    (
        xvfb=""
        trap cerrar_pantalla EXIT
        pantalla_virtual "$geometria" || exit 1
        "$@"
    )
}
