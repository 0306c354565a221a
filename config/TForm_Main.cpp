/*
 * Builds the main window at fixed pixel positions, opens and closes the serial port to the beacon,
 * and sends it request and write sentences. A successful open ends in setOpenState; a close, a
 * failed open, a lost connection and the hand-over to the update window all end in setClosedState,
 * so captions, buttons and fields follow the port. The senders turn a scan item into a body, and
 * sendBody frames it, adds the line end, writes it and logs it. The update window needs the same
 * port, so this window passes on the port name and closes its own connection before running it.
 */
#include "config/TForm_Main.h"

#include "codec/CodePage.h"
#include "config/TForm_Passwort.h"
#include "platform/LogSaving.h"
#include "platform/MessageBoxes.h"
#include "platform/PortDialog.h"
#include "update/TForm_BootL.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTableWidget>
#include <QThread>
#include <QToolButton>

namespace {

const QColor kLime(0, 255, 0);

// The indicator beside a configuration field: a small round lamp.
QIcon indicatorGlyph()
{
    // The circle of 10 pixels starts at 1, which leaves a margin in the 12-pixel square so that
    // the smoothed outline is not cut off.
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::darkGreen);
    painter.setBrush(kLime);
    painter.drawEllipse(1, 1, 10, 10);
    return QIcon(pixmap);
}

// Returns the widget so that creating, naming and placing it fit in one expression. Coordinates
// are relative to the widget's parent. The name is copied into a QString, so a temporary buffer,
// as in the slot loop below, is enough.
template <typename Widget>
Widget* place(Widget* widget, const char* name, int left, int top, int width, int height)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

} // namespace

// The pause and the port dialog are held as callables. The default pause sleeps in the calling
// thread, so no events are handled while it lasts. Its argument must not be negative: the cast to
// unsigned would turn -1 into an enormous wait.
TForm_Main::TForm_Main(QWidget* parent)
    : QMainWindow(parent), VaCapture1(&VaComm1), m_blockingPause([](int milliseconds) {
          QThread::msleep(static_cast<unsigned long>(milliseconds));
      }),
      m_choosePort(&PortDialog::choose)
{
    setObjectName(QStringLiteral("Form_Main"));
    // Has to run before FormCreate and placeWindow, which use the menu, the MMSI field and the
    // menu bar through pointers set here.
    createControls();

    VaCapture1.setObjectName(QStringLiteral("VaCapture1"));
    VaCapture1.setHandler(
        [this](const QByteArray& line) { VaCapture1Message(&VaCapture1, line); });
    connect(&VaComm1, &SerialPort::connectionLost, this, &TForm_Main::onConnectionLost);

    Timer_Scan.setObjectName(QStringLiteral("Timer_Scan"));
    // Five ticks a second once the timer runs; it is only prepared here, not started.
    Timer_Scan.setInterval(200);
    connect(&Timer_Scan, &QTimer::timeout, this, &TForm_Main::Timer_ScanTimer);

    FormCreate();
    placeWindow();
}

TForm_Main::~TForm_Main() = default;

void TForm_Main::createControls()
{
    setWindowTitle(QStringLiteral("Orvalo  2.3"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client);

    GroupBox1 = place(new QGroupBox(QStringLiteral("Connection to Orvalo"), client), "GroupBox1",
                      8, 8, 257, 162);
    SpeedButton_COM_Port = place(new QToolButton(GroupBox1), "SpeedButton_COM_Port", 24, 24, 75, 33);
    SpeedButton_COM_Port->setText(QStringLiteral("Open COM"));
    // Each click flips the pressed look; the program never sets it.
    SpeedButton_COM_Port->setCheckable(true);
    connect(SpeedButton_COM_Port, &QToolButton::clicked, this,
            &TForm_Main::SpeedButton_COM_PortClick);

    Button_Connect = place(new QPushButton(QStringLiteral("Load"), GroupBox1), "Button_Connect",
                           129, 24, 104, 41);
    Button_Connect->setEnabled(false);
    connect(Button_Connect, &QPushButton::clicked, this, &TForm_Main::Button_ConnectClick);

    Button_Save = place(new QPushButton(QStringLiteral("Save"), GroupBox1), "Button_Save", 129,
                        71, 104, 41);
    Button_Save->setEnabled(false);
    connect(Button_Save, &QPushButton::clicked, this, &TForm_Main::Button_SaveClick);

    Panel_Connected = place(new QLabel(QStringLiteral("disconnected"), GroupBox1),
                            "Panel_Connected", 16, 74, 97, 33);
    Panel_Connected->setAlignment(Qt::AlignCenter);
    Panel_Connected->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // A plain label does not paint its own background. Without this, the lime that setOpenState
    // puts into the palette would not show.
    Panel_Connected->setAutoFillBackground(true);

    ProgressBar_Comm = place(new QProgressBar(GroupBox1), "ProgressBar_Comm", 16, 128, 217, 17);
    ProgressBar_Comm->setRange(0, 100);
    ProgressBar_Comm->setValue(0);
    ProgressBar_Comm->setTextVisible(false);

    GroupBox2 = place(new QGroupBox(QStringLiteral("Configuration of Orvalo"), client),
                      "GroupBox2", 8, 176, 257, 300);
    Label1 = new QLabel(QStringLiteral("Orvalo's MMSI:"), GroupBox2);
    Label1->setObjectName(QStringLiteral("Label1"));
    // The width must be settled before the move below reads it. The label should end at 93, four
    // pixels before the field: a width of 70 gives min(16, 23) = 16, a width of 85 gives 8, and a
    // width of 100 gives -7, which is raised to 4.
    Label1->adjustSize();
    // Right-aligned against the field so that a font wider than the design font still fits.
    Label1->move(qMax(4, qMin(16, 97 - 4 - Label1->width())), 32);

    Edit_OwnMMSI = place(new QLineEdit(GroupBox2), "Edit_OwnMMSI", 97, 29, 96, 21);
    // Limits typing and pasting to digits; an empty field passes and there is no length limit.
    // Text set by the program does not go through the validator.
    Edit_OwnMMSI->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edit_OwnMMSI));
    Edit_OwnMMSI->setReadOnly(true);
    // QLineEdit has no clicked signal, so eventFilter picks the clicks out of the mouse events.
    Edit_OwnMMSI->installEventFilter(this);

    Label2 = new QLabel(QStringLiteral("Ship's MMSI (Motherships):"), GroupBox2);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->move(16, 64);
    Label2->adjustSize();

    StringGrid_ShipID = place(new QTableWidget(8, 2, GroupBox2), "StringGrid_ShipID", 16, 83,
                              177, 209);
    StringGrid_ShipID->horizontalHeader()->hide();
    StringGrid_ShipID->verticalHeader()->hide();
    StringGrid_ShipID->setColumnWidth(0, 64);
    StringGrid_ShipID->setColumnWidth(1, 64);
    // The minimum is lowered first because a style may set it above the 24 pixels wanted here.
    // Eight such rows take 192 pixels and fit into the grid's height of 209.
    StringGrid_ShipID->verticalHeader()->setMinimumSectionSize(1);
    StringGrid_ShipID->verticalHeader()->setDefaultSectionSize(24);
    // Both cells of each row get an item here. QTableWidget::item() returns null for a cell
    // without one, and FormShow, setClosedState and ClearConfigFields use the result unchecked.
    for (int row = 0; row < 8; ++row) {
        // Column 0 holds the fixed slot labels; column 1 the editable ship MMSIs.
        auto* label = new QTableWidgetItem;
        label->setFlags(Qt::ItemIsEnabled);
        label->setBackground(palette().button());
        StringGrid_ShipID->setItem(row, 0, label);
        StringGrid_ShipID->setItem(row, 1, new QTableWidgetItem);
    }

    const QIcon glyph = indicatorGlyph();
    SpeedButton_Own = place(new QToolButton(GroupBox2), "SpeedButton_Own", 199, 28, 23, 22);
    // The steps alternate unevenly between 25 and 26 pixels, so the positions are listed instead
    // of computed.
    const int slotTops[8] = {86, 111, 136, 162, 187, 213, 238, 264};
    for (int slot = 0; slot < 8; ++slot) {
        const QByteArray name = "SpeedButton_MMSI" + QByteArray::number(slot);
        SpeedButton_MMSI[slot] =
            place(new QToolButton(GroupBox2), name.constData(), 199, slotTops[slot], 23, 22);
    }
    for (QToolButton* indicator : {SpeedButton_Own, SpeedButton_MMSI[0], SpeedButton_MMSI[1],
                                   SpeedButton_MMSI[2], SpeedButton_MMSI[3], SpeedButton_MMSI[4],
                                   SpeedButton_MMSI[5], SpeedButton_MMSI[6], SpeedButton_MMSI[7]}) {
        indicator->setAutoRaise(true);
        indicator->setCheckable(true);
        indicator->setIcon(glyph);
        indicator->setEnabled(false);
        indicator->setVisible(indicator == SpeedButton_MMSI[7]);
    }

    // The log spans x 279 to 878, almost entirely outside the 291 pixels placeWindow gives the
    // window. Showing it therefore also takes a wider window. Lines are appended even while it is
    // hidden.
    Memo1 = place(new QPlainTextEdit(client), "Memo1", 279, 8, 599, 437);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: black; color: lime; }"));
    QFont logFont(QStringLiteral("Courier New"), 8);
    // Keeps the columns aligned with another fixed-width font where Courier New is not installed.
    logFont.setStyleHint(QFont::Monospace);
    Memo1->setFont(logFont);
    addSaveLogAction(Memo1);
    Memo1->hide();

    Button_Clear = place(new QPushButton(QStringLiteral("Clear"), client), "Button_Clear", 279,
                         451, 61, 25);
    Button_Clear->hide();
    connect(Button_Clear, &QPushButton::clicked, this, &TForm_Main::Button_ClearClick);

    // Starts at y 482 and ends at 537, below the client height of 497 set by placeWindow, so
    // showing it needs a taller window as well.
    Button_DK_Update = place(new QPushButton(QStringLiteral("DK-Update"), client),
                             "Button_DK_Update", 8, 482, 257, 55);
    Button_DK_Update->setEnabled(false);
    Button_DK_Update->hide();
    connect(Button_DK_Update, &QPushButton::clicked, this, &TForm_Main::Button_DK_UpdateClick);

    MenuItem_File = menuBar()->addMenu(QStringLiteral("File"));
    MenuItem_File->setObjectName(QStringLiteral("MenuItem_File"));
    MenuItem_File->menuAction()->setObjectName(QStringLiteral("MenuItem_FileAction"));
    MenuItem_File->menuAction()->setVisible(false);
    MenuItem_Update = MenuItem_File->addAction(QStringLiteral("Update"));
    MenuItem_Update->setObjectName(QStringLiteral("MenuItem_Update"));
    MenuItem_Update->setVisible(false);
    connect(MenuItem_Update, &QAction::triggered, this, &TForm_Main::MenuItem_UpdateClick);
    MenuItem_ChangePassword =
        MenuItem_File->addAction(QStringLiteral("Change admin password\u2026"));
    MenuItem_ChangePassword->setObjectName(QStringLiteral("MenuItem_ChangePassword"));
    MenuItem_ChangePassword->setVisible(false);
    connect(MenuItem_ChangePassword, &QAction::triggered, this,
            &TForm_Main::MenuItem_ChangePasswordClick);

    // Must stay last: it writes to the port button, the panel, the Update entry, the MMSI field
    // and the grid items, which all have to exist by now.
    setClosedState();
}

void TForm_Main::placeWindow()
{
    // Client area 291 x 497 below the menu bar, centred on the screen.
    resize(291, 497 + menuBar()->sizeHint().height());
    // The available geometry leaves out task bars and docks. With no screen, the position is left
    // to the window system.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TForm_Main::FormCreate()
{
    F_DK_Update = false;
    MenuItem_File->menuAction()->setVisible(true);
    Edit_OwnMMSI->setReadOnly(false);
    FAdmin = false;
}

void TForm_Main::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Only shows made by the program run FormShow, and it runs again after each hide and
    // show, so it must stay repeatable.
    if (!event->spontaneous())
        FormShow();
}

void TForm_Main::FormShow()
{
    // The end mark for received lines is the same CR LF that sendBody appends to sent ones.
    VaCapture1.setDataFinish(QByteArrayLiteral("\r\n"));
    // Labels count from 1 while slots count from 0: slot 0 is shown as "ShipID #1" and slot 7 as
    // "ShipID #8".
    for (int row = 0; row < 8; ++row)
        StringGrid_ShipID->item(row, 0)->setText(QStringLiteral("ShipID #%1").arg(row + 1));
    StringGrid_ShipID->setColumnWidth(1, 100);
}

bool TForm_Main::eventFilter(QObject* watched, QEvent* event)
{
    // A press inside the field keeps sending it mouse events even after the pointer has left, so
    // the release position is tested too: dragging out and letting go is not a click. The event is
    // then passed on, and the field still handles it normally.
    if (watched == Edit_OwnMMSI && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
        && Edit_OwnMMSI->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        Edit_OwnMMSIClick();
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Connection ---------------------------------------------------------------------------

void TForm_Main::setOpenState()
{
    SpeedButton_COM_Port->setText(QStringLiteral("Close COM"));
    // palette() returns a read-only reference, so a copy is changed and set back.
    QPalette panel = Panel_Connected->palette();
    panel.setColor(QPalette::Window, kLime);
    Panel_Connected->setPalette(panel);
    Panel_Connected->setText(QStringLiteral("connected"));
    MenuItem_Update->setVisible(true);
    Button_Save->setEnabled(true);
    Button_Connect->setEnabled(true);
}

// Changes only the display: it neither closes the port nor stops Timer_Scan, and calling it again
// when already closed does no harm to either. With keepOwnMmsi the own MMSI stays readable after
// the close, while the ship MMSIs are emptied in both cases.
void TForm_Main::setClosedState(bool keepOwnMmsi)
{
    SpeedButton_COM_Port->setText(QStringLiteral("Open COM"));
    QPalette panel = Panel_Connected->palette();
    panel.setColor(QPalette::Window, palette().color(QPalette::Button));
    Panel_Connected->setPalette(panel);
    Panel_Connected->setText(QStringLiteral("disconnected"));
    MenuItem_Update->setVisible(false);
    if (!keepOwnMmsi)
        Edit_OwnMMSI->clear();
    Button_Save->setEnabled(false);
    Button_Connect->setEnabled(false);
    for (int row = 0; row < 8; ++row)
        StringGrid_ShipID->item(row, 1)->setText(QString());
}

void TForm_Main::SpeedButton_COM_PortClick()
{
    if (VaComm1.isOpen()) {
        VaComm1.finishAndClose();
        setClosedState();
        return;
    }
    // The dialog starts from the settings in use. An empty result leaves the port settings and the
    // fields as they were.
    const std::optional<PortSettings> chosen = m_choosePort(this, VaComm1.settings());
    if (!chosen)
        return;
    // Stored before the attempt to open, so after a failure the next dialog starts from this
    // choice.
    VaComm1.setSettings(*chosen);
    SpeedButton_COM_Port->setText(QStringLiteral("Close COM"));
    if (!VaComm1.open()) {
        Dialogs::showMessage(this, QStringLiteral("Cannot open COM-Port!") + QLatin1Char('\n')
                                       + VaComm1.failureReason());
        // Takes back the "Close COM" caption that was set before open() was tried.
        setClosedState();
        return;
    }
    // The capture is reset before setOpenState enables Load and Save, so no request from those
    // buttons can come ahead of it.
    VaCapture1.reset();
    setOpenState();
}

void TForm_Main::onConnectionLost(const QString& reason)
{
    // The adapter was unplugged: the port is already closed. A running scan goes on and ends
    // by its retry limit, as after a close by the user.
    setClosedState();
    // Shown last, so that the window already reads "disconnected" while the message is up.
    Dialogs::messageBox(this,
                        QStringLiteral("The connection to the beacon was lost.") + QLatin1Char('\n')
                            + reason,
                        QStringLiteral("Error"), QMessageBox::Critical);
}

void TForm_Main::Button_ClearClick()
{
    Memo1->clear();
}

void TForm_Main::ClearConfigFields()
{
    // Empties the values but keeps the slot labels in column 0. Unlike setClosedState, it leaves
    // the connection display and the buttons alone.
    for (int row = 0; row < 8; ++row)
        StringGrid_ShipID->item(row, 1)->setText(QString());
    Edit_OwnMMSI->clear();
}

// ---- Senders ------------------------------------------------------------------------------

void TForm_Main::appendLog(const QString& line)
{
    Memo1->appendPlainText(line);
}

void TForm_Main::sendBody(const QString& body)
{
    // An empty body is the agreed sign for "nothing to send", so the senders below can pass on
    // what they have without checking it. A closed port is ignored just as quietly, which lets a
    // scan go on after the connection is gone.
    if (!VaComm1.isOpen() || body.isEmpty())
        return;
    const QString sentence = NMEA_Frame(body);
    // The result of the write is not checked: a lost write shows up as a missing answer.
    if (!VaComm1.write(toCodePage(sentence) + QByteArrayLiteral("\r\n")))
        return;
    // Reached only when the port accepted the write, so the log holds no sentence that was
    // refused. The CR LF is left out of the logged text.
    appendLog(QStringLiteral("--> ") + sentence);
}

void TForm_Main::SendGetRequest(TScanReq item)
{
    // Stays empty for items without a branch below, and sendBody then sends nothing.
    QString body;
    if (item == REQ_MMSI || item == REQ_DK_READ || item == REQ_DK_SETMMSI) {
        // The three items share one request, so the answer alone does not tell which of them
        // asked; that has to come from the scan's current item.
        body = QStringLiteral("PQXY,GET,MMSI");
    } else if (item >= REQ_SHIPID_0 && item <= REQ_SHIPID_7) {
        // Older firmware keeps an unindexed list and answers one ship per request.
        body = newFirmware() ? QStringLiteral("PQXY,GET,NSHID,%1").arg(item - REQ_SHIPID_0)
                             : QStringLiteral("PQXY,GET,NSHID");
    } else if (item == REQ_SHID_CLEAR && !newFirmware()) {
        // The one request here that changes the beacon: it empties the list. On newer firmware the
        // item falls through with an empty body.
        body = QStringLiteral("PQXY,SET,NSHID,0");
    }
    sendBody(body);
}

void TForm_Main::SendSetRequest(TScanReq item)
{
    // The values come from FOrvalo and not from the fields on screen, so FOrvalo must be filled
    // before a write is sent. The slot is the distance from REQ_SHIPID_0: REQ_SHIPID_3 is 22, and
    // 22 - 19 gives slot 3, which holds only while the eight items stay consecutive. REQ_DK_READ
    // has no branch and writes nothing.
    QString body;
    if (item == REQ_MMSI || item == REQ_DK_SETMMSI)
        body = NMEA_BuildSetMMSI(FOrvalo);
    else if (item >= REQ_SHIPID_0 && item <= REQ_SHIPID_7)
        body = NMEA_BuildSetShipID(FOrvalo.a8MMSI_Ship, item - REQ_SHIPID_0);
    else if (item == REQ_SHID_CLEAR)
        body = NMEA_BuildClearShipIDs();
    sendBody(body);
}

// ---- Hand-over to the update window ---------------------------------------------------------

void TForm_Main::MenuItem_UpdateClick()
{
    // The pointer is null until setUpdateWindow has been called; without it the port is still
    // closed below, but no window opens.
    if (m_formBootL) {
        m_formBootL->setDK_Update(F_DK_Update);
        m_formBootL->setCOM_Port(VaComm1.settings().portName);
        m_formBootL->setAdmin(FAdmin);
        m_formBootL->setSWver(FSWversion);
    }
    if (VaComm1.isOpen()) {
        // The update window opens the same port itself; everything queued for the beacon
        // goes out first.
        VaComm1.finishAndClose();
        // The own MMSI stays in its field only when F_DK_Update is set, so the flag may not be
        // reset before this call.
        setClosedState(F_DK_Update);
    }
    Button_DK_Update->setEnabled(true);
    if (m_formBootL)
        m_formBootL->exec();
    // exec() returns once the update window is closed. Resetting the flag here makes it count for
    // one run only. The port is not reopened afterwards; the user has to open it again.
    F_DK_Update = false;
}
