<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AboutTab</name>
    <message>
        <source>Back up</source>
        <translation>Sicherung erstellen</translation>
    </message>
    <message>
        <source>Save the backup as</source>
        <translation>Sicherung speichern unter</translation>
    </message>
    <message>
        <source>Choose the backup to restore</source>
        <translation>Sicherung zum Zurückspielen wählen</translation>
    </message>
    <message>
        <source>Saffin backups (*.zip)</source>
        <translation>Saffin-Sicherungen (*.zip)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Restore a backup</source>
        <translation>Sicherung zurückspielen</translation>
    </message>
    <message>
        <source>%1 data files were backed up to %2 and checked.</source>
        <translation>%1 Datendateien wurden in %2 gesichert und geprüft.</translation>
    </message>
    <message>
        <source>The backup was not written:</source>
        <translation>Die Sicherung wurde nicht geschrieben:</translation>
    </message>
    <message>
        <source>d MMMM yyyy, HH:mm</source>
        <extracomment>the date of a backup in the restore question, in the language&apos;s month names</extracomment>
        <translation>d. MMMM yyyy, HH:mm &apos;Uhr&apos;</translation>
    </message>
    <message>
        <source>Replace the whole collection by the backup of %1?

The backup holds %2 recipes, the collection now holds %3. The current files are kept in a folder &quot;Before-restore-…&quot; inside the data folder.</source>
        <translation>Die ganze Sammlung durch die Sicherung vom %1 ersetzen?

Die Sicherung enthält %2 Rezepte, die Sammlung jetzt %3. Die jetzigen Dateien bleiben in einem Ordner „Before-restore-…“ im Datenordner erhalten.</translation>
    </message>
    <message>
        <source>The backup was not restored; nothing was changed:</source>
        <translation>Die Sicherung wurde nicht zurückgespielt; es wurde nichts geändert:</translation>
    </message>
    <message>
        <source>%1 was restored. The replaced files are in %2.</source>
        <translation>%1 wurde zurückgespielt. Die ersetzten Dateien liegen in %2.</translation>
    </message>
</context>
<context>
    <name>BackupArchive</name>
    <message>
        <source>Could not write &quot;%1&quot;: %2</source>
        <translation>„%1“ konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The archive holds %1 entries; a backup holds at most %2.</source>
        <translation>Das Archiv enthält %1 Einträge; eine Sicherung enthält höchstens %2.</translation>
    </message>
    <message>
        <source>The archive holds &quot;%1&quot;, which is no file of a Saffin backup or is there twice.</source>
        <translation>Das Archiv enthält „%1“; das ist keine Datei einer Saffin-Sicherung, oder sie ist doppelt darin.</translation>
    </message>
    <message>
        <source>The archive entry &quot;%1&quot; is compressed %2 to 1, more than a cookbook can be: a zip bomb.</source>
        <translation>Der Archiveintrag „%1“ ist im Verhältnis %2 zu 1 gepackt, stärker als ein Kochbuch sein kann: eine Zip-Bombe.</translation>
    </message>
    <message>
        <source>The archive holds no &quot;%1&quot;: it is no Saffin backup.</source>
        <translation>Das Archiv enthält kein „%1“: es ist keine Saffin-Sicherung.</translation>
    </message>
    <message>
        <source>The archive holds %1 data files, but its manifest lists %2.</source>
        <translation>Das Archiv enthält %1 Datendateien, sein Inhaltsverzeichnis nennt aber %2.</translation>
    </message>
    <message>
        <source>The archive holds &quot;%1&quot;, which its manifest does not list.</source>
        <translation>Das Archiv enthält „%1“, das sein Inhaltsverzeichnis nicht nennt.</translation>
    </message>
    <message>
        <source>The archive entry &quot;%1&quot; holds %2 bytes, but the manifest says %3.</source>
        <translation>Der Archiveintrag „%1“ enthält %2 Bytes, das Inhaltsverzeichnis nennt aber %3.</translation>
    </message>
    <message>
        <source>The archive entry &quot;%1&quot; is damaged: its SHA-256 sum differs from the manifest&apos;s.</source>
        <translation>Der Archiveintrag „%1“ ist beschädigt: seine SHA-256-Prüfsumme weicht von der im Inhaltsverzeichnis ab.</translation>
    </message>
    <message>
        <source>Could not read &quot;%1&quot;: %2</source>
        <translation>„%1“ konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The data file &quot;%1&quot; is not a regular file, so it cannot be backed up.</source>
        <translation>Die Datendatei „%1“ ist keine gewöhnliche Datei und kann deshalb nicht gesichert werden.</translation>
    </message>
    <message>
        <source>The backup &quot;%1&quot; read back differs from the data files.</source>
        <translation>Die Sicherung „%1“ weicht beim Zurücklesen von den Datendateien ab.</translation>
    </message>
    <message>
        <source>The file</source>
        <translation>Die Datei</translation>
    </message>
</context>
<context>
    <name>BackupCommand</name>
    <message>
        <source>Backed up %1 files to %2</source>
        <translation>Es wurden %1 Dateien in %2 gesichert</translation>
    </message>
    <message>
        <source>Restored %1; the replaced files are in %2</source>
        <translation>%1 wurde zurückgespielt; die ersetzten Dateien liegen in %2</translation>
    </message>
</context>
<context>
    <name>BackupManifest</name>
    <message>
        <source>The backup&apos;s manifest is not readable: %1</source>
        <translation>Das Inhaltsverzeichnis der Sicherung ist nicht lesbar: %1</translation>
    </message>
    <message>
        <source>it is no JSON object</source>
        <translation>es ist kein JSON-Objekt</translation>
    </message>
    <message>
        <source>The backup&apos;s manifest lists no files.</source>
        <translation>Das Inhaltsverzeichnis der Sicherung nennt keine Dateien.</translation>
    </message>
    <message>
        <source>The backup&apos;s manifest names &quot;%1&quot;, which is no data file of Saffin or is named twice.</source>
        <translation>Das Inhaltsverzeichnis der Sicherung nennt „%1“; das ist keine Datendatei von Saffin, oder sie ist doppelt genannt.</translation>
    </message>
    <message>
        <source>The backup&apos;s manifest gives &quot;%1&quot; no valid size.</source>
        <translation>Das Inhaltsverzeichnis der Sicherung gibt für „%1“ keine gültige Größe an.</translation>
    </message>
    <message>
        <source>The backup&apos;s manifest gives &quot;%1&quot; no valid SHA-256 sum.</source>
        <translation>Das Inhaltsverzeichnis der Sicherung gibt für „%1“ keine gültige SHA-256-Prüfsumme an.</translation>
    </message>
</context>
<context>
    <name>BackupRestore</name>
    <message>
        <source>The recipe index in the backup is damaged: its last lines make no whole recipe.</source>
        <translation>Das Rezeptverzeichnis in der Sicherung ist beschädigt: seine letzten Zeilen ergeben kein ganzes Rezept.</translation>
    </message>
    <message>
        <source>The recipe index in the backup is damaged: these recipes point outside its data file or have damaged number lines: %1</source>
        <translation>Das Rezeptverzeichnis in der Sicherung ist beschädigt: diese Rezepte zeigen über das Ende ihrer Datendatei hinaus oder haben beschädigte Zahlenzeilen: %1</translation>
    </message>
    <message>
        <source>Could not create the folder &quot;%1&quot;.</source>
        <translation>Der Ordner „%1“ konnte nicht angelegt werden.</translation>
    </message>
</context>
<context>
    <name>CalendarTab</name>
    <message>
        <source>Planned dishes to the shopping list</source>
        <translation>Geplante Gerichte auf die Einkaufsliste</translation>
    </message>
    <message>
        <source>, </source>
        <extracomment>between two dish names</extracomment>
        <translation>, </translation>
    </message>
    <message>
        <source>These planned dishes have no recipe any more and were left out: %1</source>
        <translation>Für diese geplanten Gerichte gibt es kein Rezept mehr, sie wurden ausgelassen: %1</translation>
    </message>
    <message>
        <source>Planned dishes put on the shopping list: %1</source>
        <translation>Geplante Gerichte auf die Einkaufsliste gesetzt: %1</translation>
    </message>
</context>
<context>
    <name>CatalogueList</name>
    <message>
        <source>The recipe list of the server is incomplete: its last entry (line %1) has only %2 of its 6 lines.</source>
        <translation>Die Rezeptliste des Servers ist unvollständig: ihr letzter Eintrag (Zeile %1) hat nur %2 seiner 6 Zeilen.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: saffin [COMMAND ARGUMENTS...]
Without a command Saffin opens its window.

Commands:
  import SOURCE...  add the recipes of web pages (http or https addresses),
                    schema.org JSON, MealMaster (.mmf .mxp .txt), Paprika
                    (.paprikarecipes .paprikarecipe) and Cooklang (.cook) files,
                    and of every such file in a folder
  export [--format json|html|pdf] OUTPUT [NAME...]
                    write the named recipes (all without a name): json a
                    folder OUTPUT with one schema.org recipe folder each (the
                    default), html or pdf a printable cookbook file OUTPUT
  backup FILE.zip   write every data file of the cookbook into one archive
  restore FILE.zip  replace the cookbook by a backup; the replaced files are
                    kept in a dated folder inside the data folder
  serve [--address ADDRESS] [--port PORT] [--new-key]
                    serve the cookbook to the phones and tablets of the home
                    network (every address, port 8770 unless given; port 0
                    takes a free one; --new-key replaces the access key) until
                    Ctrl+C; the first line says the address to open
  convert --to metric|us [--language en|de]
                    read ingredient or method lines (UTF-8) on standard input
                    and write each in metric or US measures, one line out per
                    line in; a line with nothing to convert comes out as it
                    went in (--language: of lines that do not show theirs)
  --help            show this text

Exit codes: 0 every source gave a recipe (every recipe was exported), 1 a source
(a recipe, the export, the backup or the restore) failed, 2 a wrong command line,
3 the cookbook is open in a running Saffin.
</source>
        <translation>Aufruf: saffin [BEFEHL ARGUMENTE...]
Ohne Befehl öffnet Saffin sein Fenster.

Befehle:
  import QUELLE...  die Rezepte von Webseiten (http- oder https-Adressen), aus
                    schema.org-JSON-, MealMaster- (.mmf .mxp .txt), Paprika-
                    (.paprikarecipes .paprikarecipe) und Cooklang-Dateien (.cook)
                    und aus jeder solchen Datei in einem Ordner hinzufügen
  export [--format json|html|pdf] ZIEL [NAME...]
                    die genannten Rezepte schreiben (ohne Namen alle): json einen
                    Ordner ZIEL mit je einem schema.org-Rezeptordner (die
                    Voreinstellung), html oder pdf eine druckbare Kochbuchdatei ZIEL
  backup DATEI.zip  jede Datendatei des Kochbuchs in ein Archiv schreiben
  restore DATEI.zip das Kochbuch durch eine Sicherung ersetzen; die ersetzten
                    Dateien bleiben in einem datierten Ordner im Datenordner
  serve [--address ADRESSE] [--port PORT] [--new-key]
                    das Kochbuch den Handys und Tablets im Heimnetz bereitstellen
                    (jede Adresse, Port 8770, wenn nicht angegeben; Port 0 nimmt
                    einen freien; --new-key ersetzt den Zugangsschlüssel) bis
                    Strg+C; die erste Zeile nennt die Adresse zum Öffnen
  convert --to metric|us [--language en|de]
                    Zutaten- oder Zubereitungszeilen (UTF-8) von der Standard-
                    eingabe lesen und jede in metrischen oder US-Maßen schreiben,
                    eine Zeile je gelesener Zeile; eine Zeile ohne Umrechenbares
                    bleibt, wie sie war (--language: der Zeilen, die ihre nicht
                    zeigen)
  --help            diesen Text zeigen

Rückgabewerte: 0 jede Quelle ergab ein Rezept (jedes Rezept wurde exportiert), 1 eine
Quelle (ein Rezept, der Export, die Sicherung oder das Zurückspielen) schlug fehl,
2 eine falsche Befehlszeile, 3 das Kochbuch ist in einem laufenden Saffin geöffnet.
</translation>
    </message>
    <message>
        <source>saffin import: name at least one source.
</source>
        <translation>saffin import: Bitte mindestens eine Quelle angeben.
</translation>
    </message>
    <message>
        <source>saffin %1: name one FILE.zip.
</source>
        <translation>saffin %1: Bitte genau eine DATEI.zip angeben.
</translation>
    </message>
    <message>
        <source>saffin: unknown command &quot;%1&quot;.
</source>
        <translation>saffin: unbekannter Befehl „%1“.
</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Fehlgeschlagen: %1</translation>
    </message>
</context>
<context>
    <name>Compression</name>
    <message>
        <source>%1 unpacks to more than the import limit of %2.</source>
        <translation>%1 ergibt entpackt mehr als die Importgrenze von %2.</translation>
    </message>
    <message>
        <source>%1 cannot be unpacked: %2</source>
        <translation>%1 kann nicht entpackt werden: %2</translation>
    </message>
    <message>
        <source>%1 is not readable gzip data: %2</source>
        <translation>%1 enthält keine lesbaren gzip-Daten: %2</translation>
    </message>
    <message>
        <source>%1 is not readable gzip data: it ends too early.</source>
        <translation>%1 enthält keine lesbaren gzip-Daten: sie enden zu früh.</translation>
    </message>
    <message>
        <source>%1: the entry &quot;%2&quot; cannot be read: %3</source>
        <translation>%1: der Eintrag „%2“ kann nicht gelesen werden: %3</translation>
    </message>
    <message>
        <source>%1: the entry &quot;%2&quot; is damaged: %3</source>
        <translation>%1: der Eintrag „%2“ ist beschädigt: %3</translation>
    </message>
</context>
<context>
    <name>ConvertCommand</name>
    <message>
        <source>saffin convert: wrong argument &quot;%1&quot;.</source>
        <translation>saffin convert: falsches Argument „%1“.</translation>
    </message>
    <message>
        <source>saffin convert: say --to metric or --to us.</source>
        <translation>saffin convert: Bitte --to metric oder --to us angeben.</translation>
    </message>
</context>
<context>
    <name>Cookbook</name>
    <message>
        <source>Cookbook</source>
        <translation>Kochbuch</translation>
    </message>
    <message>
        <source>%1 recipes</source>
        <translation>%1 Rezepte</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
</context>
<context>
    <name>CookbookPdf</name>
    <message>
        <source>The cookbook page could not be laid out for printing.</source>
        <translation>Die Kochbuchseite konnte nicht für den Druck gesetzt werden.</translation>
    </message>
    <message>
        <source>The cookbook could not be printed into a PDF.</source>
        <translation>Das Kochbuch konnte nicht als PDF gedruckt werden.</translation>
    </message>
    <message>
        <source>The printed cookbook could not be read back.</source>
        <translation>Das gedruckte Kochbuch konnte nicht wieder gelesen werden.</translation>
    </message>
    <message>
        <source>No temporary folder for the cookbook: %1</source>
        <translation>Kein temporärer Ordner für das Kochbuch: %1</translation>
    </message>
</context>
<context>
    <name>CurlTransfer</name>
    <message>
        <source>The network library could not be started.</source>
        <translation>Die Netzwerkbibliothek konnte nicht gestartet werden.</translation>
    </message>
</context>
<context>
    <name>EditorTab</name>
    <message>
        <source>Pictures (%1)</source>
        <translation>Bilder (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>%1
The recipe was loaded without its picture; saving it stores no picture.</source>
        <translation>%1
Das Rezept wurde ohne sein Bild geladen; beim Speichern wird kein Bild gespeichert.</translation>
    </message>
    <message>
        <source>Recipe not saved</source>
        <translation>Rezept nicht gespeichert</translation>
    </message>
    <message>
        <source>The editor holds a recipe that is not saved yet.
Replace it with the recipe from %1?</source>
        <translation>Im Editor steht ein Rezept, das noch nicht gespeichert ist.
Soll es durch das Rezept aus %1 ersetzt werden?</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Behalten</translation>
    </message>
    <message>
        <source>The recipe in the editor is not saved yet.
Save it before closing?</source>
        <translation>Das Rezept im Editor ist noch nicht gespeichert.
Vor dem Beenden speichern?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The recipe has no name and was not saved.
Please give it a name first.</source>
        <translation>Das Rezept hat keinen Namen und wurde nicht gespeichert.
Bitte geben Sie ihm zuerst einen Namen.</translation>
    </message>
    <message>
        <source>Put the recipe away without saving it (Esc)</source>
        <translation>Das Rezept weglegen, ohne es zu speichern (Esc)</translation>
    </message>
    <message>
        <source>Preparation:</source>
        <translation>Zubereitung:</translation>
    </message>
    <message>
        <source>Put the recipe away without saving the changes?</source>
        <translation>Das Rezept weglegen, ohne die Änderungen zu speichern?</translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Ein unerwarteter Fehler ist aufgetreten.</translation>
    </message>
</context>
<context>
    <name>ExchangeCommand</name>
    <message>
        <source>&quot;%1&quot; is not a recipe id (the first column of &quot;pending&quot;).</source>
        <translation>„%1“ ist keine Rezeptnummer (die erste Spalte von „pending“).</translation>
    </message>
    <message>
        <source>Exchange folder ready: serve &quot;%1&quot;; &quot;%2&quot; stays private.</source>
        <translation>Der Austauschordner ist bereit: „%1“ wird bereitgestellt, „%2“ bleibt privat.</translation>
    </message>
    <message>
        <source>%1: set aside: %2</source>
        <translation>%1: zurückgelegt: %2</translation>
    </message>
    <message>
        <source>%1: %2 recipe(s) pending: %3</source>
        <translation>%1: %2 Rezept(e) warten auf Prüfung: %3</translation>
    </message>
    <message>
        <source>No new mail.</source>
        <translation>Keine neue Post.</translation>
    </message>
    <message>
        <source>Recipe %1 published as package %2.</source>
        <translation>Rezept %1 wurde als Paket %2 veröffentlicht.</translation>
    </message>
    <message>
        <source>Nothing to publish.</source>
        <translation>Nichts zu veröffentlichen.</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Diese Hilfe zeigen.</translation>
    </message>
    <message>
        <source>Why the recipe is rejected.</source>
        <translation>Warum das Rezept abgelehnt wird.</translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation>TEXT</translation>
    </message>
    <message>
        <source>Accept even a recipe already in the catalogue.</source>
        <translation>Auch ein Rezept annehmen, das schon im Katalog steht.</translation>
    </message>
    <message>
        <source>No command given.</source>
        <translation>Kein Befehl angegeben.</translation>
    </message>
    <message>
        <source>No exchange folder given.</source>
        <translation>Kein Austauschordner angegeben.</translation>
    </message>
    <message>
        <source>Unknown command &quot;%1&quot;.</source>
        <translation>Unbekannter Befehl „%1“.</translation>
    </message>
    <message>
        <source>Wrong number of arguments for &quot;%1&quot;.</source>
        <translation>Falsche Anzahl von Argumenten für „%1“.</translation>
    </message>
    <message>
        <source>&quot;--why&quot; belongs to reject (and is needed there), &quot;--force&quot; to accept.</source>
        <translation>„--why“ gehört zu reject (und ist dort nötig), „--force“ zu accept.</translation>
    </message>
    <message>
        <source>&quot;--why&quot; needs a reason.</source>
        <translation>„--why“ braucht eine Begründung.</translation>
    </message>
    <message>
        <source>Recipe %1&apos;s page: %2</source>
        <translation>Seite von Rezept %1: %2</translation>
    </message>
    <message>
        <source>Recipe %1 %2.</source>
        <translation>Rezept %1: %2.</translation>
    </message>
    <message>
        <source>Usage: saffin-exchange COMMAND DIR [ARGUMENTS]
The recipe exchange&apos;s side: takes uploaded recipes in from a Maildir, lets maintainers
review them, and publishes them as static files below DIR/Saffin for any web server.

Commands:
  init DIR                    make DIR an exchange folder (DIR/Saffin is served,
                              DIR/private is not); an existing catalogue stays
  receive DIR MAILDIR         take in the mails of MAILDIR (new/ and cur/) not seen before;
                              a good upload becomes pending recipes, a bad one is set aside
  pending DIR                 list the recipes waiting for review, one per line:
                              id, name, author, language, sender, time (tab-separated)
  accept DIR ID... [--force]  accept recipes; one whose name and author are in the
                              catalogue already is refused unless --force
  reject DIR ID --why TEXT    reject a recipe, saying why
  show DIR ID                 write the recipe&apos;s page for a browser and say where
  publish DIR                 publish the accepted recipes: packages, catalogue entries,
                              community pages

Options:
  -h, --help                  show this help

Exit codes: 0 done; 1 some item failed (the others were done); 2 wrong command line;
3 the exchange folder is in use by another saffin-exchange command.
</source>
        <translation>Aufruf: saffin-exchange BEFEHL ORDNER [ARGUMENTE]
Die Seite des Rezeptaustauschs: nimmt hochgeladene Rezepte aus einem Maildir entgegen, lässt
sie von Betreuern prüfen und veröffentlicht sie als statische Dateien unter ORDNER/Saffin für
jeden Webserver.

Befehle:
  init ORDNER                 ORDNER zum Austauschordner machen (ORDNER/Saffin wird
                              bereitgestellt, ORDNER/private nicht); ein Katalog bleibt
  receive ORDNER MAILDIR      die noch nicht gesehenen Mails aus MAILDIR (new/ und cur/)
                              übernehmen; ein guter Upload wird zu wartenden Rezepten, ein
                              schlechter wird zurückgelegt
  pending ORDNER              die Rezepte, die auf Prüfung warten, eines je Zeile:
                              Nummer, Name, Autor, Sprache, Absender, Zeit (durch Tabs getrennt)
  accept ORDNER NR... [--force]  Rezepte annehmen; eines, dessen Name und Autor schon im
                              Katalog stehen, wird ohne --force abgelehnt
  reject ORDNER NR --why TEXT ein Rezept ablehnen und sagen, warum
  show ORDNER NR              die Seite des Rezepts für einen Browser schreiben und sagen, wo
  publish ORDNER              die angenommenen Rezepte veröffentlichen: Pakete,
                              Katalogeinträge, Community-Seiten

Optionen:
  -h, --help                  diese Hilfe zeigen

Rückgabewerte: 0 erledigt; 1 ein Teil schlug fehl (die anderen wurden erledigt); 2 falsche
Befehlszeile; 3 der Austauschordner wird von einem anderen saffin-exchange-Befehl benutzt.
</translation>
    </message>
</context>
<context>
    <name>ExchangeFolder</name>
    <message>
        <source>Could not create the folder &quot;%1&quot;.</source>
        <translation>Der Ordner „%1“ konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an exchange folder; &quot;saffin-exchange init&quot; makes one.</source>
        <translation>„%1“ ist kein Austauschordner; „saffin-exchange init“ legt einen an.</translation>
    </message>
    <message>
        <source>Could not open the lock file &quot;%1&quot;: %2</source>
        <translation>Die Sperrdatei „%1“ konnte nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The exchange folder is in use by another saffin-exchange command (it holds &quot;%1&quot;).</source>
        <translation>Der Austauschordner wird von einem anderen saffin-exchange-Befehl benutzt (er hält „%1“).</translation>
    </message>
    <message>
        <source>Could not lock &quot;%1&quot;: %2</source>
        <translation>„%1“ konnte nicht gesperrt werden: %2</translation>
    </message>
</context>
<context>
    <name>ExchangeNotice</name>
    <message>
        <source>A recipe exchange is a web server that offers recipes to download and takes the ones you upload; a household or club can run its own with the exchange kit (the README&apos;s section &quot;Running an exchange&quot; tells how).</source>
        <translation>Eine Rezeptbörse ist ein Webserver, der Rezepte zum Herunterladen anbietet und hochgeladene annimmt; ein Haushalt oder Verein kann mit dem Börsen-Bausatz eine eigene betreiben (wie, steht im Abschnitt „Running an exchange“ der README).</translation>
    </message>
    <message>
        <source>No recipe exchange is set.</source>
        <translation>Es ist keine Rezeptbörse eingestellt.</translation>
    </message>
    <message>
        <source>The recipe exchange at %1 does not answer: %2</source>
        <translation>Die Rezeptbörse unter %1 antwortet nicht: %2</translation>
    </message>
    <message>
        <source>Set the exchange address…</source>
        <translation>Adresse der Börse einstellen …</translation>
    </message>
</context>
<context>
    <name>ExchangeStatus</name>
    <message>
        <source>&quot;%1&quot; is no web address of a recipe exchange. An address looks like http://192.168.1.20:8765/ or https://recipes.example.org/.</source>
        <translation>„%1“ ist keine Internetadresse einer Rezeptbörse. Eine Adresse sieht so aus: http://192.168.1.20:8765/ oder https://rezepte.example.org/.</translation>
    </message>
</context>
<context>
    <name>ExportCommand</name>
    <message>
        <source>saffin export: --format needs json, html or pdf.</source>
        <translation>saffin export: --format braucht json, html oder pdf.</translation>
    </message>
    <message>
        <source>saffin export: unknown format &quot;%1&quot;; use json, html or pdf.</source>
        <translation>saffin export: unbekanntes Format „%1“; bitte json, html oder pdf angeben.</translation>
    </message>
    <message>
        <source>saffin export: name the output folder or file.</source>
        <translation>saffin export: Bitte den Zielordner oder die Zieldatei angeben.</translation>
    </message>
    <message>
        <source>Failed: %1: no recipe of this name</source>
        <translation>Fehlgeschlagen: %1: kein Rezept dieses Namens</translation>
    </message>
    <message>
        <source>Failed: there is no recipe to export; nothing was written.</source>
        <translation>Fehlgeschlagen: es gibt kein Rezept zum Exportieren; es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
    <message>
        <source>Exported: %1</source>
        <translation>Exportiert: %1</translation>
    </message>
    <message>
        <source>Written: %1</source>
        <translation>Geschrieben: %1</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Failed: %1: %2</source>
        <translation>Fehlgeschlagen: %1: %2</translation>
    </message>
</context>
<context>
    <name>ExportDialog</name>
    <message>
        <source>There is no recipe to export.</source>
        <translation>Es gibt kein Rezept zum Exportieren.</translation>
    </message>
    <message>
        <source>Please give a target.</source>
        <translation>Bitte ein Ziel angeben.</translation>
    </message>
    <message>
        <source>%1 recipes exported to %2.</source>
        <translation>%1 Rezepte nach %2 exportiert.</translation>
    </message>
    <message>
        <source>Not exported:</source>
        <translation>Nicht exportiert:</translation>
    </message>
    <message>
        <source>The export to %1 failed:</source>
        <translation>Der Export nach %1 ist fehlgeschlagen:</translation>
    </message>
    <message>
        <source>All recipes of the list</source>
        <translation>Alle Rezepte der Liste</translation>
    </message>
    <message>
        <source>Only the selected recipe</source>
        <translation>Nur das ausgewählte Rezept</translation>
    </message>
    <message>
        <source>Export recipes</source>
        <translation>Rezepte exportieren</translation>
    </message>
    <message>
        <source>JSON (one folder per recipe)</source>
        <translation>JSON (ein Ordner je Rezept)</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Durchsuchen …</translation>
    </message>
    <message>
        <source>Which recipes:</source>
        <translation>Welche Rezepte:</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>Target:</source>
        <translation>Ziel:</translation>
    </message>
    <message>
        <source>HTML cookbook</source>
        <translation>HTML-Kochbuch</translation>
    </message>
    <message>
        <source>PDF cookbook</source>
        <translation>PDF-Kochbuch</translation>
    </message>
</context>
<context>
    <name>FileIO</name>
    <message>
        <source>Could not write the file &quot;%1&quot;: %2</source>
        <translation>Die Datei „%1“ konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Could not read the file &quot;%1&quot;: a folder has its name.</source>
        <translation>Die Datei „%1“ konnte nicht gelesen werden: ein Ordner hat ihren Namen.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; does not exist.</source>
        <translation>Die Datei „%1“ gibt es nicht.</translation>
    </message>
    <message>
        <source>Could not delete the file &quot;%1&quot;: %2</source>
        <translation>Die Datei „%1“ konnte nicht gelöscht werden: %2</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be read when Saffin started, so this change was not saved: writing it would lose what it holds. Make the file readable and start Saffin again.</source>
        <translation>Die Datei „%1“ konnte beim Start von Saffin nicht gelesen werden, deshalb wurde diese Änderung nicht gespeichert: beim Schreiben ginge ihr Inhalt verloren. Machen Sie die Datei lesbar und starten Sie Saffin neu.</translation>
    </message>
</context>
<context>
    <name>Folders</name>
    <message>
        <source>%1 line(s) of &quot;%2&quot; are nested more than %3 folders deep. They stay in the file but are not shown.</source>
        <translation>%1 Zeile(n) von „%2“ liegen mehr als %3 Ordner tief. Sie bleiben in der Datei, werden aber nicht angezeigt.</translation>
    </message>
</context>
<context>
    <name>HouseholdPages</name>
    <message>
        <source>en</source>
        <extracomment>the language tag of the household pages</extracomment>
        <translation>de</translation>
    </message>
    <message>
        <source>Saffin cookbook</source>
        <translation>Saffin-Kochbuch</translation>
    </message>
    <message>
        <source>Recipes</source>
        <translation>Rezepte</translation>
    </message>
    <message>
        <source>Shopping list</source>
        <translation>Einkaufsliste</translation>
    </message>
    <message>
        <source>Week plan</source>
        <translation>Wochenplan</translation>
    </message>
    <message>
        <source>Search names, ingredients and steps</source>
        <translation>Suche in Namen, Zutaten und Zubereitung</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>No recipe found.</source>
        <translation>Kein Rezept gefunden.</translation>
    </message>
    <message>
        <source>1 recipe found</source>
        <translation>1 Rezept gefunden</translation>
    </message>
    <message>
        <source>%1 recipes found</source>
        <translation>%1 Rezepte gefunden</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>Favourites</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>No favourites yet.</source>
        <translation>Noch keine Favoriten.</translation>
    </message>
    <message>
        <source>More recipes</source>
        <translation>Weitere Rezepte</translation>
    </message>
    <message>
        <source>by %1</source>
        <translation>von %1</translation>
    </message>
    <message>
        <source>Ingredients</source>
        <translation>Zutaten</translation>
    </message>
    <message>
        <source>Steps</source>
        <translation>Zubereitung</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Menge</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Umrechnen</translation>
    </message>
    <message>
        <source>Add to shopping list</source>
        <translation>Auf die Einkaufsliste</translation>
    </message>
    <message>
        <source>The ingredients are on the shopping list now.</source>
        <translation>Die Zutaten stehen jetzt auf der Einkaufsliste.</translation>
    </message>
    <message>
        <source>Cook mode</source>
        <translation>Kochmodus</translation>
    </message>
    <message>
        <source>Step %1 of %2</source>
        <translation>Schritt %1 von %2</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Leave cook mode</source>
        <translation>Kochmodus beenden</translation>
    </message>
    <message>
        <source>The shopping list is empty.</source>
        <translation>Die Einkaufsliste ist leer.</translation>
    </message>
    <message>
        <source>Remove ticked</source>
        <translation>Abgehakte entfernen</translation>
    </message>
    <message>
        <source>A tick is saved on the computer at once.</source>
        <translation>Ein Haken wird sofort auf dem Computer gespeichert.</translation>
    </message>
    <message>
        <source>Nothing is planned for this week and next.</source>
        <translation>Für diese und nächste Woche ist nichts geplant.</translation>
    </message>
    <message>
        <source>This week</source>
        <translation>Diese Woche</translation>
    </message>
    <message>
        <source>Next week</source>
        <translation>Nächste Woche</translation>
    </message>
    <message>
        <source>dddd, d MMMM</source>
        <extracomment>the date format of the week plan&apos;s days</extracomment>
        <translation>dddd, d. MMMM</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Nicht gefunden</translation>
    </message>
    <message>
        <source>There is no such page or recipe.</source>
        <translation>Diese Seite oder dieses Rezept gibt es nicht.</translation>
    </message>
    <message>
        <source>No access</source>
        <translation>Kein Zugang</translation>
    </message>
    <message>
        <source>Open the address that Saffin shows on the computer (with the QR code).</source>
        <translation>Öffnen Sie die Adresse, die Saffin auf dem Computer anzeigt (mit dem QR-Code).</translation>
    </message>
    <message>
        <source>Please wait</source>
        <translation>Bitte warten</translation>
    </message>
    <message>
        <source>Too many wrong keys from this device. Try again in a minute.</source>
        <translation>Zu viele falsche Schlüssel von diesem Gerät. Versuchen Sie es in einer Minute wieder.</translation>
    </message>
    <message>
        <source>That did not work</source>
        <translation>Das hat nicht geklappt</translation>
    </message>
    <message>
        <source>Recently opened or added</source>
        <translation>Zuletzt geöffnet oder hinzugefügt</translation>
    </message>
    <message>
        <source>This browser cannot keep the screen on: it may dim while you cook.</source>
        <translation>Dieser Browser kann den Bildschirm nicht wach halten: Er wird beim Kochen vielleicht dunkel.</translation>
    </message>
    <message>
        <source>Phone and tablet</source>
        <translation>Handy und Tablet</translation>
    </message>
    <message>
        <source>Saffin on phone and tablet</source>
        <translation>Saffin auf Handy und Tablet</translation>
    </message>
    <message>
        <source>Open this address in the browser of a device on the same network, or scan the code:</source>
        <translation>Öffnen Sie diese Adresse im Browser eines Geräts im selben Netz, oder scannen Sie den Code:</translation>
    </message>
    <message>
        <source>Close this window or press &quot;Phone and tablet&quot; again to stop serving.</source>
        <translation>Schließen Sie dieses Fenster oder drücken Sie noch einmal „Handy und Tablet“, um das Bereitstellen zu beenden.</translation>
    </message>
    <message>
        <source>New key</source>
        <translation>Neuer Schlüssel</translation>
    </message>
    <message>
        <source>The cookbook cannot be served:</source>
        <translation>Das Kochbuch kann nicht bereitgestellt werden:</translation>
    </message>
    <message>
        <source>Measures</source>
        <translation>Maße</translation>
    </message>
</context>
<context>
    <name>HouseholdServer</name>
    <message>
        <source>Could not listen on %1 port %2.</source>
        <translation>Auf %1, Port %2 können keine Verbindungen angenommen werden.</translation>
    </message>
</context>
<context>
    <name>HtmlPage</name>
    <message>
        <source>No recipe was found on %1.</source>
        <translation>Auf %1 wurde kein Rezept gefunden.</translation>
    </message>
</context>
<context>
    <name>HtmlTree</name>
    <message>
        <source>The page nests its elements %1 levels deep; more than %2 are not read.</source>
        <translation>Die Seite verschachtelt ihre Elemente %1 Ebenen tief; mehr als %2 werden nicht gelesen.</translation>
    </message>
    <message>
        <source>The page&apos;s markup is built to keep a reader busy; it is not read.</source>
        <translation>Das Markup der Seite ist darauf angelegt, ein lesendes Programm aufzuhalten; es wird nicht gelesen.</translation>
    </message>
</context>
<context>
    <name>ImportCommand</name>
    <message>
        <source>Imported: %1</source>
        <translation>Importiert: %1</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
    <message>
        <source>Failed: %1: %2</source>
        <translation>Fehlgeschlagen: %1: %2</translation>
    </message>
    <message>
        <source>no recipe found</source>
        <translation>kein Rezept gefunden</translation>
    </message>
</context>
<context>
    <name>ImportDialog</name>
    <message>
        <source>Import a recipe from the web or from a file</source>
        <translation>Rezept aus dem Web oder aus einer Datei übernehmen</translation>
    </message>
    <message>
        <source>%1 could not be imported:</source>
        <translation>%1 konnte nicht übernommen werden:</translation>
    </message>
    <message>
        <source>No recipe was found in %1.</source>
        <translation>In %1 wurde kein Rezept gefunden.</translation>
    </message>
    <message>
        <source>Import a recipe</source>
        <translation>Rezept übernehmen</translation>
    </message>
    <message>
        <source>%2 holds %1 recipes.
Add them all to your own recipes?</source>
        <translation>%2 enthält %1 Rezepte.
Alle zu den eigenen Rezepten hinzufügen?</translation>
    </message>
    <message>
        <source>Adding recipes…</source>
        <translation>Rezepte werden hinzugefügt …</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1 of %2 recipes from %3 added.</source>
        <translation>%1 von %2 Rezepten aus %3 hinzugefügt.</translation>
    </message>
    <message>
        <source>Cancelled: the remaining recipes were not added.</source>
        <translation>Abgebrochen: die übrigen Rezepte wurden nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>Not added:</source>
        <translation>Nicht hinzugefügt:</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Durchsuchen …</translation>
    </message>
    <message>
        <source>Address of a recipe page, or a file:</source>
        <translation>Adresse einer Rezeptseite oder eine Datei:</translation>
    </message>
    <message>
        <source>Recipe files (%1)</source>
        <translation>Rezeptdateien (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>ImportLimits</name>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Bytes</translation>
    </message>
    <message>
        <source>%1 is larger than the import limit of %2.</source>
        <translation>%1 ist größer als die Importgrenze von %2.</translation>
    </message>
    <message>
        <source>The sources of this import bring in more than %1 together; nothing was imported.</source>
        <translation>Die Quellen dieses Imports bringen zusammen mehr als %1; es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>%1 brings in more than %2, its files and unpacked entries together.</source>
        <translation>%1 bringt mehr als %2, seine Dateien und entpackten Einträge zusammen.</translation>
    </message>
</context>
<context>
    <name>ImportPicture</name>
    <message>
        <source>The picture of %1 x %2 pixels is too large to be read.</source>
        <translation>Das Bild mit %1 x %2 Pixeln ist zu groß, um gelesen zu werden.</translation>
    </message>
    <message>
        <source>The picture cannot be read: %1</source>
        <translation>Das Bild kann nicht gelesen werden: %1</translation>
    </message>
</context>
<context>
    <name>ImportSource</name>
    <message>
        <source>No recipe was found at %1.</source>
        <translation>Unter %1 wurde kein Rezept gefunden.</translation>
    </message>
</context>
<context>
    <name>IndexDamage</name>
    <message>
        <source>its last line does not make a whole recipe and was left out</source>
        <translation>seine letzte Zeile ergibt kein ganzes Rezept und wurde ausgelassen</translation>
    </message>
    <message>
        <source>its last %1 lines do not make a whole recipe and were left out</source>
        <translation>seine letzten %1 Zeilen ergeben kein ganzes Rezept und wurden ausgelassen</translation>
    </message>
    <message>
        <source>these recipes have damaged number lines and cannot be opened: %1</source>
        <translation>diese Rezepte haben beschädigte Zahlenzeilen und können nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>these recipes point outside the recipe data file &quot;%1&quot; and cannot be opened: %2</source>
        <translation>diese Rezepte zeigen über die Rezeptdatendatei „%1“ hinaus und können nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The recipe index &quot;%1&quot; is damaged: %2. %3 The file as found was kept as &quot;%4&quot;.</source>
        <translation>Das Rezeptverzeichnis „%1“ ist beschädigt: %2. %3 Die Datei, wie sie vorgefunden wurde, ist als „%4“ aufbewahrt.</translation>
    </message>
    <message>
        <source>1 complete recipe was loaded.</source>
        <translation>1 vollständiges Rezept wurde geladen.</translation>
    </message>
    <message>
        <source>%1 complete recipes were loaded.</source>
        <translation>%1 vollständige Rezepte wurden geladen.</translation>
    </message>
</context>
<context>
    <name>JpegCodec</name>
    <message>
        <source>The picture is too large (%1 x %2 pixels).</source>
        <translation>Das Bild ist zu groß (%1 x %2 Pixel).</translation>
    </message>
    <message>
        <source>There is not enough memory for the picture (%1 x %2 pixels).</source>
        <translation>Für das Bild (%1 x %2 Pixel) ist nicht genug Speicher frei.</translation>
    </message>
    <message>
        <source>The picture cannot be saved as JPEG: its size is %1 x %2 pixels.</source>
        <translation>Das Bild kann nicht als JPEG gespeichert werden: es ist %1 x %2 Pixel groß.</translation>
    </message>
    <message>
        <source>The picture could not be encoded as JPEG: %1</source>
        <translation>Das Bild konnte nicht als JPEG kodiert werden: %1</translation>
    </message>
    <message>
        <source>The picture is not a readable JPEG file: %1</source>
        <translation>Das Bild ist keine lesbare JPEG-Datei: %1</translation>
    </message>
</context>
<context>
    <name>LanguageBox</name>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
</context>
<context>
    <name>Maildir</name>
    <message>
        <source>&quot;%1&quot; is not a Maildir: it has no folders &quot;new&quot; and &quot;cur&quot;.</source>
        <translation>„%1“ ist kein Maildir: es fehlen die Ordner „new“ und „cur“.</translation>
    </message>
    <message>
        <source>Could not move the message &quot;%1&quot; to &quot;%2&quot;.</source>
        <translation>Die Nachricht „%1“ konnte nicht nach „%2“ verschoben werden.</translation>
    </message>
</context>
<context>
    <name>MealMaster</name>
    <message>
        <source>%1: recipe %2 has no end line and was left out.</source>
        <translation>%1: Rezept %2 hat keine Schlusszeile und wurde ausgelassen.</translation>
    </message>
    <message>
        <source>%1: recipe %2 has no title and was left out.</source>
        <translation>%1: Rezept %2 hat keinen Titel und wurde ausgelassen.</translation>
    </message>
    <message>
        <source>%1 holds no MealMaster recipe.</source>
        <translation>%1 enthält kein MealMaster-Rezept.</translation>
    </message>
</context>
<context>
    <name>Paprika</name>
    <message>
        <source>%1 holds a recipe without a name.</source>
        <translation>%1 enthält ein Rezept ohne Namen.</translation>
    </message>
    <message>
        <source>%1 is not a Paprika recipe: %2</source>
        <translation>%1 ist kein Paprika-Rezept: %2</translation>
    </message>
    <message>
        <source>%1 holds no Paprika recipe.</source>
        <translation>%1 enthält kein Paprika-Rezept.</translation>
    </message>
</context>
<context>
    <name>MeasuresBox</name>
    <message>
        <source>As written</source>
        <translation>Wie geschrieben</translation>
    </message>
    <message>
        <source>Metric</source>
        <translation>Metrisch</translation>
    </message>
    <message>
        <source>US measures</source>
        <translation>US-Maße</translation>
    </message>
    <message>
        <source>Show the amounts and oven temperatures in these measures</source>
        <translation>Mengen und Ofentemperaturen in diesen Maßen zeigen</translation>
    </message>
</context>
<context>
    <name>PictureScaling</name>
    <message>
        <source>There is not enough memory for a picture of %1 x %2 pixels.</source>
        <translation>Für ein Bild mit %1 x %2 Pixeln ist nicht genug Speicher frei.</translation>
    </message>
    <message>
        <source>A picture of %1 x %2 pixels cannot be made from this one.</source>
        <translation>Aus diesem Bild kann keines mit %1 x %2 Pixeln gemacht werden.</translation>
    </message>
    <message>
        <source>The picture is not a readable Windows bitmap: %1</source>
        <translation>Das Bild ist keine lesbare Windows-Bitmap: %1</translation>
    </message>
    <message>
        <source>The picture could not be written as a Windows bitmap: %1</source>
        <translation>Das Bild konnte nicht als Windows-Bitmap geschrieben werden: %1</translation>
    </message>
    <message>
        <source>A picture cannot be fitted into a box of %1 x %2 pixels.</source>
        <translation>Ein Bild kann nicht in einen Rahmen von %1 x %2 Pixeln eingepasst werden.</translation>
    </message>
    <message>
        <source>The scaled picture could not be written: %1</source>
        <translation>Das verkleinerte Bild konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; could not be scaled. %2</source>
        <translation>Das Bild „%1“ konnte nicht verkleinert werden. %2</translation>
    </message>
</context>
<context>
    <name>PlanRangeDialog</name>
    <message>
        <source>Dishes to the shopping list</source>
        <translation>Gerichte auf die Einkaufsliste</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Vom</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Bis zum</translation>
    </message>
</context>
<context>
    <name>ProgramFolders</name>
    <message>
        <source>a file has that name</source>
        <translation>eine Datei hat diesen Namen</translation>
    </message>
    <message>
        <source>it is not writable</source>
        <translation>er ist nicht beschreibbar</translation>
    </message>
    <message>
        <source>it could not be made</source>
        <translation>er konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>Saffin cannot use its data folder &quot;%1&quot;: %2. Set XDG_DATA_HOME to a writable folder, or put a file named &quot;portable&quot; beside the program to keep the data there.</source>
        <translation>Saffin kann seinen Datenordner „%1“ nicht benutzen: %2. Setzen Sie XDG_DATA_HOME auf einen beschreibbaren Ordner, oder legen Sie eine Datei namens „portable“ neben das Programm, damit die Daten dort bleiben.</translation>
    </message>
</context>
<context>
    <name>Publish</name>
    <message>
        <source>&quot;%1&quot; exists with other content; a published package is never rewritten.</source>
        <translation>„%1“ besteht schon mit anderem Inhalt; ein veröffentlichtes Paket wird nie neu geschrieben.</translation>
    </message>
    <message>
        <source>Recipe %1: %2</source>
        <translation>Rezept %1: %2</translation>
    </message>
</context>
<context>
    <name>QrCode</name>
    <message>
        <source>The QR code could not be made.</source>
        <translation>Der QR-Code konnte nicht erstellt werden.</translation>
    </message>
</context>
<context>
    <name>QuotedInput</name>
    <message>
        <source>… and %L1 more</source>
        <translation>… und %L1 weitere</translation>
    </message>
</context>
<context>
    <name>Receive</name>
    <message>
        <source>The message is %1 bytes, more than an upload can be.</source>
        <translation>Die Nachricht ist %1 Bytes groß, mehr als ein Upload sein kann.</translation>
    </message>
    <message>
        <source>

[saffin-exchange kept only the first %1 of the message&apos;s %2 bytes; the whole message stays in the Maildir. Set aside: %3]
</source>
        <translation>

[saffin-exchange hat nur die ersten %1 der %2 Bytes der Nachricht behalten; die ganze Nachricht bleibt im Maildir. Zurückgelegt: %3]
</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>[saffin-exchange did not read this message: %1]
</source>
        <translation>[saffin-exchange hat diese Nachricht nicht gelesen: %1]
</translation>
    </message>
    <message>
        <source>An earlier run ended while reading this message; it is set aside unread.</source>
        <translation>Ein früherer Lauf endete beim Lesen dieser Nachricht; sie wird ungelesen beiseitegelegt.</translation>
    </message>
    <message>
        <source>[saffin-exchange did not read this message again: %1 It stays in the Maildir as %2.]
</source>
        <translation>[saffin-exchange hat diese Nachricht nicht noch einmal gelesen: %1 Sie bleibt im Maildir als %2.]
</translation>
    </message>
</context>
<context>
    <name>RecipeBrowserTab</name>
    <message>
        <source>Restore the last deleted recipe (Ctrl+Z)</source>
        <translation>Zuletzt gelöschtes Rezept wiederherstellen (Strg+Z)</translation>
    </message>
    <message>
        <source>Export recipes (JSON, HTML, PDF)</source>
        <translation>Rezepte exportieren (JSON, HTML, PDF)</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>Filter names</source>
        <translation>Namen filtern</translation>
    </message>
    <message>
        <source>Shows only the recipes whose name contains the text (Esc empties the field)</source>
        <translation>Zeigt nur die Rezepte, deren Name den Text enthält (Esc leert das Feld)</translation>
    </message>
    <message>
        <source>Deleted &quot;%1&quot; – Ctrl+Z brings it back</source>
        <translation>„%1“ gelöscht – Strg+Z holt es zurück</translation>
    </message>
    <message>
        <source>Reading view: the recipe large and clear for cooking</source>
        <translation>Leseansicht: das Rezept groß und klar zum Kochen</translation>
    </message>
    <message>
        <source>Amount:</source>
        <translation>Menge:</translation>
    </message>
    <message>
        <source>(Quantities for %1 times the recipe)</source>
        <translation>(Mengen für das %1-fache Rezept)</translation>
    </message>
    <message>
        <source>All recipes</source>
        <translation>Alle Rezepte</translation>
    </message>
    <message>
        <source>Saved &quot;%1&quot;</source>
        <translation>„%1“ gespeichert</translation>
    </message>
    <message>
        <source>1 hit for &quot;%1&quot; – Esc shows the category again</source>
        <translation>1 Treffer für „%1“ – Esc zeigt wieder die Kategorie</translation>
    </message>
    <message>
        <source>%1 hits for &quot;%2&quot; – Esc shows the category again</source>
        <translation>%1 Treffer für „%2“ – Esc zeigt wieder die Kategorie</translation>
    </message>
    <message>
        <source>1 recipe added</source>
        <translation>1 Rezept hinzugefügt</translation>
    </message>
    <message>
        <source>%1 recipes added</source>
        <translation>%1 Rezepte hinzugefügt</translation>
    </message>
</context>
<context>
    <name>RecipeDataFile</name>
    <message>
        <source>Could not open the recipe data file &quot;%1&quot;: %2</source>
        <translation>Die Rezeptdatendatei „%1“ konnte nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The cookbook in &quot;%1&quot; is already open in another Saffin window. Close that one first; this one ends without changing anything.</source>
        <translation>Das Kochbuch in „%1“ ist schon in einem anderen Saffin-Fenster geöffnet. Schließen Sie zuerst jenes; dieses endet, ohne etwas zu ändern.</translation>
    </message>
    <message>
        <source>The recipe data file &quot;%1&quot; is not open.</source>
        <translation>Die Rezeptdatendatei „%1“ ist nicht geöffnet.</translation>
    </message>
    <message>
        <source>Could not read the recipe &quot;%1&quot; from &quot;%2&quot;: %3</source>
        <translation>Das Rezept „%1“ konnte nicht aus „%2“ gelesen werden: %3</translation>
    </message>
</context>
<context>
    <name>RecipeEditing</name>
    <message>
        <source>The picture &quot;%1&quot; cannot be loaded. %2</source>
        <translation>Das Bild „%1“ kann nicht geladen werden. %2</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; cannot be loaded: %2</source>
        <translation>Das Bild „%1“ kann nicht geladen werden: %2</translation>
    </message>
</context>
<context>
    <name>RecipeFolders</name>
    <message>
        <source>The folder &quot;%1&quot; could not be made.</source>
        <translation>Der Ordner „%1“ konnte nicht angelegt werden.</translation>
    </message>
</context>
<context>
    <name>RecipePackage</name>
    <message>
        <source>The recipe package &quot;%1&quot; was refused, nothing of it was added: record %2 %3</source>
        <translation>Das Rezeptpaket „%1“ wurde abgelehnt, nichts davon wurde hinzugefügt: Datensatz %2 %3</translation>
    </message>
    <message>
        <source>is cut short at the end of the index.</source>
        <translation>ist am Ende des Verzeichnisses abgeschnitten.</translation>
    </message>
    <message>
        <source>has &quot;%1&quot; in line %2, which is not a number.</source>
        <translation>hat in Zeile %2 „%1“, und das ist keine Zahl.</translation>
    </message>
    <message>
        <source>points outside the package data (offset %1, length %2, data size %3).</source>
        <translation>zeigt über die Paketdaten hinaus (Position %1, Länge %2, Datengröße %3).</translation>
    </message>
    <message>
        <source>has a picture tail of %1; it must lie between 0 and 255.</source>
        <translation>hat einen Bildrest von %1; er muss zwischen 0 und 255 liegen.</translation>
    </message>
    <message>
        <source>has a negative picture size.</source>
        <translation>hat eine negative Bildgröße.</translation>
    </message>
</context>
<context>
    <name>RecipeStore</name>
    <message>
        <source>The deleted recipe &quot;%1&quot; cannot be restored: its texts or picture are not in the recipe data file &quot;%2&quot;. It stays in the recycle bin &quot;%3&quot;.</source>
        <translation>Das gelöschte Rezept „%1“ kann nicht wiederhergestellt werden: seine Texte oder sein Bild stehen nicht in der Rezeptdatendatei „%2“. Es bleibt im Papierkorb „%3“.</translation>
    </message>
    <message>
        <source>The recipe &quot;%1&quot; is damaged in &quot;%2&quot;: line %3 of its record is not a number.</source>
        <translation>Das Rezept „%1“ ist in „%2“ beschädigt: Zeile %3 seines Datensatzes ist keine Zahl.</translation>
    </message>
    <message>
        <source>The recipe &quot;%1&quot; points outside the data file &quot;%2&quot;.</source>
        <translation>Das Rezept „%1“ zeigt über die Datendatei „%2“ hinaus.</translation>
    </message>
    <message>
        <source>name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>author</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>dimension</source>
        <translation>Kategoriedimension</translation>
    </message>
    <message>
        <source>categories</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>The recipe &quot;%1&quot; cannot be added: its %2 holds a line break.</source>
        <translation>Das Rezept „%1“ kann nicht hinzugefügt werden: sein Feld %2 enthält einen Zeilenumbruch.</translation>
    </message>
    <message>
        <source>The recipe &quot;%1&quot; cannot be added: the recipe data file &quot;%2&quot; would grow past 2 GB.</source>
        <translation>Das Rezept „%1“ kann nicht hinzugefügt werden: die Rezeptdatendatei „%2“ würde größer als 2 GB.</translation>
    </message>
</context>
<context>
    <name>RecordIndex</name>
    <message>
        <source>The recipe index &quot;%1&quot; is too large to be read.</source>
        <translation>Das Rezeptverzeichnis „%1“ ist zu groß, um gelesen zu werden.</translation>
    </message>
    <message>
        <source>Too many recipes were added in this session; restart Saffin to add more.</source>
        <translation>In dieser Sitzung wurden zu viele Rezepte hinzugefügt; starten Sie Saffin neu, um weitere hinzuzufügen.</translation>
    </message>
</context>
<context>
    <name>RecycleBin</name>
    <message>
        <source>its last %1 lines do not make a whole recipe</source>
        <translation>seine letzten %1 Zeilen ergeben kein ganzes Rezept</translation>
    </message>
    <message>
        <source>line %1 of &quot;%2&quot; is not a time</source>
        <translation>Zeile %1 von „%2“ ist keine Zeitangabe</translation>
    </message>
    <message>
        <source>The recycle bin &quot;%1&quot; is damaged: %2. It is kept as it is; deleted recipes are not put into it and none can be restored from it until it is repaired or removed.</source>
        <translation>Der Papierkorb „%1“ ist beschädigt: %2. Er bleibt, wie er ist; gelöschte Rezepte kommen nicht hinein, und keines kann aus ihm wiederhergestellt werden, bis er repariert oder entfernt ist.</translation>
    </message>
    <message>
        <source>The recycle bin &quot;%1&quot; could not be read when Saffin started (%2), so nothing is taken from it or put into it. Repair or remove the file and start Saffin again.</source>
        <translation>Der Papierkorb „%1“ konnte beim Start von Saffin nicht gelesen werden (%2), deshalb wird nichts aus ihm genommen oder in ihn gelegt. Reparieren oder entfernen Sie die Datei und starten Sie Saffin neu.</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>&quot;%1&quot; cannot be read: %2</source>
        <translation>„%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a link and is not read.</source>
        <translation>„%1“ ist eine Verknüpfung und wird nicht gelesen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file and is not read.</source>
        <translation>„%1“ ist keine gewöhnliche Datei und wird nicht gelesen.</translation>
    </message>
</context>
<context>
    <name>RestoreSwap</name>
    <message>
        <source>The restore journal &quot;%1&quot; is damaged; the restore it describes cannot be finished.</source>
        <translation>Das Protokoll „%1“ des Zurückspielens ist beschädigt; das Zurückspielen, das es beschreibt, kann nicht abgeschlossen werden.</translation>
    </message>
    <message>
        <source>Could not move &quot;%1&quot; to &quot;%2&quot;: %3</source>
        <translation>„%1“ konnte nicht nach „%2“ verschoben werden: %3</translation>
    </message>
    <message>
        <source>Another Saffin is restoring the cookbook in &quot;%1&quot;.</source>
        <translation>Ein anderes Saffin spielt gerade eine Sicherung in „%1“ zurück.</translation>
    </message>
    <message>
        <source>Could not create the folder &quot;%1&quot;.</source>
        <translation>Der Ordner „%1“ konnte nicht angelegt werden.</translation>
    </message>
</context>
<context>
    <name>Review</name>
    <message>
        <source>There is no received recipe %1.</source>
        <translation>Es gibt kein empfangenes Rezept %1.</translation>
    </message>
    <message>
        <source>The received recipe %1 is damaged: its package holds %2 recipes.</source>
        <translation>Das empfangene Rezept %1 ist beschädigt: sein Paket enthält %2 Rezepte.</translation>
    </message>
    <message>
        <source>Recipe %1 is published already.</source>
        <translation>Rezept %1 ist schon veröffentlicht.</translation>
    </message>
    <message>
        <source>Recipe %1 (&quot;%2&quot; by %3) is in the catalogue already; --force accepts it all the same.</source>
        <translation>Rezept %1 („%2“ von %3) steht schon im Katalog; --force nimmt es trotzdem an.</translation>
    </message>
    <message>
        <source>Recipe %1 (&quot;%2&quot; by %3) is accepted already as recipe %4; --force accepts it all the same.</source>
        <translation>Rezept %1 („%2“ von %3) ist schon als Rezept %4 angenommen; --force nimmt es trotzdem an.</translation>
    </message>
    <message>
        <source>Recipe %1 is published already and cannot be rejected.</source>
        <translation>Rezept %1 ist schon veröffentlicht und kann nicht abgelehnt werden.</translation>
    </message>
    <message>
        <source>Could not create the folder &quot;%1&quot;.</source>
        <translation>Der Ordner „%1“ konnte nicht angelegt werden.</translation>
    </message>
</context>
<context>
    <name>ReviewState</name>
    <message>
        <source>The review state &quot;%1&quot; is damaged: %2</source>
        <translation>Der Prüfstatus „%1“ ist beschädigt: %2</translation>
    </message>
    <message>
        <source>The review state &quot;%1&quot; is damaged: recipe %2 has no known status.</source>
        <translation>Der Prüfstatus „%1“ ist beschädigt: Rezept %2 hat keinen bekannten Status.</translation>
    </message>
</context>
<context>
    <name>ScaleBox</name>
    <message>
        <source>Scale the recipe</source>
        <translation>Rezept umrechnen</translation>
    </message>
    <message>
        <source>1 serving</source>
        <translation>1 Person</translation>
    </message>
    <message>
        <source>%1 servings</source>
        <translation>%1 Personen</translation>
    </message>
</context>
<context>
    <name>SchemaRecipe</name>
    <message>
        <source>%1: a recipe without a name was left out.</source>
        <translation>%1: ein Rezept ohne Namen wurde ausgelassen.</translation>
    </message>
    <message>
        <source>%1 is not readable JSON: %2 (at byte %3).</source>
        <translation>%1 ist kein lesbares JSON: %2 (bei Byte %3).</translation>
    </message>
    <message>
        <source>%1 holds more than %L2 recipes and was not imported.</source>
        <translation>%1 enthält mehr als %L2 Rezepte und wurde nicht importiert.</translation>
    </message>
    <message>
        <source>%1 is too intricate to read whole; what it holds past that was left out.</source>
        <translation>%1 ist zu verschachtelt, um ganz gelesen zu werden; was darüber hinaus darin steht, wurde ausgelassen.</translation>
    </message>
</context>
<context>
    <name>ServeCommand</name>
    <message>
        <source>saffin serve: unknown argument &quot;%1&quot;.</source>
        <translation>saffin serve: unbekanntes Argument „%1“.</translation>
    </message>
    <message>
        <source>saffin serve: %1 needs a value.</source>
        <translation>saffin serve: %1 braucht einen Wert.</translation>
    </message>
    <message>
        <source>saffin serve: &quot;%1&quot; is no IP address.</source>
        <translation>saffin serve: „%1“ ist keine IP-Adresse.</translation>
    </message>
    <message>
        <source>saffin serve: &quot;%1&quot; is no port number (0 to 65535).</source>
        <translation>saffin serve: „%1“ ist keine Portnummer (0 bis 65535).</translation>
    </message>
    <message>
        <source>Serving the cookbook in %1. Ctrl+C stops.</source>
        <translation>Das Kochbuch wird unter %1 bereitgestellt. Strg+C beendet.</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>Beendet.</translation>
    </message>
</context>
<context>
    <name>ServedCollection</name>
    <message>
        <source>The recipe &quot;%1&quot; could not be read.</source>
        <translation>Das Rezept „%1“ konnte nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>The language file &quot;%1&quot; could not be read. The texts are shown in English.</source>
        <translation>Die Sprachdatei „%1“ konnte nicht gelesen werden. Die Texte werden auf Englisch gezeigt.</translation>
    </message>
    <message>
        <source>The language file &quot;%1&quot; has only %2 of its %3 texts; the missing ones are shown in English.</source>
        <translation>Die Sprachdatei „%1“ hat nur %2 ihrer %3 Texte; die fehlenden werden auf Englisch gezeigt.</translation>
    </message>
</context>
<context>
    <name>ShoppingListMerge</name>
    <message>
        <source>Merged from: %1</source>
        <translation>Zusammengefasst aus: %1</translation>
    </message>
    <message>
        <source>, </source>
        <extracomment>between two recipe names in the merged list&apos;s first line</extracomment>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>ShoppingListTab</name>
    <message>
        <source>Merge equal items</source>
        <translation>Gleiche Zutaten zusammenfassen</translation>
    </message>
</context>
<context>
    <name>SourceFiles</name>
    <message>
        <source>&quot;%1&quot; is larger than the import limit of %2.</source>
        <translation>„%1“ ist größer als die Importgrenze von %2.</translation>
    </message>
    <message>
        <source>%1 holds no schema.org recipe.</source>
        <translation>%1 enthält kein schema.org-Rezept.</translation>
    </message>
    <message>
        <source>%1 is no kind of file that can be imported.</source>
        <translation>%1 ist keine Art von Datei, die importiert werden kann.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not exist.</source>
        <translation>„%1“ gibt es nicht.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no file that can be imported.</source>
        <translation>„%1“ enthält keine Datei, die importiert werden kann.</translation>
    </message>
</context>
<context>
    <name>StagedFolder</name>
    <message>
        <source>&quot;%1&quot; could not be put in place: %2</source>
        <translation>„%1“ konnte nicht an seinen Platz gebracht werden: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists and is not an empty folder; choose a new folder to export to.</source>
        <translation>„%1“ gibt es schon, und es ist kein leerer Ordner; bitte einen neuen Ordner für den Export wählen.</translation>
    </message>
    <message>
        <source>No folder can be made in &quot;%1&quot;: %2</source>
        <translation>In „%1“ kann kein Ordner angelegt werden: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be replaced: %2</source>
        <translation>„%1“ konnte nicht ersetzt werden: %2</translation>
    </message>
</context>
<context>
    <name>StoreImport</name>
    <message>
        <source>the picture at %1 was not fetched.</source>
        <translation>das Bild unter %1 wurde nicht geladen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was imported without its picture: %2</source>
        <translation>„%1“ wurde ohne sein Bild importiert: %2</translation>
    </message>
</context>
<context>
    <name>TextCheck</name>
    <message>
        <source>is not valid UTF-8</source>
        <translation>ist kein gültiges UTF-8</translation>
    </message>
    <message>
        <source>holds the control character U+%1</source>
        <translation>enthält das Steuerzeichen U+%1</translation>
    </message>
</context>
<context>
    <name>Transfer</name>
    <message>
        <source>Transfer</source>
        <translation>Übertragung</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Fetching the recipe list from %1 …</source>
        <translation>Die Rezeptliste wird von %1 geladen …</translation>
    </message>
    <message>
        <source>Downloading the recipe &quot;%1&quot; from %2 …</source>
        <translation>Das Rezept „%1“ wird von %2 geladen …</translation>
    </message>
    <message>
        <source>Sending the recipes to the mail server %1 …</source>
        <translation>Die Rezepte werden an den Mailserver %1 geschickt …</translation>
    </message>
    <message>
        <source>Stopping after the recipe package in progress …</source>
        <translation>Wird nach dem laufenden Rezeptpaket beendet …</translation>
    </message>
    <message>
        <source>The transfer was cancelled.</source>
        <translation>Die Übertragung wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Could not download &quot;%1&quot;: %2</source>
        <translation>„%1“ konnte nicht geladen werden: %2</translation>
    </message>
    <message>
        <source>The upload mail could not be sent to %1: %2</source>
        <translation>Die Mail mit den Rezepten konnte nicht an %1 geschickt werden: %2</translation>
    </message>
    <message>
        <source>the server %1 answered with status %2.</source>
        <translation>der Server %1 antwortete mit dem Status %2.</translation>
    </message>
    <message>
        <source>The reply from &quot;%1&quot; is larger than %2 MB and was refused.</source>
        <translation>„%1“ ist größer als %2 MB und wurde abgelehnt.</translation>
    </message>
    <message>
        <source>the server %1 did not answer within %2 s.</source>
        <translation>der Server %1 hat nicht innerhalb von %2 s geantwortet.</translation>
    </message>
    <message>
        <source>could not connect to %1.</source>
        <translation>keine Verbindung zu %1 möglich.</translation>
    </message>
    <message>
        <source>could not connect to %1 within %2 s.</source>
        <translation>keine Verbindung zu %1 innerhalb von %2 s.</translation>
    </message>
    <message>
        <source>the server name %1 is not known.</source>
        <translation>den Servernamen %1 gibt es nicht.</translation>
    </message>
    <message>
        <source>the connection to %1 broke off.</source>
        <translation>die Verbindung zu %1 ist abgebrochen.</translation>
    </message>
    <message>
        <source>the secure connection to %1 could not be made.</source>
        <translation>die sichere Verbindung zu %1 kam nicht zustande.</translation>
    </message>
    <message>
        <source>the mail server %1 refused the login.</source>
        <translation>der Mailserver %1 hat die Anmeldung abgelehnt.</translation>
    </message>
    <message>
        <source>the mail server refused the message: %1</source>
        <translation>der Mailserver hat die Nachricht abgelehnt: %1</translation>
    </message>
</context>
<context>
    <name>UpdateTab</name>
    <message>
        <source>No recipe exchange answers at %1:</source>
        <translation>Unter %1 antwortet keine Rezeptbörse:</translation>
    </message>
    <message>
        <source>No exchange is set, as before.</source>
        <translation>Es bleibt keine Börse eingestellt.</translation>
    </message>
    <message>
        <source>The exchange stays %1.</source>
        <translation>Die Börse bleibt %1.</translation>
    </message>
    <message>
        <source>Recipe exchange (web address):</source>
        <translation>Rezeptbörse (Internetadresse):</translation>
    </message>
    <message>
        <source>none set</source>
        <translation>keine eingestellt</translation>
    </message>
    <message>
        <source>Where &quot;Check for new recipes&quot;, the upload and the Community tab find the recipe exchange; empty: none. Enter takes the address once the exchange answers.</source>
        <translation>Wo „Neue Rezepte abfragen“, das Hochladen und die Community-Seite die Rezeptbörse finden; leer: keine. Die Eingabetaste übernimmt die Adresse, sobald die Börse antwortet.</translation>
    </message>
    <message>
        <source>Use this exchange</source>
        <translation>Diese Börse verwenden</translation>
    </message>
    <message>
        <source>1 recipe added to the collection</source>
        <translation>1 Rezept zur Sammlung hinzugefügt</translation>
    </message>
    <message>
        <source>%1 recipes added to the collection</source>
        <translation>%1 Rezepte zur Sammlung hinzugefügt</translation>
    </message>
</context>
<context>
    <name>UploadArchive</name>
    <message>
        <source>The archive is %1 bytes, more than the %2 allowed.</source>
        <translation>Das Archiv ist %1 Bytes groß, mehr als die erlaubten %2.</translation>
    </message>
    <message>
        <source>The attachment</source>
        <translation>Der Anhang</translation>
    </message>
    <message>
        <source>The archive holds %1 entries; an upload holds exactly &quot;%2&quot; and &quot;%3&quot;.</source>
        <translation>Das Archiv enthält %1 Einträge; ein Upload enthält genau „%2“ und „%3“.</translation>
    </message>
    <message>
        <source>The archive holds &quot;%1&quot;; an upload holds exactly &quot;%2&quot; and &quot;%3&quot;.</source>
        <translation>Das Archiv enthält „%1“; ein Upload enthält genau „%2“ und „%3“.</translation>
    </message>
    <message>
        <source>The archive entry &quot;%1&quot; is compressed %2 to 1, more than a recipe can be: a zip bomb.</source>
        <translation>Der Archiveintrag „%1“ ist im Verhältnis %2 zu 1 gepackt, stärker als ein Rezept sein kann: eine Zip-Bombe.</translation>
    </message>
</context>
<context>
    <name>UploadCheck</name>
    <message>
        <source>the picture is %1 x %2 pixels; at most %3 x %3 are taken</source>
        <translation>das Bild hat %1 x %2 Pixel; angenommen werden höchstens %3 x %3</translation>
    </message>
    <message>
        <source>line %1 holds &quot;%2&quot; where the recipe layout has &quot;%3&quot;</source>
        <translation>Zeile %1 enthält „%2“, wo das Rezeptformat „%3“ vorsieht</translation>
    </message>
    <message>
        <source>it has no picture but gives a picture size</source>
        <translation>es hat kein Bild, gibt aber eine Bildgröße an</translation>
    </message>
    <message>
        <source>the name is empty</source>
        <translation>der Name ist leer</translation>
    </message>
    <message>
        <source>the name</source>
        <translation>der Name</translation>
    </message>
    <message>
        <source>the author</source>
        <translation>der Autor</translation>
    </message>
    <message>
        <source>%1 is longer than %2 bytes</source>
        <translation>%1 ist länger als %2 Bytes</translation>
    </message>
    <message>
        <source>the ingredients</source>
        <translation>die Zutaten</translation>
    </message>
    <message>
        <source>the preparation</source>
        <translation>die Zubereitung</translation>
    </message>
    <message>
        <source>%1 are longer than %2 bytes</source>
        <translation>%1 sind länger als %2 Bytes</translation>
    </message>
    <message>
        <source>the category dimension &quot;%1&quot; is not one of 1 to 6</source>
        <translation>die Kategoriedimension „%1“ ist keine der Zahlen 1 bis 6</translation>
    </message>
    <message>
        <source>the categories &quot;%1&quot; are not %2 digits 0 or 1</source>
        <translation>die Kategorien „%1“ sind nicht %2 Ziffern 0 oder 1</translation>
    </message>
    <message>
        <source>the language name is empty or too long</source>
        <translation>der Sprachname ist leer oder zu lang</translation>
    </message>
    <message>
        <source>the language name &quot;%1&quot; holds characters no language name has</source>
        <translation>der Sprachname „%1“ enthält Zeichen, die kein Sprachname hat</translation>
    </message>
    <message>
        <source>the picture is %1 bytes; at most %2 are taken</source>
        <translation>das Bild ist %1 Bytes groß; angenommen werden höchstens %2</translation>
    </message>
    <message>
        <source>the picture is not a JPEG file</source>
        <translation>das Bild ist keine JPEG-Datei</translation>
    </message>
    <message>
        <source>&quot;RezList.new&quot; holds a zero byte, which no recipe index has.</source>
        <translation>„RezList.new“ enthält ein Nullbyte, das kein Rezeptverzeichnis hat.</translation>
    </message>
    <message>
        <source>&quot;RezList.new&quot; holds no recipe.</source>
        <translation>„RezList.new“ enthält kein Rezept.</translation>
    </message>
    <message>
        <source>&quot;RezList.new&quot; has %1 lines, which is not a whole number of %2-line recipe records.</source>
        <translation>„RezList.new“ hat %1 Zeilen; das ist keine ganze Zahl von Rezeptdatensätzen mit je %2 Zeilen.</translation>
    </message>
    <message>
        <source>The upload holds %1 recipes; at most %2 are taken at once.</source>
        <translation>Der Upload enthält %1 Rezepte; angenommen werden höchstens %2 auf einmal.</translation>
    </message>
    <message>
        <source>Recipe %1 (&quot;%2&quot;) of the upload was refused: %3.</source>
        <translation>Rezept %1 („%2“) des Uploads wurde abgelehnt: %3.</translation>
    </message>
</context>
<context>
    <name>UploadExport</name>
    <message>
        <source>Could not create the file &quot;%1&quot;: %2</source>
        <translation>Die Datei „%1“ konnte nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>Could not write the file &quot;%1&quot;: %2</source>
        <translation>Die Datei „%1“ konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Could not create the archive &quot;%1&quot;: %2</source>
        <translation>Das Archiv „%1“ konnte nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>Could not write the archive &quot;%1&quot; (%2): %3</source>
        <translation>Das Archiv „%1“ (%2) konnte nicht geschrieben werden: %3</translation>
    </message>
    <message>
        <source>Could not attach the file &quot;%1&quot;.</source>
        <translation>Die Datei „%1“ konnte nicht angehängt werden.</translation>
    </message>
</context>
<context>
    <name>UploadMail</name>
    <message>
        <source>The message cannot be read as a mail message.</source>
        <translation>Die Nachricht kann nicht als E-Mail gelesen werden.</translation>
    </message>
    <message>
        <source>The message has no attachment &quot;Upload.zip&quot;.</source>
        <translation>Die Nachricht hat keinen Anhang „Upload.zip“.</translation>
    </message>
    <message>
        <source>The message has %1 attachments &quot;Upload.zip&quot;; an upload has one.</source>
        <translation>Die Nachricht hat %1 Anhänge „Upload.zip“; ein Upload hat einen.</translation>
    </message>
    <message>
        <source>The attachment &quot;Upload.zip&quot; is empty.</source>
        <translation>Der Anhang „Upload.zip“ ist leer.</translation>
    </message>
    <message>
        <source>The attachment &quot;Upload.zip&quot; cannot be decoded.</source>
        <translation>Der Anhang „Upload.zip“ kann nicht dekodiert werden.</translation>
    </message>
    <message>
        <source>The attachment &quot;Upload.zip&quot; is %1 bytes, more than the %2 allowed.</source>
        <translation>Der Anhang „Upload.zip“ ist %1 Bytes groß, mehr als die erlaubten %2.</translation>
    </message>
    <message>
        <source>The message has more than %1 parts; an upload has two.</source>
        <translation>Die Nachricht hat mehr als %1 Teile; ein Upload hat zwei.</translation>
    </message>
</context>
<context>
    <name>UploadTab</name>
    <message>
        <source>The recipe server cannot be reached from this tab.</source>
        <translation>Der Rezeptserver ist von diesem Reiter aus nicht erreichbar.</translation>
    </message>
    <message>
        <source>The upload failed: the archive &quot;%1&quot; was not created, so no mail was sent.</source>
        <translation>Das Hochladen ist fehlgeschlagen: das Archiv „%1“ wurde nicht erstellt, deshalb wurde keine Mail geschickt.</translation>
    </message>
</context>
<context>
    <name>WebFetcher</name>
    <message>
        <source>&quot;%1&quot; is no web address: only http and https addresses can be fetched.</source>
        <translation>„%1“ ist keine Webadresse: nur http- und https-Adressen können geladen werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is larger than the import limit of %2 MB and was refused.</source>
        <translation>„%1“ ist größer als die Importgrenze von %2 MB und wurde abgelehnt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; redirects more than %2 times and was given up.</source>
        <translation>„%1“ leitet mehr als %2-mal weiter; der Abruf wurde aufgegeben.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; stalled: no data came for %2 seconds.</source>
        <translation>„%1“ stockt: %2 Sekunden lang kamen keine Daten.</translation>
    </message>
    <message>
        <source>Could not fetch &quot;%1&quot;: %2</source>
        <translation>„%1“ konnte nicht geladen werden: %2</translation>
    </message>
    <message>
        <source>Could not fetch &quot;%1&quot;: the server answered with status %2.</source>
        <translation>„%1“ konnte nicht geladen werden: der Server antwortete mit dem Status %2.</translation>
    </message>
    <message>
        <source>%1 asked for more than %2 pictures; &quot;%3&quot; was not fetched.</source>
        <translation>%1 verlangte mehr als %2 Bilder; „%3“ wurde nicht abgerufen.</translation>
    </message>
    <message>
        <source>The import took its longest time of %1 seconds; &quot;%2&quot; was not fetched.</source>
        <translation>Der Import hat seine längste Zeit von %1 Sekunden gebraucht; „%2“ wurde nicht abgerufen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not fetched whole in time and was given up.</source>
        <translation>„%1“ kam nicht rechtzeitig vollständig an und wurde aufgegeben.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; leads to this computer or its own network, which a page from elsewhere may not make the import reach; it was not fetched.</source>
        <translation>„%1“ führt zu diesem Computer oder seinem eigenen Netz, das eine Seite von anderswo den Import nicht erreichen lassen darf; es wurde nicht abgerufen.</translation>
    </message>
</context>
<context>
    <name>WelcomePanel</name>
    <message>
        <source>Welcome to Saffin</source>
        <translation>Willkommen bei Saffin</translation>
    </message>
    <message>
        <source>Your cookbook is still empty. This is how recipes get in:</source>
        <translation>Ihr Kochbuch ist noch leer. So kommen Rezepte hinein:</translation>
    </message>
    <message>
        <source>Add the starter recipes</source>
        <translation>Startrezepte hinzufügen</translation>
    </message>
    <message>
        <source>About forty everyday recipes, half in English and half in German, to try everything out with. They are your own recipes: change or delete any of them.</source>
        <translation>Rund vierzig Alltagsrezepte, halb auf Deutsch und halb auf Englisch, um alles auszuprobieren. Es sind Ihre eigenen Rezepte: Sie können jedes ändern oder löschen.</translation>
    </message>
    <message>
        <source>Import a recipe… (Ctrl+I)</source>
        <translation>Rezept importieren … (Strg+I)</translation>
    </message>
    <message>
        <source>From a web address, a saved web page or another program&apos;s file (schema.org JSON, MealMaster, Paprika, Cooklang). Or drop a page or a file here.</source>
        <translation>Von einer Internetadresse, einer gespeicherten Webseite oder aus der Datei eines anderen Programms (schema.org-JSON, MealMaster, Paprika, Cooklang). Oder ziehen Sie eine Seite oder Datei hierher.</translation>
    </message>
    <message>
        <source>Restore a backup…</source>
        <translation>Sicherung zurückspielen …</translation>
    </message>
    <message>
        <source>Bring a collection from another computer: choose a backup made with &quot;Back up&quot;. Coming from Windows? Close Saffin and copy the old program folder&apos;s data files (RezList.dat, Rezepte.dat and the others) into %1.</source>
        <translation>Eine Sammlung von einem anderen Rechner übernehmen: Wählen Sie eine mit „Sicherung erstellen“ angelegte Sicherung. Sie kommen von Windows? Schließen Sie Saffin und kopieren Sie die Datendateien aus dem alten Programmordner (RezList.dat, Rezepte.dat und die übrigen) nach %1.</translation>
    </message>
    <message>
        <source>Check the recipe exchange</source>
        <translation>Rezeptbörse abfragen</translation>
    </message>
    <message>
        <source>Fetch the list of recipes your recipe exchange offers.</source>
        <translation>Die Liste der Rezepte holen, die Ihre Rezeptbörse anbietet.</translation>
    </message>
</context>
<context>
    <name>ZipArchive</name>
    <message>
        <source>%1 is not a readable zip archive: %2</source>
        <translation>%1 ist kein lesbares Zip-Archiv: %2</translation>
    </message>
    <message>
        <source>The archive&apos;s directory cannot be read: %1</source>
        <translation>Das Zentralverzeichnis des Archivs kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The archive entry &quot;%1&quot; is encrypted.</source>
        <translation>Der Archiveintrag „%1“ ist verschlüsselt.</translation>
    </message>
    <message>
        <source>The archive entry &quot;%1&quot; uses a compression other than deflate.</source>
        <translation>Der Archiveintrag „%1“ ist anders als mit Deflate gepackt.</translation>
    </message>
    <message>
        <source>The archive entry &quot;%1&quot; declares %2 bytes, more than the %3 allowed.</source>
        <translation>Der Archiveintrag „%1“ gibt %2 Bytes an, mehr als die erlaubten %3.</translation>
    </message>
    <message>
        <source>The archive entry &quot;%1&quot; cannot be opened: %2</source>
        <translation>Der Archiveintrag „%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The archive entry &quot;%1&quot; is damaged: %2</source>
        <translation>Der Archiveintrag „%1“ ist beschädigt: %2</translation>
    </message>
    <message>
        <source>The archive entry &quot;%1&quot; holds more than the %2 bytes it declares.</source>
        <translation>Der Archiveintrag „%1“ enthält mehr als die %2 Bytes, die er angibt.</translation>
    </message>
    <message>
        <source>The archive entry &quot;%1&quot; holds %2 bytes but declares %3.</source>
        <translation>Der Archiveintrag „%1“ enthält %2 Bytes, gibt aber %3 an.</translation>
    </message>
</context>
<context>
    <name>RecipeParts</name>
    <message>
        <source>Notes</source>
        <translation>Hinweise</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>%1 kcal per serving</source>
        <translation>%1 kcal pro Portion</translation>
    </message>
    <message>
        <source>%1 kcal per recipe</source>
        <translation>%1 kcal für das ganze Rezept</translation>
    </message>
    <message>
        <source>fat</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>saturated fat</source>
        <translation>gesättigte Fettsäuren</translation>
    </message>
    <message>
        <source>carbohydrate</source>
        <translation>Kohlenhydrate</translation>
    </message>
    <message>
        <source>sugar</source>
        <translation>Zucker</translation>
    </message>
    <message>
        <source>fibre</source>
        <translation>Ballaststoffe</translation>
    </message>
    <message>
        <source>protein</source>
        <translation>Eiweiß</translation>
    </message>
    <message>
        <source>salt</source>
        <translation>Salz</translation>
    </message>
    <message>
        <source>(computed from %1% of the ingredients)</source>
        <translation>(berechnet aus %1 % der Zutaten)</translation>
    </message>
    <message>
        <source>Not counted: %1</source>
        <translation>Nicht berechnet: %1</translation>
    </message>
    <message>
        <source>en_GB</source>
        <extracomment>the locale of the computed nutrition&apos;s figures</extracomment>
        <translation>de_DE</translation>
    </message>
</context>
</TS>
