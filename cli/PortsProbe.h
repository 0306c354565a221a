#pragma once
// "ports --probe": the serial ports as "ports" lists them, each followed by who answered on
// it: the beacon's own MMSI and firmware, "-" for nobody, or why the port could not be asked.

#include "cli/CliContext.h"
#include "jobs/BeaconSearch.h"
#include "serial/PortList.h"

#include <QObject>

class PortsProbe : public QObject {
    Q_OBJECT

public:
    PortsProbe(Console& console, QObject* parent = nullptr);

    // Asks every port; the program exits from the event loop when the answers are printed
    // (0: a beacon answered somewhere; 2: none did).
    void start();

    // One port's line ("/dev/ttyUSB0<TAB>FT232R<TAB>0403:6001<TAB>beacon 211538470 (2.3)").
    static QString line(const PortEntry& port, const BeaconSearch::Found& found);

private:
    void searched(const QList<BeaconSearch::Found>& results);

    Console& m_console;
    QList<PortEntry> m_ports;
    BeaconSearch m_search;
};
