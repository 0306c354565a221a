/*
 * Carries bytes both ways between the tool and a simulated beacon, found by name in one shared
 * table. Sent bytes enter a paced wire, whose callback appends them to the far end's buffer and
 * signals; the reader then takes them from that buffer. plugIn() comes first: without it, sends
 * are dropped and connectTool() refuses.
 */
#include "serial/InProcessLine.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace {

// The lines plugged in, by name. Lines and the ports on them live on the program's one
// event-loop thread.
QHash<QString, InProcessLine*>& pluggedLines()
{
    static QHash<QString, InProcessLine*> lines;
    return lines;
}

} // namespace

InProcessLine::InProcessLine(QObject* parent)
    : QObject(parent), m_toBeacon([this](const QByteArray& bytes) { arrivedFromTool(bytes); }),
      m_toTool([this](const QByteArray& bytes) { arrivedFromBeacon(bytes); })
{
}

InProcessLine::~InProcessLine()
{
    // Called here because unplugged() needs the connections, which are gone once ~QObject has run.
    unplug();
}

QString InProcessLine::plugIn(const QString& name)
{
    if (isPluggedIn())
        return m_name;
    QHash<QString, InProcessLine*>& lines = pluggedLines();
    QString taken = name;
    // With "demo" and "demo 2" taken, the third line becomes "demo 3"; a freed name is used again.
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
    // Cleared before the signal, so a slot already sees the line as unplugged and a nested
    // unplug() returns at once.
    m_name.clear();
    m_toBeacon.clear();
    m_toTool.clear();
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
    if (isPluggedIn())
        m_toTool.send(bytes);
}

QByteArray InProcessLine::readAtBeacon(qsizetype maxBytes)
{
    // The clamp keeps first() in range: a negative maxBytes gives nothing, one above the waiting
    // size gives everything.
    const QByteArray bytes =
        m_atBeacon.first(std::clamp<qsizetype>(maxBytes, 0, m_atBeacon.size()));
    m_atBeacon.remove(0, bytes.size());
    return bytes;
}

bool InProcessLine::connectTool(const QObject* end)
{
    // The end already connected may connect again; a destroyed one reads as null and blocks
    // nobody.
    if (!isPluggedIn() || (m_toolEnd && m_toolEnd != end))
        return false;
    m_toolEnd = end;
    m_atTool.clear();
    return true;
}

void InProcessLine::disconnectTool(const QObject* end)
{
    // A device that was refused also calls this when it closes, and must not free the holder's
    // place.
    if (m_toolEnd == end)
        m_toolEnd = nullptr;
}

void InProcessLine::sendToBeacon(const QByteArray& bytes)
{
    if (isPluggedIn())
        m_toBeacon.send(bytes);
}

QByteArray InProcessLine::readAtTool()
{
    // Empties the buffer in the same step, so no byte is read twice.
    return std::exchange(m_atTool, QByteArray());
}

// ---- Arrivals -------------------------------------------------------------------------------

void InProcessLine::arrivedFromTool(const QByteArray& bytes)
{
    m_atBeacon.append(bytes);
    Q_EMIT arrivedAtBeacon();
}

void InProcessLine::arrivedFromBeacon(const QByteArray& bytes)
{
    // Nobody listens at the tool's end while its port is closed: the bytes fall on the floor.
    if (!m_toolEnd)
        return;
    m_atTool.append(bytes);
    Q_EMIT arrivedAtTool();
}
