# El único camino por el que los scripts compilan Criaton: los preajustes de CMakePresets.json
# (se carga con `source`). Cada preajuste tiene su carpeta, así que el juego, las herramientas y
# las pruebas no se pisan las opciones unos a otros:
#   release        el juego, Release, sin pruebas ni herramientas        build/
#   herramientas   el juego con herramientas y medidas, Release          build-herramientas/
#   pruebas        Debug con sanitizadores, herramientas y pruebas       build-pruebas/
#   windows-nucleo, windows   para Windows x86-64 (mingw-w64)            build-windows*/
#
#   compilar [--callado] [--suave] PREAJUSTE [OBJETIVO...]
#       configura y compila (todo, o sólo esos objetivos) y deja la carpeta en $build.
#       --callado: la salida de CMake sólo se ve si algo falla (las últimas líneas);
#       --suave: compila con `nice -n 10`, para medir o compartir la máquina.
#       CRIATON_TRABAJOS: compiladores a la vez (por omisión, los núcleos de la máquina).
#   binario PREAJUSTE OBJETIVO [RUTA]
#       escribe RUTA (absoluta) si se da; si no, compila OBJETIVO con PREAJUSTE y escribe dónde
#       quedó: `exe="$(binario release criaton "${1:-}")"`.
#   carpeta_de PREAJUSTE      escribe la carpeta de un preajuste sin compilar nada.
build=""

compilar() {
    local callado="" suave=()
    while [ $# -gt 0 ]; do
        case "$1" in
        --callado) callado=1 ;;
        --suave) suave=(nice -n 10) ;;
        *) break ;;
        esac
        shift
    done
    local preajuste=$1
    shift
    local raiz registro estado=0
    raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
    registro="$(mktemp)"
    if ! (cd "$raiz" && cmake --preset "$preajuste") >"$registro" 2>&1; then
        tail -30 "$registro" >&2
        rm -f "$registro"
        echo "compilar: no se pudo configurar el preajuste $preajuste" >&2
        return 1
    fi
    build="$(carpeta_de "$preajuste")"
    local orden=("${suave[@]}" cmake --build --preset "$preajuste" -j"${CRIATON_TRABAJOS:-$(nproc)}")
    [ $# -eq 0 ] || orden+=(--target "$@")
    if [ -n "$callado" ]; then
        (cd "$raiz" && "${orden[@]}") >"$registro" 2>&1 || estado=$?
        if [ "$estado" -ne 0 ]; then
            if grep -qE 'error|Error' "$registro"; then
                grep -E -B2 -A8 'error|Error' "$registro" | head -60 >&2
            else
                tail -40 "$registro" >&2
            fi
        fi
    else
        (cd "$raiz" && "${orden[@]}") || estado=$?
    fi
    rm -f "$registro"
    [ "$estado" -eq 0 ] || echo "compilar: falló la compilación del preajuste $preajuste" >&2
    return "$estado"
}

binario() {
    if [ -n "${3:-}" ]; then
        realpath "$3"
        return
    fi
    compilar --callado "$1" "$2" >&2 || return 1
    echo "$build/$2"
}

carpeta_de() {
    local raiz
    raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
    python3 - "$raiz/CMakePresets.json" "$1" "$raiz" <<'PY'
import json, sys
ajustes = json.load(open(sys.argv[1]))
for p in ajustes["configurePresets"]:
    if p["name"] == sys.argv[2]:
        print(p["binaryDir"].replace("${sourceDir}", sys.argv[3]))
        break
else:
    sys.exit("carpeta_de: no hay preajuste " + sys.argv[2])
PY
}
