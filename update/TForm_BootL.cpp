// The update window itself: its controls, showing and closing it, its own connection, the
// sentence sender, the log and the routing of received lines.
#include "update/TForm_BootL.h"

#include "codec/CodePage.h"
#include "codec/NMEA_Codec.h"
#include "platform/LogSaving.h"
#include "platform/MessageBoxes.h"
#include "update/ShareLockedFile.h"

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

TForm_BootL::TForm_BootL(QWidget* parent)
    : QDialog(parent), VaCapture_BootL(&VaComm_BootL), m_chooseFile([this](QWidget* owner) {
          return chooseWithDialog(owner, Edit_Crypt->text(), m_offeredFolder);
      })
{
    setObjectName(QStringLiteral("Form_BootL"));
    setWindowTitle(QStringLiteral("Firmware Update"));
    createControls();
    setFixedSize(661, 450);

    VaComm_BootL.setObjectName(QStringLiteral("VaComm_BootL"));
    VaCapture_BootL.setObjectName(QStringLiteral("VaCapture_BootL"));
    VaCapture_BootL.setHandler(
        [this](const QByteArray& line) { VaCapture_BootLMessage(&VaCapture_BootL, line); });
    // Queued: the port may report the loss from inside a write of the step machine, which
    // must finish its tick before the transfer is taken down.
    connect(&VaComm_BootL, &SerialPort::connectionLost, this, &TForm_BootL::onConnectionLost,
            Qt::QueuedConnection);

    Timer_BootL.setObjectName(QStringLiteral("Timer_BootL"));
    Timer_BootL.setInterval(1000);
    connect(&Timer_BootL, &QTimer::timeout, this, &TForm_BootL::Timer_BootLTimer);
}

TForm_BootL::~TForm_BootL() = default;

void TForm_BootL::createControls()
{
    PageControl2 = place(new QTabWidget(this), "PageControl2", 0, 0, 661, 265);

    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    PageControl2->addTab(TabSheet3, QStringLiteral("Boot-Loader"));

    const QIcon openIcon = style()->standardIcon(QStyle::SP_DialogOpenButton);
    BitBtnOpenCrypt =
        place(new QPushButton(openIcon, QStringLiteral("Open update file"), TabSheet3),
              "BitBtnOpenCrypt", 8, 8, 145, 33);
    connect(BitBtnOpenCrypt, &QPushButton::clicked, this, &TForm_BootL::BitBtnOpenCryptClick);

    Edit_Crypt = place(new QLineEdit(TabSheet3), "Edit_Crypt", 160, 14, 485, 21);
    Edit_Crypt->setReadOnly(true);

    BitBtn_Info = place(new QPushButton(QStringLiteral("About update"), TabSheet3), "BitBtn_Info",
                        8, 48, 145, 33);
    connect(BitBtn_Info, &QPushButton::clicked, this, &TForm_BootL::BitBtn_InfoClick);

    Label13 = place(new QLabel(QStringLiteral("Current Firmware version:"), TabSheet3), "Label13",
                    160, 48, 150, 25);
    Label12 = place(new QLabel(QStringLiteral("Update Firmware version:"), TabSheet3), "Label12",
                    160, 80, 150, 25);
    // Where the desktop's font is wider than the design font the labels grow to show their
    // whole text; the version panels and the preamble memo move along to the right.
    const int labelWidth =
        std::max({150, Label13->sizeHint().width(), Label12->sizeHint().width()});
    Label13->resize(labelWidth, 25);
    Label12->resize(labelWidth, 25);
    const int panelLeft = 160 + labelWidth + 2;
    Panel_SW_old = panel(TabSheet3, "Panel_SW_old", kSkyBlue, panelLeft, 48);
    Panel_SW_new = panel(TabSheet3, "Panel_SW_new", kLime, panelLeft, 80);
    QFont bold = Panel_SW_new->font();
    bold.setBold(true);
    Panel_SW_new->setFont(bold);

    const int memoLeft = std::max(432, Panel_SW_new->geometry().right() + 8);
    Memo_Update =
        place(new QPlainTextEdit(TabSheet3), "Memo_Update", memoLeft, 48, 645 - memoLeft, 137);
    Memo_Update->setReadOnly(true);
    Memo_Update->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo_Update->setFont(fixedPitchFont());

    const QIcon sendIcon = style()->standardIcon(QStyle::SP_ArrowForward);
    BitBtn_Send = place(new QPushButton(sendIcon, QStringLiteral("Start Update"), TabSheet3),
                        "BitBtn_Send", 8, 152, 145, 33);
    connect(BitBtn_Send, &QPushButton::clicked, this, &TForm_BootL::BitBtn_SendClick);

    ProgressBar_Trans = place(new QProgressBar(TabSheet3), "ProgressBar_Trans", 8, 200, 637, 17);
    ProgressBar_Trans->setRange(0, 100);
    ProgressBar_Trans->setValue(0);
    ProgressBar_Trans->setTextVisible(false);

    TabSheet_Config = new QWidget;
    TabSheet_Config->setObjectName(QStringLiteral("TabSheet_Config"));
    PageControl2->addTab(TabSheet_Config, QStringLiteral("Config"));
    PageControl2->setTabVisible(PageControl2->indexOf(TabSheet_Config), false);

    StringGrid_Config = place(new QTableWidget(GridRows, 2, TabSheet_Config), "StringGrid_Config",
                              8, 8, 324, GridRowHeight * GridRows + 10);
    StringGrid_Config->horizontalHeader()->hide();
    StringGrid_Config->verticalHeader()->hide();
    StringGrid_Config->verticalHeader()->setMinimumSectionSize(1);
    StringGrid_Config->verticalHeader()->setDefaultSectionSize(GridRowHeight);
    StringGrid_Config->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid_Config->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int row = 0; row < GridRows; ++row) {
        StringGrid_Config->setItem(row, 0, new QTableWidgetItem);
        StringGrid_Config->setItem(row, 1, new QTableWidgetItem);
    }

    BitBtn_ReadConf = place(new QPushButton(QStringLiteral("Read Config"), TabSheet_Config),
                            "BitBtn_ReadConf", 344, 8, 121, 33);
    connect(BitBtn_ReadConf, &QPushButton::clicked, this, &TForm_BootL::BitBtn_ReadConfClick);
    BitBtn_SendConfig = place(new QPushButton(QStringLiteral("Write Config"), TabSheet_Config),
                              "BitBtn_SendConfig", 344, 48, 121, 33);
    connect(BitBtn_SendConfig, &QPushButton::clicked, this, &TForm_BootL::BitBtn_SendConfigClick);
    Button_Now = place(new QPushButton(QStringLiteral("Now"), TabSheet_Config), "Button_Now", 344,
                       8 + GridRowHeight * CONF_ROW_DATE, 57, 25);
    connect(Button_Now, &QPushButton::clicked, this, &TForm_BootL::Button_NowClick);

    Memo_Log = place(new QPlainTextEdit(this), "Memo_Log", 0, 265, 661, 185);
    Memo_Log->setReadOnly(true);
    Memo_Log->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo_Log->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo_Log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo_Log->setFont(fixedPitchFont());
    addSaveLogAction(Memo_Log);
}

// ---- Showing and closing --------------------------------------------------------------------

void TForm_BootL::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TForm_BootL::FormShow()
{
    Panel_SW_old->setText(FSWver);
    PageControl2->setTabVisible(PageControl2->indexOf(TabSheet_Config), FAdmin);
    // The bootloader's answers end in CR LF; the CR stays in the line and each handler drops
    // it from what it logs.
    VaCapture_BootL.setDataFinish(QByteArrayLiteral("\n"));

    // The bootloader speaks 19200 baud, 8N1, no flow control (DTR and RTS are held off by every
    // open), whatever line settings the main window was using.
    PortSettings bootloaderLink;
    bootloaderLink.portName = FCOM_Port;
    VaComm_BootL.setSettings(bootloaderLink);
    if (!VaComm_BootL.open()) {
        Dialogs::messageBox(this, QStringLiteral("Could not open COM-Port for bootloader."),
                            QStringLiteral("ERROR"), QMessageBox::Critical);
        // Queued, so that a window being shown modally closes from inside its own loop.
        QMetaObject::invokeMethod(this, &TForm_BootL::reject, Qt::QueuedConnection);
        return;
    }
    VaCapture_BootL.reset();

    Panel_SW_old->setText(FSWver);
    layOutConfigGrid();
    if (FDK_Update)
        BitBtn_SendClick();
}

void TForm_BootL::layOutConfigGrid()
{
    StringGrid_Config->setColumnWidth(0, 120);
    StringGrid_Config->setColumnWidth(1, 200);
    StringGrid_Config->resize(
        120 + 200 + 4, StringGrid_Config->verticalHeader()->defaultSectionSize() * GridRows + 10);
    for (int row = 0; row < GridRows; ++row) {
        QTableWidgetItem* label = StringGrid_Config->item(row, 0);
        label->setText(QLatin1String(ConfigGridLabels[static_cast<std::size_t>(row)]));
        label->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    setGridText(CONF_ROW_HWREV, QString());
    setGridText(CONF_ROW_SERIAL, QString());
    setGridText(CONF_ROW_MODEL, QString());
    setGridText(CONF_ROW_DATE, productionDateText(QDate::currentDate()));
    setGridText(CONF_ROW_CP, QStringLiteral("0"));
    setGridText(CONF_ROW_CRC, QString());
}

void TForm_BootL::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TForm_BootL::FormClose()
{
    status_reset();
}

void TForm_BootL::status_reset()
{
    closeUpdateFile();
    BootLStep = 0;
    m_lastBlockSent = false;
    ProgressBar_Trans->setValue(0);
    Timer_BootL.stop();
    // QSerialPort's close drops what it has not written yet: the last block must still reach
    // the beacon whole.
    if (VaComm_BootL.isOpen())
        VaComm_BootL.finishAndClose();
}

void TForm_BootL::closeUpdateFile()
{
    BootLFile.reset();
}

void TForm_BootL::onConnectionLost(const QString& reason)
{
    // The adapter was unplugged or the line went dead: the port is closed already. Whatever
    // was running cannot go on; the file is let go so that it can be read again.
    appendLog(QStringLiteral("Connection lost: ") + reason);
    status_reset();
    Dialogs::messageBox(
        this, QStringLiteral("The connection to the beacon was lost.") + QLatin1Char('\n') + reason,
        QStringLiteral("Error"), QMessageBox::Critical);
}

void TForm_BootL::refuseClosedPort()
{
    appendLog(QStringLiteral("Please press \"Connect\" to COM-Port first."));
    Dialogs::warning(this,
                     QStringLiteral("Close this window and then \"Connect\" to COM-Port first."));
}

// ---- Sending and logging --------------------------------------------------------------------

void TForm_BootL::appendLog(const QString& text)
{
    // One log line per CR LF-separated part: a text ending in CR LF leaves an empty line.
    for (const QString& line : text.split(QStringLiteral("\r\n")))
        Memo_Log->appendPlainText(line);
}

void TForm_BootL::SendSentence(const QString& body)
{
    const QString sentence = NMEA_Frame(body) + QStringLiteral("\r\n");
    appendLog(QStringLiteral("-->") + sentence);
    // A lost write shows up as a missing answer; the step machine waits for it.
    VaComm_BootL.write(toCodePage(sentence));
}

// ---- Received lines -------------------------------------------------------------------------

void TForm_BootL::VaCapture_BootLMessage(QObject* /*sender*/, const QByteArray& line)
{
    const QString text = fromCodePage(line);
    switch (FBootL.Status) {
    case BL_DO_BOOTLOAD:
        HandleBootAnswer(text);
        break;
    case BL_DO_CONFIG:
        HandleConfigAnswer(text);
        break;
    case BL_REQ_SYSTEM:
        // "$PQXY," then "BOO,DEV": anything else is not the answer to "Read Config".
        if (text.mid(6, 7) == QLatin1String("BOO,DEV")) {
            HandleDeviceInfo(text);
            FBootL.Status = BL_NONE;
        }
        break;
    case BL_NONE:
        break;
    }
}

void TForm_BootL::beginHandler(const QString& line)
{
    // The last character is the CR the beacon put before its LF.
    appendLog(line.isEmpty() ? QString() : line.chopped(1));
    // Repaints and timer ticks may run here; the handler then acts on the step they left.
    QCoreApplication::processEvents();
}
