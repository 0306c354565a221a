#pragma once
// Line settings of one serial connection, as the port dialog edits them.

#include <QString>

// The numbers are the ones Qt SerialPort gives them, so that settings stored by earlier
// versions of the tool read back the same.
enum class Parity { None = 0, Even = 2, Odd = 3, Space = 4, Mark = 5 };
enum class StopBits { One = 1, Two = 2, OneAndHalf = 3 };
enum class FlowControl { None = 0, Hardware = 1, Software = 2 };

struct PortSettings {
    // Device name as the system knows it: "COM3" on Windows, "/dev/ttyUSB0" or a
    // pseudo-terminal path on Linux. The update window reopens the very same name.
    QString portName;
    qint32 baudRate = 19200;
    // 4 to 8. Kept as a plain number: 4 data bits can be chosen but no serial driver here
    // supports it, and opening must then say so rather than use another setting.
    int dataBits = 8;
    Parity parity = Parity::None;
    StopBits stopBits = StopBits::One;
    FlowControl flowControl = FlowControl::None;

    bool operator==(const PortSettings&) const = default;
};
