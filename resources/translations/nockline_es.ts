<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Veldmark Nockline FMX</source>
        <translation>Veldmark Nockline FMX</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versión %1</translation>
    </message>
    <message>
        <source> Veldmark </source>
        <translation> Veldmark </translation>
    </message>
    <message>
        <source>PocketNock for iPhone</source>
        <translation>PocketNock para iPhone</translation>
    </message>
    <message>
        <source> Keys (Setup: Keyboard and presenter control) </source>
        <translation> Teclas (Configuración: teclado y presentador) </translation>
    </message>
    <message>
        <source>Space, Enter, Page Down, Right: the Start button
B or . : Stop        E: Emergency Stop        R: Resume
1 to 6: single arrows        M: music on/off
F11: full screen on/off        Escape: leave full screen</source>
        <translation>Espacio, Intro, Av Pág, Derecha: el botón Iniciar
B o . : Alto        E: Emergencia        R: Reanudar
1 a 6: flechas sueltas        M: música sí/no
F11: pantalla completa sí/no        Escape: salir</translation>
    </message>
</context>
<context>
    <name>AdvertWindow</name>
    <message>
        <source>Loading bitmap failed (%1).</source>
        <translation>No se pudo cargar la imagen (%1).</translation>
    </message>
</context>
<context>
    <name>AlternatingDialog</name>
    <message>
        <source>Alternating shooting (finals)</source>
        <translation>Tiro alterno (finales)</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Alternating</source>
        <translation>Alterno</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modo</translation>
    </message>
    <message>
        <source>Left archer or team</source>
        <translation>Arquero o equipo de la izquierda</translation>
    </message>
    <message>
        <source>Right archer or team</source>
        <translation>Arquero o equipo de la derecha</translation>
    </message>
    <message>
        <source>Individual: time per arrow</source>
        <translation>Individual: tiempo por flecha</translation>
    </message>
    <message>
        <source>Team: time per end</source>
        <translation>Equipos: tiempo por tanda</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Time per arrow</source>
        <translation>Tiempo por flecha</translation>
    </message>
    <message>
        <source>Time per end</source>
        <translation>Tiempo por tanda</translation>
    </message>
    <message>
        <source>Arrows per side and end</source>
        <translation>Flechas por lado y tanda</translation>
    </message>
    <message>
        <source>Arrows per turn</source>
        <translation>Flechas por turno</translation>
    </message>
    <message>
        <source>Walk-up time</source>
        <translation>Tiempo de preparación</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Izquierda</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Derecha</translation>
    </message>
    <message>
        <source>Starting side</source>
        <translation>Lado que empieza</translation>
    </message>
</context>
<context>
    <name>ClockControl</name>
    <message>
        <source>There is no command of the last 30 seconds to undo.</source>
        <translation>No hay ninguna orden de los últimos 30 segundos que deshacer.</translation>
    </message>
</context>
<context>
    <name>ClockProgram</name>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 no existe</translation>
    </message>
    <message>
        <source>%1 is not a playable WAV file</source>
        <translation>%1 no es un archivo WAV reproducible</translation>
    </message>
    <message>
        <source>Unable to read %1</source>
        <translation>No se puede leer %1</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Descartar</translation>
    </message>
    <message>
        <source>%1 shooting, %2 s left</source>
        <translation>%1 tira, quedan %2 s</translation>
    </message>
    <message>
        <source>%1 %2 s</source>
        <translation>%1 %2 s</translation>
    </message>
    <message>
        <source>wave %1</source>
        <translation>tanda %1</translation>
    </message>
    <message>
        <source>between rounds</source>
        <translation>entre dos series</translation>
    </message>
    <message>
        <source>preparation, %1 s left</source>
        <translation>preparación, quedan %1 s</translation>
    </message>
    <message>
        <source>single arrows, %1 s left</source>
        <translation>flechas sueltas, quedan %1 s</translation>
    </message>
    <message>
        <source>shooting, %1 s left</source>
        <translation>tiro, quedan %1 s</translation>
    </message>
    <message>
        <source>The clock did not end properly (last running at %1) and has taken up its round again: %2.</source>
        <translation>El reloj no se cerró correctamente (funcionaba a las %1) y ha retomado su serie: %2.</translation>
    </message>
    <message>
        <source>It stands frozen: Resume continues it.</source>
        <translation>Está detenido: Reanudar lo continúa.</translation>
    </message>
</context>
<context>
    <name>ClockSettings</name>
    <message>
        <source>%1 is too large to be a settings file: it holds more than 1 MiB. Nothing was loaded.</source>
        <translation>%1 es demasiado grande para ser un archivo de configuración: contiene más de 1 MiB. No se ha cargado nada.</translation>
    </message>
    <message>
        <source>Some values in %1 could not be read; each of these was left at its default: %2</source>
        <translation>Algunos valores de %1 no se pudieron leer; cada uno se dejó en su valor predeterminado: %2</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Shooting clock for target archery.</source>
        <translation>Reloj de tiro para tiro con arco a diana.</translation>
    </message>
    <message>
        <source>file</source>
        <translation>archivo</translation>
    </message>
    <message>
        <source>A settings file (*.nclk) to open and apply at start-up.</source>
        <translation>Un archivo de configuración (*.nclk) que se abre y aplica al iniciar.</translation>
    </message>
    <message>
        <source>[file]</source>
        <translation>[archivo]</translation>
    </message>
    <message>
        <source>Only one settings file can be opened; %1 were given.</source>
        <translation>Solo se puede abrir un archivo de configuración; se han indicado %1.</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <translation>Pruebe &apos;%1 --help&apos; para más información.</translation>
    </message>
    <message>
        <source>Nockline is running already, but did not answer. Close it before starting it again.</source>
        <translation>Nockline ya está en marcha, pero no responde. Ciérrelo antes de volver a iniciarlo.</translation>
    </message>
</context>
<context>
    <name>EndCounter</name>
    <message>
        <source>Practice %1</source>
        <translation>Prueba %1</translation>
    </message>
    <message>
        <source>End %1 / %2</source>
        <translation>Tanda %1 / %2</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>No se puede escribir en %1</translation>
    </message>
    <message>
        <source>Unable to write to %1: the file is too large to be a settings file (more than 1 MiB).</source>
        <translation>No se puede escribir en %1: el archivo es demasiado grande para ser un archivo de configuración (más de 1 MiB).</translation>
    </message>
    <message>
        <source>Unable to write to %1: the settings would make the file larger than 1 MiB, too large to be a settings file.</source>
        <translation>No se puede escribir en %1: con esta configuración el archivo superaría 1 MiB, demasiado grande para ser un archivo de configuración.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Get Arrows</source>
        <translation>Recoger</translation>
    </message>
    <message>
        <source>Next Turn</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Seguir</translation>
    </message>
    <message>
        <source>Change Wave</source>
        <translation>Cambio turno</translation>
    </message>
    <message>
        <source>Start_stop</source>
        <translation>Iniciar/parar</translation>
    </message>
    <message>
        <source>1 arrow</source>
        <translation>1 flecha</translation>
    </message>
    <message>
        <source>2 arrows</source>
        <translation>2 flechas</translation>
    </message>
    <message>
        <source>3 arrows</source>
        <translation>3 flechas</translation>
    </message>
    <message>
        <source>4 arrows</source>
        <translation>4 flechas</translation>
    </message>
    <message>
        <source>5 arrows</source>
        <translation>5 flechas</translation>
    </message>
    <message>
        <source>6 arrows</source>
        <translation>6 flechas</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Pantalla completa</translation>
    </message>
    <message>
        <source>Reset Round</source>
        <translation>Reiniciar tanda</translation>
    </message>
    <message>
        <source>Reset Wave</source>
        <translation>Reiniciar turno</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Alto</translation>
    </message>
    <message>
        <source>Reorder Wave Right</source>
        <translation>Rotar turnos a la derecha</translation>
    </message>
    <message>
        <source>Reorder Wave Left</source>
        <translation>Rotar turnos a la izquierda</translation>
    </message>
    <message>
        <source>Start/stop music</source>
        <translation>Iniciar/parar música</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Stop Single Arrows</source>
        <translation>Parar flechas sueltas</translation>
    </message>
    <message>
        <source>Single Arrows</source>
        <translation>Flechas sueltas</translation>
    </message>
    <message>
        <source>Emergency Stop</source>
        <translation>Emergencia</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reanudar</translation>
    </message>
    <message>
        <source>Event log</source>
        <translation>Registro de eventos</translation>
    </message>
    <message>
        <source>Next end</source>
        <translation>Tanda siguiente</translation>
    </message>
    <message>
        <source>Previous end</source>
        <translation>Tanda anterior</translation>
    </message>
    <message>
        <source>Reset end count</source>
        <translation>Reiniciar el contador de tandas</translation>
    </message>
    <message>
        <source>Ends</source>
        <translation>Tandas</translation>
    </message>
    <message>
        <source>The event log&apos;s folder could not be opened: %1</source>
        <translation>No se pudo abrir la carpeta del registro de eventos: %1</translation>
    </message>
    <message>
        <source>A period is running. Close the clock anyway?</source>
        <translation>Hay un período en curso. ¿Cerrar el reloj de todos modos?</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Archivos recientes</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
</context>
<context>
    <name>NocklineApplication</name>
    <message>
        <source>An unknown error occurred.</source>
        <translation>Se ha producido un error desconocido.</translation>
    </message>
</context>
<context>
    <name>NoticeBar</name>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The sound output %1 is open again.</source>
        <translation>La salida de sonido %1 vuelve a estar abierta.</translation>
    </message>
    <message>
        <source>The sound output was lost; the signals sound again as soon as it is back.</source>
        <translation>Se ha perdido la salida de sonido; las señales volverán a sonar en cuanto vuelva.</translation>
    </message>
    <message>
        <source>No sound output can be opened; the signals sound as soon as one can.</source>
        <translation>No se puede abrir ninguna salida de sonido; las señales sonarán en cuanto se pueda.</translation>
    </message>
</context>
<context>
    <name>QtMediaPlayer</name>
    <message>
        <source>File not found</source>
        <translation>Archivo no encontrado</translation>
    </message>
    <message>
        <source>Cannot play %1: %2</source>
        <translation>No se puede reproducir %1: %2</translation>
    </message>
</context>
<context>
    <name>RemoteCommands</name>
    <message>
        <source>The command failed</source>
        <translation>La orden ha fallado</translation>
    </message>
</context>
<context>
    <name>RemoteDescriptionDialog</name>
    <message>
        <source>Connect a phone</source>
        <translation>Conectar un teléfono</translation>
    </message>
    <message>
        <source>The remote control is switched off.</source>
        <translation>El control remoto está desactivado.</translation>
    </message>
    <message>
        <source>Or open %1 and enter the password:</source>
        <translation>O abra %1 e introduzca la clave:</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>Mostrar clave</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Last seen</source>
        <translation>Visto</translation>
    </message>
    <message>
        <source>Disconnect all phones</source>
        <translation>Desconectar todos</translation>
    </message>
    <message>
        <source>Paired phones: none</source>
        <translation>Teléfonos emparejados: ninguno</translation>
    </message>
    <message>
        <source>Paired phones: %1</source>
        <translation>Teléfonos emparejados: %1</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>conectado</translation>
    </message>
    <message>
        <source>Scan with the phone&apos;s camera: the code pairs one phone, within 5 minutes.</source>
        <translation>Escanee con la cámara del teléfono: el código empareja un teléfono, en 5 minutos.</translation>
    </message>
    <message>
        <source>This code has been used or has expired. Open this window again for a new one.</source>
        <translation>Este código ya se ha usado o ha caducado. Vuelva a abrir esta ventana para obtener uno nuevo.</translation>
    </message>
    <message>
        <source>Remote Control for Nockline FMX</source>
        <translation>Control remoto de Nockline FMX</translation>
    </message>
    <message>
        <source>Nockline FMX can be run from phones on the same network. Set &quot;Enable Remote Control&quot; in Setup. Each start of the program makes a new random password; for a tournament you can set your own in Setup or in a settings file. Changing the password or switching the remote control off disconnects every phone.</source>
        <translation>Nockline FMX se puede manejar desde teléfonos de la misma red. Active «Control remoto» en Configuración. Cada inicio del programa crea una clave aleatoria nueva; para un torneo puede fijar la suya en Configuración o en un archivo de configuración. Cambiar la clave o desactivar el control remoto desconecta todos los teléfonos.</translation>
    </message>
    <message>
        <source>The remote control is a web page served by this clock: there is no app to download. Scan the code on the right with the phone&apos;s camera, or open the address in the phone&apos;s browser, enter the password and press &quot;Connect&quot;. Phone and clock must be on the same network; no Internet connection is needed.</source>
        <translation>El control remoto es una página web que sirve este reloj: no hay que descargar ninguna aplicación. Escanee el código de la derecha con la cámara del teléfono, o abra la dirección en el navegador del teléfono, introduzca la clave y pulse «Conectar». El teléfono y el reloj deben estar en la misma red; no hace falta conexión a Internet.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Follower displays</source>
        <translation>Pantallas secundarias</translation>
    </message>
    <message>
        <source>Any screen with a browser can show this clock: a TV, a tablet, a small computer in kiosk mode. Scan the code with it, or open %1 in its browser. A display only reads: it needs no password and cannot control the clock.</source>
        <translation>Cualquier pantalla con navegador puede mostrar este reloj: un televisor, una tableta, un ordenador pequeño en modo quiosco. Escanee el código con ella o abra %1 en su navegador. Una pantalla solo lee: no necesita contraseña y no puede controlar el reloj.</translation>
    </message>
    <message>
        <source>en</source>
        <comment>language code of the phone pictures</comment>
        <extracomment>The code of this language (de, en, es, fr, it, nl): the window shows the phone page&apos;s pictures taken in it.</extracomment>
        <translation>es</translation>
    </message>
</context>
<context>
    <name>RemoteHttpFront</name>
    <message>
        <source>No free port from %1 to %2: %3</source>
        <translation>Ningún puerto libre de %1 a %2: %3</translation>
    </message>
    <message>
        <source>No extension was agreed</source>
        <translation>No se acordó ninguna extensión</translation>
    </message>
    <message>
        <source>Frames from a remote must be masked</source>
        <translation>Las tramas de un mando deben ir enmascaradas</translation>
    </message>
    <message>
        <source>Not a valid WebSocket frame</source>
        <translation>No es una trama WebSocket válida</translation>
    </message>
    <message>
        <source>message too large</source>
        <translation>mensaje demasiado grande</translation>
    </message>
    <message>
        <source>Only text messages are understood</source>
        <translation>Solo se entienden mensajes de texto</translation>
    </message>
    <message>
        <source>Text messages must be UTF-8</source>
        <translation>Los mensajes de texto deben ser UTF-8</translation>
    </message>
</context>
<context>
    <name>RemotePairingStore</name>
    <message>
        <source>other users can read or change it</source>
        <translation>otros usuarios pueden leerlo o cambiarlo</translation>
    </message>
    <message>
        <source>it cannot be read (%1)</source>
        <translation>no se puede leer (%1)</translation>
    </message>
    <message>
        <source>The phones&apos; pairings were not restored from %1: %2. Phones paired before must pair again, with the password shown in Setup.</source>
        <translation>Los emparejamientos de los teléfonos no se restauraron desde %1: %2. Los teléfonos emparejados antes deben emparejarse de nuevo, con la contraseña que muestra Configuración.</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>el archivo está vacío</translation>
    </message>
    <message>
        <source>it is not a Nockline pairings file</source>
        <translation>no es un archivo de emparejamientos de Nockline</translation>
    </message>
    <message>
        <source>the file is damaged or cut short</source>
        <translation>el archivo está dañado o incompleto</translation>
    </message>
    <message>
        <source>it was written by a newer version of Nockline</source>
        <translation>lo escribió una versión más reciente de Nockline</translation>
    </message>
    <message>
        <source>its folder %1 cannot be made the user&apos;s own</source>
        <translation>su carpeta %1 no puede reservarse al usuario</translation>
    </message>
</context>
<context>
    <name>RemoteServer</name>
    <message>
        <source>The remote control cannot listen on the network: %1</source>
        <translation>El control remoto no puede escuchar en la red: %1</translation>
    </message>
    <message>
        <source>Remote control switched off</source>
        <translation>Control remoto desactivado</translation>
    </message>
    <message>
        <source>The clock has ended the pairing</source>
        <translation>El reloj ha terminado el emparejamiento</translation>
    </message>
    <message>
        <source>The phones&apos; pairings cannot be kept in %1: %2. After a restart, phones must pair again.</source>
        <translation>Los emparejamientos de los teléfonos no se pueden guardar en %1: %2. Tras un reinicio, los teléfonos deberán emparejarse de nuevo.</translation>
    </message>
    <message>
        <source>The clock is closing</source>
        <translation>El reloj se está cerrando</translation>
    </message>
</context>
<context>
    <name>RemoteService</name>
    <message>
        <source>Not paired in time</source>
        <translation>No emparejado a tiempo</translation>
    </message>
    <message>
        <source>Too many messages</source>
        <translation>Demasiados mensajes</translation>
    </message>
    <message>
        <source>Unpaired</source>
        <translation>Desemparejado</translation>
    </message>
    <message>
        <source>The clock has ended the pairing</source>
        <translation>El reloj ha terminado el emparejamiento</translation>
    </message>
    <message>
        <source>The pairing has ended</source>
        <translation>El emparejamiento ha terminado</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>Cerrado</translation>
    </message>
    <message>
        <source>A display only reads</source>
        <translation>Una pantalla solo lee</translation>
    </message>
    <message>
        <source>Follower displays switched off</source>
        <translation>Pantallas secundarias desactivadas</translation>
    </message>
</context>
<context>
    <name>RoundJournal</name>
    <message>
        <source>The round cannot be kept for a restart (%1): should the clock end unexpectedly, it starts afresh.</source>
        <translation>La serie no se puede guardar para un reinicio (%1): si el reloj se cierra de forma inesperada, empieza de nuevo.</translation>
    </message>
    <message>
        <source>The round of the last run could not be restored from %1: %2.</source>
        <translation>La serie de la última ejecución no se pudo restaurar desde %1: %2.</translation>
    </message>
</context>
<context>
    <name>RoundPreset</name>
    <message>
        <source>Individual, 3 arrows (2 min)</source>
        <translation>Individual, 3 flechas (2 min)</translation>
    </message>
    <message>
        <source>Individual, 6 arrows (4 min)</source>
        <translation>Individual, 6 flechas (4 min)</translation>
    </message>
    <message>
        <source>Team, 6 arrows (2 min)</source>
        <translation>Equipos, 6 flechas (2 min)</translation>
    </message>
    <message>
        <source>Mixed team, 4 arrows (80 s)</source>
        <translation>Equipo mixto, 4 flechas (80 s)</translation>
    </message>
    <message>
        <source>Individual shoot-off, 1 arrow (40 s)</source>
        <translation>Desempate individual, 1 flecha (40 s)</translation>
    </message>
    <message>
        <source>Team shoot-off, 3 arrows (1 min)</source>
        <translation>Desempate por equipos, 3 flechas (1 min)</translation>
    </message>
    <message>
        <source>Mixed team shoot-off, 2 arrows (40 s)</source>
        <translation>Desempate equipo mixto, 2 flechas (40 s)</translation>
    </message>
</context>
<context>
    <name>SetupDialog</name>
    <message>
        <source>System default</source>
        <translation>Predeterminada</translation>
    </message>
    <message>
        <source>%1 (not connected)</source>
        <translation>%1 (no conectada)</translation>
    </message>
    <message>
        <source>Setup Veldmark NocklineFMX</source>
        <translation>Configuración de Veldmark NocklineFMX</translation>
    </message>
    <message>
        <source>Tournament name</source>
        <translation>Torneo</translation>
    </message>
    <message>
        <source> Waves </source>
        <translation> Turnos </translation>
    </message>
    <message>
        <source>Show Waveletters</source>
        <translation>Mostrar letras de turno</translation>
    </message>
    <message>
        <source>Number Waves</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Wave texts</source>
        <translation>Turnos</translation>
    </message>
    <message>
        <source>Reorder Wave text after end</source>
        <translation>Rotar turnos tras la tanda</translation>
    </message>
    <message>
        <source> Timing </source>
        <translation> Tiempos </translation>
    </message>
    <message>
        <source>Total Shooting time</source>
        <translation>Tiempo de tiro</translation>
    </message>
    <message>
        <source>Max 240</source>
        <translation>Máx 240</translation>
    </message>
    <message>
        <source>Yellow Shooting time</source>
        <translation>Tiempo amarillo</translation>
    </message>
    <message>
        <source>Red Prepare time</source>
        <translation>Tiempo rojo</translation>
    </message>
    <message>
        <source>One Arrow time</source>
        <translation>Tiempo por flecha</translation>
    </message>
    <message>
        <source>Round type</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personal.</translation>
    </message>
    <message>
        <source> Remote Control </source>
        <translation> Control remoto </translation>
    </message>
    <message>
        <source>Enable Remote Control</source>
        <translation>Activar control remoto</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>Mostrar clave</translation>
    </message>
    <message>
        <source>Remote Control for Nockline FMX</source>
        <translation>Control remoto de Nockline FMX</translation>
    </message>
    <message>
        <source> Adverts </source>
        <translation> Publicidad </translation>
    </message>
    <message>
        <source>Enable Advertisments</source>
        <translation>Mostrar publicidad</translation>
    </message>
    <message>
        <source>Path to advert library</source>
        <translation>Carpeta de publicidad</translation>
    </message>
    <message>
        <source> Music </source>
        <translation> Música </translation>
    </message>
    <message>
        <source>Enable Music</source>
        <translation>Activar música</translation>
    </message>
    <message>
        <source>Path to music library</source>
        <translation>Carpeta de música</translation>
    </message>
    <message>
        <source>Signals on</source>
        <translation>Señales por</translation>
    </message>
    <message>
        <source>Sound output of the signals</source>
        <translation>Salida de sonido de las señales</translation>
    </message>
    <message>
        <source>Test signal</source>
        <translation>Probar</translation>
    </message>
    <message>
        <source>Load Settings</source>
        <translation>Cargar</translation>
    </message>
    <message>
        <source>Save Settings</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save Settings as</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Load NocklineFMX configuration</source>
        <translation>Cargar configuración de NocklineFMX</translation>
    </message>
    <message>
        <source>Nockline FMX files (.nclk)</source>
        <translation>Archivos de Nockline FMX (.nclk)</translation>
    </message>
    <message>
        <source>Alternating...</source>
        <translation>Tiro alterno...</translation>
    </message>
    <message>
        <source> Ends </source>
        <translation> Tandas </translation>
    </message>
    <message>
        <source>Count ends</source>
        <translation>Contar tandas</translation>
    </message>
    <message>
        <source>Practice ends</source>
        <translation>De prueba</translation>
    </message>
    <message>
        <source>Scoring ends</source>
        <translation>Puntuables</translation>
    </message>
    <message>
        <source>Keyboard and presenter control</source>
        <translation>Teclado y presentador</translation>
    </message>
    <message>
        <source>Space, Enter, Page Down, Right: Start. B, &apos;.&apos;: Stop. E: Emergency Stop. R: Resume. 1-6: single arrows. M: music. F11, Escape: full screen.</source>
        <translation>Espacio, Intro, Av Pág, Derecha: Iniciar. B, &apos;.&apos;: Alto. E: Emergencia. R: Reanudar. 1-6: flechas sueltas. M: música. F11, Escape: pantalla completa.</translation>
    </message>
    <message>
        <source>Displays</source>
        <translation>Pantallas</translation>
    </message>
    <message>
        <source>Follower displays: any browser on the network can show the clock at /display</source>
        <translation>Pantallas secundarias: cualquier navegador de la red puede mostrar el reloj en /display</translation>
    </message>
</context>
<context>
    <name>StrictInt</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; no es un número entero válido</translation>
    </message>
</context>
</TS>
