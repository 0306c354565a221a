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

void MmsiScan::VaCapture1Message(const QByteArray& line)
{
    const QString text = fromCodePage(line);
    Q_EMIT logLine(text);
    if (text.isEmpty())
        return;

    QStringList fields;
    switch (NMEA_Classify(text, fields)) {
    case KIND_MMSI:
        // A parser failure leaves this handler here; the line capture reports it.
        takeOwnMmsiAnswer(fields);
        break;
    case KIND_NSHID:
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
    TNMEA_MMSI mmsi;
    const QString version = NMEA_ParseMMSI(fields, mmsi);
    m_reportedOwnMmsi = mmsi.sMMSI;
    showOwnMmsi(mmsi.sMMSI);
    // Every own-MMSI answer decides the dialect anew: only firmware with indexed ship slots
    // reports its version here.
    const Dialect reported = Dialect::fromVersion(version);
    if (!(reported == m_dialect)) {
        m_dialect = reported;
        Q_EMIT dialectChanged(m_dialect);
    }

    TScanProc& scan = m_scan;
    if (scan.Saving && m_ownMmsi != m_orvalo.MMSI_Own.sMMSI)
        scan.Success = false;

    if (scan.Job.contains(REQ_DK_READ)) {
        scan.Job.exclude(REQ_DK_READ);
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
        m_orvalo.MMSI_Own.sMMSI = converted;
        scan.Job.include(REQ_DK_SETMMSI);
        scan.Success = true;
        scan.Saving = true;
    } else if (scan.Job.contains(REQ_DK_SETMMSI)) {
        scan.Job.exclude(REQ_DK_SETMMSI);
        if (!scan.Success)
            m_prompts.inform(QStringLiteral("MMSI-Programming failed!"));
    } else {
        scan.Job.exclude(REQ_MMSI);
    }
}

void MmsiScan::takeShipIdAnswer(const QStringList& fields)
{
    const TShipIdAnswer answer = NMEA_ParseShipID(fields, m_dialect.ships());
    if (answer.index < 0 || answer.index > 7)
        return;

    const QString mmsi = answer.mmsi == kFreeSlot ? QString() : answer.mmsi;
    const auto slot = static_cast<std::size_t>(answer.index);
    m_ships[slot] = mmsi;
    Q_EMIT shipRead(answer.index, mmsi);
    TScanProc& scan = m_scan;
    if (scan.Saving && mmsi != m_orvalo.a8MMSI_Ship[slot])
        scan.Success = false;
    if (m_dialect.indexed())
        scan.Job.exclude(shipRequest(answer.index));
    else
        scan.Job = {}; // older firmware reports its list in one answer, whatever slot it names
}
