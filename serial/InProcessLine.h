#pragma once
// A serial cable inside the program, between the tool and a simulated beacon: no
// pseudo-terminal and no driver, so the demo beacon runs on every system.
//
// The beacon's side plugs the line in under a name ("demo"); from then on SerialPort opens that
// name like a COM port, through InProcessDevice, the tool's end. The line runs as the beacon's
// cable does: 19200 baud, 10 bits a byte (1/1920 s each), both directions at once. A byte
// leaves only when the byte before it in the same direction has arrived, so a sentence or a
// data block reaches the beacon exactly as late as through a real cable, the tool's output
// counts as sent only once its last byte has arrived, and the beacon's answers travel back as
// slowly as the tool's requests went out.
//
//   tool:   port.write("$PQXY,GET,MMSI*4C\r\n")     19 bytes, on the wire for 9.9 ms
//   beacon: arrivedAtBeacon() ... readAtBeacon()     the last byte 9.9 ms after the write
//
// Everything runs in the event loop of the thread that made the line (arrival times are kept
// to the nanosecond, bytes handed on within half a millisecond of them); nothing blocks.

#include "serial/PacedWire.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class InProcessLine : public QObject {
    Q_OBJECT

public:
    static constexpr int BytesPerSecond = PacedWire::BytesPerSecond;

    explicit InProcessLine(QObject* parent = nullptr);
    // Unplugs the line: a tool's end still open on it sees the device vanish.
    ~InProcessLine() override;

    // ---- The name ------------------------------------------------------------------------
    // Makes the line reachable under `name`, or under "name 2", "name 3", ... while another
    // line holds that name; returns the name taken. A line plugged in already keeps its name.
    QString plugIn(const QString& name);
    // Pulls the plug: what is on the wire is lost, the tool's end sees the device vanish, and
    // the name is free again.
    void unplug();
    bool isPluggedIn() const { return !m_name.isEmpty(); }
    QString name() const { return m_name; }
    // The line plugged in under `name`, or null.
    static InProcessLine* find(const QString& name);

    // ---- The beacon's end ----------------------------------------------------------------
    void sendToTool(const QByteArray& bytes);
    // Up to maxBytes of what has arrived from the tool, in order.
    QByteArray readAtBeacon(qsizetype maxBytes);
    qsizetype waitingAtBeacon() const { return m_atBeacon.size(); }
    // The tool's bytes still travelling to the beacon.
    bool onTheWireToBeacon() const { return m_toBeacon.isCarrying(); }

    // ---- The tool's end (InProcessDevice) ------------------------------------------------
    // One tool's end at a time, as on a COM port: false while another holds it. Bytes that
    // arrived before are dropped: they belong to nobody.
    bool connectTool(const QObject* end);
    void disconnectTool(const QObject* end);
    void sendToBeacon(const QByteArray& bytes);
    QByteArray readAtTool();
    qsizetype waitingAtTool() const { return m_atTool.size(); }
    // The beacon's bytes still travelling to the tool.
    bool onTheWireToTool() const { return m_toTool.isCarrying(); }

Q_SIGNALS:
    // Bytes from the tool wait at the beacon's end.
    void arrivedAtBeacon();
    // Bytes from the beacon wait at the tool's end.
    void arrivedAtTool();
    // The plug was pulled (unplug(), or the line goes).
    void unplugged();

private:
    void arrivedFromTool(const QByteArray& bytes);
    void arrivedFromBeacon(const QByteArray& bytes);

    QString m_name;
    PacedWire m_toBeacon;
    PacedWire m_toTool;
    QByteArray m_atBeacon;
    QByteArray m_atTool;
    QPointer<const QObject> m_toolEnd;
};
