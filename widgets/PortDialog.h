#pragma once
// "COM port configuration": choose the serial port and its line settings. The port list is
// read fresh each time the dialog opens (and on "Refresh"); a device path may also be typed.
// Where the program has a built-in demo beacon, the list ends with "Demo beacon (simulated)";
// choosing it starts the beacon and yields the path of its pseudo-terminal as the port.

#include "serial/DemoPortHook.h"
#include "serial/PortSettings.h"

#include <QDialog>

#include <optional>

class QButtonGroup;
class QComboBox;

class PortDialog : public QDialog {
    Q_OBJECT

public:
    explicit PortDialog(const PortSettings& current, QWidget* parent = nullptr);

    // Runs the dialog modally; the chosen settings after "OK", nothing after "Cancel".
    static std::optional<PortSettings> choose(QWidget* parent, const PortSettings& current);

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

private:
    // Lists the ports (and the demo entry, when offered) with `chosen` selected when listed;
    // otherwise the first entry, or the text itself when `keepUnlisted` is set or the machine
    // lists no port.
    void fillPorts(const QString& chosen, bool keepUnlisted);

    QComboBox* m_port = nullptr;
    QComboBox* m_baud = nullptr;
    QButtonGroup* m_parity = nullptr;
    QButtonGroup* m_stopBits = nullptr;
    QButtonGroup* m_dataBits = nullptr;
    QButtonGroup* m_flow = nullptr;
    PortSettings m_current;
    QString m_demoPort;
};
