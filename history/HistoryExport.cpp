/*
 * Turns history entries into CSV lines and JSON objects without touching a file or keeping state
 * between calls, apart from the header list, which is built once. For CSV, an entry is flattened
 * into a row of 42 texts, and fieldsLine() quotes and joins them; the header goes through the same
 * function. For JSON, the nested parts stay nested. The row and the header are two separate lists
 * matched by position alone, so a column added, moved or removed in one needs the same change in
 * the other.
 */
#include "history/HistoryExport.h"

#include "history/CsvField.h"

#include <QJsonArray>

namespace {

// Gives eight fields whether or not the slots were read, so that the columns after them keep their
// place. In CSV, slots that were not read therefore look the same as eight free ones; shipsJson()
// keeps the two apart.
QStringList shipFields(const std::optional<HistoryEntry::Ships>& ships)
{
    QStringList fields;
    for (int slot = 0; slot < HistoryEntry::ShipSlots; ++slot)
        fields << (ships ? (*ships)[size_t(slot)] : QString());
    return fields;
}

// The order must be that of csvHeader(): 13 general fields, 8 ship slots before and 8 after, 6
// device fields, 5 configuration fields and 2 for the update file, 42 in all. Nothing checks this
// at run time.
QStringList csvRow(const HistoryEntry& entry)
{
    // A missing device or configuration becomes a default one whose texts are all empty, so its
    // columns stay in the row as empty fields.
    const HistoryEntry::Device device = entry.device.value_or(HistoryEntry::Device{});
    const HistoryEntry::Configuration configuration =
        entry.configuration.value_or(HistoryEntry::Configuration{});
    // The time is cut to whole seconds here, while JSON keeps the milliseconds. Job and result are
    // the English words for people, not the stable texts that JSON carries.
    QStringList row = {entry.id.toString(QUuid::WithoutBraces),
                       entry.utc.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                       entry.bench,
                       entry.technician,
                       entry.port,
                       entry.toolVersion,
                       HistoryEntry::jobName(entry.job),
                       HistoryEntry::resultName(entry.result),
                       entry.reason.englishText(),
                       entry.ownMmsiBefore,
                       entry.ownMmsiAfter,
                       entry.firmwareBefore,
                       entry.firmwareAfter};
    row << shipFields(entry.shipsBefore) << shipFields(entry.shipsAfter);
    row << device.partNumber << device.hardwareRevision << device.bootloaderVersion
        << device.softwareVersion << device.productionDate << device.serialNumber;
    row << configuration.hardwareRevision << configuration.serialNumber << configuration.modelNumber
        << configuration.productionDate << configuration.crc;
    row << entry.updateFileName << entry.updateFileVersion;
    return row;
}

// Each field goes through csvField() before the join, so a comma inside a value is already quoted
// and the commas added here are the separators. The line end is part of the result: callers append
// lines one after another without adding their own.
QByteArray fieldsLine(const QStringList& fields)
{
    QStringList quoted;
    for (const QString& field : fields)
        quoted << csvField(field);
    return quoted.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

// Null means the slots were not read. When they were, the array holds eight texts in slot order,
// with "" for a free slot, so the index in the array is the slot number.
QJsonValue shipsJson(const std::optional<HistoryEntry::Ships>& ships)
{
    if (!ships)
        return QJsonValue::Null;
    QJsonArray slots;
    for (const QString& mmsi : *ships)
        slots.append(mmsi);
    return slots;
}

} // namespace

namespace HistoryExport {

// The list is built at the first call and lives until the program ends, so the returned reference
// stays valid. The texts are plain literals and not translated: a file reads the same on every
// bench.
const QStringList& csvHeader()
{
    static const QStringList Header = [] {
        QStringList header = {QStringLiteral("Id"),
                              QStringLiteral("UTC time"),
                              QStringLiteral("Bench"),
                              QStringLiteral("Technician"),
                              QStringLiteral("Port"),
                              QStringLiteral("Tool version"),
                              QStringLiteral("Job"),
                              QStringLiteral("Result"),
                              QStringLiteral("Reason"),
                              QStringLiteral("Own MMSI before"),
                              QStringLiteral("Own MMSI after"),
                              QStringLiteral("Firmware before"),
                              QStringLiteral("Firmware after")};
        // Eight "before" columns come first, then eight "after", as csvRow() writes them. The
        // titles count from 1 and the array from 0: "ShipID #1 before" is shipsBefore[0], and
        // "ShipID #8 after" is shipsAfter[7].
        for (const char* phase : {"before", "after"}) {
            for (int slot = 1; slot <= HistoryEntry::ShipSlots; ++slot)
                header << QStringLiteral("ShipID #%1 %2").arg(slot).arg(QLatin1String(phase));
        }
        header << QStringLiteral("Part number") << QStringLiteral("Hardware revision")
               << QStringLiteral("Bootloader version") << QStringLiteral("Software version")
               << QStringLiteral("Production date") << QStringLiteral("Serial number")
               << QStringLiteral("Config hardware revision")
               << QStringLiteral("Config serial number") << QStringLiteral("Model number")
               << QStringLiteral("Config production date") << QStringLiteral("Config CRC")
               << QStringLiteral("Update file") << QStringLiteral("Update file version");
        return header;
    }();
    return Header;
}

QByteArray csvHeaderLine()
{
    return fieldsLine(csvHeader());
}

QByteArray csvLine(const HistoryEntry& entry)
{
    return fieldsLine(csvRow(entry));
}

// Holds the whole export in memory. With no entries the result is the header line alone.
QByteArray csv(const QList<HistoryEntry>& entries)
{
    QByteArray text = csvHeaderLine();
    for (const HistoryEntry& entry : entries)
        text += csvLine(entry);
    return text;
}

// The stable texts of job, result and reason code are what a script should compare; "reason" is
// wording for people. Plain texts go out as strings, "" when unknown, and only the ship slots, the
// device and the configuration can be null.
QJsonObject json(const HistoryEntry& entry)
{
    QJsonObject object{
        {QStringLiteral("id"), entry.id.toString(QUuid::WithoutBraces)},
        {QStringLiteral("utc"), entry.utc.toUTC().toString(Qt::ISODateWithMs)},
        {QStringLiteral("bench"), entry.bench},
        {QStringLiteral("technician"), entry.technician},
        {QStringLiteral("port"), entry.port},
        {QStringLiteral("toolVersion"), entry.toolVersion},
        {QStringLiteral("job"), HistoryEntry::jobText(entry.job)},
        {QStringLiteral("result"), HistoryEntry::resultText(entry.result)},
        {QStringLiteral("reason"), entry.reason.englishText()},
        {QStringLiteral("reasonCode"), entry.reason.codeText()},
        {QStringLiteral("ownMmsiBefore"), entry.ownMmsiBefore},
        {QStringLiteral("ownMmsiAfter"), entry.ownMmsiAfter},
        {QStringLiteral("firmwareBefore"), entry.firmwareBefore},
        {QStringLiteral("firmwareAfter"), entry.firmwareAfter},
        {QStringLiteral("shipsBefore"), shipsJson(entry.shipsBefore)},
        {QStringLiteral("shipsAfter"), shipsJson(entry.shipsAfter)},
        {QStringLiteral("updateFileName"), entry.updateFileName},
        {QStringLiteral("updateFileVersion"), entry.updateFileVersion},
    };
    // The key is there in both cases, with null for a device that was not read, so a script can
    // look it up without first asking whether it exists.
    if (entry.device)
        object.insert(
            QStringLiteral("device"),
            QJsonObject{{QStringLiteral("partNumber"), entry.device->partNumber},
                        {QStringLiteral("hardwareRevision"), entry.device->hardwareRevision},
                        {QStringLiteral("bootloaderVersion"), entry.device->bootloaderVersion},
                        {QStringLiteral("softwareVersion"), entry.device->softwareVersion},
                        {QStringLiteral("productionDate"), entry.device->productionDate},
                        {QStringLiteral("serialNumber"), entry.device->serialNumber}});
    else
        object.insert(QStringLiteral("device"), QJsonValue::Null);
    if (entry.configuration)
        object.insert(
            QStringLiteral("configuration"),
            QJsonObject{{QStringLiteral("hardwareRevision"), entry.configuration->hardwareRevision},
                        {QStringLiteral("serialNumber"), entry.configuration->serialNumber},
                        {QStringLiteral("modelNumber"), entry.configuration->modelNumber},
                        {QStringLiteral("productionDate"), entry.configuration->productionDate},
                        {QStringLiteral("crc"), entry.configuration->crc}});
    else
        object.insert(QStringLiteral("configuration"), QJsonValue::Null);
    return object;
}

// No entries give {"entries": []}, so the outer shape is the same for any search.
QJsonObject json(const QList<HistoryEntry>& entries)
{
    QJsonArray array;
    for (const HistoryEntry& entry : entries)
        array.append(json(entry));
    return QJsonObject{{QStringLiteral("entries"), array}};
}

} // namespace HistoryExport
