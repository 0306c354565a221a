#include "core/BeaconWatch.h"

#include "codec/CodePage.h"
#include "codec/NMEA_Codec.h"
#include "serial/SerialPort.h"

BeaconWatch::BeaconWatch(SerialPort& port, QObject* parent) : QObject(parent), m_port(port)
{
    m_timer.setInterval(AskEveryMs);
    connect(&m_timer, &QTimer::timeout, this, &BeaconWatch::ask);
}

void BeaconWatch::start()
{
    m_unanswered = 0;
    m_timer.start();
    ask();
}

void BeaconWatch::stop()
{
    m_timer.stop();
}

void BeaconWatch::ask()
{
    if (!m_port.isOpen())
        return;
    const QString sentence = NMEA_Frame(QStringLiteral("PQXY,GET,MMSI"));
    if (m_port.write(toCodePage(sentence) + QByteArrayLiteral("\r\n")))
        Q_EMIT logLine(QStringLiteral("--> ") + sentence);
    ++m_unanswered;
}

void BeaconWatch::takeLine(const QByteArray& line)
{
    const QString text = fromCodePage(line);
    Q_EMIT logLine(text);
    QStringList fields;
    if (NMEA_Classify(text, fields) != KIND_MMSI || fields.size() < 4)
        return;
    TNMEA_MMSI mmsi;
    const QString version = NMEA_ParseMMSI(fields, mmsi);
    m_unanswered = 0;
    Q_EMIT answered(mmsi.sMMSI, version);
}
