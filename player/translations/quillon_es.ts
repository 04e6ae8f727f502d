<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AlarmEditor</name>
    <message>
        <source>Alarm</source>
        <translation>Alarma</translation>
    </message>
    <message>
        <source>&amp;Time:</source>
        <translation>&amp;Hora:</translation>
    </message>
    <message>
        <source>Days:</source>
        <translation>Días:</translation>
    </message>
    <message>
        <source>&amp;Station:</source>
        <translation>&amp;Emisora:</translation>
    </message>
    <message>
        <source>&amp;Volume:</source>
        <translation>&amp;Volumen:</translation>
    </message>
</context>
<context>
    <name>AlarmsDialog</name>
    <message>
        <source>Alarms</source>
        <translation>Alarmas</translation>
    </message>
    <message>
        <source>Alarms go off while Quillon runs, also hidden in the tray.</source>
        <translation>Las alarmas suenan mientras Quillon está en marcha, también oculto en la bandeja.</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>&amp;Añadir...</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Editar...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Quitar</translation>
    </message>
    <message>
        <source>%1  %2  %3  %4 %</source>
        <translation>%1  %2  %3  %4 %</translation>
    </message>
    <message>
        <source>Next alarm: %1</source>
        <translation>Próxima alarma: %1</translation>
    </message>
    <message>
        <source>No alarm is on.</source>
        <translation>No hay ninguna alarma activada.</translation>
    </message>
</context>
<context>
    <name>AutostartEntry</name>
    <message>
        <source>%1 was not written by Quillon, so it is left as it is. Edit or remove that file to choose whether the desktop starts Quillon.</source>
        <translation>%1 no lo escribió Quillon, así que se deja como está. Edite o elimine ese archivo para elegir si el escritorio inicia Quillon.</translation>
    </message>
    <message>
        <source>Quillon cannot start with the desktop: its path %1 cannot be named in an autostart entry.</source>
        <translation>Quillon no puede iniciarse con el escritorio: su ruta %1 no cabe en una entrada de inicio automático.</translation>
    </message>
    <message>
        <source>Quillon cannot start with the desktop: %1 cannot be written (%2).</source>
        <translation>Quillon no puede iniciarse con el escritorio: no se puede escribir %1 (%2).</translation>
    </message>
    <message>
        <source>Quillon still starts with the desktop: %1 cannot be removed (%2).</source>
        <translation>Quillon sigue iniciándose con el escritorio: no se puede eliminar %1 (%2).</translation>
    </message>
</context>
<context>
    <name>AutostartSwitch</name>
    <message>
        <source>Starts Quillon in the notification area when you log in</source>
        <translation>Inicia Quillon en el área de notificación al iniciar sesión</translation>
    </message>
    <message>
        <source>Start &amp;with the desktop</source>
        <translation>Iniciar con el &amp;escritorio</translation>
    </message>
</context>
<context>
    <name>CommandLineInfo</name>
    <message>
        <source>Usage: quillon [--in-tray] [--find-stations] [ADDRESS | PLAYLIST]
Listens to internet radio stations.

  ADDRESS          an http or https stream address to play
  PLAYLIST         an M3U, PLS, XSPF or ASX file: its first station is played
  --in-tray        starts hidden in the notification area
  --find-stations  opens Find stations
  -h, --help       shows this help and ends
  --version        shows the version and ends

Without an argument the window opens with the station list. When the player
runs already, a second start hands its station, or Find stations, over to it.
</source>
        <translation>Uso: quillon [--in-tray] [--find-stations] [DIRECCIÓN | LISTA]
Escucha emisoras de radio por Internet.

  DIRECCIÓN        una dirección de flujo http o https que reproducir
  LISTA            un archivo M3U, PLS, XSPF o ASX: se reproduce su primera emisora
  --in-tray        se inicia oculto en el área de notificación
  --find-stations  abre la búsqueda de emisoras
  -h, --help       muestra esta ayuda y termina
  --version        muestra la versión y termina

Sin argumentos, la ventana se abre con la lista de emisoras. Si el reproductor ya está
en marcha, un segundo inicio le pasa su emisora o la búsqueda de emisoras.
</translation>
    </message>
</context>
<context>
    <name>DesktopServices</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>DirectoryResultsModel</name>
    <message>
        <source>%1 kbit/s</source>
        <translation>%1&#xa0;kbit/s</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>País</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Etiquetas</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Votes</source>
        <translation>Votos</translation>
    </message>
</context>
<context>
    <name>FailureNotices</name>
    <message>
        <source>%1 - %2</source>
        <translation>%1 - %2</translation>
    </message>
    <message>
        <source>%1
%2</source>
        <translation>%1
%2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>FailureReason</name>
    <message>
        <source>the server refused the connection or could not be found</source>
        <translation>el servidor rechazó la conexión o no se encontró</translation>
    </message>
    <message>
        <source>the server&apos;s answer is no stream the player can open</source>
        <translation>la respuesta del servidor no es un flujo que el reproductor pueda abrir</translation>
    </message>
    <message>
        <source>the server answered &quot;%1&quot;</source>
        <translation>el servidor respondió «%1»</translation>
    </message>
    <message>
        <source>the station ended the stream</source>
        <translation>la emisora terminó el flujo</translation>
    </message>
    <message>
        <source>the server did not answer in time</source>
        <translation>el servidor no respondió a tiempo</translation>
    </message>
    <message>
        <source>the secure connection failed: the server&apos;s certificate was refused</source>
        <translation>la conexión segura falló: se rechazó el certificado del servidor</translation>
    </message>
    <message>
        <source>the station sends nothing the player can play</source>
        <translation>la emisora no envía nada que el reproductor pueda reproducir</translation>
    </message>
    <message>
        <source>the sound output changed while connecting</source>
        <translation>la salida de sonido cambió durante la conexión</translation>
    </message>
    <message>
        <source>there is no network</source>
        <translation>no hay red</translation>
    </message>
    <message>
        <source>there is not enough memory</source>
        <translation>no hay memoria suficiente</translation>
    </message>
    <message>
        <source>the server&apos;s answer does not follow the protocol</source>
        <translation>la respuesta del servidor no sigue el protocolo</translation>
    </message>
    <message>
        <source>the server refused access</source>
        <translation>el servidor denegó el acceso</translation>
    </message>
</context>
<context>
    <name>FindStationsWindow</name>
    <message>
        <source>Only stations with this value are found</source>
        <translation>Solo se encuentran emisoras con este valor</translation>
    </message>
    <message>
        <source>Find stations</source>
        <translation>Buscar emisoras</translation>
    </message>
    <message>
        <source>Part of the station&apos;s name</source>
        <translation>Parte del nombre de la emisora</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Enter searches the directory</source>
        <translation>Intro busca en el directorio</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Searches the station directory</source>
        <translation>Busca en el directorio de emisoras</translation>
    </message>
    <message>
        <source>Any tag</source>
        <translation>Cualquier etiqueta</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Etiqueta</translation>
    </message>
    <message>
        <source>Any country</source>
        <translation>Cualquier país</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>País</translation>
    </message>
    <message>
        <source>Any language</source>
        <translation>Cualquier idioma</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Popularity</source>
        <translation>Popularidad</translation>
    </message>
    <message>
        <source>Votes</source>
        <translation>Votos</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Tasa de bits</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Orden</translation>
    </message>
    <message>
        <source>The order of the stations found</source>
        <translation>El orden de las emisoras encontradas</translation>
    </message>
    <message>
        <source>Show stations that failed their last &amp;check</source>
        <translation>Mostrar emisoras que fallaron su última &amp;comprobación</translation>
    </message>
    <message>
        <source>Show stations that failed their last check</source>
        <translation>Mostrar emisoras que fallaron su última comprobación</translation>
    </message>
    <message>
        <source>The directory could not play these when it last tried</source>
        <translation>El directorio no pudo reproducirlas la última vez que lo intentó</translation>
    </message>
    <message>
        <source>Stations found</source>
        <translation>Emisoras encontradas</translation>
    </message>
    <message>
        <source>Enter or a double click listens to the station</source>
        <translation>Intro o un doble clic escucha la emisora</translation>
    </message>
    <message>
        <source>Type a name, or choose a tag, a country or a language, and press Enter.</source>
        <translation>Escriba un nombre, o elija una etiqueta, un país o un idioma, y pulse Intro.</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>What the search found, or why it found nothing</source>
        <translation>Lo que encontró la búsqueda, o por qué no encontró nada</translation>
    </message>
    <message>
        <source>&amp;Listen</source>
        <translation>&amp;Escuchar</translation>
    </message>
    <message>
        <source>Listen</source>
        <translation>Escuchar</translation>
    </message>
    <message>
        <source>Plays the station now, without adding it</source>
        <translation>Reproduce la emisora ahora, sin añadirla</translation>
    </message>
    <message>
        <source>&amp;Add to my stations</source>
        <translation>&amp;Añadir a mis emisoras</translation>
    </message>
    <message>
        <source>Add to my stations</source>
        <translation>Añadir a mis emisoras</translation>
    </message>
    <message>
        <source>Adds the station to the station list, in the group of its first tag</source>
        <translation>Añade la emisora a la lista de emisoras, en el grupo de su primera etiqueta</translation>
    </message>
    <message>
        <source>Open &amp;homepage</source>
        <translation>Abrir &amp;página web</translation>
    </message>
    <message>
        <source>Open homepage</source>
        <translation>Abrir página web</translation>
    </message>
    <message>
        <source>Opens the station&apos;s web page in the browser</source>
        <translation>Abre la página web de la emisora en el navegador</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nombre:</translation>
    </message>
    <message>
        <source>&amp;Order by:</source>
        <translation>&amp;Ordenar por:</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Buscando...</translation>
    </message>
    <message>
        <source>Finding more stations...</source>
        <translation>Buscando más emisoras...</translation>
    </message>
    <message>
        <source> The %1 stations below are from before.</source>
        <translation> Las %1 emisoras de abajo son de antes.</translation>
    </message>
    <message>
        <source>No station matches the search.</source>
        <translation>Ninguna emisora coincide con la búsqueda.</translation>
    </message>
    <message>
        <source>%1 stations shown; more come as you scroll down.</source>
        <translation>%1 emisoras mostradas; llegan más al desplazarse hacia abajo.</translation>
    </message>
    <message>
        <source>1 station found.</source>
        <translation>1 emisora encontrada.</translation>
    </message>
    <message>
        <source>%1 stations found.</source>
        <translation>%1 emisoras encontradas.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is in your stations already.</source>
        <translation>«%1» ya está en sus emisoras.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is added to your stations.</source>
        <translation>«%1» se ha añadido a sus emisoras.</translation>
    </message>
</context>
<context>
    <name>KeysWindow</name>
    <message>
        <source>Keys</source>
        <translation>Teclas</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Tecla</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Comando</translation>
    </message>
    <message>
        <source>Every key of the window and what it does</source>
        <translation>Cada tecla de la ventana y lo que hace</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Quillon: the running player did not answer (%1); this one starts on its own</source>
        <translation>Quillon: el reproductor en marcha no respondió (%1); este se inicia por su cuenta</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Enter or a click plays a station; a click on the station playing stops it</source>
        <translation>Intro o un clic reproduce una emisora; un clic en la emisora que suena la detiene</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Find stations...</source>
        <translation>Buscar...</translation>
    </message>
    <message>
        <source>Find stations</source>
        <translation>Buscar emisoras</translation>
    </message>
    <message>
        <source>Searches the community station directory</source>
        <translation>Busca en el directorio comunitario de emisoras</translation>
    </message>
    <message>
        <source>Find stations in the community directory (%1)</source>
        <translation>Buscar emisoras en el directorio comunitario (%1)</translation>
    </message>
    <message>
        <source>Even &amp;loudness</source>
        <translation>&amp;Igualar volumen</translation>
    </message>
    <message>
        <source>Brings every station to the same loudness, and loud adverts down</source>
        <translation>Lleva todas las emisoras al mismo volumen percibido y baja los anuncios ruidosos</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volumen</translation>
    </message>
    <message>
        <source>The volume, from 0 to 100 percent</source>
        <translation>El volumen, de 0 a 100 por ciento</translation>
    </message>
    <message>
        <source>Output device</source>
        <translation>Dispositivo de salida</translation>
    </message>
    <message>
        <source>The sound device the station plays on</source>
        <translation>El dispositivo de sonido en el que suena la emisora</translation>
    </message>
    <message>
        <source>Find in the list</source>
        <translation>Buscar en la lista</translation>
    </message>
    <message>
        <source>The stations shown hold this text in their name; Esc clears it</source>
        <translation>Las emisoras mostradas contienen este texto en su nombre; Esc lo borra</translation>
    </message>
    <message>
        <source>Stations</source>
        <translation>Emisoras</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>The group of the station playing</source>
        <translation>El grupo de la emisora que suena</translation>
    </message>
    <message>
        <source>Download Radiolist</source>
        <translation>Descargar listas</translation>
    </message>
    <message>
        <source>Currently playing</source>
        <translation>Reproduciendo ahora</translation>
    </message>
    <message>
        <source>What the station plays now</source>
        <translation>Lo que la emisora reproduce ahora</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>The title the station announces</source>
        <translation>El título que anuncia la emisora</translation>
    </message>
    <message>
        <source>not playing</source>
        <translation>sin reproducción</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Emisora</translation>
    </message>
    <message>
        <source>The station, or what the player is doing</source>
        <translation>La emisora, o lo que hace el reproductor</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Tasa de bits</translation>
    </message>
    <message>
        <source>The stream&apos;s format and bitrate</source>
        <translation>El formato y la tasa de bits del flujo</translation>
    </message>
    <message>
        <source>Oscilloscope</source>
        <translation>Osciloscopio</translation>
    </message>
    <message>
        <source>The sound&apos;s waveform</source>
        <translation>La forma de onda del sonido</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Iniciar</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Acerca de</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Opens a web page of station lists</source>
        <translation>Abre una página web de listas de emisoras</translation>
    </message>
    <message>
        <source>Plays the selected station, or stops it</source>
        <translation>Reproduce la emisora seleccionada, o la detiene</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Shows the program&apos;s name and version</source>
        <translation>Muestra el nombre y la versión del programa</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Ends the program</source>
        <translation>Cierra el programa</translation>
    </message>
    <message>
        <source>An incorrect version of BASS.DLL was loaded</source>
        <translation>Se cargó una versión incorrecta de BASS.DLL</translation>
    </message>
    <message>
        <source>Incorrect BASS_FX.DLL</source>
        <translation>BASS_FX.DLL incorrecta</translation>
    </message>
    <message>
        <source>An incorrect version of BASS_FX.DLL was loaded (2.4 is required)</source>
        <translation>Se cargó una versión incorrecta de BASS_FX.DLL (se requiere la 2.4)</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Detener</translation>
    </message>
    <message>
        <source>An internet radio player.</source>
        <translation>Un reproductor de radio por internet.</translation>
    </message>
    <message>
        <source>Group Title: %1</source>
        <translation>Grupo: %1</translation>
    </message>
    <message>
        <source>Sc&amp;heduled recordings...</source>
        <translation>&amp;Grabaciones programadas...</translation>
    </message>
    <message>
        <source>Scheduled recording</source>
        <translation>Grabación programada</translation>
    </message>
    <message>
        <source>Recording %1 until %2.</source>
        <translation>Grabación de %1 hasta las %2.</translation>
    </message>
    <message>
        <source>The scheduled recording of %1 has ended.</source>
        <translation>La grabación programada de %1 ha terminado.</translation>
    </message>
    <message>
        <source>Scheduled recordings</source>
        <translation>Grabaciones programadas</translation>
    </message>
    <message>
        <source>&amp;Alarms...</source>
        <translation>&amp;Alarmas...</translation>
    </message>
    <message>
        <source>alarm %1</source>
        <translation>alarma %1</translation>
    </message>
</context>
<context>
    <name>MenuBar</name>
    <message>
        <source>%1 (in the station list)</source>
        <translation>%1 (en la lista de emisoras)</translation>
    </message>
    <message>
        <source>S&amp;tation</source>
        <translation>&amp;Emisora</translation>
    </message>
    <message>
        <source>Stat&amp;ions</source>
        <translation>E&amp;misoras</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espacio</translation>
    </message>
    <message>
        <source>Play or stop, where no button has the focus</source>
        <translation>Reproducir o detener, donde ningún botón tenga el foco</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Intro</translation>
    </message>
    <message>
        <source>Play the selected station (in the station list)</source>
        <translation>Reproducir la emisora seleccionada (en la lista de emisoras)</translation>
    </message>
    <message>
        <source>Letters</source>
        <translation>Letras</translation>
    </message>
    <message>
        <source>Find stations by name (in the station list)</source>
        <translation>Buscar emisoras por su nombre (en la lista de emisoras)</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Retroceso</translation>
    </message>
    <message>
        <source>Take the last letter typed back (in the station list)</source>
        <translation>Borrar la última letra escrita (en la lista de emisoras)</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Show every station again after typing; else into the notification area</source>
        <translation>Descartar lo escrito; si no, al área de notificación</translation>
    </message>
    <message>
        <source>Alt+underlined letter</source>
        <translation>Alt+letra subrayada</translation>
    </message>
    <message>
        <source>Open that menu, or press that button</source>
        <translation>Abrir ese menú o pulsar ese botón</translation>
    </message>
    <message>
        <source>Tab, Shift+Tab</source>
        <translation>Tab, Mayúsculas+Tab</translation>
    </message>
    <message>
        <source>The next or the previous control</source>
        <translation>El control siguiente o el anterior</translation>
    </message>
</context>
<context>
    <name>NowPlayingPanel</name>
    <message>
        <source>live</source>
        <translation>directo</translation>
    </message>
    <message>
        <source>-10 s</source>
        <translation>-10 s</translation>
    </message>
    <message>
        <source>Back 10 seconds</source>
        <translation>Retroceder 10 segundos</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>Directo</translation>
    </message>
    <message>
        <source>Goes to the live point</source>
        <translation>Va al directo</translation>
    </message>
    <message>
        <source>Goes 10 seconds back in what is kept</source>
        <translation>Retrocede 10 segundos en lo guardado</translation>
    </message>
    <message>
        <source>Pauses the station while it goes on coming in, or goes on</source>
        <translation>Pausa la emisora mientras sigue llegando, o continúa</translation>
    </message>
    <message>
        <source>Records the station as it comes in, or stops</source>
        <translation>Graba la emisora según llega, o se detiene</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Abrir carpeta</translation>
    </message>
    <message>
        <source>The station playing</source>
        <translation>La emisora que suena</translation>
    </message>
    <message>
        <source>Picture of %1</source>
        <translation>Imagen de %1</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reanudar</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Grabar</translation>
    </message>
    <message>
        <source>Stop recording</source>
        <translation>Detener la grabación</translation>
    </message>
    <message>
        <source>Recording for %1</source>
        <translation>Grabando desde hace %1</translation>
    </message>
    <message>
        <source>Recording for %1 into %2</source>
        <translation>Grabando desde hace %1 en %2</translation>
    </message>
    <message>
        <source>Resume</source>
        <comment>a button&apos;s caption, 62 px wide</comment>
        <translation>Reanudar</translation>
    </message>
    <message>
        <source>Pause</source>
        <comment>a button&apos;s caption, 62 px wide</comment>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Record</source>
        <comment>a button&apos;s caption, 62 px wide</comment>
        <translation>Grabar</translation>
    </message>
</context>
<context>
    <name>OpenArgument</name>
    <message>
        <source>&quot;%1...&quot; (%2 characters)</source>
        <translation>«%1...» (%2 caracteres)</translation>
    </message>
    <message>
        <source>Cannot open %1: there is no such file.</source>
        <translation>No se puede abrir %1: no existe ese archivo.</translation>
    </message>
    <message>
        <source>Cannot open %1: it is not a file.</source>
        <translation>No se puede abrir %1: no es un archivo.</translation>
    </message>
    <message>
        <source>Cannot open %1: %2.</source>
        <translation>No se puede abrir %1: %2.</translation>
    </message>
    <message>
        <source>Cannot open %1: it is not a playlist (M3U, PLS, XSPF or ASX).</source>
        <translation>No se puede abrir %1: no es una lista de reproducción (M3U, PLS, XSPF o ASX).</translation>
    </message>
    <message>
        <source>Cannot open %1: it names no http or https stream address.</source>
        <translation>No se puede abrir %1: no indica ninguna dirección de flujo http o https.</translation>
    </message>
    <message>
        <source>Cannot open %1: Quillon plays http and https addresses and playlist files.</source>
        <translation>No se puede abrir %1: Quillon reproduce direcciones http y https y listas de reproducción.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <translation>«%1»</translation>
    </message>
</context>
<context>
    <name>PlayerSettings</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>No se puede escribir en %1</translation>
    </message>
</context>
<context>
    <name>PlaylistDownload</name>
    <message>
        <source>the answer is larger than %1 MB, too large for a playlist</source>
        <translation>la respuesta supera los %1 MB, demasiado para una lista de reproducción</translation>
    </message>
    <message>
        <source>the server did not answer within %1 seconds</source>
        <translation>el servidor no respondió en %1 segundos</translation>
    </message>
    <message>
        <source>the server answered %1 %2</source>
        <translation>el servidor respondió %1 %2</translation>
    </message>
</context>
<context>
    <name>PositionBar</name>
    <message>
        <source>live</source>
        <translation>directo</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 hora</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1 horas</translation>
    </message>
    <message>
        <source>1 minute</source>
        <translation>1 minuto</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 minutos</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 segundo</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 segundos</translation>
    </message>
    <message>
        <source>%1 behind live</source>
        <translation>%1 por detrás del directo</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posición</translation>
    </message>
</context>
<context>
    <name>RecentTitlesTable</name>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Emisora</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Título</translation>
    </message>
</context>
<context>
    <name>RecentTitlesWindow</name>
    <message>
        <source>Clear the list of recent titles?</source>
        <translation>¿Vaciar la lista de títulos recientes?</translation>
    </message>
    <message>
        <source>Recent titles</source>
        <translation>Títulos recientes</translation>
    </message>
    <message>
        <source>The titles heard, newest first</source>
        <translation>Los títulos escuchados, los más recientes primero</translation>
    </message>
    <message>
        <source>&amp;Copy title</source>
        <translation>&amp;Copiar título</translation>
    </message>
    <message>
        <source>Copy title</source>
        <translation>Copiar título</translation>
    </message>
    <message>
        <source>&amp;Search the web</source>
        <translation>&amp;Buscar en la web</translation>
    </message>
    <message>
        <source>Search the web</source>
        <translation>Buscar en la web</translation>
    </message>
    <message>
        <source>C&amp;lear list</source>
        <translation>&amp;Vaciar lista</translation>
    </message>
    <message>
        <source>Clear list</source>
        <translation>Vaciar lista</translation>
    </message>
    <message>
        <source>&amp;Listen again</source>
        <translation>&amp;Escuchar de nuevo</translation>
    </message>
    <message>
        <source>Listen again</source>
        <translation>Escuchar de nuevo</translation>
    </message>
    <message>
        <source>Sa&amp;ve from its start</source>
        <translation>Guardar desde su &amp;inicio</translation>
    </message>
    <message>
        <source>Save from its start</source>
        <translation>Guardar desde su inicio</translation>
    </message>
    <message>
        <source>Plays the title again from its start, while it is kept</source>
        <translation>Reproduce el título de nuevo desde su inicio, mientras se guarde</translation>
    </message>
    <message>
        <source>Saves the station from the title&apos;s start, while it is kept</source>
        <translation>Guarda la emisora desde el inicio del título, mientras se guarde</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>The recent titles could not be cleared: %1 cannot be written.</source>
        <translation>No se pudieron vaciar los títulos recientes: no se puede escribir %1.</translation>
    </message>
</context>
<context>
    <name>ScheduledRecordingsDialog</name>
    <message>
        <source>every day</source>
        <translation>todos los días</translation>
    </message>
    <message>
        <source>Scheduled recordings</source>
        <translation>Grabaciones programadas</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Emisora</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Días</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minutos</translation>
    </message>
    <message>
        <source>Some lines of %1 could not be read; they are kept as they are.</source>
        <translation>Algunas líneas de %1 no se pudieron leer; se conservan tal como están.</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Añadir</translation>
    </message>
    <message>
        <source>C&amp;hange</source>
        <translation>&amp;Cambiar</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Quitar</translation>
    </message>
    <message>
        <source>S&amp;tation:</source>
        <translation>E&amp;misora:</translation>
    </message>
    <message>
        <source>&amp;Start:</source>
        <translation>&amp;Inicio:</translation>
    </message>
    <message>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <source>&amp;Length:</source>
        <translation>&amp;Duración:</translation>
    </message>
    <message>
        <source>&amp;End:</source>
        <translation>&amp;Fin:</translation>
    </message>
    <message>
        <source>&amp;Weekly on:</source>
        <translation>Cada &amp;semana el:</translation>
    </message>
    <message>
        <source>&amp;Once on:</source>
        <translation>&amp;Una vez el:</translation>
    </message>
    <message>
        <source>Choose the days of the week, or one date.</source>
        <translation>Elija los días de la semana o una fecha.</translation>
    </message>
</context>
<context>
    <name>SleepTimerMenu</name>
    <message>
        <source>Sleep &amp;timer</source>
        <translation>Temporizador de a&amp;pagado</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 minutos</translation>
    </message>
    <message>
        <source>After this &amp;title</source>
        <translation>Tras este &amp;título</translation>
    </message>
    <message>
        <source>&amp;Cancel the sleep timer</source>
        <translation>&amp;Cancelar el temporizador</translation>
    </message>
    <message>
        <source>&amp;Cancel the sleep timer (%1)</source>
        <translation>&amp;Cancelar el temporizador (%1)</translation>
    </message>
</context>
<context>
    <name>StationDialog</name>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>&amp;Save anyway</source>
        <translation>Guardar de &amp;todos modos</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Address check</source>
        <translation>Comprobación de la dirección</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nombre:</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Dirección:</translation>
    </message>
    <message>
        <source>&amp;Group:</source>
        <translation>G&amp;rupo:</translation>
    </message>
    <message>
        <source>does not play: the server did not answer within %1 seconds</source>
        <translation>no suena: el servidor no respondió en %1 segundos</translation>
    </message>
    <message>
        <source>The check was cancelled.</source>
        <translation>Se canceló la comprobación.</translation>
    </message>
    <message>
        <source>A station needs a name.</source>
        <translation>Una emisora necesita un nombre.</translation>
    </message>
    <message>
        <source>A station needs an address.</source>
        <translation>Una emisora necesita una dirección.</translation>
    </message>
    <message>
        <source>Trying the address...</source>
        <translation>Probando la dirección...</translation>
    </message>
    <message>
        <source>Stored as: %1</source>
        <translation>Guardada como: %1</translation>
    </message>
</context>
<context>
    <name>StationListActions</name>
    <message>
        <source>&amp;Add station...</source>
        <translation>&amp;Añadir emisora...</translation>
    </message>
    <message>
        <source>&amp;Find stations...</source>
        <translation>B&amp;uscar emisoras...</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Editar...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>E&amp;liminar</translation>
    </message>
    <message>
        <source>&amp;Undo removal</source>
        <translation>&amp;Deshacer la eliminación</translation>
    </message>
    <message>
        <source>Undo the last removal</source>
        <translation>Deshacer la última eliminación</translation>
    </message>
    <message>
        <source>Move &amp;down</source>
        <translation>&amp;Bajar</translation>
    </message>
    <message>
        <source>&amp;Copy address</source>
        <translation>&amp;Copiar dirección</translation>
    </message>
    <message>
        <source>&amp;Import playlist...</source>
        <translation>&amp;Importar lista de reproducción...</translation>
    </message>
    <message>
        <source>Import from a &amp;link...</source>
        <translation>Importar desde un e&amp;nlace...</translation>
    </message>
    <message>
        <source>E&amp;xport list...</source>
        <translation>E&amp;xportar lista...</translation>
    </message>
    <message>
        <source>&amp;Undo removal of &quot;%1&quot;</source>
        <translation>&amp;Deshacer la eliminación de «%1»</translation>
    </message>
    <message>
        <source>Export group &quot;%1&quot;...</source>
        <translation>Exportar grupo «%1»...</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Reproducir</translation>
    </message>
    <message>
        <source>1 station added, %1 skipped (already in the list or without an address).</source>
        <translation>1 emisora añadida; omitidas (ya en la lista o sin dirección): %1.</translation>
    </message>
    <message>
        <source>%1 stations added, %2 skipped (already in the list or without an address).</source>
        <translation>Emisoras añadidas: %1; omitidas (ya en la lista o sin dirección): %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; exists already, so nothing was exported. Choose another name, or type the whole name with &quot;.m3u&quot; to replace it.</source>
        <translation>«%1» ya existe, así que no se ha exportado nada. Elija otro nombre o escriba el nombre completo con «.m3u» para reemplazar el archivo.</translation>
    </message>
    <message>
        <source>Playlists</source>
        <translation>Listas de reproducción</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Todos los archivos</translation>
    </message>
    <message>
        <source>Add station</source>
        <translation>Añadir emisora</translation>
    </message>
    <message>
        <source>Edit station</source>
        <translation>Editar emisora</translation>
    </message>
    <message>
        <source>Import playlist</source>
        <translation>Importar lista de reproducción</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>No se puede leer %1: %2</translation>
    </message>
    <message>
        <source>%1 is too large for a playlist.</source>
        <translation>%1 es demasiado grande para una lista de reproducción.</translation>
    </message>
    <message>
        <source>Import from a link</source>
        <translation>Importar desde un enlace</translation>
    </message>
    <message>
        <source>Address of a playlist (M3U, PLS, XSPF or ASX):</source>
        <translation>Dirección de una lista de reproducción (M3U, PLS, XSPF o ASX):</translation>
    </message>
    <message>
        <source>A playlist link starts with http:// or https://.</source>
        <translation>Un enlace de lista de reproducción empieza por http:// o https://.</translation>
    </message>
    <message>
        <source>Cannot download %1: %2</source>
        <translation>No se puede descargar %1: %2</translation>
    </message>
    <message>
        <source>Export group</source>
        <translation>Exportar grupo</translation>
    </message>
    <message>
        <source>Export list</source>
        <translation>Exportar lista</translation>
    </message>
    <message>
        <source>&amp;Move up</source>
        <translation>&amp;Subir</translation>
    </message>
</context>
<context>
    <name>TimeShiftControls</name>
    <message>
        <source>Currently playing</source>
        <translation>Reproduciendo ahora</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Back 10 seconds</source>
        <translation>Retroceder 10 segundos</translation>
    </message>
    <message>
        <source>Forward 10 seconds</source>
        <translation>Avanzar 10 segundos</translation>
    </message>
    <message>
        <source>Back 1 minute</source>
        <translation>Retroceder 1 minuto</translation>
    </message>
    <message>
        <source>Forward 1 minute</source>
        <translation>Avanzar 1 minuto</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>Directo</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Grabar</translation>
    </message>
    <message>
        <source>Split recordings by title</source>
        <translation>Dividir las grabaciones por título</translation>
    </message>
    <message>
        <source>This title from its start</source>
        <translation>Este título desde su inicio</translation>
    </message>
    <message>
        <source>The last %1 minutes</source>
        <translation>Los últimos %1 minutos</translation>
    </message>
    <message>
        <source>Save the last minutes</source>
        <translation>Guardar los últimos minutos</translation>
    </message>
    <message>
        <source>The pause was longer than the player keeps of a station: it goes on from the oldest part kept, %1 seconds of the station were lost.</source>
        <translation>La pausa duró más de lo que el reproductor guarda de una emisora: sigue desde la parte guardada más antigua; se perdieron %1 segundos de la emisora.</translation>
    </message>
    <message>
        <source>paused</source>
        <translation>en pausa</translation>
    </message>
    <message>
        <source>recording</source>
        <translation>grabación</translation>
    </message>
    <message>
        <source>rewind limited to memory (the cache file cannot grow)</source>
        <translation>retroceso limitado a la memoria (el archivo de caché no puede crecer)</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reanudar</translation>
    </message>
    <message>
        <source>Saved &quot;%1&quot;.</source>
        <translation>«%1» guardado.</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Find stations...</source>
        <translation>Buscar...</translation>
    </message>
    <message>
        <source>Recent titles...</source>
        <translation>Títulos recientes...</translation>
    </message>
    <message>
        <source>Title notifications</source>
        <translation>Notificaciones de títulos</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ocultar</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Mostrar</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>not playing</source>
        <translation>sin reproducción</translation>
    </message>
    <message>
        <source>Stations</source>
        <translation>Emisoras</translation>
    </message>
    <message>
        <source>More...</source>
        <translation>Más...</translation>
    </message>
    <message>
        <source>Scheduled recordings...</source>
        <translation>Grabaciones programadas...</translation>
    </message>
</context>
<context>
    <name>VolumeControls</name>
    <message>
        <source>Click to mute or to hear again (M)</source>
        <translation>Pulse para silenciar o para volver a oír (M)</translation>
    </message>
    <message>
        <source>&amp;Mute</source>
        <translation>Si&amp;lenciar</translation>
    </message>
    <message>
        <source>Muted: %1%</source>
        <translation>Silencio: %1 %</translation>
    </message>
    <message>
        <source>Volume: %1%</source>
        <translation>Volumen: %1 %</translation>
    </message>
</context>
<context>
    <name>WindowCommands</name>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Reproducir</translation>
    </message>
    <message>
        <source>Play or stop</source>
        <translation>Reproducir o detener</translation>
    </message>
    <message>
        <source>Volume &amp;up</source>
        <translation>S&amp;ubir volumen</translation>
    </message>
    <message>
        <source>Volume &amp;down</source>
        <translation>&amp;Bajar volumen</translation>
    </message>
    <message>
        <source>&amp;Recent titles...</source>
        <translation>Títulos &amp;recientes...</translation>
    </message>
    <message>
        <source>&amp;Keys</source>
        <translation>&amp;Teclas</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Acerca de</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Detener</translation>
    </message>
</context>
<context>
    <name>alarms::AlarmClock</name>
    <message>
        <source>Alarm tone</source>
        <translation>Tono de alarma</translation>
    </message>
</context>
<context>
    <name>control::SleepTimer</name>
    <message>
        <source>sleep after this title</source>
        <translation>se apaga tras este título</translation>
    </message>
    <message>
        <source>sleep in %1:%2</source>
        <translation>se apaga en %1:%2</translation>
    </message>
</context>
<context>
    <name>desktop_bus::AlarmsAdaptor</name>
    <message>
        <source>An alarm reads: on 06:45 Mon,Tue,Wed,Thu,Fri 40 ADDRESS NAME</source>
        <translation>Una alarma se escribe: on 06:45 Mon,Tue,Wed,Thu,Fri 40 DIRECCIÓN NOMBRE</translation>
    </message>
    <message>
        <source>There is no alarm %1.</source>
        <translation>No existe la alarma %1.</translation>
    </message>
</context>
<context>
    <name>desktop_bus::DesktopBus</name>
    <message>
        <source>Quillon: not on the session bus: %1</source>
        <translation>Quillon: no está en el bus de sesión: %1</translation>
    </message>
    <message>
        <source>no session bus</source>
        <translation>no hay bus de sesión</translation>
    </message>
    <message>
        <source>the object path is taken</source>
        <translation>la ruta del objeto está ocupada</translation>
    </message>
    <message>
        <source>another player holds %1</source>
        <translation>otro reproductor ocupa %1</translation>
    </message>
</context>
<context>
    <name>desktop_bus::RecorderAdaptor</name>
    <message>
        <source>The station stopped before the save was written whole: its file holds what was written.</source>
        <translation>La emisora se detuvo antes de terminar de escribir lo guardado: su archivo contiene lo que se llegó a escribir.</translation>
    </message>
    <message>
        <source>Save the last minutes: give 1 minute or more.</source>
        <translation>Guardar los últimos minutos: indique 1 minuto o más.</translation>
    </message>
    <message>
        <source>The save did not begin.</source>
        <translation>No se ha empezado a guardar.</translation>
    </message>
</context>
<context>
    <name>desktop_bus::SleepTimerAdaptor</name>
    <message>
        <source>The sleep timer takes 1 to 1440 minutes.</source>
        <translation>El temporizador admite de 1 a 1440 minutos.</translation>
    </message>
</context>
<context>
    <name>desktop_bus::SystemEvents</name>
    <message>
        <source>Closes the station&apos;s connection before sleep</source>
        <translation>Cierra la conexión con la emisora antes de suspender</translation>
    </message>
</context>
<context>
    <name>directory::DirectoryClient</name>
    <message>
        <source>The station directory cannot be reached: %1. Check the internet connection, or try again later.</source>
        <translation>No se puede acceder al directorio de emisoras: %1. Compruebe la conexión a Internet o vuelva a intentarlo más tarde.</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1&#xa0;MB</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1&#xa0;KB</translation>
    </message>
    <message>
        <source>%1 sent an answer that cannot be read (%2)</source>
        <translation>%1 envió una respuesta que no se puede leer (%2)</translation>
    </message>
    <message>
        <source>%1 did not answer within %2 s</source>
        <translation>%1 no respondió en %2&#xa0;s</translation>
    </message>
    <message>
        <source>%1 sent an answer larger than %2</source>
        <translation>%1 envió una respuesta mayor de %2</translation>
    </message>
    <message>
        <source>%1 answered HTTP %2 %3</source>
        <translation>%1 respondió HTTP %2 %3</translation>
    </message>
    <message>
        <source>At most %1 stations can be refreshed at once.</source>
        <translation>Se pueden actualizar como mucho %1 emisoras a la vez.</translation>
    </message>
    <message>
        <source>no reason given</source>
        <translation>sin motivo indicado</translation>
    </message>
    <message>
        <source>The station directory did not count the start: %1.</source>
        <translation>El directorio de emisoras no contó el inicio: %1.</translation>
    </message>
    <message>
        <source>The station has no valid directory id (%1).</source>
        <translation>La emisora no tiene un identificador de directorio válido (%1).</translation>
    </message>
</context>
<context>
    <name>directory::ServerList</name>
    <message>
        <source>the name %1 does not resolve (%2)</source>
        <translation>el nombre %1 no se resuelve (%2)</translation>
    </message>
    <message>
        <source>no address of %1 has a server name</source>
        <translation>ninguna dirección de %1 tiene nombre de servidor</translation>
    </message>
    <message>
        <source>none of the servers named in the settings is an https address</source>
        <translation>ninguno de los servidores indicados en la configuración es una dirección https</translation>
    </message>
</context>
<context>
    <name>directory::StationRecords</name>
    <message>
        <source>not JSON: %1 at byte %2</source>
        <translation>no es JSON: %1 en el byte %2</translation>
    </message>
    <message>
        <source>not a list</source>
        <translation>no es una lista</translation>
    </message>
    <message>
        <source>not a record</source>
        <translation>no es un registro</translation>
    </message>
</context>
<context>
    <name>history::RecentTitlesModel</name>
    <message>
        <source>Could not trim &quot;%1&quot;: %2.</source>
        <translation>No se pudo acortar «%1»: %2.</translation>
    </message>
    <message>
        <source>Could not add the title to &quot;%1&quot;: %2.</source>
        <translation>No se pudo añadir el título a «%1»: %2.</translation>
    </message>
    <message>
        <source>Could not clear &quot;%1&quot;: %2.</source>
        <translation>No se pudo vaciar «%1»: %2.</translation>
    </message>
</context>
<context>
    <name>playback::AddressCheck</name>
    <message>
        <source>does not play: the address cannot be opened (no such server, refused, or the server answered with an error)</source>
        <translation>no suena: no se puede abrir la dirección (no existe el servidor, se rechazó, o el servidor respondió con un error)</translation>
    </message>
    <message>
        <source>does not play: the server did not answer in time</source>
        <translation>no suena: el servidor no respondió a tiempo</translation>
    </message>
    <message>
        <source>does not play: the server sends no sound Quillon can play</source>
        <translation>no suena: el servidor no envía sonido que Quillon pueda reproducir</translation>
    </message>
    <message>
        <source>does not play: the secure connection failed (its certificate was refused)</source>
        <translation>no suena: la conexión segura falló (se rechazó su certificado)</translation>
    </message>
    <message>
        <source>does not play: there is no network</source>
        <translation>no suena: no hay red</translation>
    </message>
    <message>
        <source>does not play (error code: %1)</source>
        <translation>no suena (código de error: %1)</translation>
    </message>
    <message>
        <source>%1 kbit/s</source>
        <translation>%1&#xa0;kbit/s</translation>
    </message>
    <message>
        <source>plays</source>
        <translation>suena</translation>
    </message>
    <message>
        <source>plays: %1</source>
        <translation>suena: %1</translation>
    </message>
</context>
<context>
    <name>playback::DeviceNames</name>
    <message>
        <source>No sound</source>
        <translation>Sin sonido</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predeterminado</translation>
    </message>
</context>
<context>
    <name>playback::SessionTexts</name>
    <message>
        <source>&quot;%1&quot;</source>
        <translation>«%1»</translation>
    </message>
    <message>
        <source>connecting...</source>
        <translation>conectando...</translation>
    </message>
    <message>
        <source>not playing</source>
        <translation>sin reproducción</translation>
    </message>
    <message>
        <source>buffering... %1%</source>
        <translation>cargando búfer... %1&#xa0;%</translation>
    </message>
    <message>
        <source>reconnecting... %1:%2</source>
        <translation>reconectando... %1:%2</translation>
    </message>
    <message>
        <source>bitrate: %1</source>
        <translation>tasa de bits: %1</translation>
    </message>
    <message>
        <source>(error code: %1)</source>
        <translation>(código de error: %1)</translation>
    </message>
    <message>
        <source>Can&apos;t play the stream</source>
        <translation>No se puede reproducir el flujo</translation>
    </message>
    <message>
        <source>Can&apos;t initialize device</source>
        <translation>No se puede inicializar el dispositivo</translation>
    </message>
    <message>
        <source>Nothing is playing that could be recorded.</source>
        <translation>No suena nada que se pueda grabar.</translation>
    </message>
    <message>
        <source>Cannot record into %1: the folder cannot be made or written to. Another folder can be named with RecordFolder= in radio_config.cfg.</source>
        <translation>No se puede grabar en %1: la carpeta no se puede crear ni escribir. Se puede indicar otra carpeta con RecordFolder= en radio_config.cfg.</translation>
    </message>
    <message>
        <source>Nothing of the station has been kept yet: try again in a moment.</source>
        <translation>Todavía no se ha guardado nada de la emisora: vuelva a intentarlo en un momento.</translation>
    </message>
    <message>
        <source>Cannot record the station</source>
        <translation>No se puede grabar la emisora</translation>
    </message>
    <message>
        <source>The recording stopped: the disk is full or the file could not be written.</source>
        <translation>La grabación se detuvo: el disco está lleno o no se pudo escribir el archivo.</translation>
    </message>
    <message>
        <source>The recording stopped: its next file could not be made.</source>
        <translation>La grabación se detuvo: no se pudo crear su siguiente archivo.</translation>
    </message>
    <message>
        <source>The recording stopped</source>
        <translation>La grabación se detuvo</translation>
    </message>
    <message>
        <source> What was recorded until then is kept in %1.</source>
        <translation> Lo grabado hasta entonces se conserva en %1.</translation>
    </message>
</context>
<context>
    <name>playback::StationLoudness</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>No se puede escribir en %1</translation>
    </message>
</context>
<context>
    <name>recording_schedule::ScheduledRecorder</name>
    <message>
        <source>the station cannot be reached or refused the connection</source>
        <translation>la emisora no se puede alcanzar o rechazó la conexión</translation>
    </message>
    <message>
        <source>the station did not answer in time</source>
        <translation>la emisora no respondió a tiempo</translation>
    </message>
    <message>
        <source>the station&apos;s certificate was refused</source>
        <translation>el certificado de la emisora fue rechazado</translation>
    </message>
    <message>
        <source>the station sends no audio that can be recorded</source>
        <translation>la emisora no envía sonido que se pueda grabar</translation>
    </message>
    <message>
        <source>the sound output is not open</source>
        <translation>la salida de sonido no está abierta</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>error %1</translation>
    </message>
    <message>
        <source>The scheduled recording of %1 lost the station; it is tried again until %2.</source>
        <translation>La grabación programada de %1 perdió la emisora; se vuelve a intentar hasta las %2.</translation>
    </message>
    <message>
        <source>The scheduled recording of %1 could not start: %2. It is tried again until %3.</source>
        <translation>La grabación programada de %1 no pudo empezar: %2. Se vuelve a intentar hasta las %3.</translation>
    </message>
    <message>
        <source>The scheduled recording of %1 got no sound from %2 to %3: the station could not be recorded.</source>
        <translation>La grabación programada de %1 no recibió sonido de %2 a %3: no se pudo grabar la emisora.</translation>
    </message>
</context>
<context>
    <name>stations::FailureReason</name>
    <message>
        <source>File not found</source>
        <translation>No se encuentra el archivo</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Demasiados archivos abiertos</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Acceso al archivo denegado</translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation>Lectura más allá del final del archivo</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Disco lleno</translation>
    </message>
    <message>
        <source>Invalid numeric input</source>
        <translation>Entrada numérica no válida</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>Error de E/S %1</translation>
    </message>
    <message>
        <source>The address must begin with http:// or https://.</source>
        <translation>La dirección debe empezar por http:// o https://.</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>No se puede abrir el archivo «%1». %2</translation>
    </message>
    <message>
        <source>Invalid filename (the name is too long, or the file system refuses it)</source>
        <translation>Nombre de archivo no válido (el nombre es demasiado largo o el sistema de archivos lo rechaza)</translation>
    </message>
    <message>
        <source>a file of that name exists</source>
        <translation>ya existe un archivo con ese nombre</translation>
    </message>
</context>
<context>
    <name>stations::FolderStore</name>
    <message>
        <source>A station in the stations folder needs a name.</source>
        <translation>Una emisora de la carpeta de emisoras necesita un nombre.</translation>
    </message>
    <message>
        <source>A station named &quot;%1&quot; is already in the stations folder.</source>
        <translation>Ya hay una emisora llamada «%1» en la carpeta de emisoras.</translation>
    </message>
    <message>
        <source>The stations folder keeps no order: it lists a file per station, by its name.</source>
        <translation>La carpeta de emisoras no guarda un orden: contiene un archivo por emisora, por su nombre.</translation>
    </message>
    <message>
        <source>The station &quot;%1&quot; is no longer in the stations folder (another program removed it). The list shows what the folder holds now.</source>
        <translation>La emisora «%1» ya no está en la carpeta de emisoras (otro programa la quitó). La lista muestra lo que contiene ahora la carpeta.</translation>
    </message>
    <message>
        <source>Could not write the station file &quot;%1&quot;: %2.</source>
        <translation>No se pudo escribir el archivo de emisora «%1»: %2.</translation>
    </message>
    <message>
        <source>Could not write the station file &quot;%1&quot;: %2. The station is as it was.</source>
        <translation>No se pudo escribir el archivo de emisora «%1»: %2. La emisora sigue como estaba.</translation>
    </message>
    <message>
        <source>Could not delete the station file &quot;%1&quot;: %2. The station is as it was.</source>
        <translation>No se pudo borrar el archivo de emisora «%1»: %2. La emisora sigue como estaba.</translation>
    </message>
    <message>
        <source>Could not write the station file &quot;%1&quot; back: %2.</source>
        <translation>No se pudo volver a escribir el archivo de emisora «%1»: %2.</translation>
    </message>
</context>
<context>
    <name>stations::PlaylistStore</name>
    <message>
        <source>The station list has not been read.</source>
        <translation>La lista de emisoras no se ha leído.</translation>
    </message>
    <message>
        <source>The station list could not be read, so it is not changed.</source>
        <translation>No se pudo leer la lista de emisoras, así que no se cambia.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an extended M3U playlist, so it is not written over.</source>
        <translation>«%1» no es una lista de reproducción M3U extendida, así que no se sobrescribe.</translation>
    </message>
    <message>
        <source>Wrong format m3u</source>
        <translation>Formato m3u incorrecto</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed by another program, and the station &quot;%2&quot; is no longer in it. The list shows what the file holds now.</source>
        <translation>Otro programa cambió «%1», y la emisora «%2» ya no está en él. La lista muestra lo que contiene ahora el archivo.</translation>
    </message>
    <message>
        <source>%1. Nothing was changed.</source>
        <translation>%1. No se ha cambiado nada.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no longer an extended M3U playlist (another program changed it); nothing was saved.</source>
        <translation>«%1» ya no es una lista de reproducción M3U extendida (otro programa la cambió); no se ha guardado nada.</translation>
    </message>
    <message>
        <source>The change cannot be stored in &quot;%1&quot; so that it reads back as it was meant; nothing was saved.</source>
        <translation>El cambio no se puede guardar en «%1» de modo que se lea como se quería; no se ha guardado nada.</translation>
    </message>
    <message>
        <source>Could not save &quot;%1&quot;: %2. The file is as it was, and the list shows what it holds.</source>
        <translation>No se pudo guardar «%1»: %2. El archivo sigue como estaba, y la lista muestra lo que contiene.</translation>
    </message>
</context>
<context>
    <name>stations::RemovalUndo</name>
    <message>
        <source>No station was removed.</source>
        <translation>No se ha quitado ninguna emisora.</translation>
    </message>
</context>
<context>
    <name>stations::StationListModel</name>
    <message>
        <source>The station list could not be copied to %1, so it is not changed.</source>
        <translation>No se pudo copiar la lista de emisoras en %1, así que no se ha cambiado.</translation>
    </message>
</context>
<context>
    <name>stations::StationStore</name>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Índice de lista fuera de límites (%1)</translation>
    </message>
    <message>
        <source>There is no station at row %1.</source>
        <translation>No hay ninguna emisora en la fila %1.</translation>
    </message>
    <message>
        <source>There is no row to move it to.</source>
        <translation>No hay ninguna fila a la que moverla.</translation>
    </message>
    <message>
        <source>This is the playlist of one stream (HLS), not a list of stations: add its address as a station.</source>
        <translation>Es la lista de reproducción de un solo flujo (HLS), no una lista de emisoras: añada su dirección como emisora.</translation>
    </message>
    <message>
        <source>The playlist holds no stations.</source>
        <translation>La lista de reproducción no contiene emisoras.</translation>
    </message>
    <message>
        <source>Could not write &quot;%1&quot;: %2.</source>
        <translation>No se pudo escribir «%1»: %2.</translation>
    </message>
</context>
</TS>
