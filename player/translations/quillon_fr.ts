<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AlarmEditor</name>
    <message>
        <source>Alarm</source>
        <translation>Réveil</translation>
    </message>
    <message>
        <source>&amp;Time:</source>
        <translation>&amp;Heure :</translation>
    </message>
    <message>
        <source>Days:</source>
        <translation>Jours :</translation>
    </message>
    <message>
        <source>&amp;Station:</source>
        <translation>&amp;Station :</translation>
    </message>
    <message>
        <source>&amp;Volume:</source>
        <translation>&amp;Volume :</translation>
    </message>
</context>
<context>
    <name>AlarmsDialog</name>
    <message>
        <source>Alarms</source>
        <translation>Réveils</translation>
    </message>
    <message>
        <source>Alarms go off while Quillon runs, also hidden in the tray.</source>
        <translation>Les réveils sonnent tant que Quillon tourne, même caché dans la zone de notification.</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>&amp;Ajouter...</translation>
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
        <source>%1  %2  %3  %4 %</source>
        <translation>%1  %2  %3  %4 %</translation>
    </message>
    <message>
        <source>Next alarm: %1</source>
        <translation>Prochain réveil : %1</translation>
    </message>
    <message>
        <source>No alarm is on.</source>
        <translation>Aucun réveil n’est activé.</translation>
    </message>
</context>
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
        <source>Starts Quillon in the notification area when you log in</source>
        <translation>Lance Quillon dans la zone de notification à l&apos;ouverture de session</translation>
    </message>
    <message>
        <source>Start &amp;with the desktop</source>
        <translation>&amp;Démarrer avec le bureau</translation>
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
    <name>DesktopServices</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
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
        <translation>Nom</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Pays</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Mots-clés</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Votes</source>
        <translation>Votes</translation>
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
    <name>FindStationsWindow</name>
    <message>
        <source>Only stations with this value are found</source>
        <translation>Seules les stations ayant cette valeur sont trouvées</translation>
    </message>
    <message>
        <source>Find stations</source>
        <translation>Rechercher des stations</translation>
    </message>
    <message>
        <source>Part of the station&apos;s name</source>
        <translation>Partie du nom de la station</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Enter searches the directory</source>
        <translation>Entrée lance la recherche dans l&apos;annuaire</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Rechercher</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Searches the station directory</source>
        <translation>Cherche dans l&apos;annuaire des stations</translation>
    </message>
    <message>
        <source>Any tag</source>
        <translation>Tout mot-clé</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Mot-clé</translation>
    </message>
    <message>
        <source>Any country</source>
        <translation>Tout pays</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Pays</translation>
    </message>
    <message>
        <source>Any language</source>
        <translation>Toute langue</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Popularity</source>
        <translation>Popularité</translation>
    </message>
    <message>
        <source>Votes</source>
        <translation>Votes</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Débit</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Ordre</translation>
    </message>
    <message>
        <source>The order of the stations found</source>
        <translation>L&apos;ordre des stations trouvées</translation>
    </message>
    <message>
        <source>Show stations that failed their last &amp;check</source>
        <translation>Afficher les stations en échec à leur dernière &amp;vérification</translation>
    </message>
    <message>
        <source>Show stations that failed their last check</source>
        <translation>Afficher les stations en échec à leur dernière vérification</translation>
    </message>
    <message>
        <source>The directory could not play these when it last tried</source>
        <translation>L&apos;annuaire n&apos;a pas pu les lire lors de son dernier essai</translation>
    </message>
    <message>
        <source>Stations found</source>
        <translation>Stations trouvées</translation>
    </message>
    <message>
        <source>Enter or a double click listens to the station</source>
        <translation>Entrée ou un double-clic fait écouter la station</translation>
    </message>
    <message>
        <source>Type a name, or choose a tag, a country or a language, and press Enter.</source>
        <translation>Tapez un nom, ou choisissez un mot-clé, un pays ou une langue, puis appuyez sur Entrée.</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>What the search found, or why it found nothing</source>
        <translation>Ce que la recherche a trouvé, ou pourquoi elle n&apos;a rien trouvé</translation>
    </message>
    <message>
        <source>&amp;Listen</source>
        <translation>&amp;Écouter</translation>
    </message>
    <message>
        <source>Listen</source>
        <translation>Écouter</translation>
    </message>
    <message>
        <source>Plays the station now, without adding it</source>
        <translation>Lit la station maintenant, sans l&apos;ajouter</translation>
    </message>
    <message>
        <source>&amp;Add to my stations</source>
        <translation>&amp;Ajouter à mes stations</translation>
    </message>
    <message>
        <source>Add to my stations</source>
        <translation>Ajouter à mes stations</translation>
    </message>
    <message>
        <source>Adds the station to the station list, in the group of its first tag</source>
        <translation>Ajoute la station à la liste des stations, dans le groupe de son premier mot-clé</translation>
    </message>
    <message>
        <source>Open &amp;homepage</source>
        <translation>Ouvrir le site &amp;web</translation>
    </message>
    <message>
        <source>Open homepage</source>
        <translation>Ouvrir le site web</translation>
    </message>
    <message>
        <source>Opens the station&apos;s web page in the browser</source>
        <translation>Ouvre la page web de la station dans le navigateur</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nom :</translation>
    </message>
    <message>
        <source>&amp;Order by:</source>
        <translation>&amp;Trier par :</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Recherche en cours...</translation>
    </message>
    <message>
        <source>Finding more stations...</source>
        <translation>Recherche d&apos;autres stations...</translation>
    </message>
    <message>
        <source> The %1 stations below are from before.</source>
        <translation> Les %1 stations ci-dessous datent d&apos;avant.</translation>
    </message>
    <message>
        <source>No station matches the search.</source>
        <translation>Aucune station ne correspond à la recherche.</translation>
    </message>
    <message>
        <source>%1 stations shown; more come as you scroll down.</source>
        <translation>%1 stations affichées ; d&apos;autres arrivent en faisant défiler vers le bas.</translation>
    </message>
    <message>
        <source>1 station found.</source>
        <translation>1 station trouvée.</translation>
    </message>
    <message>
        <source>%1 stations found.</source>
        <translation>%1 stations trouvées.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is in your stations already.</source>
        <translation>« %1 » est déjà dans vos stations.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is added to your stations.</source>
        <translation>« %1 » a été ajoutée à vos stations.</translation>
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
    <name>Main</name>
    <message>
        <source>Quillon: the running player did not answer (%1); this one starts on its own</source>
        <translation>Quillon : le lecteur en cours n&apos;a pas répondu (%1) ; celui-ci démarre seul</translation>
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
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>The volume, from 0 to 100 percent</source>
        <translation>Le volume, de 0 à 100 pour cent</translation>
    </message>
    <message>
        <source>Output device</source>
        <translation>Périphérique de sortie</translation>
    </message>
    <message>
        <source>The sound device the station plays on</source>
        <translation>Le périphérique audio sur lequel la station est lue</translation>
    </message>
    <message>
        <source>Find in the list</source>
        <translation>Chercher dans la liste</translation>
    </message>
    <message>
        <source>The stations shown hold this text in their name; Esc clears it</source>
        <translation>Les stations affichées contiennent ce texte dans leur nom ; Échap l&apos;efface</translation>
    </message>
    <message>
        <source>Stations</source>
        <translation>Stations</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Groupe</translation>
    </message>
    <message>
        <source>The group of the station playing</source>
        <translation>Le groupe de la station en cours</translation>
    </message>
    <message>
        <source>Download Radiolist</source>
        <translation>Listes de stations</translation>
    </message>
    <message>
        <source>Currently playing</source>
        <translation>Lecture en cours</translation>
    </message>
    <message>
        <source>What the station plays now</source>
        <translation>Ce que la station diffuse maintenant</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>The title the station announces</source>
        <translation>Le titre annoncé par la station</translation>
    </message>
    <message>
        <source>not playing</source>
        <translation>pas de lecture</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>The station, or what the player is doing</source>
        <translation>La station, ou ce que fait le lecteur</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Débit</translation>
    </message>
    <message>
        <source>The stream&apos;s format and bitrate</source>
        <translation>Le format et le débit du flux</translation>
    </message>
    <message>
        <source>Oscilloscope</source>
        <translation>Oscilloscope</translation>
    </message>
    <message>
        <source>The sound&apos;s waveform</source>
        <translation>La forme d&apos;onde du son</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Lecture</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>F&amp;ermer</translation>
    </message>
    <message>
        <source>Opens a web page of station lists</source>
        <translation>Ouvre une page web de listes de stations</translation>
    </message>
    <message>
        <source>Plays the selected station, or stops it</source>
        <translation>Lit la station sélectionnée, ou l&apos;arrête</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Shows the program&apos;s name and version</source>
        <translation>Affiche le nom et la version du programme</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Ends the program</source>
        <translation>Quitte le programme</translation>
    </message>
    <message>
        <source>An incorrect version of BASS.DLL was loaded</source>
        <translation>Une version incorrecte de BASS.DLL a été chargée</translation>
    </message>
    <message>
        <source>Incorrect BASS_FX.DLL</source>
        <translation>BASS_FX.DLL incorrecte</translation>
    </message>
    <message>
        <source>An incorrect version of BASS_FX.DLL was loaded (2.4 is required)</source>
        <translation>Une version incorrecte de BASS_FX.DLL a été chargée (la 2.4 est requise)</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Arrêt</translation>
    </message>
    <message>
        <source>An internet radio player.</source>
        <translation>Un lecteur de radio internet.</translation>
    </message>
    <message>
        <source>Group Title: %1</source>
        <translation>Groupe : %1</translation>
    </message>
    <message>
        <source>Sc&amp;heduled recordings...</source>
        <translation>&amp;Enregistrements programmés...</translation>
    </message>
    <message>
        <source>Scheduled recording</source>
        <translation>Enregistrement programmé</translation>
    </message>
    <message>
        <source>Recording %1 until %2.</source>
        <translation>Enregistrement de %1 jusqu&apos;à %2.</translation>
    </message>
    <message>
        <source>The scheduled recording of %1 has ended.</source>
        <translation>L&apos;enregistrement programmé de %1 est terminé.</translation>
    </message>
    <message>
        <source>Scheduled recordings</source>
        <translation>Enregistrements programmés</translation>
    </message>
    <message>
        <source>&amp;Alarms...</source>
        <translation>&amp;Réveils...</translation>
    </message>
    <message>
        <source>alarm %1</source>
        <translation>réveil %1</translation>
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
    <name>NowPlayingPanel</name>
    <message>
        <source>live</source>
        <translation>direct</translation>
    </message>
    <message>
        <source>-10 s</source>
        <translation>-10 s</translation>
    </message>
    <message>
        <source>Back 10 seconds</source>
        <translation>Reculer de 10 secondes</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>Direct</translation>
    </message>
    <message>
        <source>Goes to the live point</source>
        <translation>Va au direct</translation>
    </message>
    <message>
        <source>Goes 10 seconds back in what is kept</source>
        <translation>Recule de 10 secondes dans ce qui est conservé</translation>
    </message>
    <message>
        <source>Pauses the station while it goes on coming in, or goes on</source>
        <translation>Met la station en pause pendant que la réception continue, ou reprend</translation>
    </message>
    <message>
        <source>Records the station as it comes in, or stops</source>
        <translation>Enregistre la station à la réception, ou arrête</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Ouvrir le dossier</translation>
    </message>
    <message>
        <source>The station playing</source>
        <translation>La station en cours</translation>
    </message>
    <message>
        <source>Picture of %1</source>
        <translation>Image de %1</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reprendre</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Stop recording</source>
        <translation>Arrêter l&apos;enregistrement</translation>
    </message>
    <message>
        <source>Recording for %1</source>
        <translation>Enregistrement depuis %1</translation>
    </message>
    <message>
        <source>Recording for %1 into %2</source>
        <translation>Enregistrement depuis %1 dans %2</translation>
    </message>
    <message>
        <source>Resume</source>
        <comment>a button&apos;s caption, 62 px wide</comment>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Pause</source>
        <comment>a button&apos;s caption, 62 px wide</comment>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Record</source>
        <comment>a button&apos;s caption, 62 px wide</comment>
        <translation>Enreg.</translation>
    </message>
</context>
<context>
    <name>OpenArgument</name>
    <message>
        <source>&quot;%1...&quot; (%2 characters)</source>
        <translation>« %1... » (%2 caractères)</translation>
    </message>
    <message>
        <source>Cannot open %1: there is no such file.</source>
        <translation>Impossible d&apos;ouvrir %1 : ce fichier n&apos;existe pas.</translation>
    </message>
    <message>
        <source>Cannot open %1: it is not a file.</source>
        <translation>Impossible d&apos;ouvrir %1 : ce n&apos;est pas un fichier.</translation>
    </message>
    <message>
        <source>Cannot open %1: %2.</source>
        <translation>Impossible d&apos;ouvrir %1 : %2.</translation>
    </message>
    <message>
        <source>Cannot open %1: it is not a playlist (M3U, PLS, XSPF or ASX).</source>
        <translation>Impossible d&apos;ouvrir %1 : ce n&apos;est pas une liste de lecture (M3U, PLS, XSPF ou ASX).</translation>
    </message>
    <message>
        <source>Cannot open %1: it names no http or https stream address.</source>
        <translation>Impossible d&apos;ouvrir %1 : elle ne donne aucune adresse de flux http ou https.</translation>
    </message>
    <message>
        <source>Cannot open %1: Quillon plays http and https addresses and playlist files.</source>
        <translation>Impossible d&apos;ouvrir %1 : Quillon lit les adresses http et https et les listes de lecture.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <translation>« %1 »</translation>
    </message>
</context>
<context>
    <name>PlayerSettings</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>Impossible d&apos;écrire dans %1</translation>
    </message>
</context>
<context>
    <name>PlaylistDownload</name>
    <message>
        <source>the answer is larger than %1 MB, too large for a playlist</source>
        <translation>la réponse dépasse %1 Mo, trop pour une liste de lecture</translation>
    </message>
    <message>
        <source>the server did not answer within %1 seconds</source>
        <translation>le serveur n&apos;a pas répondu en %1 secondes</translation>
    </message>
    <message>
        <source>the server answered %1 %2</source>
        <translation>le serveur a répondu %1 %2</translation>
    </message>
</context>
<context>
    <name>PositionBar</name>
    <message>
        <source>live</source>
        <translation>direct</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 heure</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1 heures</translation>
    </message>
    <message>
        <source>1 minute</source>
        <translation>1 minute</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 minutes</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 seconde</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 secondes</translation>
    </message>
    <message>
        <source>%1 behind live</source>
        <translation>%1 derrière le direct</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
</context>
<context>
    <name>RecentTitlesTable</name>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
</context>
<context>
    <name>RecentTitlesWindow</name>
    <message>
        <source>Clear the list of recent titles?</source>
        <translation>Effacer la liste des titres récents ?</translation>
    </message>
    <message>
        <source>Recent titles</source>
        <translation>Titres récents</translation>
    </message>
    <message>
        <source>The titles heard, newest first</source>
        <translation>Les titres entendus, les plus récents en premier</translation>
    </message>
    <message>
        <source>&amp;Copy title</source>
        <translation>&amp;Copier le titre</translation>
    </message>
    <message>
        <source>Copy title</source>
        <translation>Copier le titre</translation>
    </message>
    <message>
        <source>&amp;Search the web</source>
        <translation>&amp;Rechercher sur le web</translation>
    </message>
    <message>
        <source>Search the web</source>
        <translation>Rechercher sur le web</translation>
    </message>
    <message>
        <source>C&amp;lear list</source>
        <translation>&amp;Vider la liste</translation>
    </message>
    <message>
        <source>Clear list</source>
        <translation>Vider la liste</translation>
    </message>
    <message>
        <source>&amp;Listen again</source>
        <translation>&amp;Écouter à nouveau</translation>
    </message>
    <message>
        <source>Listen again</source>
        <translation>Écouter à nouveau</translation>
    </message>
    <message>
        <source>Sa&amp;ve from its start</source>
        <translation>Enregistrer depuis son &amp;début</translation>
    </message>
    <message>
        <source>Save from its start</source>
        <translation>Enregistrer depuis son début</translation>
    </message>
    <message>
        <source>Plays the title again from its start, while it is kept</source>
        <translation>Relit le titre depuis son début, tant qu&apos;il est conservé</translation>
    </message>
    <message>
        <source>Saves the station from the title&apos;s start, while it is kept</source>
        <translation>Enregistre la station depuis le début du titre, tant qu&apos;il est conservé</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>The recent titles could not be cleared: %1 cannot be written.</source>
        <translation>Les titres récents n&apos;ont pas pu être effacés : impossible d&apos;écrire %1.</translation>
    </message>
</context>
<context>
    <name>ScheduledRecordingsDialog</name>
    <message>
        <source>every day</source>
        <translation>tous les jours</translation>
    </message>
    <message>
        <source>Scheduled recordings</source>
        <translation>Enregistrements programmés</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Jours</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>Some lines of %1 could not be read; they are kept as they are.</source>
        <translation>Certaines lignes de %1 n&apos;ont pas pu être lues ; elles sont gardées telles quelles.</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Ajouter</translation>
    </message>
    <message>
        <source>C&amp;hange</source>
        <translation>&amp;Modifier</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>S&amp;tation:</source>
        <translation>Sta&amp;tion :</translation>
    </message>
    <message>
        <source>&amp;Start:</source>
        <translation>&amp;Début :</translation>
    </message>
    <message>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <source>&amp;Length:</source>
        <translation>&amp;Durée :</translation>
    </message>
    <message>
        <source>&amp;End:</source>
        <translation>&amp;Fin :</translation>
    </message>
    <message>
        <source>&amp;Weekly on:</source>
        <translation>&amp;Chaque semaine le :</translation>
    </message>
    <message>
        <source>&amp;Once on:</source>
        <translation>&amp;Une fois le :</translation>
    </message>
    <message>
        <source>Choose the days of the week, or one date.</source>
        <translation>Choisissez les jours de la semaine, ou une date.</translation>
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
    <name>StationDialog</name>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>&amp;Save anyway</source>
        <translation>Enregistrer &amp;quand même</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Groupe</translation>
    </message>
    <message>
        <source>Address check</source>
        <translation>Vérification de l&apos;adresse</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nom :</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Adresse :</translation>
    </message>
    <message>
        <source>&amp;Group:</source>
        <translation>&amp;Groupe :</translation>
    </message>
    <message>
        <source>does not play: the server did not answer within %1 seconds</source>
        <translation>ne joue pas : le serveur n&apos;a pas répondu en %1 secondes</translation>
    </message>
    <message>
        <source>The check was cancelled.</source>
        <translation>La vérification a été annulée.</translation>
    </message>
    <message>
        <source>A station needs a name.</source>
        <translation>Une station a besoin d&apos;un nom.</translation>
    </message>
    <message>
        <source>A station needs an address.</source>
        <translation>Une station a besoin d&apos;une adresse.</translation>
    </message>
    <message>
        <source>Trying the address...</source>
        <translation>Essai de l&apos;adresse...</translation>
    </message>
    <message>
        <source>Stored as: %1</source>
        <translation>Enregistrée sous : %1</translation>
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
    <message>
        <source>Playlists</source>
        <translation>Listes de lecture</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>Add station</source>
        <translation>Ajouter une station</translation>
    </message>
    <message>
        <source>Edit station</source>
        <translation>Modifier la station</translation>
    </message>
    <message>
        <source>Import playlist</source>
        <translation>Importer une liste de lecture</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Impossible de lire %1 : %2</translation>
    </message>
    <message>
        <source>%1 is too large for a playlist.</source>
        <translation>%1 est trop grand pour une liste de lecture.</translation>
    </message>
    <message>
        <source>Import from a link</source>
        <translation>Importer depuis un lien</translation>
    </message>
    <message>
        <source>Address of a playlist (M3U, PLS, XSPF or ASX):</source>
        <translation>Adresse d&apos;une liste de lecture (M3U, PLS, XSPF ou ASX) :</translation>
    </message>
    <message>
        <source>A playlist link starts with http:// or https://.</source>
        <translation>Un lien de liste de lecture commence par http:// ou https://.</translation>
    </message>
    <message>
        <source>Cannot download %1: %2</source>
        <translation>Impossible de télécharger %1 : %2</translation>
    </message>
    <message>
        <source>Export group</source>
        <translation>Exporter le groupe</translation>
    </message>
    <message>
        <source>Export list</source>
        <translation>Exporter la liste</translation>
    </message>
    <message>
        <source>&amp;Move up</source>
        <translation>M&amp;onter</translation>
    </message>
</context>
<context>
    <name>TimeShiftControls</name>
    <message>
        <source>Currently playing</source>
        <translation>Lecture en cours</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Back 10 seconds</source>
        <translation>Reculer de 10 secondes</translation>
    </message>
    <message>
        <source>Forward 10 seconds</source>
        <translation>Avancer de 10 secondes</translation>
    </message>
    <message>
        <source>Back 1 minute</source>
        <translation>Reculer d&apos;1 minute</translation>
    </message>
    <message>
        <source>Forward 1 minute</source>
        <translation>Avancer d&apos;1 minute</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>Direct</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Split recordings by title</source>
        <translation>Découper les enregistrements par titre</translation>
    </message>
    <message>
        <source>This title from its start</source>
        <translation>Ce titre depuis son début</translation>
    </message>
    <message>
        <source>The last %1 minutes</source>
        <translation>Les %1 dernières minutes</translation>
    </message>
    <message>
        <source>Save the last minutes</source>
        <translation>Enregistrer les dernières minutes</translation>
    </message>
    <message>
        <source>The pause was longer than the player keeps of a station: it goes on from the oldest part kept, %1 seconds of the station were lost.</source>
        <translation>La pause a duré plus que ce que le lecteur conserve d&apos;une station : la lecture reprend à la plus ancienne partie conservée, %1 secondes de la station ont été perdues.</translation>
    </message>
    <message>
        <source>paused</source>
        <translation>en pause</translation>
    </message>
    <message>
        <source>recording</source>
        <translation>enregistrement</translation>
    </message>
    <message>
        <source>rewind limited to memory (the cache file cannot grow)</source>
        <translation>retour limité à la mémoire (le fichier cache ne peut pas grandir)</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reprendre</translation>
    </message>
    <message>
        <source>Saved &quot;%1&quot;.</source>
        <translation>« %1 » enregistré.</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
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
        <source>Recent titles...</source>
        <translation>Titres récents...</translation>
    </message>
    <message>
        <source>Title notifications</source>
        <translation>Notifications des titres</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Masquer</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>not playing</source>
        <translation>pas de lecture</translation>
    </message>
    <message>
        <source>Stations</source>
        <translation>Stations</translation>
    </message>
    <message>
        <source>More...</source>
        <translation>Plus...</translation>
    </message>
    <message>
        <source>Scheduled recordings...</source>
        <translation>Enregistrements programmés...</translation>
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
        <translation>Muet : %1 %</translation>
    </message>
    <message>
        <source>Volume: %1%</source>
        <translation>Volume : %1 %</translation>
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
    <name>alarms::AlarmClock</name>
    <message>
        <source>Alarm tone</source>
        <translation>Sonnerie du réveil</translation>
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
    <name>desktop_bus::AlarmsAdaptor</name>
    <message>
        <source>An alarm reads: on 06:45 Mon,Tue,Wed,Thu,Fri 40 ADDRESS NAME</source>
        <translation>Un réveil s’écrit : on 06:45 Mon,Tue,Wed,Thu,Fri 40 ADRESSE NOM</translation>
    </message>
    <message>
        <source>There is no alarm %1.</source>
        <translation>Il n’y a pas de réveil %1.</translation>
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
    <name>playback::DeviceNames</name>
    <message>
        <source>No sound</source>
        <translation>Aucun son</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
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
    <name>recording_schedule::ScheduledRecorder</name>
    <message>
        <source>the station cannot be reached or refused the connection</source>
        <translation>la station est injoignable ou a refusé la connexion</translation>
    </message>
    <message>
        <source>the station did not answer in time</source>
        <translation>la station n&apos;a pas répondu à temps</translation>
    </message>
    <message>
        <source>the station&apos;s certificate was refused</source>
        <translation>le certificat de la station a été refusé</translation>
    </message>
    <message>
        <source>the station sends no audio that can be recorded</source>
        <translation>la station n&apos;envoie aucun son enregistrable</translation>
    </message>
    <message>
        <source>the sound output is not open</source>
        <translation>la sortie audio n&apos;est pas ouverte</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>erreur %1</translation>
    </message>
    <message>
        <source>The scheduled recording of %1 lost the station; it is tried again until %2.</source>
        <translation>L&apos;enregistrement programmé de %1 a perdu la station ; elle est réessayée jusqu&apos;à %2.</translation>
    </message>
    <message>
        <source>The scheduled recording of %1 could not start: %2. It is tried again until %3.</source>
        <translation>L&apos;enregistrement programmé de %1 n&apos;a pas pu commencer : %2. Il est réessayé jusqu&apos;à %3.</translation>
    </message>
    <message>
        <source>The scheduled recording of %1 got no sound from %2 to %3: the station could not be recorded.</source>
        <translation>L&apos;enregistrement programmé de %1 n&apos;a reçu aucun son de %2 à %3 : la station n&apos;a pas pu être enregistrée.</translation>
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
