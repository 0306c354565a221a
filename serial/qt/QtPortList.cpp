// The machine's serial ports as Qt SerialPort lists them.

#include "serial/PortList.h"

#include <QSerialPortInfo>

QList<PortEntry> PortList::machinePorts()
{
    QList<PortEntry> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        PortEntry entry;
#ifdef Q_OS_WIN
        entry.name = info.portName();
#else
        // The full path, such as /dev/ttyUSB0, where portName() would give only ttyUSB0.
        entry.name = info.systemLocation();
#endif
        entry.description = info.description().isEmpty() ? info.manufacturer() : info.description();
        // Both ids must be known. Each is padded to four hex digits, so 0x403 and 0x6001 give
        // "0403:6001".
        if (info.hasVendorIdentifier() && info.hasProductIdentifier())
            entry.usbIds = QStringLiteral("%1:%2")
                               .arg(info.vendorIdentifier(), 4, 16, QLatin1Char('0'))
                               .arg(info.productIdentifier(), 4, 16, QLatin1Char('0'));
        ports.append(entry);
    }
    return ports;
}
