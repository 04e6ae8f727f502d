<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>quillsplit::Errors</name>
    <message>
        <source>File not found</source>
        <translation>No se encuentra el archivo</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Nombre de archivo no válido</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Demasiados archivos abiertos</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Acceso al archivo denegado</translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation>Lectura más allá del final del archivo</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Disco lleno</translation>
    </message>
    <message>
        <source>Invalid numeric input</source>
        <translation>Entrada numérica no válida</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>Error de E/S %1</translation>
    </message>
    <message>
        <source>while reading the playlist %1</source>
        <translation>al leer la lista de reproducción %1</translation>
    </message>
    <message>
        <source>while writing %1</source>
        <translation>al escribir %1</translation>
    </message>
    <message>
        <source>while creating the folder %1</source>
        <translation>al crear la carpeta %1</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Memoria insuficiente</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>No se puede abrir el archivo «%1». %2</translation>
    </message>
    <message>
        <source>Exception %1 in module %2</source>
        <translation>Excepción %1 en el módulo %2</translation>
    </message>
    <message>
        <source>Exception %1 in module %2 %3</source>
        <translation>Excepción %1 en el módulo %2 %3</translation>
    </message>
</context>
<context>
    <name>quillsplit::Lines</name>
    <message>
        <source>Usage: Quillsplit &lt;M3U filename&gt;</source>
        <translation>Uso: Quillsplit &lt;archivo M3U&gt;</translation>
    </message>
    <message>
        <source>Turns an M3U playlist into a folder &quot;stations&quot; beside this program, one file per
station, which the player Quillon reads as its station list.

  -h, --help  shows this help and ends
  --version   shows the version and ends
</source>
        <translation>Convierte una lista de reproducción M3U en una carpeta «stations» junto a este programa, un
archivo por emisora, que el reproductor Quillon lee como su lista de emisoras.

  -h, --help  muestra esta ayuda y termina
  --version   muestra la versión y termina
</translation>
    </message>
    <message>
        <source>please delete or rename the folder stations</source>
        <translation>borre o cambie el nombre de la carpeta stations</translation>
    </message>
    <message>
        <source>%1: line %2 skipped, no station name for the address %3</source>
        <translation>%1: línea %2 omitida, no hay nombre de emisora para la dirección %3</translation>
    </message>
    <message>
        <source>%1: line %2 skipped, the station name %3 names a folder, not a file, for the address %4</source>
        <translation>%1: línea %2 omitida, el nombre de emisora %3 designa una carpeta, no un archivo, para la dirección %4</translation>
    </message>
    <message>
        <source>%1: line %2 skipped, no station name of its own for the address %3; the station %4 keeps the address before it</source>
        <translation>%1: línea %2 omitida, no hay nombre de emisora propio para la dirección %3; la emisora %4 conserva la dirección anterior</translation>
    </message>
    <message>
        <source>%1: line %2: the station name of %3 bytes is longer than a file name may be; its station is filed under the first %4 bytes, %5</source>
        <translation>%1: línea %2: el nombre de emisora de %3 bytes es más largo de lo que puede ser un nombre de archivo; su emisora se guarda con los primeros %4 bytes, %5</translation>
    </message>
</context>
<context>
    <name>quillsplit::Numbers</name>
    <message>
        <source>C</source>
        <comment>the locale whose way of writing numbers the translation follows, such as de_DE</comment>
        <translation>es_ES</translation>
    </message>
</context>
</TS>
