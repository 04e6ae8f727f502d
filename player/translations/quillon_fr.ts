<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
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
        <translation>Utilisation : quillon [ADRESSE | LISTE]
Écoute les stations de radio sur Internet.

  ADRESSE     une adresse de flux http ou https à écouter
  LISTE       un fichier M3U, PLS, XSPF ou ASX : sa première station est jouée
  -h, --help  affiche cette aide et quitte
  --version   affiche la version et quitte

Sans argument, la fenêtre s&apos;ouvre avec la liste des stations. Si le lecteur est déjà
lancé, un second lancement lui confie sa station.
</translation>
    </message>
</context>
<context>
    <name>stations::StationListModel</name>
    <message>
        <source>The station list could not be copied to %1, so it is not changed.</source>
        <translation>La liste des stations n&apos;a pas pu être copiée dans %1 ; elle reste donc inchangée.</translation>
    </message>
</context>
</TS>
