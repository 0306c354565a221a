#pragma once
// The master side of a pseudo-terminal, standing in for the beacon's end of the serial cable.
// The tool opens the slave side (portName(), /dev/pts/N) as if it were a COM port.
//
// The slave is held open here for the terminal's whole life and never read: that way the tool
// may close the port and open it again (the update window reopens the same port) without the
// master seeing a hang-up. close() drops both sides, so the tool's port sees the device vanish.
//
// Writes are queued and go out as the tool's side takes them; reads never block.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;

class PseudoTerminal : public QObject {
    Q_OBJECT

public:
    explicit PseudoTerminal(QObject* parent = nullptr);
    ~PseudoTerminal() override;

    // Opens a fresh master/slave pair in raw mode (no echo, no CR/LF translation).
    bool open();
    void close();
    bool isOpen() const { return m_master >= 0; }
    QString slavePath() const { return m_slavePath; }
    QString errorString() const { return m_errorString; }

    // Up to maxBytes of what the tool has written; empty when nothing is waiting.
    QByteArray read(qsizetype maxBytes);
    // The tool has written bytes that have not been read yet.
    bool hasPendingInput() const;
    void write(const QByteArray& bytes);
    qsizetype bytesToWrite() const { return m_outgoing.size(); }

    // readyRead() is emitted while unread input waits, as long as this is on (the default).
    // A reader that takes only part of the input at a time switches it off and polls instead.
    void setReadNotification(bool enabled);

Q_SIGNALS:
    void readyRead();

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
