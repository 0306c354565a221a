#include "widgets/PortDialog.h"

#include "widgets/MessageBoxes.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPortInfo>
#include <QVBoxLayout>

namespace {

// Marks the list entry of the demo beacon, whose text is a caption rather than a device.
constexpr int DemoEntryRole = Qt::UserRole + 1;

const qint32 kBaudRates[] = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                             19200, 38400, 56000, 57600, 115200, 128000, 256000};

// A group box of radio buttons; the id of each button is the value it stands for.
QButtonGroup* addChoices(QWidget* owner, QGridLayout* grid, int row, int column,
                         const QString& title, const QList<QPair<QString, int>>& choices,
                         int current)
{
    auto* box = new QGroupBox(title, owner);
    box->setObjectName(QStringLiteral("GroupBox_") + QString(title).remove(QLatin1Char(' ')));
    auto* layout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(owner);
    for (const auto& [caption, value] : choices) {
        auto* button = new QRadioButton(caption, box);
        group->addButton(button, value);
        layout->addWidget(button);
        if (value == current)
            button->setChecked(true);
    }
    layout->addStretch();
    grid->addWidget(box, row, column);
    return group;
}

// How ports are named here: the device path on Unix, "COMn" on Windows.
QString nameOf(const QSerialPortInfo& info)
{
#ifdef Q_OS_WIN
    return info.portName();
#else
    return info.systemLocation();
#endif
}

} // namespace

PortDialog::PortDialog(const PortSettings& current, QWidget* parent)
    : QDialog(parent), m_current(current)
{
    setObjectName(QStringLiteral("VaConfigDialog1"));
    setWindowTitle(tr("COM port configuration"));

    auto* grid = new QGridLayout(this);

    auto* portRow = new QHBoxLayout;
    auto* portLabel = new QLabel(tr("COM port:"), this);
    m_port = new QComboBox(this);
    m_port->setObjectName(QStringLiteral("ComboBox_Port"));
    m_port->setEditable(true);
    m_port->setInsertPolicy(QComboBox::NoInsert);
    m_port->setMinimumContentsLength(26);
    m_port->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    portLabel->setBuddy(m_port);
    auto* refresh = new QPushButton(tr("Refresh"), this);
    refresh->setObjectName(QStringLiteral("Button_Refresh"));
    connect(refresh, &QPushButton::clicked, this, &PortDialog::refreshPorts);
    portRow->addWidget(portLabel);
    portRow->addWidget(m_port, 1);
    portRow->addWidget(refresh);
    grid->addLayout(portRow, 0, 0, 1, 2);

    auto* baudRow = new QHBoxLayout;
    auto* baudLabel = new QLabel(tr("Baud rate:"), this);
    m_baud = new QComboBox(this);
    m_baud->setObjectName(QStringLiteral("ComboBox_Baud"));
    for (const qint32 rate : kBaudRates)
        m_baud->addItem(QString::number(rate), rate);
    if (m_baud->findData(current.baudRate) < 0)
        m_baud->addItem(QString::number(current.baudRate), current.baudRate);
    m_baud->setCurrentIndex(m_baud->findData(current.baudRate));
    baudLabel->setBuddy(m_baud);
    baudRow->addWidget(baudLabel);
    baudRow->addWidget(m_baud, 1);
    grid->addLayout(baudRow, 1, 0, 1, 2);

    m_parity = addChoices(this, grid, 2, 0, tr("Parity"),
                          {{tr("None"), QSerialPort::NoParity},
                           {tr("Odd"), QSerialPort::OddParity},
                           {tr("Even"), QSerialPort::EvenParity},
                           {tr("Mark"), QSerialPort::MarkParity},
                           {tr("Space"), QSerialPort::SpaceParity}},
                          current.parity);
    m_stopBits = addChoices(this, grid, 2, 1, tr("Stop bits"),
                            {{QStringLiteral("1"), QSerialPort::OneStop},
                             {QStringLiteral("1,5"), QSerialPort::OneAndHalfStop},
                             {QStringLiteral("2"), QSerialPort::TwoStop}},
                            current.stopBits);
    m_dataBits = addChoices(this, grid, 3, 0, tr("Data bits"),
                            {{QStringLiteral("4"), 4},
                             {QStringLiteral("5"), 5},
                             {QStringLiteral("6"), 6},
                             {QStringLiteral("7"), 7},
                             {QStringLiteral("8"), 8}},
                            current.dataBits);
    m_flow = addChoices(this, grid, 3, 1, tr("Flow control"),
                        {{tr("None"), QSerialPort::NoFlowControl},
                         {QStringLiteral("DTR/RTS"), QSerialPort::HardwareControl},
                         {QStringLiteral("Xon/Xoff"), QSerialPort::SoftwareControl}},
                        current.flowControl);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("Button_OK"));
    buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("Button_Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grid->addWidget(buttons, 4, 0, 1, 2);

    fillPorts(current.portName, false);
}

void PortDialog::refreshPorts()
{
    fillPorts(m_port->currentText(), true);
}

void PortDialog::fillPorts(const QString& chosen, bool keepUnlisted)
{
    m_port->clear();
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const QString name = nameOf(info);
        m_port->addItem(name, name);
        const QString description =
            info.description().isEmpty() ? info.manufacturer() : info.description();
        m_port->setItemData(m_port->count() - 1, description, Qt::ToolTipRole);
    }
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
    // Coming back to the demo beacon's port shows its entry, not its pseudo-terminal path.
    const bool demoPort =
        DemoPortHook::isOffered() && !chosen.isEmpty() && chosen == DemoPortHook::lastPortName();
    const int listed = m_port->findText(demoPort ? DemoPortHook::caption() : chosen);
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
    return index >= 0 && m_port->itemData(index, DemoEntryRole).toBool() &&
           m_port->currentText() == m_port->itemText(index);
}

void PortDialog::setDemoProvider(DemoPortHook::Provider provider)
{
    DemoPortHook::setProvider(std::move(provider));
}

void PortDialog::accept()
{
    m_demoPort.clear();
    if (demoChosen()) {
        m_demoPort = DemoPortHook::portName();
        if (m_demoPort.isEmpty()) {
            Dialogs::warning(this, tr("The demo beacon could not be started."));
            return;
        }
    }
    QDialog::accept();
}

PortSettings PortDialog::chosenSettings() const
{
    PortSettings settings = m_current;
    settings.portName = demoChosen() ? m_demoPort : m_port->currentText().trimmed();
    settings.baudRate = m_baud->currentData().toInt();
    settings.parity = QSerialPort::Parity(m_parity->checkedId());
    settings.stopBits = QSerialPort::StopBits(m_stopBits->checkedId());
    settings.dataBits = m_dataBits->checkedId();
    settings.flowControl = QSerialPort::FlowControl(m_flow->checkedId());
    return settings;
}

std::optional<PortSettings> PortDialog::choose(QWidget* parent, const PortSettings& current)
{
    PortDialog dialog(current, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosenSettings();
}
