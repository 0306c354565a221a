#include "updatewindow/DeviceInformationForm.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// The rows in the order of the device-information sentence, with each value's object name.
struct Row {
    const char* caption;
    const char* name;
};
constexpr std::array<Row, 6> Rows = {{
    {QT_TRANSLATE_NOOP("DeviceInformationForm", "Part number:"), "Label_PartNumber"},
    {QT_TRANSLATE_NOOP("DeviceInformationForm", "Hardware revision:"), "Label_HardwareRevision"},
    {QT_TRANSLATE_NOOP("DeviceInformationForm", "Bootloader version:"), "Label_BootloaderVersion"},
    {QT_TRANSLATE_NOOP("DeviceInformationForm", "Software version:"), "Label_SoftwareVersion"},
    {QT_TRANSLATE_NOOP("DeviceInformationForm", "Production date:"), "Label_ProductionDate"},
    {QT_TRANSLATE_NOOP("DeviceInformationForm", "Serial number:"), "Label_SerialNumber"},
}};

} // namespace

DeviceInformationForm::DeviceInformationForm(QWidget* parent)
    : QGroupBox(tr("Device information"), parent)
{
    setObjectName(QStringLiteral("GroupBox_DeviceInformation"));
    // Two pairs a line, in the sentence's order; each value has room for the longest the beacon
    // sends, so that nothing moves when the values arrive.
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(8);
    const int valueWidth = fontMetrics().horizontalAdvance(QStringLiteral("SNR-000000000"));
    for (std::size_t row = 0; row < Rows.size(); ++row) {
        auto* caption = new QLabel(tr(Rows[row].caption), this);
        auto* value = new QLabel(this);
        value->setObjectName(QLatin1String(Rows[row].name));
        value->setMinimumWidth(valueWidth);
        // A serial number is copied more often than typed.
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        caption->setBuddy(value);
        const int line = static_cast<int>(row / 2);
        const int column = static_cast<int>(row % 2) * 2;
        grid->addWidget(caption, line, column);
        grid->addWidget(value, line, column + 1);
        m_values[row] = value;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
}

void DeviceInformationForm::showDevice(const DeviceInformation& device)
{
    const std::array<const QString*, 6> texts = {
        &device.partNumber,      &device.hardwareRevision, &device.bootloaderVersion,
        &device.softwareVersion, &device.productionDate,   &device.serialNumber};
    for (std::size_t row = 0; row < texts.size(); ++row)
        m_values[row]->setText(*texts[row]);
}

void DeviceInformationForm::clear()
{
    for (QLabel* value : m_values)
        value->clear();
}
