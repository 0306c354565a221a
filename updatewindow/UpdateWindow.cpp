// The update window: its controls, showing it, its own connection, the update file's preamble
// and the "Config" page. Its jobs and closing it: UpdateWindowJobs.cpp.
#include "updatewindow/UpdateWindow.h"

#include "firmware/ConfigBlock.h"
#include "firmware/ShareLockedFile.h"
#include "firmware/UpdateFile.h"
#include "widgets/LogSaving.h"
#include "widgets/MessageBoxes.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>

#include <algorithm>

namespace {

// The memo shows the preamble's lines as lines, whichever of CR, LF or CR LF ends them.
QString asMemoText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

const QColor kSkyBlue(166, 202, 240);
const QColor kLime(0, 255, 0);
constexpr int GridRows = 6;
constexpr int GridRowHeight = 24;

template <typename Widget>
Widget* place(Widget* widget, const char* name, int left, int top, int width, int height)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

QLabel* panel(QWidget* parent, const char* name, const QColor& colour, int left, int top)
{
    auto* label = place(new QLabel(parent), name, left, top, 113, 25);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

QFont fixedPitchFont()
{
    QFont font(QStringLiteral("Courier New"), 8);
    font.setStyleHint(QFont::Monospace);
    return font;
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
    : QDialog(parent), m_link(QByteArrayLiteral("\n")), m_prompts(this),
      m_update(m_link, m_prompts), m_config(m_link, m_prompts),
      m_chooseFile([this](QWidget* owner) {
          return chooseWithDialog(owner, m_updateFilePath->text(), m_offeredFolder);
      })
{
    setObjectName(QStringLiteral("Form_BootL"));
    setWindowTitle(QStringLiteral("Firmware Update"));
    createControls();
    setFixedSize(661, 450);

    m_link.port().setObjectName(QStringLiteral("VaComm_BootL"));
    m_link.capture().setObjectName(QStringLiteral("VaCapture_BootL"));
    // A line that no job holds is dropped, not even logged.
    m_link.capture().setErrorReporter(
        [this](const QString& message) { Dialogs::showException(this, message); });
    // Queued: the port may report the loss from inside a write of a session's tick, which
    // must finish before the transfer is taken down.
    connect(&m_link.port(), &SerialPort::connectionLost, this, &UpdateWindow::onConnectionLost,
            Qt::QueuedConnection);
    connect(&m_link.port(), &SerialPort::closed, this, &UpdateWindow::onPortClosed);
    bindSessions();
}

UpdateWindow::~UpdateWindow() = default;

void UpdateWindow::createControls()
{
    m_pages = place(new QTabWidget(this), "PageControl2", 0, 0, 661, 265);

    m_bootloaderPage = new QWidget;
    m_bootloaderPage->setObjectName(QStringLiteral("TabSheet3"));
    m_pages->addTab(m_bootloaderPage, QStringLiteral("Boot-Loader"));

    const QIcon openIcon = style()->standardIcon(QStyle::SP_DialogOpenButton);
    m_openFileButton =
        place(new QPushButton(openIcon, QStringLiteral("Open update file"), m_bootloaderPage),
              "BitBtnOpenCrypt", 8, 8, 145, 33);
    connect(m_openFileButton, &QPushButton::clicked, this, &UpdateWindow::chooseUpdateFile);

    m_updateFilePath = place(new QLineEdit(m_bootloaderPage), "Edit_Crypt", 160, 14, 485, 21);
    m_updateFilePath->setReadOnly(true);

    m_aboutButton = place(new QPushButton(QStringLiteral("About update"), m_bootloaderPage),
                          "BitBtn_Info", 8, 48, 145, 33);
    connect(m_aboutButton, &QPushButton::clicked, this, &UpdateWindow::showUpdateFileInformation);

    m_currentVersionLabel =
        place(new QLabel(QStringLiteral("Current Firmware version:"), m_bootloaderPage), "Label13",
              160, 48, 150, 25);
    m_updateVersionLabel =
        place(new QLabel(QStringLiteral("Update Firmware version:"), m_bootloaderPage), "Label12",
              160, 80, 150, 25);
    // Where the desktop's font is wider than the design font the labels grow to show their
    // whole text; the version panels and the preamble memo move along to the right.
    const int labelWidth = std::max(
        {150, m_currentVersionLabel->sizeHint().width(), m_updateVersionLabel->sizeHint().width()});
    m_currentVersionLabel->resize(labelWidth, 25);
    m_updateVersionLabel->resize(labelWidth, 25);
    const int panelLeft = 160 + labelWidth + 2;
    m_currentVersion = panel(m_bootloaderPage, "Panel_SW_old", kSkyBlue, panelLeft, 48);
    m_updateVersion = panel(m_bootloaderPage, "Panel_SW_new", kLime, panelLeft, 80);
    QFont bold = m_updateVersion->font();
    bold.setBold(true);
    m_updateVersion->setFont(bold);

    const int memoLeft = std::max(432, m_updateVersion->geometry().right() + 8);
    m_preamble = place(new QPlainTextEdit(m_bootloaderPage), "Memo_Update", memoLeft, 48,
                       645 - memoLeft, 137);
    m_preamble->setReadOnly(true);
    m_preamble->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_preamble->setFont(fixedPitchFont());

    const QIcon sendIcon = style()->standardIcon(QStyle::SP_ArrowForward);
    m_startButton =
        place(new QPushButton(sendIcon, QStringLiteral("Start Update"), m_bootloaderPage),
              "BitBtn_Send", 8, 152, 145, 33);
    connect(m_startButton, &QPushButton::clicked, this, &UpdateWindow::startUpdate);

    m_progressBar = place(new QProgressBar(m_bootloaderPage), "ProgressBar_Trans", 8, 200, 637, 17);
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);

    m_configPage = new QWidget;
    m_configPage->setObjectName(QStringLiteral("TabSheet_Config"));
    m_pages->addTab(m_configPage, QStringLiteral("Config"));
    m_pages->setTabVisible(m_pages->indexOf(m_configPage), false);

    m_configGrid = place(new QTableWidget(GridRows, 2, m_configPage), "StringGrid_Config", 8, 8,
                         324, GridRowHeight * GridRows + 10);
    m_configGrid->horizontalHeader()->hide();
    m_configGrid->verticalHeader()->hide();
    m_configGrid->verticalHeader()->setMinimumSectionSize(1);
    m_configGrid->verticalHeader()->setDefaultSectionSize(GridRowHeight);
    m_configGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_configGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int row = 0; row < GridRows; ++row) {
        m_configGrid->setItem(row, 0, new QTableWidgetItem);
        m_configGrid->setItem(row, 1, new QTableWidgetItem);
    }

    m_readConfigButton = place(new QPushButton(QStringLiteral("Read Config"), m_configPage),
                               "BitBtn_ReadConf", 344, 8, 121, 33);
    connect(m_readConfigButton, &QPushButton::clicked, this, &UpdateWindow::readDeviceInformation);
    m_writeConfigButton = place(new QPushButton(QStringLiteral("Write Config"), m_configPage),
                                "BitBtn_SendConfig", 344, 48, 121, 33);
    connect(m_writeConfigButton, &QPushButton::clicked, this, &UpdateWindow::writeConfiguration);
    m_nowButton =
        place(new QPushButton(QStringLiteral("Now"), m_configPage), "Button_Now", 344,
              8 + GridRowHeight * static_cast<int>(ConfigGridRow::ProductionDate), 57, 25);
    connect(m_nowButton, &QPushButton::clicked, this, &UpdateWindow::setProductionDateToday);

    m_log = place(new QPlainTextEdit(this), "Memo_Log", 0, 265, 661, 185);
    m_log->setReadOnly(true);
    m_log->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_log->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_log->setFont(fixedPitchFont());
    addSaveLogAction(m_log);
}

// ---- Showing --------------------------------------------------------------------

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

    // The bootloader speaks 19200 baud, 8N1, no flow control (DTR and RTS are held off by every
    // open), whatever line settings the main window was using. Its answers end in CR LF; the
    // link cuts lines at the LF, and the jobs drop the CR.
    PortSettings bootloaderLink;
    bootloaderLink.portName = m_portName;
    SerialPort& port = m_link.port();
    port.setSettings(bootloaderLink);
    if (!port.open()) {
        // Over the window once it is up; the window closes once the technician has read why.
        QMetaObject::invokeMethod(
            this,
            [this] {
                QMessageBox* box = Dialogs::messageBox(
                    this, QStringLiteral("Could not open COM-Port for bootloader."),
                    QStringLiteral("ERROR"), QMessageBox::Critical);
                connect(box, &QDialog::finished, this, &UpdateWindow::reject);
            },
            Qt::QueuedConnection);
        return;
    }
    m_link.capture().reset();

    m_currentVersion->setText(m_softwareVersion);
    layOutConfigGrid();
    // The DK road's update starts at once, over the window that is up by then.
    if (m_dkUpdate)
        QMetaObject::invokeMethod(this, &UpdateWindow::startUpdate, Qt::QueuedConnection);
}

void UpdateWindow::layOutConfigGrid()
{
    m_configGrid->setColumnWidth(0, 120);
    m_configGrid->setColumnWidth(1, 200);
    m_configGrid->resize(120 + 200 + 4,
                         m_configGrid->verticalHeader()->defaultSectionSize() * GridRows + 10);
    for (int row = 0; row < GridRows; ++row) {
        QTableWidgetItem* label = m_configGrid->item(row, 0);
        label->setText(QLatin1String(ConfigGridLabels[static_cast<std::size_t>(row)]));
        label->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    setGridText(ConfigGridRow::HardwareRevision, QString());
    setGridText(ConfigGridRow::SerialNumber, QString());
    setGridText(ConfigGridRow::ModelNumber, QString());
    setGridText(ConfigGridRow::ProductionDate, productionDateText(QDate::currentDate()));
    setGridText(ConfigGridRow::CpNotAvailable, QStringLiteral("0"));
    setGridText(ConfigGridRow::Crc, QString());
}

// ---- The log ----------------------------------------------------------------------------------

void UpdateWindow::appendLog(const QString& text)
{
    // One log line per CR LF-separated part: a text ending in CR LF leaves an empty line.
    for (const QString& line : text.split(QStringLiteral("\r\n")))
        m_log->appendPlainText(line);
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
