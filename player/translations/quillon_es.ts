<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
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
        <source>Start with the &amp;desktop</source>
        <translation>Iniciar con el &amp;escritorio</translation>
    </message>
    <message>
        <source>Starts Quillon in the notification area when you log in</source>
        <translation>Inicia Quillon en el área de notificación al iniciar sesión</translation>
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
    <name>RecentTitlesWindow</name>
    <message>
        <source>Clear the list of recent titles?</source>
        <translation>¿Vaciar la lista de títulos recientes?</translation>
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
        <source>Move &amp;up</source>
        <translation>&amp;Subir</translation>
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
        <translation>Silencio: %1%</translation>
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
    <name>desktop_bus::SleepTimerAdaptor</name>
    <message>
        <source>The sleep timer takes 1 to 1440 minutes.</source>
        <translation>El temporizador admite de 1 a 1440 minutos.</translation>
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
    <name>stations::StationListModel</name>
    <message>
        <source>The station list could not be copied to %1, so it is not changed.</source>
        <translation>No se pudo copiar la lista de emisoras en %1, así que no se ha cambiado.</translation>
    </message>
</context>
</TS>
