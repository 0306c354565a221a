#pragma once
// The tool's link to one beacon: the serial port, the line capture that cuts its bytes into
// lines, and the route that hands each line to the job holding the link. Whoever opens the
// port owns the link and closes the port; jobs borrow it, hold its line while they run and
// never close it.
//
// The line ending is chosen once, here, by the owner: CR LF for the MMSI sentences (the main
// window), LF for the bootloader (the update window and the command line). Jobs get lines
// without their ending either way.

#include "serial/LineCapture.h"
#include "serial/LineRouter.h"
#include "serial/SerialPort.h"

class BeaconLink {
public:
    explicit BeaconLink(LineEnding lineEnding);

    SerialPort& port() { return m_port; }
    const SerialPort& port() const { return m_port; }
    LineCapture& capture() { return m_capture; }
    LineRouter& lines() { return m_lines; }

private:
    SerialPort m_port;
    LineCapture m_capture;
    LineRouter m_lines;
};
