#pragma once
// The built-in demo beacon: one simulated beacon for the whole run, on a line inside the
// program (InProcessLine, no pseudo-terminal, so on every system) that the tool opens like any
// COM port, by the name "demo". It starts the first time the technician picks
// "Demo beacon (simulated)" in the port dialog, talks at the wire's pace (19200 baud, both
// ways) and holds a believable state: an own MMSI not yet converted to a man-overboard number,
// a few motherships and its device information.
//
// It behaves like a beacon that takes what it is sent: after a firmware transfer it reports
// the version of the demo update file, and after a configuration write its device information
// shows the written hardware revision, serial number, model number and production date. A
// transfer that was cut off leaves it as a real one: without working firmware, only its
// bootloader answering, until an update completes.

#include "sim/BeaconSimulator.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class DemoBeacon : public QObject {
    Q_OBJECT

public:
    explicit DemoBeacon(QObject* parent = nullptr);
    // Withdraws the port dialog's demo entry if this beacon offered it.
    ~DemoBeacon() override;

    // Starts the beacon on first use; the name its port is opened by ("demo", or "demo 2",
    // "demo 3", ... while other demo beacons run), or an empty text when it could not be
    // started (errorString() says why).
    QString portName();
    QString errorString() const { return m_simulator.errorString(); }

    // The first demo beacon's own MMSI; a crew of demo beacons counts up from it.
    static inline const QString FirstOwnMmsi = QStringLiteral("211538470");
    // Makes this the n-th demo beacon of a crew (0 is the first): a beacon of its own, with
    // its own MMSI (211538470, 211538471, ...).
    void setNumber(int number);

    // Makes the port dialog list "Demo beacon (simulated)" for this beacon.
    void offerInPortDialog();

    BeaconSimulator& simulator() { return m_simulator; }

private:
    void onFrame(const QByteArray& keyword, const QByteArray& payload);
    void takeConfigRecord(const QByteArray& record);

    BeaconSimulator m_simulator;
    bool m_offered = false;
    // The shipped demo update file's header and image length: a bootloader learns the length
    // of the image it is sent from that header, so for this file the demo beacon restarts
    // right after the last byte instead of waiting for the line to fall quiet.
    QByteArray m_demoHeader;
    qint64 m_demoImageSize = 0;
};
