#include "jobs/MmsiRules.h"

#include "codec/CodePage.h"
#include "codec/MmsiChecks.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>

namespace MmsiRules {

namespace {

constexpr std::int32_t HighestMmsi = 999999999;

bool isAllDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

} // namespace

JobReason checkOwn(const QString& typed, QString* padded)
{
    const std::optional<std::int32_t> value = parseInt32(typed);
    if (!value)
        return JobReason(JobReason::Code::NotANumber);
    if (*value < 0 || *value > HighestMmsi)
        return JobReason(JobReason::Code::OutOfRange);
    // A sign converts but is no digit, and leading zeros convert however many there are:
    // "+5" or "0211234567" would go out on the wire as they are, padded or not.
    if (!isAllDigits(typed) || typed.size() > Width)
        return JobReason(JobReason::Code::NotANumber);
    *padded = typed.rightJustified(Width, QLatin1Char('0'));
    return {};
}

bool hasShipLength(const QString& typed)
{
    return typed.isEmpty() || typed.size() == Width;
}

JobReason checkShip(int slot, const QString& typed, QString* mmsi)
{
    using Code = JobReason::Code;
    const QStringList inSlot{QString::number(slot + 1)};
    if (!hasShipLength(typed))
        return JobReason(Code::NotNineDigits, inSlot);
    const std::optional<std::int32_t> value =
        typed.isEmpty() ? std::optional<std::int32_t>(0) : parseInt32(typed);
    if (!value)
        return JobReason(Code::NotANumber, inSlot);
    // A sign converts but is no digit: "-00000000" would go out as a slot's MMSI.
    if (!typed.isEmpty() && !isAllDigits(typed))
        return JobReason(Code::NotNineDigits, inSlot);
    const QString padded = typed.rightJustified(Width, QLatin1Char('0'));
    *mmsi = padded == FreeSlot ? QString() : padded;
    return {};
}

QStringList doubtsBeforeSave(const QString& ownMmsi, const ShipMmsis& ships, bool converted,
                             bool* isError)
{
    QStringList doubts = checkMmsisBeforeSave(ownMmsi, ships);
    // A beacon converted to a man-overboard device must keep its 972 number.
    const bool lost972 = converted && !isConverted(ownMmsi);
    if (lost972) {
        doubts.prepend(QCoreApplication::translate(
                           "MmsiScan", "Error: the own MMSI %1 does not start with 972, but this "
                                       "beacon was converted to a man-overboard device by "
                                       "DK-Update.")
                           .arg(ownMmsi));
    }
    if (isError)
        *isError = lost972;
    return doubts;
}

bool isConverted(const QString& reportedOwnMmsi)
{
    return reportedOwnMmsi.startsWith(QLatin1String("972"));
}

bool namesAMothership(const ShipMmsis& ships)
{
    return std::any_of(ships.begin(), ships.end(),
                       [](const QString& ship) { return !ship.isEmpty(); });
}

QString noMothershipDoubt(const QString& path)
{
    return QCoreApplication::translate("CommandLine",
                                       "The ships file %1 names no mothership: every ship slot "
                                       "would be cleared, and the beacon's alarm would reach no "
                                       "ship.")
        .arg(path);
}

} // namespace MmsiRules
