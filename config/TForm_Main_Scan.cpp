// The request scan: Load, Save and DK-Update worked through one item per timer tick.
//
// Each tick takes the lowest pending item at or above the current one, sends it and waits
// 400 ms; an answer (see TForm_Main_Answers.cpp) removes the item from the job and brings the
// next tick forward to 50 ms. An item still pending after ten sends stops the whole scan.
#include "config/TForm_Main.h"

#include "codec/CodePage.h"
#include "platform/MessageBoxes.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int FirstTickMs = 100;
constexpr int AfterSendMs = 400;
// The beacon needs this long to take a written value before it can report it back.
constexpr int PauseAfterWriteMs = 300;
constexpr int RetryLimit = 10;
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

// ---- Starting a scan ------------------------------------------------------------------------

void TForm_Main::Button_ConnectClick()
{
    ClearConfigFields();
    startReading(kReadAll);
}

void TForm_Main::Button_DK_UpdateClick()
{
    ClearConfigFields();
    F_DK_Update = true;
    startReading({REQ_DK_READ});
}

void TForm_Main::startReading(TReqSet job)
{
    // A new scan replaces whatever scan was running; Success keeps its value.
    FScanProc.Job = job;
    FScanProc.Item = START;
    FScanProc.Trials = 0;
    FScanProc.Finished = false;
    FScanProc.Saving = false;
    setProgress(ProgressAtStart);
    Timer_Scan.start(FirstTickMs);
}

bool TForm_Main::refuseSave(const QString& text)
{
    Dialogs::messageBox(this, text, QStringLiteral("Error"), QMessageBox::Critical);
    return false;
}

bool TForm_Main::takeConfigurationToSave()
{
    const QString notANumber = QStringLiteral("MMSI is not a number !");
    const QString outOfRange = QStringLiteral("MMSI is not in range [0..999999999] !");

    const QString own = Edit_OwnMMSI->text();
    const std::optional<std::int32_t> ownValue = parseInt32(own);
    if (!ownValue)
        return refuseSave(notANumber);
    if (*ownValue < 0 || *ownValue > HighestMmsi)
        return refuseSave(outOfRange);
    FOrvalo.MMSI_Own.sMMSI = padMmsi(own);
    Edit_OwnMMSI->setText(FOrvalo.MMSI_Own.sMMSI);

    // Every cell is checked for its length before any value is looked at.
    for (int row = 0; row < 8; ++row) {
        const QString cell = StringGrid_ShipID->item(row, 1)->text();
        if (!cell.isEmpty() && cell.size() != MmsiWidth)
            return refuseSave(QStringLiteral("Ships MMSI must be 9 digits long!"));
    }
    for (int row = 0; row < 8; ++row) {
        const QString cell = StringGrid_ShipID->item(row, 1)->text();
        const std::optional<std::int32_t> value =
            cell.isEmpty() ? std::optional<std::int32_t>(0) : parseInt32(cell);
        if (!value)
            return refuseSave(notANumber);
        // A sign converts but is no digit: "-00000000" would go out as a slot's MMSI.
        if (!cell.isEmpty() && !isAllDigits(cell))
            return refuseSave(QStringLiteral("Ships MMSI must be 9 digits long!"));
        if (*value < 0 || *value > HighestMmsi)
            return refuseSave(outOfRange);
        const QString padded = padMmsi(cell);
        // "000000000" is how the beacon names a free slot; the tool keeps it as empty text.
        FOrvalo.a8MMSI_Ship[static_cast<size_t>(row)] =
            padded == QLatin1String("000000000") ? QString() : padded;
    }
    return true;
}

void TForm_Main::Button_SaveClick()
{
    SpeedButton_Own->setEnabled(false);
    for (QToolButton* indicator : SpeedButton_MMSI)
        indicator->setEnabled(false);

    if (!takeConfigurationToSave())
        return;

    FScanProc.Job = newFirmware() ? kReadAll : kOlderSave;
    FScanProc.Item = START;
    FScanProc.Trials = 0;
    FScanProc.Finished = false;
    FScanProc.Saving = true;
    FScanProc.Success = true;
    Timer_Scan.setInterval(FirstTickMs);
    setProgress(ProgressAtStart);
    // The fields are refilled by the beacon's read-backs.
    ClearConfigFields();
    Timer_Scan.start();
}

// ---- One tick -------------------------------------------------------------------------------

void TForm_Main::Timer_ScanTimer()
{
    Timer_Scan.stop();
    TScanProc& scan = FScanProc;

    if (scan.Trials > 0 && scan.Job.contains(scan.Item) && scan.Trials >= RetryLimit) {
        // Nothing confirmed the item. A write is then not reported as successful, except for
        // the DK write on older firmware: such a beacon never answers it, and the firmware
        // update that follows relies on going ahead.
        if (newFirmware() || (scan.Saving && scan.Item != REQ_DK_SETMMSI))
            scan.Success = false;
        stopScan();
    }

    if (scan.Job.isEmpty()) {
        scan.Finished = true;
        Timer_Scan.stop();
    } else {
        while (scan.Item != NONE && !scan.Job.contains(scan.Item)) {
            scan.Item = TScanReq(scan.Item + 1);
            scan.Trials = 0;
        }
        setProgress(ProgressBar_Comm->value() + ProgressStep);
        if (scan.Item == NONE) {
            stopScan();
        } else {
            scan.ItemSet = {scan.Item};
            sendScanItem();
            Timer_Scan.start();
        }
    }

    if (scan.Finished)
        finishScan();
}

void TForm_Main::sendScanItem()
{
    TScanProc& scan = FScanProc;
    if (scan.Saving) {
        SendSetRequest(scan.Item);
        // The beacon needs the pause to store the value, so it starts once the write is on
        // the wire. Blocks the window on purpose: no answer is handled before the read-back.
        VaComm1.waitUntilSent();
        m_blockingPause(PauseAfterWriteMs);
    }

    if (newFirmware()) {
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
    Timer_Scan.setInterval(AfterSendMs);

    if (!newFirmware())
        advanceOlderSequence();
}

void TForm_Main::advanceOlderSequence()
{
    // Older firmware: after the list has been emptied its slots follow one per tick, whether
    // or not anything answered; Trials goes on counting across them.
    TScanProc& scan = FScanProc;
    if (scan.Item >= REQ_SHIPID_0 && scan.Item < REQ_SHIPID_7) {
        scan.Item = TScanReq(scan.Item + 1);
        scan.Job = {scan.Item};
    } else if (scan.Item == REQ_SHID_CLEAR) {
        scan.Item = REQ_SHIPID_0;
        scan.Job = {REQ_SHIPID_0};
    }
}

void TForm_Main::stopScan()
{
    FScanProc.Job = {};
    FScanProc.Finished = true;
    Timer_Scan.setInterval(AfterSendMs);
    Timer_Scan.stop();
}

// ---- The end of a scan ----------------------------------------------------------------------

void TForm_Main::finishScan()
{
    // The message dialogs below run their own event loop: answers still arrive, and the tick
    // they bring forward may run this again before a dialog is closed. Saving is cleared
    // before anything is shown, so such a tick repeats only the check of the own MMSI.
    if (Edit_OwnMMSI->text().isEmpty()) {
        Dialogs::showMessage(this, QStringLiteral("No information! Please check COM-Port."));
        setProgress(0);
    }
    const bool dkRoad = F_DK_Update;
    if (FScanProc.Saving && FScanProc.Success) {
        FScanProc.Saving = false;
        if (dkRoad) {
            appendLog(QStringLiteral("Programming successful."));
            appendLog(QStringLiteral("Start Bootload."));
            MenuItem_UpdateClick();
            appendLog(QStringLiteral("Bootload finished."));
            setProgress(ProgressFull);
        } else {
            Dialogs::showMessage(this, QStringLiteral("Programming successful."));
        }
    }
    if (FScanProc.Saving && !FScanProc.Success) {
        FScanProc.Saving = false;
        Dialogs::showMessage(this, QStringLiteral("FAIL: Programming failed!"));
    }
    // However the DK-Update's scan ended, the DK road ends with it (the hand-over clears the
    // flag too): a later Save must never start a firmware update by itself.
    if (dkRoad)
        F_DK_Update = false;
}

void TForm_Main::setProgress(int position)
{
    // The bar holds at its ends: steps beyond full leave it full.
    ProgressBar_Comm->setValue(std::clamp(position, 0, ProgressFull));
}
