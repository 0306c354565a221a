#include "codec/MmsiDecoder.h"

#include "codec/MidTableText.h"

#include <QCoreApplication>
#include <QHash>
#include <QLatin1StringView>

namespace {

// One kind of station: the leading digits that select it and where its MID starts.
struct PrefixRule {
    QLatin1StringView prefix;
    MmsiKind kind;
    qsizetype midAt; // 0-based position of the three MID digits; -1 when the kind has none
};

// The first rule whose prefix begins the number decides, so the order matters where one prefix
// begins another: "00" (coast station) before "0" (group of ships), and the three-digit device
// prefixes 970/972/974 stay apart from 98/99. A leading 1 other than 111, and a 9 followed by
// anything not listed, match no rule and are unassigned numbers.
constexpr PrefixRule prefixRules[] = {
    {QLatin1StringView("00"), MmsiKind::CoastStation, 2},
    {QLatin1StringView("0"), MmsiKind::GroupOfShips, 1},
    {QLatin1StringView("111"), MmsiKind::SarAircraft, 3},
    {QLatin1StringView("970"), MmsiKind::AisSart, -1},
    {QLatin1StringView("972"), MmsiKind::ManOverboard, -1},
    {QLatin1StringView("974"), MmsiKind::EpirbAis, -1},
    {QLatin1StringView("98"), MmsiKind::CraftOfParentShip, 2},
    {QLatin1StringView("99"), MmsiKind::AidToNavigation, 2},
    {QLatin1StringView("8"), MmsiKind::HandheldVhf, 1},
    {QLatin1StringView("2"), MmsiKind::ShipStation, 0},
    {QLatin1StringView("3"), MmsiKind::ShipStation, 0},
    {QLatin1StringView("4"), MmsiKind::ShipStation, 0},
    {QLatin1StringView("5"), MmsiKind::ShipStation, 0},
    {QLatin1StringView("6"), MmsiKind::ShipStation, 0},
    {QLatin1StringView("7"), MmsiKind::ShipStation, 0},
};

constexpr qsizetype mmsiLength = 9;
constexpr qsizetype midLength = 3;

bool isNineAsciiDigits(const QString& text)
{
    if (text.size() != mmsiLength)
        return false;
    // ASCII only: QChar::isDigit() would also let digits of other scripts through.
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

QList<MidEntry> parseMidTable(QByteArrayView text)
{
    QList<MidEntry> table;
    const QString all = QString::fromUtf8(text);
    for (const QStringView rawLine : QStringView(all).split(u'\n')) {
        const QStringView line = rawLine.trimmed(); // also drops a '\r' of a Windows checkout
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // MID, name, ISO code ("-" for none), the administration's code. A line without a TAB
        // keeps its text as the MID and an empty country, so the table checks see it instead
        // of it vanishing quietly.
        const QList<QStringView> fields = line.split(u'\t');
        const auto field = [&fields](qsizetype index) {
            return index < fields.size() ? fields.at(index).trimmed().toString() : QString();
        };
        MidEntry entry{field(0), field(1), field(2), field(3)};
        if (entry.countryCode == QLatin1String("-"))
            entry.countryCode.clear();
        table.append(entry);
    }
    return table;
}

} // namespace

const QList<MidEntry>& midTable()
{
    static const QList<MidEntry> table = parseMidTable(midTableText());
    return table;
}

namespace {

const MidEntry* midEntry(const QString& mid)
{
    static const QHash<QString, const MidEntry*> entries = [] {
        QHash<QString, const MidEntry*> byMid;
        for (const MidEntry& entry : midTable())
            byMid.insert(entry.mid, &entry);
        return byMid;
    }();
    return entries.value(mid);
}

} // namespace

QString midCountry(const QString& mid)
{
    const MidEntry* entry = midEntry(mid);
    return entry ? entry->country : QString();
}

QString translatedCountry(const QString& englishName)
{
    // The translations of the names are made from the MID table and iso-codes at build time
    // (i18n/CountryNames.cmake), keyed by the English name.
    return QCoreApplication::translate("MidCountry", englishName.toUtf8().constData());
}

MmsiInfo decodeMmsi(const QString& mmsi)
{
    MmsiInfo info;
    if (!isNineAsciiDigits(mmsi))
        return info; // NotAnMmsi

    info.kind = MmsiKind::Unassigned;
    for (const PrefixRule& rule : prefixRules) {
        if (!mmsi.startsWith(rule.prefix))
            continue;
        info.kind = rule.kind;
        if (rule.midAt >= 0) {
            info.mid = mmsi.mid(rule.midAt, midLength);
            if (const MidEntry* entry = midEntry(info.mid)) {
                info.country = entry->country;
                info.countryCode = entry->countryCode;
            }
        }
        break;
    }
    return info;
}

QString MmsiInfo::kindText() const
{
    switch (kind) {
    case MmsiKind::NotAnMmsi:
        return QCoreApplication::translate("MmsiDecoder", "not an MMSI");
    case MmsiKind::ShipStation:
        return QCoreApplication::translate("MmsiDecoder", "ship station");
    case MmsiKind::GroupOfShips:
        return QCoreApplication::translate("MmsiDecoder", "group of ships");
    case MmsiKind::CoastStation:
        return QCoreApplication::translate("MmsiDecoder", "coast station");
    case MmsiKind::SarAircraft:
        return QCoreApplication::translate("MmsiDecoder", "search-and-rescue aircraft");
    case MmsiKind::HandheldVhf:
        return QCoreApplication::translate("MmsiDecoder", "handheld VHF");
    case MmsiKind::CraftOfParentShip:
        return QCoreApplication::translate("MmsiDecoder", "craft of a parent ship");
    case MmsiKind::AidToNavigation:
        return QCoreApplication::translate("MmsiDecoder", "aid to navigation");
    case MmsiKind::AisSart:
        return QCoreApplication::translate("MmsiDecoder", "AIS-SART");
    case MmsiKind::ManOverboard:
        return QCoreApplication::translate("MmsiDecoder", "man-overboard device");
    case MmsiKind::EpirbAis:
        return QCoreApplication::translate("MmsiDecoder", "EPIRB-AIS");
    case MmsiKind::Unassigned:
        return QCoreApplication::translate("MmsiDecoder", "unassigned number");
    }
    return QString();
}

QString MmsiInfo::countryName() const
{
    return country.isEmpty() ? QString() : translatedCountry(country);
}

QString MmsiInfo::summary() const
{
    // Kinds without a MID (the devices, unassigned numbers, not an MMSI) are their kind alone.
    if (mid.isEmpty())
        return kindText();
    if (knownCountry())
        return kindText() + QStringLiteral(", ") + countryName();
    return QCoreApplication::translate("MmsiDecoder", "%1, MID %2 unknown").arg(kindText(), mid);
}
