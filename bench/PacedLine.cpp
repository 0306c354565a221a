/*
 * Carries bytes between a pseudo-terminal and the beacon's serial port, handing each side's input
 * to its own PacedWire, which passes it on to the opposite end through a callback.
 */
#include "bench/PacedLine.h"

namespace {

constexpr qsizetype ReadChunk = 4096;

} // namespace

PacedLine::PacedLine(QObject* parent)
    : QObject(parent), m_toBeacon([this](const QByteArray& bytes) { m_beaconEnd.write(bytes); }),
      m_toTool([this](const QByteArray& bytes) { m_toolEnd.write(bytes); })
{
    connect(&m_toolEnd, &PseudoTerminal::readyRead, this, [this] {
        // Reads until empty, so input longer than one chunk does not wait for another signal.
        for (QByteArray bytes = m_toolEnd.read(ReadChunk); !bytes.isEmpty();
             bytes = m_toolEnd.read(ReadChunk))
            m_toBeacon.send(bytes);
    });
    connect(&m_beaconEnd, &QSerialPort::readyRead, this,
            [this] { m_toTool.send(m_beaconEnd.readAll()); });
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
        // The beacon's port is released again when the tool's end fails.
        m_beaconEnd.close();
        return false;
    }
    return true;
}
