#!/usr/bin/env python3
"""Catálogo de C++ con las traducciones terminadas de un archivo .ts de Qt Linguist.

   catalogo.py TRADUCCIONES.ts SALIDA.inc [CONTEXTO...]

Escribe una entrada `{contexto, fuente, desambiguacion, traduccion},` por mensaje traducido
(de los contextos dados, o de todos): el simulador narra así en otro idioma sin Qt, con las
mismas frases que el juego. Los mensajes sin terminar u obsoletos no entran.
"""
import sys
import xml.etree.ElementTree as ET


def literal(texto):
    # Literal de C++ en UTF-8; los bytes no ASCII, escapados en octal, sin tocar el sentido.
    partes = []
    for b in texto.encode("utf-8"):
        c = chr(b)
        if c in '"\\':
            partes.append("\\" + c)
        elif c == "\n":
            partes.append("\\n")
        elif 32 <= b < 127:
            partes.append(c)
        else:
            partes.append("\\%03o" % b)
    return '"' + "".join(partes) + '"'


def main():
    if len(sys.argv) < 3:
        sys.exit("uso: catalogo.py TRADUCCIONES.ts SALIDA.inc [CONTEXTO...]")
    contextos = set(sys.argv[3:])
    raiz = ET.parse(sys.argv[1]).getroot()
    lineas = []
    for ctx in raiz.iter("context"):
        nombre = ctx.findtext("name", "")
        if contextos and nombre not in contextos:
            continue
        for m in ctx.iter("message"):
            t = m.find("translation")
            if t is None or t.get("type") in ("unfinished", "obsolete", "vanished"):
                continue
            fuente = m.findtext("source", "")
            desamb = m.findtext("comment", "")
            lineas.append("{%s, %s, %s, %s}," % (literal(nombre), literal(fuente),
                                                 literal(desamb), literal(t.text or "")))
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write("// Generado por herramientas/idioma/catalogo.py: no editar.\n")
        f.write("\n".join(lineas) + "\n")


main()
