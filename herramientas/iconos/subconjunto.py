#!/usr/bin/env python3
"""Fuente de iconos del juego: sólo los iconos de Material Icons que nombran las pantallas.

    subconjunto.py COMPLETA SALIDA FUENTE.cpp...

Los iconos se escriben por su nombre ("flash_on") y la fuente los forma con ligaduras. Se
buscan en el código todos los textos entre comillas que son el nombre de un icono, y la salida
guarda sólo esas ligaduras, sus letras y sus dibujos, con el nombre de familia "Criaton
Iconos": pesa unos KB en vez de cientos, se registra y se forma en un instante, y no se
confunde con una Material Icons instalada en el sistema (que Qt podría preferir).
"""

import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILIA = "Criaton Iconos"


def ligaduras(fuente):
    """Nombre de cada icono -> dibujo que lo representa."""
    letra = {g: chr(c) for c, g in fuente.getBestCmap().items()}
    resultado = {}
    for lookup in fuente["GSUB"].table.LookupList.Lookup:
        for tabla in lookup.SubTable:
            for primero, lista in getattr(tabla, "ligatures", {}).items():
                for lig in lista:
                    glifos = [primero] + lig.Component
                    if all(g in letra for g in glifos):
                        resultado["".join(letra[g] for g in glifos)] = lig.LigGlyph
    return resultado


def main():
    completa, salida, codigo = sys.argv[1], sys.argv[2], sys.argv[3:]
    fuente = TTFont(completa)
    todas = ligaduras(fuente)
    textos = set()
    for ruta in codigo:
        with open(ruta, encoding="utf-8") as f:
            textos |= set(re.findall(r'"([a-z][a-z0-9_]*)"', f.read()))
    nombres = sorted(t for t in textos if t in todas)
    if not nombres:
        sys.exit("subconjunto.py: ningún icono en el código")

    opciones = subset.Options()
    opciones.layout_features = ["rlig", "liga"]
    opciones.layout_closure = False  # sólo las ligaduras pedidas, no todas las de sus letras
    opciones.name_IDs = ["*"]
    opciones.notdef_outline = True
    opciones.hinting = False
    sub = subset.Subsetter(opciones)
    sub.populate(glyphs=sorted({todas[n] for n in nombres}), text="".join(sorted(set("".join(nombres)))))
    sub.subset(fuente)

    for registro in fuente["name"].names:
        if registro.nameID in (1, 4, 16):
            registro.string = FAMILIA
        elif registro.nameID == 6:
            registro.string = FAMILIA.replace(" ", "") + "-Regular"
    os.makedirs(os.path.dirname(os.path.abspath(salida)), exist_ok=True)
    fuente.save(salida)


if __name__ == "__main__":
    main()
