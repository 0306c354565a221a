#pragma once
// A 19200-baud serial cable between the tool and the simulated beacon, slow in both directions,
// through a real pair of ports (pseudo-terminals), for the benchmarks that measure the tool
// over a serial device.
//
// The tool opens toolPortName() as its COM port; the line holds the beacon's port open at the
// other end. Each byte takes one byte time on the wire (10 bits at 19200 baud: 1/1920 s) and
// leaves only when the byte before it in the same direction has arrived (PacedWire, as on the
// demo's line inside the program), so a sentence or a data block reaches the far end exactly as
// late as on a real line, and the beacon's answers travel as slowly as the tool's requests.
// Both directions run at once (full duplex).

#include "serial/PacedWire.h"
#include "sim/PseudoTerminal.h"

#include <QObject>
#include <QSerialPort>
#include <QString>

class PacedLine : public QObject {
    Q_OBJECT

public:
    static constexpr int BytesPerSecond = PacedWire::BytesPerSecond;

    explicit PacedLine(QObject* parent = nullptr);
    ~PacedLine() override;

    // Connects the line to the beacon's port and opens the tool's end. False with
    // errorString() on failure.
    bool open(const QString& beaconPortName);
    QString toolPortName() const { return m_toolEnd.slavePath(); }
    QString errorString() const { return m_errorString; }

private:
    PseudoTerminal m_toolEnd;
    QSerialPort m_beaconEnd;
    PacedWire m_toBeacon;
    PacedWire m_toTool;
    QString m_errorString;
};
