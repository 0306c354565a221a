#pragma once
// Line settings of one serial connection, as the port dialog edits them.

#include <QSerialPort>
#include <QString>

struct PortSettings {
    // Device name as the system knows it: "COM3" on Windows, "/dev/ttyUSB0" or a
    // pseudo-terminal path on Linux. The update window reopens the very same name.
    QString portName;
    qint32 baudRate = 19200;
    // 4 to 8. Kept as a plain number: 4 data bits can be chosen but no serial driver here
    // supports it, and opening must then say so rather than use another setting.
    int dataBits = 8;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;

    bool operator==(const PortSettings&) const = default;
};
