#pragma once
// A 19200-baud serial cable between the tool and the simulated beacon, slow in both directions.
//
// The tool opens toolPortName() as its COM port; the line holds the beacon's port open at the
// other end. Each byte takes one byte time on the wire (10 bits at 19200 baud: 1/1920 s) and
// leaves only when the byte before it in the same direction has arrived, so a sentence or a
// data block reaches the far end exactly as late as on a real line, and the beacon's answers
// travel as slowly as the tool's requests. Both directions run at once (full duplex).
//
// Arrival times are kept to the nanosecond and bytes are handed on to within half a
// millisecond of them.

#include "sim/PseudoTerminal.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>

class PacedLine : public QObject {
    Q_OBJECT

public:
    static constexpr int BytesPerSecond = 1920;

    explicit PacedLine(QObject* parent = nullptr);
    ~PacedLine() override;

    // Connects the line to the beacon's port and opens the tool's end. False with
    // errorString() on failure.
    bool open(const QString& beaconPortName);
    QString toolPortName() const { return m_toolEnd.slavePath(); }
    QString errorString() const { return m_errorString; }

private:
    // One direction of the cable: bytes in the order they were sent, each with the moment its
    // last bit arrives at the far end.
    struct Direction {
        struct Byte {
            char value;
            qint64 arrivesAtNs;
        };
        std::deque<Byte> inFlight;
        qint64 lineFreeAtNs = 0;
        QTimer timer;
        std::function<void(const QByteArray&)> deliver;
    };

    void send(Direction& direction, const QByteArray& bytes);
    void handOver(Direction& direction);
    void arm(Direction& direction);

    PseudoTerminal m_toolEnd;
    QSerialPort m_beaconEnd;
    QElapsedTimer m_clock;
    Direction m_toBeacon;
    Direction m_toTool;
    QString m_errorString;
};
