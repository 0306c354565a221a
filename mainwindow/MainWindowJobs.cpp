// The main window's jobs: Load, Save and DK-Update on the window's session, who answers after
// Open COM (the probe), and the update window over the same session.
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
    connect(&m_session.scan(), &MmsiScan::ownMmsiChanged, m_ownMmsiEdit, &QLineEdit::setText);
    connect(&m_session.scan(), &MmsiScan::shipRead, this, [this](int slot, const QString& mmsi) {
        const QScopedValueRollback showing(m_showingScan, true);
        m_shipGrid->item(slot, 1)->setText(mmsi);
    });
    connect(&m_session.scan(), &MmsiScan::fieldsCleared, this, [this] {
        clearShipColumn();
        m_ownMmsiEdit->clear();
    });
    connect(&m_session.scan(), &MmsiScan::progressChanged, m_progressBar, &QProgressBar::setValue);
    connect(&m_session.scan(), &MmsiScan::logLine, this, &MainWindow::appendLog);
    connect(&m_session.scan(), &MmsiScan::finished, this, &MainWindow::onScanFinished);
    // What the technician types is what a Save checks and what the scan compares; a slot typed
    // into may be written although the last Load could not read it.
    connect(m_ownMmsiEdit, &QLineEdit::textEdited, &m_session.scan(), &MmsiScan::setOwnMmsi);
    connect(m_ownMmsiEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_ownMmsiKind->setText(stationText(text)); });
    connect(m_shipGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == 1 && !m_showingScan)
            m_session.scan().shipTyped(item->row());
    });
}

void MainWindow::bindDkUpdate()
{
    // The conversion asks once it has read the MMSI it is about to change for good, naming the
    // update file that follows.
    m_session.scan().setDkQuestion([this](const QString& ownMmsi, const QString& converted) {
        return dkQuestion(ownMmsi, converted);
    });
    connect(&m_session.dkUpdate(), &DkUpdate::readyForFirmwareUpdate, this,
            &MainWindow::onDkReadyForFirmwareUpdate);
    connect(&m_session.dkUpdate(), &DkUpdate::finished, this, &MainWindow::onDkUpdateFinished);
}

void MainWindow::bindProbe()
{
    connect(&m_session.prober(), &BeaconProbe::logLine, this, &MainWindow::appendLog);
    connect(&m_session.prober(), &BeaconProbe::finished, this, &MainWindow::onProbeFinished);
}

// ---- Who answers ----------------------------------------------------------------------------

void MainWindow::probeBeacon()
{
    m_beaconStatus->clear();
    m_session.probe();
}

void MainWindow::onProbeFinished(const BeaconProbe::Result& result)
{
    switch (result.outcome) {
    case BeaconProbe::Outcome::Answered:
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
    if (m_session.port().isOpen())
        showAnswering(!ownMmsi.isEmpty());
    if (ownMmsi.isEmpty()) {
        m_beaconStatus->setText(
            tr("No beacon answers on %1. Check the cable and the port.")
                .arg(DemoPortHook::shownName(m_session.port().settings().portName)));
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
    // The session lets the probe give way: the Load asks the same, and its wire is its own.
    m_session.startLoad(m_prompts);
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
    // The scan checks the values, refuses what must not be written and questions what looks
    // wrong; its end says how it went.
    m_session.startSave(m_prompts, ownMmsiToSave(), cells);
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
    m_session.startDkUpdate(m_prompts);
}

void MainWindow::onScanFinished(const ScanResult& result)
{
    // The session has recorded the job already.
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
    // The session has recorded it. A failed conversion ends the DK road here, and a later
    // Save is only a Save.
    if (result.outcome == DkResult::Outcome::ConversionFailed)
        return;
    // The firmware part ran in the update window: its end is told once that has closed.
    m_dkRoadToReport = true;
    showJobControls();
}

void MainWindow::reportDkRoad()
{
    m_dkRoadToReport = false;
    showJobControls();
    const DkResult& result = m_session.dkUpdate().result();
    // Only an update the bootloader confirmed is reported as done.
    if (result.outcome == DkResult::Outcome::Updated) {
        appendLog(tr("Bootload finished."));
        m_progressBar->setValue(100);
    } else {
        appendLog(tr("Bootload not confirmed."));
    }
}

// ---- The update window over this window's session ------------------------------------------

void MainWindow::openUpdateWindow()
{
    // A password prompt still open would end up behind the update window, out of reach.
    if (m_passwordDialog && m_passwordDialog->isVisible())
        m_passwordDialog->reject();
    // Nothing is handed over: the update window works on this window's session, on the port
    // that stays open (a DK-Update waiting there starts its firmware update at once). While it
    // is up, this window's controls stay as the session allows, behind the window-modal box.
    m_updateWindowShown = true;
    UpdateRequest request;
    request.admin = m_admin;
    Q_EMIT updateRequested(request);
}

void MainWindow::updateWindowClosed()
{
    m_updateWindowShown = false;
    // A DK road whose update never started ends now.
    m_session.abandonDkUpdate();
    bool ask = m_session.isOpen();
    if (m_dkRoadToReport) {
        reportDkRoad();
        // After a failed DK road the technician looks before anything else goes out.
        ask = ask && m_session.dkUpdate().result().outcome == DkResult::Outcome::Updated;
    }
    // The port may have gone and come back while the update window had it.
    if (m_session.isOpen())
        setOpenState();
    else
        setClosedState(true);
    showFirmwareVersion();
    if (ask)
        probeBeacon();
}

ShipMmsis MainWindow::shipCells() const
{
    ShipMmsis cells;
    for (int row = 0; row < 8; ++row)
        cells[static_cast<std::size_t>(row)] = m_shipGrid->item(row, 1)->text().trimmed();
    return cells;
}
