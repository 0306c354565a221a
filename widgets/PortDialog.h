#pragma once
// "COM port configuration": choose the serial port and its line settings. The port list is
// read when the dialog opens and follows ports being plugged in and pulled out while it is
// open (and "Refresh" reads it at once); a device path may also be typed. "Find beacon" asks
// every listed port at once who answers (the demo beacon too, while it is offered) and marks
// the ports where a beacon answered with its own MMSI; when exactly one did, it is chosen. A
// device typed earlier that the machine does not list (a /dev/serial/by-id link, a
// pseudo-terminal) is listed as long as it exists.
// Where the program has a built-in demo beacon, the list ends with "Demo beacon (simulated)";
// choosing it starts the beacon and yields the path of its pseudo-terminal as the port.

#include "jobs/BeaconSearch.h"
#include "serial/DemoPortHook.h"
#include "serial/PortList.h"
#include "serial/PortSettings.h"

#include <QDialog>

#include <functional>
#include <optional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;

class PortDialog : public QDialog {
    Q_OBJECT

public:
    explicit PortDialog(const PortSettings& current, QWidget* parent = nullptr);

    // Opens the dialog window-modal over `parent`; `chosen` gets the settings after "OK",
    // nothing after "Cancel", from the event loop.
    static void ask(QWidget* parent, const PortSettings& current,
                    std::function<void(std::optional<PortSettings>)> chosen);

    // The settings as chosen; with the demo entry, the demo beacon's port once "OK" has
    // started it.
    PortSettings chosenSettings() const;

    // Offers the demo beacon in every port dialog from now on; an empty provider withdraws it.
    static void setDemoProvider(DemoPortHook::Provider provider);
    // The demo entry is the chosen port.
    bool demoChosen() const;

    // "OK": with the demo entry chosen, the demo beacon is started first; if it cannot be,
    // the technician is told so and the dialog stays open.
    void accept() override;

    // Rebuilds the list of the machine's serial ports; a typed path stays as it is.
    void refreshPorts();
    // "Find beacon": asks every listed port; the answers mark the list.
    void findBeacon();

    // The list of ports the dialog follows (tests give it their own source).
    PortList& portList() { return m_portList; }
    BeaconSearch& search() { return m_search; }
    // The own MMSI that answered on a listed port; empty when none did (or nobody asked).
    QString beaconOn(const QString& port) const;

private:
    // Lists the ports (and the demo entry, when offered) with `chosen` selected when listed;
    // otherwise the first entry, or the text itself when `keepUnlisted` is set or the machine
    // lists no port.
    void fillPorts(const QString& chosen, bool keepUnlisted);
    void searched(const QList<BeaconSearch::Found>& results);
    void markAnswers();

    QComboBox* m_port = nullptr;
    QComboBox* m_baud = nullptr;
    QButtonGroup* m_parity = nullptr;
    QButtonGroup* m_stopBits = nullptr;
    QButtonGroup* m_dataBits = nullptr;
    QButtonGroup* m_flow = nullptr;
    QPushButton* m_findButton = nullptr;
    QLabel* m_findResult = nullptr;
    PortSettings m_current;
    QString m_demoPort;
    // A device path the technician typed earlier that the machine does not list, while it
    // exists; empty otherwise.
    QString m_typedPort;
    // The demo beacon's port as the last "Find beacon" asked it.
    QString m_searchedDemoPort;
    PortList m_portList;
    BeaconSearch m_search;
    QList<BeaconSearch::Found> m_answers;
};
