<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nb" sourcelanguage="en">
<context>
    <name>AdminPasswordDialog</name>
    <message>
        <source>Password</source>
        <translation>Passord</translation>
    </message>
    <message>
        <source>Admin password:</source>
        <translation>Admin-passord:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
</context>
<context>
    <name>AppWindows</name>
    <message>
        <source>Cannot read the update file %1: %2</source>
        <translation>Kan ikke lese oppdateringsfilen %1: %2</translation>
    </message>
</context>
<context>
    <name>AutoPort</name>
    <message>
        <source>No beacon answered on any serial port.</source>
        <translation>Ingen sender svarte på noen seriell port.</translation>
    </message>
    <message>
        <source>  %1: beacon %2</source>
        <translation>  %1: sender %2</translation>
    </message>
    <message>
        <source>A beacon answered on more than one serial port; give --port with one of them:
%1</source>
        <translation>En sender svarte på mer enn én seriell port; oppgi --port med én av dem:
%1</translation>
    </message>
</context>
<context>
    <name>BeaconSession</name>
    <message>
        <source>%1 is running on this port: %2 can start once it has ended.</source>
        <translation>%1 kjører på denne porten: %2 kan starte når den er ferdig.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advarsel</translation>
    </message>
</context>
<context>
    <name>BootloaderSession</name>
    <message>
        <source>Warning</source>
        <translation>Advarsel</translation>
    </message>
    <message>
        <source>Failed to open %1</source>
        <translation>Kunne ikke åpne %1</translation>
    </message>
    <message>
        <source>Sending Initstring.</source>
        <translation>Sender initialiseringsstreng.</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>FEIL</translation>
    </message>
    <message>
        <source>Transmission finished</source>
        <translation>Overføring fullført</translation>
    </message>
    <message>
        <source>Waiting for the beacon to restart.</source>
        <translation>Venter på at senderen starter på nytt.</translation>
    </message>
    <message>
        <source>Got init sequence.</source>
        <translation>Initialiseringssekvens mottatt.</translation>
    </message>
    <message>
        <source>Data corrupted - Cancel.</source>
        <translation>Data skadet – avbrutt.</translation>
    </message>
    <message>
        <source>Update successfully finished.</source>
        <translation>Oppdateringen er fullført.</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informasjon</translation>
    </message>
    <message>
        <source>--&gt; send IV and header</source>
        <translation>--&gt; sender IV og header</translation>
    </message>
    <message>
        <source>--&gt; send data block</source>
        <translation>--&gt; sender datablokk</translation>
    </message>
    <message>
        <source>The beacon did not report its firmware version after its restart.</source>
        <translation>Senderen meldte ikke firmwareversjonen sin etter omstarten.</translation>
    </message>
    <message>
        <source>The beacon reports no firmware version (older firmware).</source>
        <translation>Senderen melder ingen firmwareversjon (eldre firmware).</translation>
    </message>
    <message>
        <source>The beacon reports firmware %1 after its restart.</source>
        <translation>Senderen melder firmware %1 etter omstarten.</translation>
    </message>
</context>
<context>
    <name>ChangePasswordDialog</name>
    <message>
        <source>Change admin password</source>
        <translation>Endre admin-passord</translation>
    </message>
    <message>
        <source>New password:</source>
        <translation>Nytt passord:</translation>
    </message>
    <message>
        <source>Repeat new password:</source>
        <translation>Gjenta nytt passord:</translation>
    </message>
</context>
<context>
    <name>Command</name>
    <message>
        <source>The service history did not answer in time: its entries are written when the tool runs next.</source>
        <translation>Servicehistorikken svarte ikke i tide: oppføringene skrives neste gang verktøyet kjøres.</translation>
    </message>
    <message>
        <source>the service history did not answer in time</source>
        <translation>servicehistorikken svarte ikke i tide</translation>
    </message>
    <message>
        <source>The entry of this job could not be kept: %1</source>
        <translation>Oppføringen for denne oppgaven kunne ikke tas vare på: %1</translation>
    </message>
    <message>
        <source>The entries of these jobs could not be kept (jobs: %1): %2</source>
        <translation>Oppføringene for disse oppgavene kunne ikke tas vare på (oppgaver: %1): %2</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>--port auto finds one port; it cannot be given with other ports.</source>
        <translation>--port auto finner én port; den kan ikke oppgis sammen med andre porter.</translation>
    </message>
    <message>
        <source>The beacon&apos;s device information was incomplete.</source>
        <translation>Enhetsinformasjonen fra senderen var ufullstendig.</translation>
    </message>
    <message>
        <source>Interrupted.</source>
        <translation>Avbrutt.</translation>
    </message>
    <message>
        <source>No device information from the beacon.</source>
        <translation>Ingen enhetsinformasjon fra senderen.</translation>
    </message>
    <message>
        <source>Part number:</source>
        <translation>Delenummer:</translation>
    </message>
    <message>
        <source>Hardware revision:</source>
        <translation>Maskinvarerevisjon:</translation>
    </message>
    <message>
        <source>Bootloader version:</source>
        <translation>Bootloaderversjon:</translation>
    </message>
    <message>
        <source>Software version:</source>
        <translation>Programvareversjon:</translation>
    </message>
    <message>
        <source>Production date:</source>
        <translation>Produksjonsdato:</translation>
    </message>
    <message>
        <source>Serial number:</source>
        <translation>Serienummer:</translation>
    </message>
    <message>
        <source>Interrupted after the record was sent: read the device information to see what the beacon holds.</source>
        <translation>Avbrutt etter at posten ble sendt: les enhetsinformasjonen for å se hva senderen inneholder.</translation>
    </message>
    <message>
        <source>Interrupted before the record was sent: the beacon keeps its configuration.</source>
        <translation>Avbrutt før posten ble sendt: senderen beholder konfigurasjonen sin.</translation>
    </message>
    <message>
        <source>No answer from the beacon&apos;s bootloader.</source>
        <translation>Ingen svar fra senderens bootloader.</translation>
    </message>
    <message>
        <source>Config successfully finished.</source>
        <translation>Konfigurasjonen er fullført.</translation>
    </message>
    <message>
        <source>Admin password: </source>
        <translation>Admin-passord: </translation>
    </message>
    <message>
        <source>there is no terminal to ask on: give --admin-password-file</source>
        <translation>det finnes ingen terminal å spørre på: oppgi --admin-password-file</translation>
    </message>
    <message>
        <source>the password could not be read from the terminal</source>
        <translation>passordet kunne ikke leses fra terminalen</translation>
    </message>
    <message>
        <source>cannot read the admin password file %1: %2</source>
        <translation>kan ikke lese admin-passordfilen %1: %2</translation>
    </message>
    <message>
        <source>wrong admin password</source>
        <translation>feil admin-passord</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Feil: %1</translation>
    </message>
    <message>
        <source>The connection to the beacon was lost. %1</source>
        <translation>Forbindelsen til senderen ble brutt. %1</translation>
    </message>
    <message>
        <source>The demo beacon could not be started: %1</source>
        <translation>Demosenderen kunne ikke startes: %1</translation>
    </message>
    <message>
        <source>Cannot open COM-Port! %1</source>
        <translation>Kan ikke åpne COM-porten! %1</translation>
    </message>
    <message>
        <source>Admin command refused: %1.</source>
        <translation>Admin-kommando avvist: %1.</translation>
    </message>
    <message>
        <source>No serial ports found.</source>
        <translation>Fant ingen serielle porter.</translation>
    </message>
    <message>
        <source>cannot open the report %1: %2</source>
        <translation>kan ikke åpne rapporten %1: %2</translation>
    </message>
    <message>
        <source>%1 is not a fleet report (its first row is not the header)</source>
        <translation>%1 er ikke en flåterapport (første rad er ikke overskriften)</translation>
    </message>
    <message>
        <source>cannot write the report %1: %2</source>
        <translation>kan ikke skrive rapporten %1: %2</translation>
    </message>
    <message>
        <source>Ships file %1: %2</source>
        <translation>Skipsfil %1: %2</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Advarsel: %1</translation>
    </message>
    <message>
        <source>Nothing was written. Give --force to write anyway.</source>
        <translation>Ingenting ble skrevet. Oppgi --force for å skrive likevel.</translation>
    </message>
    <message>
        <source>Bootload not confirmed.</source>
        <translation>Bootload ikke bekreftet.</translation>
    </message>
    <message>
        <source>No device information from the beacon: the record is written without it.</source>
        <translation>Ingen enhetsinformasjon fra senderen: rapporten skrives uten den.</translation>
    </message>
    <message>
        <source>Service record written: %1 and %2</source>
        <translation>Servicerapport skrevet: %1 og %2</translation>
    </message>
    <message>
        <source>The write was stopped: the beacon may hold some of the new values and some of the old ones. Read it with &quot;orvalo-cli read&quot; and write again.</source>
        <translation>Skrivingen ble stoppet: senderen kan inneholde noen av de nye verdiene og noen av de gamle. Les den med «orvalo-cli read» og skriv på nytt.</translation>
    </message>
    <message>
        <source>? (not reported by this firmware)</source>
        <translation>? (rapporteres ikke av denne firmwaren)</translation>
    </message>
    <message>
        <source>Firmware version:</source>
        <translation>Firmwareversjon:</translation>
    </message>
    <message>
        <source>not reported (older firmware)</source>
        <translation>ikke rapportert (eldre firmware)</translation>
    </message>
    <message>
        <source>Own MMSI:</source>
        <translation>Egen MMSI:</translation>
    </message>
    <message>
        <source>ShipID #%1:</source>
        <translation>Skips-ID nr. %1:</translation>
    </message>
    <message>
        <source>--ship %1: give a slot 1 to 8 and a 9-digit MMSI (or &quot;-&quot; for a free slot), e.g. --ship 2=211220480.</source>
        <translation>--ship %1: oppgi en plass 1 til 8 og en nisifret MMSI (eller «-» for en ledig plass), f.eks. --ship 2=211220480.</translation>
    </message>
    <message>
        <source>Nothing to write: give --own, --ship, --ships-file or --clear-ships.</source>
        <translation>Ingenting å skrive: oppgi --own, --ship, --ships-file eller --clear-ships.</translation>
    </message>
    <message>
        <source>This beacon&apos;s firmware reports only its first ship MMSI and rewrites the whole list on every write: give all ships with --ships-file or --clear-ships.</source>
        <translation>Firmwaren i denne senderen rapporterer bare sin første skips-MMSI og skriver hele listen på nytt ved hver skriving: oppgi alle skip med --ships-file eller --clear-ships.</translation>
    </message>
    <message>
        <source>Own MMSI: wrote %1, the beacon reports %2</source>
        <translation>Egen MMSI: skrev %1, senderen rapporterer %2</translation>
    </message>
    <message>
        <source>ShipID #%1: wrote %2, the beacon reports %3</source>
        <translation>Skips-ID nr. %1: skrev %2, senderen rapporterer %3</translation>
    </message>
    <message>
        <source>Programming successful.</source>
        <translation>Programmering fullført.</translation>
    </message>
    <message>
        <source>line %1: &quot;%2&quot; is not a 9-digit MMSI</source>
        <translation>linje %1: «%2» er ikke en nisifret MMSI</translation>
    </message>
    <message>
        <source>line %1: a beacon holds at most %2 ship MMSIs</source>
        <translation>linje %1: en sender rommer høyst %2 skips-MMSI-er</translation>
    </message>
    <message>
        <source>The firmware update was stopped before the beacon confirmed it: the beacon may have no working firmware now. Its bootloader takes a new update: run the update again.</source>
        <translation>Firmwareoppdateringen ble stoppet før senderen bekreftet den: senderen har kanskje ingen fungerende firmware nå. Bootloaderen tar imot en ny oppdatering: kjør oppdateringen på nytt.</translation>
    </message>
    <message>
        <source>Cannot read the update file %1: %2</source>
        <translation>Kan ikke lese oppdateringsfilen %1: %2</translation>
    </message>
    <message>
        <source>Interrupted. %1</source>
        <translation>Avbrutt. %1</translation>
    </message>
    <message>
        <source>Update successfully finished.</source>
        <translation>Oppdateringen er fullført.</translation>
    </message>
    <message>
        <source>Start Bootload.</source>
        <translation>Bootload starter.</translation>
    </message>
    <message>
        <source>Bootload finished.</source>
        <translation>Bootload fullført.</translation>
    </message>
    <message>
        <source>The beacon may hold its old or its converted MMSI: read it with &quot;orvalo-cli read&quot;.</source>
        <translation>Senderen kan inneholde sin gamle eller sin konverterte MMSI: les den med «orvalo-cli read».</translation>
    </message>
    <message>
        <source>%1 / %2 bytes</source>
        <translation>%1 / %2 byte</translation>
    </message>
    <message>
        <source>Update: %1 % (%2 of %3 bytes)</source>
        <translation>Oppdatering: %1 % (%2 av %3 byte)</translation>
    </message>
    <message>
        <source>lists the serial ports</source>
        <translation>viser de serielle portene</translation>
    </message>
    <message>
        <source>reads the firmware version, the own MMSI and the eight ship MMSIs</source>
        <translation>leser firmwareversjonen, senderens egen MMSI og de åtte skips-MMSI-ene</translation>
    </message>
    <message>
        <source>writes MMSIs and reads them back; slots not named keep what the beacon holds</source>
        <translation>skriver MMSI-er og leser dem tilbake; plasser som ikke nevnes, beholder innholdet</translation>
    </message>
    <message>
        <source>updates the firmware through the bootloader, with the restart confirmation</source>
        <translation>oppdaterer firmwaren via bootloaderen, med bekreftelse av omstarten</translation>
    </message>
    <message>
        <source>converts the own MMSI to the man-overboard prefix 972, verifies it, then updates the firmware</source>
        <translation>konverterer senderens egen MMSI til mann-over-bord-prefikset 972, kontrollerer den og oppdaterer deretter firmwaren</translation>
    </message>
    <message>
        <source>reads the device information (admin)</source>
        <translation>leser enhetsinformasjonen (admin)</translation>
    </message>
    <message>
        <source>writes the production configuration record (admin)</source>
        <translation>skriver produksjonskonfigurasjonen (admin)</translation>
    </message>
    <message>
        <source>writes a service record of the beacon (PDF and HTML)</source>
        <translation>skriver en servicerapport for senderen (PDF og HTML)</translation>
    </message>
    <message>
        <source>Usage: orvalo-cli &lt;command&gt; [options]

The Orvalo beacon service tool from a terminal. &quot;--port demo&quot; uses the built-in demo beacon.

Commands:
</source>
        <translation>Bruk: orvalo-cli &lt;kommando&gt; [valg]

Orvalo-serviceverktøyet for senderen i en terminal. «--port demo» bruker den innebygde demosenderen.

Kommandoer:
</translation>
    </message>
    <message>
        <source>See &quot;orvalo-cli --help&quot;.</source>
        <translation>Se «orvalo-cli --help».</translation>
    </message>
    <message>
        <source>Unknown command &quot;%1&quot;.</source>
        <translation>Ukjent kommando «%1».</translation>
    </message>
    <message>
        <source>The admin password is never taken from the command line: give --admin-password-file FILE, or type it when asked.</source>
        <translation>Admin-passordet tas aldri fra kommandolinjen: oppgi --admin-password-file FIL, eller skriv det inn når du blir spurt.</translation>
    </message>
    <message>
        <source>One JSON object on stdout.</source>
        <translation>Ett JSON-objekt på stdout.</translation>
    </message>
    <message>
        <source>The own MMSI to write.</source>
        <translation>Senderens egen MMSI som skal skrives.</translation>
    </message>
    <message>
        <source>Ship slot N (1 to 8) gets MMSI (&quot;-&quot; frees it); repeatable.</source>
        <translation>Skipsplass N (1 til 8) får MMSI («-» frigjør den); kan gjentas.</translation>
    </message>
    <message>
        <source>Up to eight MMSIs, one a line; blank lines and &quot;#&quot; lines are skipped.</source>
        <translation>Opptil åtte MMSI-er, én per linje; tomme linjer og «#»-linjer hoppes over.</translation>
    </message>
    <message>
        <source>Empty every ship slot first.</source>
        <translation>Tøm først alle skipsplasser.</translation>
    </message>
    <message>
        <source>Write even MMSIs that were questioned.</source>
        <translation>Skriv også MMSI-er som er markert som tvilsomme.</translation>
    </message>
    <message>
        <source>Read the admin password from the first line of this file (otherwise it is asked on the terminal).</source>
        <translation>Les admin-passordet fra første linje i denne filen (ellers blir du spurt i terminalen).</translation>
    </message>
    <message>
        <source>Hardware revision.</source>
        <translation>Maskinvarerevisjon.</translation>
    </message>
    <message>
        <source>Serial number (9 characters).</source>
        <translation>Serienummer (9 tegn).</translation>
    </message>
    <message>
        <source>Model number (4 characters).</source>
        <translation>Modellnummer (4 tegn).</translation>
    </message>
    <message>
        <source>Production date as DDMMYY.</source>
        <translation>Produksjonsdato som DDMMÅÅ.</translation>
    </message>
    <message>
        <source>The fleet report (CSV), appended to.</source>
        <translation>Flåterapporten (CSV); nye rader legges til.</translation>
    </message>
    <message>
        <source>Update each beacon&apos;s firmware with this file first.</source>
        <translation>Oppdater først firmwaren i hver sender med denne filen.</translation>
    </message>
    <message>
        <source>Stop after this many beacons (default: until Ctrl+C).</source>
        <translation>Stopp etter så mange sendere (standard: til Ctrl+C).</translation>
    </message>
    <message>
        <source>The service record&apos;s PDF; the HTML goes beside it.</source>
        <translation>Servicerapportens PDF; HTML-filen legges ved siden av.</translation>
    </message>
    <message>
        <source>The technician&apos;s name for the record (kept from the window otherwise).</source>
        <translation>Teknikerens navn til rapporten (ellers det som er lagret fra vinduet).</translation>
    </message>
    <message>
        <source>Also read the device information (admin).</source>
        <translation>Les også enhetsinformasjonen (admin).</translation>
    </message>
    <message>
        <source>Show the wire traffic on stderr.</source>
        <translation>Vis trafikken på linjen på stderr.</translation>
    </message>
    <message>
        <source>Seconds the bootloader or the device information may keep silent (default 5).</source>
        <translation>Sekunder bootloaderen eller enhetsinformasjonen kan tie (standard 5).</translation>
    </message>
    <message>
        <source>The language of the texts: de, da, nb or en (otherwise the setting &quot;language&quot;, then the system&apos;s locale).</source>
        <translation>Språket i tekstene: de, da, nb eller en (ellers innstillingen «language», deretter systemets språk).</translation>
    </message>
    <message>
        <source>Describes this command.</source>
        <translation>Beskriver denne kommandoen.</translation>
    </message>
    <message>
        <source>The update file (.qxy).</source>
        <translation>Oppdateringsfilen (.qxy).</translation>
    </message>
    <message>
        <source>Usage: orvalo-cli %1 %2

%3

</source>
        <translation>Bruk: orvalo-cli %1 %2

%3

</translation>
    </message>
    <message>
        <source>--count: give a number of beacons.</source>
        <translation>--count: oppgi et antall sendere.</translation>
    </message>
    <message>
        <source>the update FILE</source>
        <translation>oppdateringsfilen (FIL)</translation>
    </message>
    <message>
        <source>Unexpected argument &quot;%1&quot;.</source>
        <translation>Uventet argument «%1».</translation>
    </message>
    <message>
        <source>orvalo-cli %1 needs %2.</source>
        <translation>orvalo-cli %1 trenger %2.</translation>
    </message>
    <message>
        <source>programs beacon after beacon, on every port at once, and keeps a report</source>
        <translation>programmerer sender etter sender, på alle porter samtidig, og fører en rapport</translation>
    </message>
    <message>
        <source>
Every command takes --verbose (the wire traffic on stderr), --timeout SECONDS (how long the bootloader or the device information may keep silent, default 5; a Load or Save gives up after its ten tries), --database URL (the service history: a PostgreSQL address postgresql://user@host/database or a file; otherwise ORVALO_DATABASE, the window&apos;s setting, or this computer&apos;s history) and --lang de|da|nb|en (the language of the texts; otherwise the setting &quot;language&quot;, then the system&apos;s locale).
&quot;orvalo-cli &lt;command&gt; --help&quot; describes one command; &quot;orvalo-cli --version&quot; prints the version.

Exit codes: 0 done and verified; 1 the beacon refused, failed verification or did not confirm; 2 no answer from the beacon; 3 bad arguments or input file; 4 the port or the history database cannot be opened; 130 interrupted (Ctrl+C).
</source>
        <translation>
Alle kommandoer tar --verbose (trafikken på linjen på stderr), --timeout SEKUNDER (hvor lenge bootloaderen eller enhetsinformasjonen kan tie, standard 5; en Les inn eller Lagre gir opp etter ti forsøk), --database URL (servicehistorikken: en PostgreSQL-adresse postgresql://user@host/database eller en fil; ellers ORVALO_DATABASE, innstillingen fra vinduet eller historikken på denne datamaskinen) og --lang de|da|nb|en (språket i tekstene; ellers innstillingen «language», deretter systemets språk).
«orvalo-cli &lt;kommando&gt; --help» beskriver én kommando; «orvalo-cli --version» skriver ut versjonen.

Avslutningskoder: 0 ferdig og kontrollert; 1 senderen avviste, kontrollen mislyktes eller senderen bekreftet ikke; 2 ingen svar fra senderen; 3 ugyldige argumenter eller inndatafil; 4 porten eller historikkdatabasen kan ikke åpnes; 130 avbrutt (Ctrl+C).
</translation>
    </message>
    <message>
        <source>Serial port (e.g. /dev/ttyUSB0, COM3), &quot;demo&quot; for the built-in demo beacon, or &quot;auto&quot; for the one port where a beacon answers; fleet takes several.</source>
        <translation>Seriell port (f.eks. /dev/ttyUSB0, COM3), «demo» for den innebygde demosenderen, eller «auto» for den ene porten der en sender svarer; fleet tar flere.</translation>
    </message>
    <message>
        <source>Ask every port at once whether a beacon answers (its own MMSI only; nothing is written).</source>
        <translation>Spør alle porter samtidig om en sender svarer (bare egen MMSI; ingenting skrives).</translation>
    </message>
    <message>
        <source>Only the jobs of the beacon with this own MMSI.</source>
        <translation>Bare oppgavene for senderen som har denne MMSI-en som sin egen.</translation>
    </message>
    <message>
        <source>Only the jobs on beacons with this firmware version, before or after.</source>
        <translation>Bare oppgavene på sendere med denne firmwareversjonen, før eller etter.</translation>
    </message>
    <message>
        <source>Only the jobs on or after this day (UTC).</source>
        <translation>Bare oppgavene på eller etter denne dagen (UTC).</translation>
    </message>
    <message>
        <source>The jobs as CSV on stdout.</source>
        <translation>Oppgavene som CSV på stdout.</translation>
    </message>
    <message>
        <source>The service history: a PostgreSQL address (postgresql://user@host/database) or a file.</source>
        <translation>Servicehistorikken: en PostgreSQL-adresse (postgresql://user@host/database) eller en fil.</translation>
    </message>
    <message>
        <source>Give --json or --csv, not both.</source>
        <translation>Oppgi --json eller --csv, ikke begge.</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>avbrutt</translation>
    </message>
    <message>
        <source>a write failed</source>
        <translation>en skriving mislyktes</translation>
    </message>
    <message>
        <source>--timeout: give a number of seconds from %1 to %2.</source>
        <translation>--timeout: oppgi et antall sekunder fra %1 til %2.</translation>
    </message>
    <message>
        <source>The output could not be written: %1.</source>
        <translation>Utdata kunne ikke skrives: %1.</translation>
    </message>
    <message>
        <source>CRC-32:</source>
        <translation>CRC-32:</translation>
    </message>
    <message>
        <source>lists the jobs of the service history, newest first</source>
        <translation>viser oppgavene i servicehistorikken, nyeste først</translation>
    </message>
    <message>
        <source>--own %1: 000000000 is no MMSI; give the beacon&apos;s own MMSI.</source>
        <translation>--own %1: 000000000 er ingen MMSI; oppgi senderens egen MMSI.</translation>
    </message>
    <message>
        <source>The ships file %1 names no mothership: every ship slot would be cleared, and the beacon&apos;s alarm would reach no ship.</source>
        <translation>Skipsfilen %1 nevner ikke noe moderskip: alle skipsplasser ville bli tømt, og senderens alarm ville ikke nå noe skip.</translation>
    </message>
</context>
<context>
    <name>ConfigBlock</name>
    <message>
        <source>Serial-Number</source>
        <translation>Serienummer</translation>
    </message>
    <message>
        <source>Model-Number</source>
        <translation>Modellnummer</translation>
    </message>
    <message>
        <source>Date of production</source>
        <translation>Produksjonsdato</translation>
    </message>
    <message>
        <source>-&gt; Conf-String = %1</source>
        <translation>-&gt; Konfigurasjonsdata = %1</translation>
    </message>
    <message>
        <source>%1 may hold printable ASCII characters only (letters, digits and punctuation, no spaces); %2 is not one.</source>
        <translation>%1 kan bare inneholde utskrivbare ASCII-tegn (bokstaver, sifre og tegnsetting, ingen mellomrom); %2 er ikke ett av dem.</translation>
    </message>
    <message>
        <source>%1 must be exactly %2 characters long; &quot;%3&quot; has %4.</source>
        <translation>%1 må være nøyaktig %2 tegn lang; «%3» har %4.</translation>
    </message>
    <message>
        <source>Hardware-Revision</source>
        <translation>Maskinvarerevisjon</translation>
    </message>
    <message>
        <source>%1 must be a whole number from 0 to 255; &quot;%2&quot; is not.</source>
        <translation>%1 må være et heltall fra 0 til 255; «%2» er det ikke.</translation>
    </message>
    <message>
        <source>%1 must be a real date as DDMMYY (day, month, year); &quot;%2&quot; is not.</source>
        <translation>%1 må være en virkelig dato som DDMMÅÅ (dag, måned, år); «%2» er det ikke.</translation>
    </message>
</context>
<context>
    <name>ConfigGrid</name>
    <message>
        <source>Hardware-Revision</source>
        <translation>Maskinvarerevisjon</translation>
    </message>
    <message>
        <source>Serial-Number</source>
        <translation>Serienummer</translation>
    </message>
    <message>
        <source>Model-Number</source>
        <translation>Modellnummer</translation>
    </message>
    <message>
        <source>Date of production</source>
        <translation>Produksjonsdato</translation>
    </message>
    <message>
        <source>CP (not available)</source>
        <translation>CP (ikke tilgjengelig)</translation>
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
        <translation>FEIL</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advarsel</translation>
    </message>
    <message>
        <source>Device-Information</source>
        <translation>Enhetsinformasjon</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Feil</translation>
    </message>
    <message>
        <source>Sending Initstring.</source>
        <translation>Sender initialiseringsstreng.</translation>
    </message>
    <message>
        <source>Config successfully finished.</source>
        <translation>Konfigurasjonen er fullført.</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informasjon</translation>
    </message>
    <message>
        <source>Got init sequence.</source>
        <translation>Initialiseringssekvens mottatt.</translation>
    </message>
    <message>
        <source>Part number: %1</source>
        <translation>Delenummer: %1</translation>
    </message>
    <message>
        <source>Hardware revision: %1</source>
        <translation>Maskinvarerevisjon: %1</translation>
    </message>
    <message>
        <source>Bootloader version: %1</source>
        <translation>Bootloaderversjon: %1</translation>
    </message>
    <message>
        <source>Software version: %1</source>
        <translation>Programvareversjon: %1</translation>
    </message>
    <message>
        <source>Production date: %1</source>
        <translation>Produksjonsdato: %1</translation>
    </message>
    <message>
        <source>Serial number: %1</source>
        <translation>Serienummer: %1</translation>
    </message>
</context>
<context>
    <name>CrewLane</name>
    <message>
        <source>Error: %1</source>
        <translation>Feil: %1</translation>
    </message>
    <message>
        <source>Cannot open COM-Port! %1</source>
        <translation>Kan ikke åpne COM-porten! %1</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Inaktiv</translation>
    </message>
    <message>
        <source>Port gone: looking for it again</source>
        <translation>Porten forsvant: søker etter den igjen</translation>
    </message>
    <message>
        <source>Waiting for a beacon</source>
        <translation>Venter på en sender</translation>
    </message>
    <message>
        <source>Updating %1 %</source>
        <translation>Oppdaterer %1 %</translation>
    </message>
    <message>
        <source>Waiting for the beacon to restart</source>
        <translation>Venter på at senderen starter på nytt</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>Leser</translation>
    </message>
    <message>
        <source>Verifying</source>
        <translation>Kontrollerer</translation>
    </message>
    <message>
        <source>Writing</source>
        <translation>Skriver</translation>
    </message>
    <message>
        <source>Skipped: connect the next beacon</source>
        <translation>Hoppet over: koble til neste sender</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Mislyktes: %1</translation>
    </message>
    <message>
        <source>Done: connect the next beacon</source>
        <translation>Ferdig: koble til neste sender</translation>
    </message>
    <message>
        <source>Stopping</source>
        <translation>Stopper</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Stoppet</translation>
    </message>
    <message>
        <source>Waiting for a beacon on %1.</source>
        <translation>Venter på en sender på %1.</translation>
    </message>
    <message>
        <source>%1 is back.</source>
        <translation>%1 er tilbake.</translation>
    </message>
    <message>
        <source>Beacon %1: updating its firmware.</source>
        <translation>Sender %1: oppdaterer firmwaren.</translation>
    </message>
    <message>
        <source>%1: the connection to the beacon was lost. %2</source>
        <translation>%1: forbindelsen til senderen ble brutt. %2</translation>
    </message>
</context>
<context>
    <name>CrewReport</name>
    <message>
        <source>cannot write the report %1: an earlier row failed</source>
        <translation>kan ikke skrive rapporten %1: en tidligere rad mislyktes</translation>
    </message>
    <message>
        <source>the report %1 is in use by another run (%2, process %3 on %4): give another report, or wait until that run ends</source>
        <translation>rapporten %1 brukes av en annen kjøring (%2, prosess %3 på %4): oppgi en annen rapport, eller vent til den kjøringen slutter</translation>
    </message>
    <message>
        <source>the report %1 is in use by another run: give another report, or wait until that run ends</source>
        <translation>rapporten %1 brukes av en annen kjøring: oppgi en annen rapport, eller vent til den kjøringen slutter</translation>
    </message>
    <message>
        <source>its lock %1.lock cannot be made</source>
        <translation>låsen %1.lock kan ikke opprettes</translation>
    </message>
</context>
<context>
    <name>CrewServiceRecord</name>
    <message>
        <source>Firmware update</source>
        <translation>Firmwareoppdatering</translation>
    </message>
    <message>
        <source>Update confirmed</source>
        <translation>Oppdatering bekreftet</translation>
    </message>
    <message>
        <source>Crew programming</source>
        <translation>Mannskapsprogrammering</translation>
    </message>
    <message>
        <source>Save verified</source>
        <translation>Lagret og kontrollert</translation>
    </message>
</context>
<context>
    <name>CrewWindow</name>
    <message>
        <source>Crew programming</source>
        <translation>Mannskapsprogrammering</translation>
    </message>
    <message>
        <source>%1: beacon %2 is already in the report with these ships (OK): skipped.</source>
        <translation>%1: sender %2 står allerede i rapporten med disse skipene (OK): hoppet over.</translation>
    </message>
    <message>
        <source>The crew run stopped: %1</source>
        <translation>Mannskapsprogrammeringen stoppet: %1</translation>
    </message>
    <message>
        <source>A crew run is writing to beacons. If you stop it now, a beacon in the middle of its firmware update has no working firmware, and one in the middle of its write may hold some of the new MMSIs and some of the old ones. Stop it?</source>
        <translation>Mannskapsprogrammeringen skriver til sendere. Hvis du stopper den nå, har en sender midt i firmwareoppdateringen ingen fungerende firmware, og en sender midt i skrivingen kan inneholde noen av de nye MMSI-ene og noen av de gamle. Stoppe den?</translation>
    </message>
    <message>
        <source>Open ships file</source>
        <translation>Åpne skipsfil</translation>
    </message>
    <message>
        <source>Ships file %1: %2</source>
        <translation>Skipsfil %1: %2</translation>
    </message>
    <message>
        <source>No update file: the firmware stays as it is.</source>
        <translation>Ingen oppdateringsfil: firmwaren forblir uendret.</translation>
    </message>
    <message>
        <source>%1 (version %2)</source>
        <translation>%1 (versjon %2)</translation>
    </message>
    <message>
        <source>Update file</source>
        <translation>Oppdateringsfil</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Report file</source>
        <translation>Rapportfil</translation>
    </message>
    <message>
        <source>Service record folder</source>
        <translation>Mappe for servicerapporter</translation>
    </message>
    <message>
        <source>The demo beacon could not be started.</source>
        <translation>Demosenderen kunne ikke startes.</translation>
    </message>
    <message>
        <source>Demo beacon %1</source>
        <translation>Demosender %1</translation>
    </message>
    <message>
        <source>Start anyway?</source>
        <translation>Starte likevel?</translation>
    </message>
    <message>
        <source>Crew run started. Ports: %1.</source>
        <translation>Mannskapsprogrammeringen startet. Porter: %1.</translation>
    </message>
    <message>
        <source>%1 (not in the report)</source>
        <translation>%1 (ikke i rapporten)</translation>
    </message>
    <message>
        <source>The service record of beacon %1 could not be written: %2</source>
        <translation>Servicerapporten for sender %1 kunne ikke skrives: %2</translation>
    </message>
    <message>
        <source>Beacons done: %1, failed: %2, skipped: %3.</source>
        <translation>Sendere ferdige: %1, mislyktes: %2, hoppet over: %3.</translation>
    </message>
    <message>
        <source>The service record could not be written: %1</source>
        <translation>Servicerapporten kunne ikke skrives: %1</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Ships</source>
        <translation>Skip</translation>
    </message>
    <message>
        <source>MMSI</source>
        <translation>MMSI</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Stasjon</translation>
    </message>
    <message>
        <source>ShipID #%1</source>
        <translation>Skips-ID nr. %1</translation>
    </message>
    <message>
        <source>Open ships file…</source>
        <translation>Åpne skipsfil…</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Filer</translation>
    </message>
    <message>
        <source>Update file…</source>
        <translation>Oppdateringsfil…</translation>
    </message>
    <message>
        <source>Report file…</source>
        <translation>Rapportfil…</translation>
    </message>
    <message>
        <source>Service record for each beacon</source>
        <translation>Servicerapport for hver sender</translation>
    </message>
    <message>
        <source>Record folder…</source>
        <translation>Rapportmappe…</translation>
    </message>
    <message>
        <source>Ports</source>
        <translation>Porter</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Tilstand</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fremdrift</translation>
    </message>
    <message>
        <source>Add port…</source>
        <translation>Legg til port…</translation>
    </message>
    <message>
        <source>Remove port</source>
        <translation>Fjern port</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Resultater</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tid</translation>
    </message>
    <message>
        <source>Own MMSI</source>
        <translation>Egen MMSI</translation>
    </message>
    <message>
        <source>Firmware before</source>
        <translation>Firmware før</translation>
    </message>
    <message>
        <source>Firmware after</source>
        <translation>Firmware etter</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Resultat</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Årsak</translation>
    </message>
    <message>
        <source>The folder %1 for the report cannot be made.</source>
        <translation>Mappen %1 for rapporten kan ikke opprettes.</translation>
    </message>
    <message>
        <source>No program to show PDF files was found. The service record of beacon %1 was written to %2.</source>
        <translation>Fant ikke noe program som kan vise PDF-filer. Servicerapporten for sender %1 ble skrevet til %2.</translation>
    </message>
    <message>
        <source>Save service record</source>
        <translation>Lagre servicerapport</translation>
    </message>
    <message>
        <source>Service record of beacon %1 saved: %2 and %3</source>
        <translation>Servicerapporten for sender %1 er lagret: %2 og %3</translation>
    </message>
    <message>
        <source>Save service record…</source>
        <translation>Lagre servicerapport…</translation>
    </message>
</context>
<context>
    <name>DemoPortHook</name>
    <message>
        <source>Demo beacon (simulated)</source>
        <translation>Demosender (simulert)</translation>
    </message>
</context>
<context>
    <name>DeviceInformationForm</name>
    <message>
        <source>Part number:</source>
        <translation>Delenummer:</translation>
    </message>
    <message>
        <source>Hardware revision:</source>
        <translation>Maskinvarerevisjon:</translation>
    </message>
    <message>
        <source>Bootloader version:</source>
        <translation>Bootloaderversjon:</translation>
    </message>
    <message>
        <source>Software version:</source>
        <translation>Programvareversjon:</translation>
    </message>
    <message>
        <source>Production date:</source>
        <translation>Produksjonsdato:</translation>
    </message>
    <message>
        <source>Serial number:</source>
        <translation>Serienummer:</translation>
    </message>
    <message>
        <source>Device information</source>
        <translation>Enhetsinformasjon</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Warning</source>
        <translation>Advarsel</translation>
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
        <translation>Sender %1 står allerede i rapporten med disse skipene (OK): hoppet over. Koble til neste sender.</translation>
    </message>
    <message>
        <source>Ships file %1: %2</source>
        <translation>Skipsfil %1: %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Advarsel: %1</translation>
    </message>
    <message>
        <source>Nothing was written. Give --force to write anyway.</source>
        <translation>Ingenting ble skrevet. Oppgi --force for å skrive likevel.</translation>
    </message>
    <message>
        <source>The demo beacon could not be started: %1</source>
        <translation>Demosenderen kunne ikke startes: %1</translation>
    </message>
    <message>
        <source>Not in the report: %1</source>
        <translation>Ikke i rapporten: %1</translation>
    </message>
    <message>
        <source>Done: beacon %1 (%2 so far). Connect the next beacon.</source>
        <translation>Ferdig: sender %1 (%2 hittil). Koble til neste sender.</translation>
    </message>
    <message>
        <source>Failed: beacon %1: %2 (%3 so far). Connect the next beacon.</source>
        <translation>Mislyktes: sender %1: %2 (%3 hittil). Koble til neste sender.</translation>
    </message>
    <message>
        <source>Beacons done: %1, failed: %2, skipped: %3.</source>
        <translation>Sendere ferdige: %1, mislyktes: %2, hoppet over: %3.</translation>
    </message>
</context>
<context>
    <name>HistoryCommand</name>
    <message>
        <source>%1 (not yet shared)</source>
        <translation>%1 (ennå ikke delt)</translation>
    </message>
    <message>
        <source>%1 %2 -&gt; %3</source>
        <translation>%1 %2 -&gt; %3</translation>
    </message>
    <message>
        <source>free</source>
        <translation>ledig</translation>
    </message>
    <message>
        <source>file %1</source>
        <translation>fil %1</translation>
    </message>
    <message>
        <source>--since %1: give the date as YYYY-MM-DD.</source>
        <translation>--since %1: oppgi datoen som ÅÅÅÅ-MM-DD.</translation>
    </message>
    <message>
        <source>No jobs found.</source>
        <translation>Fant ingen oppgaver.</translation>
    </message>
    <message>
        <source>Jobs exported: %1</source>
        <translation>Oppgaver eksportert: %1</translation>
    </message>
</context>
<context>
    <name>HistoryDatabaseDialog</name>
    <message>
        <source>History database</source>
        <translation>Historikkdatabase</translation>
    </message>
    <message>
        <source>Use this computer&apos;s history</source>
        <translation>Bruk historikken på denne datamaskinen</translation>
    </message>
    <message>
        <source>A database the workshop shares. The password is read from your ~/.pgpass file; it is never asked for or stored here. The choice is used from the next start.</source>
        <translation>En database som verkstedet deler. Passordet leses fra filen ~/.pgpass; det blir aldri spurt etter eller lagret her. Valget brukes fra neste oppstart.</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Adresse:</translation>
    </message>
    <message>
        <source>Give the database&apos;s address, or use this computer&apos;s history.</source>
        <translation>Oppgi databasens adresse, eller bruk historikken på denne datamaskinen.</translation>
    </message>
    <message>
        <source>The choice could not be stored in the settings.</source>
        <translation>Valget kunne ikke lagres i innstillingene.</translation>
    </message>
</context>
<context>
    <name>HistoryEntry</name>
    <message>
        <source>Load</source>
        <translation>Les inn</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Lagre</translation>
    </message>
    <message>
        <source>DK-Update</source>
        <translation>DK-Update</translation>
    </message>
    <message>
        <source>Firmware update</source>
        <translation>Firmwareoppdatering</translation>
    </message>
    <message>
        <source>Device information</source>
        <translation>Enhetsinformasjon</translation>
    </message>
    <message>
        <source>Configuration write</source>
        <translation>Skriv konfigurasjon</translation>
    </message>
    <message>
        <source>Crew row</source>
        <translation>Mannskapsprogrammering</translation>
    </message>
    <message>
        <source>Unknown job</source>
        <translation>Ukjent oppgave</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>FAILED</source>
        <translation>MISLYKTES</translation>
    </message>
    <message>
        <source>not confirmed</source>
        <translation>ikke bekreftet</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>ingen svar</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>avbrutt</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>stoppet</translation>
    </message>
    <message>
        <source>skipped</source>
        <translation>hoppet over</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>ukjent</translation>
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
        <translation>ledig</translation>
    </message>
    <message>
        <source>Save service record</source>
        <translation>Lagre servicerapport</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Eksporter CSV</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>Service history</source>
        <translation>Servicehistorikk</translation>
    </message>
    <message>
        <source>Own MMSI, ship MMSI, serial number or firmware version</source>
        <translation>Egen MMSI, skips-MMSI, serienummer eller firmwareversjon</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Søk</translation>
    </message>
    <message>
        <source>Own MMSI</source>
        <translation>Egen MMSI</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Serienummer</translation>
    </message>
    <message>
        <source>Last job</source>
        <translation>Siste oppgave</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Resultat</translation>
    </message>
    <message>
        <source>UTC time</source>
        <translation>UTC-tid</translation>
    </message>
    <message>
        <source>Job</source>
        <translation>Oppgave</translation>
    </message>
    <message>
        <source>What changed</source>
        <translation>Endringer</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Årsak</translation>
    </message>
    <message>
        <source>Bench</source>
        <translation>Arbeidsplass</translation>
    </message>
    <message>
        <source>Technician</source>
        <translation>Tekniker</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Save service &amp;record…</source>
        <translation>Lagre service&amp;rapport…</translation>
    </message>
    <message>
        <source>&amp;Export CSV…</source>
        <translation>&amp;Eksporter CSV…</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Lukk</translation>
    </message>
    <message>
        <source>Find &amp;beacon:</source>
        <translation>&amp;Finn sender:</translation>
    </message>
    <message>
        <source>There is no service history in this run.</source>
        <translation>Det finnes ingen servicehistorikk i denne kjøringen.</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>Søker…</translation>
    </message>
    <message>
        <source>Beacons found: %1.</source>
        <translation>Sendere funnet: %1.</translation>
    </message>
    <message>
        <source>Service record saved: %1</source>
        <translation>Servicerapport lagret: %1</translation>
    </message>
    <message>
        <source>Exporting…</source>
        <translation>Eksporterer…</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 kunne ikke skrives: %2</translation>
    </message>
    <message>
        <source>Jobs exported to %1: %2.</source>
        <translation>Oppgaver eksportert til %1: %2.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Feil</translation>
    </message>
    <message>
        <source>Beacons found: the newest %1; scroll for more.</source>
        <translation>Sendere funnet: de nyeste %1; rull for å se flere.</translation>
    </message>
    <message>
        <source>Cancel e&amp;xport</source>
        <translation>Avbryt e&amp;ksport</translation>
    </message>
    <message>
        <source>Export cancelled: no file was written.</source>
        <translation>Eksport avbrutt: ingen fil ble skrevet.</translation>
    </message>
    <message>
        <source>Exporting… %1 jobs written.</source>
        <translation>Eksporterer… %1 oppgaver skrevet.</translation>
    </message>
</context>
<context>
    <name>InputFile</name>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 finnes ikke</translation>
    </message>
    <message>
        <source>%1 is not a regular file (a folder, a device or a pipe)</source>
        <translation>%1 er ikke en vanlig fil (en mappe, en enhet eller en pipe)</translation>
    </message>
    <message>
        <source>%1 is too large (%2 bytes; such a file has at most %3)</source>
        <translation>%1 er for stor (%2 byte; en slik fil har høyst %3)</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>kan ikke lese %1: %2</translation>
    </message>
</context>
<context>
    <name>JobReason</name>
    <message>
        <source>Stopped before the end.</source>
        <translation>Stoppet før slutten.</translation>
    </message>
    <message>
        <source>Not saved: the entries were not confirmed.</source>
        <translation>Ikke lagret: oppføringene ble ikke bekreftet.</translation>
    </message>
    <message>
        <source>MMSI is not a number !</source>
        <translation>MMSI er ikke et tall!</translation>
    </message>
    <message>
        <source>MMSI is not in range [0..999999999] !</source>
        <translation>MMSI er ikke i området [0..999999999]!</translation>
    </message>
    <message>
        <source>Ships MMSI must be 9 digits long!</source>
        <translation>Skipets MMSI må ha 9 sifre!</translation>
    </message>
    <message>
        <source>%1 were not read from the beacon. Load again before saving.</source>
        <translation>%1 ble ikke lest fra senderen. Les inn på nytt før du lagrer.</translation>
    </message>
    <message>
        <source>DK-Update needs a 9-digit MMSI from the beacon.</source>
        <translation>DK-Update trenger en nisifret MMSI fra senderen.</translation>
    </message>
    <message>
        <source>No information! Please check COM-Port.</source>
        <translation>Ingen data! Kontroller COM-porten.</translation>
    </message>
    <message>
        <source>FAIL: Programming failed!</source>
        <translation>FEIL: Programmering mislyktes!</translation>
    </message>
    <message>
        <source>Load incomplete: %1 did not answer. Load again before saving.</source>
        <translation>Innlesing ufullstendig: %1 svarte ikke. Les inn på nytt før du lagrer.</translation>
    </message>
    <message>
        <source>Load incomplete: the ship list did not answer. Load again before saving.</source>
        <translation>Innlesing ufullstendig: skipslisten svarte ikke. Les inn på nytt før du lagrer.</translation>
    </message>
    <message>
        <source>Firmware update stopped by the user.</source>
        <translation>Firmwareoppdateringen ble stoppet av brukeren.</translation>
    </message>
    <message>
        <source>Writing to the beacon failed: %1</source>
        <translation>Skriving til senderen mislyktes: %1</translation>
    </message>
    <message>
        <source>The beacon&apos;s bootloader does not answer. Check the cable and the beacon&apos;s power, then try again.</source>
        <translation>Senderens bootloader svarer ikke. Kontroller kabelen og strømforsyningen til senderen, og prøv igjen.</translation>
    </message>
    <message>
        <source>The beacon did not confirm the update. Check its firmware version with Load.</source>
        <translation>Senderen bekreftet ikke oppdateringen. Kontroller firmwareversjonen med Les inn.</translation>
    </message>
    <message>
        <source>Data corrupted - Cancel</source>
        <translation>Data skadet – avbrutt</translation>
    </message>
    <message>
        <source>The beacon restarted before the update was complete.</source>
        <translation>Senderen startet på nytt før oppdateringen var ferdig.</translation>
    </message>
    <message>
        <source>The connection to the beacon was lost.</source>
        <translation>Forbindelsen til senderen ble brutt.</translation>
    </message>
    <message>
        <source>Please choose &quot;Update file&quot; first.</source>
        <translation>Velg først en oppdateringsfil.</translation>
    </message>
    <message>
        <source>Please open update file!</source>
        <translation>Åpne en oppdateringsfil!</translation>
    </message>
    <message>
        <source>The beacon did not send its device information.</source>
        <translation>Senderen sendte ikke enhetsinformasjonen sin.</translation>
    </message>
    <message>
        <source>The beacon&apos;s device information was incomplete.</source>
        <translation>Enhetsinformasjonen fra senderen var ufullstendig.</translation>
    </message>
    <message>
        <source>Bootload not confirmed.</source>
        <translation>Bootload ikke bekreftet.</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>Stoppet.</translation>
    </message>
    <message>
        <source>the connection to the beacon was lost</source>
        <translation>forbindelsen til senderen ble brutt</translation>
    </message>
    <message>
        <source>interrupted during the firmware update</source>
        <translation>avbrutt under firmwareoppdateringen</translation>
    </message>
    <message>
        <source>no answer from the bootloader</source>
        <translation>ingen svar fra bootloaderen</translation>
    </message>
    <message>
        <source>no answer after the firmware update</source>
        <translation>ingen svar etter firmwareoppdateringen</translation>
    </message>
    <message>
        <source>interrupted while reading the beacon</source>
        <translation>avbrutt under lesing av senderen</translation>
    </message>
    <message>
        <source>no answer from the beacon</source>
        <translation>ingen svar fra senderen</translation>
    </message>
    <message>
        <source>not written: the MMSIs were questioned (--force writes anyway)</source>
        <translation>ikke skrevet: MMSI-ene ble markert som tvilsomme (--force skriver likevel)</translation>
    </message>
    <message>
        <source>interrupted during the write: the beacon may hold some of the new MMSIs and some of the old ones</source>
        <translation>avbrutt under skrivingen: senderen kan inneholde noen av de nye MMSI-ene og noen av de gamle</translation>
    </message>
    <message>
        <source>interrupted while the beacon restarted with its new firmware</source>
        <translation>avbrutt mens senderen startet på nytt med den nye firmwaren</translation>
    </message>
    <message>
        <source>ShipID #%1</source>
        <translation>Skips-ID nr. %1</translation>
    </message>
    <message>
        <source>%1 was not read from the beacon. Load again before saving.</source>
        <translation>%1 ble ikke lest fra senderen. Les inn på nytt før du lagrer.</translation>
    </message>
    <message>
        <source>ShipID #%1 reads %2</source>
        <translation>Skips-ID nr. %1 viser %2</translation>
    </message>
    <message>
        <source>free</source>
        <translation>ledig</translation>
    </message>
    <message>
        <source>ShipID #%1: %2</source>
        <translation>Skips-ID nr. %1: %2</translation>
    </message>
    <message>
        <source>Not converted: the conversion was not confirmed.</source>
        <translation>Ikke konvertert: konverteringen ble ikke bekreftet.</translation>
    </message>
</context>
<context>
    <name>LanguageOption</name>
    <message>
        <source>Missing value after &quot;--lang&quot;.</source>
        <translation>Det mangler en verdi etter «--lang».</translation>
    </message>
    <message>
        <source>--lang: unknown language &quot;%1&quot; (give one of %2).</source>
        <translation>--lang: ukjent språk «%1» (oppgi ett av %2).</translation>
    </message>
</context>
<context>
    <name>LineCapture</name>
    <message>
        <source>Unknown failure while handling a received line.</source>
        <translation>Ukjent feil under behandling av en mottatt linje.</translation>
    </message>
</context>
<context>
    <name>LogSaving</name>
    <message>
        <source>Save log…</source>
        <translation>Lagre logg…</translation>
    </message>
    <message>
        <source>Save log</source>
        <translation>Lagre logg</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>Tekstfiler (*.txt);;Alle filer (*)</translation>
    </message>
    <message>
        <source>The log could not be saved to %1:
%2</source>
        <translation>Loggen kunne ikke lagres i %1:
%2</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Feil</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Service record</source>
        <translation>Servicerapport</translation>
    </message>
    <message>
        <source>Technician&apos;s name (kept for the next records):</source>
        <translation>Teknikerens navn (lagres til de neste rapportene):</translation>
    </message>
    <message>
        <source>Save service record</source>
        <translation>Lagre servicerapport</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>ShipID #%1</source>
        <translation>Skips-ID nr. %1</translation>
    </message>
    <message>
        <source>Close COM</source>
        <translation>Lukk COM</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>tilkoblet</translation>
    </message>
    <message>
        <source>Open COM</source>
        <translation>Åpne COM</translation>
    </message>
    <message>
        <source>disconnected</source>
        <translation>frakoblet</translation>
    </message>
    <message>
        <source>Cannot open COM-Port!</source>
        <translation>Kan ikke åpne COM-porten!</translation>
    </message>
    <message>
        <source>The connection to the beacon was lost.</source>
        <translation>Forbindelsen til senderen ble brutt.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Feil</translation>
    </message>
    <message>
        <source>Service record saved:
%1
%2</source>
        <translation>Servicerapport lagret:
%1
%2</translation>
    </message>
    <message>
        <source>The two passwords are not the same. The admin password has not been changed.</source>
        <translation>De to passordene er ikke like. Admin-passordet er ikke endret.</translation>
    </message>
    <message>
        <source>The admin password must not be empty. It has not been changed.</source>
        <translation>Admin-passordet kan ikke være tomt. Det er ikke endret.</translation>
    </message>
    <message>
        <source>The admin password could not be stored in the settings. It has not been changed.</source>
        <translation>Admin-passordet kunne ikke lagres i innstillingene. Det er ikke endret.</translation>
    </message>
    <message>
        <source>The admin password has been changed.</source>
        <translation>Admin-passordet er endret.</translation>
    </message>
    <message>
        <source>Connection to Orvalo</source>
        <translation>Forbindelse til Orvalo</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Les inn</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Lagre</translation>
    </message>
    <message>
        <source>Configuration of Orvalo</source>
        <translation>Konfigurasjon av Orvalo</translation>
    </message>
    <message>
        <source>Orvalo&apos;s MMSI:</source>
        <translation>Orvalos MMSI:</translation>
    </message>
    <message>
        <source>Ship&apos;s MMSI (Motherships):</source>
        <translation>Skips-MMSI (moderskip):</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Tøm</translation>
    </message>
    <message>
        <source>not reported (older firmware)</source>
        <translation>ikke rapportert (eldre firmware)</translation>
    </message>
    <message>
        <source>Choose an update file first: File → Update.</source>
        <translation>Velg først en oppdateringsfil: Fil → Oppdatering.</translation>
    </message>
    <message>
        <source>not read</source>
        <translation>ikke lest</translation>
    </message>
    <message>
        <source>No beacon answers on %1. Check the cable and the port.</source>
        <translation>Ingen sender svarer på %1. Kontroller kabelen og porten.</translation>
    </message>
    <message>
        <source>Beacon %1 answers.</source>
        <translation>Sender %1 svarer.</translation>
    </message>
    <message>
        <source>Beacon %1 answers (firmware %2).</source>
        <translation>Sender %1 svarer (firmware %2).</translation>
    </message>
    <message>
        <source>Programming successful.</source>
        <translation>Programmering fullført.</translation>
    </message>
    <message>
        <source>Start Bootload.</source>
        <translation>Bootload starter.</translation>
    </message>
    <message>
        <source>Bootload finished.</source>
        <translation>Bootload fullført.</translation>
    </message>
    <message>
        <source>Bootload not confirmed.</source>
        <translation>Bootload ikke bekreftet.</translation>
    </message>
    <message>
        <source>DK-Update</source>
        <translation>DK-Update</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fil</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>&amp;Oppdatering</translation>
    </message>
    <message>
        <source>&amp;Change admin password…</source>
        <translation>&amp;Endre admin-passord…</translation>
    </message>
    <message>
        <source>Save service &amp;record…</source>
        <translation>Lagre service&amp;rapport…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Avslutt</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hjelp</translation>
    </message>
    <message>
        <source>&amp;About Orvalo…</source>
        <translation>&amp;Om Orvalo…</translation>
    </message>
    <message>
        <source>Orvalo Service Tool %1

Reads and writes the own MMSI and the mothership MMSIs of the Orvalo AIS man-overboard beacon, converts it for the Danish market and updates its firmware.

Qt %2
License: MIT</source>
        <translation>Orvalo Service Tool %1

Leser og skriver Orvalo AIS-mann-over-bord-senderens egen MMSI og moderskip-MMSI-ene, konverterer senderen for det danske markedet og oppdaterer firmwaren.

Qt %2
Lisens: MIT</translation>
    </message>
    <message>
        <source>About Orvalo</source>
        <translation>Om Orvalo</translation>
    </message>
    <message>
        <source>Discard the changes that were not saved to the beacon?</source>
        <translation>Forkaste endringene som ikke ble lagret i senderen?</translation>
    </message>
    <message>
        <source>Firmware version: %1</source>
        <translation>Firmwareversjon: %1</translation>
    </message>
    <message>
        <source>The service history cannot be read (%1): the record lists this run&apos;s jobs only.</source>
        <translation>Servicehistorikken kan ikke leses (%1): rapporten viser bare oppgavene fra denne kjøringen.</translation>
    </message>
    <message>
        <source>Crew &amp;programming…</source>
        <translation>Mannskaps&amp;programmering…</translation>
    </message>
    <message>
        <source>Service &amp;history…</source>
        <translation>Service&amp;historikk…</translation>
    </message>
    <message>
        <source>History &amp;database…</source>
        <translation>Historikk&amp;database…</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>ingen svar</translation>
    </message>
    <message>
        <source>Load first: nothing was read from this beacon yet.</source>
        <translation>Les inn først: ingenting er lest fra denne senderen ennå.</translation>
    </message>
    <message>
        <source>Orvalo  %1.%2</source>
        <translation>Orvalo  %1.%2</translation>
    </message>
    <message>
        <source>Wrong password.</source>
        <translation>Feil passord.</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passord</translation>
    </message>
    <message>
        <source>Convert beacon %1 to %2 and update its firmware with %3? The beacon&apos;s own MMSI changes for good.</source>
        <translation>Konvertere sender %1 til %2 og oppdatere firmwaren med %3? Senderens egen MMSI endres for godt.</translation>
    </message>
    <message>
        <source>Convert beacon %1 to %2 and update its firmware with %3 (%4)? The beacon&apos;s own MMSI changes for good.</source>
        <translation>Konvertere sender %1 til %2 og oppdatere firmwaren med %3 (%4)? Senderens egen MMSI endres for godt.</translation>
    </message>
    <message>
        <source>&amp;Admin mode…</source>
        <translation>&amp;Admin-modus…</translation>
    </message>
    <message>
        <source>&amp;Leave admin mode</source>
        <translation>&amp;Forlat admin-modus</translation>
    </message>
</context>
<context>
    <name>MmsiChecks</name>
    <message>
        <source>ShipID #%1</source>
        <translation>Skips-ID nr. %1</translation>
    </message>
    <message>
        <source>%1: %2 is not a ship (%3).</source>
        <translation>%1: %2 er ikke et skip (%3).</translation>
    </message>
    <message>
        <source>%1: the MID %2 of %3 belongs to no country.</source>
        <translation>%1: MID %2 i %3 tilhører ikke noe land.</translation>
    </message>
    <message>
        <source>%1 holds the beacon&apos;s own MMSI %2.</source>
        <translation>%1 inneholder senderens egen MMSI %2.</translation>
    </message>
    <message>
        <source>%1 and %2 hold the same MMSI %3.</source>
        <translation>%1 og %2 inneholder samme MMSI %3.</translation>
    </message>
</context>
<context>
    <name>MmsiDecoder</name>
    <message>
        <source>not an MMSI</source>
        <translation>ikke en MMSI</translation>
    </message>
    <message>
        <source>ship station</source>
        <translation>skipsstasjon</translation>
    </message>
    <message>
        <source>group of ships</source>
        <translation>skipsgruppe</translation>
    </message>
    <message>
        <source>coast station</source>
        <translation>kyststasjon</translation>
    </message>
    <message>
        <source>search-and-rescue aircraft</source>
        <translation>SAR-luftfartøy</translation>
    </message>
    <message>
        <source>handheld VHF</source>
        <translation>håndholdt VHF</translation>
    </message>
    <message>
        <source>craft of a parent ship</source>
        <translation>fartøy fra et moderskip</translation>
    </message>
    <message>
        <source>aid to navigation</source>
        <translation>navigasjonshjelpemiddel (AtoN)</translation>
    </message>
    <message>
        <source>man-overboard device</source>
        <translation>mann-over-bord-enhet</translation>
    </message>
    <message>
        <source>unassigned number</source>
        <translation>ikke tildelt nummer</translation>
    </message>
    <message>
        <source>%1, MID %2 unknown</source>
        <translation>%1, MID %2 ukjent</translation>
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
        <translation>Kontroller før du lagrer:

%1

Lagre likevel?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Feil</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advarsel</translation>
    </message>
    <message>
        <source>Error: the own MMSI %1 does not start with 972, but this beacon was converted to a man-overboard device by DK-Update.</source>
        <translation>Feil: senderens egen MMSI %1 begynner ikke med 972, men denne senderen ble konvertert til en mann-over-bord-enhet med DK-Update.</translation>
    </message>
    <message>
        <source>Programming successful.</source>
        <translation>Programmering fullført.</translation>
    </message>
    <message>
        <source>MMSI-Programming failed!</source>
        <translation>MMSI-programmering mislyktes!</translation>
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
        <translation>%1 er ikke en vanlig fil (en mappe, en enhet eller en pipe): ingenting skrives til den</translation>
    </message>
</context>
<context>
    <name>PortDialog</name>
    <message>
        <source>COM port configuration</source>
        <translation>Oppsett av COM-port</translation>
    </message>
    <message>
        <source>COM port:</source>
        <translation>COM-port:</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Oppdater</translation>
    </message>
    <message>
        <source>Baud rate:</source>
        <translation>Baudhastighet:</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>Paritet</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ingen</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>Odde</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>Like</translation>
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
        <translation>Stoppbiter</translation>
    </message>
    <message>
        <source>Data bits</source>
        <translation>Databiter</translation>
    </message>
    <message>
        <source>Flow control</source>
        <translation>Flytkontroll</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>A beacon simulated inside this program, for trying every command without hardware</source>
        <translation>En sender som simuleres i dette programmet, for å prøve alle kommandoer uten maskinvare</translation>
    </message>
    <message>
        <source>The demo beacon could not be started.</source>
        <translation>Demosenderen kunne ikke startes.</translation>
    </message>
    <message>
        <source>Find beacon</source>
        <translation>Finn sender</translation>
    </message>
    <message>
        <source>Asking every port who answers…</source>
        <translation>Spør alle porter hvem som svarer…</translation>
    </message>
    <message>
        <source>No beacon answered on any serial port.</source>
        <translation>Ingen sender svarte på noen seriell port.</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <translation>%1 på %2</translation>
    </message>
    <message>
        <source>Beacon answered: %1.</source>
        <translation>Sender svarte: %1.</translation>
    </message>
    <message>
        <source>Beacon %1 answers here</source>
        <translation>Sender %1 svarer her</translation>
    </message>
    <message>
        <source>The device typed last time</source>
        <translation>Enheten som ble skrevet inn sist</translation>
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
        <translation>sender %1</translation>
    </message>
    <message>
        <source>beacon %1 (firmware %2)</source>
        <translation>sender %1 (firmware %2)</translation>
    </message>
    <message>
        <source>not asked: %1</source>
        <translation>ikke spurt: %1</translation>
    </message>
    <message>
        <source>No serial ports found.</source>
        <translation>Fant ingen serielle porter.</translation>
    </message>
    <message>
        <source>No beacon answered on any serial port.</source>
        <translation>Ingen sender svarte på noen seriell port.</translation>
    </message>
</context>
<context>
    <name>RecordCommand</name>
    <message>
        <source>The service history cannot be read (%1): the record lists this run&apos;s jobs only.</source>
        <translation>Servicehistorikken kan ikke leses (%1): rapporten viser bare oppgavene fra denne kjøringen.</translation>
    </message>
</context>
<context>
    <name>Sentences</name>
    <message>
        <source>nothing</source>
        <translation>ingenting</translation>
    </message>
    <message>
        <source>Incomplete MMSI answer from the beacon: it holds no MMSI (received: %1).</source>
        <translation>Ufullstendig MMSI-svar fra senderen: det inneholder ingen MMSI (mottatt: %1).</translation>
    </message>
    <message>
        <source>Incomplete ship-ID answer from the beacon: slot number %1 is not followed by an MMSI (received: %2).</source>
        <translation>Ufullstendig skips-ID-svar fra senderen: plassnummer %1 følges ikke av en MMSI (mottatt: %2).</translation>
    </message>
</context>
<context>
    <name>SerialPort</name>
    <message>
        <source>
Add your user to the group &quot;dialout&quot; (sudo usermod -aG dialout $USER), then log in again.</source>
        <translation>
Legg brukeren din til i gruppen «dialout» (sudo usermod -aG dialout $USER), og logg inn på nytt.</translation>
    </message>
    <message>
        <source>This port cannot use %1 data bits.</source>
        <translation>Denne porten kan ikke bruke %1 databiter.</translation>
    </message>
    <message>
        <source>This port cannot use 1,5 stop bits.</source>
        <translation>Denne porten kan ikke bruke 1,5 stoppbiter.</translation>
    </message>
    <message>
        <source>This port cannot use %1 baud.</source>
        <translation>Denne porten kan ikke bruke %1 baud.</translation>
    </message>
    <message>
        <source>No port was chosen.</source>
        <translation>Ingen port er valgt.</translation>
    </message>
    <message>
        <source>The port %1 does not exist.</source>
        <translation>Porten %1 finnes ikke.</translation>
    </message>
    <message>
        <source>You have no permission to use %1.</source>
        <translation>Du har ikke tillatelse til å bruke %1.</translation>
    </message>
    <message>
        <source>The port %1 is in use by another program.</source>
        <translation>Porten %1 brukes av et annet program.</translation>
    </message>
    <message>
        <source>The port %1 does not support these settings.</source>
        <translation>Porten %1 støtter ikke disse innstillingene.</translation>
    </message>
    <message>
        <source>The port is not open.</source>
        <translation>Porten er ikke åpen.</translation>
    </message>
    <message>
        <source>The port is closing.</source>
        <translation>Porten lukkes.</translation>
    </message>
    <message>
        <source>The simulated beacon is gone.</source>
        <translation>Den simulerte senderen er borte.</translation>
    </message>
</context>
<context>
    <name>ServiceHistory</name>
    <message>
        <source>Own MMSI</source>
        <translation>Egen MMSI</translation>
    </message>
    <message>
        <source>ShipID #%1</source>
        <translation>Skips-ID nr. %1</translation>
    </message>
    <message>
        <source>%1 was written by a newer version of the tool (history version %2; this version knows versions up to %3). It was left as it is: use a newer version of the tool with it.</source>
        <translation>%1 ble skrevet av en nyere versjon av verktøyet (historikkversjon %2; denne versjonen kjenner versjoner opptil %3). Den ble ikke endret: bruk en nyere versjon av verktøyet med den.</translation>
    </message>
    <message>
        <source>Qt&apos;s %1 database driver is missing: install the package %2.</source>
        <translation>Qts databasedriver %1 mangler: installer pakken %2.</translation>
    </message>
    <message>
        <source>The folder of the service history %1 does not exist and cannot be made.</source>
        <translation>Mappen til servicehistorikken %1 finnes ikke og kan ikke opprettes.</translation>
    </message>
    <message>
        <source>The service history %1 cannot be opened: %2</source>
        <translation>Servicehistorikken %1 kan ikke åpnes: %2</translation>
    </message>
    <message>
        <source>The service history %1 cannot be set up for writing: %2</source>
        <translation>Servicehistorikken %1 kan ikke gjøres klar for skriving: %2</translation>
    </message>
    <message>
        <source> It was left as it is: choose another history database.</source>
        <translation> Den ble ikke endret: velg en annen historikkdatabase.</translation>
    </message>
    <message>
        <source>%1 is not a file.</source>
        <translation>%1 er ikke en fil.</translation>
    </message>
    <message>
        <source>The service history %1 cannot be read: %2</source>
        <translation>Servicehistorikken %1 kan ikke leses: %2</translation>
    </message>
    <message>
        <source>%1 is not a service history of this tool (it is not a database file).</source>
        <translation>%1 er ikke en servicehistorikk fra dette verktøyet (det er ikke en databasefil).</translation>
    </message>
    <message>
        <source>%1 is damaged and cannot be used as the service history (%2). It was left as it is: keep it for repair and choose another history database.</source>
        <translation>%1 er skadet og kan ikke brukes som servicehistorikk (%2). Den ble ikke endret: ta vare på den for reparasjon, og velg en annen historikkdatabase.</translation>
    </message>
    <message>
        <source>%1 is not a service history of this tool: it holds another program&apos;s data.</source>
        <translation>%1 er ikke en servicehistorikk fra dette verktøyet: den inneholder data fra et annet program.</translation>
    </message>
    <message>
        <source>The history database %1 does not answer: %2</source>
        <translation>Historikkdatabasen %1 svarer ikke: %2</translation>
    </message>
    <message>
        <source>%1 is not a service history of this tool: it holds another program&apos;s data. It was left as it is: choose another history database.</source>
        <translation>%1 er ikke en servicehistorikk fra dette verktøyet: den inneholder data fra et annet program. Den ble ikke endret: velg en annen historikkdatabase.</translation>
    </message>
    <message>
        <source>The service history %1 cannot be made or brought up to date: %2</source>
        <translation>Servicehistorikken %1 kan ikke opprettes eller oppdateres: %2</translation>
    </message>
    <message>
        <source>The service history could not be written (%1). The job&apos;s entry is kept and written as soon as it can be.</source>
        <translation>Servicehistorikken kunne ikke skrives (%1). Oppgavens oppføring tas vare på og skrives så snart det er mulig.</translation>
    </message>
    <message>
        <source>The database address holds a password. The tool never takes a password: put it in ~/.pgpass, one line host:port:database:user:password, and give the address without it.</source>
        <translation>Databaseadressen inneholder et passord. Verktøyet tar aldri imot et passord: legg det i ~/.pgpass, én linje host:port:database:user:password, og oppgi adressen uten det.</translation>
    </message>
    <message>
        <source>The database address names no database: give it as postgresql://user@host/database.</source>
        <translation>Databaseadressen nevner ingen database: oppgi den som postgresql://user@host/database.</translation>
    </message>
    <message>
        <source>The database address has a setting &quot;%1&quot; the tool does not know (it knows host, port, sslmode and connect_timeout).</source>
        <translation>Databaseadressen har en innstilling «%1» som verktøyet ikke kjenner (det kjenner host, port, sslmode og connect_timeout).</translation>
    </message>
    <message>
        <source>The service history could not be sent to the shared database (%1). The entries are kept on this computer and sent later.</source>
        <translation>Servicehistorikken kunne ikke sendes til den felles databasen (%1). Oppføringene lagres på denne datamaskinen og sendes senere.</translation>
    </message>
    <message>
        <source>The service history %1 cannot be written here: %2</source>
        <translation>Servicehistorikken %1 kan ikke skrives her: %2</translation>
    </message>
    <message>
        <source>connect_timeout=%1 in the database address: give 1 to %2 seconds.</source>
        <translation>connect_timeout=%1 i databaseadressen: oppgi 1 til %2 sekunder.</translation>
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
        <translation>Servicerapport — Orvalo mann-over-bord-sender</translation>
    </message>
    <message>
        <source>No job was run in this session.</source>
        <translation>Ingen oppgave ble utført i denne økten.</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Dato og klokkeslett</translation>
    </message>
    <message>
        <source>Local time</source>
        <translation>Lokal tid</translation>
    </message>
    <message>
        <source>Tool version</source>
        <translation>Verktøyversjon</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Technician</source>
        <translation>Tekniker</translation>
    </message>
    <message>
        <source>Own MMSI</source>
        <translation>Egen MMSI</translation>
    </message>
    <message>
        <source>not read</source>
        <translation>ikke lest</translation>
    </message>
    <message>
        <source>Firmware version</source>
        <translation>Firmwareversjon</translation>
    </message>
    <message>
        <source>not reported (older firmware)</source>
        <translation>ikke rapportert (eldre firmware)</translation>
    </message>
    <message>
        <source>ShipID #%1</source>
        <translation>Skips-ID nr. %1</translation>
    </message>
    <message>
        <source>free</source>
        <translation>ledig</translation>
    </message>
    <message>
        <source>Part number</source>
        <translation>Delenummer</translation>
    </message>
    <message>
        <source>Hardware revision</source>
        <translation>Maskinvarerevisjon</translation>
    </message>
    <message>
        <source>Bootloader version</source>
        <translation>Bootloaderversjon</translation>
    </message>
    <message>
        <source>Software version</source>
        <translation>Programvareversjon</translation>
    </message>
    <message>
        <source>Production date</source>
        <translation>Produksjonsdato</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Serienummer</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>FAILED</source>
        <translation>MISLYKTES</translation>
    </message>
    <message>
        <source>Slot</source>
        <translation>Plass</translation>
    </message>
    <message>
        <source>Station / country</source>
        <translation>Stasjon / land</translation>
    </message>
    <message>
        <source>Job</source>
        <translation>Oppgave</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Resultat</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source> · record created %1 UTC</source>
        <translation> · rapport opprettet %1 UTC</translation>
    </message>
    <message>
        <source>Service record</source>
        <translation>Servicerapport</translation>
    </message>
    <message>
        <source>Service record — MMSI %1</source>
        <translation>Servicerapport — MMSI %1</translation>
    </message>
    <message>
        <source>en</source>
        <comment>language code of the HTML record</comment>
        <translation>nb</translation>
    </message>
    <message>
        <source>Beacon</source>
        <translation>Sender</translation>
    </message>
    <message>
        <source>Mothership MMSIs</source>
        <translation>Moderskip-MMSI-er</translation>
    </message>
    <message>
        <source>Device information</source>
        <translation>Enhetsinformasjon</translation>
    </message>
    <message>
        <source>Jobs of this session</source>
        <translation>Oppgaver i denne økten</translation>
    </message>
    <message>
        <source>Job %1: %2, %3: %4 — %5</source>
        <translation>Oppgave %1: %2, %3: %4 — %5</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Kan ikke skrive %1: %2</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Side %1 av %2</translation>
    </message>
    <message>
        <source>the PDF needs a name of its own beside the HTML file</source>
        <translation>PDF-filen må ha sitt eget navn ved siden av HTML-filen</translation>
    </message>
    <message>
        <source>the PDF could not be laid out</source>
        <translation>PDF-filen kunne ikke settes opp</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Jobs on this beacon</source>
        <translation>Oppgaver på denne senderen</translation>
    </message>
    <message>
        <source>Bench</source>
        <translation>Arbeidsplass</translation>
    </message>
    <message>
        <source>skipped</source>
        <translation>hoppet over</translation>
    </message>
    <message>
        <source>Date and time (UTC)</source>
        <translation>Dato og klokkeslett (UTC)</translation>
    </message>
    <message>
        <source>demo beacon</source>
        <translation>demosender</translation>
    </message>
    <message>
        <source>demo beacon %1</source>
        <translation>demosender %1</translation>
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
        <translation>ledig</translation>
    </message>
    <message>
        <source>%1 %2 → %3</source>
        <translation>%1 %2 → %3</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 til %2</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>The service history is not recorded in this run: %1</source>
        <translation>Servicehistorikken registreres ikke i denne kjøringen: %1</translation>
    </message>
    <message>
        <source>History database unreachable: entries are kept on this computer and sent later.</source>
        <translation>Historikkdatabasen kan ikke nås: oppføringene lagres på denne datamaskinen og sendes senere.</translation>
    </message>
    <message>
        <source>Service history</source>
        <translation>Servicehistorikk</translation>
    </message>
</context>
<context>
    <name>UpdateFile</name>
    <message>
        <source>The update file has no end of preamble: its first 1 MiB holds no four CR or LF bytes in a row.</source>
        <translation>Oppdateringsfilen har ingen slutt på innledningen: den første 1 MiB inneholder ikke fire CR- eller LF-byte på rad.</translation>
    </message>
    <message>
        <source>The update file has no end of preamble: it ends before four CR or LF bytes in a row.</source>
        <translation>Oppdateringsfilen har ingen slutt på innledningen: den slutter før fire CR- eller LF-byte på rad.</translation>
    </message>
    <message>
        <source>The update file is too short: only %1 of the %2 header bytes follow the end of its preamble.</source>
        <translation>Oppdateringsfilen er for kort: bare %1 av de %2 header-bytene følger etter innledningen.</translation>
    </message>
    <message>
        <source>The file is too large for an update file (%1 bytes; at most %2).</source>
        <translation>Filen er for stor for en oppdateringsfil (%1 byte; høyst %2).</translation>
    </message>
    <message>
        <source>The update file is larger than %1 MiB: it is no update file for this beacon.</source>
        <translation>Oppdateringsfilen er større enn %1 MiB: den er ingen oppdateringsfil for denne senderen.</translation>
    </message>
</context>
<context>
    <name>UpdateWindow</name>
    <message>
        <source>Firmware Update</source>
        <translation>Firmwareoppdatering</translation>
    </message>
    <message>
        <source>Could not open COM-Port for bootloader.</source>
        <translation>Kunne ikke åpne COM-porten for bootloaderen.</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>FEIL</translation>
    </message>
    <message>
        <source>Please open update file!</source>
        <translation>Åpne en oppdateringsfil!</translation>
    </message>
    <message>
        <source>Boot-Loader</source>
        <translation>Bootloader</translation>
    </message>
    <message>
        <source>Open update file</source>
        <translation>Åpne oppdateringsfil</translation>
    </message>
    <message>
        <source>About update</source>
        <translation>Om oppdateringen</translation>
    </message>
    <message>
        <source>Current Firmware version:</source>
        <translation>Nåværende firmwareversjon:</translation>
    </message>
    <message>
        <source>Update Firmware version:</source>
        <translation>Oppdateringens firmwareversjon:</translation>
    </message>
    <message>
        <source>Start Update</source>
        <translation>Start oppdatering</translation>
    </message>
    <message>
        <source>Config</source>
        <translation>Konfigurasjon</translation>
    </message>
    <message>
        <source>Read Config</source>
        <translation>Les konfigurasjon</translation>
    </message>
    <message>
        <source>Write Config</source>
        <translation>Skriv konfigurasjon</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Nå</translation>
    </message>
    <message>
        <source>A firmware update is running. If you stop it now, the beacon has no working firmware until an update is run again. Stop the update?</source>
        <translation>En firmwareoppdatering pågår. Hvis du stopper den nå, har senderen ingen fungerende firmware før en ny oppdatering kjøres. Stoppe oppdateringen?</translation>
    </message>
    <message>
        <source>A configuration write is running. Stop the configuration write?</source>
        <translation>En skriving av konfigurasjonen pågår. Stoppe skrivingen av konfigurasjonen?</translation>
    </message>
    <message>
        <source>Configuration write stopped by the user.</source>
        <translation>Skrivingen av konfigurasjonen ble stoppet av brukeren.</translation>
    </message>
    <message>
        <source>Please press &quot;Open COM&quot; in the main window first.</source>
        <translation>Trykk først på «Åpne COM» i hovedvinduet.</translation>
    </message>
    <message>
        <source>Close this window and press &quot;Open COM&quot; in the main window first.</source>
        <translation>Lukk dette vinduet, og trykk først på «Åpne COM» i hovedvinduet.</translation>
    </message>
    <message>
        <source>The connection to the beacon was lost.</source>
        <translation>Forbindelsen til senderen ble brutt.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Feil</translation>
    </message>
    <message>
        <source>Connection lost: %1</source>
        <translation>Forbindelsen ble brutt: %1</translation>
    </message>
    <message>
        <source>The update was stopped before any of the new firmware was sent: the beacon keeps the firmware it had.</source>
        <translation>Oppdateringen ble stoppet før noe av den nye firmwaren ble sendt: senderen beholder firmwaren den hadde.</translation>
    </message>
    <message>
        <source>The update was stopped: the beacon stays in its bootloader without working firmware until an update completes. Run the update again before the beacon goes back into service.</source>
        <translation>Oppdateringen ble stoppet: senderen blir i bootloaderen sin uten fungerende firmware til en oppdatering er fullført. Kjør oppdateringen på nytt før senderen tas i bruk igjen.</translation>
    </message>
    <message>
        <source>Write this production configuration into the beacon?

%1: %2
%3: %4
%5: %6
%7: %8</source>
        <translation>Skrive denne produksjonskonfigurasjonen til senderen?

%1: %2
%3: %4
%5: %6
%7: %8</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advarsel</translation>
    </message>
    <message>
        <source>The update was stopped after the whole image had been sent, before the beacon confirmed it: check its firmware version with Load.</source>
        <translation>Oppdateringen ble stoppet etter at hele bildet var sendt, før senderen bekreftet den: kontroller firmwareversjonen med Les inn.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>The service history: a PostgreSQL address (postgresql://user@host/database) or a file.</source>
        <translation>Servicehistorikken: en PostgreSQL-adresse (postgresql://user@host/database) eller en fil.</translation>
    </message>
    <message>
        <source>An update file to open in the update window.</source>
        <translation>En oppdateringsfil som åpnes i oppdateringsvinduet.</translation>
    </message>
    <message>
        <source>Give one update file only.</source>
        <translation>Oppgi bare én oppdateringsfil.</translation>
    </message>
</context>
</TS>
