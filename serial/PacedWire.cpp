#include "serial/PacedWire.h"

#include <algorithm>

namespace {

constexpr qint64 ByteTimeNs = 1'000'000'000 / PacedWire::BytesPerSecond;
// A byte due within this much of now is handed on now: timers count whole milliseconds.
constexpr qint64 ToleranceNs = 500'000;

} // namespace

PacedWire::PacedWire(Delivery deliver, QObject* parent)
    : QObject(parent), m_deliver(std::move(deliver))
{
    m_clock.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &PacedWire::handOver);
}

void PacedWire::send(const QByteArray& bytes)
{
    const qint64 nowNs = m_clock.nsecsElapsed();
    for (const char byte : bytes) {
        // A byte starts when the line is free, and arrives one byte time later.
        m_lineFreeAtNs = std::max(m_lineFreeAtNs, nowNs) + ByteTimeNs;
        m_inFlight.push_back({byte, m_lineFreeAtNs});
    }
    arm();
}

void PacedWire::clear()
{
    m_timer.stop();
    m_inFlight.clear();
    m_lineFreeAtNs = 0;
}

void PacedWire::handOver()
{
    const qint64 nowNs = m_clock.nsecsElapsed();
    QByteArray arrived;
    while (!m_inFlight.empty() && m_inFlight.front().arrivesAtNs <= nowNs + ToleranceNs) {
        arrived.append(m_inFlight.front().value);
        m_inFlight.pop_front();
    }
    // Armed before the far end hears of the bytes: it may send more, or pull the plug (and
    // take this wire with it: the delivery runs from a copy).
    arm();
    if (!arrived.isEmpty()) {
        const Delivery deliver = m_deliver;
        deliver(arrived);
    }
}

void PacedWire::arm()
{
    // Bytes arrive in the order they were sent, so the timer only ever waits for the first.
    if (m_inFlight.empty() || m_timer.isActive())
        return;
    const qint64 waitNs = m_inFlight.front().arrivesAtNs - m_clock.nsecsElapsed();
    m_timer.start(int(std::max<qint64>(0, (waitNs + ToleranceNs) / 1'000'000)));
}
