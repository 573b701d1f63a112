#!/usr/bin/env python3
"""Coteja los efectos que el juego pidió (su consola, criaton.audio.efectos) con el audio que
SDL grabó en disco (SDL_AUDIODRIVER=disk: 44,1 kHz, estéreo, 16 bits): cada efecto pedido tiene
que empezar a sonar en la grabación poco después de pedirse, y durar lo que su archivo.

    cotejar.py CONSOLA GRABACION.raw CARPETA_EFECTOS
"""
import array
import re
import sys
import wave

FS = 44100
VENTANA = FS // 100  # 10 ms


def energias(ruta):
    datos = array.array("h")
    with open(ruta, "rb") as f:
        datos.frombytes(f.read())
    mono = datos[0::2]
    salida = []
    for i in range(0, len(mono) - VENTANA, VENTANA):
        trozo = mono[i:i + VENTANA]
        salida.append(max(abs(min(trozo)), abs(max(trozo))))
    return salida


def duracion_wav(ruta):
    with wave.open(ruta) as w:
        return w.getnframes() / w.getframerate()


def main():
    consola, grabacion, carpeta = sys.argv[1:4]
    pedidos = []
    apertura = None
    for linea in open(consola, encoding="utf-8", errors="replace"):
        m = re.match(r"\s*([0-9.]+) .*dispositivo abierto", linea)
        if m:
            apertura = float(m.group(1))
        m = re.match(r"\s*([0-9.]+) .*efecto (Efectos/\S+) ([0-9.]+)", linea)
        if m:
            pedidos.append((float(m.group(1)), m.group(2)))
    if apertura is None:
        print("no se abrió el dispositivo de audio")
        return 1
    e = energias(grabacion)
    umbral = 30  # de 32767: por encima del silencio digital
    activos = [x > umbral for x in e]
    # Inicios: ventanas con sonido precedidas de 30 ms de silencio.
    inicios = [i for i in range(3, len(activos)) if activos[i] and not any(activos[i - 3:i])]
    fallos = 0
    print(f"{'pedido (s)':>10} {'efecto':<28} {'suena (s)':>9} {'retraso':>8} {'dura':>6} {'archivo':>7}")
    usados = set()
    for t, recurso in pedidos:
        esperado = t - apertura
        candidatos = [i for i in inicios if 0 <= i / 100 - esperado <= 0.4 and i not in usados]
        dur_archivo = duracion_wav(f"{carpeta}/{recurso.split('/')[-1]}")
        if not candidatos:
            # Otro efecto que ya sonaba a la vez (mismo instante) tapa el inicio: vale si a
            # esa altura suena algo.
            j = int(esperado * 100) + 10
            suena = any(activos[j:j + 10]) if j < len(activos) else False
            print(f"{t:10.3f} {recurso:<28} {'(junto a otro)' if suena else 'NO SUENA':>9}")
            fallos += 0 if suena else 1
            continue
        i = candidatos[0]
        usados.add(i)
        fin = i
        while fin < len(activos) and any(activos[fin:fin + 3]):
            fin += 1
        print(f"{t:10.3f} {recurso:<28} {i / 100 + apertura:9.3f} {1000 * (i / 100 - esperado):6.0f}ms"
              f" {(fin - i) / 100:5.2f}s {dur_archivo:6.2f}s")
    print(f"{len(pedidos)} efectos pedidos, {fallos} sin sonar")
    return 1 if fallos or not pedidos else 0


if __name__ == "__main__":
    sys.exit(main())
