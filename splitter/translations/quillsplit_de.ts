<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>quillsplit::Errors</name>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Ungültiger Dateiname</translation>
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
        <source>while reading the playlist %1</source>
        <translation>beim Lesen der Wiedergabeliste %1</translation>
    </message>
    <message>
        <source>while writing %1</source>
        <translation>beim Schreiben von %1</translation>
    </message>
    <message>
        <source>while creating the folder %1</source>
        <translation>beim Anlegen des Ordners %1</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genügend Speicher</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden. %2</translation>
    </message>
    <message>
        <source>Exception %1 in module %2</source>
        <translation>Ausnahme %1 im Modul %2</translation>
    </message>
    <message>
        <source>Exception %1 in module %2 %3</source>
        <translation>Ausnahme %1 im Modul %2 %3</translation>
    </message>
</context>
<context>
    <name>quillsplit::Lines</name>
    <message>
        <source>Usage: Quillsplit &lt;M3U filename&gt;</source>
        <translation>Aufruf: Quillsplit &lt;M3U-Dateiname&gt;</translation>
    </message>
    <message>
        <source>Turns an M3U playlist into a folder &quot;stations&quot; beside this program, one file per
station, which the player Quillon reads as its station list.

  -h, --help  shows this help and ends
  --version   shows the version and ends
</source>
        <translation>Macht aus einer M3U-Wiedergabeliste einen Ordner „stations“ neben diesem Programm, eine
Datei je Sender, den der Player Quillon als seine Senderliste liest.

  -h, --help  zeigt diese Hilfe und endet
  --version   zeigt die Version und endet
</translation>
    </message>
    <message>
        <source>please delete or rename the folder stations</source>
        <translation>bitte löschen oder benennen Sie den Ordner stations um</translation>
    </message>
    <message>
        <source>%1: line %2 skipped, no station name for the address %3</source>
        <translation>%1: Zeile %2 übersprungen, kein Sendername für die Adresse %3</translation>
    </message>
    <message>
        <source>%1: line %2 skipped, the station name %3 names a folder, not a file, for the address %4</source>
        <translation>%1: Zeile %2 übersprungen, der Sendername %3 nennt einen Ordner, keine Datei, für die Adresse %4</translation>
    </message>
    <message>
        <source>%1: line %2 skipped, no station name of its own for the address %3; the station %4 keeps the address before it</source>
        <translation>%1: Zeile %2 übersprungen, kein eigener Sendername für die Adresse %3; der Sender %4 behält die Adresse davor</translation>
    </message>
    <message>
        <source>%1: line %2: the station name of %3 bytes is longer than a file name may be; its station is filed under the first %4 bytes, %5</source>
        <translation>%1: Zeile %2: der Sendername von %3 Bytes ist länger, als ein Dateiname sein darf; sein Sender steht unter den ersten %4 Bytes, %5</translation>
    </message>
</context>
<context>
    <name>quillsplit::Numbers</name>
    <message>
        <source>C</source>
        <comment>the locale whose way of writing numbers the translation follows, such as de_DE</comment>
        <translation>de_DE</translation>
    </message>
</context>
</TS>
