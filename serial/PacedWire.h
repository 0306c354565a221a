#pragma once
// One direction of a serial cable at 19200 baud, 10 bits a byte (1/1920 s each): bytes sent
// arrive at the far end in order, each one byte time after the one before it, and never before
// the line was free for it. What has arrived is handed to the far end from a timer; nothing
// blocks. Arrival times are kept to the nanosecond and bytes are handed on within half a
// millisecond of them.
//
//   PacedWire wire([](const QByteArray& arrived) { ... });
//   wire.send("$PQXY,GET,MMSI*4C\r\n");    // handed on over the next 9.9 ms

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>

class PacedWire : public QObject {
    Q_OBJECT

public:
    static constexpr int BytesPerSecond = 1920;

    using Delivery = std::function<void(const QByteArray& arrived)>;

    explicit PacedWire(Delivery deliver, QObject* parent = nullptr);

    void send(const QByteArray& bytes);
    // Bytes are still on their way.
    bool isCarrying() const { return !m_inFlight.empty(); }
    // Drops what is on its way (the cable was pulled).
    void clear();

private:
    struct Byte {
        char value;
        qint64 arrivesAtNs;
    };

    void handOver();
    void arm();

    Delivery m_deliver;
    QElapsedTimer m_clock;
    QTimer m_timer;
    std::deque<Byte> m_inFlight;
    qint64 m_lineFreeAtNs = 0;
};
