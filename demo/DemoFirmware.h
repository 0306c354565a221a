#pragma once
// The demo update file shipped with the tool: its name and the firmware version its preamble
// announces. Shared by the program that writes the file and by the demo beacon, which reports
// this version once it has been flashed. Plain C++, no Qt.

inline constexpr char DemoFirmwareVersion[] = "2.4";
inline constexpr char DemoUpdateFileName[] = "demo-firmware-2.4.qxy";
