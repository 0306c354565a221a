// The request scan: starting Load, Save and the DK conversion, the states, one tick of the
// scan, the write and its pause, and the end.
#include "jobs/MmsiScan.h"

#include "codec/CodePage.h"
#include "jobs/JobLog.h"
#include "jobs/MmsiRules.h"
#include "jobs/Prompts.h"
#include "jobs/ScanItemSentences.h"
#include "serial/BeaconLink.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>

namespace {

constexpr int ProgressAtStart = 10;
constexpr int ProgressStep = 10;
constexpr int ProgressFull = 100;

const JobReason NoInformation(JobReason::Code::NoInformation);
const JobReason ProgrammingFailed(JobReason::Code::ProgrammingFailed);

// The slots 0..7 as a reason names them: "4", "5" for slots 3 and 4.
QStringList slotNumbers(const QList<int>& slots)
{
    QStringList numbers;
    for (const int slot : slots)
        numbers.append(QString::number(slot + 1));
    return numbers;
}

} // namespace

MmsiScan::MmsiScan(BeaconLink& link, Prompts& prompts, QObject* parent)
    : QObject(parent), m_link(link), m_prompts(prompts), m_drain(link.port())
{
    m_timer.setInterval(200);
    connect(&m_timer, &QTimer::timeout, this, &MmsiScan::tick);
    m_pauseTimer.setSingleShot(true);
    m_pauseTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_pauseTimer, &QTimer::timeout, this, &MmsiScan::sendReadBack);
    connect(&m_drain, &WriteDrain::drained, this, &MmsiScan::writeHasLeft);
}

MmsiScan::~MmsiScan()
{
    m_link.lines().release(this);
}

void MmsiScan::enterState(State next)
{
    if (next == m_state)
        return;
    qCDebug(lcJobs) << "MmsiScan:" << m_state << "->" << next;
    m_state = next;
    Q_EMIT stateChanged(next);
}

// ---- Values shown -----------------------------------------------------------------------------

void MmsiScan::clearValues()
{
    m_ships = {};
    m_ownMmsi.clear();
    Q_EMIT fieldsCleared();
}

void MmsiScan::setOwnMmsi(const QString& text)
{
    m_ownMmsi = text;
}

void MmsiScan::shipTyped(int slot)
{
    m_unreadSlots.removeAll(slot);
}

void MmsiScan::forgetLoad()
{
    m_unreadSlots.clear();
}

void MmsiScan::showOwnMmsi(const QString& mmsi)
{
    m_ownMmsi = mmsi;
    Q_EMIT ownMmsiChanged(mmsi);
}

void MmsiScan::setProgress(int position)
{
    // The bar holds at its ends: steps beyond full leave it full.
    m_progress = std::clamp(position, 0, ProgressFull);
    Q_EMIT progressChanged(m_progress);
}

// ---- Starting a scan --------------------------------------------------------------------------

void MmsiScan::startLoad()
{
    stop();
    clearValues();
    begin(ScanResult::Command::Load, ScanPlan::load());
    m_writing = false;
    setProgress(ProgressAtStart);
    m_timer.start(FirstTickMs);
}

void MmsiScan::startDkConversion()
{
    stop();
    // The conversion reads and writes the own MMSI only: the ships read before stay as they
    // are (emptied, they would look free, and a later Save would free them on the beacon).
    showOwnMmsi(QString());
    begin(ScanResult::Command::DkConversion, ScanPlan::dkConversion());
    m_writing = false;
    setProgress(ProgressAtStart);
    m_timer.start(FirstTickMs);
}

void MmsiScan::begin(ScanResult::Command command, const ScanPlan& plan)
{
    ++m_scanNumber;
    m_command = command;
    m_plan = plan;
    m_pending = plan.pendingAtStart();
    m_position = 0;
    m_tries = 0;
    m_dkRefused = false;
    m_slotsAnswered = {};
    m_listAnswered = false;
    m_refusedSlot.reset();
    m_link.lines().hold(this, [this](const QByteArray& line) { takeLine(line); });
    enterState(State::Starting);
}

bool MmsiScan::startSave(const QString& ownMmsi, const ShipMmsis& shipCells,
                         SaveQuestions questions)
{
    stop();
    begin(ScanResult::Command::Save, ScanPlan::save(m_dialect));
    m_writing = false;
    if (!takeValuesToSave(ownMmsi, shipCells))
        return false;
    // A slot the beacon did not report is unknown, not free: writing it would overwrite the
    // mothership it may hold.
    if (const JobReason unread = unreadRefusal(); !unread.isEmpty())
        return refuseSave(unread, false);

    bool isError = false;
    // Questioned already by the caller (the crew before its run, the command line before its
    // write): the same questions are not asked again.
    const QStringList doubts =
        questions == SaveQuestions::Ask ? doubtsBeforeSave(&isError) : QStringList();
    if (doubts.isEmpty()) {
        beginWriting();
        return true;
    }
    // A man-overboard beacon alerts the ships it holds: numbers that cannot be those ships are
    // questioned before anything is written.
    enterState(State::AwaitingConfirmation);
    const quint64 scan = m_scanNumber;
    const QPointer<MmsiScan> alive(this);
    m_prompts.ask(
        tr("Please check before saving:\n\n%1\n\nSave anyway?").arg(doubts.join(QLatin1Char('\n'))),
        tr("Orvalo"), isError, [alive, scan](bool yes) {
            if (alive)
                alive->answerQuestion(scan, yes);
        });
    return true;
}

void MmsiScan::answerQuestion(quint64 scan, bool yes)
{
    // The answer belongs to the scan that asked, while it still waits for it.
    if (scan != m_scanNumber || m_state != State::AwaitingConfirmation)
        return;
    if (yes)
        beginWriting();
    else
        finish(Outcome::SaveDeclined, JobReason(JobReason::Code::SaveDeclined));
}

void MmsiScan::beginWriting()
{
    m_writing = true;
    m_success = true;
    m_timer.setInterval(FirstTickMs);
    setProgress(ProgressAtStart);
    // The fields are refilled by the beacon's read-backs.
    clearValues();
    enterState(State::Starting);
    m_timer.start();
}

bool MmsiScan::refuseSave(const JobReason& reason, bool isError)
{
    if (isError)
        m_prompts.error(reason.text(), tr("Error"));
    else
        m_prompts.warn(reason.text(), tr("Warning"));
    finish(Outcome::SaveRefused, reason);
    return false;
}

bool MmsiScan::takeValuesToSave(const QString& ownMmsi, const ShipMmsis& shipCells)
{
    // The rules every front end shares; a cell's message names its slot, so the technician
    // finds the cell to correct.
    if (const JobReason own = MmsiRules::checkOwn(ownMmsi, &m_toWrite.ownMmsi); !own.isEmpty())
        return refuseSave(own, true);
    showOwnMmsi(m_toWrite.ownMmsi);

    // Every cell is checked for its length before any value is looked at.
    for (std::size_t slot = 0; slot < shipCells.size(); ++slot) {
        if (!MmsiRules::hasShipLength(shipCells[slot])) {
            m_refusedSlot = static_cast<int>(slot);
            return refuseSave(
                JobReason(JobReason::Code::NotNineDigits, {QString::number(slot + 1)}), true);
        }
    }
    for (std::size_t slot = 0; slot < shipCells.size(); ++slot) {
        const JobReason refused =
            MmsiRules::checkShip(static_cast<int>(slot), shipCells[slot], &m_toWrite.ships[slot]);
        if (!refused.isEmpty()) {
            m_refusedSlot = static_cast<int>(slot);
            return refuseSave(refused, true);
        }
    }
    return true;
}

JobReason MmsiScan::unreadRefusal() const
{
    if (m_unreadSlots.isEmpty())
        return {};
    return JobReason(JobReason::Code::SlotsNotRead, slotNumbers(m_unreadSlots));
}

QStringList MmsiScan::doubtsBeforeSave(bool* isError) const
{
    const bool converted = m_converted || MmsiRules::isConverted(m_reportedOwnMmsi);
    return MmsiRules::doubtsBeforeSave(m_toWrite.ownMmsi, m_toWrite.ships, converted, isError);
}

void MmsiScan::stop()
{
    if (!isRunning())
        return;
    finish(Outcome::Stopped, JobReason(JobReason::Code::Stopped));
}

// ---- Sending ----------------------------------------------------------------------------------

void MmsiScan::sendSentence(const QString& body)
{
    SerialPort& port = m_link.port();
    if (!port.isOpen() || body.isEmpty())
        return;
    const QString sentence = frameSentence(body);
    // A lost write shows up as a missing answer, which the retry limit takes care of.
    if (!port.write(toCodePage(sentence) + QByteArrayLiteral("\r\n")))
        return;
    Q_EMIT logLine(QStringLiteral("--> ") + sentence);
}

void MmsiScan::sendRequest(ScanItem item)
{
    sendSentence(scanRequestBody(item, m_dialect.ships()));
}

void MmsiScan::sendWrite(ScanItem item)
{
    sendSentence(scanWriteBody(item, m_toWrite, m_dialect.ships()));
}

// ---- One tick ---------------------------------------------------------------------------------

void MmsiScan::tick()
{
    m_timer.stop();
    if (m_state != State::Starting && m_state != State::Requesting &&
        m_state != State::AwaitingAnswer) {
        qCDebug(lcJobs) << "MmsiScan: a tick in" << m_state << "does nothing";
        return;
    }

    if (m_tries > 0 && isPending(currentItem()) && m_tries >= RetryLimit) {
        // Nothing confirmed the item. A write is then not reported as successful, except for
        // the DK write on older firmware: such a beacon never answers it, and the firmware
        // update that follows relies on going ahead.
        if (m_dialect.indexed() || (m_writing && currentItem() != ScanItem::DkWriteOwnMmsi))
            m_success = false;
        stopScan();
    }
    if (m_pending.isEmpty()) {
        finishScan();
        return;
    }

    const QList<ScanItem>& order = m_plan.order();
    while (m_position < order.size() && !isPending(order.at(m_position))) {
        ++m_position;
        m_tries = 0;
    }
    setProgress(m_progress + ProgressStep);
    if (m_position >= order.size()) {
        stopScan();
        finishScan();
        return;
    }
    sendCurrentItem();
}

void MmsiScan::sendCurrentItem()
{
    if (!m_writing) {
        sendReadBack();
        return;
    }
    sendWrite(currentItem());
    // The beacon needs the pause to store the value, so it starts once the write is on the
    // wire; no answer is taken before the read-back is out.
    m_link.capture().pause();
    enterState(State::AwaitingDrain);
    m_drain.start();
}

void MmsiScan::writeHasLeft()
{
    if (m_state != State::AwaitingDrain)
        return;
    enterState(State::PausingAfterWrite);
    m_pauseTimer.start(m_pauseAfterWriteMs);
}

void MmsiScan::sendReadBack()
{
    if (m_state != State::PausingAfterWrite && m_state != State::Starting &&
        m_state != State::Requesting && m_state != State::AwaitingAnswer)
        return;
    const ScanItem item = currentItem();
    if (m_dialect.indexed()) {
        sendRequest(item);
    } else if (m_writing) {
        // Older firmware answers one request for the whole ship list, so the list is read
        // back once, after its last slot has been written.
        if (item == ScanItem::OwnMmsi || item == ScanItem::ShipSlot7 ||
            item == ScanItem::ShipListClear)
            sendRequest(item);
    } else {
        sendRequest(item);
        if (item == ScanItem::ShipSlot0)
            setProgress(ProgressFull);
    }

    ++m_tries;
    if (!m_dialect.indexed())
        advanceOlderSequence();
    enterState(State::AwaitingAnswer);
    m_timer.start(AfterSendMs);
    // What the beacon said during the pause comes now, in the order it came.
    m_link.capture().resume();
}

void MmsiScan::advanceOlderSequence()
{
    // Older firmware: after the list has been emptied its slots follow one per tick, whether
    // or not anything answered; the tries go on counting across them.
    const ScanItem item = currentItem();
    const std::optional<int> slot = shipSlotOf(item);
    if (slot && *slot < 7) {
        const ScanItem next = ShipSlotItems.at(std::size_t(*slot + 1));
        m_position = m_plan.positionOf(next);
        m_pending = {next};
    } else if (item == ScanItem::ShipListClear) {
        m_position = m_plan.positionOf(ScanItem::ShipSlot0);
        m_pending = {ScanItem::ShipSlot0};
    }
}

void MmsiScan::stopScan()
{
    m_pending.clear();
    m_timer.stop();
}

// ---- The end of a scan ------------------------------------------------------------------------

void MmsiScan::finishScan()
{
    const bool noAnswer = m_ownMmsi.isEmpty();
    Outcome outcome = Outcome::Read;
    JobReason reason;
    if (m_dkRefused) {
        outcome = Outcome::DkRefused;
        reason = JobReason(JobReason::Code::DkNeedsNineDigits);
    }
    if (noAnswer) {
        m_prompts.inform(NoInformation.text());
        setProgress(0);
        outcome = Outcome::NoAnswer;
        reason = NoInformation;
    }
    if (m_writing && m_success) {
        if (m_command == ScanResult::Command::DkConversion) {
            m_converted = true;
            outcome = Outcome::DkConverted;
        } else {
            outcome = Outcome::Saved;
            m_unreadSlots.clear();
            m_prompts.inform(tr("Programming successful."));
        }
    }
    if (m_writing && !m_success) {
        if (!noAnswer) {
            outcome = Outcome::SaveFailed;
            reason = ProgrammingFailed;
        }
        m_prompts.inform(ProgrammingFailed.text());
    }
    if (m_command == ScanResult::Command::Load && !noAnswer) {
        // A slot that did not answer is unknown, not free: a Save must not overwrite it.
        QList<int> unread;
        for (int slot = 0; slot < 8; ++slot) {
            const bool read =
                m_dialect.indexed() ? m_slotsAnswered.at(std::size_t(slot)) : m_listAnswered;
            if (!read)
                unread.append(slot);
        }
        m_unreadSlots = unread;
        if (!unread.isEmpty()) {
            outcome = Outcome::ReadIncomplete;
            reason = m_dialect.indexed()
                         ? JobReason(JobReason::Code::LoadIncomplete, slotNumbers(unread))
                         : JobReason(JobReason::Code::ShipListSilent);
            m_prompts.warn(reason.text(), tr("Warning"));
        }
    }
    finish(outcome, reason);
}

void MmsiScan::finish(Outcome outcome, const JobReason& reason)
{
    m_timer.stop();
    m_pauseTimer.stop();
    m_drain.cancel();
    if (m_state == State::AwaitingDrain || m_state == State::PausingAfterWrite)
        m_link.capture().resume();
    m_link.lines().release(this);

    ScanResult result;
    result.command = m_command;
    result.outcome = outcome;
    result.ownMmsi = m_ownMmsi;
    result.firmwareVersion = m_dialect.version();
    result.ships = m_ships;
    result.slotsAnswered = m_slotsAnswered;
    if (outcome == Outcome::ReadIncomplete)
        result.unreadSlots = m_unreadSlots;
    if (m_command != ScanResult::Command::Load)
        result.written = m_toWrite;
    if (outcome == Outcome::SaveRefused)
        result.refusedSlot = m_refusedSlot;
    result.reason = reason;
    m_writing = false;
    enterState(State::Done);
    Q_EMIT finished(result);
}
