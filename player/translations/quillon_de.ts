<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AlarmEditor</name>
    <message>
        <source>Alarm</source>
        <translation>Wecker</translation>
    </message>
    <message>
        <source>&amp;Time:</source>
        <translation>&amp;Zeit:</translation>
    </message>
    <message>
        <source>Days:</source>
        <translation>Tage:</translation>
    </message>
    <message>
        <source>&amp;Station:</source>
        <translation>&amp;Sender:</translation>
    </message>
    <message>
        <source>&amp;Volume:</source>
        <translation>&amp;Lautstärke:</translation>
    </message>
</context>
<context>
    <name>AlarmsDialog</name>
    <message>
        <source>Alarms</source>
        <translation>Wecker</translation>
    </message>
    <message>
        <source>Alarms go off while Quillon runs, also hidden in the tray.</source>
        <translation>Wecker klingeln, solange Quillon läuft, auch im Infobereich verborgen.</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>&amp;Hinzufügen...</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Bearbeiten...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>%1  %2  %3  %4 %</source>
        <translation>%1  %2  %3  %4 %</translation>
    </message>
    <message>
        <source>Next alarm: %1</source>
        <translation>Nächster Wecker: %1</translation>
    </message>
    <message>
        <source>No alarm is on.</source>
        <translation>Kein Wecker ist eingeschaltet.</translation>
    </message>
</context>
<context>
    <name>AutostartEntry</name>
    <message>
        <source>%1 was not written by Quillon, so it is left as it is. Edit or remove that file to choose whether the desktop starts Quillon.</source>
        <translation>%1 wurde nicht von Quillon geschrieben und bleibt daher, wie es ist. Bearbeiten oder entfernen Sie diese Datei, um festzulegen, ob die Arbeitsumgebung Quillon startet.</translation>
    </message>
    <message>
        <source>Quillon cannot start with the desktop: its path %1 cannot be named in an autostart entry.</source>
        <translation>Quillon kann nicht mit der Arbeitsumgebung starten: sein Pfad %1 lässt sich in keinem Autostart-Eintrag angeben.</translation>
    </message>
    <message>
        <source>Quillon cannot start with the desktop: %1 cannot be written (%2).</source>
        <translation>Quillon kann nicht mit der Arbeitsumgebung starten: %1 kann nicht geschrieben werden (%2).</translation>
    </message>
    <message>
        <source>Quillon still starts with the desktop: %1 cannot be removed (%2).</source>
        <translation>Quillon startet weiter mit der Arbeitsumgebung: %1 kann nicht entfernt werden (%2).</translation>
    </message>
</context>
<context>
    <name>AutostartSwitch</name>
    <message>
        <source>Starts Quillon in the notification area when you log in</source>
        <translation>Startet Quillon bei der Anmeldung im Benachrichtigungsbereich</translation>
    </message>
    <message>
        <source>Start &amp;with the desktop</source>
        <translation>Mit &amp;der Arbeitsumgebung starten</translation>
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
        <translation>Aufruf: quillon [--in-tray] [--find-stations] [ADRESSE | WIEDERGABELISTE]
Spielt Internetradiosender.

  ADRESSE           eine http- oder https-Adresse eines Streams
  WIEDERGABELISTE   eine M3U-, PLS-, XSPF- oder ASX-Datei: ihr erster Sender spielt
  --in-tray         startet verborgen im Benachrichtigungsbereich
  --find-stations   öffnet die Sendersuche
  -h, --help        zeigt diese Hilfe und endet
  --version         zeigt die Version und endet

Ohne Argument öffnet sich das Fenster mit der Senderliste. Läuft der Player schon,
übergibt ihm ein zweiter Start seinen Sender oder die Sendersuche.
</translation>
    </message>
</context>
<context>
    <name>DesktopServices</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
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
        <translation>Name</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Schlagwörter</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Votes</source>
        <translation>Stimmen</translation>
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
        <translation>der Server hat die Verbindung abgelehnt oder wurde nicht gefunden</translation>
    </message>
    <message>
        <source>the server&apos;s answer is no stream the player can open</source>
        <translation>die Antwort des Servers ist kein Stream, den der Player öffnen kann</translation>
    </message>
    <message>
        <source>the server answered &quot;%1&quot;</source>
        <translation>der Server antwortete „%1“</translation>
    </message>
    <message>
        <source>the station ended the stream</source>
        <translation>der Sender hat den Stream beendet</translation>
    </message>
    <message>
        <source>the server did not answer in time</source>
        <translation>der Server hat nicht rechtzeitig geantwortet</translation>
    </message>
    <message>
        <source>the secure connection failed: the server&apos;s certificate was refused</source>
        <translation>die sichere Verbindung ist gescheitert: das Zertifikat des Servers wurde abgelehnt</translation>
    </message>
    <message>
        <source>the station sends nothing the player can play</source>
        <translation>der Sender sendet nichts, was der Player wiedergeben kann</translation>
    </message>
    <message>
        <source>the sound output changed while connecting</source>
        <translation>die Tonausgabe hat sich beim Verbinden geändert</translation>
    </message>
    <message>
        <source>there is no network</source>
        <translation>es gibt kein Netzwerk</translation>
    </message>
    <message>
        <source>there is not enough memory</source>
        <translation>es ist nicht genug Speicher frei</translation>
    </message>
    <message>
        <source>the server&apos;s answer does not follow the protocol</source>
        <translation>die Antwort des Servers folgt nicht dem Protokoll</translation>
    </message>
    <message>
        <source>the server refused access</source>
        <translation>der Server hat den Zugriff verweigert</translation>
    </message>
</context>
<context>
    <name>FindStationsWindow</name>
    <message>
        <source>Only stations with this value are found</source>
        <translation>Nur Sender mit diesem Wert werden gefunden</translation>
    </message>
    <message>
        <source>Find stations</source>
        <translation>Sender suchen</translation>
    </message>
    <message>
        <source>Part of the station&apos;s name</source>
        <translation>Teil des Sendernamens</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Enter searches the directory</source>
        <translation>Die Eingabetaste durchsucht das Verzeichnis</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Searches the station directory</source>
        <translation>Durchsucht das Senderverzeichnis</translation>
    </message>
    <message>
        <source>Any tag</source>
        <translation>Jedes Schlagwort</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Schlagwort</translation>
    </message>
    <message>
        <source>Any country</source>
        <translation>Jedes Land</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>Any language</source>
        <translation>Jede Sprache</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Popularity</source>
        <translation>Beliebtheit</translation>
    </message>
    <message>
        <source>Votes</source>
        <translation>Stimmen</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Bitrate</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Reihenfolge</translation>
    </message>
    <message>
        <source>The order of the stations found</source>
        <translation>Die Reihenfolge der gefundenen Sender</translation>
    </message>
    <message>
        <source>Show stations that failed their last &amp;check</source>
        <translation>Sender zeigen, deren letzte &amp;Prüfung fehlschlug</translation>
    </message>
    <message>
        <source>Show stations that failed their last check</source>
        <translation>Sender zeigen, deren letzte Prüfung fehlschlug</translation>
    </message>
    <message>
        <source>The directory could not play these when it last tried</source>
        <translation>Das Verzeichnis konnte diese beim letzten Versuch nicht abspielen</translation>
    </message>
    <message>
        <source>Stations found</source>
        <translation>Gefundene Sender</translation>
    </message>
    <message>
        <source>Enter or a double click listens to the station</source>
        <translation>Eingabetaste oder ein Doppelklick spielt den Sender</translation>
    </message>
    <message>
        <source>Type a name, or choose a tag, a country or a language, and press Enter.</source>
        <translation>Geben Sie einen Namen ein oder wählen Sie ein Schlagwort, ein Land oder eine Sprache, und drücken Sie die Eingabetaste.</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>What the search found, or why it found nothing</source>
        <translation>Was die Suche gefunden hat oder warum sie nichts fand</translation>
    </message>
    <message>
        <source>&amp;Listen</source>
        <translation>&amp;Anhören</translation>
    </message>
    <message>
        <source>Listen</source>
        <translation>Anhören</translation>
    </message>
    <message>
        <source>Plays the station now, without adding it</source>
        <translation>Spielt den Sender jetzt, ohne ihn hinzuzufügen</translation>
    </message>
    <message>
        <source>&amp;Add to my stations</source>
        <translation>Zu meinen Sendern &amp;hinzufügen</translation>
    </message>
    <message>
        <source>Add to my stations</source>
        <translation>Zu meinen Sendern hinzufügen</translation>
    </message>
    <message>
        <source>Adds the station to the station list, in the group of its first tag</source>
        <translation>Fügt den Sender der Senderliste hinzu, in der Gruppe seines ersten Schlagworts</translation>
    </message>
    <message>
        <source>Open &amp;homepage</source>
        <translation>&amp;Webseite öffnen</translation>
    </message>
    <message>
        <source>Open homepage</source>
        <translation>Webseite öffnen</translation>
    </message>
    <message>
        <source>Opens the station&apos;s web page in the browser</source>
        <translation>Öffnet die Webseite des Senders im Browser</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Order by:</source>
        <translation>So&amp;rtieren nach:</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Suche läuft...</translation>
    </message>
    <message>
        <source>Finding more stations...</source>
        <translation>Weitere Sender werden gesucht...</translation>
    </message>
    <message>
        <source> The %1 stations below are from before.</source>
        <translation> Die %1 Sender unten sind von vorher.</translation>
    </message>
    <message>
        <source>No station matches the search.</source>
        <translation>Kein Sender passt zur Suche.</translation>
    </message>
    <message>
        <source>%1 stations shown; more come as you scroll down.</source>
        <translation>%1 Sender angezeigt; weitere kommen beim Blättern nach unten.</translation>
    </message>
    <message>
        <source>1 station found.</source>
        <translation>1 Sender gefunden.</translation>
    </message>
    <message>
        <source>%1 stations found.</source>
        <translation>%1 Sender gefunden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is in your stations already.</source>
        <translation>„%1“ ist schon in Ihren Sendern.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is added to your stations.</source>
        <translation>„%1“ wurde Ihren Sendern hinzugefügt.</translation>
    </message>
</context>
<context>
    <name>KeysWindow</name>
    <message>
        <source>Keys</source>
        <translation>Tasten</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Taste</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Befehl</translation>
    </message>
    <message>
        <source>Every key of the window and what it does</source>
        <translation>Jede Taste des Fensters und was sie bewirkt</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Quillon: the running player did not answer (%1); this one starts on its own</source>
        <translation>Quillon: Der laufende Player hat nicht geantwortet (%1); dieser startet für sich</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Enter or a click plays a station; a click on the station playing stops it</source>
        <translation>Eingabetaste oder ein Klick spielt einen Sender; ein Klick auf den spielenden Sender stoppt ihn</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Find stations...</source>
        <translation>Sendersuche...</translation>
    </message>
    <message>
        <source>Find stations</source>
        <translation>Sender suchen</translation>
    </message>
    <message>
        <source>Searches the community station directory</source>
        <translation>Durchsucht das Community-Senderverzeichnis</translation>
    </message>
    <message>
        <source>Find stations in the community directory (%1)</source>
        <translation>Sender im Community-Verzeichnis suchen (%1)</translation>
    </message>
    <message>
        <source>Even &amp;loudness</source>
        <translation>Lautstärke &amp;angleichen</translation>
    </message>
    <message>
        <source>Brings every station to the same loudness, and loud adverts down</source>
        <translation>Bringt jeden Sender auf dieselbe Lautheit und laute Werbung herunter</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>The volume, from 0 to 100 percent</source>
        <translation>Die Lautstärke, von 0 bis 100 Prozent</translation>
    </message>
    <message>
        <source>Output device</source>
        <translation>Ausgabegerät</translation>
    </message>
    <message>
        <source>The sound device the station plays on</source>
        <translation>Das Audiogerät, auf dem der Sender spielt</translation>
    </message>
    <message>
        <source>Find in the list</source>
        <translation>In der Liste suchen</translation>
    </message>
    <message>
        <source>The stations shown hold this text in their name; Esc clears it</source>
        <translation>Die angezeigten Sender enthalten diesen Text im Namen; Esc leert ihn</translation>
    </message>
    <message>
        <source>Stations</source>
        <translation>Sender</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>The group of the station playing</source>
        <translation>Die Gruppe des spielenden Senders</translation>
    </message>
    <message>
        <source>Download Radiolist</source>
        <translation>Senderlisten laden</translation>
    </message>
    <message>
        <source>Currently playing</source>
        <translation>Aktuelle Wiedergabe</translation>
    </message>
    <message>
        <source>What the station plays now</source>
        <translation>Was der Sender gerade spielt</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>The title the station announces</source>
        <translation>Der Titel, den der Sender ankündigt</translation>
    </message>
    <message>
        <source>not playing</source>
        <translation>keine Wiedergabe</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Sender</translation>
    </message>
    <message>
        <source>The station, or what the player is doing</source>
        <translation>Der Sender oder was der Player gerade tut</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Bitrate</translation>
    </message>
    <message>
        <source>The stream&apos;s format and bitrate</source>
        <translation>Format und Bitrate des Streams</translation>
    </message>
    <message>
        <source>Oscilloscope</source>
        <translation>Oszilloskop</translation>
    </message>
    <message>
        <source>The sound&apos;s waveform</source>
        <translation>Die Wellenform des Tons</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Inf&amp;o</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Opens a web page of station lists</source>
        <translation>Öffnet eine Webseite mit Senderlisten</translation>
    </message>
    <message>
        <source>Plays the selected station, or stops it</source>
        <translation>Spielt den ausgewählten Sender oder stoppt ihn</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Shows the program&apos;s name and version</source>
        <translation>Zeigt Name und Version des Programms</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Ends the program</source>
        <translation>Beendet das Programm</translation>
    </message>
    <message>
        <source>An incorrect version of BASS.DLL was loaded</source>
        <translation>Eine falsche Version von BASS.DLL wurde geladen</translation>
    </message>
    <message>
        <source>Incorrect BASS_FX.DLL</source>
        <translation>Falsche BASS_FX.DLL</translation>
    </message>
    <message>
        <source>An incorrect version of BASS_FX.DLL was loaded (2.4 is required)</source>
        <translation>Eine falsche Version von BASS_FX.DLL wurde geladen (2.4 wird benötigt)</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Stopp</translation>
    </message>
    <message>
        <source>An internet radio player.</source>
        <translation>Ein Player für Internetradio.</translation>
    </message>
    <message>
        <source>Group Title: %1</source>
        <translation>Gruppe: %1</translation>
    </message>
    <message>
        <source>Sc&amp;heduled recordings...</source>
        <translation>Ge&amp;plante Aufnahmen...</translation>
    </message>
    <message>
        <source>Scheduled recording</source>
        <translation>Geplante Aufnahme</translation>
    </message>
    <message>
        <source>Recording %1 until %2.</source>
        <translation>Aufnahme von %1 bis %2.</translation>
    </message>
    <message>
        <source>The scheduled recording of %1 has ended.</source>
        <translation>Die geplante Aufnahme von %1 ist beendet.</translation>
    </message>
    <message>
        <source>Scheduled recordings</source>
        <translation>Geplante Aufnahmen</translation>
    </message>
    <message>
        <source>&amp;Alarms...</source>
        <translation>We&amp;cker...</translation>
    </message>
    <message>
        <source>alarm %1</source>
        <translation>Wecker %1</translation>
    </message>
</context>
<context>
    <name>MenuBar</name>
    <message>
        <source>%1 (in the station list)</source>
        <translation>%1 (in der Senderliste)</translation>
    </message>
    <message>
        <source>S&amp;tation</source>
        <translation>Sen&amp;der</translation>
    </message>
    <message>
        <source>Stat&amp;ions</source>
        <translation>Senderl&amp;iste</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>A&amp;nsicht</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Leertaste</translation>
    </message>
    <message>
        <source>Play or stop, where no button has the focus</source>
        <translation>Wiedergabe oder Stopp, wo keine Schaltfläche den Fokus hat</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Eingabetaste</translation>
    </message>
    <message>
        <source>Play the selected station (in the station list)</source>
        <translation>Den ausgewählten Sender wiedergeben (in der Senderliste)</translation>
    </message>
    <message>
        <source>Letters</source>
        <translation>Buchstaben</translation>
    </message>
    <message>
        <source>Find stations by name (in the station list)</source>
        <translation>Sender nach dem Namen suchen (in der Senderliste)</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Rücktaste</translation>
    </message>
    <message>
        <source>Take the last letter typed back (in the station list)</source>
        <translation>Zuletzt getippten Buchstaben löschen (in der Senderliste)</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Show every station again after typing; else into the notification area</source>
        <translation>Getipptes verwerfen; sonst in den Benachrichtigungsbereich</translation>
    </message>
    <message>
        <source>Alt+underlined letter</source>
        <translation>Alt+unterstrichener Buchstabe</translation>
    </message>
    <message>
        <source>Open that menu, or press that button</source>
        <translation>Dieses Menü öffnen oder diese Schaltfläche drücken</translation>
    </message>
    <message>
        <source>Tab, Shift+Tab</source>
        <translation>Tab, Umschalt+Tab</translation>
    </message>
    <message>
        <source>The next or the previous control</source>
        <translation>Das nächste oder das vorige Bedienelement</translation>
    </message>
</context>
<context>
    <name>NowPlayingPanel</name>
    <message>
        <source>live</source>
        <translation>live</translation>
    </message>
    <message>
        <source>-10 s</source>
        <translation>-10 s</translation>
    </message>
    <message>
        <source>Back 10 seconds</source>
        <translation>10 Sekunden zurück</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>Goes to the live point</source>
        <translation>Springt zum Live-Punkt</translation>
    </message>
    <message>
        <source>Goes 10 seconds back in what is kept</source>
        <translation>Geht im Aufbewahrten 10 Sekunden zurück</translation>
    </message>
    <message>
        <source>Pauses the station while it goes on coming in, or goes on</source>
        <translation>Pausiert den Sender, während er weiter empfangen wird, oder setzt fort</translation>
    </message>
    <message>
        <source>Records the station as it comes in, or stops</source>
        <translation>Nimmt den Sender beim Empfang auf oder stoppt</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>The station playing</source>
        <translation>Der spielende Sender</translation>
    </message>
    <message>
        <source>Picture of %1</source>
        <translation>Bild von %1</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Stop recording</source>
        <translation>Aufnahme stoppen</translation>
    </message>
    <message>
        <source>Recording for %1</source>
        <translation>Aufnahme seit %1</translation>
    </message>
    <message>
        <source>Recording for %1 into %2</source>
        <translation>Aufnahme seit %1 in %2</translation>
    </message>
    <message>
        <source>Resume</source>
        <comment>a button&apos;s caption, 62 px wide</comment>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Pause</source>
        <comment>a button&apos;s caption, 62 px wide</comment>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Record</source>
        <comment>a button&apos;s caption, 62 px wide</comment>
        <translation>Aufn.</translation>
    </message>
</context>
<context>
    <name>OpenArgument</name>
    <message>
        <source>&quot;%1...&quot; (%2 characters)</source>
        <translation>„%1...“ (%2 Zeichen)</translation>
    </message>
    <message>
        <source>Cannot open %1: there is no such file.</source>
        <translation>%1 kann nicht geöffnet werden: Diese Datei gibt es nicht.</translation>
    </message>
    <message>
        <source>Cannot open %1: it is not a file.</source>
        <translation>%1 kann nicht geöffnet werden: Es ist keine Datei.</translation>
    </message>
    <message>
        <source>Cannot open %1: %2.</source>
        <translation>%1 kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>Cannot open %1: it is not a playlist (M3U, PLS, XSPF or ASX).</source>
        <translation>%1 kann nicht geöffnet werden: Es ist keine Wiedergabeliste (M3U, PLS, XSPF oder ASX).</translation>
    </message>
    <message>
        <source>Cannot open %1: it names no http or https stream address.</source>
        <translation>%1 kann nicht geöffnet werden: Sie nennt keine http- oder https-Adresse eines Streams.</translation>
    </message>
    <message>
        <source>Cannot open %1: Quillon plays http and https addresses and playlist files.</source>
        <translation>%1 kann nicht geöffnet werden: Quillon spielt http- und https-Adressen und Wiedergabelisten.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <translation>„%1“</translation>
    </message>
</context>
<context>
    <name>PlayerSettings</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>%1 konnte nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>PlaylistDownload</name>
    <message>
        <source>the answer is larger than %1 MB, too large for a playlist</source>
        <translation>die Antwort ist größer als %1 MB, zu groß für eine Wiedergabeliste</translation>
    </message>
    <message>
        <source>the server did not answer within %1 seconds</source>
        <translation>der Server hat nicht binnen %1 Sekunden geantwortet</translation>
    </message>
    <message>
        <source>the server answered %1 %2</source>
        <translation>der Server antwortete %1 %2</translation>
    </message>
</context>
<context>
    <name>PositionBar</name>
    <message>
        <source>live</source>
        <translation>live</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 Stunde</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1 Stunden</translation>
    </message>
    <message>
        <source>1 minute</source>
        <translation>1 Minute</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 Minuten</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 Sekunde</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 Sekunden</translation>
    </message>
    <message>
        <source>%1 behind live</source>
        <translation>%1 hinter live</translation>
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
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Sender</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
</context>
<context>
    <name>RecentTitlesWindow</name>
    <message>
        <source>Clear the list of recent titles?</source>
        <translation>Die Liste der letzten Titel leeren?</translation>
    </message>
    <message>
        <source>Recent titles</source>
        <translation>Letzte Titel</translation>
    </message>
    <message>
        <source>The titles heard, newest first</source>
        <translation>Die gehörten Titel, neueste zuerst</translation>
    </message>
    <message>
        <source>&amp;Copy title</source>
        <translation>Titel &amp;kopieren</translation>
    </message>
    <message>
        <source>Copy title</source>
        <translation>Titel kopieren</translation>
    </message>
    <message>
        <source>&amp;Search the web</source>
        <translation>Im &amp;Web suchen</translation>
    </message>
    <message>
        <source>Search the web</source>
        <translation>Im Web suchen</translation>
    </message>
    <message>
        <source>C&amp;lear list</source>
        <translation>Liste &amp;leeren</translation>
    </message>
    <message>
        <source>Clear list</source>
        <translation>Liste leeren</translation>
    </message>
    <message>
        <source>&amp;Listen again</source>
        <translation>Erneut &amp;anhören</translation>
    </message>
    <message>
        <source>Listen again</source>
        <translation>Erneut anhören</translation>
    </message>
    <message>
        <source>Sa&amp;ve from its start</source>
        <translation>Ab &amp;Beginn speichern</translation>
    </message>
    <message>
        <source>Save from its start</source>
        <translation>Ab Beginn speichern</translation>
    </message>
    <message>
        <source>Plays the title again from its start, while it is kept</source>
        <translation>Spielt den Titel erneut ab seinem Beginn, solange er aufbewahrt ist</translation>
    </message>
    <message>
        <source>Saves the station from the title&apos;s start, while it is kept</source>
        <translation>Speichert den Sender ab dem Beginn des Titels, solange er aufbewahrt ist</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>The recent titles could not be cleared: %1 cannot be written.</source>
        <translation>Die letzten Titel konnten nicht geleert werden: %1 kann nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>ScheduledRecordingsDialog</name>
    <message>
        <source>every day</source>
        <translation>täglich</translation>
    </message>
    <message>
        <source>Scheduled recordings</source>
        <translation>Geplante Aufnahmen</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Sender</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Some lines of %1 could not be read; they are kept as they are.</source>
        <translation>Einige Zeilen von %1 konnten nicht gelesen werden; sie bleiben, wie sie sind.</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>C&amp;hange</source>
        <translation>Ä&amp;ndern</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>S&amp;tation:</source>
        <translation>Sen&amp;der:</translation>
    </message>
    <message>
        <source>&amp;Start:</source>
        <translation>&amp;Beginn:</translation>
    </message>
    <message>
        <source> min</source>
        <translation> Min.</translation>
    </message>
    <message>
        <source>&amp;Length:</source>
        <translation>&amp;Länge:</translation>
    </message>
    <message>
        <source>&amp;End:</source>
        <translation>E&amp;nde:</translation>
    </message>
    <message>
        <source>&amp;Weekly on:</source>
        <translation>&amp;Wöchentlich am:</translation>
    </message>
    <message>
        <source>&amp;Once on:</source>
        <translation>&amp;Einmal am:</translation>
    </message>
    <message>
        <source>Choose the days of the week, or one date.</source>
        <translation>Wählen Sie die Wochentage oder ein Datum.</translation>
    </message>
</context>
<context>
    <name>SleepTimerMenu</name>
    <message>
        <source>Sleep &amp;timer</source>
        <translation>Einschlaf&amp;timer</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 Minuten</translation>
    </message>
    <message>
        <source>After this &amp;title</source>
        <translation>Nach diesem &amp;Titel</translation>
    </message>
    <message>
        <source>&amp;Cancel the sleep timer</source>
        <translation>Einschlaftimer &amp;abbrechen</translation>
    </message>
    <message>
        <source>&amp;Cancel the sleep timer (%1)</source>
        <translation>Einschlaftimer &amp;abbrechen (%1)</translation>
    </message>
</context>
<context>
    <name>StationDialog</name>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Save anyway</source>
        <translation>&amp;Trotzdem speichern</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Address check</source>
        <translation>Adressprüfung</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Adresse:</translation>
    </message>
    <message>
        <source>&amp;Group:</source>
        <translation>&amp;Gruppe:</translation>
    </message>
    <message>
        <source>does not play: the server did not answer within %1 seconds</source>
        <translation>spielt nicht: der Server hat nicht binnen %1 Sekunden geantwortet</translation>
    </message>
    <message>
        <source>The check was cancelled.</source>
        <translation>Die Prüfung wurde abgebrochen.</translation>
    </message>
    <message>
        <source>A station needs a name.</source>
        <translation>Ein Sender braucht einen Namen.</translation>
    </message>
    <message>
        <source>A station needs an address.</source>
        <translation>Ein Sender braucht eine Adresse.</translation>
    </message>
    <message>
        <source>Trying the address...</source>
        <translation>Adresse wird probiert...</translation>
    </message>
    <message>
        <source>Stored as: %1</source>
        <translation>Gespeichert als: %1</translation>
    </message>
</context>
<context>
    <name>StationListActions</name>
    <message>
        <source>&amp;Add station...</source>
        <translation>Sender &amp;hinzufügen...</translation>
    </message>
    <message>
        <source>&amp;Find stations...</source>
        <translation>Sender &amp;suchen...</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Bearbeiten...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>&amp;Undo removal</source>
        <translation>Entfernen &amp;rückgängig machen</translation>
    </message>
    <message>
        <source>Undo the last removal</source>
        <translation>Letztes Entfernen rückgängig machen</translation>
    </message>
    <message>
        <source>Move &amp;down</source>
        <translation>Nach &amp;unten</translation>
    </message>
    <message>
        <source>&amp;Copy address</source>
        <translation>Adresse &amp;kopieren</translation>
    </message>
    <message>
        <source>&amp;Import playlist...</source>
        <translation>Wiedergabeliste &amp;importieren...</translation>
    </message>
    <message>
        <source>Import from a &amp;link...</source>
        <translation>Von einem &amp;Link importieren...</translation>
    </message>
    <message>
        <source>E&amp;xport list...</source>
        <translation>Liste e&amp;xportieren...</translation>
    </message>
    <message>
        <source>&amp;Undo removal of &quot;%1&quot;</source>
        <translation>Entfernen von „%1“ &amp;rückgängig machen</translation>
    </message>
    <message>
        <source>Export group &quot;%1&quot;...</source>
        <translation>Gruppe „%1“ exportieren...</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Wiedergabe</translation>
    </message>
    <message>
        <source>1 station added, %1 skipped (already in the list or without an address).</source>
        <translation>1 Sender hinzugefügt, %1 übersprungen (schon in der Liste oder ohne Adresse).</translation>
    </message>
    <message>
        <source>%1 stations added, %2 skipped (already in the list or without an address).</source>
        <translation>%1 Sender hinzugefügt, %2 übersprungen (schon in der Liste oder ohne Adresse).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; exists already, so nothing was exported. Choose another name, or type the whole name with &quot;.m3u&quot; to replace it.</source>
        <translation>„%1“ gibt es schon, daher wurde nichts exportiert. Wählen Sie einen anderen Namen oder geben Sie den ganzen Namen mit „.m3u“ ein, um die Datei zu ersetzen.</translation>
    </message>
    <message>
        <source>Playlists</source>
        <translation>Wiedergabelisten</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>Add station</source>
        <translation>Sender hinzufügen</translation>
    </message>
    <message>
        <source>Edit station</source>
        <translation>Sender bearbeiten</translation>
    </message>
    <message>
        <source>Import playlist</source>
        <translation>Wiedergabeliste importieren</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 is too large for a playlist.</source>
        <translation>%1 ist zu groß für eine Wiedergabeliste.</translation>
    </message>
    <message>
        <source>Import from a link</source>
        <translation>Von einem Link importieren</translation>
    </message>
    <message>
        <source>Address of a playlist (M3U, PLS, XSPF or ASX):</source>
        <translation>Adresse einer Wiedergabeliste (M3U, PLS, XSPF oder ASX):</translation>
    </message>
    <message>
        <source>A playlist link starts with http:// or https://.</source>
        <translation>Ein Link einer Wiedergabeliste beginnt mit http:// oder https://.</translation>
    </message>
    <message>
        <source>Cannot download %1: %2</source>
        <translation>%1 kann nicht heruntergeladen werden: %2</translation>
    </message>
    <message>
        <source>Export group</source>
        <translation>Gruppe exportieren</translation>
    </message>
    <message>
        <source>Export list</source>
        <translation>Liste exportieren</translation>
    </message>
    <message>
        <source>&amp;Move up</source>
        <translation>Nach &amp;oben</translation>
    </message>
</context>
<context>
    <name>TimeShiftControls</name>
    <message>
        <source>Currently playing</source>
        <translation>Aktuelle Wiedergabe</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Back 10 seconds</source>
        <translation>10 Sekunden zurück</translation>
    </message>
    <message>
        <source>Forward 10 seconds</source>
        <translation>10 Sekunden vor</translation>
    </message>
    <message>
        <source>Back 1 minute</source>
        <translation>1 Minute zurück</translation>
    </message>
    <message>
        <source>Forward 1 minute</source>
        <translation>1 Minute vor</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Split recordings by title</source>
        <translation>Aufnahmen nach Titeln teilen</translation>
    </message>
    <message>
        <source>This title from its start</source>
        <translation>Diesen Titel ab Beginn</translation>
    </message>
    <message>
        <source>The last %1 minutes</source>
        <translation>Die letzten %1 Minuten</translation>
    </message>
    <message>
        <source>Save the last minutes</source>
        <translation>Die letzten Minuten speichern</translation>
    </message>
    <message>
        <source>The pause was longer than the player keeps of a station: it goes on from the oldest part kept, %1 seconds of the station were lost.</source>
        <translation>Die Pause war länger, als der Player von einem Sender aufbewahrt: Es geht ab dem ältesten aufbewahrten Teil weiter, %1 Sekunden des Senders gingen verloren.</translation>
    </message>
    <message>
        <source>paused</source>
        <translation>pausiert</translation>
    </message>
    <message>
        <source>recording</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>rewind limited to memory (the cache file cannot grow)</source>
        <translation>Zurückspulen nur im Speicher (die Cache-Datei kann nicht wachsen)</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Saved &quot;%1&quot;.</source>
        <translation>„%1“ gespeichert.</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Find stations...</source>
        <translation>Sendersuche...</translation>
    </message>
    <message>
        <source>Recent titles...</source>
        <translation>Letzte Titel...</translation>
    </message>
    <message>
        <source>Title notifications</source>
        <translation>Titelbenachrichtigungen</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>not playing</source>
        <translation>keine Wiedergabe</translation>
    </message>
    <message>
        <source>Stations</source>
        <translation>Sender</translation>
    </message>
    <message>
        <source>More...</source>
        <translation>Mehr...</translation>
    </message>
    <message>
        <source>Scheduled recordings...</source>
        <translation>Geplante Aufnahmen...</translation>
    </message>
</context>
<context>
    <name>VolumeControls</name>
    <message>
        <source>Click to mute or to hear again (M)</source>
        <translation>Klicken, um stumm zu schalten oder wieder zu hören (M)</translation>
    </message>
    <message>
        <source>&amp;Mute</source>
        <translation>Stu&amp;mm</translation>
    </message>
    <message>
        <source>Muted: %1%</source>
        <translation>Stumm: %1 %</translation>
    </message>
    <message>
        <source>Volume: %1%</source>
        <translation>Lautst.: %1 %</translation>
    </message>
</context>
<context>
    <name>WindowCommands</name>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Wiedergabe</translation>
    </message>
    <message>
        <source>Play or stop</source>
        <translation>Wiedergabe oder Stopp</translation>
    </message>
    <message>
        <source>Volume &amp;up</source>
        <translation>Lautstärke &amp;erhöhen</translation>
    </message>
    <message>
        <source>Volume &amp;down</source>
        <translation>Lautstärke &amp;verringern</translation>
    </message>
    <message>
        <source>&amp;Recent titles...</source>
        <translation>&amp;Letzte Titel...</translation>
    </message>
    <message>
        <source>&amp;Keys</source>
        <translation>&amp;Tasten</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Stopp</translation>
    </message>
</context>
<context>
    <name>alarms::AlarmClock</name>
    <message>
        <source>Alarm tone</source>
        <translation>Weckton</translation>
    </message>
</context>
<context>
    <name>control::SleepTimer</name>
    <message>
        <source>sleep after this title</source>
        <translation>aus nach diesem Titel</translation>
    </message>
    <message>
        <source>sleep in %1:%2</source>
        <translation>aus in %1:%2</translation>
    </message>
</context>
<context>
    <name>desktop_bus::AlarmsAdaptor</name>
    <message>
        <source>An alarm reads: on 06:45 Mon,Tue,Wed,Thu,Fri 40 ADDRESS NAME</source>
        <translation>Ein Wecker lautet: on 06:45 Mon,Tue,Wed,Thu,Fri 40 ADRESSE NAME</translation>
    </message>
    <message>
        <source>There is no alarm %1.</source>
        <translation>Es gibt keinen Wecker %1.</translation>
    </message>
</context>
<context>
    <name>desktop_bus::DesktopBus</name>
    <message>
        <source>Quillon: not on the session bus: %1</source>
        <translation>Quillon: nicht auf dem Sitzungsbus: %1</translation>
    </message>
    <message>
        <source>no session bus</source>
        <translation>kein Sitzungsbus</translation>
    </message>
    <message>
        <source>the object path is taken</source>
        <translation>der Objektpfad ist belegt</translation>
    </message>
    <message>
        <source>another player holds %1</source>
        <translation>ein anderer Player belegt %1</translation>
    </message>
</context>
<context>
    <name>desktop_bus::RecorderAdaptor</name>
    <message>
        <source>The station stopped before the save was written whole: its file holds what was written.</source>
        <translation>Der Sender hat aufgehört, bevor das Gespeicherte ganz geschrieben war: seine Datei enthält, was geschrieben wurde.</translation>
    </message>
    <message>
        <source>Save the last minutes: give 1 minute or more.</source>
        <translation>Letzte Minuten speichern: geben Sie 1 Minute oder mehr an.</translation>
    </message>
    <message>
        <source>The save did not begin.</source>
        <translation>Das Speichern hat nicht begonnen.</translation>
    </message>
</context>
<context>
    <name>desktop_bus::SleepTimerAdaptor</name>
    <message>
        <source>The sleep timer takes 1 to 1440 minutes.</source>
        <translation>Der Einschlaftimer nimmt 1 bis 1440 Minuten.</translation>
    </message>
</context>
<context>
    <name>desktop_bus::SystemEvents</name>
    <message>
        <source>Closes the station&apos;s connection before sleep</source>
        <translation>Schließt vor dem Ruhezustand die Verbindung zum Sender</translation>
    </message>
</context>
<context>
    <name>directory::DirectoryClient</name>
    <message>
        <source>The station directory cannot be reached: %1. Check the internet connection, or try again later.</source>
        <translation>Das Senderverzeichnis ist nicht erreichbar: %1. Prüfen Sie die Internetverbindung oder versuchen Sie es später noch einmal.</translation>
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
        <translation>%1 hat eine Antwort gesendet, die sich nicht lesen lässt (%2)</translation>
    </message>
    <message>
        <source>%1 did not answer within %2 s</source>
        <translation>%1 hat nicht innerhalb von %2&#xa0;s geantwortet</translation>
    </message>
    <message>
        <source>%1 sent an answer larger than %2</source>
        <translation>%1 hat eine Antwort größer als %2 gesendet</translation>
    </message>
    <message>
        <source>%1 answered HTTP %2 %3</source>
        <translation>%1 antwortete HTTP %2 %3</translation>
    </message>
    <message>
        <source>At most %1 stations can be refreshed at once.</source>
        <translation>Höchstens %1 Sender lassen sich auf einmal auffrischen.</translation>
    </message>
    <message>
        <source>no reason given</source>
        <translation>ohne Angabe eines Grundes</translation>
    </message>
    <message>
        <source>The station directory did not count the start: %1.</source>
        <translation>Das Senderverzeichnis hat den Start nicht gezählt: %1.</translation>
    </message>
    <message>
        <source>The station has no valid directory id (%1).</source>
        <translation>Der Sender hat keine gültige Verzeichnis-ID (%1).</translation>
    </message>
</context>
<context>
    <name>directory::ServerList</name>
    <message>
        <source>the name %1 does not resolve (%2)</source>
        <translation>der Name %1 lässt sich nicht auflösen (%2)</translation>
    </message>
    <message>
        <source>no address of %1 has a server name</source>
        <translation>keine Adresse von %1 hat einen Servernamen</translation>
    </message>
    <message>
        <source>none of the servers named in the settings is an https address</source>
        <translation>keiner der in den Einstellungen genannten Server ist eine https-Adresse</translation>
    </message>
</context>
<context>
    <name>directory::StationRecords</name>
    <message>
        <source>not JSON: %1 at byte %2</source>
        <translation>kein JSON: %1 bei Byte %2</translation>
    </message>
    <message>
        <source>not a list</source>
        <translation>keine Liste</translation>
    </message>
    <message>
        <source>not a record</source>
        <translation>kein Datensatz</translation>
    </message>
</context>
<context>
    <name>history::RecentTitlesModel</name>
    <message>
        <source>Could not trim &quot;%1&quot;: %2.</source>
        <translation>„%1“ konnte nicht gekürzt werden: %2.</translation>
    </message>
    <message>
        <source>Could not add the title to &quot;%1&quot;: %2.</source>
        <translation>Der Titel konnte nicht zu „%1“ hinzugefügt werden: %2.</translation>
    </message>
    <message>
        <source>Could not clear &quot;%1&quot;: %2.</source>
        <translation>„%1“ konnte nicht geleert werden: %2.</translation>
    </message>
</context>
<context>
    <name>playback::AddressCheck</name>
    <message>
        <source>does not play: the address cannot be opened (no such server, refused, or the server answered with an error)</source>
        <translation>spielt nicht: die Adresse lässt sich nicht öffnen (kein solcher Server, abgelehnt, oder der Server antwortete mit einem Fehler)</translation>
    </message>
    <message>
        <source>does not play: the server did not answer in time</source>
        <translation>spielt nicht: der Server hat nicht rechtzeitig geantwortet</translation>
    </message>
    <message>
        <source>does not play: the server sends no sound Quillon can play</source>
        <translation>spielt nicht: der Server sendet keinen Ton, den Quillon wiedergeben kann</translation>
    </message>
    <message>
        <source>does not play: the secure connection failed (its certificate was refused)</source>
        <translation>spielt nicht: die sichere Verbindung ist gescheitert (ihr Zertifikat wurde abgelehnt)</translation>
    </message>
    <message>
        <source>does not play: there is no network</source>
        <translation>spielt nicht: es gibt kein Netzwerk</translation>
    </message>
    <message>
        <source>does not play (error code: %1)</source>
        <translation>spielt nicht (Fehlercode: %1)</translation>
    </message>
    <message>
        <source>%1 kbit/s</source>
        <translation>%1&#xa0;kbit/s</translation>
    </message>
    <message>
        <source>plays</source>
        <translation>spielt</translation>
    </message>
    <message>
        <source>plays: %1</source>
        <translation>spielt: %1</translation>
    </message>
</context>
<context>
    <name>playback::DeviceNames</name>
    <message>
        <source>No sound</source>
        <translation>Kein Ton</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
</context>
<context>
    <name>playback::SessionTexts</name>
    <message>
        <source>&quot;%1&quot;</source>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>connecting...</source>
        <translation>verbinde...</translation>
    </message>
    <message>
        <source>not playing</source>
        <translation>keine Wiedergabe</translation>
    </message>
    <message>
        <source>buffering... %1%</source>
        <translation>puffere... %1&#xa0;%</translation>
    </message>
    <message>
        <source>reconnecting... %1:%2</source>
        <translation>verbinde neu... %1:%2</translation>
    </message>
    <message>
        <source>bitrate: %1</source>
        <translation>Bitrate: %1</translation>
    </message>
    <message>
        <source>(error code: %1)</source>
        <translation>(Fehlercode: %1)</translation>
    </message>
    <message>
        <source>Can&apos;t play the stream</source>
        <translation>Der Stream kann nicht wiedergegeben werden</translation>
    </message>
    <message>
        <source>Can&apos;t initialize device</source>
        <translation>Das Gerät kann nicht initialisiert werden</translation>
    </message>
    <message>
        <source>Nothing is playing that could be recorded.</source>
        <translation>Es spielt nichts, was sich aufnehmen ließe.</translation>
    </message>
    <message>
        <source>Cannot record into %1: the folder cannot be made or written to. Another folder can be named with RecordFolder= in radio_config.cfg.</source>
        <translation>Aufnahme nach %1 nicht möglich: der Ordner lässt sich nicht anlegen oder beschreiben. Ein anderer Ordner lässt sich mit RecordFolder= in radio_config.cfg angeben.</translation>
    </message>
    <message>
        <source>Nothing of the station has been kept yet: try again in a moment.</source>
        <translation>Vom Sender ist noch nichts gespeichert: versuchen Sie es gleich noch einmal.</translation>
    </message>
    <message>
        <source>Cannot record the station</source>
        <translation>Der Sender kann nicht aufgenommen werden</translation>
    </message>
    <message>
        <source>The recording stopped: the disk is full or the file could not be written.</source>
        <translation>Die Aufnahme hat aufgehört: die Platte ist voll, oder die Datei ließ sich nicht schreiben.</translation>
    </message>
    <message>
        <source>The recording stopped: its next file could not be made.</source>
        <translation>Die Aufnahme hat aufgehört: ihre nächste Datei ließ sich nicht anlegen.</translation>
    </message>
    <message>
        <source>The recording stopped</source>
        <translation>Die Aufnahme hat aufgehört</translation>
    </message>
    <message>
        <source> What was recorded until then is kept in %1.</source>
        <translation> Was bis dahin aufgenommen wurde, bleibt in %1.</translation>
    </message>
</context>
<context>
    <name>playback::StationLoudness</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>%1 konnte nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>recording_schedule::ScheduledRecorder</name>
    <message>
        <source>the station cannot be reached or refused the connection</source>
        <translation>der Sender ist nicht erreichbar oder hat die Verbindung abgelehnt</translation>
    </message>
    <message>
        <source>the station did not answer in time</source>
        <translation>der Sender hat nicht rechtzeitig geantwortet</translation>
    </message>
    <message>
        <source>the station&apos;s certificate was refused</source>
        <translation>das Zertifikat des Senders wurde abgelehnt</translation>
    </message>
    <message>
        <source>the station sends no audio that can be recorded</source>
        <translation>der Sender sendet keinen Ton, der aufgenommen werden kann</translation>
    </message>
    <message>
        <source>the sound output is not open</source>
        <translation>die Tonausgabe ist nicht geöffnet</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>Fehler %1</translation>
    </message>
    <message>
        <source>The scheduled recording of %1 lost the station; it is tried again until %2.</source>
        <translation>Die geplante Aufnahme von %1 hat den Sender verloren; er wird bis %2 erneut versucht.</translation>
    </message>
    <message>
        <source>The scheduled recording of %1 could not start: %2. It is tried again until %3.</source>
        <translation>Die geplante Aufnahme von %1 konnte nicht beginnen: %2. Sie wird bis %3 erneut versucht.</translation>
    </message>
    <message>
        <source>The scheduled recording of %1 got no sound from %2 to %3: the station could not be recorded.</source>
        <translation>Die geplante Aufnahme von %1 hat von %2 bis %3 keinen Ton erhalten: Der Sender konnte nicht aufgenommen werden.</translation>
    </message>
</context>
<context>
    <name>stations::FailureReason</name>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Zu viele offene Dateien</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Dateizugriff verweigert</translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation>Lesen über das Dateiende hinaus</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Datenträger voll</translation>
    </message>
    <message>
        <source>Invalid numeric input</source>
        <translation>Ungültige numerische Eingabe</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>E/A-Fehler %1</translation>
    </message>
    <message>
        <source>The address must begin with http:// or https://.</source>
        <translation>Die Adresse muss mit http:// oder https:// beginnen.</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden. %2</translation>
    </message>
    <message>
        <source>Invalid filename (the name is too long, or the file system refuses it)</source>
        <translation>Ungültiger Dateiname (der Name ist zu lang, oder das Dateisystem lehnt ihn ab)</translation>
    </message>
    <message>
        <source>a file of that name exists</source>
        <translation>eine Datei dieses Namens gibt es schon</translation>
    </message>
</context>
<context>
    <name>stations::FolderStore</name>
    <message>
        <source>A station in the stations folder needs a name.</source>
        <translation>Ein Sender im Senderordner braucht einen Namen.</translation>
    </message>
    <message>
        <source>A station named &quot;%1&quot; is already in the stations folder.</source>
        <translation>Ein Sender namens „%1“ ist schon im Senderordner.</translation>
    </message>
    <message>
        <source>The stations folder keeps no order: it lists a file per station, by its name.</source>
        <translation>Der Senderordner kennt keine Reihenfolge: er führt eine Datei je Sender, nach ihrem Namen.</translation>
    </message>
    <message>
        <source>The station &quot;%1&quot; is no longer in the stations folder (another program removed it). The list shows what the folder holds now.</source>
        <translation>Der Sender „%1“ ist nicht mehr im Senderordner (ein anderes Programm hat ihn entfernt). Die Liste zeigt, was der Ordner jetzt enthält.</translation>
    </message>
    <message>
        <source>Could not write the station file &quot;%1&quot;: %2.</source>
        <translation>Die Senderdatei „%1“ konnte nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>Could not write the station file &quot;%1&quot;: %2. The station is as it was.</source>
        <translation>Die Senderdatei „%1“ konnte nicht geschrieben werden: %2. Der Sender ist, wie er war.</translation>
    </message>
    <message>
        <source>Could not delete the station file &quot;%1&quot;: %2. The station is as it was.</source>
        <translation>Die Senderdatei „%1“ konnte nicht gelöscht werden: %2. Der Sender ist, wie er war.</translation>
    </message>
    <message>
        <source>Could not write the station file &quot;%1&quot; back: %2.</source>
        <translation>Die Senderdatei „%1“ konnte nicht zurückgeschrieben werden: %2.</translation>
    </message>
</context>
<context>
    <name>stations::PlaylistStore</name>
    <message>
        <source>The station list has not been read.</source>
        <translation>Die Senderliste wurde nicht gelesen.</translation>
    </message>
    <message>
        <source>The station list could not be read, so it is not changed.</source>
        <translation>Die Senderliste konnte nicht gelesen werden und bleibt daher unverändert.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an extended M3U playlist, so it is not written over.</source>
        <translation>„%1“ ist keine erweiterte M3U-Wiedergabeliste und wird daher nicht überschrieben.</translation>
    </message>
    <message>
        <source>Wrong format m3u</source>
        <translation>Falsches M3U-Format</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed by another program, and the station &quot;%2&quot; is no longer in it. The list shows what the file holds now.</source>
        <translation>„%1“ wurde von einem anderen Programm geändert, und der Sender „%2“ ist nicht mehr darin. Die Liste zeigt, was die Datei jetzt enthält.</translation>
    </message>
    <message>
        <source>%1. Nothing was changed.</source>
        <translation>%1. Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no longer an extended M3U playlist (another program changed it); nothing was saved.</source>
        <translation>„%1“ ist keine erweiterte M3U-Wiedergabeliste mehr (ein anderes Programm hat sie geändert); es wurde nichts gespeichert.</translation>
    </message>
    <message>
        <source>The change cannot be stored in &quot;%1&quot; so that it reads back as it was meant; nothing was saved.</source>
        <translation>Die Änderung lässt sich nicht so in „%1“ speichern, dass sie gelesen wird wie gemeint; es wurde nichts gespeichert.</translation>
    </message>
    <message>
        <source>Could not save &quot;%1&quot;: %2. The file is as it was, and the list shows what it holds.</source>
        <translation>„%1“ konnte nicht gespeichert werden: %2. Die Datei ist, wie sie war, und die Liste zeigt, was sie enthält.</translation>
    </message>
</context>
<context>
    <name>stations::RemovalUndo</name>
    <message>
        <source>No station was removed.</source>
        <translation>Es wurde kein Sender entfernt.</translation>
    </message>
</context>
<context>
    <name>stations::StationListModel</name>
    <message>
        <source>The station list could not be copied to %1, so it is not changed.</source>
        <translation>Die Senderliste konnte nicht nach %1 kopiert werden und bleibt daher unverändert.</translation>
    </message>
</context>
<context>
    <name>stations::StationStore</name>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Listenindex außerhalb des gültigen Bereichs (%1)</translation>
    </message>
    <message>
        <source>There is no station at row %1.</source>
        <translation>In Zeile %1 gibt es keinen Sender.</translation>
    </message>
    <message>
        <source>There is no row to move it to.</source>
        <translation>Es gibt keine Zeile, in die er sich verschieben ließe.</translation>
    </message>
    <message>
        <source>This is the playlist of one stream (HLS), not a list of stations: add its address as a station.</source>
        <translation>Dies ist die Wiedergabeliste eines einzelnen Streams (HLS), keine Liste von Sendern: fügen Sie ihre Adresse als Sender hinzu.</translation>
    </message>
    <message>
        <source>The playlist holds no stations.</source>
        <translation>Die Wiedergabeliste enthält keine Sender.</translation>
    </message>
    <message>
        <source>Could not write &quot;%1&quot;: %2.</source>
        <translation>„%1“ konnte nicht geschrieben werden: %2.</translation>
    </message>
</context>
</TS>
