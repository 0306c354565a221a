// The scan's handling of every line the beacon sends: the own MMSI, the ship slots, the
// firmware's dialect, the verification of a write and the DK conversion.
#include "core/MmsiScan.h"

#include "codec/CodePage.h"
#include "core/Prompts.h"

#include <QRegularExpression>

namespace {

const QString kFreeSlot = QStringLiteral("000000000");

bool isNineDigits(const QString& text)
{
    static const QRegularExpression nineDigits(QStringLiteral("^[0-9]{9}$"));
    return nineDigits.match(text).hasMatch();
}

} // namespace

void MmsiScan::takeLine(const QByteArray& line)
{
    const QString text = fromCodePage(line);
    Q_EMIT logLine(text);
    if (text.isEmpty())
        return;

    QStringList fields;
    switch (classifySentence(text, fields)) {
    case SentenceKind::Mmsi:
        // A parser failure leaves this handler here; the line capture reports it.
        takeOwnMmsiAnswer(fields);
        break;
    case SentenceKind::ShipId:
        takeShipIdAnswer(fields);
        break;
    default:
        return;
    }

    // The beacon is ready for the next item: bring the next tick forward. This also runs the
    // finish when no scan is running.
    m_timer.stop();
    m_timer.start(AfterAnswerMs);
}

void MmsiScan::takeOwnMmsiAnswer(const QStringList& fields)
{
    const OwnMmsiAnswer answer = parseOwnMmsiAnswer(fields);
    m_reportedOwnMmsi = answer.mmsi;
    showOwnMmsi(answer.mmsi);
    // Every own-MMSI answer decides the dialect anew: only firmware with indexed ship slots
    // reports its version here.
    m_dialect = Dialect::fromVersion(answer.softwareVersion);

    ScanState& scan = m_scan;
    if (scan.writing && m_ownMmsi != m_toWrite.ownMmsi)
        scan.success = false;

    if (scan.pending.contains(ScanItem::DkReadOwnMmsi)) {
        scan.pending.exclude(ScanItem::DkReadOwnMmsi);
        // Replacing the first three characters of anything but nine digits would write a
        // number that is no MMSI at all.
        if (!isNineDigits(m_ownMmsi)) {
            m_dkRefused = true;
            stopScan();
            m_prompts.warn(QStringLiteral("DK-Update needs a 9-digit MMSI from the beacon."),
                           QStringLiteral("Orvalo"));
            return;
        }
        // DK conversion: the MMSI moves into the 972 range of man-overboard devices and is
        // written back on the next tick.
        const QString converted = QStringLiteral("972") + m_ownMmsi.mid(3);
        showOwnMmsi(converted);
        m_toWrite.ownMmsi = converted;
        scan.pending.include(ScanItem::DkWriteOwnMmsi);
        scan.success = true;
        scan.writing = true;
    } else if (scan.pending.contains(ScanItem::DkWriteOwnMmsi)) {
        scan.pending.exclude(ScanItem::DkWriteOwnMmsi);
        if (!scan.success)
            m_prompts.inform(QStringLiteral("MMSI-Programming failed!"));
    } else {
        scan.pending.exclude(ScanItem::OwnMmsi);
    }
}

void MmsiScan::takeShipIdAnswer(const QStringList& fields)
{
    const ShipIdAnswer answer = parseShipIdAnswer(fields, m_dialect.ships());
    if (answer.index < 0 || answer.index > 7)
        return;

    const QString mmsi = answer.mmsi == kFreeSlot ? QString() : answer.mmsi;
    const auto slot = static_cast<std::size_t>(answer.index);
    m_ships[slot] = mmsi;
    Q_EMIT shipRead(answer.index, mmsi);
    ScanState& scan = m_scan;
    if (scan.writing && mmsi != m_toWrite.ships[slot])
        scan.success = false;
    if (m_dialect.indexed())
        scan.pending.exclude(shipSlotItem(answer.index));
    else
        scan.pending = {}; // older firmware reports its list in one answer, whatever slot it names
}
