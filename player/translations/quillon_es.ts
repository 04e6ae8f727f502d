<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>CommandLineInfo</name>
    <message>
        <source>Usage: quillon [ADDRESS | PLAYLIST]
Listens to internet radio stations.

  ADDRESS     an http or https stream address to play
  PLAYLIST    an M3U, PLS, XSPF or ASX file: its first station is played
  -h, --help  shows this help and ends
  --version   shows the version and ends

Without an argument the window opens with the station list. When the player
runs already, a second start hands its station over to it.
</source>
        <translation>Uso: quillon [DIRECCIÓN | LISTA]
Escucha emisoras de radio por Internet.

  DIRECCIÓN   una dirección de flujo http o https que reproducir
  LISTA       un archivo M3U, PLS, XSPF o ASX: se reproduce su primera emisora
  -h, --help  muestra esta ayuda y termina
  --version   muestra la versión y termina

Sin argumentos, la ventana se abre con la lista de emisoras. Si el reproductor ya está
en marcha, un segundo inicio le pasa su emisora.
</translation>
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
