// The update window's jobs on the main window's session: the firmware update (also as the second
// half of a DK-Update), the device information and the configuration write; their ends; and
// closing the window while one of them runs.
#include "updatewindow/UpdateWindow.h"

#include "updatewindow/DeviceInformationForm.h"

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
    BootloaderSession& update = m_session->update();
    ConfigSession& config = m_session->config();
    connect(&update, &BootloaderJob::logLine, this, &UpdateWindow::appendLog);
    connect(&config, &BootloaderJob::logLine, this, &UpdateWindow::appendLog);
    connect(&update, &BootloaderSession::progressRangeChanged, m_progressBar,
            &QProgressBar::setMaximum);
    connect(&update, &BootloaderSession::progressChanged, m_progressBar, &QProgressBar::setValue);
    connect(&update, &BootloaderSession::finished, this, &UpdateWindow::onUpdateFinished);
    connect(&config, &ConfigSession::recordBuilt, this, [this](const ConfigRecord& record) {
        setGridText(ConfigGridRow::Crc, record.crcText);
    });
    connect(&config, &ConfigSession::finished, this, &UpdateWindow::onConfigFinished);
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
    // The session runs the second half of a DK-Update as that job's firmware update, and
    // refuses the update while another job runs.
    const BootloaderJob::Start start = m_session->startFirmwareUpdate(
        m_prompts, m_updateFilePath->text(), m_updateVersion->text());
    if (start == BootloaderJob::Start::PortClosed)
        portClosedForStart();
}

void UpdateWindow::showUpdateState()
{
    // "Start Update" during a transfer would start it over from the reset, in the middle of
    // the bootloader taking the image, and Read or Write Config would cut it off; another
    // update file would not be the one being sent. They wait until the update has ended.
    // One job at a time on the session: what would start a second job is off while one runs.
    const bool idle = !m_session->update().isTransferring();
    using Job = BeaconSession::Job;
    m_openFileButton->setEnabled(idle);
    m_startButton->setEnabled(idle && m_session->refusal(Job::FirmwareUpdate).isEmpty());
    m_readConfigButton->setEnabled(idle && m_session->refusal(Job::DeviceInformation).isEmpty());
    m_writeConfigButton->setEnabled(idle && m_session->refusal(Job::ConfigurationWrite).isEmpty());
}

bool UpdateWindow::ensurePortOpen()
{
    // The session's port stays open; only a lost adapter leaves it closed, and a new job tries
    // it once more, as the same connection. Shown for an update file alone, the window opens
    // no port: the technician connects in the main window.
    if (m_session->isOpen() || (!m_fileOnly && m_session->reopen()))
        return true;
    portClosedForStart();
    return false;
}

void UpdateWindow::readDeviceInformation()
{
    // With the port closed the reset is still logged; nothing reaches the beacon then, and
    // the wait ends silent.
    if (!m_session->isOpen() && !m_fileOnly)
        m_session->reopen();
    m_session->requestDeviceInformation(m_prompts);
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
    const BootloaderJob::Start start = m_session->startConfigurationWrite(m_prompts, values);
    if (start == BootloaderJob::Start::PortClosed)
        portClosedForStart();
}

// ---- The jobs' ends ---------------------------------------------------------------------------

void UpdateWindow::onUpdateFinished(const UpdateResult& result)
{
    // What the beacon reports after its restart is what it runs now: the session knows it once
    // it has recorded the job, and "Current Firmware version" follows the session.
    if (result.confirmed())
        m_updateConfirmed = true;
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
    if (m_closeWith)
        closeWindow(*m_closeWith);
    // Otherwise the port stays open for the next job.
}

void UpdateWindow::showDeviceInformation(const DeviceInformation& device)
{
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
    m_session->config().stop();
    m_session->update().abort(JobReason(JobReason::Code::ConnectionLost));
    Dialogs::messageBox(this,
                        tr("The connection to the beacon was lost.") + QLatin1Char('\n') + reason,
                        tr("Error"), QMessageBox::Critical);
}

// ---- Closing ----------------------------------------------------------------------------------

void UpdateWindow::done(int result)
{
    // Already on its way out, or asking: a second close changes nothing.
    if (m_closeWith || m_askingToStop)
        return;
    const bool writing = m_session->runningJob() == BeaconSession::Job::ConfigurationWrite;
    // A confirmed update that only waits for the firmware's report is stopped without asking.
    if (m_session->update().isTransferring() || writing) {
        askToStop(result);
        return;
    }
    closeWindow(result);
}

void UpdateWindow::askToStop(int result)
{
    m_askingToStop = true;
    const bool update = m_session->update().isTransferring();
    m_prompts.ask(update ? stopUpdateQuestion() : stopConfigQuestion(), Dialogs::applicationTitle(),
                  false, [this, result, update](bool yes) {
                      m_askingToStop = false;
                      // No: the job goes on untouched.
                      if (!yes)
                          return;
                      if (!update && m_session->config().isRunning())
                          appendLog(configStopped());
                      closeWindow(result);
                  });
}

void UpdateWindow::closeWindow(int result)
{
    m_closeWith = result;
    // Each job that still runs is stopped, and its end comes back here. The update stops
    // before its next frame; a reading of the device information just ends.
    if (m_session->config().isRunning()) {
        m_session->config().stop();
        return;
    }
    if (m_session->update().isRunning()) {
        m_session->update().stop();
        return;
    }
    // The port stays open: the main window goes on with it.
    m_closeWith.reset();
    QDialog::done(result);
}
