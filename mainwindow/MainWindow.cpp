#include "mainwindow/MainWindow.h"

#include "codec/CodePage.h"
#include "codec/MmsiChecks.h"
#include "codec/MmsiDecoder.h"
#include "record/TechnicianSetting.h"
#include "serial/DemoPortHook.h"
#include "widgets/MessageBoxes.h"
#include "widgets/PortDialog.h"
#include "widgets/WindowSettings.h"

#include <QDateTime>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QToolButton>

namespace {

const QColor kLime(0, 255, 0);

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), m_capture(&m_port), m_prompts(this), m_scan(m_port, m_prompts),
      m_choosePort(&PortDialog::choose),
      m_askTechnician([](QWidget* owner) -> std::optional<QString> {
          bool ok = false;
          const QString name = QInputDialog::getText(
              owner, QStringLiteral("Service record"),
              QStringLiteral("Technician's name (kept for the next records):"), QLineEdit::Normal,
              QString(), &ok);
          return ok ? std::optional<QString>(name) : std::nullopt;
      }),
      m_chooseRecordFile([](QWidget* owner, const QString& suggested) {
          return QFileDialog::getSaveFileName(owner, QStringLiteral("Save service record"),
                                              suggested, QStringLiteral("PDF (*.pdf)"));
      })
{
    setObjectName(QStringLiteral("Form_Main"));
    createControls();

    m_port.setObjectName(QStringLiteral("VaComm1"));
    m_capture.setObjectName(QStringLiteral("VaCapture1"));
    m_capture.setHandler([this](const QByteArray& line) { m_scan.takeLine(line); });
    // A line the scan cannot take apart goes to the application's standard error box.
    m_capture.setErrorReporter(
        [this](const QString& message) { Dialogs::showException(this, message); });
    connect(&m_port, &SerialPort::connectionLost, this, &MainWindow::onConnectionLost);
    bindScan();

    bindWindowState();

    // Start state: no admin mode, no DK-Update under way, the File menu shown, the own MMSI
    // only shown until admin mode.
    m_dkUpdate = false;
    m_fileMenu->menuAction()->setVisible(true);
    m_ownMmsiEdit->setReadOnly(true);
    m_admin = false;
    placeWindow();
}

MainWindow::~MainWindow() = default;

void MainWindow::bindScan()
{
    // The scan works; the window shows what it reads and what it sends.
    connect(&m_scan, &MmsiScan::ownMmsiChanged, m_ownMmsiEdit, &QLineEdit::setText);
    connect(&m_scan, &MmsiScan::shipRead, this,
            [this](int slot, const QString& mmsi) { m_shipGrid->item(slot, 1)->setText(mmsi); });
    connect(&m_scan, &MmsiScan::fieldsCleared, this, [this] {
        clearShipColumn();
        m_ownMmsiEdit->clear();
    });
    connect(&m_scan, &MmsiScan::progressChanged, m_progressBar, &QProgressBar::setValue);
    connect(&m_scan, &MmsiScan::logLine, this, &MainWindow::appendLog);
    connect(&m_scan, &MmsiScan::finished, this, &MainWindow::onScanFinished);
    // What the technician types is what a Save checks and what the scan compares.
    connect(m_ownMmsiEdit, &QLineEdit::textEdited, &m_scan, &MmsiScan::setOwnMmsi);
    connect(m_ownMmsiEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_ownMmsiKind->setText(stationText(text)); });
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        onShown();
}

void MainWindow::onShown()
{
    m_capture.setDataFinish(QByteArrayLiteral("\r\n"));
    for (int row = 0; row < 8; ++row)
        m_shipGrid->item(row, 0)->setText(QStringLiteral("ShipID #%1").arg(row + 1));
    m_shipGrid->setColumnWidth(1, 100);
}

// ---- Connection ---------------------------------------------------------------------------

void MainWindow::setOpenState()
{
    m_comButton->setText(QStringLiteral("Close COM"));
    QPalette panel = m_connectedPanel->palette();
    panel.setColor(QPalette::Window, kLime);
    m_connectedPanel->setPalette(panel);
    m_connectedPanel->setText(QStringLiteral("connected"));
    m_updateAction->setVisible(true);
    m_saveButton->setEnabled(true);
    m_loadButton->setEnabled(true);
    showDkUpdateState();
}

void MainWindow::setClosedState(bool keepOwnMmsi)
{
    m_comButton->setText(QStringLiteral("Open COM"));
    QPalette panel = m_connectedPanel->palette();
    panel.setColor(QPalette::Window, palette().color(QPalette::Button));
    m_connectedPanel->setPalette(panel);
    m_connectedPanel->setText(QStringLiteral("disconnected"));
    m_updateAction->setVisible(false);
    if (!keepOwnMmsi) {
        m_ownMmsiEdit->clear();
        m_scan.setOwnMmsi(QString());
    }
    m_saveButton->setEnabled(false);
    m_loadButton->setEnabled(false);
    clearShipColumn();
    m_firmwareVersion->clear();
    showDkUpdateState();
    // What the closed connection leaves in the fields is nothing the technician typed.
    rememberFieldsAsLeft();
}

void MainWindow::clearShipColumn()
{
    for (int row = 0; row < 8; ++row)
        m_shipGrid->item(row, 1)->setText(QString());
}

void MainWindow::toggleConnection()
{
    if (m_port.isOpen()) {
        m_port.finishAndClose();
        setClosedState();
        return;
    }
    // The dialog offers the port of this run, or else the one opened last time.
    const std::optional<PortSettings> chosen = m_choosePort(
        this, m_port.settings().portName.isEmpty() ? m_rememberedPort : m_port.settings());
    if (!chosen)
        return;
    m_port.setSettings(*chosen);
    m_comButton->setText(QStringLiteral("Close COM"));
    if (!m_port.open()) {
        Dialogs::showMessage(this, QStringLiteral("Cannot open COM-Port!") + QLatin1Char('\n') +
                                       m_port.failureReason());
        setClosedState();
        return;
    }
    m_capture.reset();
    m_rememberedPort = m_port.settings();
    if (!WindowSettings::storeLastPort(m_rememberedPort))
        qWarning("The port could not be kept in the settings for the next run.");
    setOpenState();
}

void MainWindow::onConnectionLost(const QString& reason)
{
    // The adapter was unplugged: the port is already closed. A running scan goes on and ends
    // by its retry limit, as after a close by the user.
    setClosedState();
    Dialogs::messageBox(
        this, QStringLiteral("The connection to the beacon was lost.") + QLatin1Char('\n') + reason,
        QStringLiteral("Error"), QMessageBox::Critical);
}

void MainWindow::clearLog()
{
    m_log->clear();
}

void MainWindow::appendLog(const QString& line)
{
    m_log->appendPlainText(line);
}

// ---- Load, Save, DK-Update ------------------------------------------------------------------

void MainWindow::load()
{
    m_job = Job::Load;
    m_scan.startLoad();
}

void MainWindow::save()
{
    m_ownIndicator->setEnabled(false);
    for (QToolButton* indicator : m_shipIndicators)
        indicator->setEnabled(false);

    ShipMmsis cells;
    for (int row = 0; row < 8; ++row)
        cells[static_cast<std::size_t>(row)] = m_shipGrid->item(row, 1)->text();
    if (!m_scan.checkSave(ownMmsiToSave(), cells))
        return;
    if (!confirmSave())
        return;
    m_job = Job::Save;
    m_scan.startCheckedSave();
}

bool MainWindow::confirmSave()
{
    // A man-overboard beacon alerts the ships it holds: numbers that cannot be those ships are
    // questioned before anything is written. Without doubts the Save goes ahead unasked.
    const BeaconIdentity& toWrite = m_scan.identityToWrite();
    QStringList doubts = checkMmsisBeforeSave(toWrite.ownMmsi, toWrite.ships);
    const QString& own = toWrite.ownMmsi;
    const bool converted =
        m_dkConverted || m_scan.reportedOwnMmsi().startsWith(QLatin1String("972"));
    const bool error = converted && !own.startsWith(QLatin1String("972"));
    if (error) {
        doubts.prepend(QStringLiteral("Error: the own MMSI %1 does not start with 972, but this "
                                      "beacon was converted to a man-overboard device by "
                                      "DK-Update.")
                           .arg(own));
    }
    if (doubts.isEmpty())
        return true;
    return Dialogs::ask(this,
                        QStringLiteral("Please check before saving:\n\n") +
                            doubts.join(QLatin1Char('\n')) + QStringLiteral("\n\nSave anyway?"),
                        Dialogs::applicationTitle(), error);
}

void MainWindow::startDkUpdate()
{
    m_dkUpdate = true;
    m_job = Job::DkUpdate;
    m_scan.startDkConversion();
}

void MainWindow::onScanFinished(MmsiScan::Outcome outcome)
{
    // A late answer can run the finish again after the end: only the first one counts.
    const Job job = m_job;
    m_job = Job::None;
    // However the DK-Update's scan ended, the DK road ends with it: a later Save must never
    // start a firmware update by itself.
    const bool dkRoad = m_dkUpdate;
    if (!dkRoad || outcome != MmsiScan::Outcome::DkConverted) {
        m_dkUpdate = false;
        recordJob(job, outcome);
        return;
    }
    m_dkConverted = true;
    appendLog(QStringLiteral("Programming successful."));
    appendLog(QStringLiteral("Start Bootload."));
    openUpdateWindow();
    // Only an update the bootloader confirmed is reported as done.
    if (m_updateConfirmed) {
        appendLog(QStringLiteral("Bootload finished."));
        m_progressBar->setValue(100);
    } else {
        appendLog(QStringLiteral("Bootload not confirmed."));
    }
    if (m_journal) {
        m_journal->addJob(QStringLiteral("DK-Update"),
                          QStringLiteral("Own MMSI converted to %1; firmware update %2")
                              .arg(m_scan.ownMmsi(), m_updateConfirmed
                                                         ? QStringLiteral("confirmed")
                                                         : QStringLiteral("not confirmed")),
                          m_updateConfirmed);
    }
}

void MainWindow::recordJob(Job job, MmsiScan::Outcome outcome)
{
    if (!m_journal || job == Job::None)
        return;
    const QString noAnswer = QStringLiteral("No information! Please check COM-Port.");
    switch (job) {
    case Job::Load:
        if (outcome == MmsiScan::Outcome::NoAnswer)
            m_journal->addJob(QStringLiteral("Load"), noAnswer, false);
        else
            m_journal->addJob(QStringLiteral("Load"),
                              QStringLiteral("Own MMSI and ship MMSIs read"), true);
        break;
    case Job::Save:
        if (outcome == MmsiScan::Outcome::Saved)
            m_journal->addJob(QStringLiteral("Save"), QStringLiteral("Save verified"), true);
        else
            m_journal->addJob(QStringLiteral("Save"),
                              outcome == MmsiScan::Outcome::NoAnswer
                                  ? noAnswer
                                  : QStringLiteral("FAIL: Programming failed!"),
                              false);
        break;
    case Job::DkUpdate: {
        QString result = QStringLiteral("FAIL: Programming failed!");
        if (outcome == MmsiScan::Outcome::NoAnswer)
            result = noAnswer;
        else if (outcome == MmsiScan::Outcome::DkRefused)
            result = QStringLiteral("DK-Update needs a 9-digit MMSI from the beacon.");
        m_journal->addJob(QStringLiteral("DK-Update"), result, false);
        break;
    }
    case Job::None:
        break;
    }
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
    const QString portName = m_port.settings().portName;
    record.port = !portName.isEmpty() && portName == DemoPortHook::lastPortName()
                      ? DemoPortHook::caption()
                      : portName;
    record.technician = TechnicianSetting::load();
    // What the beacon itself reported, not what is typed into the fields.
    record.ownMmsi = m_scan.reportedOwnMmsi();
    record.firmwareVersion = m_scan.dialect().version();
    record.ships = m_scan.ships();
    if (m_journal) {
        record.device = m_journal->device();
        record.jobs = m_journal->jobs();
    }
    return record;
}

void MainWindow::saveServiceRecord()
{
    // The technician's name is asked once and kept for every later record.
    if (TechnicianSetting::load().isEmpty()) {
        const std::optional<QString> name = m_askTechnician(this);
        if (!name)
            return;
        if (!name->trimmed().isEmpty())
            TechnicianSetting::store(name->trimmed());
    }
    const ServiceRecord record = serviceRecord();
    const QString suggested =
        QStringLiteral("service-record-%1-%2.pdf")
            .arg(record.ownMmsi.isEmpty() ? QStringLiteral("beacon") : record.ownMmsi,
                 record.createdUtc.toString(QStringLiteral("yyyyMMdd-HHmm")));
    const QString path = m_chooseRecordFile(this, suggested);
    if (path.isEmpty())
        return;
    QString error;
    if (!writeServiceRecord(record, path, &error)) {
        Dialogs::messageBox(this, error, QStringLiteral("Error"), QMessageBox::Critical);
        return;
    }
    Dialogs::showMessage(
        this,
        QStringLiteral("Service record saved:\n%1\n%2").arg(path, serviceRecordHtmlPath(path)));
}

// ---- Hand-over to the update window ---------------------------------------------------------

void MainWindow::openUpdateWindow()
{
    UpdateHandOver handOver;
    handOver.dkUpdate = m_dkUpdate;
    handOver.portName = m_port.settings().portName;
    handOver.admin = m_admin;
    handOver.softwareVersion = m_scan.dialect().version();
    if (m_port.isOpen()) {
        // The update window opens the same port itself; everything queued for the beacon
        // goes out first.
        m_port.finishAndClose();
        setClosedState(m_dkUpdate);
    }
    m_updateConfirmed = false;
    Q_EMIT updateRequested(handOver);
    m_dkUpdate = false;
}
