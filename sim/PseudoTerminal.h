#pragma once
// The master side of a pseudo-terminal, standing in for the beacon's end of the serial cable.
// The tool opens the slave side (portName(), /dev/pts/N) as if it were a COM port.
//
// The slave is held open here for the terminal's whole life and never read: that way the tool
// may close the port and open it again (the update window reopens the same port) without the
// master seeing a hang-up. close() drops both sides, so the tool's port sees the device vanish.
//
// Writes are queued and go out as the tool's side takes them; reads never block. POSIX only.

#include "sim/BeaconTransport.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QSocketNotifier;

class PseudoTerminal : public BeaconTransport {
    Q_OBJECT

public:
    explicit PseudoTerminal(QObject* parent = nullptr);
    ~PseudoTerminal() override;

    // Opens a fresh master/slave pair in raw mode (no echo, no CR/LF translation).
    bool open() override;
    void close() override;
    bool isOpen() const override { return m_master >= 0; }
    QString slavePath() const { return m_slavePath; }
    QString portName() const override { return m_slavePath; }
    QString errorString() const override { return m_errorString; }

    QByteArray read(qsizetype maxBytes) override;
    bool hasPendingInput() const override;
    void write(const QByteArray& bytes) override;
    qsizetype bytesToWrite() const { return m_outgoing.size(); }

    void setReadNotification(bool enabled) override;

private:
    void flushOutgoing();

    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
    QString m_errorString;
    QByteArray m_outgoing;
    bool m_readNotification = true;
    std::unique_ptr<QSocketNotifier> m_readNotifier;
    std::unique_ptr<QSocketNotifier> m_writeNotifier;
};
