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
    <name>desktop_bus::DesktopBus</name>
    <message>
        <source>Quillon: not on the session bus: %1</source>
        <translation>Quillon : absent du bus de session : %1</translation>
    </message>
    <message>
        <source>no session bus</source>
        <translation>aucun bus de session</translation>
    </message>
    <message>
        <source>the object path is taken</source>
        <translation>le chemin d&apos;objet est déjà pris</translation>
    </message>
    <message>
        <source>another player holds %1</source>
        <translation>un autre lecteur détient %1</translation>
    </message>
</context>
<context>
    <name>desktop_bus::RecorderAdaptor</name>
    <message>
        <source>The station stopped before the save was written whole: its file holds what was written.</source>
        <translation>La station s&apos;est arrêtée avant que la sauvegarde soit écrite en entier : son fichier contient ce qui a été écrit.</translation>
    </message>
    <message>
        <source>Save the last minutes: give 1 minute or more.</source>
        <translation>Enregistrer les dernières minutes : indiquez 1 minute ou plus.</translation>
    </message>
    <message>
        <source>The save did not begin.</source>
        <translation>La sauvegarde n&apos;a pas commencé.</translation>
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
    <name>desktop_bus::SystemEvents</name>
    <message>
        <source>Closes the station&apos;s connection before sleep</source>
        <translation>Ferme la connexion à la station avant la mise en veille</translation>
    </message>
</context>
<context>
    <name>directory::DirectoryClient</name>
    <message>
        <source>The station directory cannot be reached: %1. Check the internet connection, or try again later.</source>
        <translation>L&apos;annuaire des stations est injoignable : %1. Vérifiez la connexion à Internet, ou réessayez plus tard.</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1&#xa0;Mo</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1&#xa0;Ko</translation>
    </message>
    <message>
        <source>%1 sent an answer that cannot be read (%2)</source>
        <translation>%1 a envoyé une réponse illisible (%2)</translation>
    </message>
    <message>
        <source>%1 did not answer within %2 s</source>
        <translation>%1 n&apos;a pas répondu en %2&#xa0;s</translation>
    </message>
    <message>
        <source>%1 sent an answer larger than %2</source>
        <translation>%1 a envoyé une réponse de plus de %2</translation>
    </message>
    <message>
        <source>%1 answered HTTP %2 %3</source>
        <translation>%1 a répondu HTTP %2 %3</translation>
    </message>
    <message>
        <source>At most %1 stations can be refreshed at once.</source>
        <translation>Au plus %1 stations peuvent être actualisées à la fois.</translation>
    </message>
    <message>
        <source>no reason given</source>
        <translation>sans raison donnée</translation>
    </message>
    <message>
        <source>The station directory did not count the start: %1.</source>
        <translation>L&apos;annuaire des stations n&apos;a pas compté le démarrage : %1.</translation>
    </message>
    <message>
        <source>The station has no valid directory id (%1).</source>
        <translation>La station n&apos;a pas d&apos;identifiant d&apos;annuaire valide (%1).</translation>
    </message>
</context>
<context>
    <name>directory::ServerList</name>
    <message>
        <source>the name %1 does not resolve (%2)</source>
        <translation>le nom %1 ne se résout pas (%2)</translation>
    </message>
    <message>
        <source>no address of %1 has a server name</source>
        <translation>aucune adresse de %1 n&apos;a de nom de serveur</translation>
    </message>
    <message>
        <source>none of the servers named in the settings is an https address</source>
        <translation>aucun des serveurs nommés dans les réglages n&apos;est une adresse https</translation>
    </message>
</context>
<context>
    <name>directory::StationRecords</name>
    <message>
        <source>not JSON: %1 at byte %2</source>
        <translation>pas du JSON : %1 à l&apos;octet %2</translation>
    </message>
    <message>
        <source>not a list</source>
        <translation>pas une liste</translation>
    </message>
    <message>
        <source>not a record</source>
        <translation>pas un enregistrement</translation>
    </message>
</context>
<context>
    <name>history::RecentTitlesModel</name>
    <message>
        <source>Could not trim &quot;%1&quot;: %2.</source>
        <translation>Impossible de raccourcir « %1 » : %2.</translation>
    </message>
    <message>
        <source>Could not add the title to &quot;%1&quot;: %2.</source>
        <translation>Impossible d&apos;ajouter le titre à « %1 » : %2.</translation>
    </message>
    <message>
        <source>Could not clear &quot;%1&quot;: %2.</source>
        <translation>Impossible de vider « %1 » : %2.</translation>
    </message>
</context>
<context>
    <name>playback::AddressCheck</name>
    <message>
        <source>does not play: the address cannot be opened (no such server, refused, or the server answered with an error)</source>
        <translation>ne joue pas : l&apos;adresse ne peut pas être ouverte (serveur inconnu, refus, ou le serveur a répondu par une erreur)</translation>
    </message>
    <message>
        <source>does not play: the server did not answer in time</source>
        <translation>ne joue pas : le serveur n&apos;a pas répondu à temps</translation>
    </message>
    <message>
        <source>does not play: the server sends no sound Quillon can play</source>
        <translation>ne joue pas : le serveur n&apos;envoie aucun son que Quillon puisse lire</translation>
    </message>
    <message>
        <source>does not play: the secure connection failed (its certificate was refused)</source>
        <translation>ne joue pas : la connexion sécurisée a échoué (son certificat a été refusé)</translation>
    </message>
    <message>
        <source>does not play: there is no network</source>
        <translation>ne joue pas : il n&apos;y a pas de réseau</translation>
    </message>
    <message>
        <source>does not play (error code: %1)</source>
        <translation>ne joue pas (code d&apos;erreur : %1)</translation>
    </message>
    <message>
        <source>%1 kbit/s</source>
        <translation>%1&#xa0;kbit/s</translation>
    </message>
    <message>
        <source>plays</source>
        <translation>joue</translation>
    </message>
    <message>
        <source>plays: %1</source>
        <translation>joue : %1</translation>
    </message>
</context>
<context>
    <name>playback::SessionTexts</name>
    <message>
        <source>&quot;%1&quot;</source>
        <translation>« %1 »</translation>
    </message>
    <message>
        <source>connecting...</source>
        <translation>connexion...</translation>
    </message>
    <message>
        <source>not playing</source>
        <translation>pas de lecture</translation>
    </message>
    <message>
        <source>buffering... %1%</source>
        <translation>mise en tampon... %1&#xa0;%</translation>
    </message>
    <message>
        <source>reconnecting... %1:%2</source>
        <translation>reconnexion... %1:%2</translation>
    </message>
    <message>
        <source>bitrate: %1</source>
        <translation>débit : %1</translation>
    </message>
    <message>
        <source>(error code: %1)</source>
        <translation>(code d&apos;erreur : %1)</translation>
    </message>
    <message>
        <source>Can&apos;t play the stream</source>
        <translation>Impossible de lire le flux</translation>
    </message>
    <message>
        <source>Can&apos;t initialize device</source>
        <translation>Impossible d&apos;initialiser le périphérique</translation>
    </message>
    <message>
        <source>Nothing is playing that could be recorded.</source>
        <translation>Aucune lecture en cours ne peut être enregistrée.</translation>
    </message>
    <message>
        <source>Cannot record into %1: the folder cannot be made or written to. Another folder can be named with RecordFolder= in radio_config.cfg.</source>
        <translation>Impossible d&apos;enregistrer dans %1 : le dossier ne peut être ni créé ni écrit. Un autre dossier peut être indiqué par RecordFolder= dans radio_config.cfg.</translation>
    </message>
    <message>
        <source>Nothing of the station has been kept yet: try again in a moment.</source>
        <translation>Rien de la station n&apos;a encore été gardé : réessayez dans un instant.</translation>
    </message>
    <message>
        <source>Cannot record the station</source>
        <translation>Impossible d&apos;enregistrer la station</translation>
    </message>
    <message>
        <source>The recording stopped: the disk is full or the file could not be written.</source>
        <translation>L&apos;enregistrement s&apos;est arrêté : le disque est plein ou le fichier n&apos;a pas pu être écrit.</translation>
    </message>
    <message>
        <source>The recording stopped: its next file could not be made.</source>
        <translation>L&apos;enregistrement s&apos;est arrêté : son fichier suivant n&apos;a pas pu être créé.</translation>
    </message>
    <message>
        <source>The recording stopped</source>
        <translation>L&apos;enregistrement s&apos;est arrêté</translation>
    </message>
    <message>
        <source> What was recorded until then is kept in %1.</source>
        <translation> Ce qui a été enregistré jusque-là est gardé dans %1.</translation>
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
    <name>stations::FailureReason</name>
    <message>
        <source>File not found</source>
        <translation>Fichier introuvable</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Trop de fichiers ouverts</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Accès au fichier refusé</translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation>Lecture au-delà de la fin du fichier</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Disque plein</translation>
    </message>
    <message>
        <source>Invalid numeric input</source>
        <translation>Saisie numérique non valide</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>Erreur d&apos;E/S %1</translation>
    </message>
    <message>
        <source>The address must begin with http:// or https://.</source>
        <translation>L&apos;adresse doit commencer par http:// ou https://.</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Impossible d&apos;ouvrir le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>Invalid filename (the name is too long, or the file system refuses it)</source>
        <translation>Nom de fichier non valide (le nom est trop long, ou le système de fichiers le refuse)</translation>
    </message>
    <message>
        <source>a file of that name exists</source>
        <translation>un fichier de ce nom existe</translation>
    </message>
</context>
<context>
    <name>stations::FolderStore</name>
    <message>
        <source>A station in the stations folder needs a name.</source>
        <translation>Une station du dossier des stations a besoin d&apos;un nom.</translation>
    </message>
    <message>
        <source>A station named &quot;%1&quot; is already in the stations folder.</source>
        <translation>Une station nommée « %1 » est déjà dans le dossier des stations.</translation>
    </message>
    <message>
        <source>The stations folder keeps no order: it lists a file per station, by its name.</source>
        <translation>Le dossier des stations ne garde pas d&apos;ordre : il range un fichier par station, selon son nom.</translation>
    </message>
    <message>
        <source>The station &quot;%1&quot; is no longer in the stations folder (another program removed it). The list shows what the folder holds now.</source>
        <translation>La station « %1 » n&apos;est plus dans le dossier des stations (un autre programme l&apos;a supprimée). La liste montre ce que le dossier contient maintenant.</translation>
    </message>
    <message>
        <source>Could not write the station file &quot;%1&quot;: %2.</source>
        <translation>Impossible d&apos;écrire le fichier de station « %1 » : %2.</translation>
    </message>
    <message>
        <source>Could not write the station file &quot;%1&quot;: %2. The station is as it was.</source>
        <translation>Impossible d&apos;écrire le fichier de station « %1 » : %2. La station est restée telle quelle.</translation>
    </message>
    <message>
        <source>Could not delete the station file &quot;%1&quot;: %2. The station is as it was.</source>
        <translation>Impossible de supprimer le fichier de station « %1 » : %2. La station est restée telle quelle.</translation>
    </message>
    <message>
        <source>Could not write the station file &quot;%1&quot; back: %2.</source>
        <translation>Impossible de réécrire le fichier de station « %1 » : %2.</translation>
    </message>
</context>
<context>
    <name>stations::PlaylistStore</name>
    <message>
        <source>The station list has not been read.</source>
        <translation>La liste des stations n&apos;a pas été lue.</translation>
    </message>
    <message>
        <source>The station list could not be read, so it is not changed.</source>
        <translation>La liste des stations n&apos;a pas pu être lue ; elle reste donc inchangée.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an extended M3U playlist, so it is not written over.</source>
        <translation>« %1 » n&apos;est pas une liste de lecture M3U étendue ; elle n&apos;est donc pas écrasée.</translation>
    </message>
    <message>
        <source>Wrong format m3u</source>
        <translation>Format m3u incorrect</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed by another program, and the station &quot;%2&quot; is no longer in it. The list shows what the file holds now.</source>
        <translation>« %1 » a été modifié par un autre programme, et la station « %2 » n&apos;y est plus. La liste montre ce que le fichier contient maintenant.</translation>
    </message>
    <message>
        <source>%1. Nothing was changed.</source>
        <translation>%1. Rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no longer an extended M3U playlist (another program changed it); nothing was saved.</source>
        <translation>« %1 » n&apos;est plus une liste de lecture M3U étendue (un autre programme l&apos;a modifiée) ; rien n&apos;a été enregistré.</translation>
    </message>
    <message>
        <source>The change cannot be stored in &quot;%1&quot; so that it reads back as it was meant; nothing was saved.</source>
        <translation>La modification ne peut pas être enregistrée dans « %1 » de façon à être relue comme voulu ; rien n&apos;a été enregistré.</translation>
    </message>
    <message>
        <source>Could not save &quot;%1&quot;: %2. The file is as it was, and the list shows what it holds.</source>
        <translation>Impossible d&apos;enregistrer « %1 » : %2. Le fichier est resté tel quel, et la liste montre ce qu&apos;il contient.</translation>
    </message>
</context>
<context>
    <name>stations::RemovalUndo</name>
    <message>
        <source>No station was removed.</source>
        <translation>Aucune station n&apos;a été supprimée.</translation>
    </message>
</context>
<context>
    <name>stations::StationListModel</name>
    <message>
        <source>The station list could not be copied to %1, so it is not changed.</source>
        <translation>La liste des stations n&apos;a pas pu être copiée dans %1 ; elle reste donc inchangée.</translation>
    </message>
</context>
<context>
    <name>stations::StationStore</name>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Indice de liste hors limites (%1)</translation>
    </message>
    <message>
        <source>There is no station at row %1.</source>
        <translation>Il n&apos;y a pas de station à la ligne %1.</translation>
    </message>
    <message>
        <source>There is no row to move it to.</source>
        <translation>Il n&apos;y a pas de ligne où la déplacer.</translation>
    </message>
    <message>
        <source>This is the playlist of one stream (HLS), not a list of stations: add its address as a station.</source>
        <translation>C&apos;est la liste de lecture d&apos;un seul flux (HLS), pas une liste de stations : ajoutez son adresse comme station.</translation>
    </message>
    <message>
        <source>The playlist holds no stations.</source>
        <translation>La liste de lecture ne contient aucune station.</translation>
    </message>
    <message>
        <source>Could not write &quot;%1&quot;: %2.</source>
        <translation>Impossible d&apos;écrire « %1 » : %2.</translation>
    </message>
</context>
</TS>
