#pragma once
// The machine's serial ports, kept up to date while somebody looks at them: a timer reads the
// list every second and changed() says when a port was plugged in or pulled out. The list
// comes through a source, so that tests hand in their own ports (pseudo-terminals are not
// listed as serial ports). The machine's list is Qt SerialPort's on Linux (qt/QtPortList.cpp)
// and SetupAPI's on Windows (win/ComPortList.cpp).

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

struct PortEntry {
    QString name;        // as the tool opens it: the device path on Unix, "COMn" on Windows
    QString description; // the adapter's description or maker, may be empty
    QString usbIds;      // "0403:6001", empty when not a USB adapter

    bool operator==(const PortEntry&) const = default;
};

class PortList : public QObject {
    Q_OBJECT

public:
    using Source = std::function<QList<PortEntry>()>;

    static constexpr int LookEveryMs = 1000;

    explicit PortList(QObject* parent = nullptr);

    // The ports as the machine lists them now.
    static QList<PortEntry> machinePorts();
    // Where the list comes from from now on (machinePorts() by default); every PortList made
    // afterwards uses it too. An empty source sets the machine's back.
    static void setDefaultSource(Source source);
    static QList<PortEntry> defaultPorts();

    void setSource(Source source);
    // Reads the list now and starts looking every second.
    void start();
    void stop();
    // Reads the list now; changed() when it differs.
    void refresh();

    const QList<PortEntry>& ports() const { return m_ports; }
    QTimer& timer() { return m_timer; }

Q_SIGNALS:
    void changed();

private:
    Source m_source;
    QTimer m_timer;
    QList<PortEntry> m_ports;
};
