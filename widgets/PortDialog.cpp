/*
 * Lets the user pick a serial port and its line settings, and can ask the ports which of them has
 * a beacon answering. The constructor builds the controls from the current settings, and fillPorts
 * rebuilds the port list at each refresh while trying to keep the selection. A search runs from
 * findBeacon to searched, whose results stay in m_answers so that the marks can be put back after
 * a refill. On OK, accept first settles the demo beacon's port, and chosenSettings then reads the
 * controls; ask wraps all this for callers and delivers the result through a function.
 */
#include "widgets/PortDialog.h"

#include "widgets/MessageBoxes.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Marks the list entry of the demo beacon, whose text is a caption rather than a device.
constexpr int DemoEntryRole = Qt::UserRole + 1;
// The own MMSI of the beacon that answered on a port ("Find beacon").
constexpr int BeaconRole = Qt::UserRole + 2;

// A current rate that is missing here is added to the box by the constructor, so this table does
// not limit what can be kept.
const qint32 kBaudRates[] = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                             19200, 38400, 56000, 57600, 115200, 128000, 256000};

// A group box of radio buttons; the id of each button is the value it stands for.
QButtonGroup* addChoices(QWidget* owner, QGridLayout* grid, int row, int column,
                         const QString& title, const QList<QPair<QString, int>>& choices,
                         int current)
{
    auto* box = new QGroupBox(title, owner);
    // The title is copied before its spaces are removed: "Stop bits" gives GroupBox_Stopbits,
    // while the box still shows the title with its space.
    box->setObjectName(QStringLiteral("GroupBox_") + QString(title).remove(QLatin1Char(' ')));
    auto* layout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(owner);
    for (const auto& [caption, value] : choices) {
        auto* button = new QRadioButton(caption, box);
        // chosenSettings() reads this id back through checkedId() and casts it to the setting's
        // type, so the id must be the setting's value and not a position.
        group->addButton(button, value);
        layout->addWidget(button);
        if (value == current)
            button->setChecked(true);
    }
    // Keeps the buttons at the top when the neighbouring box in the row is taller, as with three
    // stop bit choices beside five parities.
    layout->addStretch();
    grid->addWidget(box, row, column);
    return group;
}

} // namespace

PortDialog::PortDialog(const PortSettings& current, QWidget* parent)
    : QDialog(parent), m_current(current)
{
    setObjectName(QStringLiteral("VaConfigDialog1"));
    setWindowTitle(tr("COM port configuration"));

    // Rows of the grid: 0 port, 1 baud rate, 2 and 3 the choice boxes, 4 the search result, 5 the
    // buttons. The result label is added early in the code but sits in row 4.
    auto* grid = new QGridLayout(this);

    auto* portRow = new QHBoxLayout;
    auto* portLabel = new QLabel(tr("COM port:"), this);
    m_port = new QComboBox(this);
    m_port->setObjectName(QStringLiteral("ComboBox_Port"));
    m_port->setEditable(true);
    // Typed text never becomes a list entry by itself. refreshPorts() depends on this: text that
    // is not found in the list must have been typed.
    m_port->setInsertPolicy(QComboBox::NoInsert);
    m_port->setMinimumContentsLength(26);
    m_port->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    portLabel->setBuddy(m_port);
    auto* refresh = new QPushButton(tr("Refresh"), this);
    refresh->setObjectName(QStringLiteral("Button_Refresh"));
    connect(refresh, &QPushButton::clicked, this, &PortDialog::refreshPorts);
    m_findButton = new QPushButton(tr("Find beacon"), this);
    m_findButton->setObjectName(QStringLiteral("Button_FindBeacon"));
    connect(m_findButton, &QPushButton::clicked, this, &PortDialog::findBeacon);
    portRow->addWidget(portLabel);
    portRow->addWidget(m_port, 1);
    portRow->addWidget(refresh);
    portRow->addWidget(m_findButton);
    grid->addLayout(portRow, 0, 0, 1, 2);
    m_findResult = new QLabel(this);
    m_findResult->setObjectName(QStringLiteral("Label_FindBeacon"));
    m_findResult->setWordWrap(true);
    grid->addWidget(m_findResult, 4, 0, 1, 2);
    connect(&m_search, &BeaconSearch::finished, this, &PortDialog::searched);
    // Ports plugged in or pulled out while the dialog is open show up at once.
    connect(&m_portList, &PortList::changed, this, &PortDialog::refreshPorts);

    auto* baudRow = new QHBoxLayout;
    auto* baudLabel = new QLabel(tr("Baud rate:"), this);
    m_baud = new QComboBox(this);
    m_baud->setObjectName(QStringLiteral("ComboBox_Baud"));
    for (const qint32 rate : kBaudRates)
        m_baud->addItem(QString::number(rate), rate);
    // A rate outside the table, such as 250000, is appended at the end. The findData() below
    // therefore always finds an entry, and opening the dialog and pressing OK does not change the
    // rate.
    if (m_baud->findData(current.baudRate) < 0)
        m_baud->addItem(QString::number(current.baudRate), current.baudRate);
    m_baud->setCurrentIndex(m_baud->findData(current.baudRate));
    baudLabel->setBuddy(m_baud);
    baudRow->addWidget(baudLabel);
    baudRow->addWidget(m_baud, 1);
    grid->addLayout(baudRow, 1, 0, 1, 2);

    m_parity = addChoices(this, grid, 2, 0, tr("Parity"),
                          {{tr("None"), int(Parity::None)},
                           {tr("Odd"), int(Parity::Odd)},
                           {tr("Even"), int(Parity::Even)},
                           {tr("Mark"), int(Parity::Mark)},
                           {tr("Space"), int(Parity::Space)}},
                          int(current.parity));
    m_stopBits = addChoices(this, grid, 2, 1, tr("Stop bits"),
                            {{QStringLiteral("1"), int(StopBits::One)},
                             {QStringLiteral("1,5"), int(StopBits::OneAndHalf)},
                             {QStringLiteral("2"), int(StopBits::Two)}},
                            int(current.stopBits));
    m_dataBits = addChoices(this, grid, 3, 0, tr("Data bits"),
                            {{QStringLiteral("4"), 4},
                             {QStringLiteral("5"), 5},
                             {QStringLiteral("6"), 6},
                             {QStringLiteral("7"), 7},
                             {QStringLiteral("8"), 8}},
                            current.dataBits);
    m_flow = addChoices(this, grid, 3, 1, tr("Flow control"),
                        {{tr("None"), int(FlowControl::None)},
                         {tr("DTR/RTS"), int(FlowControl::Hardware)},
                         {tr("Xon/Xoff"), int(FlowControl::Software)}},
                        int(current.flowControl));

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("Button_OK"));
    buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("Button_Cancel"));
    // accept() is virtual, so this connection reaches PortDialog::accept(), which can refuse to
    // close the dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grid->addWidget(buttons, 5, 0, 1, 2);

    // A device the technician typed (a /dev/serial/by-id link, a pseudo-terminal) that the
    // machine does not list is offered again for as long as it exists.
    if (!current.portName.isEmpty() && current.portName != DemoPortHook::neutralName() &&
        current.portName != DemoPortHook::lastPortName() && QFileInfo::exists(current.portName))
        m_typedPort = current.portName;
    // The ports have to be read before fillPorts() builds the entries from them. With `false`, a
    // stored port that is no longer there gives way to the first entry, as long as the machine
    // offers one.
    m_portList.refresh();
    fillPorts(current.portName, false);
    m_portList.timer().start();
}

void PortDialog::refreshPorts()
{
    // Reached from the Refresh button and from the list's own changed signal. In the second case
    // the list has just been read, so reading it again is left out.
    if (sender() != &m_portList)
        m_portList.refresh();
    // A device path typed by the technician stays; a listed port that was pulled out does not.
    const QString current = m_port->currentText();
    // The box still holds the entries from before the refill, so a port that was just pulled out
    // counts as listed here. It is then passed on with keepUnlisted false and replaced by the
    // first entry, while a typed path is passed on with true. Both values must be taken before
    // fillPorts() clears the box.
    const bool listed = m_port->findText(current) >= 0;
    fillPorts(current, !listed);
}

void PortDialog::findBeacon()
{
    // A running search still has to deliver its results, so m_answers and m_searchedDemoPort must
    // not be reset under it.
    if (m_search.isRunning())
        return;
    m_answers.clear();
    QStringList ports;
    for (const PortEntry& entry : m_portList.ports())
        ports.append(entry.name);
    // The typed device is asked too, but once only: it may have turned up among the machine's
    // ports by now.
    if (!m_typedPort.isEmpty() && !ports.contains(m_typedPort))
        ports.append(m_typedPort);
    // The demo beacon, while it is offered, answers like any other.
    m_searchedDemoPort.clear();
    if (DemoPortHook::isOffered()) {
        m_searchedDemoPort = DemoPortHook::portName();
        if (!m_searchedDemoPort.isEmpty())
            ports.append(m_searchedDemoPort);
    }
    // Stays disabled until searched() enables it again.
    m_findButton->setEnabled(false);
    m_findResult->setText(tr("Asking every port who answers\u2026"));
    m_search.start(ports);
}

void PortDialog::searched(const QList<BeaconSearch::Found>& results)
{
    m_findButton->setEnabled(true);
    m_answers = BeaconSearch::answering(results);
    // The demo beacon is named as the list names it, not by its pseudo-terminal.
    for (BeaconSearch::Found& found : m_answers) {
        // beaconOn() and findText() compare with the texts of the list entries, so the answer must
        // carry the caption before the marks are set below.
        if (!m_searchedDemoPort.isEmpty() && found.port == m_searchedDemoPort)
            found.port = DemoPortHook::caption();
    }
    markAnswers();
    if (m_answers.isEmpty()) {
        m_findResult->setText(tr("No beacon answered on any serial port."));
        return;
    }
    QStringList where;
    for (const BeaconSearch::Found& found : m_answers)
        where.append(tr("%1 on %2").arg(found.ownMmsi, found.port));
    m_findResult->setText(tr("Beacon answered: %1.").arg(where.join(QStringLiteral(", "))));
    // One answer leaves no doubt and is selected at once; with two or more the choice stays with
    // the user. The index is -1 when the port has left the list during the search.
    if (m_answers.size() == 1) {
        const int index = m_port->findText(m_answers.first().port);
        if (index >= 0)
            m_port->setCurrentIndex(index);
    }
}

QString PortDialog::beaconOn(const QString& port) const
{
    // An empty result means that no beacon answered there, and markAnswers() takes it as the sign
    // to remove a mark.
    for (const BeaconSearch::Found& found : m_answers) {
        if (found.port == port)
            return found.ownMmsi;
    }
    return QString();
}

void PortDialog::markAnswers()
{
    // Every entry is written, not just those with an answer, so marks from an earlier search
    // disappear.
    for (int index = 0; index < m_port->count(); ++index) {
        const QString own = beaconOn(m_port->itemText(index));
        m_port->setItemData(index, own.isEmpty() ? QVariant() : QVariant(own), BeaconRole);
        m_port->setItemIcon(
            index, own.isEmpty() ? QIcon() : style()->standardIcon(QStyle::SP_DialogApplyButton));
        // This replaces the port's description as tooltip; the description returns when
        // fillPorts() rebuilds the entry.
        if (!own.isEmpty())
            m_port->setItemData(index, tr("Beacon %1 answers here").arg(own), Qt::ToolTipRole);
    }
}

void PortDialog::fillPorts(const QString& chosen, bool keepUnlisted)
{
    // Clears the edit text and the marks along with the entries, which is why the wanted text
    // comes in as `chosen`.
    m_port->clear();
    for (const PortEntry& entry : m_portList.ports()) {
        m_port->addItem(entry.name, entry.name);
        m_port->setItemData(m_port->count() - 1, entry.description, Qt::ToolTipRole);
    }
    // Existence is checked at each refill, so the typed device drops out of the list once its path
    // is gone.
    if (!m_typedPort.isEmpty() && m_port->findText(m_typedPort) < 0 &&
        QFileInfo::exists(m_typedPort)) {
        m_port->addItem(m_typedPort, m_typedPort);
        m_port->setItemData(m_port->count() - 1, tr("The device typed last time"), Qt::ToolTipRole);
    }
    markAnswers();
    // Counted before the demo entry is added, so that 0 means there is no real device to fall back
    // on. The typed device, if it was added, counts.
    const int machinePorts = m_port->count();
    if (DemoPortHook::isOffered()) {
        m_port->addItem(DemoPortHook::caption());
        const int entry = m_port->count() - 1;
        m_port->setItemData(entry, true, DemoEntryRole);
        m_port->setItemData(entry,
                            tr("A beacon simulated inside this program, for trying "
                               "every command without hardware"),
                            Qt::ToolTipRole);
    }
    // Coming back to the demo beacon's port shows its entry, not its pseudo-terminal path; the
    // demo beacon kept from an earlier run (by its name in every language) too.
    const bool demoPort =
        DemoPortHook::isOffered() && !chosen.isEmpty() &&
        (chosen == DemoPortHook::lastPortName() || chosen == DemoPortHook::neutralName());
    const int listed = m_port->findText(demoPort ? DemoPortHook::caption() : chosen);
    // Example: "COM7" is wanted but not listed. With COM3 present and keepUnlisted false, COM3 is
    // selected; with only the demo entry in the list, machinePorts is 0 and "COM7" stays as text.
    // An empty `chosen` with keepUnlisted false takes the first entry, even if that is the demo
    // beacon.
    if (listed >= 0)
        m_port->setCurrentIndex(listed);
    else if (keepUnlisted || (machinePorts == 0 && !chosen.isEmpty()))
        // A typed path stays when the machine lists no port to take instead: the demo beacon
        // is never chosen in place of a device the technician named.
        m_port->setEditText(chosen);
    else if (m_port->count() > 0)
        m_port->setCurrentIndex(0);
    else
        m_port->setEditText(chosen);
}

bool PortDialog::demoChosen() const
{
    const int index = m_port->currentIndex();
    // Typing into an editable box leaves currentIndex on the entry selected before. The text must
    // therefore match too, or a path typed over the demo caption would count as the demo beacon.
    return index >= 0 && m_port->itemData(index, DemoEntryRole).toBool() &&
           m_port->currentText() == m_port->itemText(index);
}

void PortDialog::setDemoProvider(DemoPortHook::Provider provider)
{
    DemoPortHook::setProvider(std::move(provider));
}

void PortDialog::accept()
{
    // Drops the name from an earlier attempt, so m_demoPort is filled only if the demo beacon is
    // chosen this time.
    m_demoPort.clear();
    if (demoChosen()) {
        m_demoPort = DemoPortHook::portName();
        // Returning without QDialog::accept() keeps the dialog open under the warning, so another
        // port can be picked.
        if (m_demoPort.isEmpty()) {
            Dialogs::warning(this, tr("The demo beacon could not be started."));
            return;
        }
    }
    // This emits finished, on which the function connected in ask() calls chosenSettings();
    // m_demoPort must be set by then.
    QDialog::accept();
}

PortSettings PortDialog::chosenSettings() const
{
    // Starts from the settings passed in, so fields that have no control here keep their values.
    PortSettings settings = m_current;
    // For the demo beacon the result is right only after accept() has run, because m_demoPort is
    // filled there. The entry's caption is not a device name and must not get into the settings.
    settings.portName = demoChosen() ? m_demoPort : m_port->currentText().trimmed();
    settings.baudRate = m_baud->currentData().toInt();
    settings.parity = Parity(m_parity->checkedId());
    settings.stopBits = StopBits(m_stopBits->checkedId());
    settings.dataBits = m_dataBits->checkedId();
    settings.flowControl = FlowControl(m_flow->checkedId());
    return settings;
}

void PortDialog::ask(QWidget* parent, const PortSettings& current,
                     std::function<void(std::optional<PortSettings>)> chosen)
{
    auto* dialog = new PortDialog(current, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    // The controls are read while finished is being handled: the dialog is closed by then but not
    // yet deleted, since that waits for the event loop. Any result other than Accepted gives
    // nullopt, so `chosen` is called after a cancel too.
    connect(dialog, &QDialog::finished, dialog, [dialog, chosen](int result) {
        chosen(result == QDialog::Accepted ? std::optional<PortSettings>(dialog->chosenSettings())
                                           : std::nullopt);
    });
    dialog->open();
}
