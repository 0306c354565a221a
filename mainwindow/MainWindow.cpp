#include "mainwindow/MainWindow.h"

#include "codec/CodePage.h"
#include "codec/MmsiChecks.h"
#include "codec/MmsiDecoder.h"
#include "history/HistoryReader.h"
#include "record/ServiceRecordHistory.h"
#include "record/TechnicianSetting.h"
#include "serial/DemoPortHook.h"
#include "widgets/FileDialogs.h"
#include "widgets/MessageBoxes.h"
#include "widgets/PortDialog.h"
#include "widgets/WindowSettings.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTableWidget>
#include <QToolButton>

namespace {

const QColor kLime(0, 255, 0);
// The port is open, but no beacon answers on it.
const QColor kAmber(255, 191, 0);

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), m_prompts(this), m_session(LineEnding::CrLf),
      m_choosePort(&PortDialog::ask),
      m_askTechnician([](QWidget* owner, TechnicianAnswer answered) {
          askText(owner, tr("Service record"), tr("Technician's name (kept for the next records):"),
                  std::move(answered));
      }),
      m_chooseRecordFile([](QWidget* owner, const QString& suggested, PathAnswer answered) {
          askSaveFileName(owner, tr("Save service record"), suggested, tr("PDF (*.pdf)"),
                          std::move(answered));
      })
{
    setObjectName(QStringLiteral("Form_Main"));
    createControls();

    // Every line goes into the log: a job logs what it takes, and a line that no job holds is
    // logged here.
    m_session.link().lines().setFallback(
        [this](const QByteArray& line) { appendLog(fromCodePage(line)); });
    // A line a job cannot take apart goes to the application's standard error box.
    m_session.capture().setErrorReporter(
        [this](const QString& message) { Dialogs::showException(this, message); });
    connect(&m_session.port(), &SerialPort::connectionLost, this, &MainWindow::onConnectionLost);
    // Whichever view started a job, the controls follow the session: one job at a time.
    connect(&m_session, &BeaconSession::busyChanged, this, &MainWindow::showJobControls);
    bindScan();
    bindDkUpdate();
    bindProbe();

    bindWindowState();

    // Start state: no admin mode, no DK-Update under way, the File menu shown, the own MMSI
    // only shown until admin mode.
    m_fileMenu->menuAction()->setVisible(true);
    m_ownMmsiEdit->setReadOnly(true);
    m_admin = false;
    placeWindow();
}

MainWindow::~MainWindow() = default;

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        onShown();
}

void MainWindow::onShown()
{
    for (int row = 0; row < 8; ++row)
        m_shipGrid->item(row, 0)->setText(tr("ShipID #%1").arg(row + 1));
    // The slot's name whole in every language ("Schiffs-ID Nr. 8"), at least the usual width.
    // Measured from the names alone (what resizeColumnToContents() asks of the cells; it would
    // measure the hidden header's section as well).
    const QAbstractItemView* cells = m_shipGrid;
    m_shipGrid->setColumnWidth(0, qMax(64, cells->sizeHintForColumn(0)));
    m_shipGrid->setColumnWidth(1, 100);
}

// ---- Connection ---------------------------------------------------------------------------

void MainWindow::showAnswering(bool answering)
{
    // Green only once a beacon has answered on the open port; an open port where nobody
    // answers is no connection to a beacon.
    QPalette panel = m_connectedPanel->palette();
    panel.setColor(QPalette::Window, answering ? kLime : kAmber);
    m_connectedPanel->setPalette(panel);
    m_connectedPanel->setText(answering ? tr("connected") : tr("no answer"));
}

void MainWindow::setOpenState()
{
    m_comButton->setText(tr("Close COM"));
    showAnswering(true);
    m_updateAction->setVisible(true);
    showJobControls();
}

void MainWindow::setClosedState(bool keepFields)
{
    m_comButton->setText(tr("Open COM"));
    QPalette panel = m_connectedPanel->palette();
    panel.setColor(QPalette::Window, palette().color(QPalette::Button));
    m_connectedPanel->setPalette(panel);
    m_connectedPanel->setText(tr("disconnected"));
    m_updateAction->setVisible(false);
    if (!keepFields) {
        m_ownMmsiEdit->clear();
        m_session.scan().setOwnMmsi(QString());
        clearShipColumn();
    }
    m_firmwareVersion->clear();
    if (m_beaconStatus)
        m_beaconStatus->clear();
    showJobControls();
    // What the closed connection leaves in the fields is nothing the technician typed.
    rememberFieldsAsLeft();
}

void MainWindow::clearShipColumn()
{
    const QScopedValueRollback showing(m_showingScan, true);
    for (int row = 0; row < 8; ++row)
        m_shipGrid->item(row, 1)->setText(QString());
}

void MainWindow::toggleConnection()
{
    SerialPort& port = m_session.port();
    if (port.isOpen()) {
        m_session.prober().stop();
        port.closeWhenSent();
        setClosedState();
        return;
    }
    // The dialog offers the port of this run, or else the one opened last time.
    m_choosePort(this, port.settings().portName.isEmpty() ? m_rememberedPort : port.settings(),
                 [this](std::optional<PortSettings> chosen) {
                     if (chosen)
                         openChosenPort(*chosen);
                 });
}

void MainWindow::openChosenPort(const PortSettings& chosen)
{
    SerialPort& port = m_session.port();
    if (port.isOpen())
        return;
    port.setSettings(chosen);
    m_comButton->setText(tr("Close COM"));
    if (!openConnection())
        return;
    m_rememberedPort = port.settings();
    if (!WindowSettings::storeLastPort(m_rememberedPort))
        qWarning("The port could not be kept in the settings for the next run.");
}

bool MainWindow::openConnection()
{
    SerialPort& port = m_session.port();
    // A new connection: whatever the last Load left unread belongs to the old one, and nothing
    // has been read on it yet.
    if (!m_session.open(port.settings())) {
        Dialogs::showMessage(this, tr("Cannot open COM-Port!") + QLatin1Char('\n') +
                                       port.failureReason());
        setClosedState();
        return false;
    }
    m_loadedOnConnection = false;
    setOpenState();
    probeBeacon();
    return true;
}

void MainWindow::onConnectionLost(const QString& reason)
{
    // The adapter was unplugged: the port is already closed. A running scan goes on and ends
    // by its retry limit, as after a close by the user.
    m_session.prober().stop();
    setClosedState();
    // The update window over this one tells it, over itself.
    if (m_updateWindowShown)
        return;
    Dialogs::messageBox(this,
                        tr("The connection to the beacon was lost.") + QLatin1Char('\n') + reason,
                        tr("Error"), QMessageBox::Critical);
}

void MainWindow::clearLog()
{
    if (m_log)
        m_log->clear();
}

void MainWindow::appendLog(const QString& line)
{
    // The log follows the newest line, unless the technician has scrolled up to read.
    QPlainTextEdit& log = this->log();
    QScrollBar* bar = log.verticalScrollBar();
    const bool following = bar->value() >= bar->maximum();
    const int position = bar->value();
    log.appendPlainText(line);
    bar->setValue(following ? bar->maximum() : position);
}

QString MainWindow::stationText(const QString& mmsi)
{
    if (mmsi.isEmpty())
        return QString();
    return decodeMmsi(mmsi).summary();
}

// ---- Service record -------------------------------------------------------------------------

ServiceRecord MainWindow::serviceRecord() const
{
    ServiceRecord record;
    record.createdUtc = QDateTime::currentDateTimeUtc();
    record.toolVersion = QStringLiteral(ORVALO_VERSION);
    record.port = DemoPortHook::keptName(m_session.port().settings().portName);
    record.bench = QSysInfo::machineHostName();
    record.technician = TechnicianSetting::load();
    // What the beacon itself reported, not what is typed into the fields.
    record.ownMmsi = m_session.scan().reportedOwnMmsi();
    if (record.ownMmsi.isEmpty())
        record.ownMmsi = m_session.ownMmsi();
    record.firmwareVersion = m_session.firmware();
    record.ships = m_session.scan().ships();
    if (const std::optional<DeviceInformation>& device = m_session.device())
        record.device = ServiceRecord::DeviceInformation{
            device->partNumber,      device->hardwareRevision, device->bootloaderVersion,
            device->softwareVersion, device->productionDate,   device->serialNumber};
    // The jobs of this session as the history keeps them: the entries the session recorded.
    for (const HistoryEntry& entry : m_session.entries())
        record.jobs.append(ServiceRecordHistory::job(entry));
    return record;
}

void MainWindow::saveServiceRecord()
{
    // The technician's name is asked once and kept for every later record.
    if (!TechnicianSetting::load().isEmpty()) {
        chooseServiceRecordFile();
        return;
    }
    m_askTechnician(this, [this](std::optional<QString> name) {
        if (!name)
            return;
        if (!name->trimmed().isEmpty())
            TechnicianSetting::store(name->trimmed());
        chooseServiceRecordFile();
    });
}

void MainWindow::chooseServiceRecordFile()
{
    const ServiceRecord record = serviceRecord();
    // The dialog starts in the user's documents, whatever folder the program was started in.
    const QString suggested =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
        QStringLiteral("/service-record-%1-%2.pdf")
            .arg(record.ownMmsi.isEmpty() ? QStringLiteral("beacon") : record.ownMmsi,
                 record.createdUtc.toString(QStringLiteral("yyyyMMdd-HHmm")));
    m_chooseRecordFile(this, suggested, [this, record](const QString& path) {
        if (!path.isEmpty())
            saveServiceRecordAs(record, path);
    });
}

void MainWindow::saveServiceRecordAs(const ServiceRecord& record, const QString& path)
{
    if (m_historyReader && !record.ownMmsi.isEmpty()) {
        // The beacon's earlier jobs come from the history first; the window goes on meanwhile.
        m_pendingRecord = record;
        m_pendingRecordPath = path;
        m_recordRequest = m_historyReader->findTimeline(record.ownMmsi);
        return;
    }
    writeRecordFile(record, path);
}

void MainWindow::setHistoryReader(HistoryReader* reader)
{
    if (m_historyReader)
        disconnect(m_historyReader, nullptr, this, nullptr);
    m_historyReader = reader;
    if (reader)
        connect(reader, &HistoryReader::timelineFound, this, &MainWindow::onRecordTimeline);
}

void MainWindow::onRecordTimeline(int request, const QList<HistoryEntry>& timeline,
                                  const QString& error)
{
    if (!m_pendingRecord || request != m_recordRequest)
        return;
    ServiceRecord record = *m_pendingRecord;
    m_pendingRecord.reset();
    if (error.isEmpty()) {
        // Earlier jobs from the history, then this session's entries, which the history may
        // not have stored yet.
        ServiceRecordHistory::takeJobs(record, timeline, record.jobs,
                                       m_session.history().recordedIds());
    } else {
        appendLog(tr("The service history cannot be read (%1): the record lists this run's "
                     "jobs only.")
                      .arg(error));
    }
    writeRecordFile(record, m_pendingRecordPath);
}

void MainWindow::writeRecordFile(const ServiceRecord& record, const QString& path)
{
    QString error;
    if (!writeServiceRecord(record, path, &error)) {
        Dialogs::messageBox(this, error, tr("Error"), QMessageBox::Critical);
        return;
    }
    Dialogs::showMessage(
        this, tr("Service record saved:\n%1\n%2").arg(path, serviceRecordHtmlPath(path)));
}
