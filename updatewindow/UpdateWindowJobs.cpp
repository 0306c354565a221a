// The update window's jobs: the firmware update (also as the second half of a DK-Update), the
// device information and the configuration write; their ends and what they leave in the
// service record; and closing the window while one of them runs.
#include "updatewindow/UpdateWindow.h"

#include "updatewindow/DeviceInformationForm.h"

#include "core/DkUpdate.h"
#include "serial/DemoPortHook.h"
#include "widgets/MessageBoxes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

namespace {

QString stopUpdateQuestion()
{
    return QCoreApplication::translate(
        "UpdateWindow",
        "A firmware update is running. If you stop it now, the beacon has no working "
        "firmware until an update is run again. Stop the update?");
}

QString stopConfigQuestion()
{
    return QCoreApplication::translate(
        "UpdateWindow", "A configuration write is running. Stop the configuration write?");
}

QString configStopped()
{
    return QCoreApplication::translate("UpdateWindow", "Configuration write stopped by the user.");
}

// What a stopped update leaves in the beacon.
QString beaconAfterStop(const UpdateResult& result)
{
    if (!result.firmwareTouched)
        return QCoreApplication::translate(
            "UpdateWindow", "The update was stopped before any of the new firmware was sent: the "
                            "beacon keeps the firmware it had.");
    if (result.imageBytesSent >= result.imageSize)
        return QCoreApplication::translate(
            "UpdateWindow", "The update was stopped after the whole image had been sent, before "
                            "the beacon confirmed it: check its firmware version with Load.");
    return QCoreApplication::translate(
        "UpdateWindow",
        "The update was stopped: the beacon stays in its bootloader without working firmware "
        "until an update completes. Run the update again before the beacon goes back into "
        "service.");
}

} // namespace

void UpdateWindow::bindSessions()
{
    connect(&m_update, &BootloaderJob::logLine, this, &UpdateWindow::appendLog);
    connect(&m_config, &BootloaderJob::logLine, this, &UpdateWindow::appendLog);
    connect(&m_update, &BootloaderSession::progressRangeChanged, m_progressBar,
            &QProgressBar::setMaximum);
    connect(&m_update, &BootloaderSession::progressChanged, m_progressBar, &QProgressBar::setValue);
    connect(&m_update, &BootloaderSession::finished, this, &UpdateWindow::onUpdateFinished);
    connect(&m_config, &ConfigSession::recordBuilt, this, [this](const ConfigRecord& record) {
        setGridText(ConfigGridRow::Crc, record.crcText);
    });
    connect(&m_config, &ConfigSession::finished, this, &UpdateWindow::onConfigFinished);
}

// ---- Starting the jobs ------------------------------------------------------------------------

void UpdateWindow::portClosedForStart()
{
    // The port went away with the last transfer or the adapter: only a new showing opens it.
    appendLog(tr("Please press \"Open COM\" in the main window first."));
    Dialogs::warning(this, tr("Close this window and press \"Open COM\" in the main window "
                              "first."));
}

void UpdateWindow::startUpdate()
{
    if (!ensurePortOpen())
        return;
    const QString path = m_updateFilePath->text();
    if (m_jobHistory)
        m_jobHistory->setUpdateFile(QFileInfo(path).fileName(), m_updateVersion->text());
    // The second half of a DK-Update runs as that job's firmware update.
    const BootloaderJob::Start start = m_dkUpdate && m_dkUpdate->awaitsFirmwareUpdate()
                                           ? m_dkUpdate->startFirmwareUpdate(m_update, path)
                                           : m_update.start(path);
    if (start == BootloaderJob::Start::PortClosed) {
        portClosedForStart();
        return;
    }
    // One job drives the line at a time: once the update has started, a configuration write
    // in progress gives way. A refused start leaves it alone.
    if (start == BootloaderJob::Start::Started)
        m_config.stop();
    showUpdateState();
}

void UpdateWindow::showUpdateState()
{
    // "Start Update" during a transfer would start it over from the reset, in the middle of
    // the bootloader taking the image, and Read or Write Config would cut it off; another
    // update file would not be the one being sent. They wait until the update has ended.
    const bool idle = !m_update.isTransferring();
    for (QPushButton* button :
         {m_startButton, m_openFileButton, m_readConfigButton, m_writeConfigButton})
        button->setEnabled(idle);
}

bool UpdateWindow::ensurePortOpen()
{
    // The port stays open from the window's showing to its closing; only a lost adapter or a
    // port that could not be opened leaves it closed, and a new job tries it once more.
    if (m_link.port().isOpen() || openPort())
        return true;
    portClosedForStart();
    return false;
}

void UpdateWindow::readDeviceInformation()
{
    // With the port closed the reset is still logged; nothing reaches the beacon then, and
    // the wait ends silent.
    if (!m_link.port().isOpen())
        openPort();
    // The reset would cut a transfer off: it gives way first.
    m_update.stop();
    m_config.requestDeviceInformation();
}

void UpdateWindow::writeConfiguration()
{
    if (m_askingToWrite)
        return;
    const ConfigValues values{
        gridText(ConfigGridRow::HardwareRevision), gridText(ConfigGridRow::SerialNumber),
        gridText(ConfigGridRow::ModelNumber), gridText(ConfigGridRow::ProductionDate)};
    // A value the record cannot hold as typed is refused before anything is built, logged,
    // asked or sent; the cell is where the technician corrects it.
    if (const std::optional<ConfigProblem> problem = checkConfigValues(values)) {
        m_configGrid->setCurrentCell(static_cast<int>(gridRowOf(problem->field)), 1);
        Dialogs::messageBox(this, problem->text, tr("Error"), QMessageBox::Critical);
        return;
    }
    // Nothing is asked that could not be written.
    if (!ensurePortOpen())
        return;
    // The beacon keeps what is written for good: the technician sees the values once more.
    m_askingToWrite = true;
    const QString question =
        tr("Write this production configuration into the beacon?\n\n%1: %2\n%3: %4\n%5: "
           "%6\n%7: %8")
            .arg(configFieldName(ConfigField::HardwareRevision), values.hardwareRevision,
                 configFieldName(ConfigField::SerialNumber), values.serialNumber,
                 configFieldName(ConfigField::ModelNumber), values.modelNumber,
                 configFieldName(ConfigField::ProductionDate), values.productionDate);
    m_prompts.ask(question, Dialogs::applicationTitle(), false, [this, values](bool yes) {
        m_askingToWrite = false;
        if (yes)
            startConfigurationWrite(values);
    });
}

void UpdateWindow::startConfigurationWrite(const ConfigValues& values)
{
    if (!ensurePortOpen())
        return;
    const BootloaderJob::Start start = m_config.startWrite(values);
    if (start == BootloaderJob::Start::PortClosed) {
        portClosedForStart();
        return;
    }
    // Once the write has started, a firmware update in progress gives way.
    if (start == BootloaderJob::Start::Started)
        m_update.stop();
}

// ---- The jobs' ends ---------------------------------------------------------------------------

void UpdateWindow::onUpdateFinished(const UpdateResult& result)
{
    showUpdateState();
    if (result.confirmed()) {
        m_updateConfirmed = true;
        // What the beacon itself reports after its restart is what it runs now.
        if (!result.firmwareAfter.isEmpty()) {
            m_softwareVersion = result.firmwareAfter;
            m_currentVersion->setText(m_softwareVersion);
        }
    }
    recordUpdate(result);
    if (result.outcome == UpdateResult::Outcome::Stopped) {
        // The technician learns what the beacon is left with; over the main window when this
        // one is closing.
        const QString state = beaconAfterStop(result);
        appendLog(state);
        QWidget* over = m_closeWith && parentWidget() ? parentWidget() : this;
        Dialogs::messageBox(over, state, tr("Warning"), QMessageBox::Warning);
    }
    if (m_closeWith)
        closeWindow(*m_closeWith);
    // Otherwise the port stays open: the next job (another update, Read Config) goes on it.
}

void UpdateWindow::onConfigFinished(const ConfigResult& result)
{
    if (result.job == ConfigResult::Job::DeviceInformation &&
        result.outcome == ConfigResult::Outcome::Read)
        showDeviceInformation(result.device);
    recordConfig(result);
    if (m_closeWith)
        closeWindow(*m_closeWith);
    // Otherwise the port stays open for the next job.
}

void UpdateWindow::showDeviceInformation(const DeviceInformation& device)
{
    if (m_journal) {
        m_journal->setDevice({device.partNumber, device.hardwareRevision, device.bootloaderVersion,
                              device.softwareVersion, device.productionDate, device.serialNumber});
    }
    m_deviceForm->showDevice(device);
    // The beacon's texts carry a prefix ("HW-02", "SNR-123456789"); the grid takes the digits.
    setGridText(ConfigGridRow::HardwareRevision, device.hardwareRevision.mid(3, 2));
    setGridText(ConfigGridRow::SerialNumber, device.serialNumber.mid(4, 9));
    setGridText(ConfigGridRow::ModelNumber, device.partNumber.mid(3, 4));
    setGridText(ConfigGridRow::ProductionDate, device.productionDate.mid(5, 6));
}

void UpdateWindow::onConnectionLost(const QString& reason)
{
    // The adapter was unplugged or the line went dead: the port is closed already. Whatever
    // was running cannot go on; the file is let go so that it can be read again.
    appendLog(tr("Connection lost: %1").arg(reason));
    m_config.stop();
    m_update.abort(JobReason(JobReason::Code::ConnectionLost));
    Dialogs::messageBox(this,
                        tr("The connection to the beacon was lost.") + QLatin1Char('\n') + reason,
                        tr("Error"), QMessageBox::Critical);
}

// ---- The service record's entries -------------------------------------------------------------

void UpdateWindow::recordUpdate(const UpdateResult& result)
{
    // The second half of a DK-Update is remembered as that job, when the main window ends it.
    if (m_jobHistory && !(m_dkUpdate && m_dkUpdate->isRunning()))
        m_jobHistory->recordUpdate(result, DemoPortHook::keptName(m_portName));
    if (!m_journal)
        return;
    const QString version = m_updateVersion->text();
    const QString what =
        version.isEmpty() ? tr("Firmware update") : tr("Firmware update to %1").arg(version);
    QString text;
    switch (result.outcome) {
    case UpdateResult::Outcome::Confirmed:
        text = tr("Update confirmed by the beacon");
        break;
    case UpdateResult::Outcome::NotConfirmed:
        text = tr("Update not confirmed by the beacon");
        break;
    case UpdateResult::Outcome::Cancelled:
        text = tr("Data corrupted - Cancel");
        break;
    case UpdateResult::Outcome::Failed:
        text = tr("Update failed: %1").arg(result.reason.text());
        break;
    case UpdateResult::Outcome::BootloaderSilent:
        text = tr("The bootloader did not answer");
        break;
    case UpdateResult::Outcome::Stopped:
        text = tr("Firmware update stopped by the user.");
        break;
    }
    m_journal->addJob(what, text, result.confirmed());
}

void UpdateWindow::recordConfig(const ConfigResult& result)
{
    if (m_jobHistory)
        m_jobHistory->recordConfig(result, DemoPortHook::keptName(m_portName));
    if (!m_journal)
        return;
    if (result.job == ConfigResult::Job::DeviceInformation) {
        // A reading that was given up changed nothing on the beacon.
        if (result.outcome == ConfigResult::Outcome::Stopped)
            return;
        const bool read = result.outcome == ConfigResult::Outcome::Read;
        m_journal->addJob(tr("Device information"),
                          read ? tr("Device information read") : result.reason.text(), read);
        return;
    }
    const bool written = result.outcome == ConfigResult::Outcome::Written;
    QString text = result.reason.text();
    if (written)
        text = tr("Configuration written (CRC-32 %1)").arg(result.crcText);
    else if (result.outcome == ConfigResult::Outcome::Stopped)
        text = configStopped();
    m_journal->addJob(tr("Configuration write"), text, written);
}

// ---- Closing ----------------------------------------------------------------------------------

void UpdateWindow::done(int result)
{
    // Already on its way out, or asking: a second close changes nothing.
    if (m_closeWith || m_askingToStop)
        return;
    const bool writing =
        m_config.isRunning() && m_config.state() != ConfigSession::State::AwaitingDeviceInformation;
    // A confirmed update that only waits for the firmware's report is stopped without asking.
    if (m_update.isTransferring() || writing) {
        askToStop(result);
        return;
    }
    closeWindow(result);
}

void UpdateWindow::askToStop(int result)
{
    m_askingToStop = true;
    const bool update = m_update.isTransferring();
    m_prompts.ask(update ? stopUpdateQuestion() : stopConfigQuestion(), Dialogs::applicationTitle(),
                  false, [this, result, update](bool yes) {
                      m_askingToStop = false;
                      // No: the job goes on untouched.
                      if (!yes)
                          return;
                      if (!update && m_config.isRunning())
                          appendLog(configStopped());
                      closeWindow(result);
                  });
}

void UpdateWindow::closeWindow(int result)
{
    m_closeWith = result;
    // Each job that still runs is stopped, and its end comes back here. The update stops
    // before its next frame; a reading of the device information just ends.
    if (m_config.isRunning()) {
        m_config.stop();
        return;
    }
    if (m_update.isRunning()) {
        m_update.stop();
        return;
    }
    // Everything handed to the port reaches the beacon before it closes; the window goes when
    // it has.
    m_link.port().closeWhenSent();
}

void UpdateWindow::onPortClosed()
{
    if (!m_closeWith)
        return;
    const int result = *m_closeWith;
    m_closeWith.reset();
    QDialog::done(result);
}
