#include "mainwindow/MainWindow.h"

#include "codec/CodePage.h"
#include "codec/MmsiChecks.h"
#include "codec/MmsiDecoder.h"
#include "record/TechnicianSetting.h"
#include "serial/DemoPortHook.h"
#include "widgets/LogSaving.h"
#include "widgets/MessageBoxes.h"
#include "widgets/PortDialog.h"

#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTableWidget>
#include <QToolButton>
#include <QVersionNumber>

namespace {

const QColor kLime(0, 255, 0);
// The ship grid's third column, what each MMSI is; the window is wider by it.
constexpr int StationColumnWidth = 200;

// The indicator beside a configuration field: a small round lamp.
QIcon indicatorGlyph()
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::darkGreen);
    painter.setBrush(kLime);
    painter.drawEllipse(1, 1, 10, 10);
    return QIcon(pixmap);
}

template <typename Widget>
Widget* place(Widget* widget, const char* name, int left, int top, int width, int height)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), m_link(QByteArrayLiteral("\r\n")), m_prompts(this),
      m_scan(m_link, m_prompts), m_dkUpdate(m_scan), m_probe(m_link),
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
    createStatusLine();

    m_link.port().setObjectName(QStringLiteral("VaComm1"));
    m_link.capture().setObjectName(QStringLiteral("VaCapture1"));
    // Every line goes into the log: a job logs what it takes, and a line that no job holds is
    // logged here.
    m_link.lines().setFallback([this](const QByteArray& line) {
        appendLog(fromCodePage(line.endsWith('\r') ? line.chopped(1) : line));
    });
    // A line a job cannot take apart goes to the application's standard error box.
    m_link.capture().setErrorReporter(
        [this](const QString& message) { Dialogs::showException(this, message); });
    connect(&m_link.port(), &SerialPort::connectionLost, this, &MainWindow::onConnectionLost);
    connect(&m_link.port(), &SerialPort::closed, this, &MainWindow::onPortClosed);
    bindScan();
    bindDkUpdate();
    bindProbe();

    // Start state: no admin mode, no DK-Update under way, the File menu shown.
    m_fileMenu->menuAction()->setVisible(true);
    m_ownMmsiEdit->setReadOnly(false);
    m_admin = false;
    placeWindow();
}

MainWindow::~MainWindow() = default;

void MainWindow::createControls()
{
    // The project's version, major and minor: "Orvalo  2.3".
    const QVersionNumber version = QVersionNumber::fromString(QStringLiteral(ORVALO_VERSION));
    setWindowTitle(
        QStringLiteral("Orvalo  %1.%2").arg(version.majorVersion()).arg(version.minorVersion()));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client);

    m_connectionBox = place(new QGroupBox(QStringLiteral("Connection to Orvalo"), client),
                            "GroupBox1", 8, 8, 257 + StationColumnWidth, 162);
    m_comButton = place(new QToolButton(m_connectionBox), "SpeedButton_COM_Port", 24, 24, 75, 33);
    m_comButton->setText(QStringLiteral("Open COM"));
    // Each click flips the pressed look; the program never sets it.
    m_comButton->setCheckable(true);
    connect(m_comButton, &QToolButton::clicked, this, &MainWindow::toggleConnection);

    m_loadButton = place(new QPushButton(QStringLiteral("Load"), m_connectionBox), "Button_Connect",
                         129, 24, 104, 41);
    m_loadButton->setEnabled(false);
    connect(m_loadButton, &QPushButton::clicked, this, &MainWindow::load);

    m_saveButton = place(new QPushButton(QStringLiteral("Save"), m_connectionBox), "Button_Save",
                         129, 71, 104, 41);
    m_saveButton->setEnabled(false);
    connect(m_saveButton, &QPushButton::clicked, this, &MainWindow::save);

    m_connectedPanel = place(new QLabel(QStringLiteral("disconnected"), m_connectionBox),
                             "Panel_Connected", 16, 74, 97, 33);
    m_connectedPanel->setAlignment(Qt::AlignCenter);
    m_connectedPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_connectedPanel->setAutoFillBackground(true);

    m_progressBar = place(new QProgressBar(m_connectionBox), "ProgressBar_Comm", 16, 128, 217, 17);
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);

    m_configurationBox = place(new QGroupBox(QStringLiteral("Configuration of Orvalo"), client),
                               "GroupBox2", 8, 176, 257 + StationColumnWidth, 300);
    m_ownMmsiLabel = new QLabel(QStringLiteral("Orvalo's MMSI:"), m_configurationBox);
    m_ownMmsiLabel->setObjectName(QStringLiteral("Label1"));
    m_ownMmsiLabel->adjustSize();
    // Right-aligned against the field so that a font wider than the design font still fits.
    m_ownMmsiLabel->move(qMax(4, qMin(16, 97 - 4 - m_ownMmsiLabel->width())), 32);

    m_ownMmsiEdit = place(new QLineEdit(m_configurationBox), "Edit_OwnMMSI", 97, 29, 96, 21);
    m_ownMmsiEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*")), m_ownMmsiEdit));
    m_ownMmsiEdit->setReadOnly(true);
    m_ownMmsiEdit->installEventFilter(this);
    // What the own MMSI is (kind of station, country), next to it.
    m_ownMmsiKind = place(new QLabel(m_configurationBox), "Label_OwnMMSIKind", 226, 29,
                          StationColumnWidth + 20, 21);
    m_ownMmsiKind->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);

    m_shipsLabel = new QLabel(QStringLiteral("Ship's MMSI (Motherships):"), m_configurationBox);
    m_shipsLabel->setObjectName(QStringLiteral("Label2"));
    m_shipsLabel->move(16, 64);
    m_shipsLabel->adjustSize();

    m_shipGrid = place(new QTableWidget(8, 3, m_configurationBox), "StringGrid_ShipID", 16, 83,
                       177 + StationColumnWidth, 209);
    m_shipGrid->horizontalHeader()->hide();
    m_shipGrid->verticalHeader()->hide();
    m_shipGrid->setColumnWidth(0, 64);
    m_shipGrid->setColumnWidth(1, 64);
    m_shipGrid->setColumnWidth(2, StationColumnWidth);
    m_shipGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_shipGrid->verticalHeader()->setMinimumSectionSize(1);
    m_shipGrid->verticalHeader()->setDefaultSectionSize(24);
    for (int row = 0; row < 8; ++row) {
        // Column 0 holds the fixed slot labels; column 1 the editable ship MMSIs.
        auto* label = new QTableWidgetItem;
        label->setFlags(Qt::ItemIsEnabled);
        label->setBackground(palette().button());
        m_shipGrid->setItem(row, 0, label);
        m_shipGrid->setItem(row, 1, new QTableWidgetItem);
        // Column 2 says what the MMSI of column 1 is; it follows that cell.
        auto* station = new QTableWidgetItem;
        station->setFlags(Qt::ItemIsEnabled);
        station->setForeground(palette().placeholderText());
        m_shipGrid->setItem(row, 2, station);
    }
    connect(m_shipGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == 1)
            m_shipGrid->item(item->row(), 2)->setText(stationText(item->text()));
    });

    const QIcon glyph = indicatorGlyph();
    m_ownIndicator = place(new QToolButton(m_configurationBox), "SpeedButton_Own", 199, 28, 23, 22);
    const int slotTops[8] = {86, 111, 136, 162, 187, 213, 238, 264};
    for (int slot = 0; slot < 8; ++slot) {
        const QByteArray name = "SpeedButton_MMSI" + QByteArray::number(slot);
        m_shipIndicators[slot] = place(new QToolButton(m_configurationBox), name.constData(),
                                       199 + StationColumnWidth, slotTops[slot], 23, 22);
    }
    for (QToolButton* indicator : {m_ownIndicator, m_shipIndicators[0], m_shipIndicators[1],
                                   m_shipIndicators[2], m_shipIndicators[3], m_shipIndicators[4],
                                   m_shipIndicators[5], m_shipIndicators[6], m_shipIndicators[7]}) {
        indicator->setAutoRaise(true);
        indicator->setCheckable(true);
        indicator->setIcon(glyph);
        indicator->setEnabled(false);
        indicator->setVisible(indicator == m_shipIndicators[7]);
    }

    m_log = place(new QPlainTextEdit(client), "Memo1", 279 + StationColumnWidth, 8, 599, 437);
    m_log->setReadOnly(true);
    m_log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_log->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_log->setStyleSheet(QStringLiteral("QPlainTextEdit { background: black; color: lime; }"));
    QFont logFont(QStringLiteral("Courier New"), 8);
    logFont.setStyleHint(QFont::Monospace);
    m_log->setFont(logFont);
    addSaveLogAction(m_log);
    m_log->hide();

    m_clearButton = place(new QPushButton(QStringLiteral("Clear"), client), "Button_Clear",
                          279 + StationColumnWidth, 451, 61, 25);
    m_clearButton->hide();
    connect(m_clearButton, &QPushButton::clicked, this, &MainWindow::clearLog);

    m_dkUpdateButton = place(new QPushButton(QStringLiteral("DK-Update"), client),
                             "Button_DK_Update", 8, 482, 257, 55);
    m_dkUpdateButton->setEnabled(false);
    m_dkUpdateButton->hide();
    connect(m_dkUpdateButton, &QPushButton::clicked, this, &MainWindow::startDkUpdate);

    m_fileMenu = menuBar()->addMenu(QStringLiteral("File"));
    m_fileMenu->setObjectName(QStringLiteral("MenuItem_File"));
    m_fileMenu->menuAction()->setObjectName(QStringLiteral("MenuItem_FileAction"));
    m_fileMenu->menuAction()->setVisible(false);
    m_updateAction = m_fileMenu->addAction(QStringLiteral("Update"));
    m_updateAction->setObjectName(QStringLiteral("MenuItem_Update"));
    m_updateAction->setVisible(false);
    connect(m_updateAction, &QAction::triggered, this, &MainWindow::openUpdateWindow);
    m_changePasswordAction = m_fileMenu->addAction(QStringLiteral("Change admin password\u2026"));
    m_changePasswordAction->setObjectName(QStringLiteral("MenuItem_ChangePassword"));
    m_changePasswordAction->setVisible(false);
    m_saveRecordAction = m_fileMenu->addAction(QStringLiteral("Save service record\u2026"));
    m_saveRecordAction->setObjectName(QStringLiteral("MenuItem_SaveServiceRecord"));
    connect(m_saveRecordAction, &QAction::triggered, this, &MainWindow::saveServiceRecord);
    connect(m_changePasswordAction, &QAction::triggered, this, &MainWindow::changeAdminPassword);

    setClosedState();
}

void MainWindow::createStatusLine()
{
    // Who answers on the open port, below the progress bar.
    m_beaconStatus = place(new QLabel(m_connectionBox), "Label_BeaconStatus", 16, 146,
                           m_connectionBox->width() - 32, 14);
    m_beaconStatus->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
}

void MainWindow::placeWindow()
{
    // Client area 291 x 497 below the menu bar, centred on the screen.
    resize(291 + StationColumnWidth, 497 + menuBar()->sizeHint().height());
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        onShown();
}

void MainWindow::onShown()
{
    for (int row = 0; row < 8; ++row)
        m_shipGrid->item(row, 0)->setText(QStringLiteral("ShipID #%1").arg(row + 1));
    m_shipGrid->setColumnWidth(1, 100);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ownMmsiEdit && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        m_ownMmsiEdit->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        askForAdminPassword();
    }
    return QMainWindow::eventFilter(watched, event);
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
    if (m_beaconStatus)
        m_beaconStatus->clear();
}

void MainWindow::clearShipColumn()
{
    const QScopedValueRollback showing(m_showingScan, true);
    for (int row = 0; row < 8; ++row)
        m_shipGrid->item(row, 1)->setText(QString());
}

void MainWindow::toggleConnection()
{
    SerialPort& port = m_link.port();
    if (port.isOpen()) {
        m_probe.stop();
        port.closeWhenSent();
        setClosedState();
        return;
    }
    const std::optional<PortSettings> chosen = m_choosePort(this, port.settings());
    if (!chosen)
        return;
    port.setSettings(*chosen);
    m_comButton->setText(QStringLiteral("Close COM"));
    if (!port.open()) {
        Dialogs::showMessage(this, QStringLiteral("Cannot open COM-Port!") + QLatin1Char('\n') +
                                       port.failureReason());
        setClosedState();
        return;
    }
    m_link.capture().reset();
    // A new connection: whatever the last Load left unread belongs to the old one.
    m_scan.forgetLoad();
    setOpenState();
    probeBeacon();
}

void MainWindow::onConnectionLost(const QString& reason)
{
    // The adapter was unplugged: the port is already closed. A running scan goes on and ends
    // by its retry limit, as after a close by the user.
    m_probe.stop();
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
    const QString portName = m_link.port().settings().portName;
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
