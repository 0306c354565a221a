// The update window: its controls, showing it, its own connection, the update file's preamble
// and the "Config" page. Its jobs and closing it: UpdateWindowJobs.cpp.
#include "updatewindow/UpdateWindow.h"

#include "firmware/ConfigBlock.h"
#include "firmware/ShareLockedFile.h"
#include "firmware/UpdateFile.h"
#include "widgets/FileDialogs.h"
#include "widgets/MessageBoxes.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>

namespace {

// The preamble's lines as the text box shows them, whichever of CR, LF or CR LF ends them.
QString asShownLines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The file-open dialog of "Open update file". It starts in the folder of the file chosen last,
// or else in the user's documents, never in a system folder; `offeredFolder` (the demo update
// file's folder, where there is one) is listed in the dialog's side bar.
void chooseWithDialog(QWidget* parent, const QString& lastFile, const QString& offeredFolder,
                      PathAnswer answered)
{
    auto* dialog = new QFileDialog(parent);
    dialog->setObjectName(QStringLiteral("OpenDialog_QXY"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(QStringLiteral("qxy (*.qxy)"));
    if (!lastFile.isEmpty())
        dialog->setDirectory(QFileInfo(lastFile).absolutePath());
    else
        dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (!offeredFolder.isEmpty()) {
        QList<QUrl> places = dialog->sidebarUrls();
        places.append(QUrl::fromLocalFile(offeredFolder));
        dialog->setSidebarUrls(places);
    }
    openFileDialog(dialog, std::move(answered));
}

} // namespace

UpdateWindow::UpdateWindow(QWidget* parent)
    : QDialog(parent), m_prompts(this), m_chooseFile([this](QWidget* owner, PathAnswer answered) {
          chooseWithDialog(owner, m_updateFilePath->text(), m_offeredFolder, std::move(answered));
      })
{
    setObjectName(QStringLiteral("Form_BootL"));
    setWindowTitle(tr("Firmware Update"));
    createControls();
    placeWindow();
}

void UpdateWindow::setSession(BeaconSession& session)
{
    Q_ASSERT(!m_session);
    m_session = &session;
    // Queued: the port may report the loss from inside a write of a job's tick, which must
    // finish before the transfer is taken down. Only while this window is up: otherwise the
    // main window tells it.
    connect(
        &session.port(), &SerialPort::connectionLost, this,
        [this](const QString& reason) {
            if (isVisible())
                onConnectionLost(reason);
        },
        Qt::QueuedConnection);
    // "Current Firmware version" is what the session knows the beacon runs: after an update,
    // what the restarted beacon reported.
    connect(&session, &BeaconSession::beaconChanged, this, [this] {
        if (!m_session->firmware().isEmpty())
            m_currentVersion->setText(m_session->firmware());
    });
    connect(&session, &BeaconSession::busyChanged, this, &UpdateWindow::showUpdateState);
    bindSessions();
}

UpdateWindow::~UpdateWindow() = default;

void UpdateWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        onShown();
}

void UpdateWindow::onShown()
{
    m_updateConfirmed = false;
    // What the session knows the beacon runs.
    m_currentVersion->setText(m_session->firmware());
    m_pages->setTabVisible(m_pages->indexOf(m_configPage), m_admin);

    // Shown for an update file alone (orvalo FILE.qxy) it opens no port: "Start Update" then
    // tells the technician to connect in the main window first.
    if (m_fileOnly) {
        layOutConfigGrid();
        return;
    }
    if (!m_session->isOpen()) {
        // Over the window once it is up; the window closes once the technician has read why.
        QMetaObject::invokeMethod(
            this,
            [this] {
                QMessageBox* box =
                    Dialogs::messageBox(this, tr("Could not open COM-Port for bootloader."),
                                        tr("ERROR"), QMessageBox::Critical);
                connect(box, &QDialog::finished, this, &UpdateWindow::reject);
            },
            Qt::QueuedConnection);
        return;
    }

    layOutConfigGrid();
    // The DK road's update starts at once, over the window that is up by then.
    if (m_session->dkUpdate().awaitsFirmwareUpdate())
        QMetaObject::invokeMethod(this, &UpdateWindow::startUpdate, Qt::QueuedConnection);
}

// ---- The log ----------------------------------------------------------------------------------

void UpdateWindow::appendLog(const QString& text)
{
    m_log->appendPlainText(text);
}

// ---- The update file --------------------------------------------------------------------------

void UpdateWindow::chooseUpdateFile()
{
    m_chooseFile(this, [this](const QString& path) {
        if (!path.isEmpty())
            setUpdateFile(path);
    });
}

void UpdateWindow::setUpdateFile(const QString& path)
{
    // In the system's own form: C:\Users\... on Windows.
    m_updateFilePath->setText(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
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
        Dialogs::warning(this, tr("Please open update file!"));
        return;
    }
    const UpdatePreamble preamble = readUpdatePreamble(file.file());
    file.close();

    m_preamble->setPlainText(asShownLines(preamble.text));
    if (preamble.version)
        m_updateVersion->setText(*preamble.version);
    if (!preamble.problem.isEmpty())
        Dialogs::warning(this, preamble.problem);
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

void UpdateWindow::setProductionDateToday()
{
    setGridText(ConfigGridRow::ProductionDate, productionDateText(QDate::currentDate()));
}
