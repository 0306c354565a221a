#pragma once
// The "Config" page's account of the device information the beacon sent after "Read Config":
// part number, hardware revision, bootloader version, software version, production date and
// serial number, each labelled and as the beacon sent it ("PN-0117-A", "HW-03", ...). Shown
// until the next showing of the window.

#include "jobs/DeviceInformation.h"

#include <QGroupBox>

#include <array>

class QLabel;

class DeviceInformationForm : public QGroupBox {
    Q_OBJECT

public:
    explicit DeviceInformationForm(QWidget* parent = nullptr);

    void showDevice(const DeviceInformation& device);
    // Empty until the next device information arrives.
    void clear();

private:
    std::array<QLabel*, 6> m_values{};
};
