#include "bench/PacedLine.h"

#include <algorithm>

namespace {

constexpr qint64 ByteTimeNs = 1'000'000'000 / PacedLine::BytesPerSecond;
// A byte due within this much of now is handed on now: timers count whole milliseconds.
constexpr qint64 ToleranceNs = 500'000;
constexpr qsizetype ReadChunk = 4096;

} // namespace

PacedLine::PacedLine(QObject* parent) : QObject(parent)
{
    for (Direction* direction : {&m_toBeacon, &m_toTool}) {
        direction->timer.setSingleShot(true);
        direction->timer.setTimerType(Qt::PreciseTimer);
        connect(&direction->timer, &QTimer::timeout, this,
                [this, direction] { handOver(*direction); });
    }
    m_toBeacon.deliver = [this](const QByteArray& bytes) { m_beaconEnd.write(bytes); };
    m_toTool.deliver = [this](const QByteArray& bytes) { m_toolEnd.write(bytes); };

    connect(&m_toolEnd, &PseudoTerminal::readyRead, this, [this] {
        for (QByteArray bytes = m_toolEnd.read(ReadChunk); !bytes.isEmpty();
             bytes = m_toolEnd.read(ReadChunk))
            send(m_toBeacon, bytes);
    });
    connect(&m_beaconEnd, &QSerialPort::readyRead, this,
            [this] { send(m_toTool, m_beaconEnd.readAll()); });
}

PacedLine::~PacedLine() = default;

bool PacedLine::open(const QString& beaconPortName)
{
    m_beaconEnd.setPortName(beaconPortName);
    if (!m_beaconEnd.open(QIODevice::ReadWrite)) {
        m_errorString = beaconPortName + QStringLiteral(": ") + m_beaconEnd.errorString();
        return false;
    }
    if (!m_toolEnd.open()) {
        m_errorString = m_toolEnd.errorString();
        m_beaconEnd.close();
        return false;
    }
    m_clock.start();
    return true;
}

void PacedLine::send(Direction& direction, const QByteArray& bytes)
{
    const qint64 nowNs = m_clock.nsecsElapsed();
    for (const char byte : bytes) {
        // A byte starts when the line is free, and arrives one byte time later.
        direction.lineFreeAtNs = std::max(direction.lineFreeAtNs, nowNs) + ByteTimeNs;
        direction.inFlight.push_back({byte, direction.lineFreeAtNs});
    }
    arm(direction);
}

void PacedLine::handOver(Direction& direction)
{
    const qint64 nowNs = m_clock.nsecsElapsed();
    QByteArray arrived;
    while (!direction.inFlight.empty() &&
           direction.inFlight.front().arrivesAtNs <= nowNs + ToleranceNs) {
        arrived.append(direction.inFlight.front().value);
        direction.inFlight.pop_front();
    }
    if (!arrived.isEmpty())
        direction.deliver(arrived);
    arm(direction);
}

void PacedLine::arm(Direction& direction)
{
    // Bytes arrive in the order they were sent, so the timer only ever waits for the first.
    if (direction.inFlight.empty() || direction.timer.isActive())
        return;
    const qint64 waitNs = direction.inFlight.front().arrivesAtNs - m_clock.nsecsElapsed();
    direction.timer.start(int(std::max<qint64>(0, (waitNs + ToleranceNs) / 1'000'000)));
}
