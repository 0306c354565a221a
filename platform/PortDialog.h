#pragma once
// "COM port configuration": choose the serial port and its line settings. The port list is
// read fresh each time the dialog opens (and on "Refresh"); a device path may also be typed.

#include "platform/PortSettings.h"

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

    PortSettings chosenSettings() const;

    // Rebuilds the list of the machine's serial ports; a typed path stays as it is.
    void refreshPorts();

private:
    // Lists the ports with `chosen` selected when listed; otherwise the first entry, or the
    // text itself when `keepUnlisted` is set or nothing is listed.
    void fillPorts(const QString& chosen, bool keepUnlisted);

    QComboBox* m_port = nullptr;
    QComboBox* m_baud = nullptr;
    QButtonGroup* m_parity = nullptr;
    QButtonGroup* m_stopBits = nullptr;
    QButtonGroup* m_dataBits = nullptr;
    QButtonGroup* m_flow = nullptr;
    PortSettings m_current;
};
