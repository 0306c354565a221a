// read and write: Load and Save from the command line.
#include "cli/ScanCommands.h"

#include "cli/CommandOptions.h"
#include "cli/MmsiOutput.h"
#include "crew/ShipsFile.h"
#include "jobs/MmsiRules.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QRegularExpression>

namespace {

// Said when a scan stops while WriteCommand is in its Writing step; a stop during the reading
// before it has changed nothing and gets no such text.
QString partialWrite()
{
    return QCoreApplication::translate(
        "CommandLine",
        "The write was stopped: the beacon may hold some of the new values and some of the old "
        "ones. Read it with \"orvalo-cli read\" and write again.");
}

// The session's scan, its traffic shown with --verbose.
MmsiScan* scanOn(BeaconLine& line, Console& console)
{
    // The scan is also the connection's context object, so the connection goes when the scan does.
    // The lambda holds the console by reference, which therefore has to outlive the scan.
    MmsiScan* scan = &line.session().scan();
    QObject::connect(scan, &MmsiScan::logLine, scan,
                     [&console](const QString& text) { console.detail(text); });
    return scan;
}

// Keeps an unread slot apart from a free one: the ship value of an unread slot says nothing about
// the beacon, so it is not shown.
QString slotText(const BeaconReading& reading, std::size_t slot)
{
    if (!reading.slotRead[slot])
        return QCoreApplication::translate("CommandLine", "? (not reported by this firmware)");
    return mmsiLine(reading.ships[slot]);
}

// Prints a reading either as one JSON object or as labelled lines. Slots count from 0 in the
// arrays and from 1 in both outputs, so index 0 is shown as slot 1.
void printReading(const QString& port, const BeaconReading& reading, Console& console)
{
    if (console.json()) {
        QJsonArray ships;
        for (std::size_t slot = 0; slot < reading.ships.size(); ++slot) {
            QJsonObject entry{{QStringLiteral("slot"), int(slot) + 1},
                              {QStringLiteral("read"), reading.slotRead[slot]}};
            // An unread slot gives "read": false and a null ship, so a script does not have to
            // take the reading's default value for a real one.
            entry.insert(QStringLiteral("ship"), reading.slotRead[slot]
                                                     ? mmsiJson(reading.ships[slot])
                                                     : QJsonValue(QJsonValue::Null));
            ships.append(entry);
        }
        // A missing firmware version becomes null here, where the text output says it in words.
        console.resultJson(
            {{QStringLiteral("port"), port},
             {QStringLiteral("firmware_version"), reading.dialect.version().isEmpty()
                                                      ? QJsonValue(QJsonValue::Null)
                                                      : QJsonValue(reading.dialect.version())},
             {QStringLiteral("dialect"),
              reading.dialect.indexed() ? QStringLiteral("indexed") : QStringLiteral("older")},
             {QStringLiteral("own_mmsi"), mmsiJson(reading.ownMmsi)},
             {QStringLiteral("ships"), ships}});
        return;
    }
    console.result(
        resultLabel(QCoreApplication::translate("CommandLine", "Firmware version:")) +
        (reading.dialect.version().isEmpty()
             ? QCoreApplication::translate("CommandLine", "not reported (older firmware)")
             : reading.dialect.version()));
    console.result(resultLabel(QCoreApplication::translate("CommandLine", "Own MMSI:")) +
                   mmsiLine(reading.ownMmsi));
    for (std::size_t slot = 0; slot < reading.ships.size(); ++slot)
        console.result(
            resultLabel(QCoreApplication::translate("CommandLine", "ShipID #%1:").arg(slot + 1)) +
            slotText(reading, slot));
}

// --own: up to nine digits, padded with leading zeros as the window does. Nine zeros are no
// MMSI at all (on the wire they name a free slot): a beacon given them would identify itself
// as nobody.
bool takeOwn(const QString& text, QString* own, QString* error)
{
    // The own MMSI's rule, as the window's Save has it.
    if (const JobReason refused = MmsiRules::checkOwn(text, own); !refused.isEmpty()) {
        *error = QStringLiteral("--own %1: %2").arg(text, refused.text());
        return false;
    }
    // Compared after checkOwn() has filled *own, so the test is made on the value that would be
    // written and not on the text as typed.
    if (*own == MmsiRules::FreeSlot) {
        *error = QCoreApplication::translate(
                     "CommandLine", "--own %1: 000000000 is no MMSI; give the beacon's own MMSI.")
                     .arg(text);
        return false;
    }
    return true;
}

// --ship N=MMSI: slot 1 to 8, nine digits, or "-" (or nine zeros) for a free slot.
bool takeShip(const QString& argument, ShipMmsis& ships, QString* error)
{
    // Static, so the pattern is built once for all --ship arguments. "2=211220480" gives "2" and
    // "211220480"; "9=211220480" and "2=" do not match.
    static const QRegularExpression form(QStringLiteral("^([1-8])=(.+)$"));
    const QRegularExpressionMatch match = form.match(argument);
    if (!match.hasMatch()) {
        *error =
            QCoreApplication::translate(
                "CommandLine", "--ship %1: give a slot 1 to 8 and a 9-digit MMSI (or \"-\" for "
                               "a free slot), e.g. --ship 2=211220480.")
                .arg(argument);
        return false;
    }
    // From the user's 1 to 8 to the index 0 to 7: "2=211220480" fills ships[1]. The pattern has
    // already ruled out any other digit.
    const int slot = match.captured(1).toInt() - 1;
    const QString typed = match.captured(2);
    if (typed == QLatin1String("-")) {
        // A free slot is held as an empty string. Since an unnamed slot may look the same, the
        // caller has to note separately that this one was named.
        ships[std::size_t(slot)] = QString();
        return true;
    }
    // A slot's rule, as the window's Save has it.
    QString mmsi;
    if (const JobReason refused = MmsiRules::checkShip(slot, typed, &mmsi); !refused.isEmpty()) {
        *error = QStringLiteral("--ship %1: %2").arg(argument, refused.text());
        return false;
    }
    // Only the named slot is changed; the other entries stay as the caller passed them.
    ships[std::size_t(slot)] = mmsi;
    return true;
}

} // namespace

// ---- read -------------------------------------------------------------------------------------

void ReadCommand::start()
{
    if (!openLine())
        return;
    // Both connections are made before startLoad(), so neither traffic nor the result can be
    // missed.
    m_scan = scanOn(m_line, m_console);
    connect(m_scan, &MmsiScan::finished, this, &ReadCommand::loadEnded);
    m_line.session().startLoad(m_prompts);
}

// A running load is stopped and loadEnded() finishes the command; otherwise it finishes here, as
// no end signal would follow.
void ReadCommand::interrupted()
{
    // Set before stop(), since loadEnded() chooses the message and the exit code by it.
    m_interrupted = true;
    if (m_scan && m_scan->isRunning())
        m_scan->stop();
    else
        finish(ExitCode::Interrupted);
}

// With m_interrupted still false, the stopped load is reported as NoAnswer. The pointer is null
// until start() has opened the line.
void ReadCommand::lineLost()
{
    if (m_scan)
        m_scan->stop();
}

// A stopped load is dealt with first, because its exit code depends on who stopped it. Any other
// outcome gets its code from loadExitCode(), and a reading is printed for Done only.
void ReadCommand::loadEnded(const ScanResult& result)
{
    if (result.outcome == ScanResult::Outcome::Stopped) {
        if (m_interrupted)
            m_console.message(QCoreApplication::translate("CommandLine", "Interrupted."));
        finish(m_interrupted ? ExitCode::Interrupted : ExitCode::NoAnswer);
        return;
    }
    const int code = loadExitCode(result, m_console);
    if (code == ExitCode::Done)
        printReading(m_options.port, BeaconReading::from(result), m_console);
    finish(code);
}

// ---- write ------------------------------------------------------------------------------------

bool WriteCommand::takeArguments()
{
    // Everything asked for is checked before anything is sent.
    QString error;
    // An empty option means --own was not given; m_own then stays empty, and loadEnded() puts the
    // beacon's own MMSI in its place.
    if (!m_options.own.isEmpty() && !takeOwn(m_options.own, &m_own, &error)) {
        m_console.message(error);
        return false;
    }
    // The file's list is kept apart from the --ship values, because loadEnded() lays those over it
    // whatever the order on the command line.
    if (!m_options.shipsFile.isEmpty()) {
        const ShipsFile file = readShipsFile(m_options.shipsFile);
        if (!file.ok()) {
            m_console.message(QCoreApplication::translate("CommandLine", "Ships file %1: %2")
                                  .arg(m_options.shipsFile, file.error));
            return false;
        }
        m_fileShips = file.ships;
    }
    // The arguments are taken in order, so a slot named twice keeps its last value: after --ship
    // 2=211220480 --ship 2=- slot 2 is to be freed.
    for (const QString& argument : m_options.ships) {
        ShipMmsis one;
        if (!takeShip(argument, one, &error)) {
            m_console.message(error);
            return false;
        }
        // takeShip() has accepted the argument, so its first character is a digit from 1 to 8.
        // "3=-" gives index 2, with an empty string in m_named[2].
        const auto slot = std::size_t(argument.left(1).toInt() - 1);
        m_named[slot] = one[slot];
        // The flag is what marks a slot as named. An empty m_named entry alone could mean "free
        // this slot" or "not mentioned".
        m_slotNamed[slot] = true;
    }
    // True when the whole list comes from the command line. loadEnded() then does not start from
    // the beacon's ships, and older firmware can be written too.
    m_listGiven = !m_options.shipsFile.isEmpty() || m_options.clearShips;
    if (m_own.isEmpty() && m_options.ships.isEmpty() && !m_listGiven) {
        m_console.message(QCoreApplication::translate(
            "CommandLine", "Nothing to write: give --own, --ship, --ships-file or --clear-ships."));
        return false;
    }
    return true;
}

// The arguments are checked before the line is opened, so bad input ends the command without
// touching the beacon. After that two jobs run on the same scan, a load and then a save, both
// ending in scanEnded().
void WriteCommand::start()
{
    if (!takeArguments()) {
        finish(ExitCode::BadInput);
        return;
    }
    if (!openLine())
        return;
    m_scan = scanOn(m_line, m_console);
    connect(m_scan, &MmsiScan::finished, this, &WriteCommand::scanEnded);
    // Read first: slots not named keep what the beacon holds, and the firmware's dialect
    // decides how the list is written.
    m_step = Step::Reading;
    m_line.session().startLoad(m_prompts);
}

// Stopping is left to the scan in either step; scanEnded() then reports it, with the warning about
// a half-written beacon if the save had begun.
void WriteCommand::interrupted()
{
    m_interrupted = true;
    if (m_scan && m_scan->isRunning())
        m_scan->stop();
    else
        finish(ExitCode::Interrupted);
}

// Stops the scan without marking an interruption, so the command ends with NoAnswer; in the
// Writing step the warning of partialWrite() is still printed.
void WriteCommand::lineLost()
{
    if (m_scan)
        m_scan->stop();
}

// One handler for both jobs, since the scan has a single finished signal. A stop is handled here
// for both; other results go to loadEnded() or saveEnded() by m_step.
void WriteCommand::scanEnded(const ScanResult& result)
{
    // The reading before the write is a Load of its own (the session records it): it tells
    // what the Save changed.
    if (result.outcome == ScanResult::Outcome::Stopped) {
        // Empty in the Reading step. An interrupted write gets "Interrupted." and the warning in
        // one message, a lost line during the write the warning alone, and a lost line during the
        // reading no text from here.
        const QString left = m_step == Step::Writing ? partialWrite() : QString();
        if (m_interrupted)
            m_console.message(QCoreApplication::translate("CommandLine", "Interrupted.") +
                              (left.isEmpty() ? QString() : QLatin1Char(' ') + left));
        else if (!left.isEmpty())
            m_console.message(left);
        finish(m_interrupted ? ExitCode::Interrupted : ExitCode::NoAnswer);
        return;
    }
    if (m_step == Step::Reading)
        loadEnded(result);
    else
        saveEnded(result);
}

// Works out the complete identity to write from the reading and the arguments, questions it, and
// starts the save. Every early return before startSave() leaves the beacon unwritten.
void WriteCommand::loadEnded(const ScanResult& result)
{
    const int code = loadExitCode(result, m_console);
    if (code != ExitCode::Done) {
        finish(code);
        return;
    }
    const BeaconReading reading = BeaconReading::from(result);
    // In the older dialect slots were left unread, so "keep what the beacon holds" cannot be done
    // for them. This refuses --own alone as well as --ship alone, since either would rewrite the
    // list.
    if (!reading.dialect.indexed() && !m_listGiven) {
        m_console.message(QCoreApplication::translate(
            "CommandLine",
            "This beacon's firmware reports only its first ship MMSI and rewrites the whole "
            "list on every write: give all ships with --ships-file or --clear-ships."));
        finish(ExitCode::BadInput);
        return;
    }

    const QString ownToWrite = m_own.isEmpty() ? reading.ownMmsi : m_own;
    // The list is built in layers: the beacon's ships, or an empty list if one was given; then the
    // file's ships; then the named slots. If the beacon holds ships in slots 1 and 2, --ship 2=-
    // keeps slot 1 and frees slot 2, while --clear-ships --ship 2=211220480 leaves slot 2 as the
    // only one filled. A ships file replaces the empty list even when --clear-ships is given too.
    ShipMmsis ships = m_listGiven ? ShipMmsis{} : reading.ships;
    if (!m_options.shipsFile.isEmpty())
        ships = m_fileShips;
    for (std::size_t slot = 0; slot < ships.size(); ++slot) {
        if (m_slotNamed[slot])
            ships[slot] = m_named[slot];
    }

    // The one questioning of this write; the Save does not ask again.
    const bool converted = MmsiRules::isConverted(reading.ownMmsi);
    // Judged on the merged result, not on the arguments, so values kept from the beacon are
    // questioned too. The doubts are held in a member because saveEnded() lists them as "warnings"
    // in the JSON.
    m_doubts = MmsiRules::doubtsBeforeSave(ownToWrite, ships, converted);
    // A ships file that names no mothership would leave the beacon alarming nobody.
    if (!m_options.shipsFile.isEmpty() && !MmsiRules::namesAMothership(ships))
        m_doubts.append(MmsiRules::noMothershipDoubt(m_options.shipsFile));
    // Without --force any doubt ends the command before the save. With it the doubts are not
    // printed here, but they stay in m_doubts.
    if (!m_doubts.isEmpty() && !m_options.force) {
        for (const QString& doubt : m_doubts)
            m_console.message(QCoreApplication::translate("CommandLine", "Warning: %1").arg(doubt));
        m_console.message(QCoreApplication::translate(
            "CommandLine", "Nothing was written. Give --force to write anyway."));
        finish(ExitCode::BadInput);
        return;
    }
    // Changed before startSave(), so that a stop from the first moment of the save is reported as
    // a possible partial write and its result goes to saveEnded().
    m_step = Step::Writing;
    m_line.session().startSave(m_prompts, ownToWrite, ships, MmsiScan::SaveQuestions::AskedAlready);
}

// Sorts out saves that did not take place, then compares what was written with what the beacon
// reports, and prints the outcome. The exit code is Done only for a save the scan reports as
// Saved.
void WriteCommand::saveEnded(const ScanResult& result)
{
    if (result.outcome == ScanResult::Outcome::SaveRefused) {
        finish(ExitCode::BadInput);
        return;
    }
    if (result.outcome == ScanResult::Outcome::SaveDeclined) {
        m_console.message(QCoreApplication::translate(
            "CommandLine", "Nothing was written. Give --force to write anyway."));
        finish(ExitCode::BadInput);
        return;
    }
    const BeaconIdentity& written = result.written;
    QStringList differences;
    if (result.ownMmsi != written.ownMmsi)
        differences.append(
            QCoreApplication::translate("CommandLine", "Own MMSI: wrote %1, the beacon reports %2")
                .arg(written.ownMmsi, result.ownMmsi));
    // Ships are compared only where the firmware reports its slots by index. Older firmware
    // reports just the first, so the unread slots would show up as false differences.
    if (Dialect::fromVersion(result.firmwareVersion).indexed()) {
        for (std::size_t slot = 0; slot < written.ships.size(); ++slot) {
            if (result.ships[slot] != written.ships[slot])
                differences.append(
                    QCoreApplication::translate("CommandLine",
                                                "ShipID #%1: wrote %2, the beacon reports %3")
                        .arg(slot + 1)
                        .arg(mmsiLine(written.ships[slot]), mmsiLine(result.ships[slot])));
        }
    }
    // The scan's outcome decides, not the list of differences; that list only explains a failure
    // to the reader.
    const bool verified = result.outcome == ScanResult::Outcome::Saved;
    // Comes before the NoAnswer and failure branches, so a script gets an object for those too,
    // with "result" set to "failed". A refused or declined save has returned earlier and gives
    // none.
    if (m_console.json()) {
        QJsonArray ships;
        for (const QString& ship : written.ships)
            ships.append(mmsiJson(ship));
        m_console.resultJson(
            {{QStringLiteral("result"),
              verified ? QStringLiteral("verified") : QStringLiteral("failed")},
             {QStringLiteral("own_mmsi"), mmsiJson(written.ownMmsi)},
             {QStringLiteral("ships"), ships},
             {QStringLiteral("warnings"), QJsonArray::fromStringList(m_doubts)},
             {QStringLiteral("differences"), QJsonArray::fromStringList(differences)}});
    }
    // Kept apart from a failed comparison: a beacon that did not answer gives NoAnswer and the
    // scan's own reason, while one whose save was not verified gives Refused and the differences.
    if (result.outcome == ScanResult::Outcome::NoAnswer) {
        m_console.message(result.reason.text());
        finish(ExitCode::NoAnswer);
        return;
    }
    if (!verified) {
        m_console.message(JobReason(JobReason::Code::ProgrammingFailed).text());
        for (const QString& difference : differences)
            m_console.message(difference);
        finish(ExitCode::Refused);
        return;
    }
    m_console.result(QCoreApplication::translate("CommandLine", "Programming successful."));
    m_console.result(resultLabel(QCoreApplication::translate("CommandLine", "Own MMSI:")) +
                     mmsiLine(written.ownMmsi));
    // Shows the values written; at this point the scan has reported the save as verified. All
    // slots are listed, including those merely kept from the beacon.
    for (std::size_t slot = 0; slot < written.ships.size(); ++slot)
        m_console.result(
            resultLabel(QCoreApplication::translate("CommandLine", "ShipID #%1:").arg(slot + 1)) +
            mmsiLine(written.ships[slot]));
    finish(ExitCode::Done);
}

// ---- declarations ------------------------------------------------------------------------------

const CommandDeclaration& ReadCommand::declaration()
{
    // Built on the first call and kept for the program's life, so callers may hold on to the
    // reference.
    static const CommandDeclaration command{
        .name = QStringLiteral("read"),
        .description = QT_TRANSLATE_NOOP(
            "CommandLine", "reads the firmware version, the own MMSI and the eight ship MMSIs"),
        .synopsis = QStringLiteral("--port P [--json]"),
        .options = {OptionUse::required(CommandOptions::port()),
                    OptionUse::optional(CommandOptions::json())},
        .create = &makeCommand<ReadCommand>,
    };
    return command;
}

const CommandDeclaration& WriteCommand::declaration()
{
    static const OptionDeclaration own{
        .names = {QStringLiteral("own")},
        .help = QT_TRANSLATE_NOOP("CommandLine", "The own MMSI to write."),
        .valueName = QStringLiteral("MMSI"),
        .target = &CliOptions::own,
    };
    // Its target is the list of ships, which takeArguments() goes through one by one; that is how
    // several --ship options add up.
    static const OptionDeclaration ship{
        .names = {QStringLiteral("ship")},
        .help = QT_TRANSLATE_NOOP("CommandLine", "Ship slot N (1 to 8) gets MMSI (\"-\" frees "
                                                 "it); repeatable."),
        .valueName = QStringLiteral("N=MMSI"),
        .target = &CliOptions::ships,
    };
    static const OptionDeclaration clearShips{
        .names = {QStringLiteral("clear-ships")},
        .help = QT_TRANSLATE_NOOP("CommandLine", "Empty every ship slot first."),
        .target = &CliOptions::clearShips,
    };
    // Only the port is required here. That at least one of --own, --ship, --ships-file and
    // --clear-ships is present is a rule across options, checked in takeArguments().
    static const CommandDeclaration command{
        .name = QStringLiteral("write"),
        .description = QT_TRANSLATE_NOOP(
            "CommandLine", "writes MMSIs and reads them back; slots not named keep what the beacon "
                           "holds"),
        .synopsis = QStringLiteral("--port P [--own MMSI] [--ship N=MMSI ...] [--ships-file F] "
                                   "[--clear-ships] [--force]"),
        .options = {OptionUse::required(CommandOptions::port()),
                    OptionUse::optional(CommandOptions::json()), OptionUse::optional(own),
                    OptionUse::optional(ship), OptionUse::optional(CommandOptions::shipsFile()),
                    OptionUse::optional(clearShips), OptionUse::optional(CommandOptions::force())},
        .create = &makeCommand<WriteCommand>,
    };
    return command;
}
