// The update window: its controls, showing and closing it, its own connection, the routing of
// received lines to the two sessions, the update file's preamble and the "Config" page.
#include "updatewindow/UpdateWindow.h"

#include "codec/CodePage.h"
#include "firmware/ConfigBlock.h"
#include "firmware/ShareLockedFile.h"
#include "firmware/UpdateFile.h"
#include "widgets/MessageBoxes.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>


namespace {

// The memo shows the preamble's lines as lines, whichever of CR, LF or CR LF ends them.
QString asMemoText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The file-open dialog of "Open update file". It starts in the folder of the file chosen last,
// or else in `offeredFolder` (the demo update file's folder, where there is one), which is also
// listed in the dialog's side bar.
QString chooseWithDialog(QWidget* parent, const QString& lastFile, const QString& offeredFolder)
{
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("OpenDialog_QXY"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilter(QStringLiteral("qxy (*.qxy)"));
    if (!lastFile.isEmpty())
        dialog.setDirectory(QFileInfo(lastFile).absolutePath());
    else if (!offeredFolder.isEmpty())
        dialog.setDirectory(offeredFolder);
    if (!offeredFolder.isEmpty()) {
        QList<QUrl> places = dialog.sidebarUrls();
        places.append(QUrl::fromLocalFile(offeredFolder));
        dialog.setSidebarUrls(places);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

UpdateWindow::UpdateWindow(QWidget* parent)
    : QDialog(parent), m_capture(&m_port), m_prompts(this), m_update(m_port, m_prompts),
      m_config(m_port, m_prompts), m_chooseFile([this](QWidget* owner) {
          return chooseWithDialog(owner, m_updateFilePath->text(), m_offeredFolder);
      })
{
    setObjectName(QStringLiteral("Form_BootL"));
    setWindowTitle(QStringLiteral("Firmware Update"));
    createControls();

    m_port.setObjectName(QStringLiteral("VaComm_BootL"));
    m_capture.setObjectName(QStringLiteral("VaCapture_BootL"));
    m_capture.setHandler([this](const QByteArray& line) { routeLine(line); });
    m_capture.setErrorReporter(
        [this](const QString& message) { Dialogs::showException(this, message); });
    // Queued: the port may report the loss from inside a write of a session's tick, which
    // must finish before the transfer is taken down.
    connect(&m_port, &SerialPort::connectionLost, this, &UpdateWindow::onConnectionLost,
            Qt::QueuedConnection);
    bindSessions();
    placeWindow();
}

UpdateWindow::~UpdateWindow() = default;

void UpdateWindow::bindSessions()
{
    connect(&m_update, &BootloaderJob::logLine, this, &UpdateWindow::appendLog);
    connect(&m_config, &BootloaderJob::logLine, this, &UpdateWindow::appendLog);
    connect(&m_update, &BootloaderSession::progressRangeChanged, m_progressBar,
            &QProgressBar::setMaximum);
    connect(&m_update, &BootloaderSession::progressChanged, m_progressBar, &QProgressBar::setValue);
    connect(&m_update, &BootloaderSession::finished, this,
            [this](BootloaderSession::Outcome outcome) {
                if (outcome == BootloaderSession::Outcome::Confirmed)
                    m_updateConfirmed = true;
                recordUpdate(outcome);
            });
    connect(&m_config, &ConfigSession::recordBuilt, this, [this](const ConfigRecord& record) {
        setGridText(ConfigGridRow::Crc, record.crcText);
    });
    connect(&m_config, &ConfigSession::deviceInformationRead, this,
            &UpdateWindow::showDeviceInformation);
    // After a configuration write received lines are ignored until a button sets a new route.
    connect(&m_config, &ConfigSession::finished, this, [this](ConfigSession::Outcome outcome) {
        m_lineRoute = LineRoute::Nowhere;
        if (m_journal) {
            const bool written = outcome == ConfigSession::Outcome::Written;
            m_journal->addJob(QStringLiteral("Configuration write"),
                              written ? QStringLiteral("Configuration written (CRC-32 %1)")
                                            .arg(gridText(ConfigGridRow::Crc))
                                      : QStringLiteral("Writing to the beacon failed"),
                              written);
        }
    });
}

void UpdateWindow::recordUpdate(BootloaderSession::Outcome outcome)
{
    if (!m_journal)
        return;
    const QString version = m_updateVersion->text();
    const QString what = version.isEmpty() ? QStringLiteral("Firmware update")
                                           : QStringLiteral("Firmware update to %1").arg(version);
    switch (outcome) {
    case BootloaderSession::Outcome::Confirmed:
        m_journal->addJob(what, QStringLiteral("Update confirmed by the beacon"), true);
        break;
    case BootloaderSession::Outcome::NotConfirmed:
        m_journal->addJob(what, QStringLiteral("Update not confirmed by the beacon"), false);
        break;
    case BootloaderSession::Outcome::Cancelled:
        m_journal->addJob(what, QStringLiteral("Data corrupted - Cancel"), false);
        break;
    case BootloaderSession::Outcome::Failed:
        m_journal->addJob(what, QStringLiteral("Update failed"), false);
        break;
    }
}

// ---- Showing and closing --------------------------------------------------------------------

void UpdateWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        onShown();
}

void UpdateWindow::onShown()
{
    m_updateConfirmed = false;
    m_currentVersion->setText(m_softwareVersion);
    m_pages->setTabVisible(m_pages->indexOf(m_configPage), m_admin);
    // The bootloader's answers end in CR LF; the CR stays in the line and each handler drops
    // it from what it logs.
    m_capture.setDataFinish(QByteArrayLiteral("\n"));

    // The bootloader speaks 19200 baud, 8N1, no flow control (DTR and RTS are held off by every
    // open), whatever line settings the main window was using.
    PortSettings bootloaderLink;
    bootloaderLink.portName = m_portName;
    m_port.setSettings(bootloaderLink);
    if (!m_port.open()) {
        Dialogs::messageBox(this, QStringLiteral("Could not open COM-Port for bootloader."),
                            QStringLiteral("ERROR"), QMessageBox::Critical);
        // Queued, so that a window being shown modally closes from inside its own loop.
        QMetaObject::invokeMethod(this, &UpdateWindow::reject, Qt::QueuedConnection);
        return;
    }
    m_capture.reset();

    m_currentVersion->setText(m_softwareVersion);
    layOutConfigGrid();
    if (m_dkUpdate)
        startUpdate();
}

void UpdateWindow::done(int result)
{
    stopJobs();
    QDialog::done(result);
}

void UpdateWindow::stopJobs()
{
    m_config.cancel();
    endTransfer();
}

void UpdateWindow::endTransfer()
{
    m_update.endTransfer();
    // The session closes the port only where it had opened a transfer on it; the window's
    // connection ends here in any case, after it has sent everything it was handed.
    if (m_port.isOpen())
        m_port.finishAndClose();
}

void UpdateWindow::onConnectionLost(const QString& reason)
{
    // The adapter was unplugged or the line went dead: the port is closed already. Whatever
    // was running cannot go on; the file is let go so that it can be read again.
    appendLog(QStringLiteral("Connection lost: ") + reason);
    m_config.cancel();
    endTransfer();
    Dialogs::messageBox(
        this, QStringLiteral("The connection to the beacon was lost.") + QLatin1Char('\n') + reason,
        QStringLiteral("Error"), QMessageBox::Critical);
}

// ---- The log ----------------------------------------------------------------------------------

void UpdateWindow::appendLog(const QString& text)
{
    // One log line per CR LF-separated part: a text ending in CR LF leaves an empty line.
    for (const QString& line : text.split(QStringLiteral("\r\n")))
        m_log->appendPlainText(line);
}

// ---- Received lines ---------------------------------------------------------------------------

void UpdateWindow::routeLine(const QByteArray& line)
{
    const QString text = fromCodePage(line);
    switch (m_lineRoute) {
    case LineRoute::FirmwareUpdate:
        m_update.takeLine(text);
        break;
    case LineRoute::ConfigurationWrite:
        m_config.takeLine(text);
        break;
    case LineRoute::DeviceInformation:
        // "$PQXY," then "BOO,DEV": anything else is not the answer to "Read Config".
        if (text.mid(6, 7) == QLatin1String("BOO,DEV")) {
            m_config.takeDeviceInformation(text);
            m_lineRoute = LineRoute::Nowhere;
        }
        break;
    case LineRoute::Nowhere:
        break;
    }
}

// ---- The update file --------------------------------------------------------------------------

void UpdateWindow::chooseUpdateFile()
{
    const QString path = m_chooseFile(this);
    if (path.isEmpty())
        return;
    m_updateFilePath->setText(QFileInfo(path).absoluteFilePath());
    m_currentVersion->setText(m_softwareVersion);
    showUpdateFileInformation();
}

void UpdateWindow::showUpdateFileInformation()
{
    readPreamble(m_updateFilePath->text());
}

void UpdateWindow::readPreamble(const QString& path)
{
    // Exclusively: while a transfer holds the file this fails, as it should.
    ShareLockedFile file;
    if (!file.open(path, ShareLockedFile::Sharing::Exclusive)) {
        Dialogs::warning(this, QStringLiteral("Please open update file!"));
        return;
    }
    const UpdatePreamble preamble = readUpdatePreamble(file.file());
    file.close();

    m_preamble->setPlainText(asMemoText(preamble.text));
    if (preamble.version)
        m_updateVersion->setText(*preamble.version);
    if (!preamble.problem.isEmpty())
        Dialogs::warning(this, preamble.problem);
}

// ---- Starting the jobs ------------------------------------------------------------------------

void UpdateWindow::startUpdate()
{
    // One job drives the line at a time: once the update has started, a configuration write
    // in progress gives way. A refused start leaves it alone.
    if (m_update.start(m_updateFilePath->text())) {
        m_config.cancel();
        m_lineRoute = LineRoute::FirmwareUpdate;
    }
}

void UpdateWindow::readDeviceInformation()
{
    // The beacon announces itself after a reset; the routing waits for that sentence.
    m_lineRoute = LineRoute::DeviceInformation;
    m_config.requestDeviceInformation();
}

void UpdateWindow::writeConfiguration()
{
    QStringList column;
    for (int row = 0; row < m_configGrid->rowCount(); ++row)
        column.append(m_configGrid->item(row, 1)->text());
    // One job drives the line at a time: once the write has started, a firmware update in
    // progress gives way. A refused start leaves it alone.
    if (m_config.startWrite(column)) {
        m_update.cancel();
        m_lineRoute = LineRoute::ConfigurationWrite;
    }
}

// ---- The "Config" page ------------------------------------------------------------------------

void UpdateWindow::setGridText(ConfigGridRow row, const QString& text)
{
    m_configGrid->item(static_cast<int>(row), 1)->setText(text);
}

QString UpdateWindow::gridText(ConfigGridRow row) const
{
    return m_configGrid->item(static_cast<int>(row), 1)->text();
}

void UpdateWindow::showDeviceInformation(const DeviceInformation& device)
{
    if (m_journal) {
        m_journal->setDevice({device.partNumber, device.hardwareRevision, device.bootloaderVersion,
                              device.softwareVersion, device.productionDate, device.serialNumber});
        m_journal->addJob(QStringLiteral("Device information"),
                          QStringLiteral("Device information read"), true);
    }
    // The beacon's texts carry a prefix ("HW-02", "SNR-123456789"); the grid takes the digits.
    setGridText(ConfigGridRow::HardwareRevision, device.hardwareRevision.mid(3, 2));
    setGridText(ConfigGridRow::SerialNumber, device.serialNumber.mid(4, 9));
    setGridText(ConfigGridRow::ModelNumber, device.partNumber.mid(3, 4));
    setGridText(ConfigGridRow::ProductionDate, device.productionDate.mid(5, 6));
}

void UpdateWindow::setProductionDateToday()
{
    setGridText(ConfigGridRow::ProductionDate, productionDateText(QDate::currentDate()));
}
