// read and write: Load and Save from the command line.
#include "cli/BeaconReading.h"
#include "cli/Commands.h"
#include "cli/MmsiOutput.h"
#include "cli/ShipsFile.h"
#include "cli/TerminalPrompts.h"
#include "codec/MmsiChecks.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {

const QString PartialWrite = QStringLiteral(
    "The write was stopped: the beacon may hold some of the new values and some of the old "
    "ones. Read it with \"orvalo-cli read\" and write again.");

void connectLog(MmsiScan& scan, Console& console)
{
    QObject::connect(&scan, &MmsiScan::logLine, &scan,
                     [&console](const QString& line) { console.detail(line); });
}

QString slotText(const BeaconReading& reading, std::size_t slot)
{
    if (!reading.slotRead[slot])
        return QStringLiteral("? (not reported by this firmware)");
    return mmsiLine(reading.ships[slot]);
}

void printReading(const QString& port, const BeaconReading& reading, Console& console)
{
    if (console.json()) {
        QJsonArray ships;
        for (std::size_t slot = 0; slot < reading.ships.size(); ++slot) {
            QJsonObject entry{{QStringLiteral("slot"), int(slot) + 1},
                              {QStringLiteral("read"), reading.slotRead[slot]}};
            entry.insert(QStringLiteral("ship"), reading.slotRead[slot]
                                                     ? mmsiJson(reading.ships[slot])
                                                     : QJsonValue(QJsonValue::Null));
            ships.append(entry);
        }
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
    console.result(QStringLiteral("Firmware version:  ") +
                   (reading.dialect.version().isEmpty()
                        ? QStringLiteral("not reported (older firmware)")
                        : reading.dialect.version()));
    console.result(QStringLiteral("Own MMSI:          ") + mmsiLine(reading.ownMmsi));
    for (std::size_t slot = 0; slot < reading.ships.size(); ++slot)
        console.result(QStringLiteral("ShipID #%1:         ").arg(slot + 1) +
                       slotText(reading, slot));
}

// --own: up to nine digits, padded with leading zeros as the window does.
bool takeOwn(const QString& text, QString* own, QString* error)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(text).hasMatch()) {
        *error = QStringLiteral("--own %1: an MMSI has nine digits.").arg(text);
        return false;
    }
    *own = text.rightJustified(9, QLatin1Char('0'));
    return true;
}

// --ship N=MMSI: slot 1 to 8, nine digits, or "-" (or nine zeros) for a free slot.
bool takeShip(const QString& argument, ShipMmsis& ships, QString* error)
{
    static const QRegularExpression form(QStringLiteral("^([1-8])=([0-9]{9}|-)$"));
    const QRegularExpressionMatch match = form.match(argument);
    if (!match.hasMatch()) {
        *error = QStringLiteral("--ship %1: give a slot 1 to 8 and a 9-digit MMSI (or \"-\" for "
                                "a free slot), e.g. --ship 2=211220480.")
                     .arg(argument);
        return false;
    }
    const QString mmsi = match.captured(2);
    ships[std::size_t(match.captured(1).toInt() - 1)] =
        mmsi == QLatin1String("-") || mmsi == QLatin1String("000000000") ? QString() : mmsi;
    return true;
}

} // namespace

int runRead(const CliOptions& options, Console& console)
{
    TerminalPrompts prompts(console);
    BeaconLine line(console);
    if (!line.openFor(options.port))
        return ExitCode::PortFailed;
    MmsiScan scan(line.port(), prompts);
    connectLog(scan, console);
    BeaconReading reading;
    const int code = readBeacon(line, scan, console, &reading);
    if (code != ExitCode::Done)
        return code;
    printReading(options.port, reading, console);
    return ExitCode::Done;
}

int runWrite(const CliOptions& options, Console& console)
{
    // Everything asked for is checked before anything is sent.
    QString error;
    QString own;
    if (!options.own.isEmpty() && !takeOwn(options.own, &own, &error)) {
        console.message(error);
        return ExitCode::BadInput;
    }
    ShipsFile file;
    if (!options.shipsFile.isEmpty()) {
        file = readShipsFile(options.shipsFile);
        if (!file.ok()) {
            console.message(QStringLiteral("Ships file %1: %2").arg(options.shipsFile, file.error));
            return ExitCode::BadInput;
        }
    }
    ShipMmsis named;
    std::array<bool, 8> slotNamed{};
    for (const QString& argument : options.ships) {
        ShipMmsis one;
        if (!takeShip(argument, one, &error)) {
            console.message(error);
            return ExitCode::BadInput;
        }
        const auto slot = std::size_t(argument.left(1).toInt() - 1);
        named[slot] = one[slot];
        slotNamed[slot] = true;
    }
    const bool listGiven = !options.shipsFile.isEmpty() || options.clearShips;
    if (own.isEmpty() && options.ships.isEmpty() && !listGiven) {
        console.message(
            QStringLiteral("Nothing to write: give --own, --ship, --ships-file or --clear-ships."));
        return ExitCode::BadInput;
    }

    TerminalPrompts prompts(console);
    BeaconLine line(console);
    if (!line.openFor(options.port))
        return ExitCode::PortFailed;
    MmsiScan scan(line.port(), prompts);
    connectLog(scan, console);

    // Read first: slots not named keep what the beacon holds, and the firmware's dialect
    // decides how the list is written.
    BeaconReading reading;
    int code = readBeacon(line, scan, console, &reading);
    if (code != ExitCode::Done)
        return code;
    if (!reading.dialect.indexed() && !listGiven) {
        console.message(QStringLiteral(
            "This beacon's firmware reports only its first ship MMSI and rewrites the whole "
            "list on every write: give all ships with --ships-file or --clear-ships."));
        return ExitCode::BadInput;
    }

    const QString ownToWrite = own.isEmpty() ? reading.ownMmsi : own;
    ShipMmsis ships = listGiven ? ShipMmsis{} : reading.ships;
    if (!options.shipsFile.isEmpty())
        ships = file.ships;
    for (std::size_t slot = 0; slot < ships.size(); ++slot) {
        if (slotNamed[slot])
            ships[slot] = named[slot];
    }

    const QStringList doubts = checkMmsisBeforeSave(ownToWrite, ships);
    if (!doubts.isEmpty() && !options.force) {
        for (const QString& doubt : doubts)
            console.message(QStringLiteral("Warning: ") + doubt);
        console.message(QStringLiteral("Nothing was written. Give --force to write anyway."));
        return ExitCode::BadInput;
    }

    const ScanRun run = runScan(line, scan, [&] { return scan.startSave(ownToWrite, ships); });
    if (run.end == JobEnd::Refused)
        return ExitCode::BadInput;
    if (run.end != JobEnd::Finished)
        return scanStopped(run, console, PartialWrite);

    QStringList differences;
    if (scan.ownMmsi() != scan.identityToWrite().ownMmsi)
        differences.append(QStringLiteral("Own MMSI: wrote %1, the beacon reports %2")
                               .arg(scan.identityToWrite().ownMmsi, scan.ownMmsi()));
    if (scan.dialect().indexed()) {
        for (std::size_t slot = 0; slot < ships.size(); ++slot) {
            if (scan.ships()[slot] != scan.identityToWrite().ships[slot])
                differences.append(QStringLiteral("ShipID #%1: wrote %2, the beacon reports %3")
                                       .arg(slot + 1)
                                       .arg(mmsiLine(scan.identityToWrite().ships[slot]),
                                            mmsiLine(scan.ships()[slot])));
        }
    }
    const bool verified = run.outcome == MmsiScan::Outcome::Saved;
    if (console.json()) {
        QJsonArray written;
        for (const QString& ship : scan.identityToWrite().ships)
            written.append(mmsiJson(ship));
        console.resultJson(
            {{QStringLiteral("result"),
              verified ? QStringLiteral("verified") : QStringLiteral("failed")},
             {QStringLiteral("own_mmsi"), mmsiJson(scan.identityToWrite().ownMmsi)},
             {QStringLiteral("ships"), written},
             {QStringLiteral("warnings"), QJsonArray::fromStringList(doubts)},
             {QStringLiteral("differences"), QJsonArray::fromStringList(differences)}});
    }
    if (run.outcome == MmsiScan::Outcome::NoAnswer) {
        console.message(QStringLiteral("No information! Please check COM-Port."));
        return ExitCode::NoAnswer;
    }
    if (!verified) {
        console.message(QStringLiteral("FAIL: Programming failed!"));
        for (const QString& difference : differences)
            console.message(difference);
        return ExitCode::Refused;
    }
    console.result(QStringLiteral("Programming successful."));
    console.result(QStringLiteral("Own MMSI:          ") +
                   mmsiLine(scan.identityToWrite().ownMmsi));
    for (std::size_t slot = 0; slot < ships.size(); ++slot)
        console.result(QStringLiteral("ShipID #%1:         ").arg(slot + 1) +
                       mmsiLine(scan.identityToWrite().ships[slot]));
    return ExitCode::Done;
}
