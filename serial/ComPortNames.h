#pragma once
// Windows' names of serial ports, worked out without Windows so they are tested everywhere.
// A port is called "COM3" or "COM12"; CreateFileW opens COM1 to COM9 by that name alone, but
// COM10 and above only as "\\.\COM12", so the tool always opens the "\\.\" form.

#include <QString>

namespace ComPortNames {

// "COM12" -> "\\.\COM12"; a name that already has the prefix stays as it is, and so does a
// name that is no COM port (a device path the technician typed, a Wine mapping).
QString devicePath(const QString& portName);

// "\\.\COM12" -> "COM12": the name the technician sees and the settings keep.
QString shownName(const QString& portName);

// The port's number ("COM12" -> 12), 0 when the name is no COM port; lists are sorted by it
// so COM10 follows COM9.
int number(const QString& portName);

// "0403:6001" from a USB adapter's hardware id ("USB\VID_0403&PID_6001&REV_0600", or FTDI's
// "FTDIBUS\VID_0403+PID_6001+A12345\0000"); empty when the id names no USB vendor and product.
QString usbIds(const QString& hardwareId);

} // namespace ComPortNames
