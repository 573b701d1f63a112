#!/usr/bin/env python3
"""Coteja los efectos que el juego pidió (su consola, con QT_LOGGING_RULES=
"criaton.audio.efectos.debug=true;criaton.audio.dispositivo.debug=true" y QT_MESSAGE_PATTERN=
"%{time boot} %{category} %{message}") con el audio que SDL grabó en disco
(SDL_AUDIODRIVER=disk: 44,1 kHz, estéreo, 16 bits).

Cada efecto pedido tiene que empezar a sonar en la grabación en su instante (el reloj del
controlador de disco de SDL se aparta poco a poco del real: se busca su ritmo y su desfase y se
mira lo que cada comienzo se aparta de esa recta), o sonar sobre otro que aún suena. También da
lo que dura cada sonido frente a su archivo.

    cotejar.py CONSOLA GRABACION.raw CARPETA_EFECTOS
"""
import array
import re
import sys
import wave

FS = 44100
VENTANA = FS // 100  # 10 ms
TOLERANCIA = 0.15  # s: un bloque del dispositivo (93 ms) y el vaivén del controlador de disco


def activos(ruta):
    datos = array.array("h")
    with open(ruta, "rb") as f:
        datos.frombytes(f.read())
    mono = datos[0::2]
    salida = []
    for i in range(0, len(mono) - VENTANA, VENTANA):
        trozo = mono[i:i + VENTANA]
        salida.append(max(abs(min(trozo)), abs(max(trozo))) > 30)
    return salida


def duracion_wav(ruta):
    with wave.open(ruta) as w:
        return w.getnframes() / w.getframerate()


def main():
    consola, grabacion, carpeta = sys.argv[1:4]
    apertura = None
    pedidos = []
    for linea in open(consola, encoding="utf-8", errors="replace"):
        m = re.match(r"\s*([0-9.]+) \S+ dispositivo abierto", linea)
        if m:
            apertura = float(m.group(1))
        m = re.match(r"\s*([0-9.]+) \S+ efecto (Efectos/\S+)", linea)
        if m and apertura is not None:
            pedidos.append((float(m.group(1)) - apertura, m.group(2)))
    if apertura is None or not pedidos:
        print("no se abrió el dispositivo de audio o no se pidió ningún efecto")
        return 1
    # Peticiones en el mismo instante (un daño de estado y una poción) suenan juntas.
    grupos = []
    for t, r in pedidos:
        if grupos and t - grupos[-1][0] < 0.05:
            grupos[-1][1].append(r)
        else:
            grupos.append((t, [r]))
    a = activos(grabacion)
    inicios = [i / 100 for i in range(3, len(a)) if a[i] and not any(a[i - 3:i])]

    def cercano(x):
        return min(inicios, key=lambda o: abs(o - x)) if inicios else None

    # El ritmo y el desfase que casan más peticiones con un comienzo (el primer pedido fija
    # el desfase de cada ritmo probado); después, una recta por los casados.
    mejor = (-1, 1.0, 0.0)
    for k in range(-400, 401):
        ritmo = 1 + k / 10000
        for o in inicios[:3]:
            desfase = o - ritmo * grupos[0][0]
            casados = sum(1 for t, _ in grupos if abs(cercano(ritmo * t + desfase) - (ritmo * t + desfase)) <= TOLERANCIA)
            if casados > mejor[0]:
                mejor = (casados, ritmo, desfase)
    _, ritmo, desfase = mejor
    pares = [(t, cercano(ritmo * t + desfase)) for t, _ in grupos]
    pares = [(t, o) for t, o in pares if abs(o - (ritmo * t + desfase)) <= TOLERANCIA]
    if len(pares) >= 2:
        mx = sum(t for t, _ in pares) / len(pares)
        my = sum(o for _, o in pares) / len(pares)
        ritmo = sum((t - mx) * (o - my) for t, o in pares) / sum((t - mx) ** 2 for t, _ in pares)
        desfase = my - ritmo * mx
    print(f"ritmo de la grabación frente al reloj real: {ritmo:.4f}; desfase {desfase * 1000:.0f} ms")
    print(f"{'pedido':>8} {'suena':>8} {'aparte':>7} {'dura':>6} {'archivo':>7}  efecto")
    malos = 0
    # Cada uno, medido desde el último que casó: así el vaivén del controlador de disco no se
    # acumula, y lo que se mira es la separación entre dos efectos seguidos.
    ultimo = None
    for t, recursos in grupos:
        esperado = ritmo * t + desfase if ultimo is None else ultimo[1] + ritmo * (t - ultimo[0])
        largo = max(duracion_wav(f"{carpeta}/{r.split('/')[-1]}") for r in recursos)
        o = cercano(esperado)
        nombre = " + ".join(recursos)
        # El controlador de disco duerme un bloque cada vez y, con la máquina cargada, se
        # retrasa hasta un 4 % más: tras un silencio largo, la tolerancia crece con él.
        hueco = 0 if ultimo is None else t - ultimo[0]
        if o is not None and abs(o - esperado) <= TOLERANCIA + 0.04 * hueco:
            fin = int(o * 100)
            while fin < len(a) and any(a[fin:fin + 3]):
                fin += 1
            ultimo = (t, o)
            print(f"{t:8.3f} {o:8.2f} {(o - esperado) * 1000:+5.0f}ms {fin / 100 - o:5.2f}s {largo:6.2f}s  {nombre}")
            continue
        # Sin comienzo propio: otro sonido seguía sonando y lo tapa; vale si ahí suena algo.
        j = int(esperado * 100)
        if any(a[j:j + 10]):
            print(f"{t:8.3f} {'':>8} {'':>7} {'':>6} {largo:6.2f}s  {nombre}  (sobre otro que aún suena)")
        else:
            print(f"{t:8.3f} {'NO SUENA':>8} {'':>7} {'':>6} {largo:6.2f}s  {nombre}")
            malos += 1
    print(f"{len(pedidos)} efectos pedidos en {len(grupos)} instantes; {malos} sin sonar")
    return 1 if malos else 0


if __name__ == "__main__":
    sys.exit(main())
