#include "serial/InProcessLine.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace {

constexpr qint64 ByteTimeNs = 1'000'000'000 / InProcessLine::BytesPerSecond;
// A byte due within this much of now is handed on now: timers count whole milliseconds.
constexpr qint64 ToleranceNs = 500'000;

// The lines plugged in, by name. Lines and the ports on them live on the program's one
// event-loop thread.
QHash<QString, InProcessLine*>& pluggedLines()
{
    static QHash<QString, InProcessLine*> lines;
    return lines;
}

} // namespace

InProcessLine::InProcessLine(QObject* parent) : QObject(parent)
{
    m_clock.start();
    for (Direction* direction : {&m_toBeacon, &m_toTool}) {
        direction->timer.setSingleShot(true);
        direction->timer.setTimerType(Qt::PreciseTimer);
        connect(&direction->timer, &QTimer::timeout, this,
                [this, direction] { handOver(*direction); });
    }
}

InProcessLine::~InProcessLine()
{
    unplug();
}

QString InProcessLine::plugIn(const QString& name)
{
    if (isPluggedIn())
        return m_name;
    QHash<QString, InProcessLine*>& lines = pluggedLines();
    QString taken = name;
    for (int number = 2; lines.contains(taken); ++number)
        taken = QStringLiteral("%1 %2").arg(name).arg(number);
    lines.insert(taken, this);
    m_name = taken;
    return m_name;
}

void InProcessLine::unplug()
{
    if (!isPluggedIn())
        return;
    pluggedLines().remove(m_name);
    m_name.clear();
    for (Direction* direction : {&m_toBeacon, &m_toTool}) {
        direction->timer.stop();
        direction->inFlight.clear();
        direction->lineFreeAtNs = 0;
    }
    m_atBeacon.clear();
    m_atTool.clear();
    m_toolEnd = nullptr;
    Q_EMIT unplugged();
}

InProcessLine* InProcessLine::find(const QString& name)
{
    return pluggedLines().value(name, nullptr);
}

// ---- The two ends ----------------------------------------------------------------------------

void InProcessLine::sendToTool(const QByteArray& bytes)
{
    send(m_toTool, bytes);
}

QByteArray InProcessLine::readAtBeacon(qsizetype maxBytes)
{
    const QByteArray bytes =
        m_atBeacon.first(std::clamp<qsizetype>(maxBytes, 0, m_atBeacon.size()));
    m_atBeacon.remove(0, bytes.size());
    return bytes;
}

bool InProcessLine::connectTool(const QObject* end)
{
    if (!isPluggedIn() || (m_toolEnd && m_toolEnd != end))
        return false;
    m_toolEnd = end;
    m_atTool.clear();
    return true;
}

void InProcessLine::disconnectTool(const QObject* end)
{
    if (m_toolEnd == end)
        m_toolEnd = nullptr;
}

void InProcessLine::sendToBeacon(const QByteArray& bytes)
{
    send(m_toBeacon, bytes);
}

QByteArray InProcessLine::readAtTool()
{
    return std::exchange(m_atTool, QByteArray());
}

// ---- The wire --------------------------------------------------------------------------------

void InProcessLine::send(Direction& direction, const QByteArray& bytes)
{
    if (!isPluggedIn() || bytes.isEmpty())
        return;
    const qint64 nowNs = m_clock.nsecsElapsed();
    for (const char byte : bytes) {
        // A byte starts when the line is free, and arrives one byte time later.
        direction.lineFreeAtNs = std::max(direction.lineFreeAtNs, nowNs) + ByteTimeNs;
        direction.inFlight.push_back({byte, direction.lineFreeAtNs});
    }
    arm(direction);
}

void InProcessLine::handOver(Direction& direction)
{
    const qint64 nowNs = m_clock.nsecsElapsed();
    QByteArray arrived;
    while (!direction.inFlight.empty() &&
           direction.inFlight.front().arrivesAtNs <= nowNs + ToleranceNs) {
        arrived.append(direction.inFlight.front().value);
        direction.inFlight.pop_front();
    }
    arm(direction);
    if (!arrived.isEmpty())
        deliver(direction, arrived);
}

void InProcessLine::arm(Direction& direction)
{
    // Bytes arrive in the order they were sent, so the timer only ever waits for the first.
    if (direction.inFlight.empty() || direction.timer.isActive())
        return;
    const qint64 waitNs = direction.inFlight.front().arrivesAtNs - m_clock.nsecsElapsed();
    direction.timer.start(int(std::max<qint64>(0, (waitNs + ToleranceNs) / 1'000'000)));
}

void InProcessLine::deliver(Direction& direction, const QByteArray& bytes)
{
    if (&direction == &m_toBeacon) {
        m_atBeacon.append(bytes);
        Q_EMIT arrivedAtBeacon();
        return;
    }
    // Nobody listens at the tool's end while its port is closed: the bytes fall on the floor.
    if (!m_toolEnd)
        return;
    m_atTool.append(bytes);
    Q_EMIT arrivedAtTool();
}
