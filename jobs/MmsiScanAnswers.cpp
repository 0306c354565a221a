// The scan's handling of every line the beacon sends: the own MMSI, the ship slots, the
// firmware's dialect, the verification of a write and the DK conversion.
#include "jobs/MmsiScan.h"

#include "codec/CodePage.h"
#include "jobs/JobLog.h"
#include "jobs/Prompts.h"

#include <QPointer>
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
    const SentenceKind kind = classifySentence(text, fields);
    if (kind != SentenceKind::Mmsi && kind != SentenceKind::ShipId)
        return;
    // Only a scan that has asked takes answers; anything else is left alone.
    if (m_state != State::Requesting && m_state != State::AwaitingAnswer) {
        qCDebug(lcJobs) << "MmsiScan: an answer in" << m_state << "is ignored:" << text;
        return;
    }

    // A parser failure leaves this handler here; the line capture reports it.
    if (kind == SentenceKind::Mmsi)
        takeOwnMmsiAnswer(fields);
    else
        takeShipIdAnswer(fields);

    // A question before the conversion, or its No, leaves the scan where it is.
    if (m_state != State::Requesting && m_state != State::AwaitingAnswer)
        return;
    // The beacon is ready for the next item: bring the next tick forward.
    enterState(State::Requesting);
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

    if (m_writing && m_ownMmsi != m_toWrite.ownMmsi)
        m_success = false;

    if (isPending(ScanItem::DkReadOwnMmsi)) {
        m_pending.removeAll(ScanItem::DkReadOwnMmsi);
        // Replacing the first three characters of anything but nine digits would write a
        // number that is no MMSI at all.
        if (!isNineDigits(m_ownMmsi)) {
            m_dkRefused = true;
            stopScan();
            m_prompts.warn(JobReason(JobReason::Code::DkNeedsNineDigits).text(), tr("Orvalo"));
            return;
        }
        // DK conversion: the MMSI moves into the 972 range of man-overboard devices and is
        // written back on the next tick, once the technician has confirmed it where asked.
        const QString converted = QStringLiteral("972") + m_ownMmsi.mid(3);
        if (m_dkQuestion)
            askBeforeConverting(converted);
        else
            convertOwnMmsi(converted);
    } else if (isPending(ScanItem::DkWriteOwnMmsi)) {
        m_pending.removeAll(ScanItem::DkWriteOwnMmsi);
        if (!m_success)
            m_prompts.inform(tr("MMSI-Programming failed!"));
    } else {
        m_pending.removeAll(ScanItem::OwnMmsi);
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
    m_slotsAnswered[slot] = true;
    Q_EMIT shipRead(answer.index, mmsi);
    if (m_writing && mmsi != m_toWrite.ships[slot])
        m_success = false;
    if (m_dialect.indexed()) {
        m_pending.removeAll(ShipSlotItems.at(slot));
    } else {
        // Older firmware reports its list in one answer, whatever slot it names.
        m_listAnswered = true;
        m_pending.clear();
    }
}

// ---- The question before the DK conversion ---------------------------------------------------

void MmsiScan::askBeforeConverting(const QString& converted)
{
    // The beacon's own MMSI changes for good: nothing is written before the answer.
    m_timer.stop();
    enterState(State::AwaitingConfirmation);
    const quint64 scan = m_scanNumber;
    const QPointer<MmsiScan> alive(this);
    m_prompts.ask(m_dkQuestion(m_ownMmsi, converted), QStringLiteral("Orvalo"), false,
                  [alive, scan, converted](bool yes) {
                      if (alive)
                          alive->answerDkQuestion(scan, yes, converted);
                  });
}

void MmsiScan::answerDkQuestion(quint64 scan, bool yes, const QString& converted)
{
    // The answer belongs to the conversion that asked, while it still waits for it.
    if (scan != m_scanNumber || m_state != State::AwaitingConfirmation)
        return;
    if (!yes) {
        finish(Outcome::DkDeclined, JobReason(JobReason::Code::DkDeclined));
        return;
    }
    convertOwnMmsi(converted);
    enterState(State::Requesting);
    m_timer.start(AfterAnswerMs);
}

void MmsiScan::convertOwnMmsi(const QString& converted)
{
    showOwnMmsi(converted);
    m_toWrite.ownMmsi = converted;
    m_pending.append(ScanItem::DkWriteOwnMmsi);
    m_success = true;
    m_writing = true;
}
