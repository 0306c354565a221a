#pragma once
// The simulator's cable to the tool without a pseudo-terminal: the beacon's end of a line
// inside the program (InProcessLine). open() plugs the line in under its name ("demo", or
// "demo 2" while another demo beacon holds that name), and the tool's SerialPort finds it there
// by that name. The line paces both directions at 19200 baud by itself.

#include "serial/InProcessLine.h"
#include "sim/BeaconTransport.h"

class InProcessBeaconEnd : public BeaconTransport {
    Q_OBJECT

public:
    // `name`: the name the line asks for when it is plugged in.
    explicit InProcessBeaconEnd(const QString& name, QObject* parent = nullptr);

    bool open() override;
    void close() override;
    bool isOpen() const override { return m_line.isPluggedIn(); }
    QString portName() const override { return m_line.name(); }
    QString errorString() const override { return QString(); }

    QByteArray read(qsizetype maxBytes) override;
    bool hasPendingInput() const override;
    void write(const QByteArray& bytes) override;
    void setReadNotification(bool enabled) override { m_readNotification = enabled; }

    InProcessLine& line() { return m_line; }

private:
    InProcessLine m_line;
    QString m_wantedName;
    bool m_readNotification = true;
};
