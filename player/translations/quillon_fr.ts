<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AutostartEntry</name>
    <message>
        <source>%1 was not written by Quillon, so it is left as it is. Edit or remove that file to choose whether the desktop starts Quillon.</source>
        <translation>%1 n&apos;a pas été écrit par Quillon : il reste tel quel. Modifiez ou supprimez ce fichier pour choisir si le bureau lance Quillon.</translation>
    </message>
    <message>
        <source>Quillon cannot start with the desktop: its path %1 cannot be named in an autostart entry.</source>
        <translation>Quillon ne peut pas démarrer avec le bureau : son chemin %1 ne peut pas figurer dans une entrée de démarrage automatique.</translation>
    </message>
    <message>
        <source>Quillon cannot start with the desktop: %1 cannot be written (%2).</source>
        <translation>Quillon ne peut pas démarrer avec le bureau : impossible d&apos;écrire %1 (%2).</translation>
    </message>
    <message>
        <source>Quillon still starts with the desktop: %1 cannot be removed (%2).</source>
        <translation>Quillon démarre toujours avec le bureau : impossible de supprimer %1 (%2).</translation>
    </message>
</context>
<context>
    <name>AutostartSwitch</name>
    <message>
        <source>Start with the &amp;desktop</source>
        <translation>Démarrer avec le &amp;bureau</translation>
    </message>
    <message>
        <source>Starts Quillon in the notification area when you log in</source>
        <translation>Lance Quillon dans la zone de notification à l&apos;ouverture de session</translation>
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
        <translation>Utilisation : quillon [--in-tray] [--find-stations] [ADRESSE | LISTE]
Écoute les stations de radio sur Internet.

  ADRESSE          une adresse de flux http ou https à écouter
  LISTE            un fichier M3U, PLS, XSPF ou ASX : sa première station est jouée
  --in-tray        démarre caché dans la zone de notification
  --find-stations  ouvre la recherche de stations
  -h, --help       affiche cette aide et quitte
  --version        affiche la version et quitte

Sans argument, la fenêtre s&apos;ouvre avec la liste des stations. Si le lecteur est déjà
lancé, un second lancement lui confie sa station ou la recherche de stations.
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
        <translation>%1 : %2</translation>
    </message>
</context>
<context>
    <name>FailureReason</name>
    <message>
        <source>the server refused the connection or could not be found</source>
        <translation>le serveur a refusé la connexion ou est introuvable</translation>
    </message>
    <message>
        <source>the server&apos;s answer is no stream the player can open</source>
        <translation>la réponse du serveur n&apos;est pas un flux que le lecteur peut ouvrir</translation>
    </message>
    <message>
        <source>the server answered &quot;%1&quot;</source>
        <translation>le serveur a répondu « %1 »</translation>
    </message>
    <message>
        <source>the station ended the stream</source>
        <translation>la station a mis fin au flux</translation>
    </message>
    <message>
        <source>the server did not answer in time</source>
        <translation>le serveur n&apos;a pas répondu à temps</translation>
    </message>
    <message>
        <source>the secure connection failed: the server&apos;s certificate was refused</source>
        <translation>la connexion sécurisée a échoué : le certificat du serveur a été refusé</translation>
    </message>
    <message>
        <source>the station sends nothing the player can play</source>
        <translation>la station n&apos;envoie rien que le lecteur puisse lire</translation>
    </message>
    <message>
        <source>the sound output changed while connecting</source>
        <translation>la sortie audio a changé pendant la connexion</translation>
    </message>
    <message>
        <source>there is no network</source>
        <translation>il n&apos;y a pas de réseau</translation>
    </message>
    <message>
        <source>there is not enough memory</source>
        <translation>la mémoire est insuffisante</translation>
    </message>
    <message>
        <source>the server&apos;s answer does not follow the protocol</source>
        <translation>la réponse du serveur ne respecte pas le protocole</translation>
    </message>
    <message>
        <source>the server refused access</source>
        <translation>le serveur a refusé l&apos;accès</translation>
    </message>
</context>
<context>
    <name>KeysWindow</name>
    <message>
        <source>Keys</source>
        <translation>Touches</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Touche</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Commande</translation>
    </message>
    <message>
        <source>Every key of the window and what it does</source>
        <translation>Chaque touche de la fenêtre et ce qu&apos;elle fait</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Enter or a click plays a station; a click on the station playing stops it</source>
        <translation>Entrée ou un clic lance une station ; un clic sur la station en cours l&apos;arrête</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Find stations...</source>
        <translation>Rechercher...</translation>
    </message>
    <message>
        <source>Find stations</source>
        <translation>Rechercher des stations</translation>
    </message>
    <message>
        <source>Searches the community station directory</source>
        <translation>Cherche dans l&apos;annuaire communautaire des stations</translation>
    </message>
    <message>
        <source>Find stations in the community directory (%1)</source>
        <translation>Rechercher des stations dans l&apos;annuaire communautaire (%1)</translation>
    </message>
    <message>
        <source>Even &amp;loudness</source>
        <translation>&amp;Niveau sonore égal</translation>
    </message>
    <message>
        <source>Brings every station to the same loudness, and loud adverts down</source>
        <translation>Ramène chaque station au même niveau sonore, et les publicités bruyantes plus bas</translation>
    </message>
</context>
<context>
    <name>MenuBar</name>
    <message>
        <source>%1 (in the station list)</source>
        <translation>%1 (dans la liste des stations)</translation>
    </message>
    <message>
        <source>S&amp;tation</source>
        <translation>S&amp;tation</translation>
    </message>
    <message>
        <source>Stat&amp;ions</source>
        <translation>Stat&amp;ions</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>A&amp;ffichage</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ai&amp;de</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espace</translation>
    </message>
    <message>
        <source>Play or stop, where no button has the focus</source>
        <translation>Lecture ou arrêt, là où aucun bouton n&apos;a le focus</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Play the selected station (in the station list)</source>
        <translation>Lire la station sélectionnée (dans la liste des stations)</translation>
    </message>
    <message>
        <source>Letters</source>
        <translation>Lettres</translation>
    </message>
    <message>
        <source>Find stations by name (in the station list)</source>
        <translation>Rechercher des stations par leur nom (dans la liste des stations)</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Retour arrière</translation>
    </message>
    <message>
        <source>Take the last letter typed back (in the station list)</source>
        <translation>Effacer la dernière lettre tapée (dans la liste des stations)</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Échap</translation>
    </message>
    <message>
        <source>Show every station again after typing; else into the notification area</source>
        <translation>Annuler la saisie ; sinon, dans la zone de notification</translation>
    </message>
    <message>
        <source>Alt+underlined letter</source>
        <translation>Alt+lettre soulignée</translation>
    </message>
    <message>
        <source>Open that menu, or press that button</source>
        <translation>Ouvrir ce menu ou appuyer sur ce bouton</translation>
    </message>
    <message>
        <source>Tab, Shift+Tab</source>
        <translation>Tab, Maj+Tab</translation>
    </message>
    <message>
        <source>The next or the previous control</source>
        <translation>Le contrôle suivant ou le précédent</translation>
    </message>
</context>
<context>
    <name>RecentTitlesWindow</name>
    <message>
        <source>Clear the list of recent titles?</source>
        <translation>Effacer la liste des titres récents ?</translation>
    </message>
</context>
<context>
    <name>SleepTimerMenu</name>
    <message>
        <source>Sleep &amp;timer</source>
        <translation>Mise en &amp;veille</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 minutes</translation>
    </message>
    <message>
        <source>After this &amp;title</source>
        <translation>Après ce &amp;titre</translation>
    </message>
    <message>
        <source>&amp;Cancel the sleep timer</source>
        <translation>&amp;Annuler la mise en veille</translation>
    </message>
    <message>
        <source>&amp;Cancel the sleep timer (%1)</source>
        <translation>&amp;Annuler la mise en veille (%1)</translation>
    </message>
</context>
<context>
    <name>StationListActions</name>
    <message>
        <source>&amp;Add station...</source>
        <translation>&amp;Ajouter une station...</translation>
    </message>
    <message>
        <source>&amp;Find stations...</source>
        <translation>&amp;Rechercher des stations...</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Modifier...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>&amp;Undo removal</source>
        <translation>A&amp;nnuler la suppression</translation>
    </message>
    <message>
        <source>Undo the last removal</source>
        <translation>Annuler la dernière suppression</translation>
    </message>
    <message>
        <source>Move &amp;up</source>
        <translation>M&amp;onter</translation>
    </message>
    <message>
        <source>Move &amp;down</source>
        <translation>&amp;Descendre</translation>
    </message>
    <message>
        <source>&amp;Copy address</source>
        <translation>&amp;Copier l&apos;adresse</translation>
    </message>
    <message>
        <source>&amp;Import playlist...</source>
        <translation>&amp;Importer une liste de lecture...</translation>
    </message>
    <message>
        <source>Import from a &amp;link...</source>
        <translation>Importer depuis un li&amp;en...</translation>
    </message>
    <message>
        <source>E&amp;xport list...</source>
        <translation>E&amp;xporter la liste...</translation>
    </message>
    <message>
        <source>&amp;Undo removal of &quot;%1&quot;</source>
        <translation>A&amp;nnuler la suppression de « %1 »</translation>
    </message>
    <message>
        <source>Export group &quot;%1&quot;...</source>
        <translation>Exporter le groupe « %1 »...</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Lecture</translation>
    </message>
    <message>
        <source>1 station added, %1 skipped (already in the list or without an address).</source>
        <translation>1 station ajoutée ; ignorées (déjà dans la liste ou sans adresse) : %1.</translation>
    </message>
    <message>
        <source>%1 stations added, %2 skipped (already in the list or without an address).</source>
        <translation>Stations ajoutées : %1 ; ignorées (déjà dans la liste ou sans adresse) : %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; exists already, so nothing was exported. Choose another name, or type the whole name with &quot;.m3u&quot; to replace it.</source>
        <translation>« %1 » existe déjà, rien n&apos;a donc été exporté. Choisissez un autre nom, ou saisissez le nom complet avec « .m3u » pour remplacer le fichier.</translation>
    </message>
</context>
<context>
    <name>VolumeControls</name>
    <message>
        <source>Click to mute or to hear again (M)</source>
        <translation>Cliquer pour couper le son ou le rétablir (M)</translation>
    </message>
    <message>
        <source>&amp;Mute</source>
        <translation>&amp;Muet</translation>
    </message>
    <message>
        <source>Muted: %1%</source>
        <translation>Muet : %1%</translation>
    </message>
</context>
<context>
    <name>WindowCommands</name>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Lecture</translation>
    </message>
    <message>
        <source>Play or stop</source>
        <translation>Lecture ou arrêt</translation>
    </message>
    <message>
        <source>Volume &amp;up</source>
        <translation>A&amp;ugmenter le volume</translation>
    </message>
    <message>
        <source>Volume &amp;down</source>
        <translation>&amp;Baisser le volume</translation>
    </message>
    <message>
        <source>&amp;Recent titles...</source>
        <translation>&amp;Titres récents...</translation>
    </message>
    <message>
        <source>&amp;Keys</source>
        <translation>&amp;Touches</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Arrêt</translation>
    </message>
</context>
<context>
    <name>control::SleepTimer</name>
    <message>
        <source>sleep after this title</source>
        <translation>arrêt après ce titre</translation>
    </message>
    <message>
        <source>sleep in %1:%2</source>
        <translation>arrêt dans %1:%2</translation>
    </message>
</context>
<context>
    <name>desktop_bus::SleepTimerAdaptor</name>
    <message>
        <source>The sleep timer takes 1 to 1440 minutes.</source>
        <translation>La mise en veille accepte de 1 à 1440 minutes.</translation>
    </message>
</context>
<context>
    <name>playback::StationLoudness</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>Impossible d&apos;écrire dans %1</translation>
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
