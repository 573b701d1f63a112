<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="es">
<context>
    <name>Ataques</name>
    <message>
        <source>Relámpago Sordo</source>
        <comment>electrico1</comment>
        <translation>Muffled Bolt</translation>
    </message>
    <message>
        <source>Cosquilla Estática</source>
        <comment>electrico2</comment>
        <translation>Static Tickle</translation>
    </message>
    <message>
        <source>Red de Voltios</source>
        <comment>electrico3</comment>
        <translation>Volt Net</translation>
    </message>
    <message>
        <source>Empellón Rápido</source>
        <comment>normal1</comment>
        <translation>Quick Shove</translation>
    </message>
    <message>
        <source>Marea Furiosa</source>
        <comment>agua1</comment>
        <translation>Raging Tide</translation>
    </message>
    <message>
        <source>Chorro Profundo</source>
        <comment>agua2</comment>
        <translation>Deep Jet</translation>
    </message>
    <message>
        <source>Salpicón Ágil</source>
        <comment>agua3</comment>
        <translation>Nimble Splash</translation>
    </message>
    <message>
        <source>Vapor Hirviente</source>
        <comment>agua4</comment>
        <translation>Boiling Steam</translation>
    </message>
    <message>
        <source>Hoguera Voraz</source>
        <comment>fuego1</comment>
        <translation>Ravenous Blaze</translation>
    </message>
    <message>
        <source>Carrera Ígnea</source>
        <comment>fuego2</comment>
        <translation>Fiery Dash</translation>
    </message>
    <message>
        <source>Pavesa Ardiente</source>
        <comment>fuego3</comment>
        <translation>Burning Ember</translation>
    </message>
    <message>
        <source>Tronco Caído</source>
        <comment>hierba1</comment>
        <translation>Fallen Log</translation>
    </message>
    <message>
        <source>Zarza Punzante</source>
        <comment>hierba2</comment>
        <translation>Prickly Bramble</translation>
    </message>
    <message>
        <source>Raíz Trenzada</source>
        <comment>hierba3</comment>
        <translation>Braided Root</translation>
    </message>
    <message>
        <source>Polen Cortante</source>
        <comment>hierba4</comment>
        <translation>Slicing Pollen</translation>
    </message>
    <message>
        <source>Grito Rotundo</source>
        <comment>normal2</comment>
        <translation>Resounding Shout</translation>
    </message>
    <message>
        <source>Codazo</source>
        <comment>normal3</comment>
        <translation>Elbow Jab</translation>
    </message>
    <message>
        <source>Golpe Terco</source>
        <comment>normal4</comment>
        <translation>Stubborn Blow</translation>
    </message>
    <message>
        <source>Topetazo</source>
        <comment>normal5</comment>
        <translation>Head Bump</translation>
    </message>
    <message>
        <source>Alud de Barro</source>
        <comment>tierra1</comment>
        <translation>Mudslide</translation>
    </message>
    <message>
        <source>Puño de Arcilla</source>
        <comment>tierra2</comment>
        <translation>Clay Fist</translation>
    </message>
    <message>
        <source>Polvareda</source>
        <comment>tierra3</comment>
        <translation>Dust Cloud</translation>
    </message>
    <message>
        <source>Ciénaga Tóxica</source>
        <comment>veneno1</comment>
        <translation>Toxic Bog</translation>
    </message>
    <message>
        <source>Peñasco Rodante</source>
        <comment>roca1</comment>
        <translation>Rolling Boulder</translation>
    </message>
    <message>
        <source>Grava Pesada</source>
        <comment>roca2</comment>
        <translation>Heavy Gravel</translation>
    </message>
    <message>
        <source>Canto Rodado</source>
        <comment>roca3</comment>
        <translation>Tumbling Stone</translation>
    </message>
    <message>
        <source>Impulso Basáltico</source>
        <comment>roca4</comment>
        <translation>Basalt Surge</translation>
    </message>
    <message>
        <source>Yunque Brutal</source>
        <comment>acero1</comment>
        <translation>Brutal Anvil</translation>
    </message>
    <message>
        <source>Limadura Pegajosa</source>
        <comment>acero2</comment>
        <translation>Sticky Filings</translation>
    </message>
    <message>
        <source>Remache</source>
        <comment>acero3</comment>
        <translation>Rivet</translation>
    </message>
    <message>
        <source>Sierra Cromada</source>
        <comment>acero4</comment>
        <translation>Chrome Saw</translation>
    </message>
    <message>
        <source>Eco Mental</source>
        <comment>psiquico1</comment>
        <translation>Mind Echo</translation>
    </message>
    <message>
        <source>Empuje Astral</source>
        <comment>psiquico2</comment>
        <translation>Astral Push</translation>
    </message>
    <message>
        <source>Nana Hipnótica</source>
        <comment>psiquico3</comment>
        <translation>Hypnotic Lullaby</translation>
    </message>
    <message>
        <source>Jaqueca</source>
        <comment>psiquico4</comment>
        <translation>Migraine</translation>
    </message>
    <message>
        <source>Aliento Ancestral</source>
        <comment>dragon1</comment>
        <translation>Ancient Breath</translation>
    </message>
    <message>
        <source>Danza Escamosa</source>
        <comment>dragon2</comment>
        <translation>Scale Dance</translation>
    </message>
    <message>
        <source>Zarpazo Antiguo</source>
        <comment>dragon3</comment>
        <translation>Ancient Swipe</translation>
    </message>
    <message>
        <source>Coletazo</source>
        <comment>dragon4</comment>
        <translation>Tail Lash</translation>
    </message>
    <message>
        <source>Centella Rosa</source>
        <comment>hada1</comment>
        <translation>Pink Spark</translation>
    </message>
    <message>
        <source>Caricia Vital</source>
        <comment>hada2</comment>
        <translation>Vital Caress</translation>
    </message>
    <message>
        <source>Hechizo Lento</source>
        <comment>hada3</comment>
        <translation>Slow Spell</translation>
    </message>
    <message>
        <source>Guiño Travieso</source>
        <comment>hada4</comment>
        <translation>Cheeky Wink</translation>
    </message>
    <message>
        <source>Zarpa Nocturna</source>
        <comment>siniestro1</comment>
        <translation>Night Claw</translation>
    </message>
    <message>
        <source>Tajo Traicionero</source>
        <comment>siniestro2</comment>
        <translation>Treacherous Slash</translation>
    </message>
    <message>
        <source>Sigilo</source>
        <comment>siniestro3</comment>
        <translation>Stealth</translation>
    </message>
    <message>
        <source>Sombra Pegajosa</source>
        <comment>siniestro4</comment>
        <translation>Clinging Shadow</translation>
    </message>
    <message>
        <source>Lamento Espectral</source>
        <comment>fantasma1</comment>
        <translation>Spectral Wail</translation>
    </message>
    <message>
        <source>Mano Espectral</source>
        <comment>fantasma2</comment>
        <translation>Spectral Hand</translation>
    </message>
    <message>
        <source>Susurro Frío</source>
        <comment>fantasma3</comment>
        <translation>Cold Whisper</translation>
    </message>
    <message>
        <source>Aparición Súbita</source>
        <comment>fantasma4</comment>
        <translation>Sudden Apparition</translation>
    </message>
    <message>
        <source>Carámbano Gigante</source>
        <comment>hielo1</comment>
        <translation>Giant Icicle</translation>
    </message>
    <message>
        <source>Escarcha</source>
        <comment>hielo2</comment>
        <translation>Hoarfrost</translation>
    </message>
    <message>
        <source>Tormenta Glacial</source>
        <comment>hielo3</comment>
        <translation>Glacial Storm</translation>
    </message>
    <message>
        <source>Mordida Escarchada</source>
        <comment>hielo4</comment>
        <translation>Frosty Bite</translation>
    </message>
    <message>
        <source>Puñetazo Titánico</source>
        <comment>lucha1</comment>
        <translation>Titanic Punch</translation>
    </message>
    <message>
        <source>Barrido Bajo</source>
        <comment>lucha2</comment>
        <translation>Ankle Sweep</translation>
    </message>
    <message>
        <source>Rodillazo</source>
        <comment>lucha3</comment>
        <translation>Knee Strike</translation>
    </message>
    <message>
        <source>Manotazo</source>
        <comment>lucha4</comment>
        <translation>Palm Swat</translation>
    </message>
    <message>
        <source>Ráfaga Cortante</source>
        <comment>volador1</comment>
        <translation>Cutting Gust</translation>
    </message>
    <message>
        <source>Picado Feroz</source>
        <comment>volador2</comment>
        <translation>Fierce Dive</translation>
    </message>
    <message>
        <source>Plumaje Vistoso</source>
        <comment>volador3</comment>
        <translation>Showy Plumage</translation>
    </message>
    <message>
        <source>Brisa Afilada</source>
        <comment>volador4</comment>
        <translation>Razor Breeze</translation>
    </message>
    <message>
        <source>Mandíbula Quitinosa</source>
        <comment>bicho1</comment>
        <translation>Chitin Jaw</translation>
    </message>
    <message>
        <source>Enjambre</source>
        <comment>bicho2</comment>
        <translation>Swarm</translation>
    </message>
    <message>
        <source>Sorbo Vital</source>
        <comment>bicho3</comment>
        <translation>Vital Sip</translation>
    </message>
    <message>
        <source>Pinchazo</source>
        <comment>bicho4</comment>
        <translation>Prick</translation>
    </message>
    <message>
        <source>Colmillo Ponzoñoso</source>
        <comment>veneno2</comment>
        <translation>Venom Fang</translation>
    </message>
    <message>
        <source>Baba Corrosiva</source>
        <comment>veneno3</comment>
        <translation>Corrosive Slime</translation>
    </message>
    <message>
        <source>Vaho Tóxico</source>
        <comment>veneno4</comment>
        <translation>Toxic Fumes</translation>
    </message>
    <message>
        <source>Latigazo Acre</source>
        <comment>veneno5</comment>
        <translation>Acrid Lash</translation>
    </message>
</context>
<context>
    <name>Clases</name>
    <message>
        <source>Fisico</source>
        <translation>Physical</translation>
    </message>
    <message>
        <source>Especial</source>
        <translation>Special</translation>
    </message>
    <message>
        <source>Estado</source>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>Criaturas</name>
    <message>
        <source>Voltirón</source>
        <translation>Zapling</translation>
    </message>
    <message>
        <source>Marejo</source>
        <translation>Tidelet</translation>
    </message>
    <message>
        <source>Fogarín</source>
        <translation>Embrin</translation>
    </message>
    <message>
        <source>Brotalia</source>
        <translation>Sproutle</translation>
    </message>
    <message>
        <source>Pelusón</source>
        <translation>Fluffon</translation>
    </message>
    <message>
        <source>Terrozo</source>
        <translation>Clodder</translation>
    </message>
    <message>
        <source>Peñolo</source>
        <translation>Craglet</translation>
    </message>
    <message>
        <source>Ferrolo</source>
        <translation>Ironel</translation>
    </message>
    <message>
        <source>Menteón</source>
        <translation>Mindeon</translation>
    </message>
    <message>
        <source>Escamón</source>
        <translation>Scalon</translation>
    </message>
    <message>
        <source>Hadelia</source>
        <translation>Fayelle</translation>
    </message>
    <message>
        <source>Umbrajo</source>
        <translation>Shadewisp</translation>
    </message>
    <message>
        <source>Brumón</source>
        <translation>Mistom</translation>
    </message>
    <message>
        <source>Escarchín</source>
        <translation>Frostlet</translation>
    </message>
    <message>
        <source>Puñetón</source>
        <translation>Punchon</translation>
    </message>
    <message>
        <source>Alisco</source>
        <translation>Wingle</translation>
    </message>
    <message>
        <source>Zumbajo</source>
        <translation>Buzzlet</translation>
    </message>
    <message>
        <source>Toxilo</source>
        <translation>Toxlet</translation>
    </message>
</context>
<context>
    <name>Efectos</name>
    <message>
        <source>quemadura</source>
        <translation>Burn</translation>
    </message>
    <message>
        <source>paralisis</source>
        <translation>Paralysis</translation>
    </message>
    <message>
        <source>congelacion</source>
        <translation>Freeze</translation>
    </message>
    <message>
        <source>envenenamiento</source>
        <translation>Poison</translation>
    </message>
    <message>
        <source>sueño</source>
        <translation>Sleep</translation>
    </message>
    <message>
        <source>velocidadPropia</source>
        <translation>Speed up</translation>
    </message>
    <message>
        <source>velocidadEnemigo</source>
        <translation>Slow foe</translation>
    </message>
</context>
<context>
    <name>Estados</name>
    <message>
        <source>dormido</source>
        <translation>asleep</translation>
    </message>
    <message>
        <source>congelado</source>
        <translation>frozen</translation>
    </message>
    <message>
        <source>quemado</source>
        <translation>burned</translation>
    </message>
    <message>
        <source>envenenado</source>
        <translation>poisoned</translation>
    </message>
    <message>
        <source>paralizado</source>
        <translation>paralyzed</translation>
    </message>
    <message>
        <source>sin efectos</source>
        <translation>none</translation>
    </message>
</context>
<context>
    <name>InterfazDeCombateDinamica</name>
    <message>
        <source>LUCHA</source>
        <translation>FIGHT</translation>
    </message>
    <message>
        <source>MOCHILA</source>
        <translation>BAG</translation>
    </message>
    <message>
        <source>Registro del combate</source>
        <translation>Battle log</translation>
    </message>
    <message>
        <source>Registro del combate (L)</source>
        <translation>Battle log (L)</translation>
    </message>
    <message>
        <source>Avance rápido, cuatro veces más deprisa</source>
        <translation>Fast forward, four times faster</translation>
    </message>
    <message>
        <source>Estado: </source>
        <translation>Status: </translation>
    </message>
    <message>
        <source>Mensajes del combate</source>
        <translation>Battle messages</translation>
    </message>
    <message>
        <source>Esperando
ataque</source>
        <translation>Waiting
for move</translation>
    </message>
    <message>
        <source>Tu turno</source>
        <translation>Your turn</translation>
    </message>
    <message>
        <source>Selecciona un ataque: </source>
        <translation>Choose a move: </translation>
    </message>
    <message>
        <source>Selecciona un item a utilizar: </source>
        <translation>Choose an item to use: </translation>
    </message>
    <message>
        <source>Estado de tu %1: %2</source>
        <translation>Your %1&apos;s status: %2</translation>
    </message>
    <message>
        <source>Estado del rival %1: %2</source>
        <translation>Foe %1&apos;s status: %2</translation>
    </message>
    <message>
        <source>Salir de la repetición</source>
        <translation>Leave the replay</translation>
    </message>
    <message>
        <source>Salir de la repetición (Escape)</source>
        <translation>Leave the replay (Escape)</translation>
    </message>
    <message>
        <source>Repetición</source>
        <translation>Replay</translation>
    </message>
    <message>
        <source>Repetición de un combate guardado</source>
        <translation>Replay of a recorded battle</translation>
    </message>
    <message>
        <source>Fin de la
batalla</source>
        <translation>Battle
over</translation>
    </message>
    <message>
        <source>Rival: %1</source>
        <translation>Foe: %1</translation>
    </message>
    <message>
        <source>Esperando al
otro jugador</source>
        <translation>Waiting for
the other player</translation>
    </message>
</context>
<context>
    <name>MenuPrincipalDinamico</name>
    <message>
        <source>Reiniciar niveles</source>
        <translation>Reset levels</translation>
    </message>
    <message>
        <source>Jugar</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Música</source>
        <translation>Music</translation>
    </message>
    <message>
        <source>Salir</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Encendida</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Apagada</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Repeticiones</source>
        <translation>Replays</translation>
    </message>
    <message>
        <source>Estadísticas</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Dos jugadores</source>
        <translation>Two players</translation>
    </message>
    <message>
        <source>Crear partida</source>
        <translation>Create game</translation>
    </message>
    <message>
        <source>Unirse</source>
        <translation>Join</translation>
    </message>
</context>
<context>
    <name>Objetos</name>
    <message>
        <source>Poción</source>
        <translation>Potion</translation>
    </message>
    <message>
        <source>Anti Envenenamiento</source>
        <translation>Poison Cure</translation>
    </message>
    <message>
        <source>Anti Quemadura</source>
        <translation>Burn Cure</translation>
    </message>
    <message>
        <source>Anti Congelación</source>
        <translation>Freeze Cure</translation>
    </message>
    <message>
        <source>Anti Paralisis</source>
        <translation>Paralysis Cure</translation>
    </message>
    <message>
        <source>Despertar</source>
        <translation>Wake-Up Tonic</translation>
    </message>
</context>
<context>
    <name>RivalElegido</name>
    <message>
        <source>Listo</source>
        <translation>Smart</translation>
    </message>
    <message>
        <source>Experto</source>
        <translation>Expert</translation>
    </message>
    <message>
        <source>Al azar</source>
        <translation>Random</translation>
    </message>
    <message>
        <source>Otro jugador</source>
        <translation>Other player</translation>
    </message>
</context>
<context>
    <name>Tipos</name>
    <message>
        <source>Electrico</source>
        <translation>Electric</translation>
    </message>
    <message>
        <source>Agua</source>
        <translation>Water</translation>
    </message>
    <message>
        <source>Fuego</source>
        <translation>Fire</translation>
    </message>
    <message>
        <source>Hierba</source>
        <translation>Grass</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Tierra</source>
        <translation>Ground</translation>
    </message>
    <message>
        <source>Roca</source>
        <translation>Rock</translation>
    </message>
    <message>
        <source>Acero</source>
        <translation>Steel</translation>
    </message>
    <message>
        <source>Psiquico</source>
        <translation>Psychic</translation>
    </message>
    <message>
        <source>Dragon</source>
        <translation>Dragon</translation>
    </message>
    <message>
        <source>Hada</source>
        <translation>Fairy</translation>
    </message>
    <message>
        <source>Siniestro</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>Fantasma</source>
        <translation>Ghost</translation>
    </message>
    <message>
        <source>Hielo</source>
        <translation>Ice</translation>
    </message>
    <message>
        <source>Lucha</source>
        <translation>Fighting</translation>
    </message>
    <message>
        <source>Volador</source>
        <translation>Flying</translation>
    </message>
    <message>
        <source>Bicho</source>
        <translation>Bug</translation>
    </message>
    <message>
        <source>Veneno</source>
        <translation>Poison</translation>
    </message>
</context>
<context>
    <name>VentanaEstadisticasDinamica</name>
    <message>
        <source>%1 V · %2 D</source>
        <translation>%1 W · %2 L</translation>
    </message>
    <message>
        <source>victoria</source>
        <translation>win</translation>
    </message>
    <message>
        <source>victorias</source>
        <translation>wins</translation>
    </message>
    <message>
        <source>derrota</source>
        <translation>loss</translation>
    </message>
    <message>
        <source>derrotas</source>
        <translation>losses</translation>
    </message>
    <message>
        <source>, %1 % de victorias</source>
        <translation>, %1 % won</translation>
    </message>
    <message>
        <source>Estadísticas</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Reiniciar estadísticas</source>
        <translation>Reset statistics</translation>
    </message>
    <message>
        <source>Combates: %1    Victorias: %2    Derrotas: %3</source>
        <translation>Battles: %1    Wins: %2    Losses: %3</translation>
    </message>
    <message>
        <source>Racha actual: %1    Mejor racha: %2    Nivel más alto: %3</source>
        <translation>Streak: %1    Best streak: %2    Top level: %3</translation>
    </message>
    <message>
        <source>¿Poner a cero las estadísticas?</source>
        <translation>Reset the statistics to zero?</translation>
    </message>
    <message>
        <source>Sí, reiniciar</source>
        <translation>Yes, reset</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>VentanaFinDeCombateDinamica</name>
    <message>
        <source>Nombre: </source>
        <translation>Name: </translation>
    </message>
    <message>
        <source>Nivel: %1</source>
        <translation>Level: %1</translation>
    </message>
    <message>
        <source>Tipo: </source>
        <translation>Type: </translation>
    </message>
    <message>
        <source>Fin de la batalla</source>
        <translation>Battle over</translation>
    </message>
    <message>
        <source>Volver a Jugar</source>
        <translation>Play Again</translation>
    </message>
    <message>
        <source>Menú Principal</source>
        <translation>Main Menu</translation>
    </message>
    <message>
        <source>VICTORIA</source>
        <translation>VICTORY</translation>
    </message>
    <message>
        <source>DERROTA</source>
        <translation>DEFEAT</translation>
    </message>
    <message>
        <source>¡¡Subes de nivel!!</source>
        <translation>Level up!!</translation>
    </message>
    <message>
        <source>Suerte para la próxima</source>
        <translation>Better luck next time</translation>
    </message>
    <message>
        <source>Ver el combate otra vez</source>
        <translation>Watch the battle again</translation>
    </message>
    <message>
        <source>Ver el combate otra vez (R)</source>
        <translation>Watch the battle again (R)</translation>
    </message>
    <message>
        <source>Ver otra vez (R)</source>
        <translation>Watch again (R)</translation>
    </message>
</context>
<context>
    <name>VentanaRepeticionesDinamica</name>
    <message>
        <source>1 turno</source>
        <translation>1 turn</translation>
    </message>
    <message>
        <source>%1 turnos</source>
        <translation>%1 turns</translation>
    </message>
    <message>
        <source>Nv. %1</source>
        <translation>Lv. %1</translation>
    </message>
    <message>
        <source>ya no se repite igual</source>
        <translation>no longer plays the same</translation>
    </message>
    <message>
        <source>victoria</source>
        <translation>win</translation>
    </message>
    <message>
        <source>derrota</source>
        <translation>loss</translation>
    </message>
    <message>
        <source> en </source>
        <translation> in </translation>
    </message>
    <message>
        <source>%1 nivel %2 contra %3 nivel %4, %5, %6%7</source>
        <translation>%1 level %2 against %3 level %4, %5, %6%7</translation>
    </message>
    <message>
        <source>, guardada</source>
        <translation>, kept</translation>
    </message>
    <message>
        <source>Repeticiones</source>
        <translation>Replays</translation>
    </message>
    <message>
        <source>Aún no hay combates.

Juega uno y aparecerá aquí.</source>
        <translation>No battles yet.

Play one and it will show up here.</translation>
    </message>
    <message>
        <source>Combates guardados</source>
        <translation>Recorded battles</translation>
    </message>
    <message>
        <source>vs</source>
        <translation>vs</translation>
    </message>
    <message>
        <source>No se repite igual</source>
        <translation>No longer the same</translation>
    </message>
    <message>
        <source>VICTORIA</source>
        <translation>VICTORY</translation>
    </message>
    <message>
        <source>DERROTA</source>
        <translation>DEFEAT</translation>
    </message>
    <message>
        <source>Guardada: no se borrará</source>
        <translation>Kept: it will not be deleted</translation>
    </message>
    <message>
        <source>Guardarla para siempre</source>
        <translation>Keep it forever</translation>
    </message>
    <message>
        <source>Guardar esta repetición</source>
        <translation>Keep this replay</translation>
    </message>
    <message>
        <source>Guardada</source>
        <translation>Kept</translation>
    </message>
    <message>
        <source>Se borrará tras 50 combates</source>
        <translation>Deleted after 50 more battles</translation>
    </message>
    <message>
        <source>dd/MM/yyyy HH:mm</source>
        <comment>formato de fecha y hora de QDateTime</comment>
        <translation>M/d/yyyy h:mm AP</translation>
    </message>
</context>
<context>
    <name>VentanaSalaDinamica</name>
    <message>
        <source>%1 (nivel %2)</source>
        <translation>%1 (level %2)</translation>
    </message>
    <message>
        <source>El otro jugador tiene otra versión de Criaton.</source>
        <translation>The other player has a different version of Criaton.</translation>
    </message>
    <message>
        <source>El otro jugador tiene Criaton con otras reglas.</source>
        <translation>The other player&apos;s Criaton has different rules.</translation>
    </message>
    <message>
        <source>Alguien intentó unirse con un código equivocado.</source>
        <translation>Someone tried to join with the wrong code.</translation>
    </message>
    <message>
        <source>El código no es el de esa partida.</source>
        <translation>That is not the code of that game.</translation>
    </message>
    <message>
        <source>Alguien más intentó unirse: la partida ya tiene dos jugadores.</source>
        <translation>Someone else tried to join: the game already has two players.</translation>
    </message>
    <message>
        <source>Esa partida ya tiene dos jugadores.</source>
        <translation>That game already has two players.</translation>
    </message>
    <message>
        <source>El otro equipo no entendió un mensaje y cortó la conexión.</source>
        <translation>The other computer could not understand a message and cut the connection.</translation>
    </message>
    <message>
        <source>Llegó un mensaje que no se entiende: se cortó la conexión.</source>
        <translation>A message arrived that could not be understood: the connection was cut.</translation>
    </message>
    <message>
        <source>Llegó un mensaje fuera de orden: se cortó la conexión.</source>
        <translation>A message arrived out of order: the connection was cut.</translation>
    </message>
    <message>
        <source>Llegó una elección imposible: se cortó la conexión.</source>
        <translation>An impossible choice arrived: the connection was cut.</translation>
    </message>
    <message>
        <source>30 segundos sin noticias del otro jugador: se cortó la conexión.</source>
        <translation>30 seconds without news from the other player: the connection was cut.</translation>
    </message>
    <message>
        <source>El otro jugador se fue.</source>
        <translation>The other player left.</translation>
    </message>
    <message>
        <source>Se perdió la conexión con el otro jugador.</source>
        <translation>The connection with the other player was lost.</translation>
    </message>
    <message>
        <source>No se pudo llegar al anfitrión.</source>
        <translation>Could not reach the host.</translation>
    </message>
    <message>
        <source>Crear partida</source>
        <translation>Create game</translation>
    </message>
    <message>
        <source>Unirse</source>
        <translation>Join</translation>
    </message>
    <message>
        <source>Direcciones de este equipo:</source>
        <translation>This computer&apos;s addresses:</translation>
    </message>
    <message>
        <source>Sin red local: sólo en este equipo (127.0.0.1)</source>
        <translation>No local network: this computer only (127.0.0.1)</translation>
    </message>
    <message>
        <source>Otro puerto</source>
        <translation>Another port</translation>
    </message>
    <message>
        <source>Probar este puerto</source>
        <translation>Try this port</translation>
    </message>
    <message>
        <source>Dirección del anfitrión</source>
        <translation>Host address</translation>
    </message>
    <message>
        <source>192.168.1.20, fe80::1 o salon:41234</source>
        <translation>192.168.1.20, fe80::1 or den:41234</translation>
    </message>
    <message>
        <source>Código de la partida</source>
        <translation>Game code</translation>
    </message>
    <message>
        <source>Elegir criatura</source>
        <translation>Choose creature</translation>
    </message>
    <message>
        <source>Puerto: %1</source>
        <translation>Port: %1</translation>
    </message>
    <message>
        <source>Puerto: %1 (cerrado)</source>
        <translation>Port: %1 (closed)</translation>
    </message>
    <message>
        <source>Código: %1</source>
        <translation>Code: %1</translation>
    </message>
    <message>
        <source>Unidos con %1. Elige tu criatura.</source>
        <translation>Joined with %1. Choose your creature.</translation>
    </message>
    <message>
        <source>Sigue esperando a otro jugador…</source>
        <translation>Still waiting for another player…</translation>
    </message>
    <message>
        <source>El otro jugador ya eligió su criatura. Elige la tuya.</source>
        <translation>The other player has chosen their creature. Choose yours.</translation>
    </message>
    <message>
        <source>Los dos habéis elegido: tu %1 contra %2.</source>
        <translation>You have both chosen: your %1 against %2.</translation>
    </message>
    <message>
        <source>Esperando a otro jugador… Dile la dirección, el puerto y el código.</source>
        <translation>Waiting for another player… Tell them the address, the port and the code.</translation>
    </message>
    <message>
        <source>El puerto %1 está en uso por otro programa. Escribe otro y pruébalo.</source>
        <translation>Port %1 is in use by another program. Type another one and try it.</translation>
    </message>
    <message>
        <source>No se pudo abrir el puerto %1 (%2). Escribe otro y pruébalo.</source>
        <translation>Could not open port %1 (%2). Type another one and try it.</translation>
    </message>
    <message>
        <source>Un puerto es un número de 1 a 65535.</source>
        <translation>A port is a number from 1 to 65535.</translation>
    </message>
    <message>
        <source>Escribe la dirección del anfitrión: 192.168.1.20, fe80::1 o un nombre de equipo, con :puerto si no es el %1.</source>
        <translation>Type the host&apos;s address: 192.168.1.20, fe80::1 or a computer name, with :port if it is not %1.</translation>
    </message>
    <message>
        <source>Escribe el código que enseña el anfitrión.</source>
        <translation>Type the code the host shows.</translation>
    </message>
    <message>
        <source>Conectando con %1…</source>
        <translation>Connecting to %1…</translation>
    </message>
    <message>
        <source>Has elegido %1. Esperando a que el otro jugador elija…</source>
        <translation>You chose %1. Waiting for the other player to choose…</translation>
    </message>
</context>
<context>
    <name>VentanaSeleccionarCriatonDinamica</name>
    <message>
        <source>nivel: </source>
        <translation>level: </translation>
    </message>
    <message>
        <source>Continuar</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Ataques</source>
        <translation>Moves</translation>
    </message>
    <message>
        <source>Seleccionar Criatón</source>
        <translation>Choose a Criaton</translation>
    </message>
    <message>
        <source>%1, tipo %2, nivel %3</source>
        <translation>%1, %2 type, level %3</translation>
    </message>
    <message>
        <source>Rival</source>
        <translation>Foe</translation>
    </message>
    <message>
        <source>Rival: %1</source>
        <translation>Foe: %1</translation>
    </message>
    <message>
        <source>Rival: %1 (pulsa para cambiarlo)</source>
        <translation>Foe: %1 (press to change it)</translation>
    </message>
</context>
<context>
    <name>VentanaTablaAtaquesDinamica</name>
    <message>
        <source>Tabla de ataques</source>
        <translation>Move table</translation>
    </message>
</context>
<context>
    <name>criaton::BarraTitulo</name>
    <message>
        <source>Volver</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>criaton::ControlIdioma</name>
    <message>
        <source>Idioma</source>
        <translation>Language</translation>
    </message>
</context>
<context>
    <name>criaton::ControlVolumen</name>
    <message>
        <source>Bajar el volumen</source>
        <translation>Volume down</translation>
    </message>
    <message>
        <source>Subir el volumen</source>
        <translation>Volume up</translation>
    </message>
    <message>
        <source>Volumen de la música</source>
        <translation>Music volume</translation>
    </message>
    <message>
        <source>%1 de %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Bajar el volumen de los efectos</source>
        <translation>Sound effects volume down</translation>
    </message>
    <message>
        <source>Subir el volumen de los efectos</source>
        <translation>Sound effects volume up</translation>
    </message>
    <message>
        <source>Volumen de los efectos</source>
        <translation>Sound effects volume</translation>
    </message>
    <message>
        <source>Efectos</source>
        <translation>Effects</translation>
    </message>
</context>
<context>
    <name>criaton::IndicadorVolumen</name>
    <message>
        <source>Efectos</source>
        <translation>Effects</translation>
    </message>
</context>
<context>
    <name>criaton::Juego</name>
    <message>
        <source>No se pudo preparar el archivo de niveles (%1); los niveles de esta partida no se guardarán.</source>
        <translation>Could not prepare the levels file (%1); the levels of this game will not be saved.</translation>
    </message>
</context>
<context>
    <name>criaton::Narracion</name>
    <message>
        <source>¡El combate comienza!</source>
        <translation>The battle begins!</translation>
    </message>
    <message>
        <source>%1 entra en batalla</source>
        <translation>%1 enters the battle</translation>
    </message>
    <message>
        <source>%1 usa %2!</source>
        <translation>%1 uses %2!</translation>
    </message>
    <message>
        <source> ¡Es súper efectivo!</source>
        <translation> It&apos;s super effective!</translation>
    </message>
    <message>
        <source> No es muy efectivo...</source>
        <translation> It&apos;s not very effective...</translation>
    </message>
    <message>
        <source> No afecta al enemigo.</source>
        <translation> It doesn&apos;t affect the foe.</translation>
    </message>
    <message>
        <source> Causó %1 de daño.</source>
        <translation> It dealt %1 damage.</translation>
    </message>
    <message>
        <source>El Criatón ha sido paralizado </source>
        <translation>The Criaton was paralyzed </translation>
    </message>
    <message>
        <source>%1 ha sido quemado</source>
        <translation>%1 was burned</translation>
    </message>
    <message>
        <source>%1 ha sido envenenado.</source>
        <translation>%1 was poisoned.</translation>
    </message>
    <message>
        <source>%1 se ha sido congelado.</source>
        <translation>%1 was frozen solid.</translation>
    </message>
    <message>
        <source>%1 se ha dormido.</source>
        <translation>%1 fell asleep.</translation>
    </message>
    <message>
        <source>%1 despertó.</source>
        <translation>%1 woke up.</translation>
    </message>
    <message>
        <source>%1 se descongeló.</source>
        <translation>%1 thawed out.</translation>
    </message>
    <message>
        <source>%1 se ha debilitado.</source>
        <translation>%1 fainted.</translation>
    </message>
    <message>
        <source>La velocidad de %1 aumento un 10%.</source>
        <translation>%1&apos;s speed rose by 10%.</translation>
    </message>
    <message>
        <source>La velocidad de %1 enemigo ha disminuido 10%.</source>
        <translation>The foe %1&apos;s speed fell by 10%.</translation>
    </message>
    <message>
        <source>%1 recuperó salud.</source>
        <translation>%1 recovered HP.</translation>
    </message>
    <message>
        <source>%1 se curó de la quemadura.</source>
        <translation>%1&apos;s burn was healed.</translation>
    </message>
    <message>
        <source>%1 se curó del envenenamiento.</source>
        <translation>%1 was cured of poison.</translation>
    </message>
    <message>
        <source>%1 ya no está paralizado.</source>
        <translation>%1 is no longer paralyzed.</translation>
    </message>
    <message>
        <source>%1 ha sido usado en %2.</source>
        <translation>%1 was used on %2.</translation>
    </message>
    <message>
        <source>Inicio</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Turno %1</source>
        <translation>Turn %1</translation>
    </message>
</context>
<context>
    <name>criaton::PanelInfo</name>
    <message>
        <source>%1, nivel %2, vida %3 de %4</source>
        <translation>%1, level %2, HP %3 of %4</translation>
    </message>
    <message>
        <source>  Nv.</source>
        <translation>  Lv.</translation>
    </message>
</context>
<context>
    <name>criaton::PartidaUnica</name>
    <message>
        <source>Criaton ya está abierto (guarda en %1): esta copia se cierra sin tocar nada.</source>
        <translation>Criaton is already open (saving in %1): this copy closes without touching anything.</translation>
    </message>
    <message>
        <source>Criaton ya está abierto.</source>
        <translation>Criaton is already open.</translation>
    </message>
    <message>
        <source>Sólo puede haber una partida a la vez con los mismos niveles.</source>
        <translation>Only one game at a time can use the same levels.</translation>
    </message>
</context>
<context>
    <name>criaton::TablaContraTipos</name>
    <message>
        <source>Contra cada tipo</source>
        <translation>Against each type</translation>
    </message>
    <message>
        <source>Contra %1: %2</source>
        <translation>Against %1: %2</translation>
    </message>
</context>
<context>
    <name>criaton::TablaMovimientos</name>
    <message>
        <source>Ataque</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>Potencia</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>Clase</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>Efecto</source>
        <translation>Effect</translation>
    </message>
</context>
<context>
    <name>criaton::sim</name>
    <message>
        <source>%1 (%2, nivel %3) contra %4 (%5, nivel %6)</source>
        <translation>%1 (%2, level %3) vs %4 (%5, level %6)</translation>
    </message>
    <message>
        <source>Mochila:</source>
        <translation>Bag:</translation>
    </message>
    <message>
        <source>¡Victoria! %1 turnos, %2 s.</source>
        <translation>Victory! %1 turns, %2 s.</translation>
    </message>
    <message>
        <source>Derrota. %1 turnos, %2 s.</source>
        <translation>Defeat. %1 turns, %2 s.</translation>
    </message>
</context>
</TS>
