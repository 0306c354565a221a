// The update window's controls and how they are laid out: the two pages above the log, which
// takes the height the window has to spare; on the "Boot-Loader" page the update file, the two
// versions beside the file's preamble and the progress of the transfer; on the "Config" page
// the configuration grid, its buttons and the device information. The object names are the
// ones the tool has always used; tests and accessibility find the controls by them.
#include "updatewindow/UpdateWindow.h"

#include "firmware/ConfigBlock.h"
#include "updatewindow/ConfigGrid.h"
#include "updatewindow/DeviceInformationForm.h"
#include "widgets/LogSaving.h"
#include "widgets/WindowSettings.h"

#include <QCoreApplication>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor kSkyBlue(166, 202, 240);
const QColor kLime(0, 255, 0);
constexpr int GridRows = 6;
constexpr int GridRowHeight = 24;
constexpr int GridLabelWidth = 120;
constexpr int GridValueWidth = 200;
// The size the window has always opened with.
constexpr QSize WindowSize(661, 450);

template <typename Widget> Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QPushButton* button(const QIcon& icon, const QString& caption, QWidget* parent, const char* name,
                    QSize minimum)
{
    auto* pushButton = named(new QPushButton(icon, caption, parent), name);
    // At least the size it has always had, and never narrower than its caption.
    pushButton->setMinimumSize(minimum.expandedTo(pushButton->minimumSizeHint()));
    // Enter never presses a button of this window by itself: an Enter meant for a question
    // must not start a job (Space and a click still press the focused button).
    pushButton->setAutoDefault(false);
    return pushButton;
}

QLabel* panel(QWidget* parent, const char* name, const QColor& colour)
{
    auto* label = named(new QLabel(parent), name);
    label->setMinimumSize(113, 25);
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

} // namespace

void UpdateWindow::createControls()
{
    m_pages = named(new QTabWidget(this), "PageControl2");
    createBootloaderPage();
    createConfigPage();

    m_log = named(new QPlainTextEdit(this), "Memo_Log");
    m_log->setReadOnly(true);
    m_log->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_log->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_log->setFont(fixedPitchFont());
    m_log->setMinimumHeight(80);
    addSaveLogAction(m_log);

    // The pages at the height they need, the log below them with the rest.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pages);
    layout->addWidget(m_log, 1);

    connect(m_updateFilePath, &QLineEdit::textChanged, this, &UpdateWindow::updateFileChanged);
}

void UpdateWindow::createBootloaderPage()
{
    m_bootloaderPage = new QWidget;
    m_bootloaderPage->setObjectName(QStringLiteral("TabSheet3"));
    m_pages->addTab(m_bootloaderPage, tr("Boot-Loader"));

    const QSize buttonSize(145, 33);
    m_openFileButton =
        button(style()->standardIcon(QStyle::SP_DialogOpenButton), tr("Open update file"),
               m_bootloaderPage, "BitBtnOpenCrypt", buttonSize);
    connect(m_openFileButton, &QPushButton::clicked, this, &UpdateWindow::chooseUpdateFile);
    m_updateFilePath = named(new QLineEdit(m_bootloaderPage), "Edit_Crypt");
    m_updateFilePath->setReadOnly(true);

    m_aboutButton =
        button(QIcon(), tr("About update"), m_bootloaderPage, "BitBtn_Info", buttonSize);
    connect(m_aboutButton, &QPushButton::clicked, this, &UpdateWindow::showUpdateFileInformation);

    m_currentVersionLabel =
        named(new QLabel(tr("Current Firmware version:"), m_bootloaderPage), "Label13");
    m_updateVersionLabel =
        named(new QLabel(tr("Update Firmware version:"), m_bootloaderPage), "Label12");
    // As tall as the panels beside them, so that each caption stands level with its version.
    m_currentVersionLabel->setMinimumHeight(25);
    m_updateVersionLabel->setMinimumHeight(25);
    m_currentVersion = panel(m_bootloaderPage, "Panel_SW_old", kSkyBlue);
    m_updateVersion = panel(m_bootloaderPage, "Panel_SW_new", kLime);
    QFont bold = m_updateVersion->font();
    bold.setBold(true);
    m_updateVersion->setFont(bold);

    m_preamble = named(new QPlainTextEdit(m_bootloaderPage), "Memo_Update");
    m_preamble->setReadOnly(true);
    m_preamble->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_preamble->setFont(fixedPitchFont());
    m_preamble->setMinimumWidth(150);

    m_startButton = button(style()->standardIcon(QStyle::SP_ArrowForward), tr("Start Update"),
                           m_bootloaderPage, "BitBtn_Send", buttonSize);
    connect(m_startButton, &QPushButton::clicked, this, &UpdateWindow::startUpdate);

    m_progressBar = named(new QProgressBar(m_bootloaderPage), "ProgressBar_Trans");
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);

    // The buttons down the left; the file's path beside "Open update file"; the two versions
    // beside "About update"; the preamble to their right, as tall as the buttons reach; the
    // progress bar across the page.
    auto* grid = new QGridLayout(m_bootloaderPage);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->addWidget(m_openFileButton, 0, 0);
    grid->addWidget(m_updateFilePath, 0, 1, 1, 3);
    grid->addWidget(m_aboutButton, 1, 0, Qt::AlignTop);
    grid->addWidget(m_currentVersionLabel, 1, 1, Qt::AlignTop);
    grid->addWidget(m_currentVersion, 1, 2, Qt::AlignTop);
    grid->addWidget(m_updateVersionLabel, 2, 1);
    grid->addWidget(m_updateVersion, 2, 2);
    grid->addWidget(m_preamble, 1, 3, 4, 1);
    grid->addWidget(m_startButton, 4, 0, Qt::AlignBottom);
    grid->setRowMinimumHeight(3, 28);
    grid->setRowStretch(3, 1);
    grid->addItem(new QSpacerItem(0, 8, QSizePolicy::Minimum, QSizePolicy::Fixed), 5, 0);
    grid->addWidget(m_progressBar, 6, 0, 1, 4);
    grid->setColumnStretch(3, 1);
}

void UpdateWindow::createConfigPage()
{
    m_configPage = new QWidget;
    m_configPage->setObjectName(QStringLiteral("TabSheet_Config"));
    m_pages->addTab(m_configPage, tr("Config"));
    m_pages->setTabVisible(m_pages->indexOf(m_configPage), false);

    m_configGrid = named(new QTableWidget(GridRows, 2, m_configPage), "StringGrid_Config");
    m_configGrid->horizontalHeader()->hide();
    m_configGrid->verticalHeader()->hide();
    m_configGrid->verticalHeader()->setMinimumSectionSize(1);
    m_configGrid->verticalHeader()->setDefaultSectionSize(GridRowHeight);
    m_configGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_configGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_configGrid->setFixedSize(GridLabelWidth + GridValueWidth + 4, GridRowHeight * GridRows + 10);
    for (int row = 0; row < GridRows; ++row) {
        m_configGrid->setItem(row, 0, new QTableWidgetItem);
        m_configGrid->setItem(row, 1, new QTableWidgetItem);
    }

    const QSize buttonSize(121, 33);
    m_readConfigButton =
        button(QIcon(), tr("Read Config"), m_configPage, "BitBtn_ReadConf", buttonSize);
    connect(m_readConfigButton, &QPushButton::clicked, this, &UpdateWindow::readDeviceInformation);
    m_writeConfigButton =
        button(QIcon(), tr("Write Config"), m_configPage, "BitBtn_SendConfig", buttonSize);
    connect(m_writeConfigButton, &QPushButton::clicked, this, &UpdateWindow::writeConfiguration);
    m_nowButton = button(QIcon(), tr("Now"), m_configPage, "Button_Now", QSize(57, 25));
    connect(m_nowButton, &QPushButton::clicked, this, &UpdateWindow::setProductionDateToday);

    m_deviceForm = new DeviceInformationForm(m_configPage);

    // The grid; beside it Read and Write, with "Now" by the production date's row; below them
    // the device information the beacon reported.
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_readConfigButton);
    buttons->addWidget(m_writeConfigButton);
    buttons->addWidget(m_nowButton, 0, Qt::AlignLeft);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(m_configGrid, 0, Qt::AlignTop);
    top->addLayout(buttons);
    top->addStretch();
    auto* page = new QVBoxLayout(m_configPage);
    page->setContentsMargins(8, 8, 8, 8);
    page->addLayout(top);
    page->addWidget(m_deviceForm);
    page->addStretch();
}

void UpdateWindow::layOutConfigGrid()
{
    for (int row = 0; row < GridRows; ++row) {
        QTableWidgetItem* label = m_configGrid->item(row, 0);
        label->setText(QCoreApplication::translate(
            "ConfigGrid", ConfigGridLabels[static_cast<std::size_t>(row)]));
        label->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    // The labels' column as wide as its longest label in the technician's language, never
    // narrower than it has always been; the grid grows with it.
    m_configGrid->resizeColumnToContents(0);
    const int labelWidth = std::max(GridLabelWidth, m_configGrid->columnWidth(0));
    m_configGrid->setColumnWidth(0, labelWidth);
    m_configGrid->setColumnWidth(1, GridValueWidth);
    m_configGrid->setFixedWidth(labelWidth + GridValueWidth + 4);
    setGridText(ConfigGridRow::HardwareRevision, QString());
    setGridText(ConfigGridRow::SerialNumber, QString());
    setGridText(ConfigGridRow::ModelNumber, QString());
    setGridText(ConfigGridRow::ProductionDate, productionDateText(QDate::currentDate()));
    setGridText(ConfigGridRow::CpNotAvailable, QStringLiteral("0"));
    setGridText(ConfigGridRow::Crc, QString());
    m_deviceForm->clear();
}

void UpdateWindow::placeWindow()
{
    // Where it stood when it was last closed; otherwise the size it has always had (more where
    // the desktop's fonts or the device information need more), centred over the main window.
    resize(WindowSize.expandedTo(minimumSizeHint()));
    WindowSettings::restoreGeometry(*this, WindowSettings::UpdateWindowKey);
}

void UpdateWindow::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous() &&
        !WindowSettings::storeGeometry(*this, WindowSettings::UpdateWindowKey))
        qWarning("The update window's size and place could not be kept in the settings.");
}
