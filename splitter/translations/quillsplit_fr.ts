<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>quillsplit::Errors</name>
    <message>
        <source>File not found</source>
        <translation>Fichier introuvable</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Nom de fichier non valide</translation>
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
        <source>while reading the playlist %1</source>
        <translation>lors de la lecture de la liste de lecture %1</translation>
    </message>
    <message>
        <source>while writing %1</source>
        <translation>lors de l&apos;écriture de %1</translation>
    </message>
    <message>
        <source>while creating the folder %1</source>
        <translation>lors de la création du dossier %1</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Impossible d&apos;ouvrir le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>Exception %1 in module %2</source>
        <translation>Exception %1 dans le module %2</translation>
    </message>
    <message>
        <source>Exception %1 in module %2 %3</source>
        <translation>Exception %1 dans le module %2 %3</translation>
    </message>
</context>
<context>
    <name>quillsplit::Lines</name>
    <message>
        <source>Usage: Quillsplit &lt;M3U filename&gt;</source>
        <translation>Utilisation : Quillsplit &lt;fichier M3U&gt;</translation>
    </message>
    <message>
        <source>Turns an M3U playlist into a folder &quot;stations&quot; beside this program, one file per
station, which the player Quillon reads as its station list.

  -h, --help  shows this help and ends
  --version   shows the version and ends
</source>
        <translation>Transforme une liste de lecture M3U en un dossier « stations » à côté de ce programme, un
fichier par station, que le lecteur Quillon lit comme sa liste des stations.

  -h, --help  affiche cette aide et quitte
  --version   affiche la version et quitte
</translation>
    </message>
    <message>
        <source>please delete or rename the folder stations</source>
        <translation>veuillez supprimer ou renommer le dossier stations</translation>
    </message>
    <message>
        <source>%1: line %2 skipped, no station name for the address %3</source>
        <translation>%1 : ligne %2 ignorée, aucun nom de station pour l&apos;adresse %3</translation>
    </message>
    <message>
        <source>%1: line %2 skipped, the station name %3 names a folder, not a file, for the address %4</source>
        <translation>%1 : ligne %2 ignorée, le nom de station %3 désigne un dossier, pas un fichier, pour l&apos;adresse %4</translation>
    </message>
    <message>
        <source>%1: line %2 skipped, no station name of its own for the address %3; the station %4 keeps the address before it</source>
        <translation>%1 : ligne %2 ignorée, aucun nom de station propre pour l&apos;adresse %3 ; la station %4 garde l&apos;adresse précédente</translation>
    </message>
    <message>
        <source>%1: line %2: the station name of %3 bytes is longer than a file name may be; its station is filed under the first %4 bytes, %5</source>
        <translation>%1 : ligne %2 : le nom de station de %3 octets est plus long qu&apos;un nom de fichier ne peut l&apos;être ; sa station est rangée sous les %4 premiers octets, %5</translation>
    </message>
</context>
<context>
    <name>quillsplit::Numbers</name>
    <message>
        <source>C</source>
        <comment>the locale whose way of writing numbers the translation follows, such as de_DE</comment>
        <translation>fr_FR</translation>
    </message>
</context>
</TS>
