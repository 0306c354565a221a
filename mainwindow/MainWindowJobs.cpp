// The main window's jobs: Load, Save and DK-Update in the MMSI scan, who answers after Open COM
// (the probe), the hand-over to the update window and back, and what each job leaves in the
// service record.
#include "mainwindow/MainWindow.h"

#include "firmware/UpdateFile.h"
#include "mainwindow/AdminPasswordDialog.h"
#include "serial/DemoPortHook.h"
#include "widgets/MessageBoxes.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QToolButton>

namespace {

QString notRead()
{
    return QCoreApplication::translate("MainWindow", "not read");
}

} // namespace

// ---- Binding the jobs -----------------------------------------------------------------------

void MainWindow::bindScan()
{
    // The scan works; the window shows what it reads and what it sends.
    connect(&m_scan, &MmsiScan::ownMmsiChanged, m_ownMmsiEdit, &QLineEdit::setText);
    connect(&m_scan, &MmsiScan::shipRead, this, [this](int slot, const QString& mmsi) {
        const QScopedValueRollback showing(m_showingScan, true);
        m_shipGrid->item(slot, 1)->setText(mmsi);
    });
    connect(&m_scan, &MmsiScan::fieldsCleared, this, [this] {
        clearShipColumn();
        m_ownMmsiEdit->clear();
    });
    connect(&m_scan, &MmsiScan::progressChanged, m_progressBar, &QProgressBar::setValue);
    connect(&m_scan, &MmsiScan::logLine, this, &MainWindow::appendLog);
    connect(&m_scan, &MmsiScan::finished, this, &MainWindow::onScanFinished);
    connect(&m_scan, &MmsiScan::stateChanged, this, &MainWindow::showJobControls);
    // What the technician types is what a Save checks and what the scan compares; a slot typed
    // into may be written although the last Load could not read it.
    connect(m_ownMmsiEdit, &QLineEdit::textEdited, &m_scan, &MmsiScan::setOwnMmsi);
    connect(m_ownMmsiEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_ownMmsiKind->setText(stationText(text)); });
    connect(m_shipGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == 1 && !m_showingScan)
            m_scan.shipTyped(item->row());
    });
}

void MainWindow::bindDkUpdate()
{
    // The conversion asks once it has read the MMSI it is about to change for good, naming the
    // update file that follows.
    m_scan.setDkQuestion([this](const QString& ownMmsi, const QString& converted) {
        return dkQuestion(ownMmsi, converted);
    });
    connect(&m_dkUpdate, &DkUpdate::readyForFirmwareUpdate, this,
            &MainWindow::onDkReadyForFirmwareUpdate);
    connect(&m_dkUpdate, &DkUpdate::finished, this, &MainWindow::onDkUpdateFinished);
    connect(&m_dkUpdate, &DkUpdate::finished, this, &MainWindow::showJobControls);
}

void MainWindow::bindProbe()
{
    connect(&m_probe, &BeaconProbe::logLine, this, &MainWindow::appendLog);
    connect(&m_probe, &BeaconProbe::finished, this, &MainWindow::onProbeFinished);
}

// ---- Who answers ----------------------------------------------------------------------------

void MainWindow::probeBeacon()
{
    m_beaconStatus->clear();
    m_probe.start();
}

void MainWindow::onProbeFinished(const BeaconProbe::Result& result)
{
    switch (result.outcome) {
    case BeaconProbe::Outcome::Answered:
        if (m_jobHistory)
            m_jobHistory->beaconAnswered(result.ownMmsi, result.firmwareVersion);
        showWhoAnswers(result.ownMmsi, result.firmwareVersion);
        break;
    case BeaconProbe::Outcome::NoAnswer:
        showWhoAnswers(QString(), QString());
        break;
    case BeaconProbe::Outcome::Stopped:
        // It gave way to a job, whose end tells.
        break;
    }
}

void MainWindow::showWhoAnswers(const QString& ownMmsi, const QString& version)
{
    if (m_link.port().isOpen())
        showAnswering(!ownMmsi.isEmpty());
    if (ownMmsi.isEmpty()) {
        m_beaconStatus->setText(
            tr("No beacon answers on %1. Check the cable and the port.")
                .arg(DemoPortHook::shownName(m_link.port().settings().portName)));
    } else if (version.isEmpty()) {
        m_beaconStatus->setText(tr("Beacon %1 answers.").arg(ownMmsi));
    } else {
        m_beaconStatus->setText(tr("Beacon %1 answers (firmware %2).").arg(ownMmsi, version));
    }
}

// ---- Load, Save, DK-Update ------------------------------------------------------------------

void MainWindow::load()
{
    // A Load empties the fields: MMSIs typed and not saved are asked about first.
    if (hasUnsavedTyping()) {
        askToDiscardTyping([this] {
            rememberFieldsAsLeft();
            load();
        });
        return;
    }
    // The probe gives way: the Load asks the same, and its wire is its own.
    m_probe.stop();
    m_scan.startLoad();
}

void MainWindow::save()
{
    // A Save writes what the last Load read and what was typed over it: without a Load there
    // is nothing it could keep of the beacon's slots.
    if (!m_loadedOnConnection) {
        Dialogs::messageBox(this, tr("Load first: nothing was read from this beacon yet."),
                            Dialogs::applicationTitle(), QMessageBox::Information);
        return;
    }
    m_ownIndicator->setEnabled(false);
    for (QToolButton* indicator : m_shipIndicators)
        indicator->setEnabled(false);

    ShipMmsis cells;
    for (int row = 0; row < 8; ++row)
        cells[static_cast<std::size_t>(row)] = m_shipGrid->item(row, 1)->text();
    m_probe.stop();
    // The scan checks the values, refuses what must not be written and questions what looks
    // wrong; its end says how it went.
    m_scan.startSave(ownMmsiToSave(), cells);
}

QString MainWindow::dkQuestion(const QString& ownMmsi, const QString& converted) const
{
    // The version as the file itself names it now.
    QString version;
    QFile file(m_updateFile);
    if (!m_updateFile.isEmpty() && file.open(QIODevice::ReadOnly))
        version = readUpdatePreamble(file).version.value_or(QString());
    const QString fileName = QFileInfo(m_updateFile).fileName();
    if (version.isEmpty())
        return tr("Convert beacon %1 to %2 and update its firmware with %3? The beacon's own "
                  "MMSI changes for good.")
            .arg(ownMmsi, converted, fileName);
    return tr("Convert beacon %1 to %2 and update its firmware with %3 (%4)? The beacon's own "
              "MMSI changes for good.")
        .arg(ownMmsi, converted, fileName, version);
}

void MainWindow::startDkUpdate()
{
    m_probe.stop();
    m_dkUpdate.start();
}

void MainWindow::onScanFinished(const ScanResult& result)
{
    // The DK road reports its conversion with its own end.
    if (result.command != ScanResult::Command::DkConversion)
        recordScan(result);
    if (result.command == ScanResult::Command::Load) {
        if (result.outcome == ScanResult::Outcome::NoAnswer)
            showWhoAnswers(QString(), QString());
        else if (result.outcome != ScanResult::Outcome::Stopped)
            showWhoAnswers(result.ownMmsi, result.firmwareVersion);
        if (result.outcome == ScanResult::Outcome::Read ||
            result.outcome == ScanResult::Outcome::ReadIncomplete)
            m_loadedOnConnection = true;
    }
    // A slot that did not answer is unknown, not free: its station column says so until the
    // technician types into it or the next Load reads it.
    for (const int slot : result.unreadSlots)
        m_shipGrid->item(slot, 2)->setText(notRead());
    // A refused cell is where the technician corrects it.
    if (result.outcome == ScanResult::Outcome::SaveRefused && result.refusedSlot) {
        m_shipGrid->setCurrentCell(*result.refusedSlot, 1);
        m_shipGrid->setFocus();
    }
}

void MainWindow::onDkReadyForFirmwareUpdate(const QString&)
{
    appendLog(tr("Programming successful."));
    appendLog(tr("Start Bootload."));
    openUpdateWindow();
}

void MainWindow::onDkUpdateFinished(const DkResult& result)
{
    if (result.outcome == DkResult::Outcome::ConversionFailed) {
        // Nothing was handed over: the DK road ends here, and a later Save is only a Save.
        recordDkUpdate(result);
        return;
    }
    // The firmware part ran in the update window: its end is told once that has closed.
    m_dkRoadToReport = true;
    showJobControls();
}

void MainWindow::reportDkRoad()
{
    m_dkRoadToReport = false;
    showJobControls();
    const DkResult& result = m_dkUpdate.result();
    // Only an update the bootloader confirmed is reported as done.
    if (result.outcome == DkResult::Outcome::Updated) {
        appendLog(tr("Bootload finished."));
        m_progressBar->setValue(100);
    } else {
        appendLog(tr("Bootload not confirmed."));
    }
    recordDkUpdate(result);
}

// ---- The service record's entries -----------------------------------------------------------

void MainWindow::recordScan(const ScanResult& result)
{
    if (m_jobHistory)
        m_jobHistory->recordScan(result, DemoPortHook::keptName(m_link.port().settings().portName));
    if (!m_journal || !JobHistory::isJob(result))
        return;
    const bool ok = result.succeeded();
    switch (result.command) {
    case ScanResult::Command::Load:
        m_journal->addJob(tr("Load"),
                          ok ? tr("Own MMSI and ship MMSIs read") : result.reason.text(), ok);
        break;
    case ScanResult::Command::Save:
        m_journal->addJob(tr("Save"), ok ? tr("Save verified") : result.reason.text(), ok);
        break;
    case ScanResult::Command::DkConversion:
        break;
    }
}

void MainWindow::recordDkUpdate(const DkResult& result)
{
    if (m_jobHistory)
        m_jobHistory->recordDkUpdate(result,
                                     DemoPortHook::keptName(m_link.port().settings().portName));
    if (!m_journal)
        return;
    if (result.outcome == DkResult::Outcome::ConversionFailed) {
        const QString reason = result.conversion.reason.isEmpty() ? tr("FAIL: Programming failed!")
                                                                  : result.conversion.reason.text();
        m_journal->addJob(tr("DK-Update"), reason, false);
        return;
    }
    const bool confirmed = result.outcome == DkResult::Outcome::Updated;
    m_journal->addJob(
        tr("DK-Update"),
        tr("Own MMSI converted to %1; firmware update %2")
            .arg(result.convertedMmsi, confirmed ? tr("confirmed") : tr("not confirmed")),
        confirmed);
}

// ---- Hand-over to the update window and back ------------------------------------------------

void MainWindow::openUpdateWindow()
{
    // A password prompt still open would end up behind the update window, out of reach.
    if (m_passwordDialog && m_passwordDialog->isVisible())
        m_passwordDialog->reject();
    UpdateHandOver handOver;
    handOver.dkUpdate = m_dkUpdate.awaitsFirmwareUpdate() ? &m_dkUpdate : nullptr;
    handOver.portName = m_link.port().settings().portName;
    handOver.admin = m_admin;
    handOver.softwareVersion = m_scan.dialect().version();
    SerialPort& port = m_link.port();
    m_reopenAfterUpdate = port.isOpen();
    if (!port.isOpen()) {
        Q_EMIT updateRequested(handOver);
        return;
    }
    // The update window opens the same port itself, once everything queued for the beacon
    // has gone out and this window has let go of it. A Load or Save still running could
    // reach the beacon no more: it ends here, rather than by its tries while the update window
    // is up, with a message over this window.
    m_probe.stop();
    m_scan.stop();
    m_handOverWhenClosed = handOver;
    // The MMSIs read stay in the fields while the update window has the port: they are the
    // beacon's, and the update changes neither (the DK road shows the converted MMSI).
    setClosedState(true);
    port.closeWhenSent();
}

void MainWindow::onPortClosed()
{
    if (!m_handOverWhenClosed)
        return;
    const UpdateHandOver handOver = *m_handOverWhenClosed;
    m_handOverWhenClosed.reset();
    Q_EMIT updateRequested(handOver);
}

void MainWindow::updateWindowClosed()
{
    // A DK road whose update never started ends now.
    if (m_dkUpdate.isRunning())
        m_dkUpdate.abandon();
    bool reopen = m_reopenAfterUpdate;
    m_reopenAfterUpdate = false;
    if (m_dkRoadToReport) {
        reportDkRoad();
        // After a failed DK road the technician looks before anything else goes out.
        reopen = reopen && m_dkUpdate.result().outcome == DkResult::Outcome::Updated;
    }
    if (!reopen)
        return;
    // Back with the window's own settings; who answers now tells the firmware it runs.
    openConnection();
}

ShipMmsis MainWindow::shipCells() const
{
    ShipMmsis cells;
    for (int row = 0; row < 8; ++row)
        cells[static_cast<std::size_t>(row)] = m_shipGrid->item(row, 1)->text().trimmed();
    return cells;
}
