#pragma once
// What the beacon tells about itself after a reset, in its device-information sentence:
//   $PQXY,BOO,DEV,<part>,<hw rev>,<bootloader>,<software>,<date>,<serial>*..
// The values are kept as text, as the beacon sent them.

#include <QString>

struct DeviceInformation {
    QString partNumber;
    QString hardwareRevision;
    QString bootloaderVersion;
    QString softwareVersion;
    QString productionDate;
    QString serialNumber;
};
