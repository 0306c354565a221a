// The main window's controls and how they are laid out: the connection box, the configuration
// box with the ship table, and the admin column (the log with Clear beside the boxes, DK-Update
// below them), which admin mode shows by widening the window. The object names are the ones
// the tool has always used; tests and accessibility find the controls by them.
#include "mainwindow/MainWindow.h"

#include "widgets/LogSaving.h"
#include "widgets/WindowSettings.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVersionNumber>

namespace {

const QColor kLime(0, 255, 0);

// The ship table: eight slots of 24 pixels; the slot labels, the MMSIs (widened when the window
// is shown) and what each MMSI is, which takes the width the window gives the table.
constexpr int SlotCount = 8;
constexpr int SlotRowHeight = 24;
constexpr int SlotLabelWidth = 64;
constexpr int ShipMmsiWidth = 100;
constexpr int StationColumnWidth = 200;
constexpr int StationColumnMinimumWidth = 120;

// The room inside the frame the window has always opened with: 291 x 497, wider by the
// station column.
constexpr int OpeningWidth = 291 + StationColumnWidth;
constexpr int OpeningHeight = 497;
// How much admin mode widens the window for the log, and the least the log is given.
constexpr int LogWidth = 599;
constexpr int LogMinimumWidth = 240;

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

template <typename Widget> Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// An indicator keeps its place in the layout while hidden, so that the visible ones stay
// beside their fields.
QToolButton* indicator(QWidget* parent, const char* name)
{
    auto* button = named(new QToolButton(parent), name);
    button->setFixedSize(23, 22);
    QSizePolicy policy = button->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    button->setSizePolicy(policy);
    return button;
}

} // namespace

void MainWindow::createControls()
{
    // The project's version, major and minor: "Orvalo  2.3".
    const QVersionNumber version = QVersionNumber::fromString(QStringLiteral(ORVALO_VERSION));
    setWindowTitle(tr("Orvalo  %1.%2").arg(version.majorVersion()).arg(version.minorVersion()));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client);

    createConnectionBox(client);
    createConfigurationBox(client);
    createAdminControls(client);
    createMenus();
    arrangeControls(client);
    arrangeTabOrder();

    setClosedState();
}

void MainWindow::createConnectionBox(QWidget* client)
{
    m_connectionBox = named(new QGroupBox(tr("Connection to Orvalo"), client), "GroupBox1");
    m_comButton = named(new QToolButton(m_connectionBox), "SpeedButton_COM_Port");
    m_comButton->setText(tr("Open COM"));
    m_comButton->setMinimumSize(75, 33);
    // Each click flips the pressed look; the program never sets it.
    m_comButton->setCheckable(true);
    connect(m_comButton, &QToolButton::clicked, this, &MainWindow::toggleConnection);

    m_loadButton = named(new QPushButton(tr("Load"), m_connectionBox), "Button_Connect");
    m_loadButton->setMinimumSize(104, 41);
    m_loadButton->setEnabled(false);
    connect(m_loadButton, &QPushButton::clicked, this, &MainWindow::load);

    m_saveButton = named(new QPushButton(tr("Save"), m_connectionBox), "Button_Save");
    m_saveButton->setMinimumSize(104, 41);
    m_saveButton->setEnabled(false);
    connect(m_saveButton, &QPushButton::clicked, this, &MainWindow::save);

    m_connectedPanel = named(new QLabel(tr("disconnected"), m_connectionBox), "Panel_Connected");
    m_connectedPanel->setMinimumSize(97, 33);
    m_connectedPanel->setAlignment(Qt::AlignCenter);
    m_connectedPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_connectedPanel->setAutoFillBackground(true);

    m_progressBar = named(new QProgressBar(m_connectionBox), "ProgressBar_Comm");
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->setMinimumHeight(17);

    // Who answers on the open port, below the progress bar.
    m_beaconStatus = named(new QLabel(m_connectionBox), "Label_BeaconStatus");
    m_beaconStatus->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    m_beaconStatus->setMinimumHeight(m_beaconStatus->fontMetrics().height());

    // The COM button above the panel, Load above Save, the progress bar under both and the
    // beacon's answer under it; the room to the right is left free.
    auto* buttons = new QGridLayout;
    buttons->setHorizontalSpacing(16);
    buttons->addWidget(m_comButton, 0, 0, Qt::AlignHCenter | Qt::AlignTop);
    buttons->addWidget(m_loadButton, 0, 1);
    buttons->addWidget(m_connectedPanel, 1, 0, Qt::AlignVCenter);
    buttons->addWidget(m_saveButton, 1, 1);
    buttons->addItem(new QSpacerItem(0, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0);
    buttons->addWidget(m_progressBar, 3, 0, 1, 2);
    buttons->addWidget(m_beaconStatus, 4, 0, 1, 3);
    buttons->setColumnStretch(2, 1);
    auto* box = new QVBoxLayout(m_connectionBox);
    box->setContentsMargins(16, 8, 16, 12);
    box->addLayout(buttons);
}

void MainWindow::createConfigurationBox(QWidget* client)
{
    m_configurationBox = named(new QGroupBox(tr("Configuration of Orvalo"), client), "GroupBox2");
    m_ownMmsiLabel = named(new QLabel(tr("Orvalo's MMSI:"), m_configurationBox), "Label1");

    m_ownMmsiEdit = named(new QLineEdit(m_configurationBox), "Edit_OwnMMSI");
    m_ownMmsiEdit->setFixedWidth(96);
    m_ownMmsiEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*")), m_ownMmsiEdit));
    // Outside admin mode the own MMSI is only shown; a click or keyboard focus asks for the
    // admin password (eventFilter).
    m_ownMmsiEdit->setReadOnly(true);
    m_ownMmsiEdit->installEventFilter(this);
    m_ownMmsiLabel->setBuddy(m_ownMmsiEdit);
    m_ownIndicator = indicator(m_configurationBox, "SpeedButton_Own");
    // What the own MMSI is (kind of station, country), next to it.
    m_ownMmsiKind = named(new QLabel(m_configurationBox), "Label_OwnMMSIKind");
    m_ownMmsiKind->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    // The firmware the beacon reported with its own MMSI, under it. The line keeps its height
    // while empty, so nothing moves when it fills.
    m_firmwareVersion = named(new QLabel(m_configurationBox), "Label_FirmwareVersion");
    m_firmwareVersion->setMinimumHeight(m_firmwareVersion->fontMetrics().height());

    m_shipsLabel =
        named(new QLabel(tr("Ship's MMSI (Motherships):"), m_configurationBox), "Label2");
    createShipTable();

    const QIcon glyph = indicatorGlyph();
    auto* shipIndicators = new QVBoxLayout;
    // One indicator beside each row of the table.
    shipIndicators->setContentsMargins(0, m_shipGrid->frameWidth() + 1, 0, 0);
    shipIndicators->setSpacing(SlotRowHeight - 22);
    for (int slot = 0; slot < SlotCount; ++slot) {
        const QByteArray name = "SpeedButton_MMSI" + QByteArray::number(slot);
        m_shipIndicators[slot] = indicator(m_configurationBox, name.constData());
        shipIndicators->addWidget(m_shipIndicators[slot]);
    }
    shipIndicators->addStretch();
    for (QToolButton* button : {m_ownIndicator, m_shipIndicators[0], m_shipIndicators[1],
                                m_shipIndicators[2], m_shipIndicators[3], m_shipIndicators[4],
                                m_shipIndicators[5], m_shipIndicators[6], m_shipIndicators[7]}) {
        button->setAutoRaise(true);
        button->setCheckable(true);
        button->setIcon(glyph);
        button->setEnabled(false);
        // Nothing lights them: a lone grey dot beside the last slot told the technician nothing,
        // so none is shown. They keep their place (and their names) in the layout.
        button->setVisible(false);
    }

    auto* ownMmsi = new QGridLayout;
    ownMmsi->addWidget(m_ownMmsiLabel, 0, 0);
    ownMmsi->addWidget(m_ownMmsiEdit, 0, 1);
    ownMmsi->addWidget(m_ownIndicator, 0, 2);
    ownMmsi->addWidget(m_ownMmsiKind, 0, 3);
    ownMmsi->addWidget(m_firmwareVersion, 1, 1, 1, 3);
    ownMmsi->setColumnStretch(3, 1);
    auto* ships = new QHBoxLayout;
    ships->addWidget(m_shipGrid, 1);
    ships->addLayout(shipIndicators);
    auto* box = new QVBoxLayout(m_configurationBox);
    box->setContentsMargins(16, 8, 16, 8);
    box->addLayout(ownMmsi);
    box->addSpacing(4);
    box->addWidget(m_shipsLabel);
    box->addLayout(ships, 1);
}

void MainWindow::createShipTable()
{
    // The headers are hidden before the table has its rows and columns: a header that is shown
    // measures the text of every section as they come, and these are never shown.
    m_shipGrid = named(new QTableWidget(m_configurationBox), "StringGrid_ShipID");
    m_shipGrid->horizontalHeader()->hide();
    m_shipGrid->verticalHeader()->hide();
    m_shipGrid->setColumnCount(3);
    m_shipGrid->setRowCount(SlotCount);
    m_shipGrid->setColumnWidth(0, SlotLabelWidth);
    m_shipGrid->setColumnWidth(1, SlotLabelWidth);
    m_shipGrid->setColumnWidth(2, StationColumnWidth);
    // What each MMSI is takes the width the window gives the table.
    m_shipGrid->horizontalHeader()->setStretchLastSection(true);
    m_shipGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_shipGrid->verticalHeader()->setMinimumSectionSize(1);
    m_shipGrid->verticalHeader()->setDefaultSectionSize(SlotRowHeight);
    // A taller window (maximised) gives the slots its height: the rows fill the table, and no
    // empty area is left below the last one.
    m_shipGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // One Tab stop: the arrow keys move between the MMSIs, Tab goes on to the next control.
    m_shipGrid->setTabKeyNavigation(false);
    m_shipGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int row = 0; row < SlotCount; ++row) {
        // Column 0 holds the fixed slot labels; column 1 the editable ship MMSIs. Only the
        // MMSIs take the cursor: the other cells are not enabled items, painted in the
        // colours they always had.
        auto* label = new QTableWidgetItem;
        label->setFlags(Qt::NoItemFlags);
        label->setBackground(palette().button());
        label->setForeground(palette().buttonText());
        m_shipGrid->setItem(row, 0, label);
        m_shipGrid->setItem(row, 1, new QTableWidgetItem);
        // Column 2 says what the MMSI of column 1 is; it follows that cell.
        auto* station = new QTableWidgetItem;
        station->setFlags(Qt::NoItemFlags);
        station->setForeground(palette().placeholderText());
        m_shipGrid->setItem(row, 2, station);
    }
    // The cursor starts on the first MMSI: entered by Tab, the table would otherwise look for
    // it in the slot labels, which take none.
    m_shipGrid->setCurrentCell(0, 1, QItemSelectionModel::NoUpdate);
    connect(m_shipGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == 1)
            m_shipGrid->item(item->row(), 2)->setText(stationText(item->text()));
    });
    // Every slot shows, whatever the window's size.
    const int frame = 2 * m_shipGrid->frameWidth();
    m_shipGrid->setMinimumSize(SlotLabelWidth + ShipMmsiWidth + StationColumnMinimumWidth + frame,
                               SlotCount * SlotRowHeight + frame);
}

void MainWindow::createAdminControls(QWidget* client)
{
    m_clearButton = named(new QPushButton(tr("Clear"), client), "Button_Clear");
    m_clearButton->setMinimumSize(61, 25);
    m_clearButton->hide();
    connect(m_clearButton, &QPushButton::clicked, this, &MainWindow::clearLog);

    m_dkUpdateButton = named(new QPushButton(tr("DK-Update"), client), "Button_DK_Update");
    m_dkUpdateButton->setMinimumSize(257, 55);
    m_dkUpdateButton->setEnabled(false);
    m_dkUpdateButton->hide();
    connect(m_dkUpdateButton, &QPushButton::clicked, this, &MainWindow::startDkUpdate);
}

void MainWindow::arrangeControls(QWidget* client)
{
    // The two boxes one above the other, DK-Update below them; the log with Clear under it to
    // their right. While admin mode is off the log's column holds nothing and takes no room.
    m_clientLayout = new QGridLayout(client);
    m_clientLayout->setContentsMargins(8, 8, 8, 8);
    m_clientLayout->setHorizontalSpacing(14);
    m_clientLayout->setVerticalSpacing(6);
    m_clientLayout->addWidget(m_connectionBox, 0, 0);
    m_clientLayout->addWidget(m_configurationBox, 1, 0);
    m_clientLayout->addWidget(m_dkUpdateButton, 2, 0, Qt::AlignLeft);
    // The log comes above Clear once it is made (log()).
    m_logColumn = new QVBoxLayout;
    m_logColumn->addWidget(m_clearButton, 0, Qt::AlignLeft);
    m_clientLayout->addLayout(m_logColumn, 0, 1, 2, 1);
    // The ship table takes the height the window has to spare.
    m_clientLayout->setRowStretch(1, 1);
    m_clientLayout->setColumnStretch(0, 1);
}

void MainWindow::arrangeTabOrder()
{
    // The reading order: the connection's buttons, the own MMSI, the ship table, DK-Update, then
    // Clear of admin mode (the log goes before it once it is made).
    QWidget* const order[] = {m_comButton, m_loadButton,     m_saveButton, m_ownMmsiEdit,
                              m_shipGrid,  m_dkUpdateButton, m_clearButton};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void MainWindow::placeWindow()
{
    // Where it stood when it was last closed; otherwise the size it has always opened with
    // (more where the desktop's fonts need more), centred on the screen.
    resize(QSize(OpeningWidth, OpeningHeight + menuBar()->sizeHint().height())
               .expandedTo(minimumSizeHint()));
    if (WindowSettings::restoreGeometry(*this, WindowSettings::MainWindowKey))
        return;
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

QPlainTextEdit& MainWindow::log()
{
    if (m_log)
        return *m_log;
    m_log = named(new QPlainTextEdit(centralWidget()), "Memo1");
    m_log->setReadOnly(true);
    m_log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_log->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Its colours and its font come when admin mode first shows it (dressLog()): the window
    // starts sooner without looking up a second font for a control it does not show.
    m_log->setMinimumWidth(LogMinimumWidth);
    addSaveLogAction(m_log);
    // Shown when made while admin mode shows its column.
    m_log->setVisible(m_clearButton->isVisibleTo(this));
    m_logColumn->insertWidget(0, m_log, 1);
    setTabOrder(m_dkUpdateButton, m_log);
    setTabOrder(m_log, m_clearButton);
    return *m_log;
}

void MainWindow::dressLog()
{
    if (m_logDressed)
        return;
    m_logDressed = true;
    log().setStyleSheet(QStringLiteral("QPlainTextEdit { background: black; color: lime; }"));
    QFont logFont(QStringLiteral("Courier New"), 8);
    logFont.setStyleHint(QFont::Monospace);
    m_log->setFont(logFont);
}

void MainWindow::showAdminControls()
{
    // Measured before anything is shown: showing a control lays the window out at once.
    const QSize before = size();
    // Width the window gains or loses from now on is shared between the boxes and the log in
    // the measure of their widths, so the widening below goes to the log alone.
    m_clientLayout->setColumnStretch(0, m_connectionBox->width());
    m_clientLayout->setColumnStretch(1, LogWidth);
    dressLog();
    m_log->setVisible(true);
    m_clearButton->setVisible(true);
    m_dkUpdateButton->setVisible(true);

    // The window widens for the log beside the boxes and grows for DK-Update below them, so
    // that the boxes keep their size; it stays within the screen.
    QSize wanted(before.width() + LogWidth + m_clientLayout->horizontalSpacing(),
                 before.height() + m_dkUpdateButton->minimumHeight() +
                     m_clientLayout->verticalSpacing());
    const QScreen* screen = this->screen();
    if (screen) {
        const QRect available = screen->availableGeometry();
        const QSize frame = frameGeometry().size() - size();
        wanted = wanted.boundedTo(available.size() - frame);
    }
    resize(wanted.expandedTo(minimumSizeHint()));
    m_adminGrowth = size() - before;
    if (screen) {
        // Moved back onto the screen where the wider window would reach past its edge.
        const QRect available = screen->availableGeometry();
        QRect frame = frameGeometry();
        frame.moveRight(qMin(frame.right(), available.right()));
        frame.moveBottom(qMin(frame.bottom(), available.bottom()));
        frame.moveLeft(qMax(frame.left(), available.left()));
        frame.moveTop(qMax(frame.top(), available.top()));
        move(frame.topLeft());
    }
}

void MainWindow::hideAdminControls()
{
    // Back to the window without the log and DK-Update, at the size it had before admin mode
    // made it grow (unless it is maximised).
    if (m_log)
        m_log->hide();
    m_clearButton->hide();
    m_dkUpdateButton->hide();
    m_clientLayout->setColumnStretch(0, 1);
    m_clientLayout->setColumnStretch(1, 0);
    m_clientLayout->activate();
    layout()->activate();
    if (!isMaximized() && !isFullScreen())
        resize((size() - m_adminGrowth).expandedTo(minimumSizeHint()));
    m_adminGrowth = QSize();
}

void MainWindow::showFirmwareVersion()
{
    // What the beacon reported with its own MMSI on this connection; nothing before its answer
    // and once the port is closed. Older firmware reports no version.
    if (!m_session.port().isOpen() || m_session.scan().reportedOwnMmsi().isEmpty()) {
        m_firmwareVersion->clear();
        return;
    }
    // The session's: after a firmware update, what the restarted beacon reported.
    QString version = m_session.firmware();
    if (version.isEmpty())
        version = m_session.scan().dialect().version();
    m_firmwareVersion->setText(
        tr("Firmware version: %1")
            .arg(version.isEmpty() ? tr("not reported (older firmware)") : version));
}

void MainWindow::setUpdateFile(const QString& path)
{
    m_updateFile = path;
    showJobControls();
}

void MainWindow::showJobControls()
{
    // DK-Update converts the own MMSI and then flashes the update file chosen in the update
    // window: without an open port, or without a file, it would leave a converted beacon
    // waiting for a firmware update that cannot start.
    const bool chosen = !m_updateFile.isEmpty();
    // One job at a time: while a Save or a DK-Update writes, nothing else may start (a Load
    // then would cut the writes off); a Load pressed again starts over from the own MMSI.
    const bool open = m_session.port().isOpen();
    const bool writing =
        dkUpdate() || (m_session.isBusy() && m_session.runningJob() != BeaconSession::Job::Load);
    const bool idle = open && !writing && !m_session.isBusy();
    m_loadButton->setEnabled(open && !writing);
    m_saveButton->setEnabled(idle);
    m_dkUpdateButton->setEnabled(idle && chosen);
    m_dkUpdateButton->setToolTip(chosen ? QString()
                                        : tr("Choose an update file first: File \u2192 "
                                             "Update."));
}
