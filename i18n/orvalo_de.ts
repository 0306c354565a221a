<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AdminPasswordDialog</name>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Admin password:</source>
        <translation>Admin-Passwort:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>AppWindows</name>
    <message>
        <source>Cannot read the update file %1: %2</source>
        <translation>Die Update-Datei %1 kann nicht gelesen werden: %2</translation>
    </message>
</context>
<context>
    <name>AutoPort</name>
    <message>
        <source>No beacon answered on any serial port.</source>
        <translation>An keinem seriellen Port hat ein Sender geantwortet.</translation>
    </message>
    <message>
        <source>  %1: beacon %2</source>
        <translation>  %1: Sender %2</translation>
    </message>
    <message>
        <source>A beacon answered on more than one serial port; give --port with one of them:
%1</source>
        <translation>An mehr als einem seriellen Port hat ein Sender geantwortet; geben Sie --port mit einem davon an:
%1</translation>
    </message>
</context>
<context>
    <name>BeaconSession</name>
    <message>
        <source>%1 is running on this port: %2 can start once it has ended.</source>
        <translation>%1 läuft an diesem Port: %2 kann beginnen, sobald es beendet ist.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
</context>
<context>
    <name>BootloaderSession</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Failed to open %1</source>
        <translation>%1 konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Sending Initstring.</source>
        <translation>Sende Initialisierungsfolge.</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>FEHLER</translation>
    </message>
    <message>
        <source>Transmission finished</source>
        <translation>Übertragung beendet</translation>
    </message>
    <message>
        <source>Waiting for the beacon to restart.</source>
        <translation>Warte auf den Neustart des Senders.</translation>
    </message>
    <message>
        <source>Got init sequence.</source>
        <translation>Initialisierungsfolge empfangen.</translation>
    </message>
    <message>
        <source>Data corrupted - Cancel.</source>
        <translation>Daten beschädigt – Abbruch.</translation>
    </message>
    <message>
        <source>Update successfully finished.</source>
        <translation>Update erfolgreich abgeschlossen.</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>--&gt; send IV and header</source>
        <translation>--&gt; sende IV und Header</translation>
    </message>
    <message>
        <source>--&gt; send data block</source>
        <translation>--&gt; sende Datenblock</translation>
    </message>
    <message>
        <source>The beacon did not report its firmware version after its restart.</source>
        <translation>Der Sender hat nach seinem Neustart seine Firmware-Version nicht gemeldet.</translation>
    </message>
    <message>
        <source>The beacon reports no firmware version (older firmware).</source>
        <translation>Der Sender meldet keine Firmware-Version (ältere Firmware).</translation>
    </message>
    <message>
        <source>The beacon reports firmware %1 after its restart.</source>
        <translation>Der Sender meldet nach seinem Neustart die Firmware %1.</translation>
    </message>
</context>
<context>
    <name>ChangePasswordDialog</name>
    <message>
        <source>Change admin password</source>
        <translation>Admin-Passwort ändern</translation>
    </message>
    <message>
        <source>New password:</source>
        <translation>Neues Passwort:</translation>
    </message>
    <message>
        <source>Repeat new password:</source>
        <translation>Neues Passwort wiederholen:</translation>
    </message>
</context>
<context>
    <name>Command</name>
    <message>
        <source>The service history did not answer in time: its entries are written when the tool runs next.</source>
        <translation>Der Serviceverlauf hat nicht rechtzeitig geantwortet: Seine Einträge werden beim nächsten Start des Programms geschrieben.</translation>
    </message>
    <message>
        <source>the service history did not answer in time</source>
        <translation>der Serviceverlauf hat nicht rechtzeitig geantwortet</translation>
    </message>
    <message>
        <source>The entry of this job could not be kept: %1</source>
        <translation>Der Eintrag dieses Vorgangs konnte nicht aufbewahrt werden: %1</translation>
    </message>
    <message>
        <source>The entries of these jobs could not be kept (jobs: %1): %2</source>
        <translation>Die Einträge dieser Vorgänge konnten nicht aufbewahrt werden (Vorgänge: %1): %2</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>--port auto finds one port; it cannot be given with other ports.</source>
        <translation>--port auto findet einen Port; es kann nicht zusammen mit anderen Ports angegeben werden.</translation>
    </message>
    <message>
        <source>The beacon&apos;s device information was incomplete.</source>
        <translation>Die Geräteinformationen des Senders waren unvollständig.</translation>
    </message>
    <message>
        <source>Interrupted.</source>
        <translation>Abgebrochen.</translation>
    </message>
    <message>
        <source>No device information from the beacon.</source>
        <translation>Keine Geräteinformationen vom Sender.</translation>
    </message>
    <message>
        <source>Part number:</source>
        <translation>Teilenummer:</translation>
    </message>
    <message>
        <source>Hardware revision:</source>
        <translation>Hardware-Revision:</translation>
    </message>
    <message>
        <source>Bootloader version:</source>
        <translation>Bootloader-Version:</translation>
    </message>
    <message>
        <source>Software version:</source>
        <translation>Software-Version:</translation>
    </message>
    <message>
        <source>Production date:</source>
        <translation>Herstellungsdatum:</translation>
    </message>
    <message>
        <source>Serial number:</source>
        <translation>Seriennummer:</translation>
    </message>
    <message>
        <source>Interrupted after the record was sent: read the device information to see what the beacon holds.</source>
        <translation>Abgebrochen, nachdem der Datensatz gesendet wurde: Lesen Sie die Geräteinformationen, um zu sehen, was der Sender enthält.</translation>
    </message>
    <message>
        <source>Interrupted before the record was sent: the beacon keeps its configuration.</source>
        <translation>Abgebrochen, bevor der Datensatz gesendet wurde: Der Sender behält seine Konfiguration.</translation>
    </message>
    <message>
        <source>No answer from the beacon&apos;s bootloader.</source>
        <translation>Keine Antwort vom Bootloader des Senders.</translation>
    </message>
    <message>
        <source>Config successfully finished.</source>
        <translation>Konfiguration erfolgreich abgeschlossen.</translation>
    </message>
    <message>
        <source>Admin password: </source>
        <translation>Admin-Passwort: </translation>
    </message>
    <message>
        <source>there is no terminal to ask on: give --admin-password-file</source>
        <translation>kein Terminal für die Abfrage vorhanden: Geben Sie --admin-password-file an</translation>
    </message>
    <message>
        <source>the password could not be read from the terminal</source>
        <translation>das Passwort konnte nicht vom Terminal gelesen werden</translation>
    </message>
    <message>
        <source>cannot read the admin password file %1: %2</source>
        <translation>die Admin-Passwortdatei %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>wrong admin password</source>
        <translation>falsches Admin-Passwort</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>The connection to the beacon was lost. %1</source>
        <translation>Die Verbindung zum Sender wurde unterbrochen. %1</translation>
    </message>
    <message>
        <source>The demo beacon could not be started: %1</source>
        <translation>Der Demo-Sender konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>Cannot open COM-Port! %1</source>
        <translation>COM-Port kann nicht geöffnet werden! %1</translation>
    </message>
    <message>
        <source>Admin command refused: %1.</source>
        <translation>Admin-Befehl abgelehnt: %1.</translation>
    </message>
    <message>
        <source>No serial ports found.</source>
        <translation>Keine seriellen Ports gefunden.</translation>
    </message>
    <message>
        <source>cannot open the report %1: %2</source>
        <translation>der Bericht %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>%1 is not a fleet report (its first row is not the header)</source>
        <translation>%1 ist kein Flottenbericht (seine erste Zeile ist nicht die Kopfzeile)</translation>
    </message>
    <message>
        <source>cannot write the report %1: %2</source>
        <translation>der Bericht %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Ships file %1: %2</source>
        <translation>Schiffsdatei %1: %2</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
    <message>
        <source>Nothing was written. Give --force to write anyway.</source>
        <translation>Es wurde nichts geschrieben. Geben Sie --force an, um trotzdem zu schreiben.</translation>
    </message>
    <message>
        <source>Bootload not confirmed.</source>
        <translation>Bootload nicht bestätigt.</translation>
    </message>
    <message>
        <source>No device information from the beacon: the record is written without it.</source>
        <translation>Keine Geräteinformationen vom Sender: Das Protokoll wird ohne sie geschrieben.</translation>
    </message>
    <message>
        <source>Service record written: %1 and %2</source>
        <translation>Serviceprotokoll geschrieben: %1 und %2</translation>
    </message>
    <message>
        <source>The write was stopped: the beacon may hold some of the new values and some of the old ones. Read it with &quot;orvalo-cli read&quot; and write again.</source>
        <translation>Das Schreiben wurde abgebrochen: Der Sender kann teils neue, teils alte Werte enthalten. Lesen Sie ihn mit „orvalo-cli read“ und schreiben Sie erneut.</translation>
    </message>
    <message>
        <source>? (not reported by this firmware)</source>
        <translation>? (von dieser Firmware nicht gemeldet)</translation>
    </message>
    <message>
        <source>Firmware version:</source>
        <translation>Firmware-Version:</translation>
    </message>
    <message>
        <source>not reported (older firmware)</source>
        <translation>nicht gemeldet (ältere Firmware)</translation>
    </message>
    <message>
        <source>Own MMSI:</source>
        <translation>Eigene MMSI:</translation>
    </message>
    <message>
        <source>ShipID #%1:</source>
        <translation>Schiffs-ID Nr. %1:</translation>
    </message>
    <message>
        <source>--ship %1: give a slot 1 to 8 and a 9-digit MMSI (or &quot;-&quot; for a free slot), e.g. --ship 2=211220480.</source>
        <translation>--ship %1: Geben Sie einen Platz 1 bis 8 und eine neunstellige MMSI an (oder „-“ für einen freien Platz), z. B. --ship 2=211220480.</translation>
    </message>
    <message>
        <source>Nothing to write: give --own, --ship, --ships-file or --clear-ships.</source>
        <translation>Nichts zu schreiben: Geben Sie --own, --ship, --ships-file oder --clear-ships an.</translation>
    </message>
    <message>
        <source>This beacon&apos;s firmware reports only its first ship MMSI and rewrites the whole list on every write: give all ships with --ships-file or --clear-ships.</source>
        <translation>Die Firmware dieses Senders meldet nur ihre erste Schiffs-MMSI und schreibt bei jedem Schreiben die ganze Liste neu: Geben Sie alle Schiffe mit --ships-file oder --clear-ships an.</translation>
    </message>
    <message>
        <source>Own MMSI: wrote %1, the beacon reports %2</source>
        <translation>Eigene MMSI: %1 geschrieben, der Sender meldet %2</translation>
    </message>
    <message>
        <source>ShipID #%1: wrote %2, the beacon reports %3</source>
        <translation>Schiffs-ID Nr. %1: %2 geschrieben, der Sender meldet %3</translation>
    </message>
    <message>
        <source>Programming successful.</source>
        <translation>Programmierung erfolgreich.</translation>
    </message>
    <message>
        <source>line %1: &quot;%2&quot; is not a 9-digit MMSI</source>
        <translation>Zeile %1: „%2“ ist keine neunstellige MMSI</translation>
    </message>
    <message>
        <source>line %1: a beacon holds at most %2 ship MMSIs</source>
        <translation>Zeile %1: Ein Sender fasst höchstens %2 Schiffs-MMSIs</translation>
    </message>
    <message>
        <source>The firmware update was stopped before the beacon confirmed it: the beacon may have no working firmware now. Its bootloader takes a new update: run the update again.</source>
        <translation>Das Firmware-Update wurde abgebrochen, bevor der Sender es bestätigt hat: Der Sender hat jetzt möglicherweise keine funktionierende Firmware. Sein Bootloader nimmt ein neues Update an: Führen Sie das Update erneut aus.</translation>
    </message>
    <message>
        <source>Cannot read the update file %1: %2</source>
        <translation>Die Update-Datei %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Interrupted. %1</source>
        <translation>Abgebrochen. %1</translation>
    </message>
    <message>
        <source>Update successfully finished.</source>
        <translation>Update erfolgreich abgeschlossen.</translation>
    </message>
    <message>
        <source>Start Bootload.</source>
        <translation>Bootload beginnt.</translation>
    </message>
    <message>
        <source>Bootload finished.</source>
        <translation>Bootload beendet.</translation>
    </message>
    <message>
        <source>The beacon may hold its old or its converted MMSI: read it with &quot;orvalo-cli read&quot;.</source>
        <translation>Der Sender kann seine alte oder seine umgestellte MMSI enthalten: Lesen Sie ihn mit „orvalo-cli read“.</translation>
    </message>
    <message>
        <source>%1 / %2 bytes</source>
        <translation>%1 / %2 Bytes</translation>
    </message>
    <message>
        <source>Update: %1 % (%2 of %3 bytes)</source>
        <translation>Update: %1 % (%2 von %3 Bytes)</translation>
    </message>
    <message>
        <source>lists the serial ports</source>
        <translation>listet die seriellen Ports auf</translation>
    </message>
    <message>
        <source>reads the firmware version, the own MMSI and the eight ship MMSIs</source>
        <translation>liest die Firmware-Version, die eigene MMSI und die acht Schiffs-MMSIs</translation>
    </message>
    <message>
        <source>writes MMSIs and reads them back; slots not named keep what the beacon holds</source>
        <translation>schreibt MMSIs und liest sie zurück; nicht genannte Plätze behalten ihren Inhalt</translation>
    </message>
    <message>
        <source>updates the firmware through the bootloader, with the restart confirmation</source>
        <translation>aktualisiert die Firmware über den Bootloader, mit Bestätigung des Neustarts</translation>
    </message>
    <message>
        <source>converts the own MMSI to the man-overboard prefix 972, verifies it, then updates the firmware</source>
        <translation>stellt die eigene MMSI auf die Mann-über-Bord-Kennung 972 um, prüft sie und aktualisiert dann die Firmware</translation>
    </message>
    <message>
        <source>reads the device information (admin)</source>
        <translation>liest die Geräteinformationen (Admin)</translation>
    </message>
    <message>
        <source>writes the production configuration record (admin)</source>
        <translation>schreibt die Produktionskonfiguration (Admin)</translation>
    </message>
    <message>
        <source>writes a service record of the beacon (PDF and HTML)</source>
        <translation>schreibt ein Serviceprotokoll des Senders (PDF und HTML)</translation>
    </message>
    <message>
        <source>Usage: orvalo-cli &lt;command&gt; [options]

The Orvalo beacon service tool from a terminal. &quot;--port demo&quot; uses the built-in demo beacon.

Commands:
</source>
        <translation>Aufruf: orvalo-cli &lt;Befehl&gt; [Optionen]

Das Orvalo-Servicewerkzeug für den Sender im Terminal. „--port demo“ verwendet den eingebauten Demo-Sender.

Befehle:
</translation>
    </message>
    <message>
        <source>See &quot;orvalo-cli --help&quot;.</source>
        <translation>Siehe „orvalo-cli --help“.</translation>
    </message>
    <message>
        <source>Unknown command &quot;%1&quot;.</source>
        <translation>Unbekannter Befehl „%1“.</translation>
    </message>
    <message>
        <source>The admin password is never taken from the command line: give --admin-password-file FILE, or type it when asked.</source>
        <translation>Das Admin-Passwort wird nie von der Befehlszeile übernommen: Geben Sie --admin-password-file DATEI an oder tippen Sie es bei der Abfrage ein.</translation>
    </message>
    <message>
        <source>One JSON object on stdout.</source>
        <translation>Ein JSON-Objekt auf stdout.</translation>
    </message>
    <message>
        <source>The own MMSI to write.</source>
        <translation>Die zu schreibende eigene MMSI.</translation>
    </message>
    <message>
        <source>Ship slot N (1 to 8) gets MMSI (&quot;-&quot; frees it); repeatable.</source>
        <translation>Schiffsplatz N (1 bis 8) erhält MMSI („-“ macht ihn frei); wiederholbar.</translation>
    </message>
    <message>
        <source>Up to eight MMSIs, one a line; blank lines and &quot;#&quot; lines are skipped.</source>
        <translation>Bis zu acht MMSIs, eine pro Zeile; Leerzeilen und „#“-Zeilen werden übersprungen.</translation>
    </message>
    <message>
        <source>Empty every ship slot first.</source>
        <translation>Zuerst alle Schiffsplätze leeren.</translation>
    </message>
    <message>
        <source>Write even MMSIs that were questioned.</source>
        <translation>Auch beanstandete MMSIs schreiben.</translation>
    </message>
    <message>
        <source>Read the admin password from the first line of this file (otherwise it is asked on the terminal).</source>
        <translation>Das Admin-Passwort aus der ersten Zeile dieser Datei lesen (sonst wird es im Terminal abgefragt).</translation>
    </message>
    <message>
        <source>Hardware revision.</source>
        <translation>Hardware-Revision.</translation>
    </message>
    <message>
        <source>Serial number (9 characters).</source>
        <translation>Seriennummer (9 Zeichen).</translation>
    </message>
    <message>
        <source>Model number (4 characters).</source>
        <translation>Modellnummer (4 Zeichen).</translation>
    </message>
    <message>
        <source>Production date as DDMMYY.</source>
        <translation>Herstellungsdatum als TTMMJJ.</translation>
    </message>
    <message>
        <source>The fleet report (CSV), appended to.</source>
        <translation>Der Flottenbericht (CSV); neue Zeilen werden angehängt.</translation>
    </message>
    <message>
        <source>Update each beacon&apos;s firmware with this file first.</source>
        <translation>Zuerst die Firmware jedes Senders mit dieser Datei aktualisieren.</translation>
    </message>
    <message>
        <source>Stop after this many beacons (default: until Ctrl+C).</source>
        <translation>Nach so vielen Sendern aufhören (Standard: bis Strg+C).</translation>
    </message>
    <message>
        <source>The service record&apos;s PDF; the HTML goes beside it.</source>
        <translation>Das PDF des Serviceprotokolls; das HTML kommt daneben.</translation>
    </message>
    <message>
        <source>The technician&apos;s name for the record (kept from the window otherwise).</source>
        <translation>Der Name des Technikers für das Protokoll (sonst der aus dem Fenster gespeicherte).</translation>
    </message>
    <message>
        <source>Also read the device information (admin).</source>
        <translation>Auch die Geräteinformationen lesen (Admin).</translation>
    </message>
    <message>
        <source>Show the wire traffic on stderr.</source>
        <translation>Den Datenverkehr auf stderr zeigen.</translation>
    </message>
    <message>
        <source>Seconds the bootloader or the device information may keep silent (default 5).</source>
        <translation>Sekunden, die der Bootloader oder die Geräteinformationen schweigen dürfen (Standard 5).</translation>
    </message>
    <message>
        <source>The language of the texts: de, da, nb or en (otherwise the setting &quot;language&quot;, then the system&apos;s locale).</source>
        <translation>Die Sprache der Texte: de, da, nb oder en (sonst die Einstellung „language“, dann die Sprache des Systems).</translation>
    </message>
    <message>
        <source>Describes this command.</source>
        <translation>Beschreibt diesen Befehl.</translation>
    </message>
    <message>
        <source>The update file (.qxy).</source>
        <translation>Die Update-Datei (.qxy).</translation>
    </message>
    <message>
        <source>Usage: orvalo-cli %1 %2

%3

</source>
        <translation>Aufruf: orvalo-cli %1 %2

%3

</translation>
    </message>
    <message>
        <source>--count: give a number of beacons.</source>
        <translation>--count: Geben Sie eine Anzahl Sender an.</translation>
    </message>
    <message>
        <source>the update FILE</source>
        <translation>die Update-DATEI</translation>
    </message>
    <message>
        <source>Unexpected argument &quot;%1&quot;.</source>
        <translation>Unerwartetes Argument „%1“.</translation>
    </message>
    <message>
        <source>orvalo-cli %1 needs %2.</source>
        <translation>orvalo-cli %1 benötigt %2.</translation>
    </message>
    <message>
        <source>programs beacon after beacon, on every port at once, and keeps a report</source>
        <translation>programmiert Sender um Sender, an allen Ports zugleich, und führt einen Bericht</translation>
    </message>
    <message>
        <source>
Every command takes --verbose (the wire traffic on stderr), --timeout SECONDS (how long the bootloader or the device information may keep silent, default 5; a Load or Save gives up after its ten tries), --database URL (the service history: a PostgreSQL address postgresql://user@host/database or a file; otherwise ORVALO_DATABASE, the window&apos;s setting, or this computer&apos;s history) and --lang de|da|nb|en (the language of the texts; otherwise the setting &quot;language&quot;, then the system&apos;s locale).
&quot;orvalo-cli &lt;command&gt; --help&quot; describes one command; &quot;orvalo-cli --version&quot; prints the version.

Exit codes: 0 done and verified; 1 the beacon refused, failed verification or did not confirm; 2 no answer from the beacon; 3 bad arguments or input file; 4 the port or the history database cannot be opened; 130 interrupted (Ctrl+C).
</source>
        <translation>
Jeder Befehl akzeptiert --verbose (der Datenverkehr auf stderr), --timeout SEKUNDEN (wie lange der Bootloader oder die Geräteinformationen schweigen dürfen, Standard 5; ein Laden oder Speichern gibt nach seinen zehn Versuchen auf), --database URL (der Serviceverlauf: eine PostgreSQL-Adresse postgresql://user@host/database oder eine Datei; sonst ORVALO_DATABASE, die Einstellung des Fensters oder der Serviceverlauf dieses Computers) und --lang de|da|nb|en (die Sprache der Texte; sonst die Einstellung „language“, dann die Sprache des Systems).
„orvalo-cli &lt;Befehl&gt; --help“ beschreibt einen Befehl; „orvalo-cli --version“ gibt die Version aus.

Exit-Codes: 0 erledigt und geprüft; 1 der Sender hat abgelehnt, die Prüfung nicht bestanden oder nicht bestätigt; 2 keine Antwort vom Sender; 3 fehlerhafte Argumente oder Eingabedatei; 4 der Port oder die Verlaufsdatenbank kann nicht geöffnet werden; 130 abgebrochen (Strg+C).
</translation>
    </message>
    <message>
        <source>Serial port (e.g. /dev/ttyUSB0, COM3), &quot;demo&quot; for the built-in demo beacon, or &quot;auto&quot; for the one port where a beacon answers; fleet takes several.</source>
        <translation>Serieller Port (z. B. /dev/ttyUSB0, COM3), „demo“ für den eingebauten Demo-Sender oder „auto“ für den einen Port, an dem ein Sender antwortet; fleet akzeptiert mehrere.</translation>
    </message>
    <message>
        <source>Ask every port at once whether a beacon answers (its own MMSI only; nothing is written).</source>
        <translation>Alle Ports zugleich fragen, ob ein Sender antwortet (nur seine eigene MMSI; es wird nichts geschrieben).</translation>
    </message>
    <message>
        <source>Only the jobs of the beacon with this own MMSI.</source>
        <translation>Nur die Vorgänge des Senders mit dieser eigenen MMSI.</translation>
    </message>
    <message>
        <source>Only the jobs on beacons with this firmware version, before or after.</source>
        <translation>Nur die Vorgänge an Sendern mit dieser Firmware-Version, vorher oder nachher.</translation>
    </message>
    <message>
        <source>Only the jobs on or after this day (UTC).</source>
        <translation>Nur die Vorgänge ab diesem Tag (UTC).</translation>
    </message>
    <message>
        <source>The jobs as CSV on stdout.</source>
        <translation>Die Vorgänge als CSV auf stdout.</translation>
    </message>
    <message>
        <source>The service history: a PostgreSQL address (postgresql://user@host/database) or a file.</source>
        <translation>Der Serviceverlauf: eine PostgreSQL-Adresse (postgresql://user@host/database) oder eine Datei.</translation>
    </message>
    <message>
        <source>Give --json or --csv, not both.</source>
        <translation>Geben Sie --json oder --csv an, nicht beides.</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>abgebrochen</translation>
    </message>
    <message>
        <source>a write failed</source>
        <translation>ein Schreibvorgang ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>--timeout: give a number of seconds from %1 to %2.</source>
        <translation>--timeout: Geben Sie eine Anzahl Sekunden von %1 bis %2 an.</translation>
    </message>
    <message>
        <source>The output could not be written: %1.</source>
        <translation>Die Ausgabe konnte nicht geschrieben werden: %1.</translation>
    </message>
    <message>
        <source>CRC-32:</source>
        <translation>CRC-32:</translation>
    </message>
    <message>
        <source>lists the jobs of the service history, newest first</source>
        <translation>listet die Vorgänge des Serviceverlaufs auf, die neuesten zuerst</translation>
    </message>
    <message>
        <source>--own %1: 000000000 is no MMSI; give the beacon&apos;s own MMSI.</source>
        <translation>--own %1: 000000000 ist keine MMSI; geben Sie die eigene MMSI des Senders an.</translation>
    </message>
    <message>
        <source>The ships file %1 names no mothership: every ship slot would be cleared, and the beacon&apos;s alarm would reach no ship.</source>
        <translation>Die Schiffsdatei %1 nennt kein Mutterschiff: Jeder Schiffsplatz würde geleert, und der Alarm des Senders erreichte kein Schiff.</translation>
    </message>
</context>
<context>
    <name>ConfigBlock</name>
    <message>
        <source>Serial-Number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Model-Number</source>
        <translation>Modellnummer</translation>
    </message>
    <message>
        <source>Date of production</source>
        <translation>Herstellungsdatum</translation>
    </message>
    <message>
        <source>-&gt; Conf-String = %1</source>
        <translation>-&gt; Konfigurationsdaten = %1</translation>
    </message>
    <message>
        <source>%1 may hold printable ASCII characters only (letters, digits and punctuation, no spaces); %2 is not one.</source>
        <translation>%1 darf nur druckbare ASCII-Zeichen enthalten (Buchstaben, Ziffern und Satzzeichen, keine Leerzeichen); %2 gehört nicht dazu.</translation>
    </message>
    <message>
        <source>%1 must be exactly %2 characters long; &quot;%3&quot; has %4.</source>
        <translation>%1 muss genau %2 Zeichen lang sein; „%3“ hat %4.</translation>
    </message>
    <message>
        <source>Hardware-Revision</source>
        <translation>Hardware-Revision</translation>
    </message>
    <message>
        <source>%1 must be a whole number from 0 to 255; &quot;%2&quot; is not.</source>
        <translation>%1 muss eine ganze Zahl von 0 bis 255 sein; „%2“ ist keine.</translation>
    </message>
    <message>
        <source>%1 must be a real date as DDMMYY (day, month, year); &quot;%2&quot; is not.</source>
        <translation>%1 muss ein echtes Datum als TTMMJJ sein (Tag, Monat, Jahr); „%2“ ist keines.</translation>
    </message>
</context>
<context>
    <name>ConfigGrid</name>
    <message>
        <source>Hardware-Revision</source>
        <translation>Hardware-Revision</translation>
    </message>
    <message>
        <source>Serial-Number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Model-Number</source>
        <translation>Modellnummer</translation>
    </message>
    <message>
        <source>Date of production</source>
        <translation>Herstellungsdatum</translation>
    </message>
    <message>
        <source>CP (not available)</source>
        <translation>CP (nicht verfügbar)</translation>
    </message>
    <message>
        <source>CRC-32</source>
        <translation>CRC-32</translation>
    </message>
</context>
<context>
    <name>ConfigSession</name>
    <message>
        <source>ERROR</source>
        <translation>FEHLER</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Device-Information</source>
        <translation>Geräteinformationen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Sending Initstring.</source>
        <translation>Sende Initialisierungsfolge.</translation>
    </message>
    <message>
        <source>Config successfully finished.</source>
        <translation>Konfiguration erfolgreich abgeschlossen.</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Got init sequence.</source>
        <translation>Initialisierungsfolge empfangen.</translation>
    </message>
    <message>
        <source>Part number: %1</source>
        <translation>Teilenummer: %1</translation>
    </message>
    <message>
        <source>Hardware revision: %1</source>
        <translation>Hardware-Revision: %1</translation>
    </message>
    <message>
        <source>Bootloader version: %1</source>
        <translation>Bootloader-Version: %1</translation>
    </message>
    <message>
        <source>Software version: %1</source>
        <translation>Software-Version: %1</translation>
    </message>
    <message>
        <source>Production date: %1</source>
        <translation>Herstellungsdatum: %1</translation>
    </message>
    <message>
        <source>Serial number: %1</source>
        <translation>Seriennummer: %1</translation>
    </message>
</context>
<context>
    <name>CrewLane</name>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>Cannot open COM-Port! %1</source>
        <translation>COM-Port kann nicht geöffnet werden! %1</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Inaktiv</translation>
    </message>
    <message>
        <source>Port gone: looking for it again</source>
        <translation>Port verschwunden: wird erneut gesucht</translation>
    </message>
    <message>
        <source>Waiting for a beacon</source>
        <translation>Warte auf einen Sender</translation>
    </message>
    <message>
        <source>Updating %1 %</source>
        <translation>Update %1 %</translation>
    </message>
    <message>
        <source>Waiting for the beacon to restart</source>
        <translation>Warte auf den Neustart des Senders</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>Lesen</translation>
    </message>
    <message>
        <source>Verifying</source>
        <translation>Prüfen</translation>
    </message>
    <message>
        <source>Writing</source>
        <translation>Schreiben</translation>
    </message>
    <message>
        <source>Skipped: connect the next beacon</source>
        <translation>Übersprungen: nächsten Sender anschließen</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Done: connect the next beacon</source>
        <translation>Fertig: nächsten Sender anschließen</translation>
    </message>
    <message>
        <source>Stopping</source>
        <translation>Wird angehalten</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Waiting for a beacon on %1.</source>
        <translation>Warte auf einen Sender an %1.</translation>
    </message>
    <message>
        <source>%1 is back.</source>
        <translation>%1 ist wieder da.</translation>
    </message>
    <message>
        <source>Beacon %1: updating its firmware.</source>
        <translation>Sender %1: Firmware wird aktualisiert.</translation>
    </message>
    <message>
        <source>%1: the connection to the beacon was lost. %2</source>
        <translation>%1: Die Verbindung zum Sender wurde unterbrochen. %2</translation>
    </message>
</context>
<context>
    <name>CrewReport</name>
    <message>
        <source>cannot write the report %1: an earlier row failed</source>
        <translation>der Bericht %1 kann nicht geschrieben werden: Eine frühere Zeile ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>the report %1 is in use by another run (%2, process %3 on %4): give another report, or wait until that run ends</source>
        <translation>der Bericht %1 wird von einem anderen Lauf benutzt (%2, Prozess %3 auf %4): Geben Sie einen anderen Bericht an, oder warten Sie, bis dieser Lauf endet</translation>
    </message>
    <message>
        <source>the report %1 is in use by another run: give another report, or wait until that run ends</source>
        <translation>der Bericht %1 wird von einem anderen Lauf benutzt: Geben Sie einen anderen Bericht an, oder warten Sie, bis dieser Lauf endet</translation>
    </message>
    <message>
        <source>its lock %1.lock cannot be made</source>
        <translation>seine Sperre %1.lock kann nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>CrewServiceRecord</name>
    <message>
        <source>Firmware update</source>
        <translation>Firmware-Update</translation>
    </message>
    <message>
        <source>Update confirmed</source>
        <translation>Update bestätigt</translation>
    </message>
    <message>
        <source>Crew programming</source>
        <translation>Crew-Programmierung</translation>
    </message>
    <message>
        <source>Save verified</source>
        <translation>Gespeichert und geprüft</translation>
    </message>
</context>
<context>
    <name>CrewWindow</name>
    <message>
        <source>Crew programming</source>
        <translation>Crew-Programmierung</translation>
    </message>
    <message>
        <source>%1: beacon %2 is already in the report with these ships (OK): skipped.</source>
        <translation>%1: Sender %2 steht bereits mit diesen Schiffen im Bericht (OK): übersprungen.</translation>
    </message>
    <message>
        <source>The crew run stopped: %1</source>
        <translation>Der Crew-Durchlauf wurde beendet: %1</translation>
    </message>
    <message>
        <source>A crew run is writing to beacons. If you stop it now, a beacon in the middle of its firmware update has no working firmware, and one in the middle of its write may hold some of the new MMSIs and some of the old ones. Stop it?</source>
        <translation>Ein Crew-Durchlauf schreibt auf Sender. Wenn Sie ihn jetzt abbrechen, hat ein Sender mitten im Firmware-Update keine funktionierende Firmware, und einer mitten im Schreiben kann teils neue, teils alte MMSIs enthalten. Durchlauf abbrechen?</translation>
    </message>
    <message>
        <source>Open ships file</source>
        <translation>Schiffsdatei öffnen</translation>
    </message>
    <message>
        <source>Ships file %1: %2</source>
        <translation>Schiffsdatei %1: %2</translation>
    </message>
    <message>
        <source>No update file: the firmware stays as it is.</source>
        <translation>Keine Update-Datei: Die Firmware bleibt unverändert.</translation>
    </message>
    <message>
        <source>%1 (version %2)</source>
        <translation>%1 (Version %2)</translation>
    </message>
    <message>
        <source>Update file</source>
        <translation>Update-Datei</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Report file</source>
        <translation>Berichtsdatei</translation>
    </message>
    <message>
        <source>Service record folder</source>
        <translation>Ordner für Serviceprotokolle</translation>
    </message>
    <message>
        <source>The demo beacon could not be started.</source>
        <translation>Der Demo-Sender konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Demo beacon %1</source>
        <translation>Demo-Sender %1</translation>
    </message>
    <message>
        <source>Start anyway?</source>
        <translation>Trotzdem starten?</translation>
    </message>
    <message>
        <source>Crew run started. Ports: %1.</source>
        <translation>Crew-Durchlauf gestartet. Ports: %1.</translation>
    </message>
    <message>
        <source>%1 (not in the report)</source>
        <translation>%1 (nicht im Bericht)</translation>
    </message>
    <message>
        <source>The service record of beacon %1 could not be written: %2</source>
        <translation>Das Serviceprotokoll des Senders %1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Beacons done: %1, failed: %2, skipped: %3.</source>
        <translation>Sender fertig: %1, fehlgeschlagen: %2, übersprungen: %3.</translation>
    </message>
    <message>
        <source>The service record could not be written: %1</source>
        <translation>Das Serviceprotokoll konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>Ships</source>
        <translation>Schiffe</translation>
    </message>
    <message>
        <source>MMSI</source>
        <translation>MMSI</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>ShipID #%1</source>
        <translation>Schiffs-ID Nr. %1</translation>
    </message>
    <message>
        <source>Open ships file…</source>
        <translation>Schiffsdatei öffnen…</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Update file…</source>
        <translation>Update-Datei…</translation>
    </message>
    <message>
        <source>Report file…</source>
        <translation>Berichtsdatei…</translation>
    </message>
    <message>
        <source>Service record for each beacon</source>
        <translation>Serviceprotokoll für jeden Sender</translation>
    </message>
    <message>
        <source>Record folder…</source>
        <translation>Protokollordner…</translation>
    </message>
    <message>
        <source>Ports</source>
        <translation>Ports</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Add port…</source>
        <translation>Port hinzufügen…</translation>
    </message>
    <message>
        <source>Remove port</source>
        <translation>Port entfernen</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Own MMSI</source>
        <translation>Eigene MMSI</translation>
    </message>
    <message>
        <source>Firmware before</source>
        <translation>Firmware vorher</translation>
    </message>
    <message>
        <source>Firmware after</source>
        <translation>Firmware nachher</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>The folder %1 for the report cannot be made.</source>
        <translation>Der Ordner %1 für den Bericht kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>No program to show PDF files was found. The service record of beacon %1 was written to %2.</source>
        <translation>Es wurde kein Programm zum Anzeigen von PDF-Dateien gefunden. Das Serviceprotokoll des Senders %1 wurde nach %2 geschrieben.</translation>
    </message>
    <message>
        <source>Save service record</source>
        <translation>Serviceprotokoll speichern</translation>
    </message>
    <message>
        <source>Service record of beacon %1 saved: %2 and %3</source>
        <translation>Serviceprotokoll des Senders %1 gespeichert: %2 und %3</translation>
    </message>
    <message>
        <source>Save service record…</source>
        <translation>Serviceprotokoll speichern…</translation>
    </message>
</context>
<context>
    <name>DemoPortHook</name>
    <message>
        <source>Demo beacon (simulated)</source>
        <translation>Demo-Sender (simuliert)</translation>
    </message>
</context>
<context>
    <name>DeviceInformationForm</name>
    <message>
        <source>Part number:</source>
        <translation>Teilenummer:</translation>
    </message>
    <message>
        <source>Hardware revision:</source>
        <translation>Hardware-Revision:</translation>
    </message>
    <message>
        <source>Bootloader version:</source>
        <translation>Bootloader-Version:</translation>
    </message>
    <message>
        <source>Software version:</source>
        <translation>Software-Version:</translation>
    </message>
    <message>
        <source>Production date:</source>
        <translation>Herstellungsdatum:</translation>
    </message>
    <message>
        <source>Serial number:</source>
        <translation>Seriennummer:</translation>
    </message>
    <message>
        <source>Device information</source>
        <translation>Geräteinformationen</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Orvalo</source>
        <translation>Orvalo</translation>
    </message>
</context>
<context>
    <name>FleetRun</name>
    <message>
        <source>Beacon %1 is already in the report with these ships (OK): skipped. Connect the next beacon.</source>
        <translation>Sender %1 steht bereits mit diesen Schiffen im Bericht (OK): übersprungen. Schließen Sie den nächsten Sender an.</translation>
    </message>
    <message>
        <source>Ships file %1: %2</source>
        <translation>Schiffsdatei %1: %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
    <message>
        <source>Nothing was written. Give --force to write anyway.</source>
        <translation>Es wurde nichts geschrieben. Geben Sie --force an, um trotzdem zu schreiben.</translation>
    </message>
    <message>
        <source>The demo beacon could not be started: %1</source>
        <translation>Der Demo-Sender konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>Not in the report: %1</source>
        <translation>Nicht im Bericht: %1</translation>
    </message>
    <message>
        <source>Done: beacon %1 (%2 so far). Connect the next beacon.</source>
        <translation>Fertig: Sender %1 (bisher %2). Schließen Sie den nächsten Sender an.</translation>
    </message>
    <message>
        <source>Failed: beacon %1: %2 (%3 so far). Connect the next beacon.</source>
        <translation>Fehlgeschlagen: Sender %1: %2 (bisher %3). Schließen Sie den nächsten Sender an.</translation>
    </message>
    <message>
        <source>Beacons done: %1, failed: %2, skipped: %3.</source>
        <translation>Sender fertig: %1, fehlgeschlagen: %2, übersprungen: %3.</translation>
    </message>
</context>
<context>
    <name>HistoryCommand</name>
    <message>
        <source>%1 (not yet shared)</source>
        <translation>%1 (noch nicht geteilt)</translation>
    </message>
    <message>
        <source>%1 %2 -&gt; %3</source>
        <translation>%1 %2 -&gt; %3</translation>
    </message>
    <message>
        <source>free</source>
        <translation>frei</translation>
    </message>
    <message>
        <source>file %1</source>
        <translation>Datei %1</translation>
    </message>
    <message>
        <source>--since %1: give the date as YYYY-MM-DD.</source>
        <translation>--since %1: Geben Sie das Datum als JJJJ-MM-TT an.</translation>
    </message>
    <message>
        <source>No jobs found.</source>
        <translation>Keine Vorgänge gefunden.</translation>
    </message>
    <message>
        <source>Jobs exported: %1</source>
        <translation>Exportierte Vorgänge: %1</translation>
    </message>
</context>
<context>
    <name>HistoryDatabaseDialog</name>
    <message>
        <source>History database</source>
        <translation>Verlaufsdatenbank</translation>
    </message>
    <message>
        <source>Use this computer&apos;s history</source>
        <translation>Verlauf dieses Computers verwenden</translation>
    </message>
    <message>
        <source>A database the workshop shares. The password is read from your ~/.pgpass file; it is never asked for or stored here. The choice is used from the next start.</source>
        <translation>Eine Datenbank, die die Werkstatt gemeinsam nutzt. Das Passwort wird aus Ihrer Datei ~/.pgpass gelesen; es wird hier nie abgefragt oder gespeichert. Die Auswahl gilt ab dem nächsten Start.</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Adresse:</translation>
    </message>
    <message>
        <source>Give the database&apos;s address, or use this computer&apos;s history.</source>
        <translation>Geben Sie die Adresse der Datenbank an oder verwenden Sie den Verlauf dieses Computers.</translation>
    </message>
    <message>
        <source>The choice could not be stored in the settings.</source>
        <translation>Die Auswahl konnte nicht in den Einstellungen gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>HistoryEntry</name>
    <message>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>DK-Update</source>
        <translation>DK-Update</translation>
    </message>
    <message>
        <source>Firmware update</source>
        <translation>Firmware-Update</translation>
    </message>
    <message>
        <source>Device information</source>
        <translation>Geräteinformationen</translation>
    </message>
    <message>
        <source>Configuration write</source>
        <translation>Konfiguration schreiben</translation>
    </message>
    <message>
        <source>Crew row</source>
        <translation>Crew-Programmierung</translation>
    </message>
    <message>
        <source>Unknown job</source>
        <translation>Unbekannter Vorgang</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>FAILED</source>
        <translation>FEHLGESCHLAGEN</translation>
    </message>
    <message>
        <source>not confirmed</source>
        <translation>nicht bestätigt</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>keine Antwort</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>abgebrochen</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>gestoppt</translation>
    </message>
    <message>
        <source>skipped</source>
        <translation>übersprungen</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <source>%1: %2 → %3</source>
        <translation>%1: %2 → %3</translation>
    </message>
    <message>
        <source>free</source>
        <translation>frei</translation>
    </message>
    <message>
        <source>Save service record</source>
        <translation>Serviceprotokoll speichern</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>CSV exportieren</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>Service history</source>
        <translation>Serviceverlauf</translation>
    </message>
    <message>
        <source>Own MMSI, ship MMSI, serial number or firmware version</source>
        <translation>Eigene MMSI, Schiffs-MMSI, Seriennummer oder Firmware-Version</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>Own MMSI</source>
        <translation>Eigene MMSI</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Last job</source>
        <translation>Letzter Vorgang</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>UTC time</source>
        <translation>Zeit (UTC)</translation>
    </message>
    <message>
        <source>Job</source>
        <translation>Vorgang</translation>
    </message>
    <message>
        <source>What changed</source>
        <translation>Änderungen</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>Bench</source>
        <translation>Arbeitsplatz</translation>
    </message>
    <message>
        <source>Technician</source>
        <translation>Techniker</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Save service &amp;record…</source>
        <translation>Service&amp;protokoll speichern…</translation>
    </message>
    <message>
        <source>&amp;Export CSV…</source>
        <translation>CSV &amp;exportieren…</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Schl&amp;ießen</translation>
    </message>
    <message>
        <source>Find &amp;beacon:</source>
        <translation>Sender &amp;finden:</translation>
    </message>
    <message>
        <source>There is no service history in this run.</source>
        <translation>In dieser Sitzung gibt es keinen Serviceverlauf.</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>Suche läuft…</translation>
    </message>
    <message>
        <source>Beacons found: %1.</source>
        <translation>Gefundene Sender: %1.</translation>
    </message>
    <message>
        <source>Service record saved: %1</source>
        <translation>Serviceprotokoll gespeichert: %1</translation>
    </message>
    <message>
        <source>Exporting…</source>
        <translation>Export läuft…</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Jobs exported to %1: %2.</source>
        <translation>Nach %1 exportierte Vorgänge: %2.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Beacons found: the newest %1; scroll for more.</source>
        <translation>Gefundene Sender: die neuesten %1; weitere beim Blättern.</translation>
    </message>
    <message>
        <source>Cancel e&amp;xport</source>
        <translation>E&amp;xport abbrechen</translation>
    </message>
    <message>
        <source>Export cancelled: no file was written.</source>
        <translation>Export abgebrochen: Es wurde keine Datei geschrieben.</translation>
    </message>
    <message>
        <source>Exporting… %1 jobs written.</source>
        <translation>Export läuft… %1 Vorgänge geschrieben.</translation>
    </message>
</context>
<context>
    <name>InputFile</name>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 existiert nicht</translation>
    </message>
    <message>
        <source>%1 is not a regular file (a folder, a device or a pipe)</source>
        <translation>%1 ist keine gewöhnliche Datei (ein Ordner, ein Gerät oder eine Pipe)</translation>
    </message>
    <message>
        <source>%1 is too large (%2 bytes; such a file has at most %3)</source>
        <translation>%1 ist zu groß (%2 Bytes; eine solche Datei hat höchstens %3)</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
</context>
<context>
    <name>JobReason</name>
    <message>
        <source>Stopped before the end.</source>
        <translation>Vor dem Ende abgebrochen.</translation>
    </message>
    <message>
        <source>Not saved: the entries were not confirmed.</source>
        <translation>Nicht gespeichert: Die Eingaben wurden nicht bestätigt.</translation>
    </message>
    <message>
        <source>MMSI is not a number !</source>
        <translation>Die MMSI ist keine Zahl!</translation>
    </message>
    <message>
        <source>MMSI is not in range [0..999999999] !</source>
        <translation>Die MMSI liegt nicht im Bereich [0..999999999]!</translation>
    </message>
    <message>
        <source>Ships MMSI must be 9 digits long!</source>
        <translation>Die Schiffs-MMSI muss 9 Ziffern lang sein!</translation>
    </message>
    <message>
        <source>%1 were not read from the beacon. Load again before saving.</source>
        <translation>%1 wurden nicht vom Sender gelesen. Laden Sie erneut, bevor Sie speichern.</translation>
    </message>
    <message>
        <source>DK-Update needs a 9-digit MMSI from the beacon.</source>
        <translation>DK-Update benötigt eine neunstellige MMSI vom Sender.</translation>
    </message>
    <message>
        <source>No information! Please check COM-Port.</source>
        <translation>Keine Daten! Bitte prüfen Sie den COM-Port.</translation>
    </message>
    <message>
        <source>FAIL: Programming failed!</source>
        <translation>FEHLER: Programmierung fehlgeschlagen!</translation>
    </message>
    <message>
        <source>Load incomplete: %1 did not answer. Load again before saving.</source>
        <translation>Laden unvollständig: %1 hat nicht geantwortet. Laden Sie erneut, bevor Sie speichern.</translation>
    </message>
    <message>
        <source>Load incomplete: the ship list did not answer. Load again before saving.</source>
        <translation>Laden unvollständig: Die Schiffsliste hat nicht geantwortet. Laden Sie erneut, bevor Sie speichern.</translation>
    </message>
    <message>
        <source>Firmware update stopped by the user.</source>
        <translation>Firmware-Update vom Benutzer abgebrochen.</translation>
    </message>
    <message>
        <source>Writing to the beacon failed: %1</source>
        <translation>Schreiben auf den Sender fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>The beacon&apos;s bootloader does not answer. Check the cable and the beacon&apos;s power, then try again.</source>
        <translation>Der Bootloader des Senders antwortet nicht. Prüfen Sie das Kabel und die Stromversorgung des Senders und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The beacon did not confirm the update. Check its firmware version with Load.</source>
        <translation>Der Sender hat das Update nicht bestätigt. Prüfen Sie seine Firmware-Version mit „Laden“.</translation>
    </message>
    <message>
        <source>Data corrupted - Cancel</source>
        <translation>Daten beschädigt – Abbruch</translation>
    </message>
    <message>
        <source>The beacon restarted before the update was complete.</source>
        <translation>Der Sender wurde neu gestartet, bevor das Update vollständig war.</translation>
    </message>
    <message>
        <source>The connection to the beacon was lost.</source>
        <translation>Die Verbindung zum Sender wurde unterbrochen.</translation>
    </message>
    <message>
        <source>Please choose &quot;Update file&quot; first.</source>
        <translation>Bitte wählen Sie zuerst eine Update-Datei.</translation>
    </message>
    <message>
        <source>Please open update file!</source>
        <translation>Bitte öffnen Sie eine Update-Datei!</translation>
    </message>
    <message>
        <source>The beacon did not send its device information.</source>
        <translation>Der Sender hat seine Geräteinformationen nicht gesendet.</translation>
    </message>
    <message>
        <source>The beacon&apos;s device information was incomplete.</source>
        <translation>Die Geräteinformationen des Senders waren unvollständig.</translation>
    </message>
    <message>
        <source>Bootload not confirmed.</source>
        <translation>Bootload nicht bestätigt.</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>Abgebrochen.</translation>
    </message>
    <message>
        <source>the connection to the beacon was lost</source>
        <translation>die Verbindung zum Sender wurde unterbrochen</translation>
    </message>
    <message>
        <source>interrupted during the firmware update</source>
        <translation>während des Firmware-Updates abgebrochen</translation>
    </message>
    <message>
        <source>no answer from the bootloader</source>
        <translation>keine Antwort vom Bootloader</translation>
    </message>
    <message>
        <source>no answer after the firmware update</source>
        <translation>keine Antwort nach dem Firmware-Update</translation>
    </message>
    <message>
        <source>interrupted while reading the beacon</source>
        <translation>beim Lesen des Senders abgebrochen</translation>
    </message>
    <message>
        <source>no answer from the beacon</source>
        <translation>keine Antwort vom Sender</translation>
    </message>
    <message>
        <source>not written: the MMSIs were questioned (--force writes anyway)</source>
        <translation>nicht geschrieben: Die MMSIs wurden beanstandet (--force schreibt trotzdem)</translation>
    </message>
    <message>
        <source>interrupted during the write: the beacon may hold some of the new MMSIs and some of the old ones</source>
        <translation>während des Schreibens abgebrochen: Der Sender kann teils neue, teils alte MMSIs enthalten</translation>
    </message>
    <message>
        <source>interrupted while the beacon restarted with its new firmware</source>
        <translation>abgebrochen, während der Sender mit seiner neuen Firmware neu startete</translation>
    </message>
    <message>
        <source>ShipID #%1</source>
        <translation>Schiffs-ID Nr. %1</translation>
    </message>
    <message>
        <source>%1 was not read from the beacon. Load again before saving.</source>
        <translation>%1 wurde nicht vom Sender gelesen. Laden Sie erneut, bevor Sie speichern.</translation>
    </message>
    <message>
        <source>ShipID #%1 reads %2</source>
        <translation>Schiffs-ID Nr. %1 enthält %2</translation>
    </message>
    <message>
        <source>free</source>
        <translation>frei</translation>
    </message>
    <message>
        <source>ShipID #%1: %2</source>
        <translation>Schiffs-ID Nr. %1: %2</translation>
    </message>
    <message>
        <source>Not converted: the conversion was not confirmed.</source>
        <translation>Nicht umgestellt: Die Umstellung wurde nicht bestätigt.</translation>
    </message>
</context>
<context>
    <name>LanguageOption</name>
    <message>
        <source>Missing value after &quot;--lang&quot;.</source>
        <translation>Nach „--lang“ fehlt ein Wert.</translation>
    </message>
    <message>
        <source>--lang: unknown language &quot;%1&quot; (give one of %2).</source>
        <translation>--lang: unbekannte Sprache „%1“ (geben Sie eine von %2 an).</translation>
    </message>
</context>
<context>
    <name>LineCapture</name>
    <message>
        <source>Unknown failure while handling a received line.</source>
        <translation>Unbekannter Fehler beim Verarbeiten einer empfangenen Zeile.</translation>
    </message>
</context>
<context>
    <name>LogSaving</name>
    <message>
        <source>Save log…</source>
        <translation>Protokoll speichern…</translation>
    </message>
    <message>
        <source>Save log</source>
        <translation>Protokoll speichern</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>Textdateien (*.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The log could not be saved to %1:
%2</source>
        <translation>Das Protokoll konnte nicht in %1 gespeichert werden:
%2</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Service record</source>
        <translation>Serviceprotokoll</translation>
    </message>
    <message>
        <source>Technician&apos;s name (kept for the next records):</source>
        <translation>Name des Technikers (wird für die nächsten Protokolle gespeichert):</translation>
    </message>
    <message>
        <source>Save service record</source>
        <translation>Serviceprotokoll speichern</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>ShipID #%1</source>
        <translation>Schiffs-ID Nr. %1</translation>
    </message>
    <message>
        <source>Close COM</source>
        <translation>COM schließen</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>verbunden</translation>
    </message>
    <message>
        <source>Open COM</source>
        <translation>COM öffnen</translation>
    </message>
    <message>
        <source>disconnected</source>
        <translation>getrennt</translation>
    </message>
    <message>
        <source>Cannot open COM-Port!</source>
        <translation>COM-Port kann nicht geöffnet werden!</translation>
    </message>
    <message>
        <source>The connection to the beacon was lost.</source>
        <translation>Die Verbindung zum Sender wurde unterbrochen.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Service record saved:
%1
%2</source>
        <translation>Serviceprotokoll gespeichert:
%1
%2</translation>
    </message>
    <message>
        <source>The two passwords are not the same. The admin password has not been changed.</source>
        <translation>Die beiden Passwörter stimmen nicht überein. Das Admin-Passwort wurde nicht geändert.</translation>
    </message>
    <message>
        <source>The admin password must not be empty. It has not been changed.</source>
        <translation>Das Admin-Passwort darf nicht leer sein. Es wurde nicht geändert.</translation>
    </message>
    <message>
        <source>The admin password could not be stored in the settings. It has not been changed.</source>
        <translation>Das Admin-Passwort konnte nicht in den Einstellungen gespeichert werden. Es wurde nicht geändert.</translation>
    </message>
    <message>
        <source>The admin password has been changed.</source>
        <translation>Das Admin-Passwort wurde geändert.</translation>
    </message>
    <message>
        <source>Connection to Orvalo</source>
        <translation>Verbindung zum Orvalo</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Configuration of Orvalo</source>
        <translation>Konfiguration des Orvalo</translation>
    </message>
    <message>
        <source>Orvalo&apos;s MMSI:</source>
        <translation>MMSI des Orvalo:</translation>
    </message>
    <message>
        <source>Ship&apos;s MMSI (Motherships):</source>
        <translation>Schiffs-MMSI (Mutterschiffe):</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>not reported (older firmware)</source>
        <translation>nicht gemeldet (ältere Firmware)</translation>
    </message>
    <message>
        <source>Choose an update file first: File → Update.</source>
        <translation>Wählen Sie zuerst eine Update-Datei: Datei → Firmware-Update.</translation>
    </message>
    <message>
        <source>not read</source>
        <translation>nicht gelesen</translation>
    </message>
    <message>
        <source>No beacon answers on %1. Check the cable and the port.</source>
        <translation>Kein Sender antwortet an %1. Prüfen Sie das Kabel und den Port.</translation>
    </message>
    <message>
        <source>Beacon %1 answers.</source>
        <translation>Sender %1 antwortet.</translation>
    </message>
    <message>
        <source>Beacon %1 answers (firmware %2).</source>
        <translation>Sender %1 antwortet (Firmware %2).</translation>
    </message>
    <message>
        <source>Programming successful.</source>
        <translation>Programmierung erfolgreich.</translation>
    </message>
    <message>
        <source>Start Bootload.</source>
        <translation>Bootload beginnt.</translation>
    </message>
    <message>
        <source>Bootload finished.</source>
        <translation>Bootload beendet.</translation>
    </message>
    <message>
        <source>Bootload not confirmed.</source>
        <translation>Bootload nicht bestätigt.</translation>
    </message>
    <message>
        <source>DK-Update</source>
        <translation>DK-Update</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>&amp;Firmware-Update</translation>
    </message>
    <message>
        <source>&amp;Change admin password…</source>
        <translation>Admin-Passwort ä&amp;ndern…</translation>
    </message>
    <message>
        <source>Save service &amp;record…</source>
        <translation>Service&amp;protokoll speichern…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About Orvalo…</source>
        <translation>Ü&amp;ber Orvalo…</translation>
    </message>
    <message>
        <source>Orvalo Service Tool %1

Reads and writes the own MMSI and the mothership MMSIs of the Orvalo AIS man-overboard beacon, converts it for the Danish market and updates its firmware.

Qt %2
License: MIT</source>
        <translation>Orvalo Service Tool %1

Liest und schreibt die eigene MMSI und die Mutterschiff-MMSIs des AIS-Mann-über-Bord-Senders Orvalo, stellt ihn für den dänischen Markt um und aktualisiert seine Firmware.

Qt %2
Lizenz: MIT</translation>
    </message>
    <message>
        <source>About Orvalo</source>
        <translation>Über Orvalo</translation>
    </message>
    <message>
        <source>Discard the changes that were not saved to the beacon?</source>
        <translation>Die Änderungen verwerfen, die nicht im Sender gespeichert wurden?</translation>
    </message>
    <message>
        <source>Firmware version: %1</source>
        <translation>Firmware-Version: %1</translation>
    </message>
    <message>
        <source>The service history cannot be read (%1): the record lists this run&apos;s jobs only.</source>
        <translation>Der Serviceverlauf kann nicht gelesen werden (%1): Das Protokoll enthält nur die Vorgänge dieser Sitzung.</translation>
    </message>
    <message>
        <source>Crew &amp;programming…</source>
        <translation>&amp;Crew-Programmierung…</translation>
    </message>
    <message>
        <source>Service &amp;history…</source>
        <translation>Service&amp;verlauf…</translation>
    </message>
    <message>
        <source>History &amp;database…</source>
        <translation>Verlaufs&amp;datenbank…</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>keine Antwort</translation>
    </message>
    <message>
        <source>Load first: nothing was read from this beacon yet.</source>
        <translation>Zuerst laden: Von diesem Sender wurde noch nichts gelesen.</translation>
    </message>
    <message>
        <source>Orvalo  %1.%2</source>
        <translation>Orvalo  %1.%2</translation>
    </message>
    <message>
        <source>Wrong password.</source>
        <translation>Falsches Passwort.</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Convert beacon %1 to %2 and update its firmware with %3? The beacon&apos;s own MMSI changes for good.</source>
        <translation>Sender %1 auf %2 umstellen und seine Firmware mit %3 aktualisieren? Die eigene MMSI des Senders ändert sich endgültig.</translation>
    </message>
    <message>
        <source>Convert beacon %1 to %2 and update its firmware with %3 (%4)? The beacon&apos;s own MMSI changes for good.</source>
        <translation>Sender %1 auf %2 umstellen und seine Firmware mit %3 (%4) aktualisieren? Die eigene MMSI des Senders ändert sich endgültig.</translation>
    </message>
    <message>
        <source>&amp;Admin mode…</source>
        <translation>&amp;Admin-Modus…</translation>
    </message>
    <message>
        <source>&amp;Leave admin mode</source>
        <translation>Admin-Modus &amp;verlassen</translation>
    </message>
</context>
<context>
    <name>MmsiChecks</name>
    <message>
        <source>ShipID #%1</source>
        <translation>Schiffs-ID Nr. %1</translation>
    </message>
    <message>
        <source>%1: %2 is not a ship (%3).</source>
        <translation>%1: %2 ist kein Schiff (%3).</translation>
    </message>
    <message>
        <source>%1: the MID %2 of %3 belongs to no country.</source>
        <translation>%1: Die MID %2 von %3 gehört zu keinem Land.</translation>
    </message>
    <message>
        <source>%1 holds the beacon&apos;s own MMSI %2.</source>
        <translation>%1 enthält die eigene MMSI %2 des Senders.</translation>
    </message>
    <message>
        <source>%1 and %2 hold the same MMSI %3.</source>
        <translation>%1 und %2 enthalten dieselbe MMSI %3.</translation>
    </message>
</context>
<context>
    <name>MmsiDecoder</name>
    <message>
        <source>not an MMSI</source>
        <translation>keine MMSI</translation>
    </message>
    <message>
        <source>ship station</source>
        <translation>Schiffsfunkstelle</translation>
    </message>
    <message>
        <source>group of ships</source>
        <translation>Schiffsgruppe</translation>
    </message>
    <message>
        <source>coast station</source>
        <translation>Küstenfunkstelle</translation>
    </message>
    <message>
        <source>search-and-rescue aircraft</source>
        <translation>SAR-Luftfahrzeug</translation>
    </message>
    <message>
        <source>handheld VHF</source>
        <translation>UKW-Handfunkgerät</translation>
    </message>
    <message>
        <source>craft of a parent ship</source>
        <translation>Beiboot eines Mutterschiffs</translation>
    </message>
    <message>
        <source>aid to navigation</source>
        <translation>Schifffahrtszeichen (AtoN)</translation>
    </message>
    <message>
        <source>man-overboard device</source>
        <translation>Mann-über-Bord-Gerät</translation>
    </message>
    <message>
        <source>unassigned number</source>
        <translation>nicht vergebene Nummer</translation>
    </message>
    <message>
        <source>%1, MID %2 unknown</source>
        <translation>%1, MID %2 unbekannt</translation>
    </message>
    <message>
        <source>AIS-SART</source>
        <translation>AIS-SART</translation>
    </message>
    <message>
        <source>EPIRB-AIS</source>
        <translation>EPIRB-AIS</translation>
    </message>
</context>
<context>
    <name>MmsiScan</name>
    <message>
        <source>Please check before saving:

%1

Save anyway?</source>
        <translation>Bitte vor dem Speichern prüfen:

%1

Trotzdem speichern?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Error: the own MMSI %1 does not start with 972, but this beacon was converted to a man-overboard device by DK-Update.</source>
        <translation>Fehler: Die eigene MMSI %1 beginnt nicht mit 972, aber dieser Sender wurde mit DK-Update zu einem Mann-über-Bord-Gerät umgestellt.</translation>
    </message>
    <message>
        <source>Programming successful.</source>
        <translation>Programmierung erfolgreich.</translation>
    </message>
    <message>
        <source>MMSI-Programming failed!</source>
        <translation>MMSI-Programmierung fehlgeschlagen!</translation>
    </message>
    <message>
        <source>Orvalo</source>
        <translation>Orvalo</translation>
    </message>
</context>
<context>
    <name>OutputFile</name>
    <message>
        <source>%1 is not a regular file (a folder, a device or a pipe): nothing is written to it</source>
        <translation>%1 ist keine gewöhnliche Datei (ein Ordner, ein Gerät oder eine Pipe): Es wird nichts hineingeschrieben</translation>
    </message>
</context>
<context>
    <name>PortDialog</name>
    <message>
        <source>COM port configuration</source>
        <translation>COM-Port-Einstellungen</translation>
    </message>
    <message>
        <source>COM port:</source>
        <translation>COM-Port:</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Baud rate:</source>
        <translation>Baudrate:</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>Parität</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>Ungerade</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>Gerade</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Stop bits</source>
        <translation>Stoppbits</translation>
    </message>
    <message>
        <source>Data bits</source>
        <translation>Datenbits</translation>
    </message>
    <message>
        <source>Flow control</source>
        <translation>Flusssteuerung</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>A beacon simulated inside this program, for trying every command without hardware</source>
        <translation>Ein in diesem Programm simulierter Sender, um alle Befehle ohne Hardware auszuprobieren</translation>
    </message>
    <message>
        <source>The demo beacon could not be started.</source>
        <translation>Der Demo-Sender konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Find beacon</source>
        <translation>Sender suchen</translation>
    </message>
    <message>
        <source>Asking every port who answers…</source>
        <translation>Alle Ports werden abgefragt…</translation>
    </message>
    <message>
        <source>No beacon answered on any serial port.</source>
        <translation>An keinem seriellen Port hat ein Sender geantwortet.</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <translation>%1 an %2</translation>
    </message>
    <message>
        <source>Beacon answered: %1.</source>
        <translation>Sender hat geantwortet: %1.</translation>
    </message>
    <message>
        <source>Beacon %1 answers here</source>
        <translation>Sender %1 antwortet hier</translation>
    </message>
    <message>
        <source>The device typed last time</source>
        <translation>Das zuletzt eingegebene Gerät</translation>
    </message>
    <message>
        <source>DTR/RTS</source>
        <translation>DTR/RTS</translation>
    </message>
    <message>
        <source>Xon/Xoff</source>
        <translation>Xon/Xoff</translation>
    </message>
</context>
<context>
    <name>PortsProbe</name>
    <message>
        <source>beacon %1</source>
        <translation>Sender %1</translation>
    </message>
    <message>
        <source>beacon %1 (firmware %2)</source>
        <translation>Sender %1 (Firmware %2)</translation>
    </message>
    <message>
        <source>not asked: %1</source>
        <translation>nicht abgefragt: %1</translation>
    </message>
    <message>
        <source>No serial ports found.</source>
        <translation>Keine seriellen Ports gefunden.</translation>
    </message>
    <message>
        <source>No beacon answered on any serial port.</source>
        <translation>An keinem seriellen Port hat ein Sender geantwortet.</translation>
    </message>
</context>
<context>
    <name>RecordCommand</name>
    <message>
        <source>The service history cannot be read (%1): the record lists this run&apos;s jobs only.</source>
        <translation>Der Serviceverlauf kann nicht gelesen werden (%1): Das Protokoll enthält nur die Vorgänge dieser Sitzung.</translation>
    </message>
</context>
<context>
    <name>Sentences</name>
    <message>
        <source>nothing</source>
        <translation>nichts</translation>
    </message>
    <message>
        <source>Incomplete MMSI answer from the beacon: it holds no MMSI (received: %1).</source>
        <translation>Unvollständige MMSI-Antwort vom Sender: Sie enthält keine MMSI (empfangen: %1).</translation>
    </message>
    <message>
        <source>Incomplete ship-ID answer from the beacon: slot number %1 is not followed by an MMSI (received: %2).</source>
        <translation>Unvollständige Schiffs-ID-Antwort vom Sender: Auf Platz %1 folgt keine MMSI (empfangen: %2).</translation>
    </message>
</context>
<context>
    <name>SerialPort</name>
    <message>
        <source>
Add your user to the group &quot;dialout&quot; (sudo usermod -aG dialout $USER), then log in again.</source>
        <translation>
Fügen Sie Ihren Benutzer der Gruppe „dialout“ hinzu (sudo usermod -aG dialout $USER) und melden Sie sich neu an.</translation>
    </message>
    <message>
        <source>This port cannot use %1 data bits.</source>
        <translation>Dieser Port kann keine %1 Datenbits verwenden.</translation>
    </message>
    <message>
        <source>This port cannot use 1,5 stop bits.</source>
        <translation>Dieser Port kann keine 1,5 Stoppbits verwenden.</translation>
    </message>
    <message>
        <source>This port cannot use %1 baud.</source>
        <translation>Dieser Port kann keine %1 Baud verwenden.</translation>
    </message>
    <message>
        <source>No port was chosen.</source>
        <translation>Es wurde kein Port gewählt.</translation>
    </message>
    <message>
        <source>The port %1 does not exist.</source>
        <translation>Der Port %1 existiert nicht.</translation>
    </message>
    <message>
        <source>You have no permission to use %1.</source>
        <translation>Sie haben keine Berechtigung, %1 zu verwenden.</translation>
    </message>
    <message>
        <source>The port %1 is in use by another program.</source>
        <translation>Der Port %1 wird von einem anderen Programm verwendet.</translation>
    </message>
    <message>
        <source>The port %1 does not support these settings.</source>
        <translation>Der Port %1 unterstützt diese Einstellungen nicht.</translation>
    </message>
    <message>
        <source>The port is not open.</source>
        <translation>Der Port ist nicht geöffnet.</translation>
    </message>
    <message>
        <source>The port is closing.</source>
        <translation>Der Port wird geschlossen.</translation>
    </message>
    <message>
        <source>The simulated beacon is gone.</source>
        <translation>Der simulierte Sender ist nicht mehr da.</translation>
    </message>
</context>
<context>
    <name>ServiceHistory</name>
    <message>
        <source>Own MMSI</source>
        <translation>Eigene MMSI</translation>
    </message>
    <message>
        <source>ShipID #%1</source>
        <translation>Schiffs-ID Nr. %1</translation>
    </message>
    <message>
        <source>%1 was written by a newer version of the tool (history version %2; this version knows versions up to %3). It was left as it is: use a newer version of the tool with it.</source>
        <translation>%1 wurde von einer neueren Version des Programms geschrieben (Verlaufsversion %2; diese Version kennt Versionen bis %3). Daran wurde nichts geändert: Verwenden Sie dafür eine neuere Version des Programms.</translation>
    </message>
    <message>
        <source>Qt&apos;s %1 database driver is missing: install the package %2.</source>
        <translation>Der Qt-Datenbanktreiber %1 fehlt: Installieren Sie das Paket %2.</translation>
    </message>
    <message>
        <source>The folder of the service history %1 does not exist and cannot be made.</source>
        <translation>Der Ordner des Serviceverlaufs %1 existiert nicht und kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The service history %1 cannot be opened: %2</source>
        <translation>Der Serviceverlauf %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The service history %1 cannot be set up for writing: %2</source>
        <translation>Der Serviceverlauf %1 kann nicht zum Schreiben eingerichtet werden: %2</translation>
    </message>
    <message>
        <source> It was left as it is: choose another history database.</source>
        <translation> Daran wurde nichts geändert: Wählen Sie eine andere Verlaufsdatenbank.</translation>
    </message>
    <message>
        <source>%1 is not a file.</source>
        <translation>%1 ist keine Datei.</translation>
    </message>
    <message>
        <source>The service history %1 cannot be read: %2</source>
        <translation>Der Serviceverlauf %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 is not a service history of this tool (it is not a database file).</source>
        <translation>%1 ist kein Serviceverlauf dieses Programms (keine Datenbankdatei).</translation>
    </message>
    <message>
        <source>%1 is damaged and cannot be used as the service history (%2). It was left as it is: keep it for repair and choose another history database.</source>
        <translation>%1 ist beschädigt und kann nicht als Serviceverlauf verwendet werden (%2). Daran wurde nichts geändert: Bewahren Sie die Datei zur Reparatur auf und wählen Sie eine andere Verlaufsdatenbank.</translation>
    </message>
    <message>
        <source>%1 is not a service history of this tool: it holds another program&apos;s data.</source>
        <translation>%1 ist kein Serviceverlauf dieses Programms: Darin liegen Daten eines anderen Programms.</translation>
    </message>
    <message>
        <source>The history database %1 does not answer: %2</source>
        <translation>Die Verlaufsdatenbank %1 antwortet nicht: %2</translation>
    </message>
    <message>
        <source>%1 is not a service history of this tool: it holds another program&apos;s data. It was left as it is: choose another history database.</source>
        <translation>%1 ist kein Serviceverlauf dieses Programms: Darin liegen Daten eines anderen Programms. Daran wurde nichts geändert: Wählen Sie eine andere Verlaufsdatenbank.</translation>
    </message>
    <message>
        <source>The service history %1 cannot be made or brought up to date: %2</source>
        <translation>Der Serviceverlauf %1 kann nicht angelegt oder aktualisiert werden: %2</translation>
    </message>
    <message>
        <source>The service history could not be written (%1). The job&apos;s entry is kept and written as soon as it can be.</source>
        <translation>Der Serviceverlauf konnte nicht geschrieben werden (%1). Der Eintrag des Vorgangs wird aufbewahrt und geschrieben, sobald es möglich ist.</translation>
    </message>
    <message>
        <source>The database address holds a password. The tool never takes a password: put it in ~/.pgpass, one line host:port:database:user:password, and give the address without it.</source>
        <translation>Die Datenbankadresse enthält ein Passwort. Das Programm übernimmt nie ein Passwort: Tragen Sie es in ~/.pgpass ein, eine Zeile host:port:database:user:password, und geben Sie die Adresse ohne es an.</translation>
    </message>
    <message>
        <source>The database address names no database: give it as postgresql://user@host/database.</source>
        <translation>Die Datenbankadresse nennt keine Datenbank: Geben Sie sie als postgresql://user@host/database an.</translation>
    </message>
    <message>
        <source>The database address has a setting &quot;%1&quot; the tool does not know (it knows host, port, sslmode and connect_timeout).</source>
        <translation>Die Datenbankadresse hat eine Einstellung „%1“, die das Programm nicht kennt (es kennt host, port, sslmode und connect_timeout).</translation>
    </message>
    <message>
        <source>The service history could not be sent to the shared database (%1). The entries are kept on this computer and sent later.</source>
        <translation>Der Serviceverlauf konnte nicht an die gemeinsame Datenbank gesendet werden (%1). Die Einträge bleiben auf diesem Computer und werden später gesendet.</translation>
    </message>
    <message>
        <source>The service history %1 cannot be written here: %2</source>
        <translation>Der Serviceverlauf %1 kann hier nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>connect_timeout=%1 in the database address: give 1 to %2 seconds.</source>
        <translation>connect_timeout=%1 in der Datenbankadresse: Geben Sie 1 bis %2 Sekunden an.</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
</context>
<context>
    <name>ServiceRecord</name>
    <message>
        <source>Service record — Orvalo man-overboard beacon</source>
        <translation>Serviceprotokoll — Orvalo Mann-über-Bord-Sender</translation>
    </message>
    <message>
        <source>No job was run in this session.</source>
        <translation>In dieser Sitzung wurde kein Vorgang ausgeführt.</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Datum und Uhrzeit</translation>
    </message>
    <message>
        <source>Local time</source>
        <translation>Ortszeit</translation>
    </message>
    <message>
        <source>Tool version</source>
        <translation>Programmversion</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Technician</source>
        <translation>Techniker</translation>
    </message>
    <message>
        <source>Own MMSI</source>
        <translation>Eigene MMSI</translation>
    </message>
    <message>
        <source>not read</source>
        <translation>nicht gelesen</translation>
    </message>
    <message>
        <source>Firmware version</source>
        <translation>Firmware-Version</translation>
    </message>
    <message>
        <source>not reported (older firmware)</source>
        <translation>nicht gemeldet (ältere Firmware)</translation>
    </message>
    <message>
        <source>ShipID #%1</source>
        <translation>Schiffs-ID Nr. %1</translation>
    </message>
    <message>
        <source>free</source>
        <translation>frei</translation>
    </message>
    <message>
        <source>Part number</source>
        <translation>Teilenummer</translation>
    </message>
    <message>
        <source>Hardware revision</source>
        <translation>Hardware-Revision</translation>
    </message>
    <message>
        <source>Bootloader version</source>
        <translation>Bootloader-Version</translation>
    </message>
    <message>
        <source>Software version</source>
        <translation>Software-Version</translation>
    </message>
    <message>
        <source>Production date</source>
        <translation>Herstellungsdatum</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>FAILED</source>
        <translation>FEHLGESCHLAGEN</translation>
    </message>
    <message>
        <source>Slot</source>
        <translation>Platz</translation>
    </message>
    <message>
        <source>Station / country</source>
        <translation>Station / Land</translation>
    </message>
    <message>
        <source>Job</source>
        <translation>Vorgang</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source> · record created %1 UTC</source>
        <translation> · Protokoll erstellt %1 UTC</translation>
    </message>
    <message>
        <source>Service record</source>
        <translation>Serviceprotokoll</translation>
    </message>
    <message>
        <source>Service record — MMSI %1</source>
        <translation>Serviceprotokoll — MMSI %1</translation>
    </message>
    <message>
        <source>en</source>
        <comment>language code of the HTML record</comment>
        <translation>de</translation>
    </message>
    <message>
        <source>Beacon</source>
        <translation>Sender</translation>
    </message>
    <message>
        <source>Mothership MMSIs</source>
        <translation>Mutterschiff-MMSIs</translation>
    </message>
    <message>
        <source>Device information</source>
        <translation>Geräteinformationen</translation>
    </message>
    <message>
        <source>Jobs of this session</source>
        <translation>Vorgänge dieser Sitzung</translation>
    </message>
    <message>
        <source>Job %1: %2, %3: %4 — %5</source>
        <translation>Vorgang %1: %2, %3: %4 — %5</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>the PDF needs a name of its own beside the HTML file</source>
        <translation>das PDF braucht einen eigenen Namen neben der HTML-Datei</translation>
    </message>
    <message>
        <source>the PDF could not be laid out</source>
        <translation>das PDF konnte nicht gesetzt werden</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Jobs on this beacon</source>
        <translation>Vorgänge an diesem Sender</translation>
    </message>
    <message>
        <source>Bench</source>
        <translation>Arbeitsplatz</translation>
    </message>
    <message>
        <source>skipped</source>
        <translation>übersprungen</translation>
    </message>
    <message>
        <source>Date and time (UTC)</source>
        <translation>Datum und Uhrzeit (UTC)</translation>
    </message>
    <message>
        <source>demo beacon</source>
        <translation>Demo-Sender</translation>
    </message>
    <message>
        <source>demo beacon %1</source>
        <translation>Demo-Sender %1</translation>
    </message>
    <message>
        <source>MMSI</source>
        <translation>MMSI</translation>
    </message>
    <message>
        <source>Orvalo Service Tool</source>
        <translation>Orvalo Service Tool</translation>
    </message>
</context>
<context>
    <name>ServiceRecordHistory</name>
    <message>
        <source>free</source>
        <translation>frei</translation>
    </message>
    <message>
        <source>%1 %2 → %3</source>
        <translation>%1 %2 → %3</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 auf %2</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>The service history is not recorded in this run: %1</source>
        <translation>Der Serviceverlauf wird in dieser Sitzung nicht aufgezeichnet: %1</translation>
    </message>
    <message>
        <source>History database unreachable: entries are kept on this computer and sent later.</source>
        <translation>Verlaufsdatenbank nicht erreichbar: Die Einträge bleiben auf diesem Computer und werden später gesendet.</translation>
    </message>
    <message>
        <source>Service history</source>
        <translation>Serviceverlauf</translation>
    </message>
</context>
<context>
    <name>UpdateFile</name>
    <message>
        <source>The update file has no end of preamble: its first 1 MiB holds no four CR or LF bytes in a row.</source>
        <translation>Die Update-Datei hat kein Ende der Präambel: Ihr erstes MiB enthält keine vier CR- oder LF-Bytes in Folge.</translation>
    </message>
    <message>
        <source>The update file has no end of preamble: it ends before four CR or LF bytes in a row.</source>
        <translation>Die Update-Datei hat kein Ende der Präambel: Sie endet vor vier CR- oder LF-Bytes in Folge.</translation>
    </message>
    <message>
        <source>The update file is too short: only %1 of the %2 header bytes follow the end of its preamble.</source>
        <translation>Die Update-Datei ist zu kurz: Nur %1 der %2 Header-Bytes folgen auf das Ende ihrer Präambel.</translation>
    </message>
    <message>
        <source>The file is too large for an update file (%1 bytes; at most %2).</source>
        <translation>Die Datei ist zu groß für eine Update-Datei (%1 Bytes; höchstens %2).</translation>
    </message>
    <message>
        <source>The update file is larger than %1 MiB: it is no update file for this beacon.</source>
        <translation>Die Update-Datei ist größer als %1 MiB: Sie ist keine Update-Datei für diesen Sender.</translation>
    </message>
</context>
<context>
    <name>UpdateWindow</name>
    <message>
        <source>Firmware Update</source>
        <translation>Firmware-Update</translation>
    </message>
    <message>
        <source>Could not open COM-Port for bootloader.</source>
        <translation>COM-Port für den Bootloader konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>FEHLER</translation>
    </message>
    <message>
        <source>Please open update file!</source>
        <translation>Bitte öffnen Sie eine Update-Datei!</translation>
    </message>
    <message>
        <source>Boot-Loader</source>
        <translation>Bootloader</translation>
    </message>
    <message>
        <source>Open update file</source>
        <translation>Update-Datei öffnen</translation>
    </message>
    <message>
        <source>About update</source>
        <translation>Über das Update</translation>
    </message>
    <message>
        <source>Current Firmware version:</source>
        <translation>Aktuelle Firmware-Version:</translation>
    </message>
    <message>
        <source>Update Firmware version:</source>
        <translation>Firmware-Version des Updates:</translation>
    </message>
    <message>
        <source>Start Update</source>
        <translation>Update starten</translation>
    </message>
    <message>
        <source>Config</source>
        <translation>Konfiguration</translation>
    </message>
    <message>
        <source>Read Config</source>
        <translation>Konfiguration lesen</translation>
    </message>
    <message>
        <source>Write Config</source>
        <translation>Konfiguration schreiben</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Jetzt</translation>
    </message>
    <message>
        <source>A firmware update is running. If you stop it now, the beacon has no working firmware until an update is run again. Stop the update?</source>
        <translation>Ein Firmware-Update läuft. Wenn Sie es jetzt abbrechen, hat der Sender keine funktionierende Firmware, bis erneut ein Update ausgeführt wird. Update abbrechen?</translation>
    </message>
    <message>
        <source>A configuration write is running. Stop the configuration write?</source>
        <translation>Ein Schreiben der Konfiguration läuft. Schreiben der Konfiguration abbrechen?</translation>
    </message>
    <message>
        <source>Configuration write stopped by the user.</source>
        <translation>Schreiben der Konfiguration vom Benutzer abgebrochen.</translation>
    </message>
    <message>
        <source>Please press &quot;Open COM&quot; in the main window first.</source>
        <translation>Bitte drücken Sie zuerst „COM öffnen“ im Hauptfenster.</translation>
    </message>
    <message>
        <source>Close this window and press &quot;Open COM&quot; in the main window first.</source>
        <translation>Schließen Sie dieses Fenster und drücken Sie zuerst „COM öffnen“ im Hauptfenster.</translation>
    </message>
    <message>
        <source>The connection to the beacon was lost.</source>
        <translation>Die Verbindung zum Sender wurde unterbrochen.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Connection lost: %1</source>
        <translation>Verbindung unterbrochen: %1</translation>
    </message>
    <message>
        <source>The update was stopped before any of the new firmware was sent: the beacon keeps the firmware it had.</source>
        <translation>Das Update wurde abgebrochen, bevor etwas von der neuen Firmware gesendet wurde: Der Sender behält seine bisherige Firmware.</translation>
    </message>
    <message>
        <source>The update was stopped: the beacon stays in its bootloader without working firmware until an update completes. Run the update again before the beacon goes back into service.</source>
        <translation>Das Update wurde abgebrochen: Der Sender bleibt ohne funktionierende Firmware in seinem Bootloader, bis ein Update vollständig durchläuft. Führen Sie das Update erneut aus, bevor der Sender wieder in Betrieb geht.</translation>
    </message>
    <message>
        <source>Write this production configuration into the beacon?

%1: %2
%3: %4
%5: %6
%7: %8</source>
        <translation>Diese Produktionskonfiguration in den Sender schreiben?

%1: %2
%3: %4
%5: %6
%7: %8</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>The update was stopped after the whole image had been sent, before the beacon confirmed it: check its firmware version with Load.</source>
        <translation>Das Update wurde abgebrochen, nachdem das ganze Abbild gesendet war, bevor der Sender es bestätigt hat: Prüfen Sie seine Firmware-Version mit „Laden“.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>The service history: a PostgreSQL address (postgresql://user@host/database) or a file.</source>
        <translation>Der Serviceverlauf: eine PostgreSQL-Adresse (postgresql://user@host/database) oder eine Datei.</translation>
    </message>
    <message>
        <source>An update file to open in the update window.</source>
        <translation>Eine Update-Datei, die im Update-Fenster geöffnet wird.</translation>
    </message>
    <message>
        <source>Give one update file only.</source>
        <translation>Geben Sie nur eine Update-Datei an.</translation>
    </message>
</context>
</TS>
