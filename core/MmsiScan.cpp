// The request scan: starting Load, Save and DK-Update, one tick of the scan, and its end.
#include "core/MmsiScan.h"

#include "codec/CodePage.h"
#include "core/Prompts.h"
#include "core/ScanItemSentences.h"
#include "serial/SerialPort.h"

#include <QThread>

#include <algorithm>

namespace {

constexpr int ProgressAtStart = 10;
constexpr int ProgressStep = 10;
constexpr int ProgressFull = 100;
constexpr std::int32_t HighestMmsi = 999999999;
constexpr int MmsiWidth = 9;

const ScanItemSet kReadAll = {ScanItem::OwnMmsi,   ScanItem::ShipSlot0, ScanItem::ShipSlot1,
                              ScanItem::ShipSlot2, ScanItem::ShipSlot3, ScanItem::ShipSlot4,
                              ScanItem::ShipSlot5, ScanItem::ShipSlot6, ScanItem::ShipSlot7};
// Older firmware keeps an unindexed ship list: it is emptied and then refilled slot by slot.
const ScanItemSet kOlderSave = {ScanItem::OwnMmsi, ScanItem::ShipListClear};

bool isAllDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

QString padMmsi(const QString& text)
{
    return text.rightJustified(MmsiWidth, QLatin1Char('0'));
}

} // namespace

MmsiScan::MmsiScan(SerialPort& port, Prompts& prompts, QObject* parent)
    : QObject(parent), m_port(port), m_prompts(prompts),
      m_pause([](int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); })
{
    m_timer.setObjectName(QStringLiteral("Timer_Scan"));
    m_timer.setInterval(200);
    connect(&m_timer, &QTimer::timeout, this, &MmsiScan::tick);
}

MmsiScan::~MmsiScan() = default;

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
    clearValues();
    m_dkRoad = false;
    startReading(kReadAll);
}

void MmsiScan::startDkConversion()
{
    clearValues();
    m_dkRoad = true;
    startReading({ScanItem::DkReadOwnMmsi});
}

void MmsiScan::startReading(ScanItemSet items)
{
    // A new scan replaces whatever scan was running; its success keeps its value.
    m_dkRefused = false;
    m_scan.pending = items;
    m_scan.item = ScanItem::NotStarted;
    m_scan.tries = 0;
    m_scan.finished = false;
    m_scan.writing = false;
    setProgress(ProgressAtStart);
    m_timer.start(FirstTickMs);
}

bool MmsiScan::refuseSave(const QString& text)
{
    m_prompts.error(text, QStringLiteral("Error"));
    return false;
}

bool MmsiScan::takeValuesToSave(const QString& ownMmsi, const ShipMmsis& shipCells)
{
    const QString notANumber = QStringLiteral("MMSI is not a number !");
    const QString outOfRange = QStringLiteral("MMSI is not in range [0..999999999] !");
    const QString notNineDigits = QStringLiteral("Ships MMSI must be 9 digits long!");

    const std::optional<std::int32_t> ownValue = parseInt32(ownMmsi);
    if (!ownValue)
        return refuseSave(notANumber);
    if (*ownValue < 0 || *ownValue > HighestMmsi)
        return refuseSave(outOfRange);
    m_toWrite.ownMmsi = padMmsi(ownMmsi);
    showOwnMmsi(m_toWrite.ownMmsi);

    // Every cell is checked for its length before any value is looked at.
    for (const QString& cell : shipCells) {
        if (!cell.isEmpty() && cell.size() != MmsiWidth)
            return refuseSave(notNineDigits);
    }
    for (std::size_t slot = 0; slot < shipCells.size(); ++slot) {
        const QString& cell = shipCells[slot];
        const std::optional<std::int32_t> value =
            cell.isEmpty() ? std::optional<std::int32_t>(0) : parseInt32(cell);
        if (!value)
            return refuseSave(notANumber);
        // A sign converts but is no digit: "-00000000" would go out as a slot's MMSI.
        if (!cell.isEmpty() && !isAllDigits(cell))
            return refuseSave(notNineDigits);
        if (*value < 0 || *value > HighestMmsi)
            return refuseSave(outOfRange);
        const QString padded = padMmsi(cell);
        // "000000000" is how the beacon names a free slot; the tool keeps it as empty text.
        m_toWrite.ships[slot] = padded == QLatin1String("000000000") ? QString() : padded;
    }
    return true;
}

bool MmsiScan::startSave(const QString& ownMmsi, const ShipMmsis& shipCells)
{
    if (!checkSave(ownMmsi, shipCells))
        return false;
    startCheckedSave();
    return true;
}

bool MmsiScan::checkSave(const QString& ownMmsi, const ShipMmsis& shipCells)
{
    return takeValuesToSave(ownMmsi, shipCells);
}

void MmsiScan::startCheckedSave()
{
    m_dkRoad = false;
    m_dkRefused = false;
    m_scan.pending = m_dialect.indexed() ? kReadAll : kOlderSave;
    m_scan.item = ScanItem::NotStarted;
    m_scan.tries = 0;
    m_scan.finished = false;
    m_scan.writing = true;
    m_scan.success = true;
    m_timer.setInterval(FirstTickMs);
    setProgress(ProgressAtStart);
    // The fields are refilled by the beacon's read-backs.
    clearValues();
    m_timer.start();
}

// ---- Sending ----------------------------------------------------------------------------------

void MmsiScan::sendSentence(const QString& body)
{
    if (!m_port.isOpen() || body.isEmpty())
        return;
    const QString sentence = frameSentence(body);
    // A lost write shows up as a missing answer, which the retry limit takes care of.
    if (!m_port.write(toCodePage(sentence) + QByteArrayLiteral("\r\n")))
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
    ScanState& scan = m_scan;

    if (scan.tries > 0 && scan.pending.contains(scan.item) && scan.tries >= RetryLimit) {
        // Nothing confirmed the item. A write is then not reported as successful, except for
        // the DK write on older firmware: such a beacon never answers it, and the firmware
        // update that follows relies on going ahead.
        if (m_dialect.indexed() || (scan.writing && scan.item != ScanItem::DkWriteOwnMmsi))
            scan.success = false;
        stopScan();
    }

    if (scan.pending.isEmpty()) {
        scan.finished = true;
        m_timer.stop();
    } else {
        while (scan.item != ScanItem::NoneLeft && !scan.pending.contains(scan.item)) {
            scan.item = nextScanItem(scan.item);
            scan.tries = 0;
        }
        setProgress(m_progress + ProgressStep);
        if (scan.item == ScanItem::NoneLeft) {
            stopScan();
        } else {
            sendScanItem();
            m_timer.start();
        }
    }

    if (scan.finished)
        finishScan();
}

void MmsiScan::sendScanItem()
{
    ScanState& scan = m_scan;
    if (scan.writing) {
        sendWrite(scan.item);
        // The beacon needs the pause to store the value, so it starts once the write is on
        // the wire. It blocks on purpose: no answer is handled before the read-back is out.
        m_port.waitUntilSent();
        m_pause(PauseAfterWriteMs);
    }

    if (m_dialect.indexed()) {
        sendRequest(scan.item);
    } else if (scan.writing) {
        // Older firmware answers one request for the whole ship list, so the list is read
        // back once, after its last slot has been written.
        if (scan.item == ScanItem::OwnMmsi || scan.item == ScanItem::ShipSlot7 ||
            scan.item == ScanItem::ShipListClear)
            sendRequest(scan.item);
    } else {
        sendRequest(scan.item);
        if (scan.item == ScanItem::ShipSlot0)
            setProgress(ProgressFull);
    }

    ++scan.tries;
    m_timer.setInterval(AfterSendMs);

    if (!m_dialect.indexed())
        advanceOlderSequence();
}

void MmsiScan::advanceOlderSequence()
{
    // Older firmware: after the list has been emptied its slots follow one per tick, whether
    // or not anything answered; the tries go on counting across them.
    ScanState& scan = m_scan;
    if (scan.item >= ScanItem::ShipSlot0 && scan.item < ScanItem::ShipSlot7) {
        scan.item = nextScanItem(scan.item);
        scan.pending = {scan.item};
    } else if (scan.item == ScanItem::ShipListClear) {
        scan.item = ScanItem::ShipSlot0;
        scan.pending = {ScanItem::ShipSlot0};
    }
}

void MmsiScan::stop()
{
    m_dkRoad = false;
    m_dkRefused = false;
    m_scan.writing = false;
    stopScan();
}

void MmsiScan::stopScan()
{
    m_scan.pending = {};
    m_scan.finished = true;
    m_timer.setInterval(AfterSendMs);
    m_timer.stop();
}

// ---- The end of a scan ------------------------------------------------------------------------

void MmsiScan::finishScan()
{
    // The messages below run the user's event loop: answers still arrive, and the tick they
    // bring forward may run this again before a message is closed. Writing and the DK road are
    // cleared before anything is shown, so such a tick repeats only the check of the own MMSI.
    const bool dkRoad = m_dkRoad;
    m_dkRoad = false;
    Outcome outcome = Outcome::Read;
    if (m_dkRefused) {
        m_dkRefused = false;
        outcome = Outcome::DkRefused;
    }
    const bool noAnswer = m_ownMmsi.isEmpty();
    if (noAnswer) {
        m_prompts.inform(QStringLiteral("No information! Please check COM-Port."));
        setProgress(0);
        outcome = Outcome::NoAnswer;
    }
    if (m_scan.writing && m_scan.success) {
        m_scan.writing = false;
        if (dkRoad) {
            outcome = Outcome::DkConverted;
        } else {
            outcome = Outcome::Saved;
            m_prompts.inform(QStringLiteral("Programming successful."));
        }
    }
    if (m_scan.writing && !m_scan.success) {
        m_scan.writing = false;
        if (!noAnswer)
            outcome = Outcome::SaveFailed;
        m_prompts.inform(QStringLiteral("FAIL: Programming failed!"));
    }
    Q_EMIT finished(outcome);
}
