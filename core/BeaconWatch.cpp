#include "core/BeaconWatch.h"

#include "codec/CodePage.h"
#include "codec/Sentences.h"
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
    const QString sentence = frameSentence(QStringLiteral("PQXY,GET,MMSI"));
    if (m_port.write(toCodePage(sentence) + QByteArrayLiteral("\r\n")))
        Q_EMIT logLine(QStringLiteral("--> ") + sentence);
    ++m_unanswered;
}

void BeaconWatch::takeLine(const QByteArray& line)
{
    const QString text = fromCodePage(line);
    Q_EMIT logLine(text);
    QStringList fields;
    if (classifySentence(text, fields) != SentenceKind::Mmsi || fields.size() < 4)
        return;
    const OwnMmsiAnswer answer = parseOwnMmsiAnswer(fields);
    m_unanswered = 0;
    Q_EMIT answered(answer.mmsi, answer.softwareVersion);
}
