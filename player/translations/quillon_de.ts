<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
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
        <source>Start with the &amp;desktop</source>
        <translation>Mit der &amp;Arbeitsumgebung starten</translation>
    </message>
    <message>
        <source>Starts Quillon in the notification area when you log in</source>
        <translation>Startet Quillon bei der Anmeldung im Benachrichtigungsbereich</translation>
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
    <name>RecentTitlesWindow</name>
    <message>
        <source>Clear the list of recent titles?</source>
        <translation>Die Liste der letzten Titel leeren?</translation>
    </message>
</context>
<context>
    <name>SleepTimerMenu</name>
    <message>
        <source>Sleep &amp;timer</source>
        <translation>Ein&amp;schlaftimer</translation>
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
        <source>Move &amp;up</source>
        <translation>Nach &amp;oben</translation>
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
        <translation>Stumm: %1%</translation>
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
    <name>desktop_bus::SleepTimerAdaptor</name>
    <message>
        <source>The sleep timer takes 1 to 1440 minutes.</source>
        <translation>Der Einschlaftimer nimmt 1 bis 1440 Minuten.</translation>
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
    <name>stations::StationListModel</name>
    <message>
        <source>The station list could not be copied to %1, so it is not changed.</source>
        <translation>Die Senderliste konnte nicht nach %1 kopiert werden und bleibt daher unverändert.</translation>
    </message>
</context>
</TS>
