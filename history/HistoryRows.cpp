/*
 * Turns a HistoryEntry into the column values of one history_jobs row and builds the entry again
 * from such a row. columns(), values() and entry() are tied together by position alone, so a
 * column added, removed or moved in one must change in the other two at the same place. Ship slots
 * and reason values are packed into JSON text for their columns, and insertShips() also writes the
 * occupied slots as rows of their own, so that they can be searched. The caller brings the
 * prepared query and whatever transaction surrounds it.
 */
#include "history/HistoryRows.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// A text column's value: never null (the columns are NOT NULL), and without NUL characters,
// which PostgreSQL refuses in text: an entry the shared database can never take would stop
// the outbox behind it.
QVariant text(const QString& value)
{
    // A NULL that is bound explicitly does not fall back on the column's DEFAULT, so a null string
    // has to become an empty one before it is bound.
    QString stored = value.isNull() ? QStringLiteral("") : value;
    stored.remove(QChar(u'\0'));
    return stored;
}

} // namespace

namespace HistoryRows {

// `seq` is not listed, because values() has nothing to give for it. The two reason columns of
// version 3 stand at the end, apart from `reason`, which is the ninth.
const QStringList& columns()
{
    static const QStringList Columns = {
        QStringLiteral("uuid"),
        QStringLiteral("utc"),
        QStringLiteral("bench"),
        QStringLiteral("technician"),
        QStringLiteral("port"),
        QStringLiteral("tool_version"),
        QStringLiteral("job"),
        QStringLiteral("result"),
        QStringLiteral("reason"),
        QStringLiteral("own_mmsi_before"),
        QStringLiteral("own_mmsi_after"),
        QStringLiteral("firmware_before"),
        QStringLiteral("firmware_after"),
        QStringLiteral("ships_before"),
        QStringLiteral("ships_after"),
        QStringLiteral("update_file"),
        QStringLiteral("update_version"),
        QStringLiteral("beacon_mmsi"),
        QStringLiteral("device_known"),
        QStringLiteral("device_part_number"),
        QStringLiteral("device_hardware_revision"),
        QStringLiteral("device_bootloader_version"),
        QStringLiteral("device_software_version"),
        QStringLiteral("device_production_date"),
        QStringLiteral("device_serial_number"),
        QStringLiteral("config_known"),
        QStringLiteral("config_hardware_revision"),
        QStringLiteral("config_serial_number"),
        QStringLiteral("config_model_number"),
        QStringLiteral("config_production_date"),
        QStringLiteral("config_crc"),
        QStringLiteral("reason_code"),
        QStringLiteral("reason_values"),
    };
    return Columns;
}

// The prefix is put before each name as it is, so it must bring its own dot. In a wider SELECT,
// the position where this list starts is what entry() needs as `first`.
QString selectList(const QString& prefix)
{
    QStringList prefixed;
    for (const QString& column : columns())
        prefixed << prefix + column;
    return prefixed.join(QStringLiteral(", "));
}

QVariantList values(const HistoryEntry& entry)
{
    // A device or configuration that was not read is stored as empty texts, as its columns cannot
    // be NULL. Only the flags device_known and config_known tell it from one that was read and had
    // empty fields.
    const HistoryEntry::Device device = entry.device.value_or(HistoryEntry::Device{});
    const HistoryEntry::Configuration configuration =
        entry.configuration.value_or(HistoryEntry::Configuration{});
    return {
        entry.id.toString(QUuid::WithoutBraces),
        timeText(entry.utc),
        text(entry.bench),
        text(entry.technician),
        text(entry.port),
        text(entry.toolVersion),
        HistoryEntry::jobText(entry.job),
        HistoryEntry::resultText(entry.result),
        // In English for whoever reads the database without the tool; the tool shows the code.
        text(entry.reason.englishText()),
        text(entry.ownMmsiBefore),
        text(entry.ownMmsiAfter),
        text(entry.firmwareBefore),
        text(entry.firmwareAfter),
        shipsText(entry.shipsBefore),
        shipsText(entry.shipsAfter),
        text(entry.updateFileName),
        text(entry.updateFileVersion),
        beaconKey(entry),
        entry.device ? 1 : 0,
        text(device.partNumber),
        text(device.hardwareRevision),
        text(device.bootloaderVersion),
        text(device.softwareVersion),
        text(device.productionDate),
        text(device.serialNumber),
        entry.configuration ? 1 : 0,
        text(configuration.hardwareRevision),
        text(configuration.serialNumber),
        text(configuration.modelNumber),
        text(configuration.productionDate),
        text(configuration.crc),
        text(entry.reason.codeText()),
        valuesText(entry.reason.values()),
    };
}

// Each call of next() takes one column and moves on, so the reads must stay in the order of
// columns(). A column whose value is not needed still has to be taken, or all the fields after it
// shift by one.
HistoryEntry entry(const QSqlQuery& query, int first)
{
    int column = first;
    const auto next = [&query, &column] { return query.value(column++); };
    const auto nextText = [&next] { return next().toString(); };
    HistoryEntry read;
    read.id = QUuid::fromString(nextText());
    // Text that does not parse gives an invalid time here, not an error; the "Z" written by
    // timeText() makes the time read back a UTC one.
    read.utc = QDateTime::fromString(nextText(), Qt::ISODateWithMs);
    read.bench = nextText();
    read.technician = nextText();
    read.port = nextText();
    read.toolVersion = nextText();
    read.job = HistoryEntry::jobFromText(nextText());
    read.result = HistoryEntry::resultFromText(nextText());
    // Kept aside until the end: the reason is built from this text together with the code and
    // values, which are the last two columns.
    const QString reasonText = nextText();
    read.ownMmsiBefore = nextText();
    read.ownMmsiAfter = nextText();
    read.firmwareBefore = nextText();
    read.firmwareAfter = nextText();
    read.shipsBefore = shipsFromText(next());
    read.shipsAfter = shipsFromText(next());
    read.updateFileName = nextText();
    read.updateFileVersion = nextText();
    next(); // beacon_mmsi: made from the own MMSIs
    // The device's six columns are read whatever the flag says, to keep the column count in step;
    // the flag only decides whether the result is attached to the entry. The configuration below
    // works the same way.
    const bool deviceKnown = next().toInt() != 0;
    HistoryEntry::Device device;
    device.partNumber = nextText();
    device.hardwareRevision = nextText();
    device.bootloaderVersion = nextText();
    device.softwareVersion = nextText();
    device.productionDate = nextText();
    device.serialNumber = nextText();
    if (deviceKnown)
        read.device = device;
    const bool configurationKnown = next().toInt() != 0;
    HistoryEntry::Configuration configuration;
    configuration.hardwareRevision = nextText();
    configuration.serialNumber = nextText();
    configuration.modelNumber = nextText();
    configuration.productionDate = nextText();
    configuration.crc = nextText();
    if (configurationKnown)
        read.configuration = configuration;
    // Read into a variable before the call below: C++ does not fix the order in which arguments
    // are evaluated, so two next() calls among them could swap code and values.
    const QString reasonCode = nextText();
    read.reason = JobReason::fromStored(reasonCode, valuesFromText(next()), reasonText);
    return read;
}

// Goes through the same text() as the other columns, so that a key made for a lookup equals the
// one stored.
QString beaconKey(const HistoryEntry& entry)
{
    return text(entry.beaconMmsi()).toString();
}

QString timeText(const QDateTime& utc)
{
    // Converted to UTC first: 14:00 at two hours ahead of UTC is stored as 12:00 with "Z". Without
    // this, times of different zones would not sort as text.
    return utc.toUTC().toString(Qt::ISODateWithMs);
}

QVariant shipsText(const std::optional<HistoryEntry::Ships>& ships)
{
    if (!ships)
        return QVariant(QMetaType::fromType<QString>()); // null: not read
    // Free slots are kept as empty texts, so that a ship's place in the array is its slot number.
    QJsonArray slots;
    for (const QString& mmsi : *ships)
        slots.append(text(mmsi).toString());
    return QString::fromUtf8(QJsonDocument(slots).toJson(QJsonDocument::Compact));
}

std::optional<HistoryEntry::Ships> shipsFromText(const QVariant& text)
{
    if (text.isNull() || text.toString().isEmpty())
        return std::nullopt;
    // Text that is not a JSON array gives an empty array here, and so slots that were read but
    // hold nothing, not nullopt. A shorter array fills only the first slots, and a longer one is
    // cut at ShipSlots.
    const QJsonArray slots = QJsonDocument::fromJson(text.toString().toUtf8()).array();
    HistoryEntry::Ships ships;
    for (int slot = 0; slot < HistoryEntry::ShipSlots && slot < slots.size(); ++slot)
        ships[size_t(slot)] = slots[slot].toString();
    return ships;
}

QString valuesText(const QStringList& values)
{
    // No values are stored as an empty text and not as "[]"; valuesFromText() reads both as an
    // empty list.
    if (values.isEmpty())
        return QStringLiteral("");
    return QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(values)).toJson(QJsonDocument::Compact));
}

QStringList valuesFromText(const QVariant& text)
{
    QStringList values;
    const QJsonArray array = QJsonDocument::fromJson(text.toString().toUtf8()).array();
    for (const QJsonValue& value : array)
        values.append(value.toString());
    return values;
}

QString insertShipStatement()
{
    return QStringLiteral(
        "INSERT INTO history_ships (uuid, phase, slot, mmsi) VALUES (?, ?, ?, ?)");
}

// Stops at the first failure with the database's words in `error`, which must not be null. Rows
// inserted before the failure are not taken back here: that is for the caller's transaction.
bool insertShips(QSqlQuery& insert, const QString& uuid,
                 const std::optional<HistoryEntry::Ships>& before,
                 const std::optional<HistoryEntry::Ships>& after, QString* error)
{
    const auto insertPhase = [&](const QString& phase,
                                 const std::optional<HistoryEntry::Ships>& ships) {
        // Slots the job did not read make no rows, and that counts as success.
        if (!ships)
            return true;
        for (int slot = 0; slot < HistoryEntry::ShipSlots; ++slot) {
            const QString mmsi = text((*ships)[size_t(slot)]).toString();
            // A free slot is skipped but the numbering goes on: ships in slots 0 and 5 make two
            // rows, with slot 0 and slot 5.
            if (mmsi.isEmpty())
                continue;
            // Bound by position, in the order of the columns in insertShipStatement(). After
            // exec() the next addBindValue() starts again at the first placeholder, so one
            // prepared query serves all slots.
            insert.addBindValue(uuid);
            insert.addBindValue(phase);
            insert.addBindValue(slot);
            insert.addBindValue(mmsi);
            if (!insert.exec()) {
                *error = insert.lastError().text();
                return false;
            }
        }
        return true;
    };
    return insertPhase(QStringLiteral("before"), before) &&
           insertPhase(QStringLiteral("after"), after);
}

} // namespace HistoryRows
