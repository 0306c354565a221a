<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="da" sourcelanguage="en">
<context>
    <name>AdminPasswordDialog</name>
    <message>
        <source>Password</source>
        <translation>Adgangskode</translation>
    </message>
    <message>
        <source>Admin password:</source>
        <translation>Admin-adgangskode:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuller</translation>
    </message>
</context>
<context>
    <name>AppWindows</name>
    <message>
        <source>Cannot read the update file %1: %2</source>
        <translation>Kan ikke læse opdateringsfilen %1: %2</translation>
    </message>
</context>
<context>
    <name>AutoPort</name>
    <message>
        <source>No beacon answered on any serial port.</source>
        <translation>Ingen sender svarede på nogen seriel port.</translation>
    </message>
    <message>
        <source>  %1: beacon %2</source>
        <translation>  %1: sender %2</translation>
    </message>
    <message>
        <source>A beacon answered on more than one serial port; give --port with one of them:
%1</source>
        <translation>En sender svarede på mere end én seriel port; angiv --port med en af dem:
%1</translation>
    </message>
</context>
<context>
    <name>BeaconSession</name>
    <message>
        <source>%1 is running on this port: %2 can start once it has ended.</source>
        <translation>%1 kører på denne port: %2 kan starte, når det er afsluttet.</translation>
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
        <translation>Kunne ikke åbne %1</translation>
    </message>
    <message>
        <source>Sending Initstring.</source>
        <translation>Sender initialiseringsstreng.</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>FEJL</translation>
    </message>
    <message>
        <source>Transmission finished</source>
        <translation>Overførsel afsluttet</translation>
    </message>
    <message>
        <source>Waiting for the beacon to restart.</source>
        <translation>Venter på, at senderen genstarter.</translation>
    </message>
    <message>
        <source>Got init sequence.</source>
        <translation>Initialiseringssekvens modtaget.</translation>
    </message>
    <message>
        <source>Data corrupted - Cancel.</source>
        <translation>Data beskadiget – annulleret.</translation>
    </message>
    <message>
        <source>Update successfully finished.</source>
        <translation>Opdateringen er gennemført.</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>--&gt; send IV and header</source>
        <translation>--&gt; sender IV og header</translation>
    </message>
    <message>
        <source>--&gt; send data block</source>
        <translation>--&gt; sender datablok</translation>
    </message>
    <message>
        <source>The beacon did not report its firmware version after its restart.</source>
        <translation>Senderen meldte ikke sin firmwareversion efter genstarten.</translation>
    </message>
    <message>
        <source>The beacon reports no firmware version (older firmware).</source>
        <translation>Senderen melder ingen firmwareversion (ældre firmware).</translation>
    </message>
    <message>
        <source>The beacon reports firmware %1 after its restart.</source>
        <translation>Senderen melder firmware %1 efter genstarten.</translation>
    </message>
</context>
<context>
    <name>ChangePasswordDialog</name>
    <message>
        <source>Change admin password</source>
        <translation>Skift admin-adgangskode</translation>
    </message>
    <message>
        <source>New password:</source>
        <translation>Ny adgangskode:</translation>
    </message>
    <message>
        <source>Repeat new password:</source>
        <translation>Gentag ny adgangskode:</translation>
    </message>
</context>
<context>
    <name>Command</name>
    <message>
        <source>The service history did not answer in time: its entries are written when the tool runs next.</source>
        <translation>Servicehistorikken svarede ikke i tide: dens poster skrives, næste gang værktøjet køres.</translation>
    </message>
    <message>
        <source>the service history did not answer in time</source>
        <translation>servicehistorikken svarede ikke i tide</translation>
    </message>
    <message>
        <source>The entry of this job could not be kept: %1</source>
        <translation>Denne opgaves post kunne ikke gemmes: %1</translation>
    </message>
    <message>
        <source>The entries of these jobs could not be kept (jobs: %1): %2</source>
        <translation>Disse opgavers poster kunne ikke gemmes (opgaver: %1): %2</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>--port auto finds one port; it cannot be given with other ports.</source>
        <translation>--port auto finder én port; den kan ikke angives sammen med andre porte.</translation>
    </message>
    <message>
        <source>The beacon&apos;s device information was incomplete.</source>
        <translation>Senderens enhedsoplysninger var ufuldstændige.</translation>
    </message>
    <message>
        <source>Interrupted.</source>
        <translation>Afbrudt.</translation>
    </message>
    <message>
        <source>No device information from the beacon.</source>
        <translation>Ingen enhedsoplysninger fra senderen.</translation>
    </message>
    <message>
        <source>Part number:</source>
        <translation>Varenummer:</translation>
    </message>
    <message>
        <source>Hardware revision:</source>
        <translation>Hardwarerevision:</translation>
    </message>
    <message>
        <source>Bootloader version:</source>
        <translation>Bootloaderversion:</translation>
    </message>
    <message>
        <source>Software version:</source>
        <translation>Softwareversion:</translation>
    </message>
    <message>
        <source>Production date:</source>
        <translation>Produktionsdato:</translation>
    </message>
    <message>
        <source>Serial number:</source>
        <translation>Serienummer:</translation>
    </message>
    <message>
        <source>Interrupted after the record was sent: read the device information to see what the beacon holds.</source>
        <translation>Afbrudt, efter at posten blev sendt: læs enhedsoplysningerne for at se, hvad senderen indeholder.</translation>
    </message>
    <message>
        <source>Interrupted before the record was sent: the beacon keeps its configuration.</source>
        <translation>Afbrudt, før posten blev sendt: senderen beholder sin konfiguration.</translation>
    </message>
    <message>
        <source>No answer from the beacon&apos;s bootloader.</source>
        <translation>Intet svar fra senderens bootloader.</translation>
    </message>
    <message>
        <source>Config successfully finished.</source>
        <translation>Konfigurationen er gennemført.</translation>
    </message>
    <message>
        <source>Admin password: </source>
        <translation>Admin-adgangskode: </translation>
    </message>
    <message>
        <source>there is no terminal to ask on: give --admin-password-file</source>
        <translation>der er ingen terminal at spørge på: angiv --admin-password-file</translation>
    </message>
    <message>
        <source>the password could not be read from the terminal</source>
        <translation>adgangskoden kunne ikke læses fra terminalen</translation>
    </message>
    <message>
        <source>cannot read the admin password file %1: %2</source>
        <translation>kan ikke læse admin-adgangskodefilen %1: %2</translation>
    </message>
    <message>
        <source>wrong admin password</source>
        <translation>forkert admin-adgangskode</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Fejl: %1</translation>
    </message>
    <message>
        <source>The connection to the beacon was lost. %1</source>
        <translation>Forbindelsen til senderen blev afbrudt. %1</translation>
    </message>
    <message>
        <source>The demo beacon could not be started: %1</source>
        <translation>Demosenderen kunne ikke startes: %1</translation>
    </message>
    <message>
        <source>Cannot open COM-Port! %1</source>
        <translation>Kan ikke åbne COM-porten! %1</translation>
    </message>
    <message>
        <source>Admin command refused: %1.</source>
        <translation>Admin-kommando afvist: %1.</translation>
    </message>
    <message>
        <source>No serial ports found.</source>
        <translation>Ingen serielle porte fundet.</translation>
    </message>
    <message>
        <source>cannot open the report %1: %2</source>
        <translation>kan ikke åbne rapporten %1: %2</translation>
    </message>
    <message>
        <source>%1 is not a fleet report (its first row is not the header)</source>
        <translation>%1 er ikke en flåderapport (første række er ikke overskriften)</translation>
    </message>
    <message>
        <source>cannot write the report %1: %2</source>
        <translation>kan ikke skrive rapporten %1: %2</translation>
    </message>
    <message>
        <source>Ships file %1: %2</source>
        <translation>Skibsfil %1: %2</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Advarsel: %1</translation>
    </message>
    <message>
        <source>Nothing was written. Give --force to write anyway.</source>
        <translation>Intet blev skrevet. Angiv --force for at skrive alligevel.</translation>
    </message>
    <message>
        <source>Bootload not confirmed.</source>
        <translation>Bootload ikke bekræftet.</translation>
    </message>
    <message>
        <source>No device information from the beacon: the record is written without it.</source>
        <translation>Ingen enhedsoplysninger fra senderen: rapporten skrives uden dem.</translation>
    </message>
    <message>
        <source>Service record written: %1 and %2</source>
        <translation>Servicerapport skrevet: %1 og %2</translation>
    </message>
    <message>
        <source>The write was stopped: the beacon may hold some of the new values and some of the old ones. Read it with &quot;orvalo-cli read&quot; and write again.</source>
        <translation>Skrivningen blev stoppet: senderen kan indeholde nogle af de nye værdier og nogle af de gamle. Læs den med &quot;orvalo-cli read&quot;, og skriv igen.</translation>
    </message>
    <message>
        <source>? (not reported by this firmware)</source>
        <translation>? (rapporteres ikke af denne firmware)</translation>
    </message>
    <message>
        <source>Firmware version:</source>
        <translation>Firmwareversion:</translation>
    </message>
    <message>
        <source>not reported (older firmware)</source>
        <translation>ikke rapporteret (ældre firmware)</translation>
    </message>
    <message>
        <source>Own MMSI:</source>
        <translation>Egen MMSI:</translation>
    </message>
    <message>
        <source>ShipID #%1:</source>
        <translation>Skibs-ID nr. %1:</translation>
    </message>
    <message>
        <source>--ship %1: give a slot 1 to 8 and a 9-digit MMSI (or &quot;-&quot; for a free slot), e.g. --ship 2=211220480.</source>
        <translation>--ship %1: angiv en plads 1 til 8 og en 9-cifret MMSI (eller &quot;-&quot; for en fri plads), f.eks. --ship 2=211220480.</translation>
    </message>
    <message>
        <source>Nothing to write: give --own, --ship, --ships-file or --clear-ships.</source>
        <translation>Intet at skrive: angiv --own, --ship, --ships-file eller --clear-ships.</translation>
    </message>
    <message>
        <source>This beacon&apos;s firmware reports only its first ship MMSI and rewrites the whole list on every write: give all ships with --ships-file or --clear-ships.</source>
        <translation>Denne senders firmware rapporterer kun sin første skibs-MMSI og omskriver hele listen ved hver skrivning: angiv alle skibe med --ships-file eller --clear-ships.</translation>
    </message>
    <message>
        <source>Own MMSI: wrote %1, the beacon reports %2</source>
        <translation>Egen MMSI: skrev %1, senderen rapporterer %2</translation>
    </message>
    <message>
        <source>ShipID #%1: wrote %2, the beacon reports %3</source>
        <translation>Skibs-ID nr. %1: skrev %2, senderen rapporterer %3</translation>
    </message>
    <message>
        <source>Programming successful.</source>
        <translation>Programmering gennemført.</translation>
    </message>
    <message>
        <source>line %1: &quot;%2&quot; is not a 9-digit MMSI</source>
        <translation>linje %1: &quot;%2&quot; er ikke en 9-cifret MMSI</translation>
    </message>
    <message>
        <source>line %1: a beacon holds at most %2 ship MMSIs</source>
        <translation>linje %1: en sender rummer højst %2 skibs-MMSI&apos;er</translation>
    </message>
    <message>
        <source>The firmware update was stopped before the beacon confirmed it: the beacon may have no working firmware now. Its bootloader takes a new update: run the update again.</source>
        <translation>Firmwareopdateringen blev stoppet, før senderen bekræftede den: senderen har måske ingen fungerende firmware nu. Dens bootloader modtager en ny opdatering: kør opdateringen igen.</translation>
    </message>
    <message>
        <source>Cannot read the update file %1: %2</source>
        <translation>Kan ikke læse opdateringsfilen %1: %2</translation>
    </message>
    <message>
        <source>Interrupted. %1</source>
        <translation>Afbrudt. %1</translation>
    </message>
    <message>
        <source>Update successfully finished.</source>
        <translation>Opdateringen er gennemført.</translation>
    </message>
    <message>
        <source>Start Bootload.</source>
        <translation>Bootload starter.</translation>
    </message>
    <message>
        <source>Bootload finished.</source>
        <translation>Bootload afsluttet.</translation>
    </message>
    <message>
        <source>The beacon may hold its old or its converted MMSI: read it with &quot;orvalo-cli read&quot;.</source>
        <translation>Senderen kan indeholde sin gamle eller sin konverterede MMSI: læs den med &quot;orvalo-cli read&quot;.</translation>
    </message>
    <message>
        <source>%1 / %2 bytes</source>
        <translation>%1 / %2 byte</translation>
    </message>
    <message>
        <source>Update: %1 % (%2 of %3 bytes)</source>
        <translation>Opdatering: %1 % (%2 af %3 byte)</translation>
    </message>
    <message>
        <source>lists the serial ports</source>
        <translation>viser de serielle porte</translation>
    </message>
    <message>
        <source>reads the firmware version, the own MMSI and the eight ship MMSIs</source>
        <translation>læser firmwareversionen, senderens egen MMSI og de otte skibs-MMSI&apos;er</translation>
    </message>
    <message>
        <source>writes MMSIs and reads them back; slots not named keep what the beacon holds</source>
        <translation>skriver MMSI&apos;er og læser dem tilbage; pladser, der ikke nævnes, beholder deres indhold</translation>
    </message>
    <message>
        <source>updates the firmware through the bootloader, with the restart confirmation</source>
        <translation>opdaterer firmwaren via bootloaderen, med bekræftelse af genstarten</translation>
    </message>
    <message>
        <source>converts the own MMSI to the man-overboard prefix 972, verifies it, then updates the firmware</source>
        <translation>konverterer senderens egen MMSI til mand-over-bord-præfikset 972, kontrollerer den og opdaterer derefter firmwaren</translation>
    </message>
    <message>
        <source>reads the device information (admin)</source>
        <translation>læser enhedsoplysningerne (admin)</translation>
    </message>
    <message>
        <source>writes the production configuration record (admin)</source>
        <translation>skriver produktionskonfigurationen (admin)</translation>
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
        <translation>Brug: orvalo-cli &lt;kommando&gt; [tilvalg]

Orvalo-serviceværktøjet til senderen i en terminal. &quot;--port demo&quot; bruger den indbyggede demosender.

Kommandoer:
</translation>
    </message>
    <message>
        <source>See &quot;orvalo-cli --help&quot;.</source>
        <translation>Se &quot;orvalo-cli --help&quot;.</translation>
    </message>
    <message>
        <source>Unknown command &quot;%1&quot;.</source>
        <translation>Ukendt kommando &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The admin password is never taken from the command line: give --admin-password-file FILE, or type it when asked.</source>
        <translation>Admin-adgangskoden tages aldrig fra kommandolinjen: angiv --admin-password-file FIL, eller skriv den, når du bliver spurgt.</translation>
    </message>
    <message>
        <source>One JSON object on stdout.</source>
        <translation>Ét JSON-objekt på stdout.</translation>
    </message>
    <message>
        <source>The own MMSI to write.</source>
        <translation>Senderens egen MMSI, der skal skrives.</translation>
    </message>
    <message>
        <source>Ship slot N (1 to 8) gets MMSI (&quot;-&quot; frees it); repeatable.</source>
        <translation>Skibsplads N (1 til 8) får MMSI (&quot;-&quot; frigør den); kan gentages.</translation>
    </message>
    <message>
        <source>Up to eight MMSIs, one a line; blank lines and &quot;#&quot; lines are skipped.</source>
        <translation>Op til otte MMSI&apos;er, én pr. linje; tomme linjer og &quot;#&quot;-linjer springes over.</translation>
    </message>
    <message>
        <source>Empty every ship slot first.</source>
        <translation>Tøm først alle skibspladser.</translation>
    </message>
    <message>
        <source>Write even MMSIs that were questioned.</source>
        <translation>Skriv også MMSI&apos;er, der er markeret som tvivlsomme.</translation>
    </message>
    <message>
        <source>Read the admin password from the first line of this file (otherwise it is asked on the terminal).</source>
        <translation>Læs admin-adgangskoden fra første linje i denne fil (ellers spørges der i terminalen).</translation>
    </message>
    <message>
        <source>Hardware revision.</source>
        <translation>Hardwarerevision.</translation>
    </message>
    <message>
        <source>Serial number (9 characters).</source>
        <translation>Serienummer (9 tegn).</translation>
    </message>
    <message>
        <source>Model number (4 characters).</source>
        <translation>Modelnummer (4 tegn).</translation>
    </message>
    <message>
        <source>Production date as DDMMYY.</source>
        <translation>Produktionsdato som DDMMÅÅ.</translation>
    </message>
    <message>
        <source>The fleet report (CSV), appended to.</source>
        <translation>Flåderapporten (CSV); nye rækker føjes til.</translation>
    </message>
    <message>
        <source>Update each beacon&apos;s firmware with this file first.</source>
        <translation>Opdatér først hver senders firmware med denne fil.</translation>
    </message>
    <message>
        <source>Stop after this many beacons (default: until Ctrl+C).</source>
        <translation>Stop efter så mange sendere (standard: indtil Ctrl+C).</translation>
    </message>
    <message>
        <source>The service record&apos;s PDF; the HTML goes beside it.</source>
        <translation>Servicerapportens PDF; HTML-filen lægges ved siden af.</translation>
    </message>
    <message>
        <source>The technician&apos;s name for the record (kept from the window otherwise).</source>
        <translation>Teknikerens navn til rapporten (ellers det, der er gemt fra vinduet).</translation>
    </message>
    <message>
        <source>Also read the device information (admin).</source>
        <translation>Læs også enhedsoplysningerne (admin).</translation>
    </message>
    <message>
        <source>Show the wire traffic on stderr.</source>
        <translation>Vis trafikken på linjen på stderr.</translation>
    </message>
    <message>
        <source>Seconds the bootloader or the device information may keep silent (default 5).</source>
        <translation>Sekunder, bootloaderen eller enhedsoplysningerne må tie (standard 5).</translation>
    </message>
    <message>
        <source>The language of the texts: de, da, nb or en (otherwise the setting &quot;language&quot;, then the system&apos;s locale).</source>
        <translation>Tekstsproget: de, da, nb eller en (ellers indstillingen &quot;language&quot;, derefter systemets sprog).</translation>
    </message>
    <message>
        <source>Describes this command.</source>
        <translation>Beskriver denne kommando.</translation>
    </message>
    <message>
        <source>The update file (.qxy).</source>
        <translation>Opdateringsfilen (.qxy).</translation>
    </message>
    <message>
        <source>Usage: orvalo-cli %1 %2

%3

</source>
        <translation>Brug: orvalo-cli %1 %2

%3

</translation>
    </message>
    <message>
        <source>--count: give a number of beacons.</source>
        <translation>--count: angiv et antal sendere.</translation>
    </message>
    <message>
        <source>the update FILE</source>
        <translation>opdateringsfilen (FIL)</translation>
    </message>
    <message>
        <source>Unexpected argument &quot;%1&quot;.</source>
        <translation>Uventet argument &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>orvalo-cli %1 needs %2.</source>
        <translation>orvalo-cli %1 kræver %2.</translation>
    </message>
    <message>
        <source>programs beacon after beacon, on every port at once, and keeps a report</source>
        <translation>programmerer sender efter sender på alle porte på én gang og fører en rapport</translation>
    </message>
    <message>
        <source>
Every command takes --verbose (the wire traffic on stderr), --timeout SECONDS (how long the bootloader or the device information may keep silent, default 5; a Load or Save gives up after its ten tries), --database URL (the service history: a PostgreSQL address postgresql://user@host/database or a file; otherwise ORVALO_DATABASE, the window&apos;s setting, or this computer&apos;s history) and --lang de|da|nb|en (the language of the texts; otherwise the setting &quot;language&quot;, then the system&apos;s locale).
&quot;orvalo-cli &lt;command&gt; --help&quot; describes one command; &quot;orvalo-cli --version&quot; prints the version.

Exit codes: 0 done and verified; 1 the beacon refused, failed verification or did not confirm; 2 no answer from the beacon; 3 bad arguments or input file; 4 the port or the history database cannot be opened; 130 interrupted (Ctrl+C).
</source>
        <translation>
Alle kommandoer tager --verbose (trafikken på linjen på stderr), --timeout SEKUNDER (hvor længe bootloaderen eller enhedsoplysningerne må tie, standard 5; Indlæs og Gem giver op efter deres ti forsøg), --database URL (servicehistorikken: en PostgreSQL-adresse postgresql://user@host/database eller en fil; ellers ORVALO_DATABASE, vinduets indstilling eller denne computers historik) og --lang de|da|nb|en (tekstsproget; ellers indstillingen &quot;language&quot;, derefter systemets sprog).
&quot;orvalo-cli &lt;kommando&gt; --help&quot; beskriver én kommando; &quot;orvalo-cli --version&quot; viser versionen.

Afslutningskoder: 0 udført og kontrolleret; 1 senderen afviste, kontrollen mislykkedes, eller senderen bekræftede ikke; 2 intet svar fra senderen; 3 forkerte argumenter eller forkert inputfil; 4 porten eller historikdatabasen kan ikke åbnes; 130 afbrudt (Ctrl+C).
</translation>
    </message>
    <message>
        <source>Serial port (e.g. /dev/ttyUSB0, COM3), &quot;demo&quot; for the built-in demo beacon, or &quot;auto&quot; for the one port where a beacon answers; fleet takes several.</source>
        <translation>Seriel port (f.eks. /dev/ttyUSB0, COM3), &quot;demo&quot; for den indbyggede demosender eller &quot;auto&quot; for den ene port, hvor en sender svarer; fleet tager flere.</translation>
    </message>
    <message>
        <source>Ask every port at once whether a beacon answers (its own MMSI only; nothing is written).</source>
        <translation>Spørg alle porte på én gang, om en sender svarer (kun dens egen MMSI; intet skrives).</translation>
    </message>
    <message>
        <source>Only the jobs of the beacon with this own MMSI.</source>
        <translation>Kun opgaverne for den sender, der har denne MMSI som sin egen.</translation>
    </message>
    <message>
        <source>Only the jobs on beacons with this firmware version, before or after.</source>
        <translation>Kun opgaverne på sendere med denne firmwareversion, før eller efter.</translation>
    </message>
    <message>
        <source>Only the jobs on or after this day (UTC).</source>
        <translation>Kun opgaverne på eller efter denne dag (UTC).</translation>
    </message>
    <message>
        <source>The jobs as CSV on stdout.</source>
        <translation>Opgaverne som CSV på stdout.</translation>
    </message>
    <message>
        <source>The service history: a PostgreSQL address (postgresql://user@host/database) or a file.</source>
        <translation>Servicehistorikken: en PostgreSQL-adresse (postgresql://user@host/database) eller en fil.</translation>
    </message>
    <message>
        <source>Give --json or --csv, not both.</source>
        <translation>Angiv --json eller --csv, ikke begge.</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>afbrudt</translation>
    </message>
    <message>
        <source>a write failed</source>
        <translation>en skrivning mislykkedes</translation>
    </message>
    <message>
        <source>--timeout: give a number of seconds from %1 to %2.</source>
        <translation>--timeout: angiv et antal sekunder fra %1 til %2.</translation>
    </message>
    <message>
        <source>The output could not be written: %1.</source>
        <translation>Uddata kunne ikke skrives: %1.</translation>
    </message>
    <message>
        <source>CRC-32:</source>
        <translation>CRC-32:</translation>
    </message>
    <message>
        <source>lists the jobs of the service history, newest first</source>
        <translation>viser opgaverne i servicehistorikken, nyeste først</translation>
    </message>
    <message>
        <source>--own %1: 000000000 is no MMSI; give the beacon&apos;s own MMSI.</source>
        <translation>--own %1: 000000000 er ikke en MMSI; angiv senderens egen MMSI.</translation>
    </message>
    <message>
        <source>The ships file %1 names no mothership: every ship slot would be cleared, and the beacon&apos;s alarm would reach no ship.</source>
        <translation>Skibsfilen %1 nævner intet moderskib: alle skibspladser ville blive ryddet, og senderens alarm ville ikke nå noget skib.</translation>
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
        <translation>Modelnummer</translation>
    </message>
    <message>
        <source>Date of production</source>
        <translation>Produktionsdato</translation>
    </message>
    <message>
        <source>-&gt; Conf-String = %1</source>
        <translation>-&gt; Konfigurationsdata = %1</translation>
    </message>
    <message>
        <source>%1 may hold printable ASCII characters only (letters, digits and punctuation, no spaces); %2 is not one.</source>
        <translation>%1 må kun indeholde printbare ASCII-tegn (bogstaver, cifre og tegnsætning, ingen mellemrum); %2 er ikke et af dem.</translation>
    </message>
    <message>
        <source>%1 must be exactly %2 characters long; &quot;%3&quot; has %4.</source>
        <translation>%1 skal være præcis %2 tegn lang; &quot;%3&quot; har %4.</translation>
    </message>
    <message>
        <source>Hardware-Revision</source>
        <translation>Hardwarerevision</translation>
    </message>
    <message>
        <source>%1 must be a whole number from 0 to 255; &quot;%2&quot; is not.</source>
        <translation>%1 skal være et heltal fra 0 til 255; &quot;%2&quot; er det ikke.</translation>
    </message>
    <message>
        <source>%1 must be a real date as DDMMYY (day, month, year); &quot;%2&quot; is not.</source>
        <translation>%1 skal være en rigtig dato som DDMMÅÅ (dag, måned, år); &quot;%2&quot; er det ikke.</translation>
    </message>
</context>
<context>
    <name>ConfigGrid</name>
    <message>
        <source>Hardware-Revision</source>
        <translation>Hardwarerevision</translation>
    </message>
    <message>
        <source>Serial-Number</source>
        <translation>Serienummer</translation>
    </message>
    <message>
        <source>Model-Number</source>
        <translation>Modelnummer</translation>
    </message>
    <message>
        <source>Date of production</source>
        <translation>Produktionsdato</translation>
    </message>
    <message>
        <source>CP (not available)</source>
        <translation>CP (ikke tilgængelig)</translation>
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
        <translation>FEJL</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advarsel</translation>
    </message>
    <message>
        <source>Device-Information</source>
        <translation>Enhedsoplysninger</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fejl</translation>
    </message>
    <message>
        <source>Sending Initstring.</source>
        <translation>Sender initialiseringsstreng.</translation>
    </message>
    <message>
        <source>Config successfully finished.</source>
        <translation>Konfigurationen er gennemført.</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Got init sequence.</source>
        <translation>Initialiseringssekvens modtaget.</translation>
    </message>
    <message>
        <source>Part number: %1</source>
        <translation>Varenummer: %1</translation>
    </message>
    <message>
        <source>Hardware revision: %1</source>
        <translation>Hardwarerevision: %1</translation>
    </message>
    <message>
        <source>Bootloader version: %1</source>
        <translation>Bootloaderversion: %1</translation>
    </message>
    <message>
        <source>Software version: %1</source>
        <translation>Softwareversion: %1</translation>
    </message>
    <message>
        <source>Production date: %1</source>
        <translation>Produktionsdato: %1</translation>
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
        <translation>Fejl: %1</translation>
    </message>
    <message>
        <source>Cannot open COM-Port! %1</source>
        <translation>Kan ikke åbne COM-porten! %1</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Ledig</translation>
    </message>
    <message>
        <source>Port gone: looking for it again</source>
        <translation>Porten forsvandt: søger efter den igen</translation>
    </message>
    <message>
        <source>Waiting for a beacon</source>
        <translation>Venter på en sender</translation>
    </message>
    <message>
        <source>Updating %1 %</source>
        <translation>Opdaterer %1 %</translation>
    </message>
    <message>
        <source>Waiting for the beacon to restart</source>
        <translation>Venter på, at senderen genstarter</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>Læser</translation>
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
        <translation>Sprunget over: tilslut den næste sender</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Mislykkedes: %1</translation>
    </message>
    <message>
        <source>Done: connect the next beacon</source>
        <translation>Færdig: tilslut den næste sender</translation>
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
        <translation>%1 er tilbage.</translation>
    </message>
    <message>
        <source>Beacon %1: updating its firmware.</source>
        <translation>Sender %1: opdaterer firmwaren.</translation>
    </message>
    <message>
        <source>%1: the connection to the beacon was lost. %2</source>
        <translation>%1: forbindelsen til senderen blev afbrudt. %2</translation>
    </message>
</context>
<context>
    <name>CrewReport</name>
    <message>
        <source>cannot write the report %1: an earlier row failed</source>
        <translation>kan ikke skrive rapporten %1: en tidligere række mislykkedes</translation>
    </message>
    <message>
        <source>the report %1 is in use by another run (%2, process %3 on %4): give another report, or wait until that run ends</source>
        <translation>rapporten %1 bruges af en anden kørsel (%2, proces %3 på %4): angiv en anden rapport, eller vent, til den kørsel slutter</translation>
    </message>
    <message>
        <source>the report %1 is in use by another run: give another report, or wait until that run ends</source>
        <translation>rapporten %1 bruges af en anden kørsel: angiv en anden rapport, eller vent, til den kørsel slutter</translation>
    </message>
    <message>
        <source>its lock %1.lock cannot be made</source>
        <translation>dens lås %1.lock kan ikke oprettes</translation>
    </message>
</context>
<context>
    <name>CrewServiceRecord</name>
    <message>
        <source>Firmware update</source>
        <translation>Firmwareopdatering</translation>
    </message>
    <message>
        <source>Update confirmed</source>
        <translation>Opdatering bekræftet</translation>
    </message>
    <message>
        <source>Crew programming</source>
        <translation>Besætningsprogrammering</translation>
    </message>
    <message>
        <source>Save verified</source>
        <translation>Gemt og kontrolleret</translation>
    </message>
</context>
<context>
    <name>CrewWindow</name>
    <message>
        <source>Crew programming</source>
        <translation>Besætningsprogrammering</translation>
    </message>
    <message>
        <source>%1: beacon %2 is already in the report with these ships (OK): skipped.</source>
        <translation>%1: sender %2 står allerede i rapporten med disse skibe (OK): sprunget over.</translation>
    </message>
    <message>
        <source>The crew run stopped: %1</source>
        <translation>Besætningsprogrammeringen stoppede: %1</translation>
    </message>
    <message>
        <source>A crew run is writing to beacons. If you stop it now, a beacon in the middle of its firmware update has no working firmware, and one in the middle of its write may hold some of the new MMSIs and some of the old ones. Stop it?</source>
        <translation>En besætningsprogrammering skriver til sendere. Hvis du stopper den nu, har en sender midt i sin firmwareopdatering ingen fungerende firmware, og en sender midt i skrivningen kan indeholde nogle af de nye MMSI&apos;er og nogle af de gamle. Stop programmeringen?</translation>
    </message>
    <message>
        <source>Open ships file</source>
        <translation>Åbn skibsfil</translation>
    </message>
    <message>
        <source>Ships file %1: %2</source>
        <translation>Skibsfil %1: %2</translation>
    </message>
    <message>
        <source>No update file: the firmware stays as it is.</source>
        <translation>Ingen opdateringsfil: firmwaren forbliver uændret.</translation>
    </message>
    <message>
        <source>%1 (version %2)</source>
        <translation>%1 (version %2)</translation>
    </message>
    <message>
        <source>Update file</source>
        <translation>Opdateringsfil</translation>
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
        <translation>Mappe til servicerapporter</translation>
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
        <translation>Start alligevel?</translation>
    </message>
    <message>
        <source>Crew run started. Ports: %1.</source>
        <translation>Besætningsprogrammering startet. Porte: %1.</translation>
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
        <translation>Sendere færdige: %1, mislykkede: %2, sprunget over: %3.</translation>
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
        <translation>Stop</translation>
    </message>
    <message>
        <source>Ships</source>
        <translation>Skibe</translation>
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
        <translation>Skibs-ID nr. %1</translation>
    </message>
    <message>
        <source>Open ships file…</source>
        <translation>Åbn skibsfil…</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Filer</translation>
    </message>
    <message>
        <source>Update file…</source>
        <translation>Opdateringsfil…</translation>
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
        <translation>Porte</translation>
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
        <translation>Fremskridt</translation>
    </message>
    <message>
        <source>Add port…</source>
        <translation>Tilføj port…</translation>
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
        <translation>Firmware efter</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Resultat</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Årsag</translation>
    </message>
    <message>
        <source>The folder %1 for the report cannot be made.</source>
        <translation>Mappen %1 til rapporten kan ikke oprettes.</translation>
    </message>
    <message>
        <source>No program to show PDF files was found. The service record of beacon %1 was written to %2.</source>
        <translation>Der blev ikke fundet noget program til at vise PDF-filer. Servicerapporten for sender %1 blev skrevet til %2.</translation>
    </message>
    <message>
        <source>Save service record</source>
        <translation>Gem servicerapport</translation>
    </message>
    <message>
        <source>Service record of beacon %1 saved: %2 and %3</source>
        <translation>Servicerapporten for sender %1 er gemt: %2 og %3</translation>
    </message>
    <message>
        <source>Save service record…</source>
        <translation>Gem servicerapport…</translation>
    </message>
</context>
<context>
    <name>DemoPortHook</name>
    <message>
        <source>Demo beacon (simulated)</source>
        <translation>Demosender (simuleret)</translation>
    </message>
</context>
<context>
    <name>DeviceInformationForm</name>
    <message>
        <source>Part number:</source>
        <translation>Varenummer:</translation>
    </message>
    <message>
        <source>Hardware revision:</source>
        <translation>Hardwarerevision:</translation>
    </message>
    <message>
        <source>Bootloader version:</source>
        <translation>Bootloaderversion:</translation>
    </message>
    <message>
        <source>Software version:</source>
        <translation>Softwareversion:</translation>
    </message>
    <message>
        <source>Production date:</source>
        <translation>Produktionsdato:</translation>
    </message>
    <message>
        <source>Serial number:</source>
        <translation>Serienummer:</translation>
    </message>
    <message>
        <source>Device information</source>
        <translation>Enhedsoplysninger</translation>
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
        <translation>Sender %1 står allerede i rapporten med disse skibe (OK): sprunget over. Tilslut den næste sender.</translation>
    </message>
    <message>
        <source>Ships file %1: %2</source>
        <translation>Skibsfil %1: %2</translation>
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
        <translation>Intet blev skrevet. Angiv --force for at skrive alligevel.</translation>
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
        <translation>Færdig: sender %1 (%2 indtil nu). Tilslut den næste sender.</translation>
    </message>
    <message>
        <source>Failed: beacon %1: %2 (%3 so far). Connect the next beacon.</source>
        <translation>Mislykkedes: sender %1: %2 (%3 indtil nu). Tilslut den næste sender.</translation>
    </message>
    <message>
        <source>Beacons done: %1, failed: %2, skipped: %3.</source>
        <translation>Sendere færdige: %1, mislykkede: %2, sprunget over: %3.</translation>
    </message>
</context>
<context>
    <name>HistoryCommand</name>
    <message>
        <source>%1 (not yet shared)</source>
        <translation>%1 (endnu ikke delt)</translation>
    </message>
    <message>
        <source>%1 %2 -&gt; %3</source>
        <translation>%1 %2 -&gt; %3</translation>
    </message>
    <message>
        <source>free</source>
        <translation>fri</translation>
    </message>
    <message>
        <source>file %1</source>
        <translation>fil %1</translation>
    </message>
    <message>
        <source>--since %1: give the date as YYYY-MM-DD.</source>
        <translation>--since %1: angiv datoen som ÅÅÅÅ-MM-DD.</translation>
    </message>
    <message>
        <source>No jobs found.</source>
        <translation>Ingen opgaver fundet.</translation>
    </message>
    <message>
        <source>Jobs exported: %1</source>
        <translation>Opgaver eksporteret: %1</translation>
    </message>
</context>
<context>
    <name>HistoryDatabaseDialog</name>
    <message>
        <source>History database</source>
        <translation>Historikdatabase</translation>
    </message>
    <message>
        <source>Use this computer&apos;s history</source>
        <translation>Brug denne computers historik</translation>
    </message>
    <message>
        <source>A database the workshop shares. The password is read from your ~/.pgpass file; it is never asked for or stored here. The choice is used from the next start.</source>
        <translation>En database, som værkstedet deler. Adgangskoden læses fra din ~/.pgpass-fil; den bliver aldrig spurgt om eller gemt her. Valget gælder fra næste start.</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Adresse:</translation>
    </message>
    <message>
        <source>Give the database&apos;s address, or use this computer&apos;s history.</source>
        <translation>Angiv databasens adresse, eller brug denne computers historik.</translation>
    </message>
    <message>
        <source>The choice could not be stored in the settings.</source>
        <translation>Valget kunne ikke gemmes i indstillingerne.</translation>
    </message>
</context>
<context>
    <name>HistoryEntry</name>
    <message>
        <source>Load</source>
        <translation>Indlæs</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Gem</translation>
    </message>
    <message>
        <source>DK-Update</source>
        <translation>DK-Update</translation>
    </message>
    <message>
        <source>Firmware update</source>
        <translation>Firmwareopdatering</translation>
    </message>
    <message>
        <source>Device information</source>
        <translation>Enhedsoplysninger</translation>
    </message>
    <message>
        <source>Configuration write</source>
        <translation>Skriv konfiguration</translation>
    </message>
    <message>
        <source>Crew row</source>
        <translation>Besætningsprogrammering</translation>
    </message>
    <message>
        <source>Unknown job</source>
        <translation>Ukendt opgave</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>FAILED</source>
        <translation>MISLYKKEDES</translation>
    </message>
    <message>
        <source>not confirmed</source>
        <translation>ikke bekræftet</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>intet svar</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>annulleret</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>stoppet</translation>
    </message>
    <message>
        <source>skipped</source>
        <translation>sprunget over</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>ukendt</translation>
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
        <translation>fri</translation>
    </message>
    <message>
        <source>Save service record</source>
        <translation>Gem servicerapport</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Eksportér CSV</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>Service history</source>
        <translation>Servicehistorik</translation>
    </message>
    <message>
        <source>Own MMSI, ship MMSI, serial number or firmware version</source>
        <translation>Egen MMSI, skibs-MMSI, serienummer eller firmwareversion</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Søg</translation>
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
        <translation>Seneste opgave</translation>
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
        <translation>Opgave</translation>
    </message>
    <message>
        <source>What changed</source>
        <translation>Ændringer</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Årsag</translation>
    </message>
    <message>
        <source>Bench</source>
        <translation>Arbejdsplads</translation>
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
        <translation>Gem service&amp;rapport…</translation>
    </message>
    <message>
        <source>&amp;Export CSV…</source>
        <translation>&amp;Eksportér CSV…</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Luk</translation>
    </message>
    <message>
        <source>Find &amp;beacon:</source>
        <translation>&amp;Find sender:</translation>
    </message>
    <message>
        <source>There is no service history in this run.</source>
        <translation>Der er ingen servicehistorik i denne kørsel.</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>Søger…</translation>
    </message>
    <message>
        <source>Beacons found: %1.</source>
        <translation>Fundne sendere: %1.</translation>
    </message>
    <message>
        <source>Service record saved: %1</source>
        <translation>Servicerapport gemt: %1</translation>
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
        <translation>Opgaver eksporteret til %1: %2.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fejl</translation>
    </message>
    <message>
        <source>Beacons found: the newest %1; scroll for more.</source>
        <translation>Fundne sendere: de nyeste %1; rul for at se flere.</translation>
    </message>
    <message>
        <source>Cancel e&amp;xport</source>
        <translation>Afbryd e&amp;ksport</translation>
    </message>
    <message>
        <source>Export cancelled: no file was written.</source>
        <translation>Eksport afbrudt: ingen fil blev skrevet.</translation>
    </message>
    <message>
        <source>Exporting… %1 jobs written.</source>
        <translation>Eksporterer… %1 opgaver skrevet.</translation>
    </message>
</context>
<context>
    <name>InputFile</name>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 findes ikke</translation>
    </message>
    <message>
        <source>%1 is not a regular file (a folder, a device or a pipe)</source>
        <translation>%1 er ikke en almindelig fil (en mappe, en enhed eller en pipe)</translation>
    </message>
    <message>
        <source>%1 is too large (%2 bytes; such a file has at most %3)</source>
        <translation>%1 er for stor (%2 byte; sådan en fil har højst %3)</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>kan ikke læse %1: %2</translation>
    </message>
</context>
<context>
    <name>JobReason</name>
    <message>
        <source>Stopped before the end.</source>
        <translation>Stoppet før slutningen.</translation>
    </message>
    <message>
        <source>Not saved: the entries were not confirmed.</source>
        <translation>Ikke gemt: indtastningerne blev ikke bekræftet.</translation>
    </message>
    <message>
        <source>MMSI is not a number !</source>
        <translation>MMSI er ikke et tal!</translation>
    </message>
    <message>
        <source>MMSI is not in range [0..999999999] !</source>
        <translation>MMSI er ikke i intervallet [0..999999999]!</translation>
    </message>
    <message>
        <source>Ships MMSI must be 9 digits long!</source>
        <translation>Skibets MMSI skal have 9 cifre!</translation>
    </message>
    <message>
        <source>%1 were not read from the beacon. Load again before saving.</source>
        <translation>%1 blev ikke læst fra senderen. Indlæs igen, før du gemmer.</translation>
    </message>
    <message>
        <source>DK-Update needs a 9-digit MMSI from the beacon.</source>
        <translation>DK-Update kræver en 9-cifret MMSI fra senderen.</translation>
    </message>
    <message>
        <source>No information! Please check COM-Port.</source>
        <translation>Ingen data! Kontrollér COM-porten.</translation>
    </message>
    <message>
        <source>FAIL: Programming failed!</source>
        <translation>FEJL: Programmering mislykkedes!</translation>
    </message>
    <message>
        <source>Load incomplete: %1 did not answer. Load again before saving.</source>
        <translation>Indlæsning ufuldstændig: %1 svarede ikke. Indlæs igen, før du gemmer.</translation>
    </message>
    <message>
        <source>Load incomplete: the ship list did not answer. Load again before saving.</source>
        <translation>Indlæsning ufuldstændig: skibslisten svarede ikke. Indlæs igen, før du gemmer.</translation>
    </message>
    <message>
        <source>Firmware update stopped by the user.</source>
        <translation>Firmwareopdateringen blev stoppet af brugeren.</translation>
    </message>
    <message>
        <source>Writing to the beacon failed: %1</source>
        <translation>Skrivning til senderen mislykkedes: %1</translation>
    </message>
    <message>
        <source>The beacon&apos;s bootloader does not answer. Check the cable and the beacon&apos;s power, then try again.</source>
        <translation>Senderens bootloader svarer ikke. Kontrollér kablet og senderens strømforsyning, og prøv igen.</translation>
    </message>
    <message>
        <source>The beacon did not confirm the update. Check its firmware version with Load.</source>
        <translation>Senderen bekræftede ikke opdateringen. Kontrollér dens firmwareversion med Indlæs.</translation>
    </message>
    <message>
        <source>Data corrupted - Cancel</source>
        <translation>Data beskadiget – annulleret</translation>
    </message>
    <message>
        <source>The beacon restarted before the update was complete.</source>
        <translation>Senderen genstartede, før opdateringen var færdig.</translation>
    </message>
    <message>
        <source>The connection to the beacon was lost.</source>
        <translation>Forbindelsen til senderen blev afbrudt.</translation>
    </message>
    <message>
        <source>Please choose &quot;Update file&quot; first.</source>
        <translation>Vælg først en opdateringsfil.</translation>
    </message>
    <message>
        <source>Please open update file!</source>
        <translation>Åbn en opdateringsfil!</translation>
    </message>
    <message>
        <source>The beacon did not send its device information.</source>
        <translation>Senderen sendte ikke sine enhedsoplysninger.</translation>
    </message>
    <message>
        <source>The beacon&apos;s device information was incomplete.</source>
        <translation>Senderens enhedsoplysninger var ufuldstændige.</translation>
    </message>
    <message>
        <source>Bootload not confirmed.</source>
        <translation>Bootload ikke bekræftet.</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>Stoppet.</translation>
    </message>
    <message>
        <source>the connection to the beacon was lost</source>
        <translation>forbindelsen til senderen blev afbrudt</translation>
    </message>
    <message>
        <source>interrupted during the firmware update</source>
        <translation>afbrudt under firmwareopdateringen</translation>
    </message>
    <message>
        <source>no answer from the bootloader</source>
        <translation>intet svar fra bootloaderen</translation>
    </message>
    <message>
        <source>no answer after the firmware update</source>
        <translation>intet svar efter firmwareopdateringen</translation>
    </message>
    <message>
        <source>interrupted while reading the beacon</source>
        <translation>afbrudt under læsning af senderen</translation>
    </message>
    <message>
        <source>no answer from the beacon</source>
        <translation>intet svar fra senderen</translation>
    </message>
    <message>
        <source>not written: the MMSIs were questioned (--force writes anyway)</source>
        <translation>ikke skrevet: MMSI&apos;erne blev markeret som tvivlsomme (--force skriver alligevel)</translation>
    </message>
    <message>
        <source>interrupted during the write: the beacon may hold some of the new MMSIs and some of the old ones</source>
        <translation>afbrudt under skrivningen: senderen kan indeholde nogle af de nye MMSI&apos;er og nogle af de gamle</translation>
    </message>
    <message>
        <source>interrupted while the beacon restarted with its new firmware</source>
        <translation>afbrudt, mens senderen genstartede med sin nye firmware</translation>
    </message>
    <message>
        <source>ShipID #%1</source>
        <translation>Skibs-ID nr. %1</translation>
    </message>
    <message>
        <source>%1 was not read from the beacon. Load again before saving.</source>
        <translation>%1 blev ikke læst fra senderen. Indlæs igen, før du gemmer.</translation>
    </message>
    <message>
        <source>ShipID #%1 reads %2</source>
        <translation>Skibs-ID nr. %1 viser %2</translation>
    </message>
    <message>
        <source>free</source>
        <translation>fri</translation>
    </message>
    <message>
        <source>ShipID #%1: %2</source>
        <translation>Skibs-ID nr. %1: %2</translation>
    </message>
    <message>
        <source>Not converted: the conversion was not confirmed.</source>
        <translation>Ikke konverteret: konverteringen blev ikke bekræftet.</translation>
    </message>
</context>
<context>
    <name>LanguageOption</name>
    <message>
        <source>Missing value after &quot;--lang&quot;.</source>
        <translation>Der mangler en værdi efter &quot;--lang&quot;.</translation>
    </message>
    <message>
        <source>--lang: unknown language &quot;%1&quot; (give one of %2).</source>
        <translation>--lang: ukendt sprog &quot;%1&quot; (angiv et af %2).</translation>
    </message>
</context>
<context>
    <name>LineCapture</name>
    <message>
        <source>Unknown failure while handling a received line.</source>
        <translation>Ukendt fejl under behandling af en modtaget linje.</translation>
    </message>
</context>
<context>
    <name>LogSaving</name>
    <message>
        <source>Save log…</source>
        <translation>Gem log…</translation>
    </message>
    <message>
        <source>Save log</source>
        <translation>Gem log</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>Tekstfiler (*.txt);;Alle filer (*)</translation>
    </message>
    <message>
        <source>The log could not be saved to %1:
%2</source>
        <translation>Loggen kunne ikke gemmes i %1:
%2</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fejl</translation>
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
        <translation>Teknikerens navn (gemmes til de næste rapporter):</translation>
    </message>
    <message>
        <source>Save service record</source>
        <translation>Gem servicerapport</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>ShipID #%1</source>
        <translation>Skibs-ID nr. %1</translation>
    </message>
    <message>
        <source>Close COM</source>
        <translation>Luk COM</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>forbundet</translation>
    </message>
    <message>
        <source>Open COM</source>
        <translation>Åbn COM</translation>
    </message>
    <message>
        <source>disconnected</source>
        <translation>afbrudt</translation>
    </message>
    <message>
        <source>Cannot open COM-Port!</source>
        <translation>Kan ikke åbne COM-porten!</translation>
    </message>
    <message>
        <source>The connection to the beacon was lost.</source>
        <translation>Forbindelsen til senderen blev afbrudt.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fejl</translation>
    </message>
    <message>
        <source>Service record saved:
%1
%2</source>
        <translation>Servicerapport gemt:
%1
%2</translation>
    </message>
    <message>
        <source>The two passwords are not the same. The admin password has not been changed.</source>
        <translation>De to adgangskoder er ikke ens. Admin-adgangskoden er ikke ændret.</translation>
    </message>
    <message>
        <source>The admin password must not be empty. It has not been changed.</source>
        <translation>Admin-adgangskoden må ikke være tom. Den er ikke ændret.</translation>
    </message>
    <message>
        <source>The admin password could not be stored in the settings. It has not been changed.</source>
        <translation>Admin-adgangskoden kunne ikke gemmes i indstillingerne. Den er ikke ændret.</translation>
    </message>
    <message>
        <source>The admin password has been changed.</source>
        <translation>Admin-adgangskoden er ændret.</translation>
    </message>
    <message>
        <source>Connection to Orvalo</source>
        <translation>Forbindelse til Orvalo</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Indlæs</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Gem</translation>
    </message>
    <message>
        <source>Configuration of Orvalo</source>
        <translation>Konfiguration af Orvalo</translation>
    </message>
    <message>
        <source>Orvalo&apos;s MMSI:</source>
        <translation>Orvalos MMSI:</translation>
    </message>
    <message>
        <source>Ship&apos;s MMSI (Motherships):</source>
        <translation>Skibs-MMSI (moderskibe):</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Ryd</translation>
    </message>
    <message>
        <source>not reported (older firmware)</source>
        <translation>ikke rapporteret (ældre firmware)</translation>
    </message>
    <message>
        <source>Choose an update file first: File → Update.</source>
        <translation>Vælg først en opdateringsfil: Filer → Opdatering.</translation>
    </message>
    <message>
        <source>not read</source>
        <translation>ikke læst</translation>
    </message>
    <message>
        <source>No beacon answers on %1. Check the cable and the port.</source>
        <translation>Ingen sender svarer på %1. Kontrollér kablet og porten.</translation>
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
        <translation>Programmering gennemført.</translation>
    </message>
    <message>
        <source>Start Bootload.</source>
        <translation>Bootload starter.</translation>
    </message>
    <message>
        <source>Bootload finished.</source>
        <translation>Bootload afsluttet.</translation>
    </message>
    <message>
        <source>Bootload not confirmed.</source>
        <translation>Bootload ikke bekræftet.</translation>
    </message>
    <message>
        <source>DK-Update</source>
        <translation>DK-Update</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Filer</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>&amp;Opdatering</translation>
    </message>
    <message>
        <source>&amp;Change admin password…</source>
        <translation>&amp;Skift admin-adgangskode…</translation>
    </message>
    <message>
        <source>Save service &amp;record…</source>
        <translation>Gem service&amp;rapport…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Afslut</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hjælp</translation>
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

Læser og skriver Orvalo AIS-mand-over-bord-senderens egen MMSI og dens moderskibs-MMSI&apos;er, konverterer senderen til det danske marked og opdaterer dens firmware.

Qt %2
Licens: MIT</translation>
    </message>
    <message>
        <source>About Orvalo</source>
        <translation>Om Orvalo</translation>
    </message>
    <message>
        <source>Discard the changes that were not saved to the beacon?</source>
        <translation>Kassér de ændringer, der ikke blev gemt i senderen?</translation>
    </message>
    <message>
        <source>Firmware version: %1</source>
        <translation>Firmwareversion: %1</translation>
    </message>
    <message>
        <source>The service history cannot be read (%1): the record lists this run&apos;s jobs only.</source>
        <translation>Servicehistorikken kan ikke læses (%1): rapporten viser kun denne kørsels opgaver.</translation>
    </message>
    <message>
        <source>Crew &amp;programming…</source>
        <translation>&amp;Besætningsprogrammering…</translation>
    </message>
    <message>
        <source>Service &amp;history…</source>
        <translation>Service&amp;historik…</translation>
    </message>
    <message>
        <source>History &amp;database…</source>
        <translation>Historik&amp;database…</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>intet svar</translation>
    </message>
    <message>
        <source>Load first: nothing was read from this beacon yet.</source>
        <translation>Indlæs først: intet er læst fra denne sender endnu.</translation>
    </message>
    <message>
        <source>Orvalo  %1.%2</source>
        <translation>Orvalo  %1.%2</translation>
    </message>
    <message>
        <source>Wrong password.</source>
        <translation>Forkert adgangskode.</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Adgangskode</translation>
    </message>
    <message>
        <source>Convert beacon %1 to %2 and update its firmware with %3? The beacon&apos;s own MMSI changes for good.</source>
        <translation>Konvertér sender %1 til %2 og opdatér dens firmware med %3? Senderens egen MMSI ændres permanent.</translation>
    </message>
    <message>
        <source>Convert beacon %1 to %2 and update its firmware with %3 (%4)? The beacon&apos;s own MMSI changes for good.</source>
        <translation>Konvertér sender %1 til %2 og opdatér dens firmware med %3 (%4)? Senderens egen MMSI ændres permanent.</translation>
    </message>
    <message>
        <source>&amp;Admin mode…</source>
        <translation>&amp;Admin-tilstand…</translation>
    </message>
    <message>
        <source>&amp;Leave admin mode</source>
        <translation>&amp;Forlad admin-tilstand</translation>
    </message>
</context>
<context>
    <name>MmsiChecks</name>
    <message>
        <source>ShipID #%1</source>
        <translation>Skibs-ID nr. %1</translation>
    </message>
    <message>
        <source>%1: %2 is not a ship (%3).</source>
        <translation>%1: %2 er ikke et skib (%3).</translation>
    </message>
    <message>
        <source>%1: the MID %2 of %3 belongs to no country.</source>
        <translation>%1: MID %2 i %3 tilhører intet land.</translation>
    </message>
    <message>
        <source>%1 holds the beacon&apos;s own MMSI %2.</source>
        <translation>%1 indeholder senderens egen MMSI %2.</translation>
    </message>
    <message>
        <source>%1 and %2 hold the same MMSI %3.</source>
        <translation>%1 og %2 indeholder den samme MMSI %3.</translation>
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
        <translation>skibsstation</translation>
    </message>
    <message>
        <source>group of ships</source>
        <translation>skibsgruppe</translation>
    </message>
    <message>
        <source>coast station</source>
        <translation>kyststation</translation>
    </message>
    <message>
        <source>search-and-rescue aircraft</source>
        <translation>SAR-luftfartøj</translation>
    </message>
    <message>
        <source>handheld VHF</source>
        <translation>håndholdt VHF</translation>
    </message>
    <message>
        <source>craft of a parent ship</source>
        <translation>fartøj fra et moderskib</translation>
    </message>
    <message>
        <source>aid to navigation</source>
        <translation>navigationshjælpemiddel (AtoN)</translation>
    </message>
    <message>
        <source>man-overboard device</source>
        <translation>mand-over-bord-enhed</translation>
    </message>
    <message>
        <source>unassigned number</source>
        <translation>ikke tildelt nummer</translation>
    </message>
    <message>
        <source>%1, MID %2 unknown</source>
        <translation>%1, MID %2 ukendt</translation>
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
        <translation>Kontrollér før du gemmer:

%1

Gem alligevel?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fejl</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advarsel</translation>
    </message>
    <message>
        <source>Error: the own MMSI %1 does not start with 972, but this beacon was converted to a man-overboard device by DK-Update.</source>
        <translation>Fejl: senderens egen MMSI %1 begynder ikke med 972, men denne sender blev konverteret til en mand-over-bord-enhed med DK-Update.</translation>
    </message>
    <message>
        <source>Programming successful.</source>
        <translation>Programmering gennemført.</translation>
    </message>
    <message>
        <source>MMSI-Programming failed!</source>
        <translation>MMSI-programmering mislykkedes!</translation>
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
        <translation>%1 er ikke en almindelig fil (en mappe, en enhed eller en pipe): der skrives intet til den</translation>
    </message>
</context>
<context>
    <name>PortDialog</name>
    <message>
        <source>COM port configuration</source>
        <translation>Opsætning af COM-port</translation>
    </message>
    <message>
        <source>COM port:</source>
        <translation>COM-port:</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Opdatér</translation>
    </message>
    <message>
        <source>Baud rate:</source>
        <translation>Baudhastighed:</translation>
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
        <translation>Ulige</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>Lige</translation>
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
        <translation>Stopbit</translation>
    </message>
    <message>
        <source>Data bits</source>
        <translation>Databit</translation>
    </message>
    <message>
        <source>Flow control</source>
        <translation>Flowkontrol</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuller</translation>
    </message>
    <message>
        <source>A beacon simulated inside this program, for trying every command without hardware</source>
        <translation>En sender, der simuleres i dette program, så alle kommandoer kan prøves uden hardware</translation>
    </message>
    <message>
        <source>The demo beacon could not be started.</source>
        <translation>Demosenderen kunne ikke startes.</translation>
    </message>
    <message>
        <source>Find beacon</source>
        <translation>Find sender</translation>
    </message>
    <message>
        <source>Asking every port who answers…</source>
        <translation>Spørger alle porte, hvem der svarer…</translation>
    </message>
    <message>
        <source>No beacon answered on any serial port.</source>
        <translation>Ingen sender svarede på nogen seriel port.</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <translation>%1 på %2</translation>
    </message>
    <message>
        <source>Beacon answered: %1.</source>
        <translation>Sender svarede: %1.</translation>
    </message>
    <message>
        <source>Beacon %1 answers here</source>
        <translation>Sender %1 svarer her</translation>
    </message>
    <message>
        <source>The device typed last time</source>
        <translation>Enheden, der blev indtastet sidst</translation>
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
        <translation>ikke spurgt: %1</translation>
    </message>
    <message>
        <source>No serial ports found.</source>
        <translation>Ingen serielle porte fundet.</translation>
    </message>
    <message>
        <source>No beacon answered on any serial port.</source>
        <translation>Ingen sender svarede på nogen seriel port.</translation>
    </message>
</context>
<context>
    <name>RecordCommand</name>
    <message>
        <source>The service history cannot be read (%1): the record lists this run&apos;s jobs only.</source>
        <translation>Servicehistorikken kan ikke læses (%1): rapporten viser kun denne kørsels opgaver.</translation>
    </message>
</context>
<context>
    <name>Sentences</name>
    <message>
        <source>nothing</source>
        <translation>intet</translation>
    </message>
    <message>
        <source>Incomplete MMSI answer from the beacon: it holds no MMSI (received: %1).</source>
        <translation>Ufuldstændigt MMSI-svar fra senderen: det indeholder ingen MMSI (modtaget: %1).</translation>
    </message>
    <message>
        <source>Incomplete ship-ID answer from the beacon: slot number %1 is not followed by an MMSI (received: %2).</source>
        <translation>Ufuldstændigt skibs-ID-svar fra senderen: pladsnummer %1 efterfølges ikke af en MMSI (modtaget: %2).</translation>
    </message>
</context>
<context>
    <name>SerialPort</name>
    <message>
        <source>
Add your user to the group &quot;dialout&quot; (sudo usermod -aG dialout $USER), then log in again.</source>
        <translation>
Føj din bruger til gruppen &quot;dialout&quot; (sudo usermod -aG dialout $USER), og log ind igen.</translation>
    </message>
    <message>
        <source>This port cannot use %1 data bits.</source>
        <translation>Denne port kan ikke bruge %1 databit.</translation>
    </message>
    <message>
        <source>This port cannot use 1,5 stop bits.</source>
        <translation>Denne port kan ikke bruge 1,5 stopbit.</translation>
    </message>
    <message>
        <source>This port cannot use %1 baud.</source>
        <translation>Denne port kan ikke bruge %1 baud.</translation>
    </message>
    <message>
        <source>No port was chosen.</source>
        <translation>Der er ikke valgt nogen port.</translation>
    </message>
    <message>
        <source>The port %1 does not exist.</source>
        <translation>Porten %1 findes ikke.</translation>
    </message>
    <message>
        <source>You have no permission to use %1.</source>
        <translation>Du har ikke tilladelse til at bruge %1.</translation>
    </message>
    <message>
        <source>The port %1 is in use by another program.</source>
        <translation>Porten %1 bruges af et andet program.</translation>
    </message>
    <message>
        <source>The port %1 does not support these settings.</source>
        <translation>Porten %1 understøtter ikke disse indstillinger.</translation>
    </message>
    <message>
        <source>The port is not open.</source>
        <translation>Porten er ikke åben.</translation>
    </message>
    <message>
        <source>The port is closing.</source>
        <translation>Porten lukkes.</translation>
    </message>
    <message>
        <source>The simulated beacon is gone.</source>
        <translation>Den simulerede sender er væk.</translation>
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
        <translation>Skibs-ID nr. %1</translation>
    </message>
    <message>
        <source>%1 was written by a newer version of the tool (history version %2; this version knows versions up to %3). It was left as it is: use a newer version of the tool with it.</source>
        <translation>%1 blev skrevet af en nyere version af værktøjet (historikversion %2; denne version kender versioner op til %3). Den blev ikke ændret: brug en nyere version af værktøjet til den.</translation>
    </message>
    <message>
        <source>Qt&apos;s %1 database driver is missing: install the package %2.</source>
        <translation>Qt&apos;s databasedriver %1 mangler: installér pakken %2.</translation>
    </message>
    <message>
        <source>The folder of the service history %1 does not exist and cannot be made.</source>
        <translation>Mappen til servicehistorikken %1 findes ikke og kan ikke oprettes.</translation>
    </message>
    <message>
        <source>The service history %1 cannot be opened: %2</source>
        <translation>Servicehistorikken %1 kan ikke åbnes: %2</translation>
    </message>
    <message>
        <source>The service history %1 cannot be set up for writing: %2</source>
        <translation>Servicehistorikken %1 kan ikke gøres klar til skrivning: %2</translation>
    </message>
    <message>
        <source> It was left as it is: choose another history database.</source>
        <translation> Den blev ikke ændret: vælg en anden historikdatabase.</translation>
    </message>
    <message>
        <source>%1 is not a file.</source>
        <translation>%1 er ikke en fil.</translation>
    </message>
    <message>
        <source>The service history %1 cannot be read: %2</source>
        <translation>Servicehistorikken %1 kan ikke læses: %2</translation>
    </message>
    <message>
        <source>%1 is not a service history of this tool (it is not a database file).</source>
        <translation>%1 er ikke en servicehistorik fra dette værktøj (det er ikke en databasefil).</translation>
    </message>
    <message>
        <source>%1 is damaged and cannot be used as the service history (%2). It was left as it is: keep it for repair and choose another history database.</source>
        <translation>%1 er beskadiget og kan ikke bruges som servicehistorik (%2). Den blev ikke ændret: gem den til reparation, og vælg en anden historikdatabase.</translation>
    </message>
    <message>
        <source>%1 is not a service history of this tool: it holds another program&apos;s data.</source>
        <translation>%1 er ikke en servicehistorik fra dette værktøj: den indeholder et andet programs data.</translation>
    </message>
    <message>
        <source>The history database %1 does not answer: %2</source>
        <translation>Historikdatabasen %1 svarer ikke: %2</translation>
    </message>
    <message>
        <source>%1 is not a service history of this tool: it holds another program&apos;s data. It was left as it is: choose another history database.</source>
        <translation>%1 er ikke en servicehistorik fra dette værktøj: den indeholder et andet programs data. Den blev ikke ændret: vælg en anden historikdatabase.</translation>
    </message>
    <message>
        <source>The service history %1 cannot be made or brought up to date: %2</source>
        <translation>Servicehistorikken %1 kan ikke oprettes eller opdateres: %2</translation>
    </message>
    <message>
        <source>The service history could not be written (%1). The job&apos;s entry is kept and written as soon as it can be.</source>
        <translation>Servicehistorikken kunne ikke skrives (%1). Opgavens post gemmes og skrives, så snart det er muligt.</translation>
    </message>
    <message>
        <source>The database address holds a password. The tool never takes a password: put it in ~/.pgpass, one line host:port:database:user:password, and give the address without it.</source>
        <translation>Databaseadressen indeholder en adgangskode. Værktøjet tager aldrig imod en adgangskode: skriv den i ~/.pgpass, én linje host:port:database:user:password, og angiv adressen uden den.</translation>
    </message>
    <message>
        <source>The database address names no database: give it as postgresql://user@host/database.</source>
        <translation>Databaseadressen nævner ingen database: angiv den som postgresql://user@host/database.</translation>
    </message>
    <message>
        <source>The database address has a setting &quot;%1&quot; the tool does not know (it knows host, port, sslmode and connect_timeout).</source>
        <translation>Databaseadressen har en indstilling &quot;%1&quot;, som værktøjet ikke kender (det kender host, port, sslmode og connect_timeout).</translation>
    </message>
    <message>
        <source>The service history could not be sent to the shared database (%1). The entries are kept on this computer and sent later.</source>
        <translation>Servicehistorikken kunne ikke sendes til den fælles database (%1). Posterne gemmes på denne computer og sendes senere.</translation>
    </message>
    <message>
        <source>The service history %1 cannot be written here: %2</source>
        <translation>Servicehistorikken %1 kan ikke skrives her: %2</translation>
    </message>
    <message>
        <source>connect_timeout=%1 in the database address: give 1 to %2 seconds.</source>
        <translation>connect_timeout=%1 i databaseadressen: angiv 1 til %2 sekunder.</translation>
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
        <translation>Servicerapport — Orvalo mand-over-bord-sender</translation>
    </message>
    <message>
        <source>No job was run in this session.</source>
        <translation>Der blev ikke udført nogen opgave i denne session.</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Dato og klokkeslæt</translation>
    </message>
    <message>
        <source>Local time</source>
        <translation>Lokal tid</translation>
    </message>
    <message>
        <source>Tool version</source>
        <translation>Værktøjsversion</translation>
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
        <translation>ikke læst</translation>
    </message>
    <message>
        <source>Firmware version</source>
        <translation>Firmwareversion</translation>
    </message>
    <message>
        <source>not reported (older firmware)</source>
        <translation>ikke rapporteret (ældre firmware)</translation>
    </message>
    <message>
        <source>ShipID #%1</source>
        <translation>Skibs-ID nr. %1</translation>
    </message>
    <message>
        <source>free</source>
        <translation>fri</translation>
    </message>
    <message>
        <source>Part number</source>
        <translation>Varenummer</translation>
    </message>
    <message>
        <source>Hardware revision</source>
        <translation>Hardwarerevision</translation>
    </message>
    <message>
        <source>Bootloader version</source>
        <translation>Bootloaderversion</translation>
    </message>
    <message>
        <source>Software version</source>
        <translation>Softwareversion</translation>
    </message>
    <message>
        <source>Production date</source>
        <translation>Produktionsdato</translation>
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
        <translation>MISLYKKEDES</translation>
    </message>
    <message>
        <source>Slot</source>
        <translation>Plads</translation>
    </message>
    <message>
        <source>Station / country</source>
        <translation>Station / land</translation>
    </message>
    <message>
        <source>Job</source>
        <translation>Opgave</translation>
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
        <translation> · rapport oprettet %1 UTC</translation>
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
        <translation>da</translation>
    </message>
    <message>
        <source>Beacon</source>
        <translation>Sender</translation>
    </message>
    <message>
        <source>Mothership MMSIs</source>
        <translation>Moderskibs-MMSI&apos;er</translation>
    </message>
    <message>
        <source>Device information</source>
        <translation>Enhedsoplysninger</translation>
    </message>
    <message>
        <source>Jobs of this session</source>
        <translation>Opgaver i denne session</translation>
    </message>
    <message>
        <source>Job %1: %2, %3: %4 — %5</source>
        <translation>Opgave %1: %2, %3: %4 — %5</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Kan ikke skrive %1: %2</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Side %1 af %2</translation>
    </message>
    <message>
        <source>the PDF needs a name of its own beside the HTML file</source>
        <translation>PDF-filen skal have sit eget navn ved siden af HTML-filen</translation>
    </message>
    <message>
        <source>the PDF could not be laid out</source>
        <translation>PDF-filen kunne ikke opsættes</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Jobs on this beacon</source>
        <translation>Opgaver på denne sender</translation>
    </message>
    <message>
        <source>Bench</source>
        <translation>Arbejdsplads</translation>
    </message>
    <message>
        <source>skipped</source>
        <translation>sprunget over</translation>
    </message>
    <message>
        <source>Date and time (UTC)</source>
        <translation>Dato og klokkeslæt (UTC)</translation>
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
        <translation>fri</translation>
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
        <translation>Servicehistorikken registreres ikke i denne kørsel: %1</translation>
    </message>
    <message>
        <source>History database unreachable: entries are kept on this computer and sent later.</source>
        <translation>Historikdatabasen kan ikke nås: posterne gemmes på denne computer og sendes senere.</translation>
    </message>
    <message>
        <source>Service history</source>
        <translation>Servicehistorik</translation>
    </message>
</context>
<context>
    <name>UpdateFile</name>
    <message>
        <source>The update file has no end of preamble: its first 1 MiB holds no four CR or LF bytes in a row.</source>
        <translation>Opdateringsfilen har ingen afslutning på præamblen: dens første 1 MiB indeholder ikke fire CR- eller LF-byte i træk.</translation>
    </message>
    <message>
        <source>The update file has no end of preamble: it ends before four CR or LF bytes in a row.</source>
        <translation>Opdateringsfilen har ingen afslutning på præamblen: den slutter før fire CR- eller LF-byte i træk.</translation>
    </message>
    <message>
        <source>The update file is too short: only %1 of the %2 header bytes follow the end of its preamble.</source>
        <translation>Opdateringsfilen er for kort: kun %1 af de %2 header-byte følger efter præamblen.</translation>
    </message>
    <message>
        <source>The file is too large for an update file (%1 bytes; at most %2).</source>
        <translation>Filen er for stor til en opdateringsfil (%1 byte; højst %2).</translation>
    </message>
    <message>
        <source>The update file is larger than %1 MiB: it is no update file for this beacon.</source>
        <translation>Opdateringsfilen er større end %1 MiB: den er ikke en opdateringsfil til denne sender.</translation>
    </message>
</context>
<context>
    <name>UpdateWindow</name>
    <message>
        <source>Firmware Update</source>
        <translation>Firmwareopdatering</translation>
    </message>
    <message>
        <source>Could not open COM-Port for bootloader.</source>
        <translation>Kunne ikke åbne COM-porten til bootloaderen.</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>FEJL</translation>
    </message>
    <message>
        <source>Please open update file!</source>
        <translation>Åbn en opdateringsfil!</translation>
    </message>
    <message>
        <source>Boot-Loader</source>
        <translation>Bootloader</translation>
    </message>
    <message>
        <source>Open update file</source>
        <translation>Åbn opdateringsfil</translation>
    </message>
    <message>
        <source>About update</source>
        <translation>Om opdateringen</translation>
    </message>
    <message>
        <source>Current Firmware version:</source>
        <translation>Nuværende firmwareversion:</translation>
    </message>
    <message>
        <source>Update Firmware version:</source>
        <translation>Opdateringens firmwareversion:</translation>
    </message>
    <message>
        <source>Start Update</source>
        <translation>Start opdatering</translation>
    </message>
    <message>
        <source>Config</source>
        <translation>Konfiguration</translation>
    </message>
    <message>
        <source>Read Config</source>
        <translation>Læs konfiguration</translation>
    </message>
    <message>
        <source>Write Config</source>
        <translation>Skriv konfiguration</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Nu</translation>
    </message>
    <message>
        <source>A firmware update is running. If you stop it now, the beacon has no working firmware until an update is run again. Stop the update?</source>
        <translation>En firmwareopdatering kører. Hvis du stopper den nu, har senderen ingen fungerende firmware, før der køres en ny opdatering. Stop opdateringen?</translation>
    </message>
    <message>
        <source>A configuration write is running. Stop the configuration write?</source>
        <translation>En skrivning af konfigurationen kører. Stop skrivningen af konfigurationen?</translation>
    </message>
    <message>
        <source>Configuration write stopped by the user.</source>
        <translation>Skrivningen af konfigurationen blev stoppet af brugeren.</translation>
    </message>
    <message>
        <source>Please press &quot;Open COM&quot; in the main window first.</source>
        <translation>Tryk først på &quot;Åbn COM&quot; i hovedvinduet.</translation>
    </message>
    <message>
        <source>Close this window and press &quot;Open COM&quot; in the main window first.</source>
        <translation>Luk dette vindue, og tryk først på &quot;Åbn COM&quot; i hovedvinduet.</translation>
    </message>
    <message>
        <source>The connection to the beacon was lost.</source>
        <translation>Forbindelsen til senderen blev afbrudt.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fejl</translation>
    </message>
    <message>
        <source>Connection lost: %1</source>
        <translation>Forbindelsen blev afbrudt: %1</translation>
    </message>
    <message>
        <source>The update was stopped before any of the new firmware was sent: the beacon keeps the firmware it had.</source>
        <translation>Opdateringen blev stoppet, før noget af den nye firmware blev sendt: senderen beholder den firmware, den havde.</translation>
    </message>
    <message>
        <source>The update was stopped: the beacon stays in its bootloader without working firmware until an update completes. Run the update again before the beacon goes back into service.</source>
        <translation>Opdateringen blev stoppet: senderen bliver i sin bootloader uden fungerende firmware, indtil en opdatering er gennemført. Kør opdateringen igen, før senderen tages i brug igen.</translation>
    </message>
    <message>
        <source>Write this production configuration into the beacon?

%1: %2
%3: %4
%5: %6
%7: %8</source>
        <translation>Skriv denne produktionskonfiguration til senderen?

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
        <translation>Opdateringen blev stoppet, efter at hele billedet var sendt, før senderen bekræftede den: kontrollér dens firmwareversion med Indlæs.</translation>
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
        <translation>En opdateringsfil, der åbnes i opdateringsvinduet.</translation>
    </message>
    <message>
        <source>Give one update file only.</source>
        <translation>Angiv kun én opdateringsfil.</translation>
    </message>
</context>
</TS>
