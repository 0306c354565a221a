// The request scan: starting Load, Save and DK-Update, one tick of the scan, and its end.
#include "core/MmsiScan.h"

#include "codec/CodePage.h"
#include "core/Prompts.h"
#include "serial/SerialPort.h"

#include <QThread>

#include <algorithm>

namespace {

constexpr int ProgressAtStart = 10;
constexpr int ProgressStep = 10;
constexpr int ProgressFull = 100;
constexpr std::int32_t HighestMmsi = 999999999;
constexpr int MmsiWidth = 9;

const TReqSet kReadAll = {REQ_MMSI,     REQ_SHIPID_0, REQ_SHIPID_1, REQ_SHIPID_2, REQ_SHIPID_3,
                          REQ_SHIPID_4, REQ_SHIPID_5, REQ_SHIPID_6, REQ_SHIPID_7};
// Older firmware keeps an unindexed ship list: it is emptied and then refilled slot by slot.
const TReqSet kOlderSave = {REQ_MMSI, REQ_SHID_CLEAR};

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
    connect(&m_timer, &QTimer::timeout, this, &MmsiScan::Timer_ScanTimer);
}

MmsiScan::~MmsiScan() = default;

// ---- Values shown -----------------------------------------------------------------------------

void MmsiScan::ClearConfigFields()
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

void MmsiScan::Button_ConnectClick()
{
    ClearConfigFields();
    m_dkRoad = false;
    startReading(kReadAll);
}

void MmsiScan::Button_DK_UpdateClick()
{
    ClearConfigFields();
    m_dkRoad = true;
    startReading({REQ_DK_READ});
}

void MmsiScan::startReading(TReqSet job)
{
    // A new scan replaces whatever scan was running; Success keeps its value.
    m_dkRefused = false;
    m_scan.Job = job;
    m_scan.Item = START;
    m_scan.Trials = 0;
    m_scan.Finished = false;
    m_scan.Saving = false;
    setProgress(ProgressAtStart);
    m_timer.start(FirstTickMs);
}

bool MmsiScan::refuseSave(const QString& text)
{
    m_prompts.error(text, QStringLiteral("Error"));
    return false;
}

bool MmsiScan::takeConfigurationToSave(const QString& ownMmsi, const TNMEA_SHIPID& shipCells)
{
    const QString notANumber = QStringLiteral("MMSI is not a number !");
    const QString outOfRange = QStringLiteral("MMSI is not in range [0..999999999] !");
    const QString notNineDigits = QStringLiteral("Ships MMSI must be 9 digits long!");

    const std::optional<std::int32_t> ownValue = parseInt32(ownMmsi);
    if (!ownValue)
        return refuseSave(notANumber);
    if (*ownValue < 0 || *ownValue > HighestMmsi)
        return refuseSave(outOfRange);
    m_orvalo.MMSI_Own.sMMSI = padMmsi(ownMmsi);
    showOwnMmsi(m_orvalo.MMSI_Own.sMMSI);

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
        m_orvalo.a8MMSI_Ship[slot] = padded == QLatin1String("000000000") ? QString() : padded;
    }
    return true;
}

bool MmsiScan::Button_SaveClick(const QString& ownMmsi, const TNMEA_SHIPID& shipCells)
{
    if (!checkSave(ownMmsi, shipCells))
        return false;
    startSave();
    return true;
}

bool MmsiScan::checkSave(const QString& ownMmsi, const TNMEA_SHIPID& shipCells)
{
    return takeConfigurationToSave(ownMmsi, shipCells);
}

void MmsiScan::startSave()
{
    m_dkRoad = false;
    m_dkRefused = false;
    m_scan.Job = m_dialect.indexed() ? kReadAll : kOlderSave;
    m_scan.Item = START;
    m_scan.Trials = 0;
    m_scan.Finished = false;
    m_scan.Saving = true;
    m_scan.Success = true;
    m_timer.setInterval(FirstTickMs);
    setProgress(ProgressAtStart);
    // The fields are refilled by the beacon's read-backs.
    ClearConfigFields();
    m_timer.start();
}

// ---- Sending ----------------------------------------------------------------------------------

void MmsiScan::sendBody(const QString& body)
{
    if (!m_port.isOpen() || body.isEmpty())
        return;
    const QString sentence = NMEA_Frame(body);
    // A lost write shows up as a missing answer, which the retry limit takes care of.
    if (!m_port.write(toCodePage(sentence) + QByteArrayLiteral("\r\n")))
        return;
    Q_EMIT logLine(QStringLiteral("--> ") + sentence);
}

void MmsiScan::SendGetRequest(TScanReq item)
{
    sendBody(NMEA_BuildRequest(item, m_dialect.ships()));
}

void MmsiScan::SendSetRequest(TScanReq item)
{
    sendBody(NMEA_BuildWrite(item, m_orvalo, m_dialect.ships()));
}

// ---- One tick ---------------------------------------------------------------------------------

void MmsiScan::Timer_ScanTimer()
{
    m_timer.stop();
    TScanProc& scan = m_scan;

    if (scan.Trials > 0 && scan.Job.contains(scan.Item) && scan.Trials >= RetryLimit) {
        // Nothing confirmed the item. A write is then not reported as successful, except for
        // the DK write on older firmware: such a beacon never answers it, and the firmware
        // update that follows relies on going ahead.
        if (m_dialect.indexed() || (scan.Saving && scan.Item != REQ_DK_SETMMSI))
            scan.Success = false;
        stopScan();
    }

    if (scan.Job.isEmpty()) {
        scan.Finished = true;
        m_timer.stop();
    } else {
        while (scan.Item != NONE && !scan.Job.contains(scan.Item)) {
            scan.Item = TScanReq(scan.Item + 1);
            scan.Trials = 0;
        }
        setProgress(m_progress + ProgressStep);
        if (scan.Item == NONE) {
            stopScan();
        } else {
            scan.ItemSet = {scan.Item};
            sendScanItem();
            m_timer.start();
        }
    }

    if (scan.Finished)
        finishScan();
}

void MmsiScan::sendScanItem()
{
    TScanProc& scan = m_scan;
    if (scan.Saving) {
        SendSetRequest(scan.Item);
        // The beacon needs the pause to store the value, so it starts once the write is on
        // the wire. It blocks on purpose: no answer is handled before the read-back is out.
        m_port.waitUntilSent();
        m_pause(PauseAfterWriteMs);
    }

    if (m_dialect.indexed()) {
        SendGetRequest(scan.Item);
    } else if (scan.Saving) {
        // Older firmware answers one request for the whole ship list, so the list is read
        // back once, after its last slot has been written.
        if (scan.Item == REQ_MMSI || scan.Item == REQ_SHIPID_7 || scan.Item == REQ_SHID_CLEAR)
            SendGetRequest(scan.Item);
    } else {
        SendGetRequest(scan.Item);
        if (scan.ItemSet == TReqSet{REQ_SHIPID_0})
            setProgress(ProgressFull);
    }

    ++scan.Trials;
    m_timer.setInterval(AfterSendMs);

    if (!m_dialect.indexed())
        advanceOlderSequence();
}

void MmsiScan::advanceOlderSequence()
{
    // Older firmware: after the list has been emptied its slots follow one per tick, whether
    // or not anything answered; Trials goes on counting across them.
    TScanProc& scan = m_scan;
    if (scan.Item >= REQ_SHIPID_0 && scan.Item < REQ_SHIPID_7) {
        scan.Item = TScanReq(scan.Item + 1);
        scan.Job = {scan.Item};
    } else if (scan.Item == REQ_SHID_CLEAR) {
        scan.Item = REQ_SHIPID_0;
        scan.Job = {REQ_SHIPID_0};
    }
}

void MmsiScan::stop()
{
    m_dkRoad = false;
    m_dkRefused = false;
    m_scan.Saving = false;
    stopScan();
}

void MmsiScan::stopScan()
{
    m_scan.Job = {};
    m_scan.Finished = true;
    m_timer.setInterval(AfterSendMs);
    m_timer.stop();
}

// ---- The end of a scan ------------------------------------------------------------------------

void MmsiScan::finishScan()
{
    // The messages below run the user's event loop: answers still arrive, and the tick they
    // bring forward may run this again before a message is closed. Saving and the DK road are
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
    if (m_scan.Saving && m_scan.Success) {
        m_scan.Saving = false;
        if (dkRoad) {
            outcome = Outcome::DkConverted;
        } else {
            outcome = Outcome::Saved;
            m_prompts.inform(QStringLiteral("Programming successful."));
        }
    }
    if (m_scan.Saving && !m_scan.Success) {
        m_scan.Saving = false;
        if (!noAnswer)
            outcome = Outcome::SaveFailed;
        m_prompts.inform(QStringLiteral("FAIL: Programming failed!"));
    }
    Q_EMIT finished(outcome);
}
