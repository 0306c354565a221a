#include "updatewindow/DeviceInformationForm.h"

#include <QFormLayout>
#include <QLabel>

namespace {

// The rows in the order of the device-information sentence, with each value's object name.
struct Row {
    const char* caption;
    const char* name;
};
constexpr std::array<Row, 6> Rows = {{
    {"Part number:", "Label_PartNumber"},
    {"Hardware revision:", "Label_HardwareRevision"},
    {"Bootloader version:", "Label_BootloaderVersion"},
    {"Software version:", "Label_SoftwareVersion"},
    {"Production date:", "Label_ProductionDate"},
    {"Serial number:", "Label_SerialNumber"},
}};

} // namespace

DeviceInformationForm::DeviceInformationForm(QWidget* parent)
    : QGroupBox(QStringLiteral("Device information"), parent)
{
    setObjectName(QStringLiteral("GroupBox_DeviceInformation"));
    auto* form = new QFormLayout(this);
    for (std::size_t row = 0; row < Rows.size(); ++row) {
        auto* value = new QLabel(this);
        value->setObjectName(QLatin1String(Rows[row].name));
        // A serial number is copied more often than typed.
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(QLatin1String(Rows[row].caption), value);
        m_values[row] = value;
    }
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
