<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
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
        <translation>Aufruf: quillon [ADRESSE | WIEDERGABELISTE]
Spielt Internetradiosender.

  ADRESSE           eine http- oder https-Adresse eines Streams
  WIEDERGABELISTE   eine M3U-, PLS-, XSPF- oder ASX-Datei: ihr erster Sender spielt
  -h, --help        zeigt diese Hilfe und endet
  --version         zeigt die Version und endet

Ohne Argument öffnet sich das Fenster mit der Senderliste. Läuft der Player schon,
übergibt ihm ein zweiter Start seinen Sender.
</translation>
    </message>
</context>
<context>
    <name>stations::StationListModel</name>
    <message>
        <source>The station list could not be copied to %1, so it is not changed.</source>
        <translation>Die Senderliste konnte nicht nach %1 kopiert werden und bleibt daher unverändert.</translation>
    </message>
</context>
</TS>
